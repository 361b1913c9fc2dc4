#pragma once
// An invoice's amounts under its lines, without the window: the gross takes in the lines' total and
// the charges, the net is the gross less the discount, and the cash follows the net.
#include "frame/core/Refusal.h"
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

// The cash once the net changed: the cash party's follows its net (never below 0); any other
// party's stays as typed. Nothing when it stays as it is.
std::optional<db::Currency> cashAfterNet(db::Currency cash, db::Currency net, bool cashParty);

// The cash as typed, capped at the net and never below 0; nothing when it stays as typed.
std::optional<db::Currency> cashTypedCapped(db::Currency typed, db::Currency net);

// A cash that the save refuses: below 0, or above 0 and above the net. `caption` and `box` name the
// cash box; nothing when the cash may be saved.
std::optional<frame::Refusal> cashRefused(db::Currency cash, db::Currency net, const QString& caption,
                                          const QString& box);

} // namespace documents
