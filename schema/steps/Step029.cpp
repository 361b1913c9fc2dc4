// Step 29: every account's debits and credits of each day of a session are kept beside the lines,
// so that an opening as of a date sums the days before it instead of every line before it. The
// database keeps them in the statement that writes a line (insert, change or delete, whichever path
// writes it), so no writer can leave them behind; a book from before the step gets them built once
// from its lines.
//
// Kept: for every (SessionID, AccountNo, BalanceDate), Debit and Credit equal the sums of the
// amounts of that session's lines of the account dated that day, by side. A day whose lines were
// all removed keeps a row of noughts.
#include "schema/steps/Builder.h"

namespace schema::steps {

namespace {

// Adds the line row `row` (NEW or OLD) to its day, or takes it off (`sign` "-"): an upsert either
// way, so that a change whose triggers run in any order (a line's session and date put right by
// the session trigger after the statement wrote others) still sums to the lines.
QString delta(const char* row, const char* sign, db::Driver driver) {
    const bool sqlite = driver == db::Driver::SQLite;
    return QStringLiteral("INSERT INTO AccountDayBalances (SessionID, AccountNo, BalanceDate, Debit, Credit) "
                          "SELECT %1.SessionID, %1.AccountNo, %1.VoucherDate, "
                          "%2CASE WHEN %1.DrOrCr = 'Dr' THEN %1.Amount ELSE 0 END, "
                          "%2CASE WHEN %1.DrOrCr = 'Dr' THEN 0 ELSE %1.Amount END "
                          "WHERE %1.SessionID IS NOT NULL AND %1.VoucherDate IS NOT NULL "
                          "ON CONFLICT (SessionID, AccountNo, BalanceDate) DO UPDATE SET %3; ")
        .arg(QLatin1String(row), QLatin1String(sign),
             sqlite ? QStringLiteral("Debit = ROUND(Debit + excluded.Debit, 4), "
                                     "Credit = ROUND(Credit + excluded.Credit, 4)")
                    : QStringLiteral("Debit = AccountDayBalances.Debit + EXCLUDED.Debit, "
                                     "Credit = AccountDayBalances.Credit + EXCLUDED.Credit"));
}

} // namespace

std::vector<Statement> step029(db::Driver driver) {
    Builder b(driver);
    // On SQLite the rows are kept in their key's order, so that an account's days before a date
    // are read from one run of pages with no second look-up per day.
    b.add(QStringLiteral("CREATE TABLE AccountDayBalances ("
                         "SessionID INTEGER NOT NULL, "
                         "AccountNo INTEGER NOT NULL, "
                         "BalanceDate DATE NOT NULL, "
                         "Debit NUMERIC(19,4) NOT NULL DEFAULT 0, "
                         "Credit NUMERIC(19,4) NOT NULL DEFAULT 0, "
                         "PRIMARY KEY (SessionID, AccountNo, BalanceDate))") +
          (driver == db::Driver::SQLite ? QStringLiteral(" WITHOUT ROWID") : QString()));
    b.add("INSERT INTO AccountDayBalances (SessionID, AccountNo, BalanceDate, Debit, Credit) "
          "SELECT d.SessionID, d.AccountNo, d.VoucherDate, "
          "ROUND(SUM(CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END), 4), "
          "ROUND(SUM(CASE WHEN d.DrOrCr = 'Dr' THEN 0 ELSE d.Amount END), 4) "
          "FROM VoucherDetails d WHERE d.SessionID IS NOT NULL AND d.VoucherDate IS NOT NULL "
          "GROUP BY d.SessionID, d.AccountNo, d.VoucherDate");
    if (driver == db::Driver::SQLite) {
        // SQLite keeps a NUMERIC sum as a double: each sum is rounded back to ten-thousandths as it
        // is written, so that millions of changes leave no residue. A line written before its
        // voucher's session and date reached it is counted when they do (the session trigger's
        // update of the line).
        const QString add = delta("NEW", "", driver);
        const QString take = delta("OLD", "-", driver);
        b.add(QStringLiteral(
                  "CREATE TRIGGER tr_VoucherDetails_KeptAdded AFTER INSERT ON VoucherDetails BEGIN ") +
              add + QStringLiteral("END"));
        b.add(
            QStringLiteral(
                "CREATE TRIGGER tr_VoucherDetails_KeptChanged AFTER UPDATE OF VoucherID, AccountNo, Amount, "
                "DrOrCr, SessionID, VoucherDate ON VoucherDetails "
                "WHEN OLD.AccountNo IS NOT NEW.AccountNo OR OLD.Amount IS NOT NEW.Amount "
                "OR OLD.DrOrCr IS NOT NEW.DrOrCr OR OLD.SessionID IS NOT NEW.SessionID "
                "OR OLD.VoucherDate IS NOT NEW.VoucherDate BEGIN ") +
            take + add + QStringLiteral("END"));
        b.add(QStringLiteral(
                  "CREATE TRIGGER tr_VoucherDetails_KeptRemoved AFTER DELETE ON VoucherDetails BEGIN ") +
              take + QStringLiteral("END"));
        return b.take();
    }
    // Writers of kept days queue on one lock, taken at the first line a transaction writes and held
    // to its end: two writers of the same days in crossed orders would otherwise deadlock on their
    // rows. Every line writer holds its voucher (or the vouchers' lock) before its lines, so the
    // lock order stays one.
    b.add(QStringLiteral(
              "CREATE FUNCTION fn_VoucherDetails_Kept() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "LOCK TABLE AccountDayBalances IN SHARE ROW EXCLUSIVE MODE; "
              "IF TG_OP <> 'INSERT' THEN %1END IF; "
              "IF TG_OP <> 'DELETE' THEN %2END IF; "
              "RETURN NULL; END $$")
              .arg(delta("OLD", "-", driver), delta("NEW", "", driver)));
    b.add("CREATE TRIGGER tr_VoucherDetails_Kept AFTER INSERT OR DELETE ON VoucherDetails "
          "FOR EACH ROW EXECUTE FUNCTION fn_VoucherDetails_Kept()");
    b.add("CREATE TRIGGER tr_VoucherDetails_KeptChanged AFTER UPDATE OF VoucherID, AccountNo, Amount, "
          "DrOrCr, SessionID, "
          "VoucherDate ON VoucherDetails FOR EACH ROW "
          "WHEN (OLD.AccountNo IS DISTINCT FROM NEW.AccountNo OR OLD.Amount IS DISTINCT FROM NEW.Amount "
          "OR OLD.DrOrCr IS DISTINCT FROM NEW.DrOrCr OR OLD.SessionID IS DISTINCT FROM NEW.SessionID "
          "OR OLD.VoucherDate IS DISTINCT FROM NEW.VoucherDate) "
          "EXECUTE FUNCTION fn_VoucherDetails_Kept()");
    return b.take();
}

} // namespace schema::steps
