// Step 27: a Bejak bill line names the very sale line it took, by that line's key, so that one sale
// with two lines of a lot can be billed a line at a time and a billed line is told from its twin; a
// unique index keeps each sale line on one bill at most, and the lots' view gives the line's key to
// the import. An older book's bill lines that name their sale are paired with its line where the
// sale has one line of the bill line's product, lot and vehicle and one bill line takes it, else
// where one of them has the bill line's quantity and weight and one bill line has them; the others
// stay held by their sale, product, lot and vehicle, as before.
#include "schema/steps/Builder.h"

#include "schema/steps/LotView.h"

namespace schema::steps {

namespace {

// The bill line's sale's lines of its product, lot and vehicle.
const char* kSaleLines =
    "FROM data_SalesDetailInfo sd WHERE sd.SalesID = data_SalesDetailInfo.FromSalesID "
    "AND sd.ProductID = data_SalesDetailInfo.ProductID AND "
    "UPPER(TRIM(COALESCE(sd.LotNo, ''))) = UPPER(TRIM(COALESCE(data_SalesDetailInfo.LotNo, ''))) "
    "AND UPPER(TRIM(COALESCE(sd.DVehicleNo, ''))) = "
    "UPPER(TRIM(COALESCE(data_SalesDetailInfo.DVehicleNo, '')))";
// The bill lines that name the same sale, product, lot and vehicle, the bill line among them.
const char* kBillLines =
    "FROM data_SalesDetailInfo bl WHERE bl.FromSalesID = data_SalesDetailInfo.FromSalesID "
    "AND bl.ProductID = data_SalesDetailInfo.ProductID AND "
    "UPPER(TRIM(COALESCE(bl.LotNo, ''))) = UPPER(TRIM(COALESCE(data_SalesDetailInfo.LotNo, ''))) "
    "AND UPPER(TRIM(COALESCE(bl.DVehicleNo, ''))) = "
    "UPPER(TRIM(COALESCE(data_SalesDetailInfo.DVehicleNo, '')))";
// Of those, the ones of the bill line's quantity and weight.
const char* kSaleAlike = " AND COALESCE(sd.Quantity, 0) = COALESCE(data_SalesDetailInfo.Quantity, 0) AND "
                         "COALESCE(sd.Weight, 0) = COALESCE(data_SalesDetailInfo.Weight, 0)";
const char* kBillAlike = " AND COALESCE(bl.Quantity, 0) = COALESCE(data_SalesDetailInfo.Quantity, 0) AND "
                         "COALESCE(bl.Weight, 0) = COALESCE(data_SalesDetailInfo.Weight, 0)";

// Pairs each unpaired bill line with the one sale line of `sale` when one bill line of `bill` is
// there; the counts read no column the statement writes, so both databases pair alike.
QString pairing(const QString& sale, const QString& bill) {
    return QStringLiteral(
               "UPDATE data_SalesDetailInfo SET FromSalesDetailID = (SELECT MIN(sd.SalesDetailID) %1) "
               "WHERE FromSalesID IS NOT NULL AND FromSalesDetailID IS NULL AND SalesID IN "
               "(SELECT SalesID FROM data_SalesInfo WHERE Type = 'BEJAK') AND "
               "(SELECT COUNT(*) %1) = 1 AND (SELECT COUNT(*) %2) = 1")
        .arg(sale, bill);
}

} // namespace

std::vector<Statement> step027(db::Driver driver) {
    Builder b(driver);
    b.add("ALTER TABLE data_SalesDetailInfo ADD COLUMN FromSalesDetailID INTEGER "
          "REFERENCES data_SalesDetailInfo (SalesDetailID)");
    const QString sale = QString::fromLatin1(kSaleLines), bill = QString::fromLatin1(kBillLines);
    b.add(pairing(sale, bill));
    b.add(pairing(sale + QString::fromLatin1(kSaleAlike), bill + QString::fromLatin1(kBillAlike)));
    b.add("CREATE UNIQUE INDEX ux_data_SalesDetailInfo_FromSaleLine ON data_SalesDetailInfo "
          "(FromSalesDetailID)");
    b.add("DROP VIEW vw_LotNo");
    b.add(lotView("d.SalesID", ", d.SalesDetailID"));
    return b.take();
}

} // namespace schema::steps
