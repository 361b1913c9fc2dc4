#pragma once
// How the backup windows show a failure of the backup service.
#include "config/core/BackupFile.h"

namespace config {

// "Error# n", two line breaks and the words, with the title given.
void showBackupError(const BackupError& error, const QString& title);

} // namespace config
