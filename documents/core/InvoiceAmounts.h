#pragma once
// An invoice's amounts under its lines, without the window: the gross takes in the lines' total and
// the charges, the net is the gross less the discount, and the cash follows the net.
#include "platform/db/Currency.h"

#include <optional>

namespace documents {

// The charges the gross takes in, and the discount the net leaves out, as typed; `kept` the charges
// inside the gross that a layout keeps as stored without a box of its own.
struct Charges {
    db::Currency bardana, commission, tulai, discount, kept;
};

struct GrossAndNet {
    db::Currency gross, net;
};

// The gross and the net of a total; with `whole` (after the lines changed) each is rounded to whole
// units, halves to even; without (a charge typed) they are exact.
GrossAndNet grossAndNet(db::Currency total, const Charges& charges, bool whole);

// The cash once the net changed: the whole net for the cash party (a net above 0), else the cash,
// never above the net nor below 0; nothing when it stays as it is.
std::optional<db::Currency> cashAfterNet(db::Currency cash, db::Currency net, bool cashParty);

} // namespace documents
