#pragma once
// Backs the open book up into one encrypted file and puts such a file back, on SQLite and on
// PostgreSQL. A backup replaces its target only when complete; a restore checks the file wholly
// before it touches the book, and a failure leaves the book as it was.
#include "config/core/BackupFile.h"

#include <QString>
#include <functional>

namespace config {

// The folder backups go to (the user's settings, group "Backup"). The password that protects a
// backup is typed at each backup and restore and kept nowhere.
QString backupFolder(); // default: "Accounts Backups" in the user's documents
void saveBackupSettings(const QString& folder);

// The file a backup name stands for in the backup folder.
QString backupFilePath(const QString& alias);
inline constexpr const char* kBackupSuffix = ".bak";

using Progress = std::function<void(const QString&)>;

// A consistent copy of the shared connection's book, taken outside any transaction, sealed into
// targetPath. The previous file at targetPath stays until the new one is complete. Throws
// BackupError.
void backUpBook(const QString& targetPath, const QString& password, const Progress& progress = {});

// Replaces the shared connection's book by the backup at sourcePath. Throws BackupError; the book
// is then unchanged. On SQLite a copy of the replaced book stays beside it (previousBookPath()).
void restoreBook(const QString& sourcePath, const QString& password, const Progress& progress = {});

// Where the SQLite book's copy before the last restore is kept.
QString previousBookPath();

// What the restore's question names as the book: the SQLite file or "database on host".
QString describeBook();

} // namespace config
