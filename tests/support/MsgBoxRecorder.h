#pragma once
// Records every message box a test causes and answers it from a queue (OK/Yes when the queue is empty).
#include "platform/ui/MsgBox.h"

#include <QList>
#include <QStringList>

namespace testsupport {

class MsgBoxRecorder {
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    MsgBoxRecorder(const MsgBoxRecorder&) = delete;
    MsgBoxRecorder& operator=(const MsgBoxRecorder&) = delete;

    // Answers for the next messages, in order.
    void answer(ui::MsgResult result) { m_answers << result; }
    const QList<ui::Message>& messages() const { return m_messages; }
    QStringList texts() const;
    QString lastText() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    void clear() { m_messages.clear(); }

private:
    QList<ui::Message> m_messages;
    QList<ui::MsgResult> m_answers;
};

} // namespace testsupport
