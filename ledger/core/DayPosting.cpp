/*
 * Keeps the day postings in one process-wide map by key: registration fills it, dayPostings()
 * hands the closing a sorted copy, and the two text helpers word the message when a posting fails.
 */
#include "ledger/core/DayPosting.h"

#include <QMap>
#include <algorithm>

namespace ledger {

namespace {

QMap<QString, DayPosting>& registered() {
    static QMap<QString, DayPosting> postings;
    return postings;
}

} // namespace

void registerDayPosting(const QString& key, DayPosting posting) {
    if (posting.post)
        registered().insert(key, std::move(posting));
    else
        registered().remove(key);
}

QString dayVoucherName(const QDate& day) {
    return QStringLiteral("The day's voucher of Date ") + day.toString(QStringLiteral("dd-MMM-yyyy"));
}

QString postingFailureMessage(const QString& message, const QString& document, const QString& reason) {
    if (document.isEmpty() && reason.isEmpty())
        return message;
    QString out = message + QLatin1Char('\n') + document;
    if (!reason.isEmpty())
        out += (document.isEmpty() ? QString() : QStringLiteral(": ")) + reason;
    return out;
}

QList<DayPosting> dayPostings() {
    QList<DayPosting> list = registered().values();
    // The map gives its values in key order, so with a stable sort postings of equal order run by
    // key, not by time of registration.
    std::stable_sort(list.begin(), list.end(),
                     [](const DayPosting& a, const DayPosting& b) { return a.order < b.order; });
    return list;
}

} // namespace ledger
