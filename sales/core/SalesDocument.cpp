#include "sales/core/SalesDocument.h"

#include "documents/core/DayVouchers.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Literals.h"

#include <QMap>
#include <algorithm>
#include <iterator>

namespace sales {

namespace {

using db::sql;

// The configuration's boxes of the charge accounts inside the gross, by their captions: Bardana,
// Commission, Tulai, the second layout's Bhrti, Loading and Kraya, and the inventory expense.
constexpr const char* kChargeCaptions[] = {
    "Bardana Account", "Comission Account",       "Tulai Account",       "Bhrti Silai Account",
    "Loading Account", "Sale Bill Kraya Account", "Inv. Expense Account"};

bool isCashParty(const SalesRow& row, const SalesSettings& settings) {
    return settings.cashPartyId != 0 && row.partyId == settings.cashPartyId;
}

// A charge credited (or debited) to its account at whole units; a charge that rounds to nothing
// writes no line. With `rounding`, what the rounding moved joins it. `caption` names the account's
// box in the configuration.
void charge(ledger::VoucherDraft& draft, db::Currency amount, db::AccountNo account, const char* caption,
            const QString& text, bool debit = false, documents::Rounding* rounding = nullptr) {
    documents::Rounding unused;
    const db::Currency rounded = documents::postedWhole(amount, debit ? ledger::Side::Dr : ledger::Side::Cr,
                                                        rounding ? *rounding : unused);
    if (!(rounded > db::Currency()))
        return;
    documents::needSetting(account, caption);
    documents::addSigned(draft, account, debit ? rounded : -rounded, text);
}

QString postingText(const SalesRow& doc) {
    return doc.description ? doc.description->trimmed() : sql("Auto Sales Voucher");
}

QString freightText(const SalesRow& doc) {
    return sql("Freight Charges ") + doc.vehicleNo.value_or(QString());
}

// Brokery sits outside the gross: the broker's due balances against the brokery account.
void brokery(ledger::VoucherDraft& draft, const SalesRow& doc, const SalesSettings& settings) {
    if (doc.dlali > db::Currency() && documents::whole(doc.dlali) > db::Currency()) {
        documents::need(doc.brokerAccount, "broker account");
        charge(draft, doc.dlali, settings.brokery, "Brokery Account", sql("Brokery ") + postingText(doc),
               true);
        // The broker's own account, which the need above found.
        charge(draft, doc.dlali, doc.brokerAccount, "", sql("Brokery ") + postingText(doc));
    }
}

} // namespace

SalesSettings currentSalesSettings() {
    const frame::AppSettingsRecord& s = frame::AppSettings;
    SalesSettings p;
    p.cash = s.Cash;
    p.bardana = s.BardanaAccount;
    p.commission = s.CommissionAccount;
    p.tulai = s.TulaiAccount;
    p.discount = s.DiscountAccount;
    p.inventoryExpense = s.InventoryExpenseAccount;
    p.brokery = s.BrokeryAccount;
    p.bhrti = s.BhrtiAccount;
    p.loading = s.LoadingAccount;
    p.kraya = s.SvKrayaAccount;
    p.cashPartyId = s.CashPartyID;
    p.cashPartyAccount = s.CashPartyAccountNo;
    p.cashBusinessUnitId = s.CashBusinessUnitID;
    p.sessionId = s.SessionID;
    return p;
}

SalesVouchers buildSalesVouchers(const QList<SalesRow>& rows, const SalesSettings& settings) {
    SalesVouchers out;
    if (rows.isEmpty())
        return out;
    const db::Currency zero;
    const SalesRow& doc = rows.first();
    const bool summary = doc.dsrId.has_value();
    // A summary's master is the row of the cash party it was saved with, whichever is set now.
    const bool cashParty = summary || isCashParty(doc, settings);
    const QString text = postingText(doc);

    ledger::VoucherDraft& sv = out.posting;
    sv = documents::systemDraft(ledger::VoucherSeries::SV, doc.sessionId, doc.date, text, doc.businessUnitId);
    sv.number = doc.salesVNo;
    sv.documentNumber = true;

    documents::Rounding rounding{{}, documents::windowRounding(rows)};
    brokery(sv, doc, settings);
    const db::Currency SalesRow::*const amounts[] = {
        &SalesRow::bardana,   &SalesRow::commission, &SalesRow::tulai,  &SalesRow::munshiana,
        &SalesRow::telephone, &SalesRow::dara,       &SalesRow::expense};
    const db::AccountNo accounts[] = {settings.bardana,         settings.commission, settings.tulai,
                                      settings.bhrti,           settings.loading,    settings.kraya,
                                      settings.inventoryExpense};
    for (std::size_t i = 0; i < std::size(amounts); ++i)
        charge(sv, doc.*amounts[i], accounts[i], kChargeCaptions[i], text, false, &rounding);
    charge(sv, doc.discount, settings.discount, "Discount Account", text, true, &rounding);

    if (cashParty) {
        // A summary's master carries the day's cash, the cash party debited only for cash received;
        // a plain cash sale is paid in full: its cash, the net as the window showed it, as the day's
        // posting takes it too (its net when none was paid).
        const db::Currency owed = summary ? std::max(doc.cash, zero) : doc.cash > zero ? doc.cash : doc.net();
        if (!owed.isZero()) {
            documents::need(doc.partyAccount, summary ? "Net Cash Party account" : "party account");
            documents::addSigned(sv, doc.partyAccount, owed, text);
        }
    }
    if (!summary && !cashParty) {
        if (!doc.net().isZero()) {
            documents::need(doc.partyAccount, "party account");
            documents::addSigned(sv, doc.partyAccount, doc.net(), doc.description.value_or(QString()));
        }
        if (doc.freight > zero) {
            documents::need(doc.partyAccount, "party account");
            sv.credit(doc.partyAccount, doc.freight, freightText(doc));
        }
    }
    if (summary) {
        for (const SalesRow& row : rows) {
            if (row.salesId == doc.salesId || isCashParty(row, settings) || row.net().isZero())
                continue;
            documents::need(row.partyAccount, "party account");
            documents::addSigned(sv, row.partyAccount, row.net(), row.description.value_or(QString()));
        }
    }

    // Goods at their products' stock accounts; the freight the customer is charged is shared among
    // them by line value, each share right after its line.
    QList<documents::DocumentLine> lines;
    for (const SalesRow& row : rows)
        lines += row.lines;
    const bool freightToGoods = !summary && !cashParty && doc.freight > zero && !lines.isEmpty();
    const QList<db::Currency> shares =
        freightToGoods ? documents::freightShares(doc.freight, lines) : QList<db::Currency>();
    QList<int> goods;
    for (int i = 0; i < lines.size(); ++i) {
        const documents::DocumentLine& line = lines.at(i);
        const db::Currency rounded = documents::postedWhole(line.amount, ledger::Side::Cr, rounding);
        if (rounded > zero) {
            documents::need(line.productAccount, "product account");
            goods.append(static_cast<int>(sv.lines.size()));
            sv.credit(line.productAccount, rounded, text);
        }
        if (freightToGoods && shares.at(i) > zero) {
            documents::need(line.productAccount, "product account");
            sv.debit(line.productAccount, shares.at(i), freightText(doc));
        }
    }
    // The party is posted exactly the document's net; rounding of the charges lands on the goods, and
    // nothing else does.
    documents::absorbRounding(sv, goods, rounding);

    ledger::VoucherDraft& cr = out.cash;
    cr = documents::systemDraft(ledger::VoucherSeries::CR, doc.sessionId, doc.date, text, doc.businessUnitId);
    if (doc.cash > zero) {
        documents::need(doc.partyAccount, "party account");
        documents::needSetting(settings.cash, "Cash Account");
        cr.credit(doc.partyAccount, doc.cash, text);
        cr.debit(settings.cash, doc.cash, text);
    }
    return out;
}

SalesVouchers buildDaySalesVouchers(const QDate& day, const QList<SalesRow>& rows,
                                    const SalesSettings& settings, qint64 dailyBalancesId) {
    documents::DayPostingKind kind;
    kind.postingSeries = ledger::VoucherSeries::SV;
    kind.cashSeries = ledger::VoucherSeries::CR;
    kind.postingDescription = sql("Daily Sales Voucher On ");
    kind.cashDescription = kind.postingDescription;
    kind.goodsOnDebit = false;
    // The second layout's Bhrti, Loading and Kraya are inside the gross, as in the per-document posting.
    kind.chargeAccounts = {settings.bardana, settings.commission, settings.tulai, settings.inventoryExpense,
                           settings.bhrti,   settings.loading,    settings.kraya};
    kind.chargeCaptions = {kChargeCaptions[0], kChargeCaptions[1], kChargeCaptions[2], kChargeCaptions[6],
                           kChargeCaptions[3], kChargeCaptions[4], kChargeCaptions[5]};
    kind.addDocument = [](const SalesRow& row, QMap<db::AccountNo, db::Currency>& goods,
                          QList<db::Currency>& charges) {
        for (const documents::DocumentLine& line : row.lines)
            goods[line.productAccount] += line.amount;
        const db::Currency amounts[] = {row.bardana,   row.commission, row.tulai, row.expense,
                                        row.munshiana, row.telephone,  row.dara};
        for (qsizetype i = 0; i < charges.size(); ++i)
            charges[i] += amounts[i];
    };
    // Brokery and the freight stand outside the gross: each document's own, as its vouchers carry them.
    kind.addDocumentLines = [settings](const SalesRow& doc, documents::VoucherPair& vouchers) {
        brokery(vouchers.posting, doc, settings);
        if (doc.dsrId || isCashParty(doc, settings) || !(doc.freight > db::Currency()) || doc.lines.isEmpty())
            return;
        documents::need(doc.partyAccount, "party account");
        vouchers.posting.credit(doc.partyAccount, doc.freight, freightText(doc));
        documents::postFreightShares(vouchers.posting, ledger::Side::Dr, doc.freight, doc.lines, freightText(doc));
    };
    return documents::buildDayVouchers(day, rows, kind,
                                       {settings.discount, settings.cash, settings.cashPartyAccount,
                                        settings.cashPartyId, settings.sessionId,
                                        settings.cashBusinessUnitId},
                                       dailyBalancesId);
}

} // namespace sales
