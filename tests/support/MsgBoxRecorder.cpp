/*
 * Installs a message responder for the recorder's lifetime, which stores each message and then
 * replies from the queued answers or, once they run out, by the box's buttons.
 */
#include "tests/support/MsgBoxRecorder.h"

namespace testsupport {

MsgBoxRecorder::MsgBoxRecorder() {
    ui::setMsgBoxResponder([this](const ui::Message& m) {
        m_messages << m;
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        switch (m.buttons) {
        case ui::MsgButtons::YesNo:
        case ui::MsgButtons::YesNoCancel: return ui::MsgResult::Yes;
        case ui::MsgButtons::RetryCancel: return ui::MsgResult::Retry;
        default: return ui::MsgResult::OK;
        }
    });
}

// The responder holds a pointer to this recorder, so it is cleared before the lists go.
MsgBoxRecorder::~MsgBoxRecorder() { ui::setMsgBoxResponder({}); }

QStringList MsgBoxRecorder::texts() const {
    QStringList out;
    for (const auto& m : m_messages)
        out << m.text;
    return out;
}

} // namespace testsupport
