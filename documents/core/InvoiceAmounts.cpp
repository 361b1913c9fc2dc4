/*
 * Works out an invoice's gross, net and cash, and decides when the cash has to change or be turned
 * down. A value comes back only when it differs from the cash passed in, so nothing means the box
 * can stay as it is.
 */
#include "documents/core/InvoiceAmounts.h"

#include "documents/core/InvoiceEntry.h"

#include <algorithm>

namespace documents {

GrossAndNet grossAndNet(db::Currency total, const Charges& c, bool whole) {
    const auto round = [whole](db::Currency amount) { return whole ? documents::whole(amount) : amount; };
    // The net starts from the gross already rounded: with `whole`, a total of 100 and a commission
    // of 0.50 give a gross of 100, and a discount of 0.50 then gives a net of 100 (99.50, halves
    // to even).
    const db::Currency gross = round(total + c.bardana + c.commission + c.tulai + c.kept);
    return {gross, round(gross - c.discount)};
}

std::optional<db::Currency> cashAfterNet(db::Currency cash, db::Currency net, bool cashParty) {
    if (!cashParty)
        return std::nullopt;
    const db::Currency after = std::max(net, db::Currency());
    return after == cash ? std::nullopt : std::optional(after);
}

std::optional<db::Currency> cashTypedCapped(db::Currency typed, db::Currency net) {
    const db::Currency highest = std::max(net, db::Currency());
    if (typed > highest)
        return highest;
    if (typed < db::Currency())
        return db::Currency();
    return std::nullopt;
}

std::optional<frame::Refusal> cashRefused(db::Currency cash, db::Currency net, const QString& caption,
                                          const QString& box) {
    // Cash of 0 passes even under a negative net, which is the cash cashAfterNet gives for one.
    if (!(cash < db::Currency()) && !(cash > db::Currency() && cash > net))
        return std::nullopt;
    const QString text =
        cash < db::Currency()
            ? QStringLiteral("%1 can't be below 0. Please correct the %1.").arg(caption)
            : QStringLiteral("%1 (%2) is more than the Net Amount (%3). Please correct the %1.")
                  .arg(caption, cash.toPlainString(), net.toPlainString());
    return frame::Refusal{text, QStringLiteral("Saving Validation"), frame::MessageIcon::Information, box};
}

} // namespace documents
