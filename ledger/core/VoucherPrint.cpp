/*
 * Builds the report of one voucher. The two flags of VoucherLayout steer everything: they shape
 * the SQL in printQuery(), the parameters bound to it, the report layout and the header texts.
 * printQuery() and makeVoucherReport() therefore have to agree on the number and order of the
 * placeholders; a change to one needs the matching change in the other.
 */
#include "ledger/core/VoucherPrint.h"

#include "frame/core/AppSettings.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"

#include <QLocale>

namespace ledger {

namespace {

// Ten columns in the layouts' order. The cash and journal prints carry the company name where the
// bank prints carry the voucher's business unit; none depends on a company profile row.
QString printQuery(const VoucherLayout& layout) {
    // Both choices end up under the alias BusinessUnitTitle, so the layouts read the same column
    // whichever one supplies it.
    const QString unit = layout.bankHeader ? QStringLiteral("gen_BusinessUnitsInfo.BusinessUnitTitle")
                                         : QStringLiteral("CAST(? AS VARCHAR(200))");
    // The left joins keep a voucher line whose session, business unit or account row is missing;
    // its columns from that table are then null.
    QString sql = QStringLiteral(
                      "SELECT SessionInfo.SessionTitle, %1 AS BusinessUnitTitle, Voucher.VoucherDate, "
                      "Voucher.VoucherNo, Voucher.Description, Accounts.AccountNo, Accounts.AccountTitle, "
                      "VoucherDetails.DrOrCr, VoucherDetails.Amount, VoucherDetails.Description AS DetailRemarks "
                      "FROM VoucherDetails INNER JOIN Voucher ON VoucherDetails.VoucherID = Voucher.VoucherID "
                      "LEFT JOIN SessionInfo ON Voucher.SessionID = SessionInfo.SessionID "
                      "LEFT JOIN gen_BusinessUnitsInfo ON Voucher.BusinessUnitID = gen_BusinessUnitsInfo.BusinessUnitID "
                      "LEFT JOIN Accounts ON VoucherDetails.AccountNo = Accounts.AccountNo "
                      "WHERE VoucherDetails.VoucherID = ?")
                      .arg(unit);
    // The cash prints leave out the contra lines on the cash account and list the rest by title.
    if (layout.cashReport)
        sql += QStringLiteral(" AND VoucherDetails.AccountNo <> ? ORDER BY Accounts.AccountTitle, "
                              "VoucherDetails.VoucherDetailID");
    else
        sql += QStringLiteral(" ORDER BY VoucherDetails.VoucherDetailID");
    return sql;
}

} // namespace

VoucherLayout journalLayout(const QString& title) {
    return {false, false, title.isEmpty() ? QString::fromLatin1(kJournalTitle) : title,
            QString::fromLatin1(kJournalCriteria)};
}

// The fixed English locale keeps month names independent of the workstation's language: 5 March
// 2024 under the journal prefix reads "Dated: 05-Mar-2024".
QString criteriaText(const VoucherLayout& layout, const QDate& date) {
    return layout.criteriaPrefix +
           QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy"));
}

std::unique_ptr<report::Report> makeVoucherReport(const VoucherLayout& layout, const PrintRequest& request) {
    const auto& settings = frame::AppSettings;
    QVariantList params;
    // Parameters go in the order their marks stand in the SQL. A cash layout without bankHeader
    // binds company name, voucher, cash account; a bank layout on the journal report binds the
    // voucher alone.
    if (!layout.bankHeader)
        params << settings.CompanyName;
    params << request.voucherId;
    if (layout.cashReport)
        params << settings.Cash;
    const db::Recordset rows = db::Recordset::open(printQuery(layout), params);
    if (rows.isEmpty())
        return nullptr;

    auto rpt = layout.cashReport ? ravelko::instance().rpt_CPV_Stlyle1_Report()
                               : ravelko::instance().rpt_JV_Stlyle1_Report();
    rpt->Database().SetDataSource(rows);
    const QString& title = layout.reportTitle;
    rpt->ReportTitle(title);
    QString company = settings.CompanyName;
    // The unit's title replaces the company name only for a bank layout, with the setting on and a
    // title given; otherwise the company name stays.
    if (layout.bankHeader && settings.ShowBUTitleAsCompanyName && !request.businessUnitTitle.isEmpty())
        company = request.businessUnitTitle;
    rpt->FormulaFields().Item(1).Text = company;
    rpt->FormulaFields().Item(2).Text =
        layout.cashReport && request.styleOne ? title : criteriaText(layout, request.date);
    rpt->FormulaFields().Item(3).Text = settings.LetterHeadFooter;
    return rpt;
}

} // namespace ledger
