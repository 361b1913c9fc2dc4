#include "platform/ui/TempFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace ui {

namespace {
std::unique_ptr<QTemporaryDir>& folder() {
    // Removed with the program at the latest, should the exit clean-up not run.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
} // namespace

QString runTempFolder() {
    auto& dir = folder();
    if (!dir || !dir->isValid() || !QDir(dir->path()).exists())
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/MunaroAccounts-XXXXXX"));
    return dir->isValid() ? dir->path() : QString();
}

void ClearTempFiles() {
    auto& dir = folder();
    if (!dir)
        return;
    if (dir->isValid())
        dir->remove(); // a file in use stays behind; nothing to report
    dir.reset();
}

} // namespace ui
