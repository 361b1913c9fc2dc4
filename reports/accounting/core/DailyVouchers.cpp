/*
 * Turns the filters and a voucher choice into a filled report. The query function builds SQL text
 * and its bound values side by side; the report function runs it, picks the template and sets the
 * formulas. The style must stay the same through both steps, since it decides the columns, the row
 * order and what each formula number means.
 */
#include "reports/accounting/core/DailyVouchers.h"

#include "documents/core/DocumentKinds.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "reports/accounting/core/Ledgers.h"
#include "platform/db/Literals.h"

namespace reports::accounting {

namespace {

using db::str;

// The document's number prefix by its type, as the kinds table gives it (a type several kinds share
// takes the first's); a purchase return, which no kind writes, keeps its own, and any other type
// shows "SR-".
Statement numberPrefixByType() {
    Statement s;
    s.add(str("(CASE data_SalesInfo.Type"));
    QStringList seen;
    for (const documents::DocumentKind& kind : documents::documentKinds())
        for (const QString& type : kind.types) {
            // CASE stops at its first match, so a second branch for the same type could never be
            // reached.
            if (seen.contains(type))
                continue;
            seen << type;
            s.add(str(" WHEN ? THEN CAST(? AS VARCHAR(10))"), {type, kind.numberPrefix});
        }
    s.add(str(" WHEN 'PRETURN' THEN 'PR-' ELSE 'SR-' END)"));
    return s;
}

} // namespace

Statement dailyVouchersQuery(const frame::ReportFilters& filters, const VoucherChoice& choice) {
    Statement s;
    if (choice.style == DailyVouchersStyle::C) {
        // Each document's number under its own type's prefix.
        s.add(str("SELECT VW_Vouchers.VoucherID, VW_Vouchers.VoucherDate, VW_Vouchers.VoucherNo, "
                  "VW_Vouchers.AccountNo, "
                  "VW_Vouchers.AccountTitle, VW_Vouchers.Debit, VW_Vouchers.Credit, VW_Vouchers.DrOrCr, "
                  "VW_Vouchers.Description, "
                  "CASE WHEN data_SalesInfo.SalesID IS NULL THEN NULL ELSE "));
        // These placeholders stand in the select list, so their values must be added before those
        // of the WHERE clause: binding goes by position.
        s.add(numberPrefixByType());
        // The LEFT JOIN keeps vouchers that no document names, with a null SalesVNo; a voucher
        // named by two documents would have its lines listed twice.
        s.add(str(" || CAST(data_SalesInfo.SalesVNo AS VARCHAR(20)) END AS SalesVNo "
                  "FROM VW_Vouchers LEFT JOIN data_SalesInfo ON VW_Vouchers.VoucherID = "
                  "data_SalesInfo.CashVoucherID "
                  "WHERE (0 = 0)"));
        if (choice.cashTypeChosen)
            s.add(str(" AND (VW_Vouchers.AccountNo <> ?)"), {qlonglong(frame::AppSettings.Cash)});
    } else {
        s.add(str("SELECT VW_Vouchers.VoucherID, VW_Vouchers.VoucherDate, VW_Vouchers.VoucherNo, "
                  "VW_Vouchers.AccountNo, "
                  "VW_Vouchers.AccountTitle, VW_Vouchers.Debit, VW_Vouchers.Credit, VW_Vouchers.DrOrCr, "
                  "VW_Vouchers.Description FROM VW_Vouchers WHERE (0 = 0)"));
    }
    // A line whose ReadOnly is null equals neither 1 nor 0, so it shows only under All.
    if (choice.origin != VoucherOrigin::All)
        s.add(str(" AND (VW_Vouchers.ReadOnly = ?)"), {choice.origin == VoucherOrigin::Posted ? 1 : 0});
    // The hyphen ends the prefix: "CP" becomes the pattern "CP-%", which finds CP-12 but not
    // CPV-12. A typed % or _ is escaped with '!' and matches only itself.
    if (!choice.typePrefix.isEmpty())
        s.add(str(" AND (UPPER(VW_Vouchers.VoucherNo) LIKE UPPER(?) ESCAPE '!')"),
              {likeStartingWith(choice.typePrefix + QLatin1Char('-'))});
    s.add(filterClauses(FilterColumns::of(str("VW_Vouchers")), filters));
    s.add(choice.style == DailyVouchersStyle::C
              ? str(" ORDER BY VW_Vouchers.VoucherDate, VW_Vouchers.VoucherNo, VW_Vouchers.VoucherDetailID")
              : str(" ORDER BY VW_Vouchers.VoucherDate, VW_Vouchers.VoucherID, VW_Vouchers.VoucherDetailID"));
    return s;
}

QString dailyVouchersCriteria(const frame::ReportFilters& filters) {
    frame::ReportFilters oneDay = filters;
    // Two unset dates are equal as well; clearing To then changes nothing.
    if (oneDay.to == oneDay.from)
        oneDay.to = QDate();
    return criteriaText(oneDay, true);
}

std::unique_ptr<report::Report> dailyVouchersReport(const frame::ReportFilters& filters,
                                                    const VoucherChoice& choice) {
    const Statement query = dailyVouchersQuery(filters, choice);
    // Debit and Credit, counted from 0, in both select lists; a column added before them must
    // shift these numbers.
    const report::Rows rows = reportRows(db::Recordset::open(query.text, query.params), {5, 6});
    const auto& settings = frame::AppSettings;
    std::unique_ptr<report::Report> rpt;
    // A new style needs its own case, since rpt is still null after the switch otherwise and is
    // used at once.
    switch (choice.style) {
    case DailyVouchersStyle::A:
        rpt = ravelko::instance().rpt_DailyVouchersReports();
        break;
    case DailyVouchersStyle::B:
        rpt = ravelko::instance().rpt_DailyVoucherReport();
        break;
    case DailyVouchersStyle::C:
        rpt = ravelko::instance().rpt_DailyVoucherReport3();
        break;
    }
    rpt->ReportTitle(str("Daily Vouchers Report"));
    rpt->Database().SetDataSource(rows);
    rpt->FormulaFields().Item(1).Text = settings.CompanyName;
    if (choice.style == DailyVouchersStyle::C) {
        rpt->FormulaFields().Item(2).Text = dailyVouchersCriteria(filters);
        rpt->FormulaFields().Item(3).Text = settings.LetterHeadFooter;
        rpt->FormulaFields().Item(4).Text = 2;
    } else {
        // These layouts take the two dates as separate values, an unset one as empty text, so the
        // footer moves to formula 4 from style C's 3.
        rpt->FormulaFields().Item(2).Text =
            filters.from.isValid() ? QVariant(filters.from) : QVariant(QString());
        rpt->FormulaFields().Item(3).Text = filters.to.isValid() ? QVariant(filters.to) : QVariant(QString());
        rpt->FormulaFields().Item(4).Text = settings.LetterHeadFooter;
    }
    return rpt;
}

} // namespace reports::accounting
