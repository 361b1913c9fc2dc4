#include "frame/core/Navigator.h"

#include "platform/db/Db.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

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
    return p;
}

// The held key after `key`, or before it; 0 when there is none.
qint64 keyAfter(const QList<qint64>& keys, qint64 key) {
    const auto it = std::upper_bound(keys.begin(), keys.end(), key);
    return it == keys.end() ? 0 : *it;
}
qint64 keyBefore(const QList<qint64>& keys, qint64 key) {
    const auto it = std::lower_bound(keys.begin(), keys.end(), key);
    return it == keys.begin() ? 0 : *(it - 1);
}
// The 1-based place of `key` among the held keys; 0 when they do not hold it.
qint64 placeOf(const QList<qint64>& keys, qint64 key) {
    const auto it = std::lower_bound(keys.begin(), keys.end(), key);
    return it != keys.end() && *it == key ? (it - keys.begin()) + 1 : 0;
}

// Reads the set's keys in order, and the table's rows under Where alone.
void count(NavigationState& s, const Parts& p) {
    const Sql set = whereOf({p.where, p.filter});
    QSqlQuery keys = db::run(QStringLiteral("SELECT ") + p.tableKey + QStringLiteral(" FROM ") + p.table +
                                 set.text + QStringLiteral(" ORDER BY ") + p.tableKey,
                             set.params);
    s.Keys.clear();
    while (keys.next())
        s.Keys.append(keys.value(0).toLongLong());
    s.SetCount = s.Keys.size();
    if (p.filter.text.isEmpty()) {
        s.TableCount = s.SetCount;
    } else {
        const Sql table = whereOf({p.where});
        s.TableCount =
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM ") + p.table + table.text, table.params)
                .toLongLong();
    }
    s.MinKey = s.Keys.isEmpty() ? 0 : s.Keys.first();
    s.MaxKey = s.Keys.isEmpty() ? 0 : s.Keys.last();
    s.CountedQuery = s.Query;
    s.Counted = true;
    s.Recount = false;
}

// The held keys with `key` among them.
void hold(NavigationState& s, qint64 key) {
    const auto it = std::lower_bound(s.Keys.begin(), s.Keys.end(), key);
    if (it == s.Keys.end() || *it != key)
        s.Keys.insert(it, key);
    s.SetCount = s.TableCount = s.Keys.size();
    s.MinKey = s.Keys.first();
    s.MaxKey = s.Keys.last();
    s.Recount = false;
}

// Whether the set still has the bounds held and, for Next and Previous, the neighbour held: each an
// index seek on the key within the set.
bool keysStillHeld(const NavigationState& s, const Parts& p, qint64 NavCode) {
    const Sql set = whereOf({p.where, p.filter});
    const auto bound = [&](const char* aggregate, const QString& where) {
        return QStringLiteral("(SELECT ") + QLatin1String(aggregate) + QLatin1Char('(') + p.key +
               QStringLiteral(") FROM ") + p.table + where + QLatin1Char(')');
    };
    QString text =
        QStringLiteral("SELECT ") + bound("MIN", set.text) + QStringLiteral(", ") + bound("MAX", set.text);
    QVariantList params = set.params + set.params;
    const bool next = NavCode == kNavNext;
    const bool stepping = next || NavCode == kNavPrevious;
    if (stepping) {
        const Sql beyond =
            whereOf({p.where, p.filter, {p.key + QLatin1String(next ? " > ?" : " < ?"), {s.CurrentKey}}});
        text += QStringLiteral(", ") + bound(next ? "MIN" : "MAX", beyond.text);
        params += beyond.params;
    }
    QSqlQuery q = db::run(text, params);
    if (!q.next() || q.value(0).toLongLong() != s.MinKey || q.value(1).toLongLong() != s.MaxKey)
        return false;
    if (!stepping)
        return true;
    return q.value(2).toLongLong() ==
           (next ? keyAfter(s.Keys, s.CurrentKey) : keyBefore(s.Keys, s.CurrentKey));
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
    bool counted = !s.Counted || NavCode == kNavNewest || !(s.CountedQuery == s.Query);
    // After the form's own write of the key it goes to, that key is held with the others instead of
    // reading them all again: the bounds' check below, and the row's own fetch, still count the set
    // when it changed otherwise.
    const bool ownWrite = s.Recount && s.Written > 0 && s.Written == NavCode && !filtered;
    s.Written = 0;
    if (s.Recount && !ownWrite)
        counted = true;
    else if (!counted && ownWrite)
        hold(s, NavCode);
    if (!counted && !keysStillHeld(s, p, NavCode))
        counted = true;
    if (counted)
        count(s, p);

    const qint64 target = NavCode == kNavNewest     ? (wholeSet ? s.MinKey : s.MaxKey)
                          : NavCode == kNavNext     ? keyAfter(s.Keys, s.CurrentKey)
                          : NavCode == kNavPrevious ? keyBefore(s.Keys, s.CurrentKey)
                          : NavCode == kNavFirst    ? heldMin
                          : NavCode == kNavLast     ? heldMax
                                                    : NavCode;
    s.CurrentKey = 0;
    s.Position = 0;
    s.Records = db::Recordset();
    if (target == 0 || (counted && placeOf(s.Keys, target) == 0))
        return NavResult::Empty;

    const Sql set = whereOf({p.where, p.filter});
    const QString& key = p.tableKey;
    if (wholeSet) {
        s.Records =
            db::Recordset::open(p.selectFrom + set.text + QStringLiteral(" ORDER BY ") + key, set.params);
    } else {
        const Sql row = whereOf({p.where, p.filter, {key + QStringLiteral(" = ?"), {target}}});
        s.Records = db::Recordset::open(p.selectFrom + row.text, row.params);
    }
    // A row gone since the count, or one saved since (by another workstation): the set is counted
    // again, so that the numbers shown stay true.
    qint64 place = placeOf(s.Keys, target);
    if (!counted && (s.Records.isEmpty() == (place != 0))) {
        count(s, p);
        place = placeOf(s.Keys, target);
    }
    if (s.Records.isEmpty() || place == 0) {
        s.Records = db::Recordset();
        return NavResult::Empty;
    }
    s.Records.moveFirst();
    s.CurrentKey = target;
    s.Position = place;
    return NavResult::Moved;
}

db::Recordset OpenBrowseSet(const BrowseQuery& query) {
    const Parts p = partsOf(query);
    const Sql set = whereOf({p.where, p.filter});
    return db::Recordset::open(p.selectFrom + set.text + QStringLiteral(" ORDER BY ") + p.tableKey,
                               set.params);
}

} // namespace frame
