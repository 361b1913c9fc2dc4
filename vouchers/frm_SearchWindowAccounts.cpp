/*
 * Turns a kind number from 0 to 8 into a search over vouchers, or over the staff advances and
 * salaries that point at a voucher. The constructor hands the kind's caption, prefix and columns
 * to the base's Form_Load, and each search looks the kind up again to build its SQL. The text
 * grows by appended conditions, with values bound in the order of their question marks.
 * resultFields() names the query's columns in the order of kColumns, so the two have to change
 * together.
 */
#include "vouchers/frm_SearchWindowAccounts.h"

#include "frame/core/AppSettings.h"

#include <QLineEdit>

namespace {

// Decides which table the search starts from, what a typed number is compared with and which key
// goes back to the caller.
enum class Family { VoucherLines, StaffAdvances, StaffSalaries };

struct VoucherKind {
    QString caption;
    QString prefix;
    Family family;
    QString advanceType; // staff advances only
};

std::optional<VoucherKind> voucherKind(int kind) {
    switch (kind) {
    case 0:
        return VoucherKind{QStringLiteral("Search Window - Cash Payment Vouchers"),
                           QStringLiteral("CP-"),
                           Family::VoucherLines,
                           {}};
    case 1:
        return VoucherKind{QStringLiteral("Search Window - Cash Receipt Vouchers"),
                           QStringLiteral("CR-"),
                           Family::VoucherLines,
                           {}};
    case 2:
        return VoucherKind{QStringLiteral("Search Window - Bank Payment Vouchers"),
                           QStringLiteral("BP-"),
                           Family::VoucherLines,
                           {}};
    case 3:
        return VoucherKind{QStringLiteral("Search Window - Bank Receipt Vouchers"),
                           QStringLiteral("BR-"),
                           Family::VoucherLines,
                           {}};
    case 4:
        return VoucherKind{QStringLiteral("Search Window - Journal Vouchers"),
                           QStringLiteral("JV-"),
                           Family::VoucherLines,
                           {}};
    case 5:
        return VoucherKind{QStringLiteral("Search Window - Accounts Opeinig Balances"),
                           QStringLiteral("CP-"),
                           Family::VoucherLines,
                           {}};
    // Kinds 6 and 7 read the same table, so advanceType is what keeps advances and repayments
    // apart.
    case 6:
        return VoucherKind{QStringLiteral("Search Window - Staff Advance Voucher"), QStringLiteral("CP-"),
                           Family::StaffAdvances, QStringLiteral("ADVANCE")};
    case 7:
        return VoucherKind{QStringLiteral("Search Window - Staff Adv. Return Voucher"), QStringLiteral("CR-"),
                           Family::StaffAdvances, QStringLiteral("REPAY")};
    case 8:
        return VoucherKind{QStringLiteral("Search Window - Staff Salary Voucher"),
                           QStringLiteral("CP-"),
                           Family::StaffSalaries,
                           {}};
    default:
        return std::nullopt;
    }
}

// Cash, receipt and journal vouchers carry no business unit, so their search starts without one.
bool writesBusinessUnit(int kind) {
    return kind != 0 && kind != 1 && kind != 4;
}

// Three entries for each of the seven columns, the first being its heading.
const QVariantList kColumns{QStringLiteral("ID"),          0,    1, QStringLiteral("Session"),       1850, 1,
                            QStringLiteral("V.No"),        1200, 4, QStringLiteral("V.Date"),        1300, 4,
                            QStringLiteral("Amount"),      1100, 4, QStringLiteral("Business Unit"), 2250, 1,
                            QStringLiteral("Description"), 2600, 1};

// Shared by the three statements. The voucher line search repeats these columns in its GROUP BY,
// so a column added here is needed there too. Date and number must stay selected, because some
// databases refuse to sort a SELECT DISTINCT by anything else.
const QString kVoucherColumns =
    QStringLiteral("Voucher.VoucherID, Voucher.VoucherNo, Voucher.VoucherDate, SessionInfo.SessionTitle, "
                   "gen_BusinessUnitsInfo.BusinessUnitTitle, Voucher.Description AS MasterDescription, "
                   "Voucher.DailyBalancesID, "
                   "Voucher.SessionID, Voucher.BusinessUnitID");
// Left joins keep a voucher whose session or business unit finds no match, such as a cash voucher
// without a unit; that title is then null.
const QString kVoucherJoins = QStringLiteral(
    " LEFT JOIN SessionInfo ON Voucher.SessionID = SessionInfo.SessionID"
    " LEFT JOIN gen_BusinessUnitsInfo ON Voucher.BusinessUnitID = gen_BusinessUnitsInfo.BusinessUnitID");
const QString kVoucherOrder = QStringLiteral(" ORDER BY Voucher.VoucherDate, Voucher.VoucherNo");

} // namespace

frm_SearchWindowAccounts::frm_SearchWindowAccounts(QWidget* callingObject, int selectedSearchWindow,
                                                   QWidget* parent)
    : SearchWindowBase(QStringLiteral("frm_SearchWindowAccounts"), callingObject, selectedSearchWindow,
                       parent) {
    // In this body virtual calls reach this class's overrides, which they would not do inside the
    // base constructor, so Form_Load is called from here.
    const std::optional<VoucherKind> kind = voucherKind(selectedSearchWindow);
    // The opening balances list the same columns as the other voucher kinds.
    Form_Load(kind ? std::optional<Kind>(Kind{kind->caption, kind->prefix, kColumns}) : std::nullopt, {});
}

frm_SearchWindowAccounts* frm_SearchWindowAccounts::open(QWidget* callingObject, int selectedSearchWindow) {
    // The window deletes itself on closing, so a caller that keeps the pointer should hold it in a
    // QPointer.
    auto* window = new frm_SearchWindowAccounts(callingObject, selectedSearchWindow);
    showWindow(window);
    return window;
}

void frm_SearchWindowAccounts::escapePressed() {
    // Only "&Cancel" closes the voucher search.
}

std::optional<frame::SearchWindowBase::Statement> frm_SearchWindowAccounts::searchStatement() const {
    const std::optional<VoucherKind> kind = voucherKind(gSelectedSearchWindow());
    if (!kind)
        return std::nullopt;
    Statement statement;
    switch (kind->family) {
    // Grouping gives one row per voucher. A payment of 250.5 from cash to rent has one line off
    // the cash account and shows 250.5; a bank payment of 300 has two and shows 600, since both
    // sides are added up. A voucher with nothing but cash lines loses them to the WHERE and is not
    // listed.
    case Family::VoucherLines: {
        // Only the lines off the cash account count, in the listing and in the amount.
        statement.sql = QStringLiteral("SELECT DISTINCT ") + kVoucherColumns +
                        QStringLiteral(", SUM(VoucherDetails.Amount) AS NetAmount "
                                       "FROM VoucherDetails INNER JOIN Voucher ON VoucherDetails.VoucherID = "
                                       "Voucher.VoucherID") +
                        kVoucherJoins +
                        QStringLiteral(" WHERE VoucherDetails.AccountNo <> ?"
                                       " GROUP BY Voucher.VoucherID, Voucher.VoucherNo, Voucher.VoucherDate, "
                                       "SessionInfo.SessionTitle, gen_BusinessUnitsInfo.BusinessUnitTitle, "
                                       "Voucher.Description, Voucher.DailyBalancesID, Voucher.SessionID, "
                                       "Voucher.BusinessUnitID HAVING 0 = 0");
        // Belongs to the question mark in the WHERE, so it must be bound before the values of the
        // conditions appended below.
        statement.params << static_cast<qint64>(frame::AppSettings.Cash);
        const QString prefix = txt_VNo->text();
        if (!prefix.isEmpty()) {
            // HAVING 0 = 0 lets each further condition start with AND. These conditions act on
            // grouped rows, so a plain column used in them has to stand in the GROUP BY.
            statement.sql += QStringLiteral(" AND UPPER(Voucher.VoucherNo) LIKE UPPER(?)");
            statement.params << QStringLiteral("%") + prefix + QStringLiteral("%");
        }
        // The typed text is the number part: 12 finds CP-12, never CP-120.
        if (refNoTyped()) {
            // An equality, so % and _ in the typed text stand for themselves, and 012 does not
            // find CP-12.
            statement.sql += QStringLiteral(" AND UPPER(TRIM(Voucher.VoucherNo)) = UPPER(TRIM(?))");
            statement.params << prefix + txt_refNo->text();
        }
        appendCommonConditions(statement, QStringLiteral("Voucher.SessionID"),
                               QStringLiteral("Voucher.BusinessUnitID"),
                               QStringLiteral("Voucher.VoucherDate"));
        break;
    }
    case Family::StaffAdvances:
        statement.sql =
            QStringLiteral("SELECT DISTINCT ") + kVoucherColumns +
            QStringLiteral(", data_EmpAdvanceInfo.AdvanceID FROM data_EmpAdvanceInfo INNER JOIN Voucher "
                           "ON data_EmpAdvanceInfo.AccountVoucherID = Voucher.VoucherID") +
            kVoucherJoins +
            QStringLiteral(" WHERE Voucher.VoucherID > 0 "
                           "AND UPPER(TRIM(data_EmpAdvanceInfo.AdvanceType)) = UPPER(TRIM(?))");
        statement.params << kind->advanceType;
        // The number is the advance's own, not the voucher's: 7 can find an advance booked as
        // CP-30.
        if (refNoTyped()) {
            statement.sql += QStringLiteral(" AND data_EmpAdvanceInfo.AdvanceVNo = ?");
            statement.params << typedRefNo();
        }
        appendCommonConditions(statement, QStringLiteral("Voucher.SessionID"),
                               QStringLiteral("Voucher.BusinessUnitID"),
                               QStringLiteral("Voucher.VoucherDate"));
        break;
    case Family::StaffSalaries:
        statement.sql =
            QStringLiteral("SELECT DISTINCT ") + kVoucherColumns +
            QStringLiteral(", data_EmpSalaryInfo.SalaryID FROM data_EmpSalaryInfo INNER JOIN Voucher "
                           "ON data_EmpSalaryInfo.AccountVoucherID = Voucher.VoucherID") +
            kVoucherJoins + QStringLiteral(" WHERE data_EmpSalaryInfo.SalaryID > 0");
        if (refNoTyped()) {
            statement.sql += QStringLiteral(" AND data_EmpSalaryInfo.SalaryVNo = ?");
            statement.params << typedRefNo();
        }
        // Session, unit and date are the salary's own. A salary dated 25 July stays out of a
        // search up to 10 July even if its voucher is dated 9 July.
        appendCommonConditions(statement, QStringLiteral("data_EmpSalaryInfo.SessionID"),
                               QStringLiteral("data_EmpSalaryInfo.BusinessUnitID"),
                               QStringLiteral("data_EmpSalaryInfo.SalaryDate"));
        break;
    }
    // Every kind in one order, so the list reads the same on every database.
    statement.sql += kVoucherOrder;
    return statement;
}

// Each name has to match a column or alias that searchStatement() selects for the same family.
QStringList frm_SearchWindowAccounts::resultFields() const {
    const std::optional<VoucherKind> kind = voucherKind(gSelectedSearchWindow());
    QString key = QStringLiteral("VoucherID");
    QString amount = QStringLiteral("NetAmount");
    if (kind && kind->family != Family::VoucherLines) {
        // Staff documents list their vouchers without an amount.
        key =
            kind->family == Family::StaffAdvances ? QStringLiteral("AdvanceID") : QStringLiteral("SalaryID");
        // The empty name keeps its position, so the later fields stay under their headings while
        // the amount cell shows nothing.
        amount.clear();
    }
    return {key,
            QStringLiteral("SessionTitle"),
            QStringLiteral("VoucherNo"),
            QStringLiteral("VoucherDate"),
            amount,
            QStringLiteral("BusinessUnitTitle"),
            QStringLiteral("MasterDescription")};
}

QString frm_SearchWindowAccounts::businessUnitOrder() const {
    return QStringLiteral("BusinessUnitID");
}

bool frm_SearchWindowAccounts::preselectsBusinessUnit() const {
    return writesBusinessUnit(gSelectedSearchWindow());
}
