// The voucher form's store, its lists, browsing and display, the search and printing.
#include "frame/CodePicker.h"
#include "frame/core/AppSettings.h"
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
#include <cmath>

namespace vouchers {

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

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
    const bool journal = m_form.m_kind.family == Family::Journal;
    QList<QStringList> rows;
    for (const VoucherLine& line :
         LoadVoucherLines(m_form.m_kind.kind, id,
                          db::leadingKey(m_form.navigation().Records.text(str("BankId"))).value_or(0))) {
        rows << QStringList{str("0"), line.accountNo, line.accountTitle, line.amount};
        if (journal)
            rows.last() << line.side;
        rows.last() << line.remarks;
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
    setPrintOptions(m_kind.family == Family::Cash ? QStringList{str("Style-1"), str("Style-2")}
                                                  : QStringList(),
                    str("Style-1"), settings.AutoPrint);
    switch (m_kind.family) {
    case Family::Cash:
        fillSessions(db::Recordset::open(currentSessions));
        // The cash account is the other side of every line, never a line of its own.
        m_accountTitle->setRows(postableAccounts(str(" AND AccountNo <> ?"), {settings.Cash}),
                                str("AccountTitle"), str("AccountNo"));
        break;
    case Family::Journal:
        fillSessions(db::Recordset::open(currentSessions));
        m_accountTitle->setRows(postableAccounts(QString(), {}), str("AccountTitle"), str("AccountNo"));
        chooseFirst(m_accountTitle);
        break;
    case Family::Bank: {
        fillSessions(
            db::Recordset::open(str("SELECT SessionID, SessionTitle FROM SessionInfo ORDER BY SessionID")));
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

// The set the form browses: its kind's series, in the session it browses for the cash and journal
// forms, in every session for the bank forms.
frame::BrowseQuery VoucherForm::browseQuery() const {
    frame::BrowseQuery query;
    query.Table = str("Voucher");
    query.Key = str("VoucherID");
    query.Columns = kVoucherColumnList;
    // The series as the index on the number's first three characters finds it.
    query.Where = {str("SUBSTR(VoucherNo, 1, 3) = ?"), {m_kind.prefixText()}};
    if (m_kind.family != Family::Bank && !browseSession().isNull()) {
        query.Where.Text += str(" AND SessionID = ?");
        query.Where.Values << browseSession();
    }
    return query;
}

// The first showing; a database error closes the form.
void VoucherForm::showFirst() {
    setStatus(str("Please wait while loading Products Information"));
    if (m_kind.family == Family::Bank) {
        // The bank forms browse every session of their kind: the lists may be filled after the set.
        followSessionList();
        fetch(frame::kNavNewest);
        setMode(frame::RecordMode::Browse);
        fillLists();
        displayRecord();
        arrangeForMode();
        recalcTotals();
        return;
    }
    fillLists();
    followSessionList();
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
    showBindings();
    if (m_kind.family == Family::Cash)
        m_businessUnit->setEditText(frame::AppSettings.CompanyName);
    else if (m_kind.family == Family::Bank)
        m_businessUnit->setBoundText(navigation().Records.value(str("BusinessUnitID")));
}

// A voucher made by posting is changed only where it was posted.
bool VoucherForm::recordEditable() const {
    return !navigation().Records.flag(str("ReadOnly"));
}

// ---- Go to a number and the search window ----------------------------------------------------------

// The cash and journal forms look the number up in the session they browse (the session box shows
// the shown voucher's, which a search choice may have taken outside the set); the bank forms in
// every session, the current one first.
std::optional<qint64> VoucherForm::findByNumber(double number) {
    if (number != std::trunc(number) || number > 1e15)
        return std::nullopt; // no voucher is numbered with a fraction
    const bool bank = m_kind.family == Family::Bank;
    const qint64 session =
        bank ? frame::AppSettings.SessionID : frame::keyOfValue(browseSession()).value_or(0);
    return FindVoucherByNumber(m_kind.kind, static_cast<qint64>(number), static_cast<int>(session), bank);
}

frame::SearchWindowBase* VoucherForm::openSearchWindow() {
    return frm_SearchWindowAccounts::open(this, m_kind.searchKind);
}

// ---- After a write ---------------------------------------------------------------------------------------

void VoucherForm::written(frame::RecordMode mode) {
    if (autoPrintCheck()->isChecked() && (mode == frame::RecordMode::New || m_kind.printAfterUpdate))
        printVoucher();
}

// ---- Print ------------------------------------------------------------------------------------------------

void VoucherForm::printVoucher() {
    PrintRequest request;
    request.voucherId = navigation().CurrentKey;
    request.date = m_date->date();
    request.styleOne = m_kind.family == Family::Cash && printStyleList()->currentIndex() == 0;
    if (m_businessUnit->matchedWithList())
        request.businessUnitTitle = m_businessUnit->currentText();
    printOrPreview([this, &request] { return makeVoucherReport(m_kind, request); },
                   autoPrintCheck()->isChecked(), m_kind.zoomIfWide,
                   str("The voucher could not be printed."));
}

void VoucherForm::printClicked() {
    printButton()->setEnabled(false);
    autoPrintCheck()->setEnabled(false);
    printVoucher();
    printButton()->setEnabled(true);
    autoPrintCheck()->setEnabled(true);
}

} // namespace vouchers
