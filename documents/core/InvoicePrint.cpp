#include "documents/core/InvoicePrint.h"

#include "frame/core/AppSettings.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"

#include <QStringList>

namespace documents {

namespace {

const char* kEnglishQuery =
    "SELECT si.SessionTitle, bu.BusinessUnitTitle, p.PartyCode, %1 AS PartyTitle, s.SalesVNo, s.SalesDate, "
    "c.CarrierCode, c.CarrierTitle, e.EmployeeCode, e.EmployeeName, s.BillDate, s.BillNo, s.BilityNo, "
    "s.Description, pr.ProductCode, pr.ProductTitle, u.UnitTitle, d.Quantity, d.UnitRate, d.Weight, "
    "s.Bardana, "
    "s.Commission, s.Tulai, s.GrossAmount, s.SpecicalDiscount, s.CashReceived, "
    // Past the design's columns, the line amount and the total as stored, and the charges the second
    // sales layout keeps in the gross without a box here (Bhrti, Loading, Kraya), summed; the page
    // prints what rounding the gross to whole units left beside them, so that it adds up.
    "d.Amount, s.TotalAmount, ROUND(COALESCE(s.Munshiana, 0) + COALESCE(s.Telephone, 0) + "
    "COALESCE(s.Dara, 0), 4) AS OtherCharges "
    "FROM data_SalesInfo s "
    "LEFT JOIN Employees e ON e.EmployeeID = s.EmployeeID "
    "LEFT JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID "
    "LEFT JOIN data_SalesDetailInfo d ON d.SalesID = s.SalesID "
    "LEFT JOIN SessionInfo si ON si.SessionID = s.SessionID "
    "LEFT JOIN gen_BusinessUnitsInfo bu ON bu.BusinessUnitID = s.BusinessUnitID "
    "LEFT JOIN gen_CarrierInfo c ON c.TransporterID = s.TransporterID "
    "LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
    "LEFT JOIN gen_Units u ON u.UnitId = pr.UnitID "
    "WHERE s.SalesID = ? ORDER BY d.SalesDetailID";

const char* kUrduQuery =
    "SELECT s.SalesID, s.SalesVNo, s.SalesDate, p.Address AS PartyTitle, s.BillDate, s.VehicleNo, "
    "%1, s.GrossAmount, s.SpecicalDiscount, "
    "COALESCE(NULLIF(TRIM(pr.Description), ''), pr.ProductTitle) AS ProductTitle, d.Quantity, "
    "d.Weight, d.UnitRate, d.Amount, d.LotNo, d.DDate "
    "FROM data_SalesInfo s "
    "LEFT JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID "
    "LEFT JOIN data_SalesDetailInfo d ON d.SalesID = s.SalesID "
    "LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
    "WHERE s.SalesID = ? ORDER BY d.SalesDetailID";

// The charge lines of the Urdu layout, KrayaTruck to Dara, from the columns each kind stores them in;
// a charge without a figure prints 0 as the others do, not a blank line.
const char* kStoredCharges = "COALESCE(s.Expense, 0) AS KrayaTruck, COALESCE(s.Tulai, 0) AS Utrai, "
                             "COALESCE(s.MasjidFund, 0) AS MasjidFund, "
                             "COALESCE(s.Bardana, 0) AS Bardana, COALESCE(s.Commission, 0) AS Commission, "
                             "COALESCE(s.Dlali, 0) AS Dlali, "
                             "COALESCE(s.Munshiana, 0) AS Munshiana, COALESCE(s.Telephone, 0) AS Telephone, "
                             "COALESCE(s.Dara, 0) AS Dara";
// The second sales layout keeps Kraya in Dara, Bhrti in Munshiana and Loading in Telephone; its
// brokery stands outside the gross, so the bill's charges add up to it only without the brokery.
const char* kSecondSalesCharges =
    "COALESCE(s.Dara, 0) AS KrayaTruck, COALESCE(s.Tulai, 0) AS Utrai, COALESCE(s.MasjidFund, 0) AS "
    "MasjidFund, "
    "COALESCE(s.Bardana, 0) AS Bardana, COALESCE(s.Commission, 0) AS Commission, 0 AS Dlali, 0 AS Munshiana, "
    "COALESCE(s.Munshiana, 0) AS Telephone, COALESCE(s.Telephone, 0) AS Dara";

} // namespace

QStringList printStyles() {
    return {QStringLiteral("Style-1"), QStringLiteral("Style-2"), QStringLiteral("Style-3")};
}

db::Recordset urduDocumentRows(qint64 salesId, UrduCharges charges) {
    const char* columns = charges == UrduCharges::SecondSalesLayout ? kSecondSalesCharges : kStoredCharges;
    return db::Recordset::open(QString::fromLatin1(kUrduQuery).arg(QLatin1String(columns)), {salesId});
}

std::unique_ptr<report::Report> PrintInvoice(int styleIndex, qint64 salesId, const InvoiceTitles& titles,
                                             bool customerAsParty, UrduCharges charges) {
    const bool urdu = styleIndex == 2;
    // A blank customer name prints the party's title as none does.
    const QString party = QString::fromLatin1(customerAsParty ? "COALESCE(NULLIF(TRIM(s.CustomerName), ''), "
                                                                "p.PartyTitle)"
                                                              : "p.PartyTitle");
    const db::Recordset rows =
        urdu ? urduDocumentRows(salesId, charges)
             : db::Recordset::open(QString::fromLatin1(kEnglishQuery).arg(party), {salesId});
    if (rows.isEmpty())
        return nullptr;
    const Cls_Accounts& library = ravelko::instance();
    std::unique_ptr<report::Report> rpt = urdu              ? library.rpt_SaleA()
                                          : styleIndex == 1 ? library.rpt_PV_Style2_Report()
                                                            : library.rpt_PV_Style1_Report();
    rpt->Database().SetDataSource(rows);
    rpt->ReportTitle(titles.reportTitle);
    const auto& settings = frame::AppSettings;
    rpt->FormulaFields().Item(1).Text = urdu ? settings.CompanyNameUrdu : settings.CompanyName;
    rpt->FormulaFields().Item(2).Text = urdu ? titles.urduHeading : titles.heading;
    rpt->FormulaFields().Item(3).Text = urdu ? settings.LetterHeadFooterUrdu : settings.LetterHeadFooter;
    return rpt;
}

} // namespace documents
