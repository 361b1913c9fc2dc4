#pragma once
// The purchase invoice's postings and rules as hooks of its row in the kinds table.
#include "documents/core/DocumentKinds.h"

namespace purchasing {

// The purchase kind's rules (its input check): those every invoice kind shares
// (documents::documentRefused), and one written under the stock voucher's right, the older purchase
// voucher of the stock-in window, names a salesman and a bill number and is dated on the working date.
std::optional<frame::Refusal> refusedPurchase(const documents::Fields& header,
                                              const QList<documents::Fields>& lines,
                                              const documents::WriteContext& context);

// Registers Cls_Purchase2 as the purchase kind's per-document posting and Cls_Purchase as its day
// posting, which the daily closing and the re-posting then run, and refusedPurchase as its check.
void registerDocumentKinds();

} // namespace purchasing
