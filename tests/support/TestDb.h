#pragma once
// A fresh database for every test, on SQLite or on PostgreSQL as ACCOUNTS_TEST_DB says.
#include "platform/db/Db.h"

#include <QString>
#include <QTest>

namespace testsupport {

enum class Target { SQLite, PostgreSQL };
Target target();
// True when this run asks for PostgreSQL but no server was named (ACCOUNTS_TEST_PG).
bool postgresMissing();

// Opens the shared connection onto a new, empty database (no tables).
void openEmpty();
// Opens the shared connection onto a new database built to the current schema with its seed rows.
// On SQLite the schema is built once in a test process and copied for each call.
void openWithSchema();
// The same, with the schema built step by step on this very database: for the schema's own tests.
void openWithSchemaBuiltHere();
// Opens onto a new database built by the schema's first `version` steps only, as a book an older
// program left: for the upgrade tests of the later steps.
void openAtVersion(int version);
// The settings the last open used, e.g. for a second connection in a concurrency test.
db::ConnectionSettings lastSettings();

} // namespace testsupport

// In a test function or init(): skips the test where its database is not available.
#define ACCOUNTS_REQUIRE_DB()                                                                          \
    do {                                                                                               \
        if (testsupport::postgresMissing())                                                            \
            QSKIP("ACCOUNTS_TEST_PG is not set");                                                      \
    } while (false)
