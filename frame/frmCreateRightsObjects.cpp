#include "frame/frmCreateRightsObjects.h"

#include "frame/core/RightsObjectsBuilder.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/menu/SmartMenu.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace frame {

namespace {

void rebuild(RightsTable table, const QList<RightsObject>& objects) {
    try {
        writeRightsObjects(table, objects);
    } catch (const db::DbError& error) {
        ui::MsgBox(error.message(), ui::MsgButtons::OK, ui::MsgIcon::Critical);
        return;
    }
    ui::MsgBox(QStringLiteral("All Rights Objects Created Successfully"), ui::MsgButtons::OK,
               ui::MsgIcon::Information, QStringLiteral("Rights Objects Created"));
}

} // namespace

frmCreateRightsObjects::frmCreateRightsObjects(QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_mainWindow(mainWindow ? mainWindow : appsystem::AppSystem::instance().MainWindow()) {
    setObjectName(QStringLiteral("frmCreateRightsObjects"));
    setWindowTitle(QStringLiteral("Creating Rights Objects - Plavex System Solutions"));
    setFixedSize(ui::twipsToPixels(4800), ui::twipsToPixels(2040));

    auto* start = new QPushButton(QStringLiteral("Start Old Main Form Menu"), this);
    start->setObjectName(QStringLiteral("cmdStart"));
    start->setGeometry(ui::twipsToPixels(480), ui::twipsToPixels(360), ui::twipsToPixels(3840),
                       ui::twipsToPixels(495));
    auto* smart = new QPushButton(QStringLiteral("Start Smart UI2 Menu"), this);
    smart->setObjectName(QStringLiteral("Command1"));
    smart->setGeometry(ui::twipsToPixels(480), ui::twipsToPixels(1080), ui::twipsToPixels(3840),
                       ui::twipsToPixels(495));
    connect(start, &QPushButton::clicked, this, &frmCreateRightsObjects::cmdStart_Click);
    connect(smart, &QPushButton::clicked, this, &frmCreateRightsObjects::Command1_Click);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmCreateRightsObjects::cmdStart_Click() {
    // Classic menu controls would be listed here; the main window carries its whole menu in the
    // menu control, so this list stays empty.
    rebuild(RightsTable::RightsObjects, {});
}

void frmCreateRightsObjects::Command1_Click() {
    QList<RightsObject> objects;
    if (m_mainWindow)
        for (const menu::SmartMenu* control : m_mainWindow->findChildren<menu::SmartMenu*>())
            appendSmartItems(objects, control->SmartItems());
    rebuild(RightsTable::SUI2_RightsObjects, objects);
}

} // namespace frame
