#include "ledger/LedgerForms.h"

#include "frame/MainWindowServices.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/ui/MsgBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

namespace ledger::forms {

void setBackground(QWidget* form, const QString& picture, const QString& list) {
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    if (!services)
        return;
    const QPixmap background = services->picture(picture, list);
    if (background.isNull())
        return;
    QPalette palette = form->palette();
    palette.setBrush(QPalette::Window, background);
    form->setPalette(palette);
    form->setAutoFillBackground(true);
}

void addLabelledRow(QWidget* form, QGridLayout* grid, int row, const QString& name, const QString& text,
                    QWidget* field) {
    auto* label = new QLabel(text, form);
    label->setObjectName(name);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

QWidget* mainWindow() {
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    if (QWidget* main = services ? services->mainWindow() : nullptr)
        return main;
    return appsystem::AppSystem::instance().MainWindow();
}

void reportDbError(const QString& what, const QString& message) {
    ui::MsgBox(what + QStringLiteral("\n\n") + message, ui::MsgButtons::OK, ui::MsgIcon::Critical);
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
