// The Bejak bill's lines: the lot import, the totals and charges, and the cell editor over the grid.
#include "bejak/frm_BejakBill.h"

#include "bejak/core/LotImport.h"
#include "documents/InvoiceFormHelp.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/CodePicker.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/ui/MsgBox.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <cmath>

namespace bejak {

using namespace documents::formhelp;

namespace {

// The columns the editor opens on, and also the order it walks through them: Enter on Quantity
// goes to Weight, and on Rate to the next row's S.Date.
const QList<int> kEditable{int(Col::SaleDate), int(Col::Quantity), int(Col::Weight), int(Col::Rate)};

QString plain(db::Currency value) {
    return value.toPlainString();
}

} // namespace

// ---- The import --------------------------------------------------------------------------------

void frm_BejakBill::ImportLotSales() {
    // A number that reads as 0 is turned away before anything is touched, so the lines already in
    // the grid stay.
    if (number(m_pvNo->text()) == 0) {
        ui::MsgBox(str("Invalid Voucher No..."), ui::MsgButtons::OK, ui::MsgIcon::Information);
        focusIfEnabled(m_pvNo);
        return;
    }
    hideEditor();
    LotImport found;
    try {
        // An edited bill's own lines are no other bill's.
        const qint64 ownBill = mode() == frame::RecordMode::Edit ? navigation().CurrentKey : 0;
        // The Date box gives the last day of the sales taken in, and the Default Rate box the
        // rate, where 0 leaves each sale its own. The bejak:: picks the free function, as this
        // method has the same name.
        found = bejak::ImportLotSales(static_cast<int>(chosenKey(sessionList()).value_or(0)), m_pvNo->text(),
                                      m_date->date(), number(m_rate->text()), ownBill);
    } catch (const db::DbError& e) {
        reportDbError(str("The purchase voucher's lot could not be read."), e);
        return;
    }
    // Like a failed read, this outcome returns before the grid is emptied, so the bill keeps its
    // former lines and purchase.
    if (found.outcome == LotImport::Outcome::NoLot) {
        ui::MsgBox(
            str("This purchase voucher has a line with neither a lot nor a vehicle number, so its sales "
                "can't be told from the others. Please give its lines a lot or a vehicle number first."),
            ui::MsgButtons::OK, ui::MsgIcon::Information);
        focusIfEnabled(m_pvNo);
        return;
    }
    // Old lines and the old purchase go together. If the import ends below without lines, the bill
    // must not still name a purchase whose sales it no longer holds.
    grid()->setRowCount(0);
    m_purchaseId.reset();
    m_purchaseText.clear();
    std::optional<frame::Refusal> tooLarge;
    // Tried before the header and grid are filled. The purchase's cash paid is handed in because
    // it will become the Kraya Truck charge but is not in its box yet; the other typed charges are
    // taken from their boxes as they stand.
    if (found.outcome == LotImport::Outcome::Imported)
        tooLarge = figuresRefused(found.lines, true, &found.header.cashPaid);
    if (found.outcome == LotImport::Outcome::NotFound || found.outcome == LotImport::Outcome::AllBilled ||
        tooLarge) {
        // The totals and charges follow the emptied grid.
        ComputeBejakCharges();
        if (tooLarge)
            refuseFigure(*tooLarge);
        else
            ui::MsgBox(found.outcome == LotImport::Outcome::NotFound ? str("Sorry.. Voucher No Not Found...")
                                                                     : leftOutMessage(found),
                       ui::MsgButtons::OK, ui::MsgIcon::Information);
        focusIfEnabled(m_pvNo);
        return;
    }
    // Set only once the import is accepted. Number and id are stored as a pair for entry to save,
    // and later typing in the box does not touch them.
    m_purchaseId = found.purchaseId;
    m_purchaseText = m_pvNo->text().trimmed();
    const LotPurchase& p = found.header;
    // The purchase date goes to m_billDate, while m_date, the end of the period, keeps what the
    // user chose.
    m_billDate->setDate(p.date);
    m_partyPicker->choose(p.partyId);
    m_vehicle->setText(p.vehicleNo);
    m_kraya->setText(p.cashPaid.isEmpty() ? QString() : plain(chargeOf(p.cashPaid)));
    m_lotNo->setText(p.lotNo);
    // Each row gets both its cell texts and the line itself as a value. billLines reads the values
    // back, so sums and saving do not depend on how the cells are formatted.
    for (const BejakLine& line : found.lines)
        appendLine(bejakCells(line), QVariant::fromValue(line));
    ComputeBejakCharges();
    // The purchase was found but has no sales in the period. The header stays filled and the
    // purchase stays named; only the lines are missing, and the focus goes back for another
    // number.
    if (found.lines.isEmpty()) {
        ui::MsgBox(
            str("No sale of this lot and vehicle was found from %1 (the purchase date) to %2 (the bill "
                "date), so there is nothing to bill. Sales entered on the first sales layout carry no "
                "lot or vehicle number and are never found here: such sales are entered on the second "
                "sales layout.")
                .arg(dateText(p.date), dateText(m_date->date())),
            ui::MsgButtons::OK, ui::MsgIcon::Information);
        focusIfEnabled(m_pvNo);
        return;
    }
    if (const QString leftOut = leftOutMessage(found); !leftOut.isEmpty())
        ui::MsgBox(leftOut, ui::MsgButtons::OK, ui::MsgIcon::Information);
    focusIfEnabled(m_kraya);
}

// ---- Totals and charges ------------------------------------------------------------------------

void frm_BejakBill::showTotals(const BejakTotals& totals) {
    m_netQty->setText(numberText(totals.netQty));
    m_netWeight->setText(numberText(totals.netWeight));
    // Sets m_totalValue as well as the box. ComputeBejakNet builds the gross on that held value,
    // so it has to run after this.
    showHeld(m_total, m_totalValue, totals.total);
}

std::optional<frame::Refusal> frm_BejakBill::figuresRefused(const QList<BejakLine>& lines, bool newCharges,
                                                            const QString* kraya) const {
    // The charges come from the boxes as they read now, even when the lines passed in are only a
    // trial set. Callers pass newCharges as true when ComputeBejakCharges is to follow, and false
    // when the charges stay as typed.
    Deductions d = entry().deductions;
    if (kraya)
        d.krayaTruck = *kraya;
    return figuresOutOfRange(lines, d, m_discount->text(), newCharges);
}

void frm_BejakBill::refuseFigure(frame::Refusal refusal) {
    refusal.title.clear();
    showRefusal(refusal);
}

// A figure refused as it is typed goes whole: the box gets back its text from before it was typed
// (as it took the focus), and the figures are worked out from that, never from a part of the figure.
void frm_BejakBill::chargeTyped(QLineEdit* box) {
    // This runs at each edit, but the remembered text dates from when the box was entered. If it
    // held 100 then, and 1002 and 10020 were accepted, a next digit that doesn't fit brings back
    // 100, not 10020. The gross still stands on 10020 at that point, which is why the net is
    // worked out again below.
    if (auto refused = figuresRefused(billLines(), false)) {
        box->setText(m_beforeEdit.value(box));
        refuseFigure(*refused);
        // The text got back stood before other boxes changed, so it may not fit either: then the
        // figures stay as they were.
        if (box != m_discount && !figuresRefused(billLines(), false))
            ComputeBejakNet();
        return;
    }
    // The discount is no part of the gross, and its textChanged handler already updates the net,
    // so it needs nothing more here.
    if (box != m_discount)
        ComputeBejakNet();
}

void frm_BejakBill::chargeLeft(QLineEdit* box) {
    const double typed = number(box->text());
    // Whole amounts stay exactly as typed. 12.5 truncates to 12, differs from it, and so is
    // replaced by what chargeOf makes of it.
    if (typed == std::trunc(typed))
        return;
    // Gross and Net already stand on the whole figure.
    box->setText(plain(chargeOf(box->text())));
    // The remembered text moves along, so a later refusal gives back the whole figure and not the
    // fraction.
    m_beforeEdit.insert(box, box->text());
}

// Every path that changes the lines or the charges checks the figures first; what would not fit
// leaves the figures as they stand.
void frm_BejakBill::ComputeBejakCharges() {
    // The early return keeps totals, charges, gross and net from one consistent state, instead of
    // changing some and not the others.
    if (figuresRefused(billLines(), true))
        return;
    const BejakTotals totals = sumLines(billLines());
    showTotals(totals);
    const RateCharges charges = chargesOf(totals);
    // These five charges follow the lines, so any change of a line overwrites what was typed in
    // them. Kraya Truck, Bardana, Telephone and Dara are left alone. All five must be in their
    // boxes before ComputeBejakNet, which reads the charges from there.
    m_utrai->setText(plain(charges.utrai));
    m_masjid->setText(plain(charges.masjidFund));
    m_commission->setText(plain(charges.commission));
    m_dlali->setText(plain(charges.dlali));
    m_munshiana->setText(plain(charges.munshiana));
    ComputeBejakNet();
}

void frm_BejakBill::ComputeBejakNet() {
    if (figuresRefused(billLines(), false))
        return;
    // The gross is held first because the net below is taken from m_grossValue. The net is written
    // directly, since a changed gross does not fire the discount's textChanged.
    showHeld(m_gross, m_grossValue, grossOf(m_totalValue, entry().deductions));
    m_net->setText(plain(netOf(m_grossValue, m_discount->text())));
}

void frm_BejakBill::showNetOfDiscount() {
    std::int64_t net = 0;
    // The subtraction is done on the raw 64-bit units with an overflow check, because this runs on
    // every change of the discount text, including figures chargeTyped has yet to refuse.
    if (__builtin_sub_overflow(m_grossValue.units(), chargeOf(m_discount->text()).units(), &net))
        m_net->clear(); // a typed discount that far is refused as it is typed
    else
        m_net->setText(plain(db::Currency::fromUnits(net)));
}

// ---- Removing a line ---------------------------------------------------------------------------

void frm_BejakBill::lineDoubleClicked() {
    if (!entering())
        return;
    // The first click of a double click may already have opened the editor on this cell; it must
    // not stay open over a row about to go.
    hideEditor();
    if (ui::MsgBox(str("Are you sure you want to Delete this Record..."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Critical, str("Delete Confirmation"),
                   ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return;
    const int row = grid()->currentRow();
    if (row < 0 || row >= grid()->rowCount())
        return;
    // The figures are tried on a copy without the line, so a refusal leaves the row and every
    // total as they were.
    QList<BejakLine> left = billLines();
    left.removeAt(row);
    if (auto refused = figuresRefused(left, true)) {
        refuseFigure(*refused);
        return;
    }
    grid()->removeRow(row);
    ComputeBejakCharges();
    // More than 14 rows with the header: the last 13 stay in view.
    if (grid()->rowCount() + 1 > 14)
        grid()->verticalScrollBar()->setValue(grid()->rowCount() + 1 - 13);
    focusIfEnabled(grid());
}

// ---- The cell editor ---------------------------------------------------------------------------

void frm_BejakBill::ShowGridEditor() {
    const int row = grid()->currentRow();
    const int column = grid()->currentColumn();
    // The editor opens only while a bill is being entered or edited, and only on the columns in
    // kEditable; in other cases the call does nothing, so callers need not check first.
    if (!entering() || grid()->rowCount() == 0 || row < 0 || !kEditable.contains(column))
        return;
    m_editRow = row;
    m_editColumn = column;
    m_editor->setGeometry(grid()->visualRect(grid()->model()->index(row, column)));
    // The line's own value, whole: the editor's typing limit never cuts what it is given.
    m_editor->setText(bejakCells(lineValue(row).value<BejakLine>()).value(column));
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus();
    m_editor->selectAll();
}

void frm_BejakBill::hideEditor() {
    if (!m_editor || m_editor->isHidden())
        return;
    // Forgets the cell without saving its text: only commitCell writes to a line. With the row at
    // -1, a stray commitCell returns false.
    m_editRow = m_editColumn = -1;
    m_editor->hide();
}

// The S.Date cell takes only a date; the others a number as typed. The line's value takes it, its
// amount is worked out again, and the row shows the line.
bool frm_BejakBill::commitCell() {
    // Kept in locals because the editor may be hidden before this method ends, and hideEditor sets
    // both members to -1.
    const int row = m_editRow;
    const int column = m_editColumn;
    if (row < 0 || row >= grid()->rowCount())
        return false;
    BejakLine line = lineValue(row).value<BejakLine>();
    const QString text = m_editor->text();
    switch (Col(column)) {
    case Col::SaleDate:
        line.saleDate = cellDate(text);
        // An unreadable date is refused without a message: the editor stays open with its text
        // selected, ready to be typed over.
        if (!line.saleDate.isValid()) {
            m_editor->selectAll();
            return false;
        }
        break;
    case Col::Quantity:
        line.quantity = number(text);
        break;
    case Col::Weight:
        line.weight = number(text);
        break;
    case Col::Rate:
        line.rate = number(text);
        break;
    default:
        return false;
    }
    // Worked out before the range checks, since the amount is itself one of the checked figures.
    line.amount = lineAmount(line.quantity, line.weight, line.rate);
    QList<BejakLine> lines = billLines();
    lines[row] = line;
    // First the line alone is checked, with its row counted from 1 for the message, then the whole
    // bill with the line in place. The grid is changed only after both pass.
    std::optional<frame::Refusal> refused =
        documents::lineOutOfRange(db::plainNumber(line.quantity), db::plainNumber(line.weight),
                                  db::plainNumber(line.rate), line.amount.toPlainString(), row + 1, "Grid");
    if (!refused)
        refused = figuresRefused(lines, true);
    if (refused) {
        // The cell keeps what was typed, open in the editor again once the message is read.
        refuseFigure(*refused);
        // A message box can take the focus from the editor, and losing it hides the editor. So the
        // cell is made current and opened again, and as that loads the line's old value, the typed
        // text is put back after it.
        grid()->setCurrentCell(row, column);
        ShowGridEditor();
        m_editor->setText(text);
        m_editor->selectAll();
        return false;
    }
    replaceLine(row, bejakCells(line), QVariant::fromValue(line));
    ComputeBejakCharges();
    hideEditor();
    return true;
}

void frm_BejakBill::moveEditor(int row, int column) {
    // Leaving the grid at either end goes to the New button: with 5 rows, Down from row 4 asks for
    // row 5, which does not exist.
    if (row < 0 || row >= grid()->rowCount()) {
        focusIfEnabled(newButton());
        return;
    }
    // ShowGridEditor works on the current cell, so that has to be moved first.
    grid()->setCurrentCell(row, column);
    ShowGridEditor();
}

bool frm_BejakBill::editorKey(int key) {
    if (key == Qt::Key_Escape) {
        hideEditor();
        grid()->setFocus();
        return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Other keys are not handled here and reach the editor as normal typing.
    if (!enter && key != Qt::Key_Right && key != Qt::Key_Left && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    // Copied before commitCell, which on success hides the editor and resets both members; the
    // move below needs the old position.
    const int row = m_editRow;
    const int column = m_editColumn;
    // A refused value still counts as a handled key, so the editor stays on the cell until the
    // value is accepted or Escape drops it.
    if (!commitCell())
        return true;
    const qsizetype at = kEditable.indexOf(column);
    const bool lastColumn = at == kEditable.size() - 1;
    if (enter || key == Qt::Key_Right)
        moveEditor(lastColumn ? row + 1 : row, lastColumn ? kEditable.first() : kEditable.at(at + 1));
    else if (key == Qt::Key_Left)
        moveEditor(lastColumn ? row - 1 : row, lastColumn ? kEditable.first() : kEditable.at(at + 1));
    else if (key == Qt::Key_Down)
        moveEditor(row + 1, column);
    else
        moveEditor(row - 1, column);
    return true;
}

bool frm_BejakBill::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor) {
        if (event->type() == QEvent::KeyPress)
            return editorKey(static_cast<QKeyEvent*>(event)->key());
        // Clicking elsewhere closes the editor without saving. The isHidden test keeps hideEditor
        // from being called again when hiding is itself what took the focus.
        if (event->type() == QEvent::FocusOut && !m_editor->isHidden())
            hideEditor();
        // The editor's other events end here and skip the base form's filter.
        return false;
    }
    // Text can be dragged into a box that doesn't have the focus, so the start of a drag is
    // remembered as well; without it a refused drop would bring back an outdated text.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::DragEnter)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            m_beforeEdit.insert(box, box->text());
    // Only while a bill is open for entry, so that browsing never rewrites a stored charge.
    if (event->type() == QEvent::FocusOut && entering())
        for (QLineEdit* box : {m_kraya, m_utrai, m_masjid, m_bardana, m_commission, m_dlali, m_munshiana,
                               m_telephone, m_dara, m_discount})
            if (watched == box)
                chargeLeft(box);
    if (event->type() == QEvent::KeyPress) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        // Returning true swallows a key the number box does not take, before the box sees it.
        if (box && refusesNumberKey(box, static_cast<QKeyEvent*>(event)))
            return true;
    }
    return DocumentForm::eventFilter(watched, event);
}

} // namespace bejak
