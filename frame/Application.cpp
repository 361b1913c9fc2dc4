/*
 * Stops exceptions that leave an event handler, turns the one in flight into a text and shows it,
 * or logs it when a message is already open or cannot be shown.
 */
#include "frame/Application.h"

#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"

#include <QDebug>
#include <exception>

namespace frame {

namespace {

bool g_reporting = false;

QString escapedErrorText() {
    const QString undone = QStringLiteral("What was being done could not be finished.");
    try {
        // Rethrows the exception the caller is handling, to sort it by type. With none in flight
        // this would end the program through std::terminate.
        throw;
    } catch (const db::DbError& e) {
        // A lost server and a lock wait that ran out say everything themselves, as in the windows.
        return e.isConnectionLost() || e.isBusy() ? e.message()
                                                  : undone + QStringLiteral("\n\n") + e.message();
    } catch (const std::exception& e) {
        return undone + QStringLiteral("\n\nAn error inside the program: ") +
               QString::fromLocal8Bit(e.what());
    } catch (...) {
        return undone + QStringLiteral("\n\nAn unknown error inside the program.");
    }
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportEscapedError();
    }
    // An event whose handler threw is answered as not handled.
    return false;
}

void reportEscapedError() {
    const QString text = escapedErrorText();
    if (g_reporting) {
        qWarning().noquote() << text;
        return;
    }
    // Set while the box is open, since events delivered meanwhile can fail and lead back here.
    g_reporting = true;
    try {
        ui::MsgBox(text, ui::MsgButtons::OK, ui::MsgIcon::Critical);
    } catch (...) {
        qWarning().noquote() << text;
    }
    g_reporting = false;
}

} // namespace frame
