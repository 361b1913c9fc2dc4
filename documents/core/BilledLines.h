#pragma once
// The sale lines Bejak bills hold. A bill line names the sale line it took by that line's key; a line
// of an older bill that names only its sale holds every line of that sale with its product, lot and
// vehicle. A held line keeps its product, lot, vehicle, quantity, weight and rate, and its sale
// stays; a bill takes only sale lines that still stand and that no other bill holds. Every call runs
// inside the caller's write, on the shared connection, and throws db::DbError.
#include "documents/core/DocumentStore.h"
#include "frame/core/Refusal.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace documents {

// A subquery: the smallest number of a Bejak bill other than `ownBill` that holds the sale line whose
// key, sale key, product, lot and vehicle columns are named; NULL when none does. Its values are
// bound where the text stands.
struct Holding {
    QString text;
    QVariantList values;
};
Holding billHolding(const char* line, const char* sale, const char* product, const char* lot,
                    const char* vehicle, qint64 ownBill);

// The bills' numbers as a message names them: "3" or "3, 5".
QString billNumbers(const QList<qint64>& numbers);

// A sale a bill holds a line of may not be deleted: the refusal naming the bills; nothing when none
// holds one. The window asks before its confirmation, the delete again in its write.
std::optional<frame::Refusal> billedSaleDeleteRefused(qint64 salesId);

// A document's lines that bills hold, with what a change may not touch.
struct HeldLine {
    qint64 key = 0;
    qint64 productId = 0;
    QString product, lot, vehicle;
    double quantity = 0, weight = 0, rate = 0;
    qint64 billNo = 0;
};
QList<HeldLine> heldLines(qint64 salesId);
// For each held line, the place among `lines` (the document's lines as they are to be written) of
// the line it stays as: the first one not taken yet with its product, lot, vehicle, quantity, weight
// and rate. Refuses (InputRefused) a held line changed or removed, naming its bill.
QList<qsizetype> heldLinesKept(const QList<HeldLine>& held, const QList<Fields>& lines);

// A bill's lines that name sale lines (`ownBill` the bill, which may hold them already): refused
// (InputRefused) when a named sale line is gone (its sale was deleted or changed meanwhile) or
// another bill holds it.
void checkNamedSaleLines(qint64 ownBill, const QList<Fields>& lines);

} // namespace documents
