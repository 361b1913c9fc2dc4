#pragma once
// A document posting that, the first time it is called, tells another workstation that its write has
// reached the posting and holds the write's transaction a moment, so that the other's write meets it
// open; then it posts as `Posting` does.
#include "documents/core/DocumentPosting.h"

#include <QSemaphore>
#include <chrono>
#include <thread>

namespace documentstest {

template <typename Posting> class HeldPosting : public documents::DocumentPosting {
public:
    QSemaphore reached;
    bool add(qint64 id) override { return hold() && m_posting.add(id); }
    bool update(qint64 id) override { return hold() && m_posting.update(id); }
    bool remove(qint64 id) override { return hold() && m_posting.remove(id); }

private:
    bool hold() {
        if (!m_held) {
            m_held = true;
            reached.release();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
        }
        return true;
    }
    Posting m_posting;
    bool m_held = false;
};

} // namespace documentstest
