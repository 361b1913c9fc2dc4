#pragma once
// What the two opening windows (one account at a time, and the whole session's grid) do alike:
// the checks before they open and where their print goes.
#include "frame/forms/EntryForm.h"
#include "ledger/core/OpeningBalances.h"

#include <QString>

namespace ledger::openingwindows {

// A session and an account must exist before either window opens.
QList<frame::StartCheck> startChecks();

// The sink tests installed, or else the preview in a new viewer window.
ReportSink printSink();

// The opening balances' print to printSink(); the refusal, when there is one, shown by `form`.
void printOpenings(frame::EntryForm* form, int sessionId, const QString& titleText, const QString& datedText);

} // namespace ledger::openingwindows
