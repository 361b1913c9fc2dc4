#pragma once
// What the two opening windows (one account at a time, and the whole session's grid) do alike:
// their look, the checks before they open, how they follow activation and where their print goes.
#include "ledger/LedgerForms.h"
#include "ledger/core/OpeningBalances.h"

#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace ledger::openingwindows {

// The ledger windows' background (shared with the voucher form).
using forms::setBackground;

// The large bold centred caption at the top of the window (lbl_Heading).
QLabel* makeHeading(const QString& text, QWidget* form);

// False, after the message that says why, when there is no session or no account yet to open.
// Throws db::DbError.
bool booksReady();

// The ledger windows' activation (shared with the voucher form).
using forms::followActivation;

// The sink tests installed, or else the preview in a new viewer window.
ReportSink printSink();

// The opening balances' print to printSink(); the refusal, when there is one, in its message.
void printOpenings(int sessionId, const QString& titleText, const QString& datedText);

} // namespace ledger::openingwindows
