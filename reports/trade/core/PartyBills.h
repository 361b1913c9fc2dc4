#pragma once
// The party bills: purchase or sales documents under the document's party (one row per document,
// or per document and product), and the lines that name a party of their own (trading vouchers,
// the second sales layout) under that line party, the last two styles with the line party's
// opening as of From.
#include "reports/trade/core/PartyLedger.h"

namespace reports::trade {

// The print styles, in the order of the window's list.
enum class BillStyle {
    PurchaseSummary,
    PurchaseDetail,
    SalesSummary,
    SalesDetail,
    DetailA, // every line by line party
    DetailB, // line party and rate, with the opening
    DetailC, // every line by line party, with the opening
};

// The print style list's items, in index order.
QStringList billStyleNames();

Statement partyBillsQuery(const PartyPeriod& period, BillStyle style);
// The report of the style; nullptr when the query found no rows. Throws db::DbError.
std::unique_ptr<report::Report> partyBillsReport(const PartyPeriod& period, BillStyle style);

} // namespace reports::trade
