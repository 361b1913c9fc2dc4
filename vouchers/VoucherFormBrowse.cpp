// The voucher form's store, its lists, browsing and display, the search and printing.
#include "frame/CodePicker.h"
#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/VoucherPrint.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/report/Report.h"
#include "platform/ui/DataCombo.h"
#include "vouchers/VoucherForm.h"
#include "vouchers/core/VoucherLines.h"
#include "vouchers/frm_SearchWindowAccounts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

namespace vouchers {

namespace {

using db::str;

int employeeCode() {
    return appsystem::AppSystem::instance().LoggedInEmployeeCode();
}

// Another workstation's closing (or its revert) moved the working date: the settings follow it, so
// that the next save is checked against the day the book now holds.
const SaveResult& followingWorkingDate(const SaveResult& result) {
    if (result.workingDateMoved)
        frame::LoadApplicationSettings();
    return result;
}

} // namespace

// ---- The store -----------------------------------------------------------------------------------

frame::CallStore::Calls VoucherForm::storeCalls() {
    const auto load = [this](qint64 id) {
        QList<QStringList> rows;
        const db::AccountNo bank = db::leadingKey(navigation().Records.text(str("BankId"))).value_or(0);
        for (const VoucherLine& line : LoadVoucherLines(m_kind.kind, id, bank))
            rows << gridCells(m_kind, line);
        return rows;
    };
    // An entry refused for a closed day stays on screen, dated on the working date the book holds.
    const auto toWorkingDate = [this](const SaveResult& result) -> const SaveResult& {
        if (result.dayClosed)
            m_date->setDate(frame::AppSettings.WorkingDate);
        return result;
    };
    // A new voucher refused for the user's rights keeps its entry open: nothing typed is lost.
    const auto insert = [this, toWorkingDate] {
        const SaveResult saved = InsertVoucher(entry(), employeeCode());
        return answerOf(toWorkingDate(followingWorkingDate(saved)), Write::Add);
    };
    const auto update = [this, toWorkingDate](qint64 id, qint64 seenChanges) {
        VoucherEntry changed = entry();
        // An update never moves a voucher to another session, so it keeps its own.
        if (const db::Recordset& row = navigation().Records; !row.isEmpty())
            changed.sessionId = static_cast<int>(row.integer(str("SessionID")));
        const SaveResult saved = UpdateVoucher(id, changed, employeeCode(), seenChanges);
        return answerOf(toWorkingDate(followingWorkingDate(saved)), Write::Update);
    };
    const auto remove = [this](qint64 id, qint64 seenChanges) -> std::optional<frame::Refusal> {
        const SaveResult removed = DeleteCurrentVoucher(m_kind.kind, id, employeeCode(), seenChanges);
        followingWorkingDate(removed);
        if (removed.failure)
            return refusalOf(*removed.failure);
        return refusalOf(removed.refusal, Write::Delete);
    };
    return {load, insert, update, remove};
}

frame::DocumentStore& VoucherForm::store() {
    return m_store;
}

// ---- Lists and the browse set --------------------------------------------------------------------

void VoucherForm::fillLists() {
    const bool bank = m_kind.family == Family::Bank;
    // Only the cash forms have the print style list.
    setPrintOptions({str("Style-1"), str("Style-2")}, str("Style-1"), frame::AppSettings.AutoPrint);
    // The bank forms browse every session; the others the current ones.
    fillSessions(bank ? frame::Sessions::OldestFirst : frame::Sessions::CurrentNewestFirst);
    if (bank) {
        frame::fillBusinessUnits(m_businessUnit);
        m_bankAccount->setRows(bankAccounts(), str("AccountTitle"), str("AccountNo"));
        frame::chooseFirst(m_bankAccount);
    }
    m_accountTitle->setRows(lineAccounts(m_kind), str("AccountTitle"), str("AccountNo"));
    if (m_kind.family != Family::Cash)
        frame::chooseFirst(m_accountTitle);
}

// The set the form browses: its kind's series, in the session it browses for the cash and journal
// forms, in every session for the bank forms.
frame::BrowseQuery VoucherForm::browseQuery() const {
    return vouchers::browseQuery(m_kind, m_kind.family == Family::Bank ? QVariant() : browseSession());
}

// A voucher outside the browse set (another session's, chosen in the search window) is shown all
// the same, and the buttons act on it.
void VoucherForm::fetchUnlisted(qint64 voucherId) {
    frame::NavigationState& browse = state();
    browse.Records = voucherRow(m_kind, voucherId);
    browse.CurrentKey = browse.Records.isEmpty() ? 0 : voucherId;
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
    const bool bank = m_kind.family == Family::Bank;
    return findVoucher(m_kind, number,
                       bank ? frame::AppSettings.SessionID
                            : static_cast<int>(frame::keyOfValue(browseSession()).value_or(0)));
}

frame::SearchWindowBase* VoucherForm::openSearchWindow() {
    return frm_SearchWindowAccounts::open(this, m_kind.searchKind);
}

// ---- After a write and print -----------------------------------------------------------------------

void VoucherForm::written(frame::RecordMode mode) {
    if (autoPrintCheck()->isChecked() && (mode == frame::RecordMode::New || m_kind.printAfterUpdate))
        printDocument();
}

void VoucherForm::printDocument() {
    ledger::PrintRequest request;
    request.voucherId = navigation().CurrentKey;
    request.date = m_date->date();
    request.styleOne = m_kind.family == Family::Cash && printStyleList()->currentIndex() == 0;
    if (m_businessUnit->matchedWithList())
        request.businessUnitTitle = m_businessUnit->currentText();
    printOrPreview([this, &request] { return ledger::makeVoucherReport(m_kind.printLayout(), request); },
                   m_kind.zoomIfWide, str("The voucher could not be printed."));
}

} // namespace vouchers
