#pragma once
// The backup file: a short header (what made it, for which database, at which schema version) and
// the book's copy, encrypted and authenticated with a key derived from the backup password. A wrong
// password, a damaged or cut-off file and a file of another program all fail to open.
#include <QString>
#include <stdexcept>

class QIODevice;

namespace config {

enum class BackupKind : unsigned char { SQLite = 1, PostgreSQL = 2 };

// A backup or restore that could not be done; code is the number the user sees.
class BackupError : public std::runtime_error {
public:
    BackupError(int code, const QString& message);
    int code() const { return m_code; }
    QString message() const { return m_message; }

private:
    int m_code;
    QString m_message;
};

// The numbers of the failures a restore reports.
enum BackupErrorCode {
    kForeignFile = 1,     // not a backup of this program
    kWrongPassword = 2,   // wrong password, or the file is damaged or cut off
    kNewerSchema = 3,     // made by a newer version of the program
    kOtherDriver = 4,     // a backup of the other kind of database
    kNotABook = 5,        // the copy inside is not a sound book of this program
    kOthersConnected = 6, // other workstations are connected
    kToolFailed = 7,      // pg_dump / pg_restore failed or is missing
    kFileFailed = 8,      // a file could not be read or written
    kDatabaseFailed = 9,  // the database refused a statement
    kNoPassword = 10,     // no backup password was given
};

struct BackupHeader {
    BackupKind kind = BackupKind::SQLite;
    int schemaVersion = 0;
};

// Encrypts the file at plainPath into out. Throws BackupError.
void sealBackup(const QString& plainPath, QIODevice& out, const BackupHeader& header,
                const QString& password);

// Checks and decrypts the backup at sealedPath into plainPath (created or replaced); answers its
// header. Nothing is left at plainPath when it fails. Throws BackupError.
BackupHeader openBackup(const QString& sealedPath, const QString& plainPath, const QString& password);

} // namespace config
