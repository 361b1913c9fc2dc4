/*
 * Counts the rows a thread reads and lets the innermost watcher paint or give the read up. The
 * guards of a thread form a stack through m_outer, so they must end in the reverse order of their
 * making. rowRead() counts and calls check(), which asks the watcher and throws.
 */
#include "platform/db/ReadWatch.h"

#include "platform/db/Db.h"

namespace db {

namespace {

thread_local ReadWatch* t_watch = nullptr;

} // namespace

ReadWatch::ReadWatch(std::function<bool(qint64 rows)> progress, int everyMs)
    : m_progress(std::move(progress)), m_everyMs(everyMs), m_outer(t_watch) {
    m_since.start();
    t_watch = this;
}

ReadWatch::~ReadWatch() {
    t_watch = m_outer;
}

bool ReadWatch::tellingWatcher() {
    for (const ReadWatch* watch = t_watch; watch; watch = watch->m_outer)
        if (watch->m_telling)
            return true;
    return false;
}

void ReadWatch::rowRead(const QSqlDriver* driver) {
    ReadWatch* watch = t_watch;
    // The clock is looked at every 64 rows: a row costs far less than a look at it.
    if (watch && (++watch->m_rows % 64 == 0 || watch->m_abandoned))
        watch->check(driver);
}

void ReadWatch::check(const QSqlDriver* driver) {
    if (!m_abandoned && !m_telling && m_since.elapsed() >= m_everyMs) {
        m_telling = true;
        try {
            m_abandoned = !m_progress(m_rows);
        } catch (...) {
            // Cleared on a throw too, or tellingWatcher() would go on answering true while this
            // guard stands.
            m_telling = false;
            throw;
        }
        m_telling = false;
        m_since.start();
    }
    if (m_abandoned) {
        letReadGo(driver);
        throw ReadAbandoned();
    }
}

} // namespace db
