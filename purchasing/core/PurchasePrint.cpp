/*
 * Gives each caller the same purchase titles, two in English and one in Urdu, built once on the
 * first call.
 */
#include "purchasing/core/PurchasePrint.h"

namespace purchasing {

const InvoiceTitles& purchaseTitles() {
    static const InvoiceTitles titles{QStringLiteral("Purchase Bill Invoice."),
                                      QStringLiteral("Purchase Bill Invoice."),
                                      QString::fromUtf8("پرچيز بل انوائس")};
    return titles;
}

} // namespace purchasing
