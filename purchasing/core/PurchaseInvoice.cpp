/*
 * Turns a purchase invoice and a settings snapshot into draft vouchers whose debits and credits
 * are meant to meet. Charges and goods are debited, the discount and the party are credited, and
 * cash paid goes to a second draft. Charges, discount and goods are posted in rounded amounts
 * while the party gets the exact net, so one rounding record follows the build and is settled on
 * the goods lines at its end. The same builder serves as a rehearsal before saving, and the day
 * vouchers follow the same layout rules through callbacks given to the shared day builder.
 */
#include "purchasing/core/PurchaseInvoice.h"

#include "documents/core/DayVouchers.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Numbers.h"
#include "platform/db/Literals.h"

#include <QMap>
#include <tuple>

namespace purchasing {

namespace {

using db::sql;

// The default stands in only when the invoice has no description at all. One that is present but
// blank is trimmed and posted as an empty text.
QString postingText(const Invoice& invoice) {
    return invoice.description ? invoice.description->trimmed() : sql("Auto Purchase Voucher");
}

// The configuration's boxes of the charge accounts, by their captions: Bardana, Commission, Tulai,
// and the inventory expense.
constexpr const char* kChargeCaptions[] = {"Bardana Account", "Comission Account", "Tulai Account",
                                           "Inv. Expense Account"};

QString freightText(const Invoice& invoice) {
    return sql("Freight Charges ") + invoice.vehicleNo.value_or(QString());
}

QString utraiText(const Invoice& invoice) {
    return postingText(invoice) + sql(", Utrai");
}

// The Utrai of the second layout (kept as the freight) leaves through the cash for the party.
void payUtrai(ledger::VoucherDraft& cp, const Invoice& invoice, const PostingSettings& settings) {
    // Both accounts are checked before either line is added, so a missing one can't leave a debit
    // in the voucher without its credit.
    documents::need(invoice.partyAccount, "party account");
    documents::needSetting(settings.cash, "Cash Account");
    cp.debit(invoice.partyAccount, invoice.freight, utraiText(invoice));
    cp.credit(settings.cash, invoice.freight, utraiText(invoice));
}

} // namespace

// Copies the values out of the global settings, so a build works on one consistent snapshot even
// if the settings change later. An empty layout counts as "Style-1", which keeps the comparisons
// in the builders simple.
PostingSettings currentSettings() {
    const frame::AppSettingsRecord& s = frame::AppSettings;
    PostingSettings p;
    p.autoProductPost = s.AutoProductPurchaseVoucherPost;
    p.layout = s.DefaultPurchaseVoucher.isEmpty() ? sql("Style-1") : s.DefaultPurchaseVoucher;
    p.bardana = s.BardanaAccount;
    p.commission = s.CommissionAccount;
    p.tulai = s.TulaiAccount;
    p.inventoryExpense = s.InventoryExpenseAccount;
    p.discount = s.DiscountAccount;
    p.cash = s.Cash;
    p.cashPartyId = s.CashPartyID;
    p.cashPartyAccount = s.CashPartyAccountNo;
    p.cashBusinessUnitId = s.CashBusinessUnitID;
    p.sessionId = s.SessionID;
    return p;
}

// Worked example with bardana 100, commission 50, one goods line of 1000, gross 1150 and discount
// 30: the debits are 100 + 50 + 1000 = 1150, and the credits are 30 for the discount and 1120 for
// the party. The gross must therefore already include the charges.
InvoiceVouchers buildInvoiceVouchers(const Invoice& invoice, const PostingSettings& settings) {
    const db::Currency zero;
    // These locals hide the functions of the same name, even within their own initializers, so the
    // calls must be qualified with the namespace.
    const QString postingText = purchasing::postingText(invoice);
    const QString freightText = purchasing::freightText(invoice);
    // A layout that is neither of these two posts no freight at all, in either voucher.
    const bool style1 = settings.layout == sql("Style-1");
    const bool style2 = settings.layout == sql("Style-2");

    InvoiceVouchers out;
    ledger::VoucherDraft& pv = out.posting;
    // pv refers to out.posting, so this assignment fills the result itself; lines added before it
    // would be lost.
    pv = documents::systemDraft(ledger::VoucherSeries::PV, invoice.sessionId, invoice.date, postingText,
                                invoice.businessUnitId);
    pv.number = invoice.salesVNo;
    pv.documentNumber = true;

    // This one record passes through each postedWhole call and then reaches absorbRounding. A new
    // rounded line must use it too, or its difference would not be settled.
    documents::Rounding rounding{{}, documents::windowRounding({invoice})};
    // When the whole gross goes to one product, the charges are already inside that amount;
    // separate lines here would debit them twice.
    if (!settings.autoProductPost) {
        const std::tuple<db::Currency, db::AccountNo, const char*> charges[] = {
            {invoice.bardana, settings.bardana, kChargeCaptions[0]},
            {invoice.commission, settings.commission, kChargeCaptions[1]},
            {invoice.tulai, settings.tulai, kChargeCaptions[2]},
            {invoice.expense, settings.inventoryExpense, kChargeCaptions[3]}};
        for (const auto& [amount, account, caption] : charges) {
            // Rounding comes before the test, so a charge that rounds to zero gets no line and
            // needs no account configured, yet it has still passed through the rounding record.
            const db::Currency rounded = documents::postedWhole(amount, ledger::Side::Dr, rounding);
            if (rounded > zero) {
                documents::needSetting(account, caption);
                pv.debit(account, rounded, postingText);
            }
        }
    }
    if (const db::Currency discount = documents::postedWhole(invoice.discount, ledger::Side::Cr, rounding);
        discount > zero) {
        documents::needSetting(settings.discount, "Discount Account");
        pv.credit(settings.discount, discount, postingText);
    }
    // Uses the exact discount, while the discount line above carries the rounded one. Any gap
    // between them is part of what absorbRounding settles.
    const db::Currency owed = invoice.gross - invoice.discount;
    if (!owed.isZero()) {
        documents::need(invoice.partyAccount, "party account");
        // The sign picks the side: a gross of 1150 less a discount of 30 is passed as -1120, a
        // credit to the party. A discount larger than the gross turns it into a debit.
        documents::addSigned(pv, invoice.partyAccount, -owed, postingText);
    }
    // The freight is taken off what the party is owed, as a line of its own and unrounded: with
    // 1120 credited above and a freight of 200, the party is left with 920.
    if (style1 && invoice.freight > zero) {
        documents::need(invoice.partyAccount, "party account");
        pv.debit(invoice.partyAccount, invoice.freight, freightText);
    }

    // Goods: what the invoice bought, at the stock accounts of its products.
    QList<int> goods;
    if (settings.autoProductPost) {
        // One line per invoice under this setting: the whole gross amount goes to its product, once.
        if (invoice.gross > zero && !invoice.lines.isEmpty()) {
            documents::need(invoice.lines.first().productAccount, "product account");
            // Taken before the debit is added, the size is the index that the new line will have.
            // absorbRounding finds the goods lines by these indexes, so the two statements must
            // keep this order.
            goods.append(static_cast<int>(pv.lines.size()));
            pv.debit(invoice.lines.first().productAccount,
                     documents::postedWhole(invoice.gross, ledger::Side::Dr, rounding), postingText);
        }
    } else {
        for (const documents::DocumentLine& line : invoice.lines) {
            // A line that rounds to zero is skipped here, but its difference remains to be
            // settled. If each line is skipped, goods stays empty and no line can take it, which
            // is the case roundingWithoutGoods looks for.
            const db::Currency rounded = documents::postedWhole(line.amount, ledger::Side::Dr, rounding);
            if (rounded > zero) {
                documents::need(line.productAccount, "product account");
                goods.append(static_cast<int>(pv.lines.size()));
                pv.debit(line.productAccount, rounded, postingText);
            }
        }
    }
    // The freight the party is charged leaves the stock accounts, shared by line value.
    if (style1 && invoice.freight > zero && !invoice.lines.isEmpty())
        documents::postFreightShares(pv, ledger::Side::Cr, invoice.freight, invoice.lines, freightText);
    // The party is posted exactly the invoice's net; rounding of the charges lands on the goods, and
    // nothing else does.
    documents::absorbRounding(pv, goods, rounding);

    ledger::VoucherDraft& cp = out.cash;
    cp = documents::systemDraft(ledger::VoucherSeries::CP, invoice.sessionId, invoice.date, postingText,
                                invoice.businessUnitId);
    if (invoice.cash > zero) {
        documents::need(invoice.partyAccount, "party account");
        documents::needSetting(settings.cash, "Cash Account");
        cp.debit(invoice.partyAccount, invoice.cash, freightText);
        cp.credit(settings.cash, invoice.cash, freightText);
    }
    // This adds to any cash lines above instead of replacing them: cash of 500 and an Utrai of 100
    // give two debits to the party and two credits to the cash account.
    if (style2 && invoice.freight > zero)
        payUtrai(cp, invoice, settings);
    return out;
}

std::optional<frame::Refusal> roundingWithoutGoods(const documents::InvoiceEntry& e, PostingSettings settings) {
    // Any account will do: the question is only whether the amounts balance.
    constexpr db::AccountNo kStandIn = 1;
    for (db::AccountNo* account : {&settings.bardana, &settings.commission, &settings.tulai,
                                   &settings.inventoryExpense, &settings.discount, &settings.cash})
        *account = kStandIn;
    // The entry keeps these charges as typed text, so they are parsed here; total, gross and cash
    // are assigned as they are.
    const auto money = [](const QString& text) { return db::Currency::fromDouble(db::leadingNumber(text)); };
    Invoice invoice;
    invoice.partyAccount = kStandIn;
    invoice.vehicleNo = e.vehicleNo;
    invoice.description = e.description;
    invoice.total = e.total;
    invoice.gross = e.gross;
    invoice.cash = e.cash;
    invoice.bardana = money(e.bardana);
    invoice.commission = money(e.commission);
    invoice.tulai = money(e.tulai);
    invoice.discount = money(e.discount);
    invoice.freight = money(e.freight);
    for (const documents::InvoiceLine& line : e.lines)
        invoice.lines.append({static_cast<int>(line.itemId), kStandIn, line.quantity, line.weight,
                              line.rate, line.amount});
    try {
        // The drafts are thrown away; only whether the build throws matters. Exceptions of other
        // types pass through to the caller.
        buildInvoiceVouchers(invoice, settings);
    } catch (const documents::PostingFailed& failed) {
        return frame::Refusal{failed.reason(), sql("Saving Validation"), frame::MessageIcon::Information,
                              sql("txt_ProductCode")};
    }
    return std::nullopt;
}

DayVouchers buildDayVouchers(const QDate& day, const QList<Invoice>& invoices,
                             const PostingSettings& settings, qint64 dailyBalancesId) {
    documents::DayPostingKind kind;
    kind.postingSeries = ledger::VoucherSeries::PV;
    kind.cashSeries = ledger::VoucherSeries::CP;
    kind.postingDescription = sql("Daily Purcase Voucher On ");
    kind.cashDescription = sql("Daily Purchase Voucher On ");
    kind.goodsOnDebit = true;
    // The order here, in kChargeCaptions and in charges[0] to charges[3] below must agree.
    // Swapping two entries in one place would post a charge to another charge's account or name
    // the wrong one in a message.
    kind.chargeAccounts = {settings.bardana, settings.commission, settings.tulai, settings.inventoryExpense};
    kind.chargeCaptions = {std::begin(kChargeCaptions), std::end(kChargeCaptions)};
    const bool wholeGross = settings.autoProductPost;
    kind.addDocument = [wholeGross](const Invoice& invoice, QMap<db::AccountNo, db::Currency>& goods,
                                    QList<db::Currency>& charges) {
        if (wholeGross) {
            // The whole gross goes to the invoice's first product, charges included.
            if (!invoice.lines.isEmpty())
                goods[invoice.lines.first().productAccount] += invoice.gross;
            return;
        }
        // Amounts are summed by stock account, not by product: lines of 600 and 400 whose products
        // share an account add 1000 to one entry. They are added exactly, with no rounding at this
        // point.
        for (const documents::DocumentLine& line : invoice.lines)
            goods[line.productAccount] += line.amount;
        charges[0] += invoice.bardana;
        charges[1] += invoice.commission;
        charges[2] += invoice.tulai;
        charges[3] += invoice.expense;
    };
    // The freight (first layout) or Utrai (second) of each invoice, as its own vouchers carry them.
    kind.addDocumentLines = [settings](const Invoice& invoice, documents::VoucherPair& vouchers) {
        if (!(invoice.freight > db::Currency()))
            return;
        // These lines are added invoice by invoice with that invoice's own text, unlike the goods
        // and charges, which are summed for the day.
        if (settings.layout == sql("Style-2")) {
            payUtrai(vouchers.cash, invoice, settings);
        } else if (settings.layout == sql("Style-1") && !invoice.lines.isEmpty()) {
            documents::need(invoice.partyAccount, "party account");
            vouchers.posting.debit(invoice.partyAccount, invoice.freight, freightText(invoice));
            documents::postFreightShares(vouchers.posting, ledger::Side::Cr, invoice.freight, invoice.lines,
                                         freightText(invoice));
        }
    };
    // The account settings are matched by position. The first three are account numbers and the
    // last three plain ints, so swapping two within a group would still compile and post wrongly.
    return documents::buildDayVouchers(day, invoices, kind,
                                       {settings.discount, settings.cash, settings.cashPartyAccount,
                                        settings.cashPartyId, settings.sessionId,
                                        settings.cashBusinessUnitId},
                                       dailyBalancesId);
}

} // namespace purchasing
