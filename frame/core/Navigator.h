#pragma once
// The one way entry forms move through their records: the newest, first, previous, next, last or a
// given key of the set that the form's browse query describes. The navigator keeps no state of its
// own and shows nothing; the form holds the state in a NavigationState, passes it on each call and
// tells the user what the answer means.
//
// The navigator never reads the set's keys: it counts the set (the database counts its rows, or
// answers from a count it keeps, and its bounds are sought) when it is first browsed, when its query changes,
// for the newest record, for a key the form names and when the form asks for it (after a write or a refresh),
// and reaches every row through seeks on the set's key, so that only the database's count follows the set's
// size. A move between counts steps from the neighbours held beside the current row: it seeks the set's
// bounds and the neighbour it moves to, and counts again when they differ from those held, so another
// workstation's saves and deletes at the ends or beside the record are seen at once and the others
// at the next count.
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace frame {

// Navigation codes; any other value is the key of the row to fetch.
inline constexpr qint64 kNavNewest = 0;
inline constexpr qint64 kNavFirst = -1;
inline constexpr qint64 kNavPrevious = -2;
inline constexpr qint64 kNavNext = -3;
inline constexpr qint64 kNavLast = -4;

// A condition on the browse table: fixed text of our own (its columns, operators and a "?" for every
// value; no quoted literal, comment or ";") and the values of its "?" in order. Empty: every row.
struct BrowseCondition {
    QString Text;
    QVariantList Values;
    bool operator==(const BrowseCondition&) const = default;
};

// The set a form browses: rows of one table, always in key order.
struct BrowseQuery {
    QString Table;       // a plain identifier
    QString Key;         // a plain identifier, the whole-number key column
    QStringList Columns; // plain identifiers of Table fetched with the row; empty: all of them
    BrowseCondition Where;
    BrowseCondition Filter; // narrows the set further; TableCount leaves it out
    // A statement of our own ("SELECT …", one value; text and values as in a condition) that answers
    // the number of rows under Where from a count the database keeps beside the table, so that no
    // count walks the set: it counts the set while no Filter narrows it, and the table under Where
    // always. Empty: the rows are counted.
    BrowseCondition KeptCount;
    // The set again as disjoint parts whose union is Where's (each a condition added to it, e.g. one
    // type of a set of two): each bound is sought in every part apart and the lowest or highest of
    // them taken, so that each is one step of an index of its own where a database may walk the
    // key's whole index for the set at once. Empty: the bounds are sought in the set as it is.
    QList<BrowseCondition> Parts;
    bool operator==(const BrowseQuery&) const = default;
};

struct NavigationState {
    BrowseQuery Query;

    db::Recordset Records; // the fetched row(s)
    qint64 Position = 0;   // 1-based place of CurrentKey in key order; 0 when no row was fetched
    qint64 MaxKey = 0;
    qint64 MinKey = 0;
    qint64 CurrentKey = 0;
    qint64 SetCount = 0;
    qint64 TableCount = 0; // rows of Table under Where alone

    bool Recount = false;     // count the set again on the next call (the form wrote or refreshed)
    qint64 Written = 0;       // the key the form wrote, when that call goes to it: the set gained it at most
    qint64 PreviousKey = 0;   // CurrentKey's neighbours in the set, as last seen; 0: none. Off a
    qint64 NextKey = 0;       // row, NextKey is the lowest key (Next goes there)
    BrowseQuery CountedQuery; // the query the numbers were counted for
    bool Counted = false;
};

enum class NavResult {
    Moved,   // the numbers are current and Records holds the row(s)
    Empty,   // the numbers are current, and no row fetched: an empty set, or a key outside it
    AtFirst, // Previous at the lowest key: nothing changed
    AtLast,  // Next at the highest key: nothing changed
};

// Fetches the row the code names and brings the numbers up to date. First and Last go to the bounds
// held from the previous call; Newest with a Filter fetches the whole set, lowest key first. Database
// errors reach the caller (db::DbError), and so does a name that is not a plain identifier or a
// condition whose "?" do not match its values.
NavResult NavigateRecord(NavigationState& state, qint64 NavCode);

// Every row of the set in key order, with the query's columns.
db::Recordset OpenBrowseSet(const BrowseQuery& query);

} // namespace frame
