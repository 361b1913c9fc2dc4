// Step 5: the two voucher-line views the accounting reports read: one with the account's opening
// of the voucher's session and its Urdu title, one with the voucher's origin and the session's
// current mark.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step005(db::Driver driver) {
    Builder b(driver);
    b.add("CREATE VIEW vw_VoucherDetailsWithOpening AS "
          "SELECT d.VoucherDetailID, v.VoucherID, v.VoucherNo, v.VoucherDate, v.SessionID, v.BusinessUnitID, "
          "d.AccountNo, a.AccountTitle, a.Description AS AccountTitleUrdu, "
          "COALESCE(sb.OpeningBal, 0) AS Opening, "
          "CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END AS Debit, "
          "CASE WHEN d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END AS Credit, "
          "d.DrOrCr, d.Description "
          "FROM VoucherDetails d "
          "INNER JOIN Voucher v ON v.VoucherID = d.VoucherID "
          "LEFT JOIN Accounts a ON a.AccountNo = d.AccountNo "
          "LEFT JOIN SessionBalances sb ON sb.SessionID = v.SessionID AND sb.AccountNo = d.AccountNo");
    b.add("CREATE VIEW VW_Vouchers AS "
          "SELECT v.VoucherID, v.VoucherNo, v.VoucherDate, v.SessionID, v.BusinessUnitID, v.ReadOnly, "
          "s.CurrentSession, d.VoucherDetailID, d.AccountNo, a.AccountTitle, d.DrOrCr, "
          "CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE 0 END AS Debit, "
          "CASE WHEN d.DrOrCr = 'Cr' THEN d.Amount ELSE 0 END AS Credit, "
          "CASE WHEN d.DrOrCr = 'Dr' THEN d.Amount ELSE -d.Amount END AS Amount, "
          "d.Description, v.Description AS Remarks "
          "FROM VoucherDetails d "
          "INNER JOIN Voucher v ON v.VoucherID = d.VoucherID "
          "LEFT JOIN SessionInfo s ON s.SessionID = v.SessionID "
          "LEFT JOIN Accounts a ON a.AccountNo = d.AccountNo");
    return b.take();
}

} // namespace schema::steps
