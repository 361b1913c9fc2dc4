#include "config/BackupMessages.h"

#include "platform/ui/MsgBox.h"

namespace config {

void showBackupError(const BackupError& error, const QString& title) {
    ui::MsgBox(QStringLiteral("Error# ") + QString::number(error.code()) + QStringLiteral("\r\n\r\n") +
                   error.message(),
               ui::MsgButtons::OK, ui::MsgIcon::Critical, title);
}

} // namespace config
