// Step 19: document lines carry their document's date as they carry its session, kept by the same
// triggers, so that one product's ledger and stock read the product's own lines through a covering
// index and look up only those lines' documents, never every document of the period.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step019(db::Driver driver) {
    Builder b(driver);
    b.add("ALTER TABLE data_SalesDetailInfo ADD COLUMN SalesDate DATE");
    b.add("UPDATE data_SalesDetailInfo SET SalesDate = "
          "(SELECT s.SalesDate FROM data_SalesInfo s WHERE s.SalesID = data_SalesDetailInfo.SalesID)");
    if (driver == db::Driver::SQLite) {
        b.add("DROP TRIGGER tr_data_SalesDetailInfo_SessionAdded");
        b.add("DROP TRIGGER tr_data_SalesDetailInfo_SessionChanged");
        b.add("DROP TRIGGER tr_data_SalesInfo_SessionLines");
        // A line whose session and date are its document's is left alone: a save that writes them
        // costs no second write of the line.
        const char* kept =
            "WHEN NEW.SessionID IS NOT "
            "(SELECT s.SessionID FROM data_SalesInfo s WHERE s.SalesID = NEW.SalesID) "
            "OR NEW.SalesDate IS NOT "
            "(SELECT s.SalesDate FROM data_SalesInfo s WHERE s.SalesID = NEW.SalesID) "
            "BEGIN UPDATE data_SalesDetailInfo SET "
            "SessionID = (SELECT s.SessionID FROM data_SalesInfo s WHERE s.SalesID = NEW.SalesID), "
            "SalesDate = (SELECT s.SalesDate FROM data_SalesInfo s WHERE s.SalesID = NEW.SalesID) "
            "WHERE SalesDetailID = NEW.SalesDetailID; END";
        b.add(QStringLiteral("CREATE TRIGGER tr_data_SalesDetailInfo_SessionAdded AFTER INSERT ON "
                             "data_SalesDetailInfo ") +
              QString::fromLatin1(kept));
        b.add(QStringLiteral("CREATE TRIGGER tr_data_SalesDetailInfo_SessionChanged AFTER UPDATE OF SalesID, "
                             "SessionID, SalesDate ON data_SalesDetailInfo ") +
              QString::fromLatin1(kept));
        b.add("CREATE TRIGGER tr_data_SalesInfo_SessionLines AFTER UPDATE OF SessionID, SalesDate ON "
              "data_SalesInfo WHEN OLD.SessionID IS NOT NEW.SessionID OR OLD.SalesDate IS NOT NEW.SalesDate "
              "BEGIN UPDATE data_SalesDetailInfo SET SessionID = NEW.SessionID, SalesDate = NEW.SalesDate "
              "WHERE SalesID = NEW.SalesID; END");
    } else {
        b.add("CREATE OR REPLACE FUNCTION fn_data_SalesDetailInfo_Session() RETURNS trigger LANGUAGE plpgsql "
              "AS $$ BEGIN SELECT s.SessionID, s.SalesDate INTO NEW.SessionID, NEW.SalesDate "
              "FROM data_SalesInfo s WHERE s.SalesID = NEW.SalesID; RETURN NEW; END $$");
        b.add("DROP TRIGGER tr_data_SalesDetailInfo_Session ON data_SalesDetailInfo");
        b.add("CREATE TRIGGER tr_data_SalesDetailInfo_Session BEFORE INSERT OR UPDATE OF SalesID, SessionID, "
              "SalesDate ON data_SalesDetailInfo FOR EACH ROW EXECUTE FUNCTION "
              "fn_data_SalesDetailInfo_Session()");
        b.add("CREATE OR REPLACE FUNCTION fn_data_SalesInfo_SessionLines() RETURNS trigger LANGUAGE plpgsql "
              "AS $$ BEGIN UPDATE data_SalesDetailInfo SET SessionID = NEW.SessionID, "
              "SalesDate = NEW.SalesDate WHERE SalesID = NEW.SalesID; RETURN NULL; END $$");
        b.add("DROP TRIGGER tr_data_SalesInfo_SessionLines ON data_SalesInfo");
        b.add("CREATE TRIGGER tr_data_SalesInfo_SessionLines AFTER UPDATE OF SessionID, SalesDate ON "
              "data_SalesInfo FOR EACH ROW WHEN (OLD.SessionID IS DISTINCT FROM NEW.SessionID "
              "OR OLD.SalesDate IS DISTINCT FROM NEW.SalesDate) "
              "EXECUTE FUNCTION fn_data_SalesInfo_SessionLines()");
    }
    // A session's stock per product, and one product's stock as of a day, from the lines alone (in
    // product order, so that they group without a sort); it serves every reader of the session index
    // it replaces.
    b.add("DROP INDEX ix_data_SalesDetailInfo_SessionProduct");
    b.add("CREATE INDEX ix_data_SalesDetailInfo_SessionProductDate ON data_SalesDetailInfo "
          "(SessionID, ProductID, SalesDate, SalesID, Quantity, Weight)");
    // One product's lines of a period in date order, whatever their session, as its ledger lists them.
    b.add("CREATE INDEX ix_data_SalesDetailInfo_ProductDate ON data_SalesDetailInfo "
          "(ProductID, SalesDate, SalesID, SalesDetailID, Quantity, Weight)");
    // The ledger's lines dated and filtered by the line's own date (its document's), so that a period
    // of one product is found from the product's lines.
    b.add("DROP VIEW vw_ProductPurchaseSalesLedger");
    b.add("CREATE VIEW vw_ProductPurchaseSalesLedger AS "
          "SELECT s.SalesID, d.SalesDate, s.SalesVNo, s.Type, d.SessionID, d.SalesDetailID, "
          "d.ProductID, pr.ProductTitle, pr.CategoryID, "
          "CASE WHEN s.Type IN ('PURCHASE', 'STOCKIN') THEN COALESCE(d.Quantity, 0) "
          "ELSE CAST(0 AS DOUBLE PRECISION) END AS InQuantity, "
          "CASE WHEN s.Type IN ('SALES', 'STOCKOUT') THEN COALESCE(d.Quantity, 0) "
          "ELSE CAST(0 AS DOUBLE PRECISION) END AS OutQuantity, "
          "CASE WHEN s.Type IN ('PURCHASE', 'STOCKIN') THEN COALESCE(d.Weight, 0) "
          "ELSE CAST(0 AS DOUBLE PRECISION) END AS InWeight, "
          "CASE WHEN s.Type IN ('SALES', 'STOCKOUT') THEN COALESCE(d.Weight, 0) "
          "ELSE CAST(0 AS DOUBLE PRECISION) END AS OutWeight, "
          "s.PartyID, pa.PartyTitle, s.Description, "
          "COALESCE(d.DVehicleNo, s.VehicleNo) AS VehicleNo, d.LotNo "
          "FROM data_SalesDetailInfo d "
          "INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
          "LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
          "LEFT JOIN gen_PartiesInfo pa ON pa.PartyID = s.PartyID "
          "WHERE s.Type IN ('PURCHASE', 'STOCKIN', 'SALES', 'STOCKOUT')");
    // A product's lots in a session are found from the product's lines of the session.
    b.add("DROP VIEW vw_LotNo");
    b.add("CREATE VIEW vw_LotNo AS "
          "SELECT s.SalesID, 'PV-' || CAST(s.SalesVNo AS VARCHAR(20)) AS SalesVNo, s.SalesDate, d.SessionID, "
          "s.Type, s.PartyID, p.PartyTitle, d.ProductID, pr.ProductTitle, d.LotNo, s.VehicleNo, "
          "COALESCE(d.Quantity, 0) AS InQuantity, CAST(0 AS DOUBLE PRECISION) AS OutQuantity, "
          "CAST(0 AS DOUBLE PRECISION) AS OutWeight, d.UnitRate, s.CashReceived "
          "FROM data_SalesDetailInfo d "
          "INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
          "LEFT JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID "
          "LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
          "WHERE s.Type = 'PURCHASE' "
          "UNION ALL "
          "SELECT s.SalesID, 'SV-' || CAST(s.SalesVNo AS VARCHAR(20)), s.SalesDate, d.SessionID, "
          "s.Type, d.PartyID, p.PartyTitle, d.ProductID, pr.ProductTitle, d.LotNo, d.DVehicleNo, "
          "CAST(0 AS DOUBLE PRECISION), COALESCE(d.Quantity, 0), COALESCE(d.Weight, 0), d.UnitRate, "
          "s.CashReceived "
          "FROM data_SalesDetailInfo d "
          "INNER JOIN data_SalesInfo s ON s.SalesID = d.SalesID "
          "LEFT JOIN gen_PartiesInfo p ON p.PartyID = d.PartyID "
          "LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
          "WHERE s.Type = 'SALES'");
    return b.take();
}

} // namespace schema::steps
