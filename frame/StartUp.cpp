#include "frame/StartUp.h"

#include "frame/frmSplash.h"
#include "frame/frm_Main.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/ui/MsgBox.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace frame {

namespace {
QPointer<frmSplash> g_splash;
QPointer<frm_Main> g_main;
} // namespace

bool Main() {
    const QString title = QStringLiteral("Munaro");
    g_splash = new frmSplash;

    auto& system = appsystem::AppSystem::instance();
    system.setApplicationTitle(title);
    ui::setApplicationTitle(title);
    system.setApplicationPath(QCoreApplication::applicationDirPath());
    // The main window's load step runs here, before the component connects.
    g_main = new frm_Main;
    system.setMainWindow(g_main);
    system.setSplashWindow(g_splash);
    system.setStartUpFlag(true);
    system.setMenuControl(g_main->smartMenu());
    // A new SQLite file gets the schema, an older book is brought up to date, at every connect.
    system.setAfterConnect([] { schema::ensureCurrent(db::shared()); });
    // The slow password check leaves this thread idle: the book's settings are read meanwhile.
    system.setWhileLoggingIn([] {
        if (g_main)
            g_main->loadSettingsAhead();
    });

    if (system.Connect()) {
        if (QDialog* login = system.LoginWindow())
            login->show();
        return true;
    }
    QString text = QStringLiteral(" Connection Cann't Established with the DB Server.");
    if (!system.lastError().isEmpty())
        text += QStringLiteral("\n\n") + system.lastError();
    ui::MsgBox(text, ui::MsgButtons::OK, ui::MsgIcon::None, title, ui::MsgDefault::First,
               system.lastErrorDetails());
    return false;
}

void ReleaseWindows() {
    delete g_main;
    delete g_splash;
}

bool FileExists(const QString& name) {
    const QFileInfo info(QDir(appsystem::AppSystem::instance().ApplicationPath()).filePath(name));
    return info.isFile() && info.isReadable();
}

} // namespace frame
