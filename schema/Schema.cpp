/*
 * Records a schema version in the database and reads it back. ensureCurrent() asks storedVersion()
 * and, only on 0, has build() create SchemaVersion and its row in one transaction.
 */
#include "schema/Schema.h"

#include "platform/db/Db.h"
#include "platform/db/Transaction.h"

namespace schema {

int currentVersion() { return 1; }

int storedVersion(const QSqlDatabase& database) {
    // The table is looked up first because querying it on an empty database would fail; a driver
    // may report its name in another case.
    const QStringList tables = database.tables();
    bool found = false;
    for (const QString& t : tables)
        found = found || t.compare(QLatin1String("SchemaVersion"), Qt::CaseInsensitive) == 0;
    if (!found)
        return 0;
    return db::scalar(QStringLiteral("SELECT MAX(Version) FROM SchemaVersion"), {}, database).toInt();
}

void build(const QSqlDatabase& database) {
    db::Transaction tx(database);
    db::exec(QStringLiteral("CREATE TABLE SchemaVersion (Version INTEGER NOT NULL)"), {}, database);
    db::exec(QStringLiteral("INSERT INTO SchemaVersion (Version) VALUES (?)"), {currentVersion()}, database);
    tx.commit();
}

void ensureCurrent(const QSqlDatabase& database) {
    if (storedVersion(database) == 0)
        build(database);
}

} // namespace schema
