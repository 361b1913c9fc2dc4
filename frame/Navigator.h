#pragma once
// The one way entry forms move through their records: the newest, first, previous, next, last or a
// given key of the set that the form's browse query describes. The navigator keeps no state of its
// own; the form holds it in a NavigationState and passes it on each call.
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>

namespace frame {

// Navigation codes; any other value is the key of the row to fetch.
inline constexpr qint64 kNavNewest = 0;
inline constexpr qint64 kNavFirst = -1;
inline constexpr qint64 kNavPrevious = -2;
inline constexpr qint64 kNavNext = -3;
inline constexpr qint64 kNavLast = -4;

struct NavigationState {
    // The browse query: fixed text of our own, a SELECT naming KeyTable by its own name (no alias)
    // with KeyField in its select list, whose WHERE clause (if any) is its last clause and names only
    // KeyTable's columns. Every value in it is a "?", in BaseParams in the order of the text.
    QString BaseQuery;
    QVariantList BaseParams;
    // A query whose KeyField column narrows the set further; empty in the forms.
    QString FilterQuery;
    QVariantList FilterParams;
    QString KeyTable; // a plain identifier
    QString KeyField; // a plain identifier, the numeric key column

    db::Recordset Records; // the fetched row(s)
    qint64 Position = 0;   // 1-based place of CurrentKey in key order; 0 for an empty set
    qint64 MaxKey = 0;
    qint64 MinKey = 0;
    qint64 CurrentKey = 0;
    qint64 SetCount = 0;
    qint64 TableCount = 0; // rows of KeyTable under the browse query's WHERE clause
};

// Fetches the row the code names and recomputes the numbers. Previous at the lowest key or Next at
// the highest shows "You are at the First Record..." / "You are at the Last Record..." and changes
// nothing. Database errors reach the caller (db::DbError), and so does a KeyTable or KeyField that
// is not a plain identifier.
void NavigateRecord(NavigationState& state, qint64 NavCode);

// The WHERE clause of a query (from the blank before the keyword to the end), skipping a WHERE of a
// parenthesised sub-query. False, and the argument untouched, when the query has none.
bool FindWhereClause(const QString& query, QString& whereClause);

} // namespace frame
