#pragma once
// Keys are whole numbers: read once as integers where they come from the database or a box, and
// never carried as double.
#include <QtGlobal>

namespace db {

// A ledger account's number (100000, 120001 ...).
using AccountNo = qint64;

} // namespace db
