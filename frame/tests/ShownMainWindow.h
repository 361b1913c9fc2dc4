#pragma once
// The main window as the report windows' tests use it: shown, active, its program end a no-op.
#include "frame/frm_Main.h"

#include <QCoreApplication>
#include <QTest>

namespace frametest {

// Shows the main window and makes it the active one; false when the platform never did.
[[nodiscard]] inline bool showMainWindow(frame::frm_Main& main) {
    main.setEndProgram([](int) {});
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return false;
    main.activateWindow();
    return QTest::qWaitForWindowActive(&main);
}

// The deletions the event loop would carry out, done now.
inline void processDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace frametest
