#pragma once
// Backs the open book up into one encrypted file and puts such a file back, on SQLite and on
// PostgreSQL. A backup replaces its target only when complete; a restore checks the file wholly
// before it touches the book, and a failure leaves the book as it was.
#include "config/core/BackupFile.h"

#include <QString>
#include <functional>
#include <memory>

class QTemporaryDir;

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

// A backup file opened with its password and checked wholly: the book a restore puts in place. Its
// plain copy lives in a temporary folder beside the book and goes with it.
class CheckedBackup {
public:
    CheckedBackup(CheckedBackup&&) noexcept;
    CheckedBackup& operator=(CheckedBackup&&) noexcept;
    ~CheckedBackup();

private:
    CheckedBackup();
    friend CheckedBackup checkBackup(const QString&, const QString&, const Progress&);
    friend void restoreBook(const CheckedBackup&, const Progress&);

    std::unique_ptr<QTemporaryDir> m_work;
};

// Opens the backup at sourcePath with the password and checks that it holds a book this program can
// restore on the shared connection's kind of database; an older book is brought up to this version
// in the copy. Touches nothing of the book. Throws BackupError.
CheckedBackup checkBackup(const QString& sourcePath, const QString& password, const Progress& progress = {});

// Replaces the shared connection's book by the checked backup. Throws BackupError; the book is then
// unchanged. On SQLite the book is replaced in place, so that every connection to it, also another
// program's, sees the restored book and writes into it; a copy of the replaced book stays beside it
// (previousBookPath()). On PostgreSQL the restore needs the book alone and leaves no table, view or
// function that the backup lacks.
void restoreBook(const CheckedBackup& backup, const Progress& progress = {});
// Throws kOthersConnected while another workstation is connected to a PostgreSQL book (a SQLite book
// is replaced in place and has none to wait for).
void refuseWhileOthersConnected();
// Both steps at once.
void restoreBook(const QString& sourcePath, const QString& password, const Progress& progress = {});

// Where the SQLite book's copy before the last restore is kept.
QString previousBookPath();

// What the restore's question names as the book: the SQLite file or "database on host".
QString describeBook();

} // namespace config
