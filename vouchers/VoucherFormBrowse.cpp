// The voucher form's store, its lists, browsing and display, the search and printing.
#include "frame/FormHelpers.h"
#include "frame/ReportPreview.h"
#include "frame/core/AppSettings.h"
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

frame::Refusal refusalOf(const CheckFailure& failure) {
    return {failure.message, failure.title,
            failure.icon == MessageIcon::Critical ? frame::MessageIcon::Critical
                                                  : frame::MessageIcon::Information,
            failure.focus};
}

// Why the store refused a write inside its transaction; nothing when it did not.
std::optional<frame::Refusal> refusalOf(Refusal refusal, bool adding = false) {
    QString text;
    switch (refusal) {
    case Refusal::Missing:
        text = str("This voucher no longer exists; another user may have deleted it.");
        break;
    case Refusal::ReadOnly:
        text = str("This voucher was made by posting and can't be changed or deleted here.");
        break;
    case Refusal::NoRight:
        text = adding ? str("You have no right to add vouchers here; the voucher was not saved.")
                      : str("You have no right to change or delete this voucher.");
        break;
    case Refusal::Disabled:
        text = adding ? str("Your log-in has been disabled; the voucher was not saved.")
                      : str("Your log-in has been disabled; the voucher was left as it was.");
        break;
    case Refusal::None:
        return std::nullopt;
    }
    return frame::Refusal{text, QString(), frame::MessageIcon::Critical, QString()};
}

frame::WriteAnswer answerOf(const SaveResult& result) {
    frame::WriteAnswer answer;
    if (result.failure)
        answer.refused = refusalOf(*result.failure);
    else
        answer.lost = refusalOf(result.refusal);
    answer.id = result.voucherId;
    return answer;
}

int employeeCode() {
    return appsystem::AppSystem::instance().LoggedInEmployeeCode();
}

} // namespace

// ---- The store -----------------------------------------------------------------------------------

QList<QStringList> VoucherForm::Store::load(qint64 id) {
    const KindInfo& kind = m_form.m_kind;
    QString sql = str("SELECT VoucherDetails.AccountNo, VoucherDetails.DrOrCr, VoucherDetails.Amount, "
                      "VoucherDetails.Description, Accounts.AccountTitle FROM VoucherDetails "
                      "LEFT JOIN Accounts ON VoucherDetails.AccountNo = Accounts.AccountNo "
                      "WHERE VoucherDetails.VoucherID = ?");
    QVariantList params{id};
    // The contra lines on the cash or bank account are made at save time, not entered.
    if (kind.contra != ContraAccount::None) {
        sql += str(" AND VoucherDetails.AccountNo <> ?");
        params << (kind.contra == ContraAccount::Cash
                       ? frame::AppSettings.Cash
                       : db::leadingKey(m_form.navigation().Records.text(str("BankId"))).value_or(0));
    }
    sql += str(" ORDER BY VoucherDetails.VoucherDetailID");
    const db::Recordset lines = db::Recordset::open(sql, params);
    const bool journal = kind.family == Family::Journal;
    QList<QStringList> rows;
    for (int r = 0; r < lines.recordCount(); ++r) {
        QStringList cells{str("0"), lines.at(r, str("AccountNo")).toString(),
                          lines.at(r, str("AccountTitle")).toString(),
                          db::Currency::fromVariant(lines.at(r, str("Amount"))).toPlainString()};
        if (journal)
            cells << lines.at(r, str("DrOrCr")).toString();
        cells << lines.at(r, str("Description")).toString();
        rows << cells;
    }
    return rows;
}

frame::WriteAnswer VoucherForm::Store::insert() {
    const SaveResult result = InsertVoucher(m_form.entry(), employeeCode());
    // A new voucher refused for the user's rights keeps its entry open: nothing typed is lost.
    if (!result.failure && result.refusal != Refusal::None)
        return {refusalOf(result.refusal, true), std::nullopt, 0};
    return answerOf(result);
}

frame::WriteAnswer VoucherForm::Store::update(qint64 id) {
    VoucherEntry changed = m_form.entry();
    // An update never moves a voucher to another session, so it keeps its own.
    if (const db::Recordset& row = m_form.navigation().Records; !row.isEmpty())
        changed.sessionId = static_cast<int>(row.integer(str("SessionID")));
    return answerOf(UpdateVoucher(id, changed, employeeCode()));
}

std::optional<frame::Refusal> VoucherForm::Store::remove(qint64 id) {
    return refusalOf(DeleteCurrentVoucher(m_form.m_kind.kind, id, employeeCode()));
}

frame::DocumentStore& VoucherForm::store() {
    return m_store;
}

// ---- Lists and the browse set --------------------------------------------------------------------

void VoucherForm::fillLists() {
    const auto& settings = frame::AppSettings;
    const QString currentSessions = str(
        "SELECT SessionID, SessionTitle FROM SessionInfo WHERE CurrentSession = 1 ORDER BY SessionID DESC");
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
        m_session->setRows(
            db::Recordset::open(str("SELECT SessionID, SessionTitle FROM SessionInfo ORDER BY SessionID")),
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

void VoucherForm::openVoucherList() {
    frame::BrowseQuery& query = m_browseQuery;
    query.Table = str("Voucher");
    query.Key = str("VoucherID");
    query.Columns = kVoucherColumnList;
    // The series as the index on the number's first three characters finds it.
    query.Where = {str("SUBSTR(VoucherNo, 1, 3) = ?"), {m_kind.prefixText()}};
    // The cash and journal forms browse their kind in the current session; the bank forms in all.
    m_browseSession = m_session->boundText();
    if (m_kind.family != Family::Bank && !m_browseSession.isNull()) {
        query.Where.Text += str(" AND SessionID = ?");
        query.Where.Values << m_browseSession;
    }
}

frame::BrowseQuery VoucherForm::browseQuery() const {
    return m_browseQuery;
}

// The first showing; a database error closes the form.
void VoucherForm::showFirst() {
    setStatus(str("Please wait while loading Products Information"));
    if (m_kind.family == Family::Bank) {
        // The bank forms browse every session of their kind: the lists may be filled after the set.
        openVoucherList();
        fetch(frame::kNavNewest);
        setMode(frame::RecordMode::Browse);
        fillLists();
        displayRecord();
        arrangeForMode();
        recalcTotals();
        return;
    }
    fillLists();
    openVoucherList();
    fetch(frame::kNavNewest);
    setMode(frame::RecordMode::Browse);
    displayRecord();
    arrangeForMode();
}

// A voucher outside the browse set (another session's, chosen in the search window) is shown all
// the same, and the buttons act on it.
void VoucherForm::fetchUnlisted(qint64 voucherId) {
    frame::NavigationState& browse = state();
    browse.Records =
        db::Recordset::open(kVoucherColumns + str(" WHERE VoucherID = ? AND SUBSTR(VoucherNo, 1, 3) = ?"),
                            {voucherId, m_kind.prefixText()});
    browse.CurrentKey = browse.Records.isEmpty() ? 0 : voucherId;
}

void VoucherForm::showHeader() {
    const db::Recordset& row = navigation().Records;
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
}

// A voucher made by posting is changed only where it was posted.
bool VoucherForm::recordEditable() const {
    return !navigation().Records.flag(str("ReadOnly"));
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
    db::Recordset found;
    try {
        if (m_kind.family == Family::Bank) {
            // The same number may stand in several sessions: the current session's comes first.
            found = db::Recordset::open(
                str("SELECT VoucherID FROM Voucher WHERE VoucherNo = ? ORDER BY CASE WHEN "
                    "SessionID = ? THEN 0 ELSE 1 END, SessionID DESC"),
                {voucherNo, frame::AppSettings.SessionID});
        } else {
            // The session box shows the shown voucher's session, which a search choice may have
            // taken outside the list; the number is looked up in the session the form browses.
            found = db::Recordset::open(
                str("SELECT VoucherID FROM Voucher WHERE VoucherNo = ? AND SessionID = ?"),
                {voucherNo, db::leadingKey(m_browseSession.toString()).value_or(0)});
        }
        if (found.isEmpty()) {
            ui::MsgBox(str("Sorry.. Voucher No Not Found..."), ui::MsgButtons::OK, ui::MsgIcon::Information);
            refocus();
            return;
        }
    } catch (const db::DbError& e) {
        reportDbError(str("The voucher could not be read."), e);
        return;
    }
    navigate(found.at(0, str("VoucherID")).toLongLong());
    if (newButton()->isEnabled())
        newButton()->setFocus();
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
    if (m_openedWindowName != kSearchWindow || m_searchChoice.isNull() || mode() != frame::RecordMode::Browse)
        return;
    const qint64 voucherId = m_searchChoice.toLongLong();
    m_searchChoice = QVariant();
    m_openedWindowName.clear();
    navigate(voucherId);
}

// ---- After a write ---------------------------------------------------------------------------------------

void VoucherForm::written(frame::RecordMode mode) {
    if (m_autoPrint->isChecked() && (mode == frame::RecordMode::New || m_kind.printAfterUpdate))
        printVoucher();
}

// ---- Print ------------------------------------------------------------------------------------------------

void VoucherForm::printVoucher() {
    PrintRequest request;
    request.voucherId = navigation().CurrentKey;
    request.date = m_date->date();
    request.styleOne = m_printStyle && m_kind.family == Family::Cash && m_printStyle->currentIndex() == 0;
    if (m_businessUnit->matchedWithList())
        request.businessUnitTitle = m_businessUnit->currentText();
    printOrPreview([this, &request] { return makeVoucherReport(m_kind, request); }, m_autoPrint->isChecked(),
                   m_kind.zoomIfWide, str("The voucher could not be printed."));
}

void VoucherForm::printClicked() {
    printButton()->setEnabled(false);
    m_autoPrint->setEnabled(false);
    printVoucher();
    printButton()->setEnabled(true);
    m_autoPrint->setEnabled(true);
}

} // namespace vouchers
