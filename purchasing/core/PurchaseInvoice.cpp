#include "purchasing/core/PurchaseInvoice.h"

#include "documents/core/DocumentPosting.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Numbers.h"

#include <QMap>
#include <tuple>

namespace purchasing {

namespace {

QString sql(const char* text) {
    return QString::fromLatin1(text);
}

constexpr std::int64_t kUnit = 10000; // ten-thousandths in a whole unit

db::Currency divideRounded(db::Currency amount, std::int64_t by) {
    const std::int64_t units = amount.units();
    const unsigned __int128 magnitude = units < 0
                                            ? static_cast<unsigned __int128>(-static_cast<__int128>(units))
                                            : static_cast<unsigned __int128>(units);
    const auto wholeUnits =
        static_cast<std::int64_t>(db::divideHalfEven(magnitude, static_cast<unsigned __int128>(by)));
    return db::Currency::fromUnits((units < 0 ? -wholeUnits : wholeUnits) * kUnit);
}

QString dateText(const QDate& day) {
    return day.toString(sql("dd-MMM-yyyy"));
}

QString trimmed(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}

// A read-only voucher made by a posting.
ledger::VoucherDraft systemDraft(ledger::VoucherSeries series, int sessionId, const QDate& date,
                                 const QString& description, std::optional<int> businessUnitId) {
    ledger::VoucherDraft draft;
    draft.series = series;
    draft.sessionId = sessionId;
    draft.date = date;
    draft.description = description;
    draft.businessUnitId = businessUnitId;
    draft.readOnly = true;
    return draft;
}

// A day posting's voucher, whose line texts (the marker) quote the number it is saved under.
ledger::VoucherDraft dayDraft(ledger::VoucherSeries series, const char* description, const QDate& day,
                              const PostingSettings& settings, qint64 dailyBalancesId,
                              const QString& marker) {
    const QString date = dateText(day);
    ledger::VoucherDraft draft =
        systemDraft(series, settings.sessionId, day, sql(description) + date, settings.cashBusinessUnitId);
    draft.dailyBalancesId = dailyBalancesId;
    const QString prefix = ledger::VoucherPrefix(series);
    draft.numberInTexts = [date, prefix, marker](const QString& text, int number) {
        return text == marker ? sql("Auto ") + prefix + QString::number(number) + sql(" On ") + date : text;
    };
    return draft;
}

void need(db::AccountNo account, const char* what) {
    if (account == 0)
        throw documents::PostingFailed(what);
}

} // namespace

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

db::Currency whole(db::Currency amount) {
    return divideRounded(amount, kUnit);
}

db::Currency commissionOf(db::Currency total) {
    return divideRounded(total, 64 * kUnit);
}

db::Currency lineAmount(double quantity, double weight, double rate) {
    return weight > 0 ? db::Currency::perForty(weight, rate, 0) : db::Currency::product(quantity, rate, 0);
}

InvoiceVouchers buildInvoiceVouchers(const Invoice& invoice, const PostingSettings& settings) {
    const db::Currency zero;
    const QString postingText =
        invoice.description ? invoice.description->trimmed() : sql("Auto Purchase Voucher");
    const QString freightText = sql("Freight Charges ") + invoice.vehicleNo.value_or(QString());
    const QString utraiText = postingText + sql(", Utrai");
    const bool style1 = settings.layout == sql("Style-1");
    const bool style2 = settings.layout == sql("Style-2");

    InvoiceVouchers out;
    ledger::VoucherDraft& pv = out.posting;
    pv = systemDraft(ledger::VoucherSeries::PV, invoice.sessionId, invoice.date, postingText,
                     invoice.businessUnitId);
    pv.number = invoice.salesVNo;

    if (!settings.autoProductPost) {
        const std::tuple<db::Currency, db::AccountNo> charges[] = {
            {invoice.bardana, settings.bardana},
            {invoice.commission, settings.commission},
            {invoice.tulai, settings.tulai},
            {invoice.expense, settings.inventoryExpense}};
        for (const auto& [amount, account] : charges) {
            const db::Currency rounded = whole(amount);
            if (amount > zero && rounded > zero) {
                need(account, "charge account");
                pv.debit(account, rounded, postingText);
            }
        }
    }
    if (invoice.discount > zero && whole(invoice.discount) > zero) {
        need(settings.discount, "discount account");
        pv.credit(settings.discount, whole(invoice.discount), postingText);
    }
    const db::Currency owed = invoice.gross - invoice.discount;
    if (!owed.isZero()) {
        need(invoice.partyAccount, "party account");
        documents::addSigned(pv, invoice.partyAccount, -owed, postingText);
    }
    if (style1 && invoice.freight > zero) {
        need(invoice.partyAccount, "party account");
        pv.debit(invoice.partyAccount, invoice.freight, freightText);
    }

    // Goods: what the invoice bought, at the stock accounts of its products.
    QList<int> goods;
    if (settings.autoProductPost) {
        // One line per invoice under this setting: the whole gross amount goes to its product, once.
        if (invoice.gross > zero && !invoice.lines.isEmpty()) {
            need(invoice.lines.first().productAccount, "product account");
            goods.append(static_cast<int>(pv.lines.size()));
            pv.debit(invoice.lines.first().productAccount, whole(invoice.gross), postingText);
        }
    } else {
        for (const documents::DocumentLine& line : invoice.lines) {
            const db::Currency rounded = whole(line.amount);
            if (line.amount > zero && rounded > zero) {
                need(line.productAccount, "product account");
                goods.append(static_cast<int>(pv.lines.size()));
                pv.debit(line.productAccount, rounded, postingText);
            }
        }
    }
    // The freight the party is charged leaves the stock accounts, shared by line value.
    if (style1 && invoice.freight > zero && !invoice.lines.isEmpty()) {
        QList<db::Currency> values;
        for (const documents::DocumentLine& line : invoice.lines)
            values.append(line.amount > zero ? line.amount : zero);
        const QList<db::Currency> shares = documents::apportion(invoice.freight, values);
        for (int i = 0; i < shares.size(); ++i) {
            if (shares.at(i) > zero) {
                need(invoice.lines.at(i).productAccount, "product account");
                pv.credit(invoice.lines.at(i).productAccount, shares.at(i), freightText);
            }
        }
    }
    // The party is posted exactly the invoice's net; rounding of the charges lands on the goods.
    documents::absorbIntoLargest(pv, goods);

    ledger::VoucherDraft& cp = out.cash;
    cp = systemDraft(ledger::VoucherSeries::CP, invoice.sessionId, invoice.date, postingText,
                     invoice.businessUnitId);
    if (invoice.cash > zero) {
        need(invoice.partyAccount, "party account");
        need(settings.cash, "cash account");
        cp.debit(invoice.partyAccount, invoice.cash, freightText);
        cp.credit(settings.cash, invoice.cash, freightText);
    }
    if (style2 && invoice.freight > zero) {
        need(invoice.partyAccount, "party account");
        need(settings.cash, "cash account");
        cp.debit(invoice.partyAccount, invoice.freight, utraiText);
        cp.credit(settings.cash, invoice.freight, utraiText);
    }
    return out;
}

DayVouchers buildDayVouchers(const QDate& day, const QList<Invoice>& invoices,
                             const PostingSettings& settings, qint64 dailyBalancesId) {
    const db::Currency zero;
    // Line texts quote the number the voucher is saved under; the marker stands for it until then.
    static const QString kMarker = sql("\x01");
    DayVouchers out;
    ledger::VoucherDraft& pv = out.posting;
    pv = dayDraft(ledger::VoucherSeries::PV, "Daily Purcase Voucher On ", day, settings, dailyBalancesId,
                  kMarker);

    // Goods by stock account, in account order; each invoice's lines at their stored amounts.
    QMap<db::AccountNo, db::Currency> goods;
    db::Currency bardana, commission, tulai, expense, discount, cash;
    struct PartyGroup {
        db::AccountNo account = 0;
        QString text;
        db::Currency amount;
    };
    QList<std::tuple<int, QString, QString>> groupKeys;
    QList<PartyGroup> groups;
    for (const Invoice& invoice : invoices) {
        if (settings.autoProductPost) {
            if (!invoice.lines.isEmpty())
                goods[invoice.lines.first().productAccount] += invoice.gross;
        } else {
            for (const documents::DocumentLine& line : invoice.lines)
                goods[line.productAccount] += line.amount;
            bardana += invoice.bardana;
            commission += invoice.commission;
            tulai += invoice.tulai;
            expense += invoice.expense;
        }
        discount += invoice.discount;
        cash += invoice.cash;
        if (settings.cashPartyId != 0 && invoice.partyId == settings.cashPartyId)
            continue;
        const std::tuple<int, QString, QString> key{invoice.partyId, trimmed(invoice.description),
                                                    trimmed(invoice.billNo)};
        qsizetype at = groupKeys.indexOf(key);
        if (at < 0) {
            groupKeys.append(key);
            groups.append({invoice.partyAccount,
                           sql("B.No ") + std::get<2>(key) + sql(" - ") + std::get<1>(key), zero});
            at = groups.size() - 1;
        }
        groups[at].amount += invoice.gross - invoice.discount - invoice.cash;
    }

    QList<int> goodsLines;
    for (auto it = goods.cbegin(); it != goods.cend(); ++it) {
        if (it.value() > zero) {
            need(it.key(), "product account");
            goodsLines.append(static_cast<int>(pv.lines.size()));
            pv.debit(it.key(), it.value(), kMarker);
        }
    }
    const std::tuple<db::Currency, db::AccountNo> charges[] = {{bardana, settings.bardana},
                                                               {commission, settings.commission},
                                                               {tulai, settings.tulai},
                                                               {expense, settings.inventoryExpense}};
    for (const auto& [amount, account] : charges) {
        if (amount > zero) {
            need(account, "charge account");
            pv.debit(account, amount, kMarker);
        }
    }
    if (discount > zero) {
        need(settings.discount, "discount account");
        pv.credit(settings.discount, discount, kMarker);
    }
    for (const PartyGroup& group : groups) {
        if (group.amount.isZero())
            continue;
        need(group.account, "party account");
        // A party paid more than it was owed keeps the excess as a debit.
        documents::addSigned(pv, group.account, -group.amount, group.text);
    }
    if (cash > zero) {
        // The day's cash was paid on behalf of the cash party; crediting it here and debiting it in
        // the cash voucher leaves its account as it was and keeps both vouchers balanced.
        need(settings.cashPartyAccount, "cash party account");
        pv.credit(settings.cashPartyAccount, cash, kMarker);
    }
    documents::absorbIntoLargest(pv, goodsLines);

    ledger::VoucherDraft& cp = out.cash;
    cp = dayDraft(ledger::VoucherSeries::CP, "Daily Purchase Voucher On ", day, settings, dailyBalancesId,
                  kMarker);
    if (cash > zero) {
        need(settings.cash, "cash account");
        cp.debit(settings.cashPartyAccount, cash, kMarker);
        cp.credit(settings.cash, cash, kMarker);
    }
    return out;
}

} // namespace purchasing
