#include "sales/core/SalesDocument.h"

#include "documents/core/DocumentPosting.h"
#include "frame/core/AppSettings.h"
#include "purchasing/core/PurchaseInvoice.h"

#include <QMap>
#include <tuple>

namespace sales {

namespace {

QString sql(const char* text) {
    return QString::fromLatin1(text);
}

void need(db::AccountNo account, const char* what) {
    if (account == 0)
        throw documents::PostingFailed(what);
}

QString trimmed(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}

bool isCashParty(const SalesRow& row, const SalesSettings& settings) {
    return settings.cashPartyId != 0 && row.partyId == settings.cashPartyId;
}

ledger::VoucherDraft header(ledger::VoucherSeries series, const QDate& date, int sessionId,
                            std::optional<int> businessUnitId, const QString& description) {
    ledger::VoucherDraft draft;
    draft.series = series;
    draft.sessionId = sessionId;
    draft.date = date;
    draft.description = description;
    draft.businessUnitId = businessUnitId;
    draft.readOnly = true;
    return draft;
}

// A charge credited (or, for a negative `sign`, debited) to its account at whole units; a charge
// that rounds to nothing writes no line.
void charge(ledger::VoucherDraft& draft, db::Currency amount, db::AccountNo account, const QString& text,
            bool debit = false) {
    const db::Currency rounded = purchasing::whole(amount);
    if (!(amount > db::Currency()) || !(rounded > db::Currency()))
        return;
    need(account, "charge account");
    documents::addSigned(draft, account, debit ? rounded : -rounded, text);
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
    const bool cashParty = isCashParty(doc, settings);
    const QString text = doc.description ? doc.description->trimmed() : sql("Auto Sales Voucher");
    const QString freightText = sql("Freight Charges ") + doc.vehicleNo.value_or(QString());

    ledger::VoucherDraft& sv = out.posting;
    sv = header(ledger::VoucherSeries::SV, doc.date, doc.sessionId, doc.businessUnitId, text);
    sv.number = doc.salesVNo;

    // Brokery sits outside the gross: the broker's due balances against the brokery account.
    if (doc.dlali > zero && purchasing::whole(doc.dlali) > zero) {
        need(doc.brokerAccount, "broker account");
        charge(sv, doc.dlali, settings.brokery, sql("Brokery ") + text, true);
        charge(sv, doc.dlali, doc.brokerAccount, sql("Brokery ") + text);
    }
    charge(sv, doc.bardana, settings.bardana, text);
    charge(sv, doc.commission, settings.commission, text);
    charge(sv, doc.tulai, settings.tulai, text);
    charge(sv, doc.munshiana, settings.bhrti, text);
    charge(sv, doc.telephone, settings.loading, text);
    charge(sv, doc.dara, settings.kraya, text);
    charge(sv, doc.expense, settings.inventoryExpense, text);
    charge(sv, doc.discount, settings.discount, text, true);

    if (cashParty) {
        // A summary's master carries the day's cash; a plain cash sale is paid in full, its net.
        const db::Currency owed = summary ? doc.cash : doc.net();
        if (!owed.isZero()) {
            need(doc.partyAccount, "party account");
            documents::addSigned(sv, doc.partyAccount, owed, text);
        }
    }
    if (!summary && !cashParty) {
        if (!doc.net().isZero()) {
            need(doc.partyAccount, "party account");
            documents::addSigned(sv, doc.partyAccount, doc.net(), doc.description.value_or(QString()));
        }
        if (doc.freight > zero) {
            need(doc.partyAccount, "party account");
            sv.credit(doc.partyAccount, doc.freight, freightText);
        }
    }
    if (summary) {
        for (const SalesRow& row : rows) {
            if (isCashParty(row, settings) || row.net().isZero())
                continue;
            need(row.partyAccount, "party account");
            documents::addSigned(sv, row.partyAccount, row.net(), row.description.value_or(QString()));
        }
    }

    // Goods at their products' stock accounts; the freight the customer is charged is shared among
    // them by line value, each share right after its line.
    QList<documents::DocumentLine> lines;
    for (const SalesRow& row : rows)
        lines += row.lines;
    const bool freightToGoods = !summary && !cashParty && doc.freight > zero && !lines.isEmpty();
    QList<db::Currency> shares;
    if (freightToGoods) {
        QList<db::Currency> values;
        for (const documents::DocumentLine& line : lines)
            values.append(line.amount > zero ? line.amount : zero);
        shares = documents::apportion(doc.freight, values);
    }
    QList<int> goods;
    for (int i = 0; i < lines.size(); ++i) {
        const documents::DocumentLine& line = lines.at(i);
        const db::Currency rounded = purchasing::whole(line.amount);
        if (line.amount > zero && rounded > zero) {
            need(line.productAccount, "product account");
            goods.append(static_cast<int>(sv.lines.size()));
            sv.credit(line.productAccount, rounded, text);
        }
        if (freightToGoods && shares.at(i) > zero) {
            need(line.productAccount, "product account");
            sv.debit(line.productAccount, shares.at(i), freightText);
        }
    }
    // The party is posted exactly the document's net; rounding of the charges lands on the goods.
    documents::absorbIntoLargest(sv, goods);

    ledger::VoucherDraft& cr = out.cash;
    cr = header(ledger::VoucherSeries::CR, doc.date, doc.sessionId, doc.businessUnitId, text);
    if (doc.cash > zero) {
        need(doc.partyAccount, "party account");
        need(settings.cash, "cash account");
        cr.credit(doc.partyAccount, doc.cash, text);
        cr.debit(settings.cash, doc.cash, text);
    }
    return out;
}

SalesVouchers buildDaySalesVouchers(const QDate& day, const QList<SalesRow>& rows,
                                    const SalesSettings& settings, qint64 dailyBalancesId) {
    const db::Currency zero;
    // Line texts quote the number the voucher is saved under; the marker stands for it until then.
    static const QString kMarker = sql("\x01");
    const QString date = day.toString(sql("dd-MMM-yyyy"));
    const QString description = sql("Daily Sales Voucher On ") + date;
    const auto numbered = [date](const char* prefix) {
        return [date, prefix](const QString& text, int number) {
            return text == kMarker ? sql("Auto ") + sql(prefix) + QString::number(number) + sql(" On ") + date
                                   : text;
        };
    };

    SalesVouchers out;
    ledger::VoucherDraft& sv = out.posting;
    sv = header(ledger::VoucherSeries::SV, day, settings.sessionId, settings.cashBusinessUnitId, description);
    sv.dailyBalancesId = dailyBalancesId;
    sv.numberInTexts = numbered("SV-");

    QMap<db::AccountNo, db::Currency> goods;
    db::Currency bardana, commission, tulai, expense, bhrti, loading, kraya, discount, cash;
    struct PartyGroup {
        db::AccountNo account = 0;
        QString text;
        db::Currency amount;
    };
    QList<std::tuple<int, QString, QString>> groupKeys;
    QList<PartyGroup> groups;
    for (const SalesRow& row : rows) {
        for (const documents::DocumentLine& line : row.lines)
            goods[line.productAccount] += line.amount;
        bardana += row.bardana;
        commission += row.commission;
        tulai += row.tulai;
        expense += row.expense;
        bhrti += row.munshiana;
        loading += row.telephone;
        kraya += row.dara;
        discount += row.discount;
        cash += row.cash;
        if (isCashParty(row, settings))
            continue;
        const std::tuple<int, QString, QString> key{row.partyId, trimmed(row.description),
                                                    trimmed(row.billNo)};
        qsizetype at = groupKeys.indexOf(key);
        if (at < 0) {
            groupKeys.append(key);
            groups.append(
                {row.partyAccount, sql("B.No ") + std::get<2>(key) + sql(" - ") + std::get<1>(key), zero});
            at = groups.size() - 1;
        }
        groups[at].amount += row.net() - row.cash;
    }

    QList<int> goodsLines;
    for (auto it = goods.cbegin(); it != goods.cend(); ++it) {
        if (it.value() > zero) {
            need(it.key(), "product account");
            goodsLines.append(static_cast<int>(sv.lines.size()));
            sv.credit(it.key(), it.value(), kMarker);
        }
    }
    const std::tuple<db::Currency, db::AccountNo> charges[] = {
        {bardana, settings.bardana}, {commission, settings.commission},
        {tulai, settings.tulai},     {expense, settings.inventoryExpense},
        {bhrti, settings.bhrti},     {loading, settings.loading},
        {kraya, settings.kraya}};
    for (const auto& [amount, account] : charges) {
        if (amount > zero) {
            need(account, "charge account");
            sv.credit(account, amount, kMarker);
        }
    }
    if (discount > zero) {
        need(settings.discount, "discount account");
        sv.debit(settings.discount, discount, kMarker);
    }
    for (const PartyGroup& group : groups) {
        if (group.amount.isZero())
            continue;
        need(group.account, "party account");
        // A party that paid more than it owed keeps the excess as a credit.
        documents::addSigned(sv, group.account, group.amount, group.text);
    }
    if (cash > zero) {
        // The day's cash came in through the cash party: debited here, cleared by the cash voucher.
        need(settings.cashPartyAccount, "cash party account");
        sv.debit(settings.cashPartyAccount, cash, kMarker);
    }
    documents::absorbIntoLargest(sv, goodsLines);

    ledger::VoucherDraft& cr = out.cash;
    cr = header(ledger::VoucherSeries::CR, day, settings.sessionId, settings.cashBusinessUnitId, description);
    cr.dailyBalancesId = dailyBalancesId;
    cr.numberInTexts = numbered("CR-");
    if (cash > zero) {
        need(settings.cash, "cash account");
        cr.credit(settings.cashPartyAccount, cash, kMarker);
        cr.debit(settings.cash, cash, kMarker);
    }
    return out;
}

} // namespace sales
