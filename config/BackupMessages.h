#pragma once
// How the backup windows show a failure of the backup service.
#include "config/core/BackupFile.h"

namespace config {

// "Error# n", two line breaks and the words, with the title given; other workstations still
// connected are told in the words alone.
void showBackupError(const BackupError& error, const QString& title);

} // namespace config
