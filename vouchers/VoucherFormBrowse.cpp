// The voucher form's lists, browsing and display, and its save, update, delete and print steps.
#include "frame/core/AppSettings.h"
#include "frame/FormHelpers.h"
#include "frame/ReportPreview.h"
#include "frame/frm_ReportViewer.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "vouchers/VoucherForm.h"
#include "vouchers/core/VoucherPrint.h"
#include "vouchers/core/VoucherStore.h"
#include "vouchers/frm_SearchWindowAccounts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace vouchers {

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

const QString kSearchWindow = QStringLiteral("frm_SearchWindowAccounts");
const QStringList kVoucherColumnList{str("VoucherID"), str("VoucherDate"),    str("VoucherNo"),
                                     str("SessionID"), str("BusinessUnitID"), str("Description"),
                                     str("ReadOnly"),  str("BankId")};
const QString kVoucherColumns = str("SELECT ") + kVoucherColumnList.join(str(", ")) + str(" FROM Voucher");

// Postable accounts that are in use, by title; `extra` narrows them further.
db::Recordset postableAccounts(const QString& extra, const QVariantList& params) {
    return db::Recordset::open(str("SELECT AccountNo, AccountTitle FROM Accounts WHERE Discontinue = 0 AND "
                                   "UPPER(AccountNature) = UPPER(?)") +
                                   extra + str(" ORDER BY AccountTitle"),
                               QVariantList{str("Detail")} + params);
}

void chooseFirst(ui::DataCombo* list) {
    if (list->listCount() > 0)
        list->setBoundText(list->keyAt(0));
}

ui::MsgIcon iconOf(MessageIcon icon) {
    return icon == MessageIcon::Critical ? ui::MsgIcon::Critical : ui::MsgIcon::Information;
}

QString refusalText(Refusal refusal) {
    switch (refusal) {
    case Refusal::Missing:
        return str("This voucher no longer exists; another user may have deleted it.");
    case Refusal::ReadOnly:
        return str("This voucher was made by posting and can't be changed or deleted here.");
    case Refusal::NoRight:
        return str("You have no right to change or delete this voucher.");
    case Refusal::None:
        break;
    }
    return {};
}

} // namespace

// ---- Lists and the browse set --------------------------------------------------------------------

void VoucherForm::FillCombo() {
    const auto& settings = frame::AppSettings;
    const QString currentSessions =
        str("SELECT SessionID, SessionTitle FROM SessionInfo WHERE CurrentSession = 1 ORDER BY SessionID DESC");
    switch (m_kind.family) {
    case Family::Cash:
        m_printStyle->clear();
        m_printStyle->addItems({str("Style-1"), str("Style-2")});
        m_printStyle->setCurrentIndex(0);
        m_autoPrint->setChecked(settings.AutoPrint);
        m_session->setRows(db::Recordset::open(currentSessions), str("SessionTitle"), str("SessionID"));
        chooseFirst(m_session);
        // The cash account is the other side of every line, never a line of its own.
        m_accountTitle->setRows(postableAccounts(str(" AND AccountNo <> ?"), {settings.Cash}),
                                str("AccountTitle"), str("AccountNo"));
        break;
    case Family::Journal:
        m_session->setRows(db::Recordset::open(currentSessions), str("SessionTitle"), str("SessionID"));
        chooseFirst(m_session);
        m_accountTitle->setRows(postableAccounts(QString(), {}), str("AccountTitle"), str("AccountNo"));
        chooseFirst(m_accountTitle);
        break;
    case Family::Bank: {
        m_session->setRows(db::Recordset::open(str("SELECT SessionID, SessionTitle FROM SessionInfo ORDER BY SessionID")),
                           str("SessionTitle"), str("SessionID"));
        chooseFirst(m_session);
        m_businessUnit->setRows(db::Recordset::open(str("SELECT BusinessUnitID, BusinessUnitTitle FROM "
                                                        "gen_BusinessUnitsInfo WHERE Discontinue = 0 "
                                                        "ORDER BY BusinessUnitTitle")),
                                str("BusinessUnitTitle"), str("BusinessUnitID"));
        chooseFirst(m_businessUnit);
        m_businessUnit->setEnabled(m_businessUnit->listCount() > 1);
        m_bankAccount->setRows(postableAccounts(str(" AND ParentAccount = ?"), {settings.BankAccount}),
                               str("AccountTitle"), str("AccountNo"));
        chooseFirst(m_bankAccount);
        m_accountTitle->setRows(postableAccounts(QString(), {}), str("AccountTitle"), str("AccountNo"));
        chooseFirst(m_accountTitle);
        break;
    }
    }
}

void VoucherForm::OpenVoucherList() {
    frame::BrowseQuery& query = m_browse.Query;
    query.Table = str("Voucher");
    query.Key = str("VoucherID");
    query.Columns = kVoucherColumnList;
    query.Where = {str("VoucherNo LIKE ?"), {m_kind.prefixText() + str("%")}};
    // The cash and journal forms browse their kind in the current session; the bank forms in all.
    if (m_kind.family != Family::Bank && !m_session->boundText().isNull()) {
        query.Where.Text += str(" AND SessionID = ?");
        query.Where.Values << m_session->boundText();
    }
    m_browseBuilt = true;
}

void VoucherForm::ShowVoucherAt() {
    m_statusPanel->setText(str("Please wait while loading Products Information"));
    if (m_kind.family == Family::Bank) {
        frame::NavigateRecord(m_browse, frame::kNavNewest);
        LockControlsForMode(Lock);
        m_mode = SetButtonsForMode(Browse);
        FillCombo();
        DisplayVoucher();
        ArrangeGridForMode();
        RecalcVoucherTotals();
        return;
    }
    FillCombo();
    OpenVoucherList();
    frame::NavigateRecord(m_browse, frame::kNavNewest);
    LockControlsForMode(Lock);
    m_mode = SetButtonsForMode(Browse);
    DisplayVoucher();
    ArrangeGridForMode();
}

// A voucher outside the browse set (another session's, chosen in the search window) is shown all
// the same, and the buttons act on it.
void VoucherForm::navigateTo(qint64 voucherId) {
    frame::NavigateRecord(m_browse, voucherId);
    if (!m_browse.Records.isEmpty())
        return;
    m_browse.Records =
        db::Recordset::open(kVoucherColumns + str(" WHERE VoucherID = ? AND VoucherNo LIKE ?"),
                            {voucherId, m_kind.prefixText() + str("%")});
    m_browse.CurrentKey = m_browse.Records.isEmpty() ? 0 : voucherId;
}

void VoucherForm::navigate(qint64 code) {
    try {
        frame::ShowNavigationEnd(frame::NavigateRecord(m_browse, code));
        DisplayVoucher();
    } catch (const db::DbError& e) {
        showDbError(str("The voucher could not be read."), e.message());
    }
}

void VoucherForm::DisplayVoucher() {
    LockControlsForMode(Clear);
    m_statusPanel->setText(QStringLiteral("Record:%1/%2").arg(m_browse.Position).arg(m_browse.SetCount));
    const db::Recordset& row = m_browse.Records;
    if (row.isEmpty()) {
        for (QPushButton* b : {m_edit, m_delete, m_print})
            b->setEnabled(false);
        return;
    }
    m_session->setBoundText(row.value(str("SessionID")));
    m_date->setDate(row.date(str("VoucherDate")));
    m_number->setText(row.text(str("VoucherNo")).mid(3));
    m_remarksMaster->setText(row.text(str("Description")));
    switch (m_kind.family) {
    case Family::Cash:
        m_businessUnit->setEditText(frame::AppSettings.CompanyName);
        break;
    case Family::Journal:
        break;
    case Family::Bank:
        m_businessUnit->setBoundText(row.value(str("BusinessUnitID")));
        m_bankAccount->setBoundText(row.value(str("BankId")));
        bankAccountChanged();
        break;
    }
    const bool posted = row.flag(str("ReadOnly"));
    m_edit->setEnabled(!posted && m_rights.contains(str("EDIT")));
    m_delete->setEnabled(!posted && m_rights.contains(str("DELETE")));
    m_print->setEnabled(m_rights.contains(str("PRINT")));
    LoadVoucherLines();
}

void VoucherForm::LoadVoucherLines() {
    m_grid->setRowCount(0);
    QString sql = str("SELECT VoucherDetails.AccountNo, VoucherDetails.DrOrCr, VoucherDetails.Amount, "
                      "VoucherDetails.Description, Accounts.AccountTitle FROM VoucherDetails "
                      "LEFT JOIN Accounts ON VoucherDetails.AccountNo = Accounts.AccountNo "
                      "WHERE VoucherDetails.VoucherID = ?");
    QVariantList params{m_browse.CurrentKey};
    // The contra lines on the cash or bank account are made at save time, not entered.
    if (m_kind.contra != ContraAccount::None) {
        sql += str(" AND VoucherDetails.AccountNo <> ?");
        params << (m_kind.contra == ContraAccount::Cash
                       ? frame::AppSettings.Cash
                       : static_cast<db::AccountNo>(db::leadingNumber(m_browse.Records.text(str("BankId")))));
    }
    sql += str(" ORDER BY VoucherDetails.VoucherDetailID");
    const db::Recordset lines = db::Recordset::open(sql, params);
    const bool journal = m_kind.family == Family::Journal;
    for (int r = 0; r < lines.recordCount(); ++r) {
        QStringList cells{str("0"), lines.at(r, str("AccountNo")).toString(), lines.at(r, str("AccountTitle")).toString(),
                          db::Currency::fromVariant(lines.at(r, str("Amount"))).toPlainString()};
        if (journal)
            cells << lines.at(r, str("DrOrCr")).toString();
        cells << lines.at(r, str("Description")).toString();
        appendGridRow(cells);
    }
    if (lines.recordCount() > 0)
        RecalcVoucherTotals();
}

// ---- Go to a number and the search window ----------------------------------------------------------

void VoucherForm::goClicked() {
    const double number = db::leadingNumber(m_number->text());
    const auto refocus = [this] {
        if (m_number->isEnabled())
            m_number->setFocus();
    };
    if (!(number > 0)) {
        ui::MsgBox(str("Invalid Voucher No..."), ui::MsgButtons::OK, ui::MsgIcon::Information);
        refocus();
        return;
    }
    const QString voucherNo = m_kind.prefixText() + db::plainNumber(number);
    try {
        db::Recordset found;
        if (m_kind.family == Family::Bank) {
            // The same number may stand in several sessions: the current session's comes first.
            found = db::Recordset::open(str("SELECT VoucherID FROM Voucher WHERE VoucherNo = ? ORDER BY CASE WHEN "
                                            "SessionID = ? THEN 0 ELSE 1 END, SessionID DESC"),
                                        {voucherNo, frame::AppSettings.SessionID});
        } else {
            found = db::Recordset::open(str("SELECT VoucherID FROM Voucher WHERE VoucherNo = ? AND SessionID = ?"),
                                        {voucherNo, db::leadingNumber(m_session->boundText().toString())});
        }
        if (found.isEmpty()) {
            ui::MsgBox(str("Sorry.. Voucher No Not Found..."), ui::MsgButtons::OK, ui::MsgIcon::Information);
            refocus();
            return;
        }
        navigateTo(found.at(0, str("VoucherID")).toLongLong());
        DisplayVoucher();
    } catch (const db::DbError& e) {
        showDbError(str("The voucher could not be read."), e.message());
        return;
    }
    if (m_new->isEnabled())
        m_new->setFocus();
}

void VoucherForm::searchClicked() {
    m_searchChoice = QVariant();
    auto* window = frm_SearchWindowAccounts::open(this, m_kind.searchKind);
    if (!window)
        return;
    m_searchWindow = window;
    m_openedWindowName = kSearchWindow;
    connect(window, &frm_SearchWindowAccounts::chosen, this, &VoucherForm::searchChoiceMade);
}

void VoucherForm::searchChoiceMade(qint64 voucherId) {
    m_searchChoice = voucherId;
    // The window closes right after its choice; show it once the window has gone.
    QTimer::singleShot(0, this, &VoucherForm::showSearchChoice);
}

void VoucherForm::showSearchChoice() {
    if (m_openedWindowName != kSearchWindow || m_searchChoice.isNull() || m_mode != Browse)
        return;
    const qint64 voucherId = m_searchChoice.toLongLong();
    m_searchChoice = QVariant();
    m_openedWindowName.clear();
    try {
        navigateTo(voucherId);
        DisplayVoucher();
    } catch (const db::DbError& e) {
        showDbError(str("The voucher could not be read."), e.message());
    }
}

// ---- Save, update, delete ------------------------------------------------------------------------------

// After a write: browse mode showing the voucher.
void VoucherForm::returnToBrowse(qint64 voucherId) {
    try {
        if (voucherId > 0)
            navigateTo(voucherId);
        else
            frame::NavigateRecord(m_browse, frame::kNavNewest);
    } catch (const db::DbError& e) {
        showDbError(str("The voucher could not be read."), e.message());
    }
    m_mode = SetButtonsForMode(Browse);
    LockControlsForMode(Lock);
    DisplayVoucher();
    ArrangeGridForMode();
}

bool VoucherForm::refused(const SaveResult& result) {
    if (result.failure) {
        const CheckFailure& f = *result.failure;
        ui::MsgBox(f.message, ui::MsgButtons::OK, iconOf(f.icon), f.title);
        if (auto* control = findChild<QWidget*>(f.focus); control && control->isEnabled())
            control->setFocus();
        return true;
    }
    if (result.refusal != Refusal::None) {
        ui::MsgBox(refusalText(result.refusal), ui::MsgButtons::OK, ui::MsgIcon::Critical);
        returnToBrowse(m_browse.CurrentKey);
        return true;
    }
    return false;
}

void VoucherForm::InsertVoucher() {
    SaveResult result;
    try {
        result = vouchers::InsertVoucher(entry());
    } catch (const db::DbError& e) {
        showDbError(str("The voucher could not be saved; nothing was written."), e.message());
        return;
    }
    if (refused(result))
        return;
    returnToBrowse(result.voucherId);
    if (m_autoPrint->isChecked())
        PrintVoucher();
}

void VoucherForm::UpdateVoucher() {
    VoucherEntry changed = entry();
    // An update never moves a voucher to another session, so it keeps its own.
    if (!m_browse.Records.isEmpty())
        changed.sessionId = static_cast<int>(m_browse.Records.integer(str("SessionID")));
    SaveResult result;
    try {
        result = vouchers::UpdateVoucher(m_browse.CurrentKey, changed,
                                         appsystem::AppSystem::instance().LoggedInEmployeeCode());
    } catch (const db::DbError& e) {
        showDbError(str("The voucher could not be saved; it was left as it was."), e.message());
        return;
    }
    if (refused(result))
        return;
    returnToBrowse(result.voucherId);
    if (m_kind.printAfterUpdate && m_autoPrint->isChecked())
        PrintVoucher();
}

void VoucherForm::DeleteCurrentVoucher() {
    if (ui::MsgBox(str("Are you sure you want to Delete this Record..."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Critical, str("Delete Confirmation"),
                   m_kind.questionsDefaultToYes ? ui::MsgDefault::First : ui::MsgDefault::Second) !=
        ui::MsgResult::Yes)
        return;
    try {
        const Refusal refusal = vouchers::DeleteCurrentVoucher(
            m_kind.kind, m_browse.CurrentKey, appsystem::AppSystem::instance().LoggedInEmployeeCode());
        if (refusal != Refusal::None) {
            ui::MsgBox(refusalText(refusal), ui::MsgButtons::OK, ui::MsgIcon::Critical);
            returnToBrowse(m_browse.CurrentKey);
            return;
        }
        // The neighbour before it, else the one after it, else whatever is newest.
        if (m_browse.CurrentKey > m_browse.MinKey)
            frame::ShowNavigationEnd(frame::NavigateRecord(m_browse, frame::kNavPrevious));
        else if (m_browse.CurrentKey < m_browse.MaxKey)
            frame::ShowNavigationEnd(frame::NavigateRecord(m_browse, frame::kNavNext));
        else
            frame::NavigateRecord(m_browse, frame::kNavNewest);
    } catch (const db::DbError& e) {
        showDbError(str("The voucher could not be deleted; it was left as it was."), e.message());
        return;
    }
    m_mode = SetButtonsForMode(Browse);
    DisplayVoucher();
}

// ---- Print ------------------------------------------------------------------------------------------------

void VoucherForm::PrintVoucher() {
    PrintRequest request;
    request.voucherId = m_browse.CurrentKey;
    request.date = m_date->date();
    request.styleOne = m_printStyle && m_kind.family == Family::Cash && m_printStyle->currentIndex() == 0;
    if (m_businessUnit->matchedWithList())
        request.businessUnitTitle = m_businessUnit->currentText();
    std::unique_ptr<report::Report> rpt;
    try {
        rpt = makeVoucherReport(m_kind, request);
    } catch (const db::DbError& e) {
        showDbError(str("The voucher could not be printed."), e.message());
        return;
    } catch (const report::ReportError& e) {
        showDbError(str("The voucher could not be printed."), e.message());
        return;
    }
    if (!rpt) {
        ui::MsgBox(str("No Data Found To Preview Report...."), ui::MsgButtons::OK, ui::MsgIcon::Information,
                   str("Preview Report"));
        return;
    }
    if (m_autoPrint->isChecked())
        frame::printReport(*rpt);
    else
        frame::previewReport(std::move(rpt), m_kind.zoomIfWide);
}

void VoucherForm::printClicked() {
    m_print->setEnabled(false);
    m_autoPrint->setEnabled(false);
    PrintVoucher();
    m_print->setEnabled(true);
    m_autoPrint->setEnabled(true);
}

} // namespace vouchers
