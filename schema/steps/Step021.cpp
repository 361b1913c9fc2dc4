// Step 21: a product's lots read each of its lines once. The view took the purchases' lines and the
// sales' lines in two passes over the same lines; one pass tells them apart by their document's
// type, with the same party, vehicle, number and quantities for each.
#include "schema/steps/Builder.h"

#include "schema/steps/LotView.h"

namespace schema::steps {

std::vector<Statement> step021(db::Driver driver) {
    Builder b(driver);
    b.add("DROP VIEW vw_LotNo");
    b.add(lotView("s.SalesID"));
    return b.take();
}

} // namespace schema::steps
