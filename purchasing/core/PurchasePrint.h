#pragma once
// The purchase invoice's printed titles; the print itself is every invoice kind's.
#include "documents/core/InvoicePrint.h"

namespace purchasing {

using documents::InvoiceTitles;
using documents::PrintInvoice;
using documents::printStyles;

const InvoiceTitles& purchaseTitles();

} // namespace purchasing
