// Step 7: voucher and document lines carry their head's session, so that a balance in a session
// reads only that session's lines of the account (one covering index), a whole-book balance reads
// each line once and a carry-forward reads only the closed session's lines; and the series of a
// voucher number is found through an index.
#include "schema/steps/Builder.h"

namespace schema::steps {

namespace {

// A line table whose rows carry their head's session, and the names its triggers take.
struct LineTable {
    const char* lines;   // the line table
    const char* lineKey; // its key
    const char* head;    // the table of the lines' heads
    const char* headKey; // the head's key, which the line holds too
};

// Every %1 to %4 replaced, also where a statement leaves one of them out (arg() would shift them).
QString fill(const char* text, const LineTable& t) {
    return QString::fromLatin1(text)
        .replace(QLatin1String("%1"), QLatin1String(t.lines))
        .replace(QLatin1String("%2"), QLatin1String(t.lineKey))
        .replace(QLatin1String("%3"), QLatin1String(t.head))
        .replace(QLatin1String("%4"), QLatin1String(t.headKey));
}

// The database keeps a line's session equal to its head's, whoever writes the line or the head.
// %1 the line table, %2 its key, %3 the head table, %4 the head's key.
void lineSession(Builder& b, db::Driver driver, const LineTable& t) {
    b.add(fill("ALTER TABLE %1 ADD COLUMN SessionID INTEGER", t));
    b.add(fill("UPDATE %1 SET SessionID = (SELECT h.SessionID FROM %3 h WHERE h.%4 = %1.%4)", t));
    if (driver == db::Driver::SQLite) {
        const char* kept =
            "WHEN NEW.SessionID IS NOT (SELECT h.SessionID FROM %3 h WHERE h.%4 = NEW.%4) "
            "BEGIN UPDATE %1 SET SessionID = (SELECT h.SessionID FROM %3 h WHERE h.%4 = NEW.%4) "
            "WHERE %2 = NEW.%2; END";
        b.add(fill("CREATE TRIGGER tr_%1_SessionAdded AFTER INSERT ON %1 ", t) + fill(kept, t));
        b.add(fill("CREATE TRIGGER tr_%1_SessionChanged AFTER UPDATE OF %4, SessionID ON %1 ", t) +
              fill(kept, t));
        b.add(fill("CREATE TRIGGER tr_%3_SessionLines AFTER UPDATE OF SessionID ON %3 "
                   "BEGIN UPDATE %1 SET SessionID = NEW.SessionID WHERE %4 = NEW.%4; END",
                   t));
        return;
    }
    b.add(fill("CREATE FUNCTION fn_%1_Session() RETURNS trigger LANGUAGE plpgsql AS $$ "
               "BEGIN NEW.SessionID := (SELECT h.SessionID FROM %3 h WHERE h.%4 = NEW.%4); "
               "RETURN NEW; END $$",
               t));
    b.add(fill("CREATE TRIGGER tr_%1_Session BEFORE INSERT OR UPDATE OF %4, SessionID ON %1 "
               "FOR EACH ROW EXECUTE FUNCTION fn_%1_Session()",
               t));
    b.add(fill("CREATE FUNCTION fn_%3_SessionLines() RETURNS trigger LANGUAGE plpgsql AS $$ "
               "BEGIN UPDATE %1 SET SessionID = NEW.SessionID WHERE %4 = NEW.%4; RETURN NULL; END $$",
               t));
    b.add(fill("CREATE TRIGGER tr_%3_SessionLines AFTER UPDATE OF SessionID ON %3 "
               "FOR EACH ROW EXECUTE FUNCTION fn_%3_SessionLines()",
               t));
}

} // namespace

std::vector<Statement> step007(db::Driver driver) {
    Builder b(driver);
    lineSession(b, driver, {"VoucherDetails", "VoucherDetailID", "Voucher", "VoucherID"});
    lineSession(b, driver, {"data_SalesDetailInfo", "SalesDetailID", "data_SalesInfo", "SalesID"});
    // Covers a balance: the session's lines of one account, their side, amount and voucher (whose
    // date a balance as of a day reads).
    b.add("CREATE INDEX ix_VoucherDetails_SessionAccount ON VoucherDetails "
          "(SessionID, AccountNo, DrOrCr, Amount, VoucherID)");
    // Covers the stock a session's documents moved, which the carry-forward sums.
    b.add("CREATE INDEX ix_data_SalesDetailInfo_SessionProduct ON data_SalesDetailInfo "
          "(SessionID, ProductID, SalesID, Quantity)");

    // The lines summed once, grouped; an opening row takes its own group.
    b.add("DROP VIEW CurrentAccountsBalance");
    b.add("CREATE VIEW CurrentAccountsBalance AS "
          "SELECT sb.AccountNo, sb.SessionID, sb.OpeningBal, "
          "sb.OpeningBal + COALESCE(t.Movement, 0) AS CurrentBalance "
          "FROM SessionBalances sb "
          "LEFT JOIN (SELECT d.SessionID, d.AccountNo, "
          "SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END) AS Movement "
          "FROM VoucherDetails d GROUP BY d.SessionID, d.AccountNo) t "
          "ON t.SessionID = sb.SessionID AND t.AccountNo = sb.AccountNo");

    // A series is the number's first three characters ("JV-"); its highest number is the longest of
    // its numbers, and among those the last in order.
    b.add("CREATE INDEX ix_Voucher_Series ON Voucher "
          "(SUBSTR(VoucherNo, 1, 3), SessionID, LENGTH(VoucherNo), VoucherNo)");
    return b.take();
}

} // namespace schema::steps
