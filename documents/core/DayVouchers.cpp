#include "documents/core/DayVouchers.h"

#include "documents/core/DocumentStore.h"
#include "ledger/core/LedgerServices.h"

#include <algorithm>
#include <tuple>

namespace documents {

namespace {

QString trimmed(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}

// A day posting's voucher, whose line texts (the marker) quote the number it is saved under.
ledger::VoucherDraft dayDraft(ledger::VoucherSeries series, const QString& description, const QDate& day,
                              const DayAccounts& accounts, qint64 dailyBalancesId, const QString& marker) {
    const QString date = day.toString(QStringLiteral("dd-MMM-yyyy"));
    ledger::VoucherDraft draft =
        systemDraft(series, accounts.sessionId, day, description + date, accounts.cashBusinessUnitId);
    draft.dailyBalancesId = dailyBalancesId;
    const QString prefix = ledger::VoucherPrefix(series);
    draft.numberInTexts = [date, prefix, marker](const QString& text, int number) {
        return text == marker ? QStringLiteral("Auto ") + prefix + QString::number(number) +
                                    QStringLiteral(" On ") + date
                              : text;
    };
    return draft;
}

// The document's goods and charges as its kind adds them (a charge only above 0, as a document's own
// posting takes it), which must come to its gross but for the rounding its window did: a gap is
// refused, never absorbed into the day's goods. A summary's credit row holds no goods; its gross is
// the credit.
void checkGross(const DocumentRecord& doc, const QMap<db::AccountNo, db::Currency>& goods,
                const QList<db::Currency>& charges) {
    if (doc.dsrId && *doc.dsrId != doc.salesId)
        return;
    db::Currency sum;
    for (const db::Currency& amount : goods)
        sum += amount;
    for (const db::Currency& amount : charges)
        if (amount > db::Currency())
            sum += amount;
    if (const db::Currency gap = (doc.gross - sum).abs(); gap > windowRounding({doc}))
        throw PostingFailed(
            QStringLiteral(
                "V.No %1 of %2: its lines and charges differ by %3 from its gross amount, more than "
                "rounding to whole units leaves, so the day can't be posted.")
                .arg(doc.salesVNo)
                .arg(doc.date.toString(QStringLiteral("dd-MMM-yyyy")), gap.toPlainString()));
}

} // namespace

VoucherPair buildDayVouchers(const QDate& day, const QList<DocumentRecord>& documents,
                             const DayPostingKind& kind, const DayAccounts& accounts,
                             qint64 dailyBalancesId) {
    const db::Currency zero;
    // Line texts quote the number the voucher is saved under; the marker stands for it until then.
    static const QString kMarker = QStringLiteral("\x01");
    // Amounts are written as debits on the goods' side; the other side takes them negated.
    const auto goodsSide = [&kind](db::Currency amount) { return kind.goodsOnDebit ? amount : -amount; };

    QMap<db::AccountNo, db::Currency> goods;
    QList<db::Currency> charges(kind.chargeAccounts.size());
    db::Currency discount, cash;
    struct PartyGroup {
        db::AccountNo account = 0;
        QString text;
        db::Currency amount;
    };
    QList<std::tuple<int, QString, QString>> groupKeys;
    QList<PartyGroup> groups;
    for (const DocumentRecord& doc : documents) {
        QMap<db::AccountNo, db::Currency> ownGoods;
        QList<db::Currency> ownCharges(charges.size());
        kind.addDocument(doc, ownGoods, ownCharges);
        checkGross(doc, ownGoods, ownCharges);
        for (auto it = ownGoods.cbegin(); it != ownGoods.cend(); ++it)
            goods[it.key()] += it.value();
        for (qsizetype i = 0; i < charges.size(); ++i)
            charges[i] += ownCharges.at(i);
        discount += doc.discount;
        cash += doc.cash;
        // A summary's master is the row of the cash party it was saved with; its credit sales are
        // rows of their own.
        const bool summaryMaster = doc.dsrId && *doc.dsrId == doc.salesId;
        if (summaryMaster || (accounts.cashPartyId != 0 && doc.partyId == accounts.cashPartyId))
            continue;
        const std::tuple<int, QString, QString> key{doc.partyId, trimmed(doc.description),
                                                    trimmed(doc.billNo)};
        qsizetype at = groupKeys.indexOf(key);
        if (at < 0) {
            groupKeys.append(key);
            groups.append(
                {doc.partyAccount,
                 QStringLiteral("B.No ") + std::get<2>(key) + QStringLiteral(" - ") + std::get<1>(key),
                 zero});
            at = groups.size() - 1;
        }
        groups[at].amount += doc.net() - doc.cash;
    }

    VoucherPair out;
    ledger::VoucherDraft& posting = out.posting;
    posting = dayDraft(kind.postingSeries, kind.postingDescription, day, accounts, dailyBalancesId, kMarker);
    QList<int> goodsLines;
    for (auto it = goods.cbegin(); it != goods.cend(); ++it) {
        if (it.value() > zero) {
            need(it.key(), "product account");
            goodsLines.append(static_cast<int>(posting.lines.size()));
            addSigned(posting, it.key(), goodsSide(it.value()), kMarker);
        }
    }
    for (qsizetype i = 0; i < charges.size(); ++i) {
        if (charges.at(i) > zero) {
            need(kind.chargeAccounts.at(i), "charge account");
            addSigned(posting, kind.chargeAccounts.at(i), goodsSide(charges.at(i)), kMarker);
        }
    }
    if (discount > zero) {
        need(accounts.discount, "discount account");
        addSigned(posting, accounts.discount, -goodsSide(discount), kMarker);
    }
    for (const PartyGroup& group : groups) {
        if (group.amount.isZero())
            continue;
        need(group.account, "party account");
        // A party that paid more than it owed keeps the excess on the goods' side.
        addSigned(posting, group.account, -goodsSide(group.amount), group.text);
    }
    if (cash > zero) {
        // The day's cash went through the cash party: posted here against the goods, cleared by the
        // cash voucher, so its account is left as it was and both vouchers balance.
        need(accounts.cashParty, "cash party account");
        addSigned(posting, accounts.cashParty, -goodsSide(cash), kMarker);
    }
    absorbIntoLargest(posting, goodsLines);

    ledger::VoucherDraft& cashVoucher = out.cash;
    cashVoucher = dayDraft(kind.cashSeries, kind.cashDescription, day, accounts, dailyBalancesId, kMarker);
    if (cash > zero) {
        need(accounts.cash, "cash account");
        addSigned(cashVoucher, accounts.cashParty, goodsSide(cash), kMarker);
        addSigned(cashVoucher, accounts.cash, -goodsSide(cash), kMarker);
    }
    if (kind.addDocumentLines)
        for (const DocumentRecord& doc : documents)
            kind.addDocumentLines(doc, out);
    return out;
}

void postDayVouchers(const VoucherPair& drafts, const ledger::VoucherPoster& poster) {
    for (const ledger::VoucherDraft* given : {&drafts.posting, &drafts.cash}) {
        if (given->lines.isEmpty())
            continue;
        // A day's voucher takes no number a document of its series has: that one is the document's
        // own voucher's, should the document ever be posted by itself.
        ledger::VoucherDraft draft = *given;
        const int sessionId = draft.sessionId != 0 ? draft.sessionId : poster.sessionId();
        draft.number = static_cast<int>(
            std::min<qint64>(firstNumberNoDocumentHolds(ledger::VoucherPrefix(draft.series), sessionId,
                                                        ledger::GetNextVoucherNo(draft.series, sessionId)),
                             ledger::kHighestNumber + 1));
        poster.post(draft);
    }
}

} // namespace documents
