/*
 * Runs small queries through the db layer or directly on the shared connection and reduces the
 * results to numbers, flags and string lists.
 */
#include "tests/support/Queries.h"

#include "platform/db/Db.h"
#include "platform/db/Recordset.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace testsupport {

namespace {

QStringList lowerSorted(const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        if (!n.startsWith(QLatin1String("sqlite_")))
            out << n.toLower();
    // Sorting follows the lower-casing, so the order does not depend on how a name was declared.
    out.sort();
    return out;
}

} // namespace

qint64 count(const QString& sql, const QVariantList& params) {
    return db::scalar(sql, params).toLongLong();
}

// An accepted statement really runs, so its changes remain for the caller to deal with; exceptions
// other than DbError pass through.
bool refused(const QString& sql, const QVariantList& params) {
    try {
        db::exec(sql, params);
        return false;
    } catch (const db::DbError&) {
        return true;
    }
}

QStringList tableNames(QSql::TableType type) {
    return lowerSorted(db::shared().tables(type));
}

QStringList indexNames() {
    const QString sql = db::driver() == db::Driver::PostgreSQL
                            ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = 'public'")
                            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'");
    QStringList names;
    auto rs = db::Recordset::open(sql);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.value(0).toString();
    return lowerSorted(names);
}

QStringList sqlitePlan(const QString& sql, const QVariantList& params) {
    QSqlQuery q(db::shared());
    if (!q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        return {};
    // Values bind by position, so params must follow the order of the placeholders.
    for (const QVariant& value : params)
        q.addBindValue(value);
    if (!q.exec())
        return {};
    QStringList steps;
    // Each plan row is id, parent, an unused column and the readable detail, hence column 3.
    while (q.next())
        steps << q.value(3).toString();
    return steps;
}

} // namespace testsupport
