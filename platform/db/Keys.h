#pragma once
// Keys are whole numbers: read once as integers where they come from the database or a box, and
// never carried as double.
#include <QtGlobal>

namespace db {

// A ledger account's number (100000, 120001 ...).
using AccountNo = qint64;

// Every key and code column is a 32-bit INTEGER on PostgreSQL: a number outside its range names no
// row, and the server refuses to compare such a column with it ("integer out of range"). A number
// typed as a key is looked up only when it fits.
inline constexpr qint64 kLargestKey = 2147483647;
constexpr bool isStorableKey(qint64 key) {
    return key >= -kLargestKey - 1 && key <= kLargestKey;
}

} // namespace db
