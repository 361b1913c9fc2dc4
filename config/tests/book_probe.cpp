// Looks at a SQLite book from outside the program's process, as another copy of the program would:
//   book_probe <book>
// prints "lock held by <pid>" or "lock free" for the read lock a connection in WAL mode holds on the
// book, then opens a connection of its own, reads, closes it, and prints "log kept" or "log gone" for
// the book's -wal file. Exits 0 only when the lock was held and the log kept.
#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SQLite's lock bytes: readers lock the shared range past the pending and reserved bytes.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

// The process holding a lock that a writer of the whole shared range would meet; 0 when none.
pid_t lockHolder(const std::string& book) {
    const int fd = open(book.c_str(), O_RDWR);
    if (fd < 0)
        return 0;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kSharedFirst;
    probe.l_len = kSharedSize;
    const pid_t holder = fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? probe.l_pid : 0;
    close(fd);
    return holder;
}

bool readOnce(const std::string& book) {
    sqlite3* connection = nullptr;
    bool read = sqlite3_open_v2(book.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_exec(connection, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
                    SQLITE_OK;
    if (sqlite3_close(connection) != SQLITE_OK)
        read = false;
    return read;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: book_probe <book>\n");
        return 2;
    }
    const std::string book = argv[1];
    const pid_t holder = lockHolder(book);
    if (holder != 0)
        std::printf("lock held by %d\n", static_cast<int>(holder));
    else
        std::printf("lock free\n");
    if (!readOnce(book)) {
        std::printf("book not read\n");
        return 1;
    }
    struct stat log {};
    const bool kept = stat((book + "-wal").c_str(), &log) == 0;
    std::printf(kept ? "log kept\n" : "log gone\n");
    return holder != 0 && kept ? 0 : 1;
}
