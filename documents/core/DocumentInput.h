#pragma once
// What the document tables can take. A document is checked before it is written, so input they
// can't hold is refused with a message naming the field, the same on both databases, instead of
// the database's own error (or, on SQLite, being stored as it would never read back).
#include "documents/core/DocumentStore.h"
#include "frame/core/Refusal.h"

#include <stdexcept>
#include <utility>

namespace documents {

class InputRefused : public std::runtime_error {
public:
    explicit InputRefused(frame::Refusal refusal)
        : std::runtime_error("document input refused"), m_refusal(std::move(refusal)) {}
    const frame::Refusal& refusal() const { return m_refusal; }

private:
    frame::Refusal m_refusal;
};

// Throws InputRefused for a text too long for its column or holding a NUL or a line break, a number
// above the highest a document can take, a charge, discount or cash below 0, a line naming no
// product, a line's quantity, weight or rate below 0 or a rate past money's range, and a party,
// supplier, broker, salesman, carrier, line party or product that no longer exists.
void checkInput(const Fields& header, const QList<Fields>& lines);
// Throws InputRefused unless the header names one of `types` (the kinds table's types of its kind),
// exactly as the table writes it; a header without a Type passes only when `required` is false.
void checkType(const Fields& header, const QStringList& types, bool required);
// Throws InputRefused when the number drawn leaves the series no room.
void checkDrawnNumber(qint64 number);

} // namespace documents
