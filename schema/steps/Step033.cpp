// Step 33: the ledger view takes a line's session and date from the line itself. The line keeps its
// voucher's (step 17's triggers), and the line's own columns are the ones the session-account-date
// index holds: one account's ledger of a period is read from that account's lines, where filtering
// on the voucher's columns drove it from every voucher of the period.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step033(db::Driver driver) {
    Builder b(driver);
    b.add("DROP VIEW vw_VoucherDetailsWithOpening");
    b.add("CREATE VIEW vw_VoucherDetailsWithOpening AS "
          "SELECT d.VoucherDetailID, v.VoucherID, v.VoucherNo, d.VoucherDate, d.SessionID, v.BusinessUnitID, "
          "d.AccountNo, a.AccountTitle, a.Description AS AccountTitleUrdu, "
          "COALESCE(sb.OpeningBal, 0) AS Opening, "
          "CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END AS Debit, "
          "CASE WHEN d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END AS Credit, "
          "d.DrOrCr, d.Description "
          "FROM VoucherDetails d "
          "INNER JOIN Voucher v ON v.VoucherID = d.VoucherID "
          "LEFT JOIN Accounts a ON a.AccountNo = d.AccountNo "
          "LEFT JOIN SessionBalances sb ON sb.SessionID = d.SessionID AND sb.AccountNo = d.AccountNo");
    return b.take();
}

} // namespace schema::steps
