#pragma once
// What the ledger's windows not yet on a form base (frame/forms) share. The first four forward to
// the bases, which own them now.
#include <QString>
#include <functional>

class QGridLayout;
class QWidget;

namespace ledger::forms {

// The form's background from the main window's picture list, when there is one.
void setBackground(QWidget* form, const QString& picture, const QString& list);

// A row of the grid: the field's label (named `name`, its buddy the field) and the field.
void addLabelledRow(QWidget* form, QGridLayout* grid, int row, const QString& name, const QString& text,
                    QWidget* field);

// The main window the form centres in and disables during long work, or nullptr.
QWidget* mainWindow();

// A database failure: what could not be done and the database's words.
void reportDbError(const QString& what, const QString& message);

// Runs `activate` once after the first show, and again each time the window's child window is
// activated among the main window's others once the first activation has run (`activate` sets
// `activated`).
void followActivation(QWidget* form, bool& followsSubWindow, bool& activationQueued, const bool& activated,
                      const std::function<void()>& activate);

} // namespace ledger::forms
