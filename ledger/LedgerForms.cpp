#include "ledger/LedgerForms.h"

#include "frame/forms/ToolForm.h"

#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

namespace ledger::forms {

void setBackground(QWidget* form, const QString& picture, const QString& list) {
    frame::EntryForm::setBackground(form, picture, list);
}

void addLabelledRow(QWidget* form, QGridLayout* grid, int row, const QString& name, const QString& text,
                    QWidget* field) {
    frame::ToolForm::addLabelledRow(form, grid, row, name, text, field);
}

QWidget* mainWindow() {
    return frame::EntryForm::mainWindow();
}

void reportDbError(const QString& what, const QString& message) {
    frame::EntryForm::reportDbError(what, message);
}

void followActivation(QWidget* form, bool& followsSubWindow, bool& activationQueued, const bool& activated,
                      const std::function<void()>& activate) {
    // Later activations are those of the child window among the main window's others (a closing
    // message box is none).
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()); sub && !followsSubWindow) {
        followsSubWindow = true;
        QObject::connect(sub, &QMdiSubWindow::aboutToActivate, form, [&activated, activate] {
            if (activated)
                activate();
        });
    }
    // After the show: the first activation may close the window with a message.
    if (!activated && !activationQueued) {
        activationQueued = true;
        QTimer::singleShot(0, form, activate);
    }
}

} // namespace ledger::forms
