#include "bejak/core/Cls_Bejak.h"

#include "documents/core/DocumentStore.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Literals.h"

namespace bejak {

namespace {

using db::sql;

// Posts the bill; `inPlace` rebuilds its linked vouchers, keeping their keys.
void post(qint64 salesId, bool inPlace) {
    const QList<documents::DocumentRecord> found = documents::readDocument(salesId);
    if (found.isEmpty())
        return;
    const documents::DocumentRecord& bill = found.first();
    documents::VoucherPair drafts = buildBejakVouchers(bill, currentAccounts());
    documents::Links existing;
    if (inPlace) {
        existing = {bill.accountVoucherId, bill.cashVoucherId};
        if (bill.accountVoucherId)
            drafts.posting.description = sql("Auto Bejak Voucher");
    }
    documents::writeDocumentVouchers(salesId, bill.date, existing, std::move(drafts));
}

} // namespace

BejakAccounts currentAccounts() {
    const auto& s = frame::AppSettings;
    return {s.MasjidFundAccount, s.BardanaAccount, s.CommissionAccount, s.DlaliAccount, s.MunshianaAccount,
            s.TelephoneAccount,  s.DaraAccount,    s.DiscountAccount,   s.Cash};
}

documents::VoucherPair buildBejakVouchers(const documents::DocumentRecord& bill,
                                          const BejakAccounts& accounts) {
    const db::Currency zero;
    const QString text = bill.description ? bill.description->trimmed() : sql("Auto Bejak Voucher");
    documents::VoucherPair out;
    ledger::VoucherDraft& bk = out.posting = documents::systemDraft(ledger::VoucherSeries::BK, bill.sessionId,
                                                                    bill.date, text, bill.businessUnitId);
    bk.number = bill.salesVNo;
    bk.documentNumber = true;

    struct Deduction {
        db::Currency stored;
        db::AccountNo account;
        const char* line;
        const char* tag;
        const char* what;
    };
    const Deduction deductions[] = {
        {bill.masjidFund, accounts.masjidFund, ", Masjid Fund", "MF: ", "Masjid Fund account"},
        {bill.bardana, accounts.bardana, ", Bardana", "BR: ", "Bardana account"},
        {bill.commission, accounts.commission, ", Commission", "CM: ", "Commission account"},
        {bill.dlali, accounts.dlali, ", Dlali", "DL: ", "Dlali account"},
        {bill.munshiana, accounts.munshiana, ", Munshiana", "MN: ", "Munshiana account"},
        {bill.telephone, accounts.telephone, ", Telephone", "TL: ", "Telephone account"},
        {bill.dara, accounts.dara, ", Dara", "DR: ", "Dara account"},
        {bill.discount, accounts.discount, ", Discount", "MI: ", "discount account"}};
    db::Currency deducted;
    QString summary;
    for (const Deduction& d : deductions) {
        const db::Currency rounded = documents::whole(d.stored);
        if (rounded <= zero)
            continue;
        documents::need(d.account, d.what);
        bk.credit(d.account, rounded, text + sql(d.line));
        deducted += rounded;
        if (!summary.isEmpty())
            summary += sql(", ");
        summary += sql(d.tag) + d.stored.toPlainString();
    }
    const bool supplierLines = !bill.total.isZero() || !deducted.isZero();
    if (supplierLines)
        documents::need(bill.partyAccount, "supplier's account");
    documents::addSigned(bk, bill.partyAccount, -bill.total, text + sql(", Total Qeemat Mall"));
    documents::addSigned(bk, bill.partyAccount, deducted, summary);

    QList<int> stockLines;
    for (const documents::DocumentLine& line : bill.lines) {
        const db::Currency value = documents::whole(line.amount);
        if (value.isZero())
            continue;
        documents::need(line.productAccount, "product's stock account");
        if (value > zero)
            stockLines << int(bk.lines.size());
        documents::addSigned(bk, line.productAccount, value, text + sql(", CGS"));
    }
    documents::absorbIntoLargest(bk, stockLines);

    out.cash = documents::systemDraft(ledger::VoucherSeries::CP, bill.sessionId, bill.date, text,
                                      bill.businessUnitId);
    if (bill.cash > zero) {
        documents::need(bill.partyAccount, "supplier's account");
        documents::need(accounts.cash, "cash account");
        out.cash.debit(bill.partyAccount, bill.cash, text);
        out.cash.credit(accounts.cash, bill.cash, text);
    }
    return out;
}

bool Cls_Bejak::Add_BejakAccountVoucher(qint64 salesId) {
    return documents::guardedPosting([&] { post(salesId, false); }, &m_failure);
}

// A bill never posted (saved under daily-closing posting), or whose voucher went, is posted as new.
bool Cls_Bejak::Update_BejakAccountVoucher(qint64 salesId) {
    return documents::guardedPosting([&] { post(salesId, true); }, &m_failure);
}

bool Cls_Bejak::Delete_BejakAccountVoucher(qint64 salesId) {
    return removeVouchers(salesId);
}

} // namespace bejak
