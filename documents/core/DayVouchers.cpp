#include "documents/core/DayVouchers.h"

#include "documents/core/DocumentStore.h"
#include "ledger/core/LedgerServices.h"

#include <algorithm>
#include <tuple>

namespace documents {

namespace {

QString shownDate(const QDate& day) {
    return day.toString(QStringLiteral("dd-MMM-yyyy"));
}

QString trimmed(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}

// A day posting's voucher, whose line texts (the marker) quote the number it is saved under.
ledger::VoucherDraft dayDraft(ledger::VoucherSeries series, const QString& description, const QDate& day,
                              const DayAccounts& accounts, qint64 dailyBalancesId, const QString& marker) {
    const QString date = shownDate(day);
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

// The document a failure of the day's posting is put down to.
QString documentText(const DocumentRecord* doc) {
    return doc ? QStringLiteral("V.No %1 of Date %2").arg(doc->salesVNo).arg(shownDate(doc->date))
               : QString();
}

// Runs one document's share of the day's posting, a failure put down to that document.
template <typename Work> void forDocument(const DocumentRecord& doc, Work work) {
    try {
        work();
    } catch (const PostingFailed& e) {
        if (!e.document().isEmpty())
            throw;
        throw PostingFailed(e.reason(), documentText(&doc));
    }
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
            QStringLiteral("Its lines and charges differ by %1 from its gross amount, more than "
                           "rounding to whole units leaves, so the day can't be posted.")
                .arg(gap.toPlainString()),
            documentText(&doc));
}

// What the windows' rounding to whole units can leave the day's voucher apart: each document's
// allowance (a summary's over its credit rows), since its goods and charges are posted as stored and
// its party its net.
db::Currency dayRounding(const QList<DocumentRecord>& documents) {
    db::Currency allowed;
    for (const DocumentRecord& doc : documents) {
        if (doc.dsrId && *doc.dsrId != doc.salesId)
            continue; // counted with its summary
        QList<DocumentRecord> rows{doc};
        if (doc.dsrId)
            for (const DocumentRecord& row : documents)
                if (row.dsrId == doc.dsrId && row.salesId != doc.salesId)
                    rows.append(row);
        allowed += windowRounding(rows);
    }
    return allowed;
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
    // The first document behind each summed line, which a missing account of that line is put down to.
    QMap<db::AccountNo, const DocumentRecord*> goodsFrom;
    QList<const DocumentRecord*> chargeFrom(charges.size(), nullptr);
    const DocumentRecord* discountFrom = nullptr;
    const DocumentRecord* cashFrom = nullptr;
    struct PartyGroup {
        db::AccountNo account = 0;
        QString text;
        db::Currency amount;
        const DocumentRecord* first = nullptr;
    };
    QList<std::tuple<int, QString, QString>> groupKeys;
    QList<PartyGroup> groups;
    for (const DocumentRecord& doc : documents) {
        QMap<db::AccountNo, db::Currency> ownGoods;
        QList<db::Currency> ownCharges(charges.size());
        forDocument(doc, [&] { kind.addDocument(doc, ownGoods, ownCharges); });
        checkGross(doc, ownGoods, ownCharges);
        for (auto it = ownGoods.cbegin(); it != ownGoods.cend(); ++it) {
            goods[it.key()] += it.value();
            if (!goodsFrom.contains(it.key()))
                goodsFrom.insert(it.key(), &doc);
        }
        for (qsizetype i = 0; i < charges.size(); ++i) {
            charges[i] += ownCharges.at(i);
            if (!chargeFrom.at(i) && !ownCharges.at(i).isZero())
                chargeFrom[i] = &doc;
        }
        if (!discountFrom && doc.discount > zero)
            discountFrom = &doc;
        if (!cashFrom && doc.cash > zero)
            cashFrom = &doc;
        discount += doc.discount;
        cash += doc.cash;
        // A summary's master is the row of the cash party it was saved with, and what its cash leaves
        // is owed by its credit sales, rows of their own. Any other document owes its net less its
        // cash, the cash party's too: what a cash party's document left unpaid stands on its account,
        // as its own vouchers would post it, and is not lost from the goods.
        if (doc.dsrId && *doc.dsrId == doc.salesId)
            continue;
        const std::tuple<int, QString, QString> key{doc.partyId, trimmed(doc.description),
                                                    trimmed(doc.billNo)};
        qsizetype at = groupKeys.indexOf(key);
        if (at < 0) {
            groupKeys.append(key);
            groups.append(
                {doc.partyAccount,
                 QStringLiteral("B.No ") + std::get<2>(key) + QStringLiteral(" - ") + std::get<1>(key), zero,
                 &doc});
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
            need(it.key(), "product account", documentText(goodsFrom.value(it.key())));
            goodsLines.append(static_cast<int>(posting.lines.size()));
            addSigned(posting, it.key(), goodsSide(it.value()), kMarker);
        }
    }
    for (qsizetype i = 0; i < charges.size(); ++i) {
        if (charges.at(i) > zero) {
            needSetting(kind.chargeAccounts.at(i), kind.chargeCaptions.value(i, "charge account"),
                        documentText(chargeFrom.at(i)));
            addSigned(posting, kind.chargeAccounts.at(i), goodsSide(charges.at(i)), kMarker);
        }
    }
    if (discount > zero) {
        needSetting(accounts.discount, "Discount Account", documentText(discountFrom));
        addSigned(posting, accounts.discount, -goodsSide(discount), kMarker);
    }
    for (const PartyGroup& group : groups) {
        if (group.amount.isZero())
            continue;
        need(group.account, "party account", documentText(group.first));
        // A party that paid more than it owed keeps the excess on the goods' side.
        addSigned(posting, group.account, -goodsSide(group.amount), group.text);
    }
    if (cash > zero) {
        // The day's cash went through the cash party: posted here against the goods, cleared by the
        // cash voucher, so its account is left as it was and both vouchers balance.
        need(accounts.cashParty, "cash party account", documentText(cashFrom));
        addSigned(posting, accounts.cashParty, -goodsSide(cash), kMarker);
    }
    absorbIntoLargest(posting, goodsLines, dayRounding(documents));

    ledger::VoucherDraft& cashVoucher = out.cash;
    cashVoucher = dayDraft(kind.cashSeries, kind.cashDescription, day, accounts, dailyBalancesId, kMarker);
    if (cash > zero) {
        needSetting(accounts.cash, "Cash Account", documentText(cashFrom));
        addSigned(cashVoucher, accounts.cashParty, goodsSide(cash), kMarker);
        addSigned(cashVoucher, accounts.cash, -goodsSide(cash), kMarker);
    }
    if (kind.addDocumentLines)
        for (const DocumentRecord& doc : documents)
            forDocument(doc, [&] { kind.addDocumentLines(doc, out); });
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

bool guardedDayPosting(const QDate& day, const std::function<void()>& work,
                       ledger::DayPostingFailure* failure) {
    QString reason, document;
    if (guardedPosting(work, &reason, &document))
        return true;
    if (failure)
        *failure = {document.isEmpty() ? ledger::dayVoucherName(day) : document, reason};
    return false;
}

} // namespace documents
