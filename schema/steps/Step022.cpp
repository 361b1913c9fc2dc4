// Step 22: the number of documents of each type, session and place in a daily summary, kept beside
// the documents by the database's own triggers in the same transaction as every write, so that a
// document window counts its browse set in a few key seeks at any book size and the count can never
// drift from the rows; and the daily summaries by session, for the summary window's seeks. A
// document without a session is kept under session 0 (sessions are numbered from 1): no session's
// set holds it, and the sum over sessions does.
#include "schema/steps/Builder.h"

namespace schema::steps {

namespace {

// The kept row's key columns, and their values for the document row `row` ("NEW" or "OLD").
const char* const kKey = "Type, SessionID, InSummary, OwnMaster";

QString keyValues(const char* row) {
    return QStringLiteral("%1.Type, COALESCE(%1.SessionID, 0), "
                          "CASE WHEN %1.DSRID IS NULL THEN 0 ELSE 1 END, "
                          "CASE WHEN %1.DSRID = %1.SalesID THEN 1 ELSE 0 END")
        .arg(QLatin1String(row));
}

// The key row of `row` gains a document: the row is made when it is the key's first.
QString counted(const char* row) {
    return QStringLiteral("INSERT INTO data_DocumentCounts (%1, Documents) VALUES (%2, 1) "
                          "ON CONFLICT (%1) DO UPDATE SET Documents = data_DocumentCounts.Documents + 1")
        .arg(QLatin1String(kKey), keyValues(row));
}

// The key row of `row` loses a document; a row fallen to 0 stays.
QString uncounted(const char* row) {
    return QStringLiteral("UPDATE data_DocumentCounts SET Documents = Documents - 1 "
                          "WHERE (%1) = (%2)")
        .arg(QLatin1String(kKey), keyValues(row));
}

// An update that leaves the document under its key (most do: the trigger is on the key's columns
// only, and an edit writes them back unchanged) touches no kept row. `differs` is the driver's
// null-safe "not equal".
QString keyMoved(const char* differs) {
    return QStringLiteral("(%1) %2 (%3)").arg(keyValues("OLD"), QLatin1String(differs), keyValues("NEW"));
}

} // namespace

std::vector<Statement> step022(db::Driver driver) {
    Builder b(driver);
    b.add("CREATE TABLE data_DocumentCounts ("
          "Type VARCHAR(20) NOT NULL, "
          "SessionID INTEGER NOT NULL, "
          "InSummary SMALLINT NOT NULL, " // DSRID set: a summary's master or one of its rows
          "OwnMaster SMALLINT NOT NULL, " // DSRID is the row's own key: a summary's master
          "Documents INTEGER NOT NULL, "
          "PRIMARY KEY (Type, SessionID, InSummary, OwnMaster))");
    // A session's daily summaries in key order, so that the summary window finds its set's bounds
    // and a key's neighbours in one index step, as plain sales do (the seeks read every sale of the
    // session before).
    b.add("CREATE INDEX ix_data_SalesInfo_SummarySession ON data_SalesInfo (Type, SessionID, SalesID, DSRID) "
          "WHERE DSRID IS NOT NULL AND SalesID = DSRID");
    b.add(QStringLiteral("INSERT INTO data_DocumentCounts (%1, Documents) "
                         "SELECT %2, COUNT(*) FROM data_SalesInfo s GROUP BY %2")
              .arg(QLatin1String(kKey), keyValues("s")));
    if (driver == db::Driver::SQLite) {
        b.add(QStringLiteral("CREATE TRIGGER tr_data_SalesInfo_Counted AFTER INSERT ON data_SalesInfo "
                             "BEGIN %1; END")
                  .arg(counted("NEW")));
        b.add(QStringLiteral("CREATE TRIGGER tr_data_SalesInfo_Uncounted AFTER DELETE ON data_SalesInfo "
                             "BEGIN %1; END")
                  .arg(uncounted("OLD")));
        b.add(QStringLiteral(
                  "CREATE TRIGGER tr_data_SalesInfo_Recounted AFTER UPDATE OF Type, SessionID, DSRID "
                  "ON data_SalesInfo WHEN %1 BEGIN %2; %3; END")
                  .arg(keyMoved("IS NOT"), uncounted("OLD"), counted("NEW")));
    } else {
        b.add(QStringLiteral("CREATE FUNCTION fn_data_SalesInfo_Counts() RETURNS trigger LANGUAGE plpgsql "
                             "AS $$ BEGIN "
                             "IF TG_OP <> 'INSERT' THEN %1; END IF; "
                             "IF TG_OP <> 'DELETE' THEN %2; END IF; "
                             "RETURN NULL; END $$")
                  .arg(uncounted("OLD"), counted("NEW")));
        b.add("CREATE TRIGGER tr_data_SalesInfo_Counts AFTER INSERT OR DELETE ON data_SalesInfo "
              "FOR EACH ROW EXECUTE FUNCTION fn_data_SalesInfo_Counts()");
        b.add(QStringLiteral(
                  "CREATE TRIGGER tr_data_SalesInfo_Recounted AFTER UPDATE OF Type, SessionID, DSRID "
                  "ON data_SalesInfo FOR EACH ROW WHEN (%1) "
                  "EXECUTE FUNCTION fn_data_SalesInfo_Counts()")
                  .arg(keyMoved("IS DISTINCT FROM")));
    }
    return b.take();
}

} // namespace schema::steps
