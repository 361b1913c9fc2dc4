/*
 * Puts an SQLite file layer over the platform's own that splits large writes, and tells whether a
 * path belongs to the open book. installSqliteWriteSplitting() finds the platform's layer, keeps
 * it in `below` and registers the vfs functions as the default layer. vfsOpen() then sets up each
 * file as a pair, this layer's header with the platform's file behind it, and the file functions
 * reach the second through realOf(). isBookFile() stands apart from this and compares resolved
 * names with the shared connection's database.
 */
#include "platform/db/SqliteFiles.h"

#include "platform/db/Db.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>
#include <mutex>

namespace db {

namespace {

// SQLite's Unix file layer writes at most 128 KiB - 1 in one call and cuts a longer request to its
// low 17 bits: a write of a multiple of 128 KiB writes nothing and comes back as "database or disk
// is full". SQLite's own pages never come near that, but a statement journal held in memory is
// written out in chunks as large as the in-memory size once it outgrows it. This layer sits on the
// platform's own and hands every write down in pieces the layer takes whole.
constexpr int kLargestWrite = 64 * 1024;

// Set once, before the new layer is registered; the vfs functions use it without looking whether
// it is null.
sqlite3_vfs* below = nullptr;

// SQLite allocates the memory and knows it only as a sqlite3_file*. `base` must stay the first
// member, since the casts between the two types rest on it.
struct File {
    sqlite3_file base;
    sqlite3_file* real; // the platform layer's file, laid out right after this one
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

int fileClose(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    // SQLite takes a null pMethods as a file that isn't open, so it calls nothing on this one
    // again.
    file->pMethods = nullptr;
    return rc;
}
int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xRead(real, buffer, amount, offset);
}
int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = realOf(file);
    const char* from = static_cast<const char*>(buffer);
    while (amount > 0) {
        // A write of 150,000 bytes goes down as 65,536, 65,536 and 18,928, with `from` and
        // `offset` moving on together.
        const int piece = std::min(amount, kLargestWrite);
        // The first failure ends the write and SQLite gets its code; the pieces before it have
        // been handed down already.
        if (const int rc = real->pMethods->xWrite(real, from, piece, offset); rc != SQLITE_OK)
            return rc;
        from += piece;
        offset += piece;
        amount -= piece;
    }
    return SQLITE_OK;
}
int fileTruncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xTruncate(real, size);
}
int fileSync(sqlite3_file* file, int flags) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSync(real, flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileSize(real, size);
}
int fileLock(sqlite3_file* file, int level) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xLock(real, level);
}
int fileUnlock(sqlite3_file* file, int level) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xUnlock(real, level);
}
int fileCheckReservedLock(sqlite3_file* file, int* out) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xCheckReservedLock(real, out);
}
int fileControl(sqlite3_file* file, int op, void* arg) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileControl(real, op, arg);
}
int fileSectorSize(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSectorSize(real);
}
int fileDeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xDeviceCharacteristics(real);
}
int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xShmMap(real, region, size, extend, out);
}
int fileShmLock(sqlite3_file* file, int offset, int n, int flags) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xShmLock(real, offset, n, flags);
}
void fileShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    real->pMethods->xShmBarrier(real);
}
int fileShmUnmap(sqlite3_file* file, int deleteFlag) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xShmUnmap(real, deleteFlag);
}
int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFetch(real, offset, amount, out);
}
int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xUnfetch(real, offset, page);
}

// One table per version the platform's files may have, so that SQLite asks this layer only for
// what the file below has.
const sqlite3_io_methods* methodsFor(int version) {
    // Filled by position, so the order must be that of the fields in sqlite3_io_methods.
    static const sqlite3_io_methods v3 = {3,
                                          fileClose,
                                          fileRead,
                                          fileWrite,
                                          fileTruncate,
                                          fileSync,
                                          fileSize,
                                          fileLock,
                                          fileUnlock,
                                          fileCheckReservedLock,
                                          fileControl,
                                          fileSectorSize,
                                          fileDeviceCharacteristics,
                                          fileShmMap,
                                          fileShmLock,
                                          fileShmBarrier,
                                          fileShmUnmap,
                                          fileFetch,
                                          fileUnfetch};
    // Version 2 knows no xFetch and xUnfetch, and version 1 below no shared memory either. Each
    // table is copied from the one above it, so a change to v3 reaches all three.
    static const sqlite3_io_methods v2 = [] {
        sqlite3_io_methods methods = v3;
        methods.iVersion = 2;
        methods.xFetch = nullptr;
        methods.xUnfetch = nullptr;
        return methods;
    }();
    static const sqlite3_io_methods v1 = [] {
        sqlite3_io_methods methods = v2;
        methods.iVersion = 1;
        methods.xShmMap = nullptr;
        methods.xShmLock = nullptr;
        methods.xShmBarrier = nullptr;
        methods.xShmUnmap = nullptr;
        return methods;
    }();
    // A version above 3 is served as 3, so whatever a newer one adds is not offered to SQLite.
    return version >= 3 ? &v3 : version == 2 ? &v2 : &v1;
}

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* self = reinterpret_cast<File*>(file);
    // The block SQLite hands over is szOsFile bytes long, this struct and the platform's file
    // together, so the second begins right behind the first.
    self->real = reinterpret_cast<sqlite3_file*>(self + 1);
    self->base.pMethods = nullptr;
    const int rc = below->xOpen(below, name, self->real, flags, outFlags);
    // Done whatever `rc` says: SQLite calls xClose after a failed open too when pMethods is set,
    // and the platform's file must then get its close.
    if (self->real->pMethods)
        self->base.pMethods = methodsFor(self->real->pMethods->iVersion);
    return rc;
}
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return below->xDelete(below, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return below->xAccess(below, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return below->xFullPathname(below, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) {
    return below->xDlOpen(below, name);
}
void vfsDlError(sqlite3_vfs*, int size, char* out) {
    below->xDlError(below, size, out);
}
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return below->xDlSym(below, handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle) {
    below->xDlClose(below, handle);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out) {
    return below->xRandomness(below, size, out);
}
int vfsSleep(sqlite3_vfs*, int microseconds) {
    return below->xSleep(below, microseconds);
}
int vfsCurrentTime(sqlite3_vfs*, double* out) {
    return below->xCurrentTime(below, out);
}
int vfsGetLastError(sqlite3_vfs*, int size, char* out) {
    return below->xGetLastError ? below->xGetLastError(below, size, out) : 0;
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    // The field exists only from version 2 on, so the version is looked at first. Otherwise the
    // time in days is turned into milliseconds, 86,400,000 to the day.
    if (below->iVersion >= 2 && below->xCurrentTimeInt64)
        return below->xCurrentTimeInt64(below, out);
    double days = 0;
    const int rc = below->xCurrentTime(below, &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}

// The file's path with links resolved, also for a file not made yet (its folder's then).
QString resolvedPath(const QString& path) {
    const QFileInfo file(path);
    if (const QString canonical = file.canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    // A file not made yet has no canonical path. With /link leading to /data, "/link/new.db"
    // becomes "/data/new.db"; when the folder is missing too, the absolute path is used as it is.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((folder.isEmpty() ? file.absolutePath() : folder) + QLatin1Char('/') +
                           file.fileName());
}

} // namespace

bool isBookFile(const QString& path) {
    // isSharedOpen() is asked before driver() and shared(), so these are reached only while there
    // is a shared connection.
    if (path.trimmed().isEmpty() || !isSharedOpen() || driver() != Driver::SQLite)
        return false;
    const QString book = shared().databaseName();
    // A database in memory or without a name has no file a path could lead to.
    if (book.isEmpty() || book == QLatin1String(":memory:"))
        return false;
    const QString candidate = resolvedPath(path);
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // The files beside the book come and go. One that is not there at the moment still compares,
    // since resolvedPath() then goes by its folder.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (candidate.compare(resolvedPath(book + QLatin1String(suffix)), cs) == 0)
            return true;
    return false;
}

void installSqliteWriteSplitting() {
    // Runs once in the process, also when several threads call. A second run would find this layer
    // as the default and put it into `below`, and each call would then call itself without end.
    static std::once_flag once;
    std::call_once(once, [] {
        below = sqlite3_vfs_find(nullptr);
        if (!below)
            return;
        // Static because SQLite keeps the pointer it is given, not a copy.
        static sqlite3_vfs vfs{};
        vfs.iVersion = 2;
        // Room for both halves of the pair that vfsOpen() lays out; the platform's share is known
        // only at run time.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + below->szOsFile;
        vfs.mxPathname = below->mxPathname;
        vfs.zName = "accounts-whole-writes";
        vfs.xOpen = vfsOpen;
        vfs.xDelete = vfsDelete;
        vfs.xAccess = vfsAccess;
        vfs.xFullPathname = vfsFullPathname;
        vfs.xDlOpen = vfsDlOpen;
        vfs.xDlError = vfsDlError;
        vfs.xDlSym = vfsDlSym;
        vfs.xDlClose = vfsDlClose;
        vfs.xRandomness = vfsRandomness;
        vfs.xSleep = vfsSleep;
        vfs.xCurrentTime = vfsCurrentTime;
        vfs.xGetLastError = vfsGetLastError;
        vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
        // The 1 makes this the default layer, used by connections opened from now on that name no
        // other.
        sqlite3_vfs_register(&vfs, 1);
    });
}

} // namespace db
