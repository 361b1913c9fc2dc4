#pragma once
// Small reads and checks on the shared connection that many tests make.
#include <QSql>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace testsupport {

// The first column of the first row as a number, e.g. of a SELECT COUNT(*).
qint64 count(const QString& sql, const QVariantList& params = {});

// True when the database refuses the statement (a constraint, a missing table).
bool refused(const QString& sql, const QVariantList& params = {});

// The database's tables (and views, with QSql::AllTables), lower case and sorted, without SQLite's
// own bookkeeping.
QStringList tableNames(QSql::TableType type = QSql::Tables);

// The database's indexes, lower case and sorted, without SQLite's own.
QStringList indexNames();

// SQLite's plan of the statement with its values, a step a line (EXPLAIN QUERY PLAN); empty when the
// statement could not be explained.
QStringList sqlitePlan(const QString& sql, const QVariantList& params);

} // namespace testsupport
