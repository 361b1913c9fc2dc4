#include "documents/core/InvoiceAmounts.h"

#include "documents/core/InvoiceEntry.h"

#include <algorithm>

namespace documents {

GrossAndNet grossAndNet(db::Currency total, const Charges& c, bool whole) {
    const auto round = [whole](db::Currency amount) { return whole ? documents::whole(amount) : amount; };
    const db::Currency gross = round(total + c.bardana + c.commission + c.tulai + c.kept);
    return {gross, round(gross - c.discount)};
}

std::optional<db::Currency> cashAfterNet(db::Currency cash, db::Currency net, bool cashParty) {
    if (net > db::Currency() && cashParty)
        return net;
    if (cash > net)
        return std::max(net, db::Currency());
    return std::nullopt;
}

} // namespace documents
