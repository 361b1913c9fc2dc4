/*
 * Turns a stored Bejak bill into its ledger vouchers and keeps them in step with the purchase it
 * settles. The public operations of Cls_Bejak differ only in the way they hand to post(), which
 * reads the bill, asks purchaseChargesOf what the purchase already charged, has buildBejakVouchers
 * draft the entries and writes them. The drafting reads no database, so the accounts and charges
 * must be gathered first. repostBillsReading works in two steps around a write: it notes the
 * dependent bills before, and re-posts them after.
 */
#include "bejak/core/Cls_Bejak.h"

#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentStore.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace bejak {

namespace {

using db::sql;

// The way decides two things in post(): whether the linked vouchers are reused, and where the
// journal voucher's description comes from.
enum class Way { New, Changed, Followed };

// Posts the bill: as new, or its linked vouchers rebuilt keeping their keys, after a change of the
// bill (the voucher then says so) or of what it settles against (the voucher keeps its text).
void post(qint64 salesId, Way way) {
    const QList<documents::DocumentRecord> found = documents::readDocument(salesId);
    if (found.isEmpty())
        return;
    const documents::DocumentRecord& bill = found.first();
    documents::VoucherPair drafts = buildBejakVouchers(bill, currentAccounts(), purchaseChargesOf(salesId));
    documents::Links existing;
    // With New the links stay empty even if the bill names vouchers; the other ways pass both keys
    // on, so that the existing vouchers are rewritten instead of doubled.
    if (way != Way::New) {
        existing = {bill.accountVoucherId, bill.cashVoucherId};
        if (bill.accountVoucherId && way == Way::Changed) {
            // Replaces only the voucher's own description; its lines keep the texts drafted from
            // the bill's description.
            drafts.posting.description = sql("Auto Bejak Voucher");
        } else if (bill.accountVoucherId) {
            // Must be read before the vouchers are written below, since the rewrite would replace
            // the text to be kept.
            const QVariant kept = db::scalar(sql("SELECT Description FROM Voucher WHERE VoucherID = ?"),
                                             {*bill.accountVoucherId});
            if (kept.isValid())
                drafts.posting.description = kept.toString();
        }
    }
    documents::writeDocumentVouchers(salesId, bill.date, existing, std::move(drafts));
}

// The bills whose posting reads the document: a purchase's bills, or the other bills of a bill's
// purchase, in the order they were saved.
QList<qint64> billsReading(qint64 salesId) {
    // The list in IN serves both cases: the first value matches when the document is itself a
    // purchase, the subquery when it is a bill. A bill that names no purchase gives NULL there,
    // which matches nothing. The document itself is excluded, as its own posting is not repeated
    // here.
    const db::Recordset rs = db::Recordset::open(
        sql("SELECT b.SalesID FROM data_SalesInfo b WHERE b.Type = ? AND b.SalesID <> ? AND b.PurchaseID IN "
            "(?, (SELECT s.PurchaseID FROM data_SalesInfo s WHERE s.SalesID = ?)) ORDER BY b.SalesID"),
        {documents::kindType(documents::KindId::Bejak), salesId, salesId, salesId});
    QList<qint64> out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out.append(rs.at(r, 0).toLongLong());
    return out;
}

} // namespace

// The values are matched to BejakAccounts by position, so this order must follow the order of the
// fields in the struct.
BejakAccounts currentAccounts() {
    const auto& s = frame::AppSettings;
    return {s.MasjidFundAccount, s.BardanaAccount, s.CommissionAccount, s.DlaliAccount, s.MunshianaAccount,
            s.TelephoneAccount,  s.DaraAccount,    s.DiscountAccount,   s.Cash,         s.KrayaAccount,
            s.UtraiAccount};
}

std::optional<PurchaseCharges> purchaseChargesOf(qint64 billId) {
    const db::Recordset rs = db::Recordset::open(
        sql("SELECT p.PartyID AS PurchaseParty, b.PartyID AS BillParty, p.CashReceived, p.Freight, "
            "(SELECT COUNT(*) FROM data_SalesInfo e WHERE e.PurchaseID = b.PurchaseID AND e.Type = b.Type "
            "AND e.PartyID = p.PartyID AND e.SalesID < b.SalesID) AS EarlierBills "
            "FROM data_SalesInfo b INNER JOIN data_SalesInfo p ON p.SalesID = b.PurchaseID "
            "WHERE b.SalesID = ? AND p.Type = ?"),
        {billId, documents::kindType(documents::KindId::Purchase)});
    // Nothing is returned when the bill names no purchase or the key leads to no purchase voucher.
    // That differs from charges of zero: nothing makes buildBejakVouchers skip Kraya Truck and
    // Utrai, while zero makes it post the billed amounts whole.
    if (rs.isEmpty())
        return std::nullopt;
    // A purchase of another party charged this supplier nothing; a purchase billed in two goes is
    // settled by its supplier's first bill (which also gives back what the purchase charged beyond
    // it): a bill of another party settles nothing of it.
    if (rs.at(0, sql("PurchaseParty")).isNull() ||
        rs.at(0, sql("PurchaseParty")).toLongLong() != rs.at(0, sql("BillParty")).toLongLong() ||
        rs.at(0, sql("EarlierBills")).toLongLong() > 0)
        return PurchaseCharges{};
    // A negative figure counts as zero, so it cannot raise what the bill still has to charge.
    const auto charged = [&](const char* column) {
        const db::Currency value = db::Currency::fromVariant(rs.at(0, sql(column)));
        return value > db::Currency() ? value : db::Currency();
    };
    return PurchaseCharges{charged("CashReceived"), charged("Freight")};
}

// Every entry has its counterpart, with positive amounts as debits and negative ones as credits in
// addSigned. For a total of 1000 and a commission of 30, the supplier is credited 1000 and debited
// 30, the commission account is credited 30 and the stock accounts are debited 1000, so both sides
// come to 1030.
documents::VoucherPair buildBejakVouchers(const documents::DocumentRecord& bill,
                                          const BejakAccounts& accounts,
                                          const std::optional<PurchaseCharges>& purchase) {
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
        {bill.masjidFund, accounts.masjidFund, ", Masjid Fund", "MF: ", "Masjid Fund Account"},
        {bill.bardana, accounts.bardana, ", Bardana", "BR: ", "Bardana Account"},
        {bill.commission, accounts.commission, ", Commission", "CM: ", "Comission Account"},
        {bill.dlali, accounts.dlali, ", Dlali", "DL: ", "Dalai Account"},
        {bill.munshiana, accounts.munshiana, ", Munshiana", "MN: ", "Munshiana Account"},
        {bill.telephone, accounts.telephone, ", Telephone", "TL: ", "Telephone Account"},
        {bill.dara, accounts.dara, ", Dara", "DR: ", "Dara Mazdori Account"},
        {bill.discount, accounts.discount, ", Discount", "MI: ", "Discount Account"}};
    db::Currency deducted;
    QString summary;
    for (const Deduction& d : deductions) {
        // Rounding comes before the test, so a deduction of 0.4 becomes 0 and is left out, and its
        // account need not be set.
        const db::Currency rounded = documents::whole(d.stored);
        if (rounded <= zero)
            continue;
        documents::needSetting(d.account, d.what);
        bk.credit(d.account, rounded, text + sql(d.line));
        // Adds up the rounded figures, not the stored ones, so that the supplier's single debit
        // equals the credits just made.
        deducted += rounded;
        if (!summary.isEmpty())
            summary += sql(", ");
        // The summary, which becomes the text of the supplier's debit line, shows the figure as
        // stored.
        summary += sql(d.tag) + d.stored.toPlainString();
    }
    // The supplier's account is demanded only when a line will use it, so a bill without total and
    // deductions does not fail here for lack of one.
    const bool supplierLines = !bill.total.isZero() || !deducted.isZero();
    if (supplierLines)
        documents::need(bill.partyAccount, "supplier's account");
    documents::addSigned(bk, bill.partyAccount, -bill.total, text + sql(", Total Qeemat Mall"));
    documents::addSigned(bk, bill.partyAccount, deducted, summary);
    if (purchase) {
        struct Rest {
            db::Currency billed, charged;
            db::AccountNo account;
            const char* line;
            const char* what;
        };
        const Rest rests[] = {
            {bill.expense, purchase->krayaTruck, accounts.kraya, ", Kraya Truck", "Kraya Account"},
            {bill.tulai, purchase->utrai, accounts.utrai, ", Utrai", "Utrai Account"}};
        for (const Rest& r : rests) {
            // Only the difference is posted. If 500 is billed and the purchase charged 300, the
            // supplier is debited 200 and the account credited 200; if 300 is billed against 500
            // charged, the part is -200 and both entries change sides.
            const db::Currency part = r.billed - r.charged;
            if (part.isZero())
                continue;
            documents::need(bill.partyAccount, "supplier's account");
            documents::needSetting(r.account, r.what);
            documents::addSigned(bk, bill.partyAccount, part, text + sql(r.line));
            documents::addSigned(bk, r.account, -part, text + sql(r.line));
        }
    }

    QList<int> stockLines;
    for (const documents::DocumentLine& line : bill.lines) {
        const db::Currency value = documents::whole(line.amount);
        if (value.isZero())
            continue;
        documents::need(line.productAccount, "product's stock account");
        // The index is taken before addSigned appends the line. Only lines of positive value are
        // offered for the rounding difference; a negative one is posted but not adjusted.
        if (value > zero)
            stockLines << int(bk.lines.size());
        documents::addSigned(bk, line.productAccount, value, text + sql(", CGS"));
    }
    // Must come after all stock lines are added, because the difference shows only once the
    // rounded values stand against the bill's total.
    documents::absorbIntoLargest(bk, stockLines, documents::windowRounding({bill}));

    out.cash = documents::systemDraft(ledger::VoucherSeries::CP, bill.sessionId, bill.date, text,
                                      bill.businessUnitId);
    // Without cash above zero the cash draft goes back with no lines, and neither account is asked
    // for.
    if (bill.cash > zero) {
        documents::need(bill.partyAccount, "supplier's account");
        documents::needSetting(accounts.cash, "Cash Account");
        out.cash.debit(bill.partyAccount, bill.cash, text);
        out.cash.credit(accounts.cash, bill.cash, text);
    }
    return out;
}

bool Cls_Bejak::Add_BejakAccountVoucher(qint64 salesId) {
    return documents::guardedPosting([&] { post(salesId, Way::New); }, &m_failure);
}

// A bill never posted (saved under daily-closing posting), or whose voucher went, is posted as new.
bool Cls_Bejak::Update_BejakAccountVoucher(qint64 salesId) {
    return documents::guardedPosting([&] { post(salesId, Way::Changed); }, &m_failure);
}

// Used when the bill itself did not change, only a document its settlement depends on.
bool Cls_Bejak::Repost_BejakAccountVoucher(qint64 salesId) {
    return documents::guardedPosting([&] { post(salesId, Way::Followed); }, &m_failure);
}

std::function<std::optional<frame::Refusal>()> repostBillsReading(qint64 salesId) {
    const QList<qint64> before = billsReading(salesId);
    // The type is looked up now, as the row may be gone once the returned work runs after a
    // delete. It only chooses the wording of the refusal.
    const bool purchase =
        db::scalar(sql("SELECT Type FROM data_SalesInfo WHERE SalesID = ?"), {salesId}).toString() ==
        documents::kindType(documents::KindId::Purchase);
    // Everything is captured by value, because the work runs after this function has returned.
    return [salesId, before, purchase]() -> std::optional<frame::Refusal> {
        // A bill may read the document before the write and not after, or the other way round.
        QList<qint64> bills = before + billsReading(salesId);
        // With bills 5 and 7 before and 7 and 9 after, the work posts 5, 7 and 9, each once and in
        // the order they were saved.
        std::sort(bills.begin(), bills.end());
        bills.erase(std::unique(bills.begin(), bills.end()), bills.end());
        for (const qint64 bill : bills) {
            // A fresh object for each bill keeps the failure text that of the bill being posted.
            Cls_Bejak posting;
            if (posting.Repost_BejakAccountVoucher(bill))
                continue;
            const QString number =
                db::scalar(sql("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?"), {bill}).toString();
            QString text =
                sql(purchase ? "Bejak Bill No. %1 settles this purchase's cash paid and Utrai and "
                               "could not be posted again, so nothing was saved."
                             : "Bejak Bill No. %1 settles the same purchase as this bill and could "
                               "not be posted again, so nothing was saved.")
                    .arg(number);
            if (!posting.failure().isEmpty())
                text += QLatin1Char('\n') + posting.failure();
            // The first bill that cannot be posted ends the work; the refusal tells the caller to
            // give up the whole write, including bills already re-posted.
            return frame::Refusal{text, QString(), frame::MessageIcon::Critical, QString()};
        }
        return std::nullopt;
    };
}

bool Cls_Bejak::Delete_BejakAccountVoucher(qint64 salesId) {
    return removeVouchers(salesId);
}

} // namespace bejak
