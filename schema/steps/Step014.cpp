// Step 14: the product outflows, one row per product that leaves stock for a source document. The
// source's kind is checked for length in the table, so an over-long text fails alike on both
// databases.
#include "schema/steps/Builder.h"

namespace schema::steps {

std::vector<Statement> step014(db::Driver driver) {
    Builder b(driver);
    b.keyed("ProductOutflowId", "CREATE TABLE data_ProductOutflows ("
                                "%1, "
                                "OutflowDate DATE, "
                                "SourceId INTEGER, "
                                "Source VARCHAR(50) CHECK (LENGTH(Source) <= 50), "
                                "ProductId INTEGER, "
                                "Qty INTEGER, "
                                "Rate INTEGER, "
                                "SessionID INTEGER, "
                                "BusinessUnitID INTEGER, "
                                "StockHolderID INTEGER, "
                                "IsDeleted SMALLINT NOT NULL DEFAULT 0)");
    b.add("CREATE INDEX ix_data_ProductOutflows_Source ON data_ProductOutflows (SourceId, Source)");
    return b.take();
}

} // namespace schema::steps
