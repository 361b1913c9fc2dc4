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

QList<DayPosting> dayPostings() {
    QList<DayPosting> list = registered().values();
    std::stable_sort(list.begin(), list.end(),
                     [](const DayPosting& a, const DayPosting& b) { return a.order < b.order; });
    return list;
}

} // namespace ledger
