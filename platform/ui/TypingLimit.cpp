#include "platform/ui/TypingLimit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace ui {

bool typesText(const QKeyEvent* key) {
    return !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !key->text().isEmpty() &&
           key->text().at(0).isPrint();
}

namespace {

constexpr char kLimitProperty[] = "typingLimit";
constexpr char kGuardName[] = "typingGuard";

class TypingGuard : public QObject {
public:
    TypingGuard(QLineEdit* box, int length) : QObject(box), m_box(box), m_length(length) {
        setObjectName(QLatin1String(kGuardName));
        box->installEventFilter(this);
        m_before = box->text();
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
        // A paste from the menu or a drop is not a key: an edit that made the text too long is undone
        // once its signals have run, which runs them again on the text kept.
        connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (!tooLong(text.size(), m_before.size()))
                return;
            QTimer::singleShot(0, this, [box = QPointer<QLineEdit>(m_box)] {
                if (box)
                    box->undo();
            });
        });
    }

    void setLength(int length) { m_length = length; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_box)
            return false;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste))
                return pasted();
            if (typesText(key))
                return tooLong(lengthAfter(key->text()), m_box->text().size());
        } else if (event->type() == QEvent::InputMethod) {
            const QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
            return !commit.isEmpty() && tooLong(lengthAfter(commit), m_box->text().size());
        }
        return false;
    }

private:
    qsizetype lengthAfter(const QString& inserted) const {
        return m_box->text().size() - m_box->selectedText().size() + inserted.size();
    }

    // Longer than the limit, and longer than the text was: a longer text the program wrote may be
    // shortened or changed in place.
    bool tooLong(qsizetype after, qsizetype before) const { return after > m_length && after > before; }

    // A paste takes what fits.
    bool pasted() {
        if (m_box->isReadOnly())
            return false;
        const QString text = QGuiApplication::clipboard()->text();
        const qsizetype room = std::max<qsizetype>(m_length, m_box->text().size()) -
                               (m_box->text().size() - m_box->selectedText().size());
        if (text.size() <= room)
            return false;
        m_box->insert(text.left(std::max<qsizetype>(room, 0)));
        return true;
    }

    QLineEdit* m_box;
    int m_length;
    QString m_before;
};

} // namespace

void limitTyping(QLineEdit* box, int length) {
    box->setMaxLength(32767); // a text box's own limit, which no amount reaches
    box->setProperty(kLimitProperty, length);
    if (auto* guard = box->findChild<QObject*>(QLatin1String(kGuardName), Qt::FindDirectChildrenOnly))
        static_cast<TypingGuard*>(guard)->setLength(length);
    else
        new TypingGuard(box, length);
}

int typingLimit(const QLineEdit* box) {
    const QVariant limit = box->property(kLimitProperty);
    return limit.isValid() ? limit.toInt() : box->maxLength();
}

} // namespace ui
