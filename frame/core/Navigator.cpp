#include "frame/core/Navigator.h"

#include <QRegularExpression>

namespace frame {

namespace {

// A piece of SQL with the values of its "?" in order.
struct Sql {
    QString text;
    QVariantList params;
};

void requireIdentifier(const QString& name) {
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
    requireIdentifier(q.Table);
    requireIdentifier(q.Key);
    for (const QString& column : q.Columns)
        requireIdentifier(column);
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

} // namespace

NavResult NavigateRecord(NavigationState& s, qint64 NavCode) {
    const Parts p = partsOf(s.Query);
    if (NavCode == kNavNext && s.CurrentKey >= s.MaxKey)
        return NavResult::AtLast;
    if (NavCode == kNavPrevious && s.CurrentKey <= s.MinKey)
        return NavResult::AtFirst;

    const QString& T = p.table;
    const QString& K = p.key;
    const bool filtered = !p.filter.text.isEmpty();
    const bool wholeSet = NavCode == kNavNewest && filtered; // the form shows the lowest key first
    const Sql set = whereOf({p.where, p.filter});

    // The key to fetch, as a one-row table.
    Sql target;
    auto setAggregate = [&](const char* aggregate, const Sql& beyond) {
        const Sql where = whereOf({p.where, p.filter, beyond});
        target = {QStringLiteral("SELECT ") + QLatin1String(aggregate) + QLatin1Char('(') + K +
                      QStringLiteral(") AS TargetKey FROM ") + T + where.text,
                  where.params};
    };
    if (NavCode == kNavNewest)
        setAggregate(wholeSet ? "MIN" : "MAX", {});
    else if (NavCode == kNavNext)
        setAggregate("MIN", {K + QStringLiteral(" > ?"), {s.CurrentKey}});
    else if (NavCode == kNavPrevious)
        setAggregate("MAX", {K + QStringLiteral(" < ?"), {s.CurrentKey}});
    else
        target = {QStringLiteral("SELECT CAST(? AS BIGINT) AS TargetKey"),
                  {NavCode == kNavFirst  ? s.MinKey
                   : NavCode == kNavLast ? s.MaxKey
                                         : NavCode}};

    // Every number in one pass over the set; the target counts only when it lies in the set.
    const QString& key = p.tableKey;
    const Sql table = whereOf({p.where});
    const QString countsText =
        QStringLiteral("SELECT COUNT(*) AS SetCount, MIN(%1) AS MinKey, MAX(%1) AS MaxKey, "
                       "MAX(NavTarget.TargetKey) AS TargetKey, "
                       "SUM(CASE WHEN %1 = NavTarget.TargetKey THEN 1 ELSE 0 END) AS Found, "
                       "SUM(CASE WHEN %1 <= NavTarget.TargetKey THEN 1 ELSE 0 END) AS Position, "
                       "(SELECT COUNT(*) FROM %2%3) AS TableCount "
                       "FROM %2 CROSS JOIN (%4) NavTarget%5")
            .arg(key, T, table.text, target.text, set.text);
    const db::Recordset n = db::Recordset::open(countsText, table.params + target.params + set.params);
    s.SetCount = n.integer(QStringLiteral("SetCount"));
    s.TableCount = n.integer(QStringLiteral("TableCount"));
    s.MinKey = n.integer(QStringLiteral("MinKey"));
    s.MaxKey = n.integer(QStringLiteral("MaxKey"));
    s.CurrentKey = 0;
    s.Position = 0;
    s.Records = db::Recordset();
    if (n.integer(QStringLiteral("Found")) == 0)
        return NavResult::Empty;

    const qint64 targetKey = n.integer(QStringLiteral("TargetKey"));
    if (wholeSet) {
        s.Records =
            db::Recordset::open(p.selectFrom + set.text + QStringLiteral(" ORDER BY ") + key, set.params);
    } else {
        const Sql row = whereOf({p.where, p.filter, {key + QStringLiteral(" = ?"), {targetKey}}});
        s.Records = db::Recordset::open(p.selectFrom + row.text, row.params);
    }
    if (s.Records.isEmpty()) // gone since the count
        return NavResult::Empty;
    s.Records.moveFirst();
    s.CurrentKey = targetKey;
    s.Position = n.integer(QStringLiteral("Position"));
    return NavResult::Moved;
}

db::Recordset OpenBrowseSet(const BrowseQuery& query) {
    const Parts p = partsOf(query);
    const Sql set = whereOf({p.where, p.filter});
    return db::Recordset::open(p.selectFrom + set.text + QStringLiteral(" ORDER BY ") + p.tableKey,
                               set.params);
}

} // namespace frame
