#pragma once
// A long read that leaves its window alive: while a ReadWatch stands on a thread, the rows read there
// (ReadNow::next, Recordset::open) are counted, and every so often the watcher is told how many, so
// that it can paint, show how far the read has got, and give the read up.
#include <QElapsedTimer>

#include <exception>
#include <functional>

class QSqlDriver;

namespace db {

// Thrown out of a read its watcher gave up. The statement is let go as the read unwinds, and on
// PostgreSQL cancelled on the server first, so the connection serves the next statement at once.
class ReadAbandoned : public std::exception {
public:
    const char* what() const noexcept override { return "The read was given up."; }
};

class ReadWatch {
public:
    // `progress` is handed the rows read so far, at most once every `everyMs` (and only between
    // two rows); it answers false to give the read up.
    explicit ReadWatch(std::function<bool(qint64 rows)> progress, int everyMs = 50);
    ~ReadWatch();
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    bool abandoned() const { return m_abandoned; }

    // A row was read through `driver`'s connection; throws ReadAbandoned once the read is given up.
    static void rowRead(const QSqlDriver* driver);
    // Whether a watcher is being told on this thread. The read under way holds its connection then
    // (a PostgreSQL result streams, an SQLite statement stands unfinished): no other statement may
    // run, and one that tries is refused.
    static bool tellingWatcher();

private:
    void check(const QSqlDriver* driver);

    std::function<bool(qint64)> m_progress;
    int m_everyMs;
    qint64 m_rows = 0;
    QElapsedTimer m_since;
    bool m_telling = false;
    bool m_abandoned = false;
    ReadWatch* m_outer;
};

} // namespace db
