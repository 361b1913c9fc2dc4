#include "frame/core/Navigator.h"

#include "platform/db/Db.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <optional>

namespace frame {

namespace {

// A piece of SQL with the values of its "?" in order.
struct Sql {
    QString text;
    QVariantList params;
};

void requireQueryIdentifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw db::DbError(QStringLiteral("Not a table or column name: %1").arg(name));
}

// The condition whole in parentheses, so that conditions added with AND bind to all of it. A literal,
// a comment or a second statement means a value was written into the text instead of bound.
Sql conditionOf(const BrowseCondition& condition) {
    const QString text = condition.Text.trimmed();
    static const QRegularExpression notBound(QStringLiteral("'|;|--|/\\*"));
    if (text.contains(notBound))
        throw db::DbError(
            QStringLiteral("A browse condition holds a literal or more than a condition: %1").arg(text));
    if (text.count(QLatin1Char('?')) != condition.Values.size())
        throw db::DbError(QStringLiteral("A browse condition has %1 values for its %2 places: %3")
                              .arg(condition.Values.size())
                              .arg(text.count(QLatin1Char('?')))
                              .arg(text));
    if (text.isEmpty())
        return {};
    return {QLatin1Char('(') + text + QLatin1Char(')'), condition.Values};
}

// " WHERE " and the non-empty conditions joined by AND, their values in order; empty when none.
Sql whereOf(std::initializer_list<Sql> conditions) {
    Sql out;
    QStringList texts;
    for (const Sql& c : conditions) {
        if (c.text.isEmpty())
            continue;
        texts << c.text;
        out.params += c.params;
    }
    if (!texts.isEmpty())
        out.text = QStringLiteral(" WHERE ") + texts.join(QStringLiteral(" AND "));
    return out;
}

// The query with its names checked and its conditions ready to join.
struct Parts {
    QString table;
    QString key;        // unqualified, for sub-queries over the table alone
    QString tableKey;   // qualified
    QString selectFrom; // "SELECT <columns> FROM <table>"
    Sql where;          // Where alone
    Sql filter;
    Sql kept; // the kept count under Where, as a scalar sub-query; empty when the query has none
    QList<Sql> parts;
};

Parts partsOf(const BrowseQuery& q) {
    requireQueryIdentifier(q.Table);
    requireQueryIdentifier(q.Key);
    for (const QString& column : q.Columns)
        requireQueryIdentifier(column);
    Parts p;
    p.table = q.Table;
    p.key = q.Key;
    p.tableKey = q.Table + QLatin1Char('.') + q.Key;
    p.selectFrom = QStringLiteral("SELECT ") +
                   (q.Columns.isEmpty() ? QStringLiteral("*") : q.Columns.join(QStringLiteral(", "))) +
                   QStringLiteral(" FROM ") + q.Table;
    p.where = conditionOf(q.Where);
    p.filter = conditionOf(q.Filter);
    p.kept = conditionOf(q.KeptCount);
    for (const BrowseCondition& part : q.Parts)
        p.parts << conditionOf(part);
    if (!p.kept.text.isEmpty() &&
        !q.KeptCount.Text.trimmed().startsWith(QLatin1String("SELECT "), Qt::CaseInsensitive))
        throw db::DbError(QStringLiteral("A kept count is not a statement: %1").arg(q.KeptCount.Text));
    return p;
}

// One seek within the set: MIN or MAX of the key, or COUNT(*), over the set or its keys beyond a
// value ("> ?", "< ?", "<= ?") or beyond one of the set's bounds; each but COUNT answered from an
// index on the key. KEPT: the kept count under Where.
struct Seek {
    const char* aggregate;
    const char* beyond = nullptr; // null: the whole set
    qint64 value = 0;
    const char* bound = nullptr; // "MIN" or "MAX": beyond the set's bound instead of the value
};

Sql subquery(const Parts& p, const char* aggregate, const Sql& beyond) {
    const bool count = qstrcmp(aggregate, "COUNT") == 0;
    const QString select = QStringLiteral("SELECT ") + QLatin1String(aggregate) + QLatin1Char('(') +
                           (count ? QStringLiteral("*") : p.key) + QStringLiteral(") AS Bound FROM ") +
                           p.table;
    if (count || p.parts.isEmpty()) {
        const Sql set = whereOf({p.where, p.filter, beyond});
        return {QLatin1Char('(') + select + set.text + QLatin1Char(')'), set.params};
    }
    // The bound of each part, the lowest or highest of them taken (MIN and MAX pass over a part's none).
    QStringList each;
    QVariantList params;
    for (const Sql& part : p.parts) {
        const Sql set = whereOf({p.where, part, p.filter, beyond});
        each << select + set.text;
        params += set.params;
    }
    return {QStringLiteral("(SELECT ") + QLatin1String(aggregate) + QStringLiteral("(Bound) FROM (") +
                each.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") AS Bounds)"),
            params};
}

// The seeks' answers in one statement, in order; 0 where there is no key.
QList<qint64> seek(const Parts& p, std::initializer_list<Seek> seeks) {
    QStringList columns;
    QVariantList params;
    for (const Seek& one : seeks) {
        Sql beyond;
        if (one.beyond && one.bound) {
            const Sql bound = subquery(p, one.bound, {});
            beyond = {p.key + QLatin1Char(' ') + QLatin1String(one.beyond).chopped(1) + bound.text,
                      bound.params};
        } else if (one.beyond) {
            beyond = {p.key + QLatin1Char(' ') + QLatin1String(one.beyond), {one.value}};
        }
        const Sql column = qstrcmp(one.aggregate, "KEPT") == 0 ? p.kept : subquery(p, one.aggregate, beyond);
        columns << column.text;
        params += column.params;
    }
    db::ReadNow read(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), params);
    QSqlQuery& q = read.query();
    QList<qint64> out;
    const bool row = q.next();
    for (int i = 0; i < columns.size(); ++i)
        out << (row ? q.value(i).toLongLong() : 0);
    return out;
}

// The keys beside the set's bounds, as the count finds them: a move to a bound needs no more seeks.
struct Beside {
    qint64 aboveMin = 0;
    qint64 belowMax = 0;
};

// Counts the set's rows (the database counts them, reading no row, or answers from its kept count)
// and seeks its bounds, and counts the table's rows under Where alone.
Beside count(NavigationState& s, const Parts& p) {
    const bool filtered = !p.filter.text.isEmpty();
    const bool kept = !p.kept.text.isEmpty();
    const QList<qint64> got = seek(p, {{kept && !filtered ? "KEPT" : "COUNT"},
                                       {"MIN"},
                                       {"MAX"},
                                       {"MIN", "> ?", 0, "MIN"},
                                       {"MAX", "< ?", 0, "MAX"}});
    s.SetCount = got[0];
    s.MinKey = got[1];
    s.MaxKey = got[2];
    if (!filtered) {
        s.TableCount = s.SetCount;
    } else if (kept) {
        s.TableCount = db::scalar(QStringLiteral("SELECT ") + p.kept.text, p.kept.params).toLongLong();
    } else {
        const Sql table = whereOf({p.where});
        s.TableCount =
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + p.table + table.text, table.params)
                .toLongLong();
    }
    s.CountedQuery = s.Query;
    s.Counted = true;
    s.Recount = false;
    return {got[3], got[4]};
}

// Where a move lands: its key, its place and its neighbours in the set.
struct Landing {
    qint64 key = 0;
    qint64 position = 0;
    qint64 previous = 0;
    qint64 next = 0;
};

// The move from the numbers held, when the set still has the bounds held and the neighbours the move
// relies on; nothing when the set must be counted again. One statement of seeks.
std::optional<Landing> stepFromHeld(NavigationState& s, const Parts& p, qint64 NavCode, bool ownWrite) {
    const qint64 min = s.MinKey;
    const qint64 max = s.MaxKey;
    const qint64 at = s.CurrentKey;
    const auto boundsHeld = [&](const QList<qint64>& got, qint64 wantMin, qint64 wantMax) {
        return got[0] == wantMin && got[1] == wantMax;
    };
    if (ownWrite && NavCode > max) {
        // A new row above the others: it is the new highest key, beside the old one.
        const QList<qint64> got = seek(p, {{"MIN"}, {"MAX"}, {"MAX", "< ?", NavCode}});
        if (!boundsHeld(got, min ? min : NavCode, NavCode) || got[2] != max)
            return std::nullopt;
        s.SetCount += 1;
        s.TableCount = s.SetCount;
        s.MinKey = got[0];
        s.MaxKey = got[1];
        return Landing{NavCode, s.SetCount, max, 0};
    }
    if (ownWrite) {
        // The row shown, written again: it keeps its place when its neighbours are still there.
        if (NavCode != at)
            return std::nullopt;
        const QList<qint64> got = seek(p, {{"MIN"}, {"MAX"}, {"MAX", "< ?", at}, {"MIN", "> ?", at}});
        if (!boundsHeld(got, min, max) || got[2] != s.PreviousKey || got[3] != s.NextKey)
            return std::nullopt;
        return Landing{at, s.Position, s.PreviousKey, s.NextKey};
    }
    if (NavCode == kNavNext || NavCode == kNavPrevious) {
        // The neighbour held must still be the one beside the row; the one beyond it is held next.
        const bool next = NavCode == kNavNext;
        const qint64 held = next ? s.NextKey : s.PreviousKey;
        if (held == 0)
            return std::nullopt;
        const char* aggregate = next ? "MIN" : "MAX";
        const char* beyond = next ? "> ?" : "< ?";
        const QList<qint64> got =
            seek(p, {{"MIN"}, {"MAX"}, {aggregate, beyond, at}, {aggregate, beyond, held}});
        if (!boundsHeld(got, min, max) || got[2] != held)
            return std::nullopt;
        return next ? Landing{held, s.Position + 1, at, got[3]} : Landing{held, s.Position - 1, got[3], at};
    }
    if (NavCode == kNavFirst || NavCode == kNavLast) {
        const bool first = NavCode == kNavFirst;
        const QList<qint64> got =
            seek(p, {{"MIN"}, {"MAX"}, first ? Seek{"MIN", "> ?", min} : Seek{"MAX", "< ?", max}});
        if (!boundsHeld(got, min, max))
            return std::nullopt;
        return first ? Landing{min, min ? 1 : 0, 0, got[2]} : Landing{max, s.SetCount, got[2], 0};
    }
    return std::nullopt;
}

// The place and neighbours of `key`, a key of the set just counted.
Landing landingAt(const NavigationState& s, const Parts& p, qint64 key, const Beside& beside) {
    if (key == s.MinKey || key == s.MaxKey) {
        const bool low = key == s.MinKey;
        const bool high = key == s.MaxKey;
        return Landing{key, low ? 1 : s.SetCount, low ? 0 : beside.belowMax, high ? 0 : beside.aboveMin};
    }
    const QList<qint64> got = seek(p, {{"MAX", "< ?", key}, {"MIN", "> ?", key}, {"COUNT", "<= ?", key}});
    return Landing{key, got[2], got[0], got[1]};
}

// The row(s) a move lands on; empty when the key is not in the set.
db::Recordset fetch(const Parts& p, qint64 key, bool wholeSet) {
    if (wholeSet) {
        const Sql set = whereOf({p.where, p.filter});
        return db::Recordset::open(p.selectFrom + set.text + QStringLiteral(" ORDER BY ") + p.tableKey,
                                   set.params);
    }
    const Sql row = whereOf({p.where, p.filter, {p.tableKey + QStringLiteral(" = ?"), {key}}});
    return db::Recordset::open(p.selectFrom + row.text, row.params);
}

// Off every row: the numbers stay, and Next goes to the lowest key.
NavResult offRow(NavigationState& s) {
    s.Records = db::Recordset();
    s.CurrentKey = 0;
    s.Position = 0;
    s.PreviousKey = 0;
    s.NextKey = s.MinKey;
    return NavResult::Empty;
}

NavResult land(NavigationState& s, db::Recordset records, const Landing& at) {
    s.Records = std::move(records);
    s.Records.moveFirst();
    s.CurrentKey = at.key;
    s.Position = at.position;
    s.PreviousKey = at.previous;
    s.NextKey = at.next;
    return NavResult::Moved;
}

} // namespace

NavResult NavigateRecord(NavigationState& s, qint64 NavCode) {
    const Parts p = partsOf(s.Query);
    if (NavCode == kNavNext && s.CurrentKey >= s.MaxKey)
        return NavResult::AtLast;
    if (NavCode == kNavPrevious && s.CurrentKey <= s.MinKey)
        return NavResult::AtFirst;

    const bool filtered = !p.filter.text.isEmpty();
    const bool wholeSet = NavCode == kNavNewest && filtered; // the form shows the lowest key first
    const qint64 heldMin = s.MinKey;
    const qint64 heldMax = s.MaxKey;
    // A key the form names is counted to its place; so is everything after a write or a refresh,
    // but for the key the form itself wrote: the set gained that key at most, which the seeks check.
    const bool ownWrite = s.Recount && s.Written > 0 && s.Written == NavCode && !filtered;
    s.Written = 0;
    const bool counted = !s.Counted || NavCode == kNavNewest || !(s.CountedQuery == s.Query) ||
                         ((s.Recount || NavCode > 0) && !ownWrite);

    if (!counted) {
        if (const std::optional<Landing> step = stepFromHeld(s, p, NavCode, ownWrite)) {
            s.Recount = false;
            if (step->key == 0)
                return offRow(s);
            db::Recordset records = fetch(p, step->key, false);
            if (!records.isEmpty())
                return land(s, std::move(records), *step);
            // Gone since the seeks (another workstation deleted it): the numbers are counted again.
            count(s, p);
            return offRow(s);
        }
    }
    const Beside beside = count(s, p);

    qint64 target = 0;
    if (NavCode == kNavNewest)
        target = wholeSet ? s.MinKey : s.MaxKey;
    else if (NavCode == kNavNext)
        target = seek(p, {{"MIN", "> ?", s.CurrentKey}})[0];
    else if (NavCode == kNavPrevious)
        target = seek(p, {{"MAX", "< ?", s.CurrentKey}})[0];
    else if (NavCode == kNavFirst)
        target = heldMin;
    else if (NavCode == kNavLast)
        target = heldMax;
    else
        target = NavCode;
    if (target == 0)
        return offRow(s);
    db::Recordset records = fetch(p, target, wholeSet);
    if (records.isEmpty())
        return offRow(s);
    return land(s, std::move(records), landingAt(s, p, target, beside));
}

db::Recordset OpenBrowseSet(const BrowseQuery& query) {
    const Parts p = partsOf(query);
    const Sql set = whereOf({p.where, p.filter});
    return db::Recordset::open(p.selectFrom + set.text + QStringLiteral(" ORDER BY ") + p.tableKey,
                               set.params);
}

} // namespace frame
