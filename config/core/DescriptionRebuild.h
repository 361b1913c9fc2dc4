#pragma once
// Rewriting the descriptions of a session's inventory documents from a date on: a purchase takes
// one built from its first line, a sale (or a daily sales summary's master) its sales number. No
// window: the tool runs it inside its one transaction.
#include "config/core/InventoryPatch.h"

#include <QDate>
#include <QString>

namespace config {

// Who may run it: an enabled administrator.
bool mayRebuildDescriptions(int employeeCode);

// A purchase's description from its first line: "Wheat, 10 Bag, 400 Kg @2500", or without the
// weight when it is not above 0: "Wheat, 10 Bag @2500".
QString purchaseDescription(const QString& productTitle, double quantity, double weight, double rate);

// Rewrites the descriptions inside the caller's open transaction; a summary's credit rows, the
// other sessions and the earlier dates keep theirs. Throws db::DbError when the database refuses.
void RebuildDescriptions(int sessionId, const QDate& from, const PatchProgress& progress = {});

} // namespace config
