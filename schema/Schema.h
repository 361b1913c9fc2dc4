#pragma once
// The database definition: every table, view and index, the seed rows a new database comes with,
// and the stored procedures as C++ functions.
#include <QSqlDatabase>

namespace schema {

// The version a database has after build() or ensureCurrent().
int currentVersion();
// The version recorded in the database; 0 for an empty database.
int storedVersion(const QSqlDatabase& database);
// Builds the whole current schema, with its seed rows, on an empty database: every upgrade step in
// turn, each in its own transaction. Throws db::DbError when the database already holds a schema.
void build(const QSqlDatabase& database);
// Builds an empty database, or brings an older one up to the current version, step by step.
// Throws db::DbError for a database made by a newer program.
void ensureCurrent(const QSqlDatabase& database);

} // namespace schema
