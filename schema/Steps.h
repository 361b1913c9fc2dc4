#pragma once
// The schema as numbered upgrade steps. A database at version n receives steps n+1, n+2, ... in
// order, each in its own transaction together with the SchemaVersion row that records it, so a
// failing step leaves the database at the version before it.
//
// Changing the schema means appending a step: write steps/StepNNN.cpp and add it to the list in
// steps/StepList.cpp. A step that has been released is never edited, since databases out there
// already hold it.
#include "platform/db/Db.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace schema {

// One statement of a step; values (seed rows) are bound, never joined into the text.
struct Statement {
    QString sql;
    QVariantList params;
};

struct Step {
    int version;
    std::vector<Statement> (*statements)(db::Driver driver);
};

// Every step, in ascending version order.
const std::vector<Step>& allSteps();

// Runs every step of the list whose version is above the database's, in order. Throws db::DbError;
// the failing step is then wholly undone and the steps before it stay.
void applySteps(const QSqlDatabase& database, const std::vector<Step>& list);

// The definition of a table's generated integer key: the one piece of DDL the two databases spell
// differently.
QString keyColumn(const QString& name, db::Driver driver);

namespace steps {
std::vector<Statement> step001(db::Driver driver);
} // namespace steps

} // namespace schema
