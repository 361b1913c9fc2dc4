#pragma once
// What both purchase invoice layouts share of their window kind: the purchase row, texts, posting,
// cash paid and print titles.
#include "documents/InvoiceForm.h"

namespace purchasing {

documents::InvoiceKind purchaseInvoiceKind();

} // namespace purchasing
