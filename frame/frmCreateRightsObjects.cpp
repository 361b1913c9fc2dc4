/*
 * Offers two buttons that each gather a list of rights objects and pass it, with the table it
 * belongs to, to rebuild(). There the write runs inside ToolForm's runAction(), and the success
 * message follows only when that returned true. The first button is ToolForm's own action and
 * arrives through actionClicked(); the second is added and connected in the constructor. Both are
 * placed by hand in twips.
 */
#include "frame/frmCreateRightsObjects.h"

#include "platform/appsystem/AppSystem.h"
#include "platform/menu/SmartMenu.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QPushButton>

namespace frame {

namespace {

FormSpec formSpec() {
    FormSpec spec{QStringLiteral("frmCreateRightsObjects"),
                  QStringLiteral("Creating Rights Objects - Plavex System Solutions"), 4800, 2040};
    spec.flags =
        Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    return spec;
}

ToolSpec toolSpec() {
    ToolSpec tool;
    tool.actionName = QStringLiteral("cmdStart");
    tool.actionText = QStringLiteral("Start Old Main Form Menu");
    tool.closeName.clear();
    tool.statusLine = false;
    return tool;
}

} // namespace

// The window gets no parent, so the main window does not own it. m_mainWindow is a QPointer and
// turns null if that window is destroyed first, hence the test in Command1_Click().
frmCreateRightsObjects::frmCreateRightsObjects(QWidget* mainWindow)
    : ToolForm(formSpec(), toolSpec(), nullptr),
      m_mainWindow(mainWindow ? mainWindow : appsystem::AppSystem::instance().MainWindow()) {
    // Made and owned by its caller.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPushButton* start = actionButton();
    // Side margins match: 480 + 3840 + 480 = 4800, the form's width in twips. This button ends at
    // 360 + 495 = 855, the next starts at 1080.
    start->setGeometry(ui::twipsToPixels(480), ui::twipsToPixels(360), ui::twipsToPixels(3840),
                       ui::twipsToPixels(495));
    QPushButton* smart = addActionButton(QStringLiteral("Command1"), QStringLiteral("Start Smart UI2 Menu"));
    smart->setGeometry(ui::twipsToPixels(480), ui::twipsToPixels(1080), ui::twipsToPixels(3840),
                       ui::twipsToPixels(495));
    connect(smart, &QPushButton::clicked, this, &frmCreateRightsObjects::Command1_Click);
}

void frmCreateRightsObjects::rebuild(RightsTable table, const QList<RightsObject>& objects) {
    // The database's words alone tell what went wrong.
    if (!runAction({}, [&] { writeRightsObjects(table, objects); }))
        return;
    ui::MsgBox(QStringLiteral("All Rights Objects Created Successfully"), ui::MsgButtons::OK,
               ui::MsgIcon::Information, QStringLiteral("Rights Objects Created"));
}

void frmCreateRightsObjects::cmdStart_Click() {
    // Classic menu controls would be listed here; the main window carries its whole menu in the
    // menu control, so this list stays empty.
    rebuild(RightsTable::RightsObjects, {});
}

void frmCreateRightsObjects::Command1_Click() {
    QList<RightsObject> objects;
    // findChildren() searches all descendants, so a nested menu is found too. Without a main
    // window the empty list still goes to rebuild().
    if (m_mainWindow)
        for (const menu::SmartMenu* control : m_mainWindow->findChildren<menu::SmartMenu*>())
            appendSmartItems(objects, control->SmartItems());
    rebuild(RightsTable::SUI2_RightsObjects, objects);
}

} // namespace frame
