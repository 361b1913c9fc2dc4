#include "config/BackupMessages.h"

#include "platform/ui/MsgBox.h"

namespace config {

void showBackupError(const BackupError& error, const QString& title) {
    // Not a failure but a wait for the others: said in plain words.
    if (error.code() == kOthersConnected) {
        ui::MsgBox(error.message(), ui::MsgButtons::OK, ui::MsgIcon::Exclamation,
                   QStringLiteral("Restore Database"));
        return;
    }
    ui::MsgBox(QStringLiteral("Error# ") + QString::number(error.code()) + QStringLiteral("\r\n\r\n") +
                   error.message(),
               ui::MsgButtons::OK, ui::MsgIcon::Critical, title);
}

} // namespace config
