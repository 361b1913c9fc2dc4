#pragma once
// What the two opening windows (one account at a time, and the whole session's grid) do alike:
// their look, the checks before they open, how they follow activation and where their print goes.
#include "ledger/OpeningBalances.h"

#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace ledger::openingwindows {

// The form's background from the main window's picture list, when there is one.
void setBackground(QWidget* form, const QString& picture, const QString& list);

// The large bold centred caption at the top of the window (lbl_Heading).
QLabel* makeHeading(const QString& text, QWidget* form);

// False, after the message that says why, when there is no session or no account yet to open.
// Throws db::DbError.
bool booksReady();

// Runs `activate` once after the first show, and again each time the window's child window is
// activated among the main window's others once the first activation has run.
void followActivation(QWidget* form, bool& followsSubWindow, bool& activationQueued, const bool& activated,
                      const std::function<void()>& activate);

// The sink tests installed, or else the preview in a new viewer window.
ReportSink printSink();

} // namespace ledger::openingwindows
