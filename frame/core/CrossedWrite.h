#pragma once
// A write that another workstation's write crossed between the write's checks and its rows: the
// database refuses the second of two rows with the same code or name only once the first has
// committed, and a row that another row came to name (or stopped naming) meanwhile. Run once more,
// the write's own checks see the other's work and answer with the window's message.
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"

namespace frame {

// Runs `write` (which opens and ends a transaction of its own) and, when the database refused it
// as `crossed` tells, once more; `last` is answered when that run is refused the same way. Inside a
// caller's transaction nothing can run again, and the error goes through.
template <typename Result, typename Write>
Result runAgainIfCrossed(const Write& write, bool (db::DbError::*crossed)() const, const Result& last) {
    for (int attempt = 1;; ++attempt) {
        try {
            return write();
        } catch (const db::DbError& error) {
            if (!(error.*crossed)() || db::Transaction::isOpen())
                throw;
            if (attempt >= 2)
                return last;
        }
    }
}

} // namespace frame
