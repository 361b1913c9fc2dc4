// Step 17: voucher lines carry their voucher's date as they carry its session, kept by the same
// triggers, so that the sums of a period (a trial balance, the openings as of a day, a party's
// ledger) read the lines' own covering index and never look a line's voucher up for its date.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step017(db::Driver driver) {
    Builder b(driver);
    b.add("ALTER TABLE VoucherDetails ADD COLUMN VoucherDate DATE");
    b.add("UPDATE VoucherDetails SET VoucherDate = "
          "(SELECT v.VoucherDate FROM Voucher v WHERE v.VoucherID = VoucherDetails.VoucherID)");
    if (driver == db::Driver::SQLite) {
        b.add("DROP TRIGGER tr_VoucherDetails_SessionAdded");
        b.add("DROP TRIGGER tr_VoucherDetails_SessionChanged");
        b.add("DROP TRIGGER tr_Voucher_SessionLines");
        // A line whose session and date are its voucher's is left alone: a posting that writes them
        // costs no second write of the line.
        const char* kept =
            "WHEN NEW.SessionID IS NOT (SELECT v.SessionID FROM Voucher v WHERE v.VoucherID = NEW.VoucherID) "
            "OR NEW.VoucherDate IS NOT (SELECT v.VoucherDate FROM Voucher v WHERE v.VoucherID = NEW.VoucherID) "
            "BEGIN UPDATE VoucherDetails SET "
            "SessionID = (SELECT v.SessionID FROM Voucher v WHERE v.VoucherID = NEW.VoucherID), "
            "VoucherDate = (SELECT v.VoucherDate FROM Voucher v WHERE v.VoucherID = NEW.VoucherID) "
            "WHERE VoucherDetailID = NEW.VoucherDetailID; END";
        b.add(QStringLiteral("CREATE TRIGGER tr_VoucherDetails_SessionAdded AFTER INSERT ON VoucherDetails ") +
              QString::fromLatin1(kept));
        b.add(QStringLiteral("CREATE TRIGGER tr_VoucherDetails_SessionChanged AFTER UPDATE OF VoucherID, "
                             "SessionID, VoucherDate ON VoucherDetails ") +
              QString::fromLatin1(kept));
        b.add("CREATE TRIGGER tr_Voucher_SessionLines AFTER UPDATE OF SessionID, VoucherDate ON Voucher "
              "WHEN OLD.SessionID IS NOT NEW.SessionID OR OLD.VoucherDate IS NOT NEW.VoucherDate "
              "BEGIN UPDATE VoucherDetails SET SessionID = NEW.SessionID, VoucherDate = NEW.VoucherDate "
              "WHERE VoucherID = NEW.VoucherID; END");
    } else {
        b.add("CREATE OR REPLACE FUNCTION fn_VoucherDetails_Session() RETURNS trigger LANGUAGE plpgsql AS $$ "
              "BEGIN SELECT v.SessionID, v.VoucherDate INTO NEW.SessionID, NEW.VoucherDate "
              "FROM Voucher v WHERE v.VoucherID = NEW.VoucherID; RETURN NEW; END $$");
        b.add("DROP TRIGGER tr_VoucherDetails_Session ON VoucherDetails");
        b.add("CREATE TRIGGER tr_VoucherDetails_Session BEFORE INSERT OR UPDATE OF VoucherID, SessionID, "
              "VoucherDate ON VoucherDetails FOR EACH ROW EXECUTE FUNCTION fn_VoucherDetails_Session()");
        b.add("CREATE OR REPLACE FUNCTION fn_Voucher_SessionLines() RETURNS trigger LANGUAGE plpgsql AS $$ "
              "BEGIN UPDATE VoucherDetails SET SessionID = NEW.SessionID, VoucherDate = NEW.VoucherDate "
              "WHERE VoucherID = NEW.VoucherID; RETURN NULL; END $$");
        b.add("DROP TRIGGER tr_Voucher_SessionLines ON Voucher");
        b.add("CREATE TRIGGER tr_Voucher_SessionLines AFTER UPDATE OF SessionID, VoucherDate ON Voucher "
              "FOR EACH ROW WHEN (OLD.SessionID IS DISTINCT FROM NEW.SessionID "
              "OR OLD.VoucherDate IS DISTINCT FROM NEW.VoucherDate) "
              "EXECUTE FUNCTION fn_Voucher_SessionLines()");
    }
    // Covers the sums of a session's period per account (in account order, so that they group
    // without a sort) and one account's lines of a period with their vouchers. It serves every
    // reader of the session index it replaces.
    b.add("DROP INDEX ix_VoucherDetails_SessionAccount");
    b.add("CREATE INDEX ix_VoucherDetails_SessionAccountDate ON VoucherDetails "
          "(SessionID, AccountNo, VoucherDate, DrOrCr, Amount, VoucherID)");
    return b.take();
}

} // namespace schema::steps
