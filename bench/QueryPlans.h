#pragma once
// The plans of the statements an operation runs, as the database chose them, with every full scan
// of a large table flagged. SQLite: the statements are traced while the operation runs and
// explained afterwards (EXPLAIN QUERY PLAN) with the values they were run with. PostgreSQL: the
// server's auto_explain hands each plan (EXPLAIN) to the client while the operation runs.
#include <QList>
#include <QString>
#include <QStringList>

namespace bench {

struct QueryPlan {
    QString sql;
    QStringList lines;
    QStringList fullScans; // the large tables this statement reads whole
    // The master tables it reads whole and the views it builds whole ("view vw_…"), which a report
    // of one party, one product or one day must not.
    QStringList wholeMasters;
};

// The tables an operation may never read whole to answer for one account or one session.
const QStringList& largeTables();
// The master lists a report of one party, product or day reads by key only.
const QStringList& masterTables();

class PlanCapture {
public:
    PlanCapture(); // starts capturing on the shared connection
    ~PlanCapture();
    PlanCapture(const PlanCapture&) = delete;
    PlanCapture& operator=(const PlanCapture&) = delete;

    bool available() const { return m_available; }
    QString whyUnavailable() const { return m_why; }
    // Stops capturing; one plan for each distinct statement text, in the order first run.
    QList<QueryPlan> finish();

private:
    void stop();
    bool m_available = false;
    bool m_running = false;
    QString m_why;
    QStringList m_texts;    // SQLite: the statement texts as run
    QStringList m_expanded; // SQLite: the same with their values
    QStringList m_notices;  // PostgreSQL: the plans
    void* m_handle = nullptr;

    friend struct PlanCaptureAccess;
};

} // namespace bench
