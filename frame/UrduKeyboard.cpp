#include "frame/UrduKeyboard.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/TypingLimit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace frame {

namespace {

const char* const kFilterName = "urduKeyboard";

// The printable character a key types; 0 for a shortcut (copy, paste, select all keep their
// meaning) or a control key.
int typedCharacter(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString text = key->text();
    if (text.size() != 1 || text[0].unicode() < 32 || text[0].unicode() == 127)
        return 0;
    return text[0].unicode();
}

class UrduKeyFilter final : public QObject {
public:
    explicit UrduKeyFilter(QObject* parent) : QObject(parent) { setObjectName(QLatin1String(kFilterName)); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (auto* line = qobject_cast<QLineEdit*>(watched))
            return typeUrduKey(line, key);
        const int typed = typedCharacter(key);
        if (typed == 0)
            return false;
        if (auto* edit = qobject_cast<QTextEdit*>(watched))
            return !edit->isReadOnly() && handle(typed, MapUrduKey(typed, edit),
                                                 [edit](const QString& s) { edit->insertPlainText(s); });
        return false;
    }

    // True when the key has been dealt with here; an unchanged character goes on to the box as typed.
    template <typename Insert> static bool handle(int typed, int code, Insert insert) {
        if (code == 0)
            return true;
        if (code == typed)
            return false;
        insert(QString(urduCodeToUnicode(code)));
        return true;
    }
};

template <typename Box> void installFilter(Box* box) {
    if (!box || box->template findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly))
        return;
    box->installEventFilter(new UrduKeyFilter(box));
}

QFont urduFont(QFont font) {
    font.setFamilies({QStringLiteral("Alvi Nastaleeq"), ui::urduFontFamily()});
    font.setPointSize(kUrduBoxPoints);
    return font;
}

// Right means right on screen, whatever the layout direction would make of it.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignAbsolute;

} // namespace

int MapUrduKey(int keyAscii, QLineEdit* box) {
    if (!urduKeyInsertsItself(keyAscii))
        return urduKeyCode(keyAscii);
    if (!box)
        return 0;
    // A full box takes no more letters, as it would refuse a typed one; nothing at its end is lost.
    if (box->text().size() >= ui::typingLimit(box))
        return 0;
    const int p = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    box->deselect();
    box->setCursorPosition(p);
    box->insert(QString(urduCodeToUnicode(urduKeyCode(keyAscii))));
    box->setCursorPosition(p + 1);
    return 0;
}

int MapUrduKey(int keyAscii, QTextEdit* box) {
    if (!urduKeyInsertsItself(keyAscii))
        return urduKeyCode(keyAscii);
    if (!box)
        return 0;
    QTextCursor cursor = box->textCursor();
    const int p = cursor.selectionStart();
    cursor.clearSelection();
    cursor.setPosition(p);
    cursor.insertText(QString(urduCodeToUnicode(urduKeyCode(keyAscii))));
    box->setTextCursor(cursor);
    return 0;
}

bool typeUrduKey(QLineEdit* box, const QKeyEvent* key) {
    const int typed = typedCharacter(key);
    if (typed == 0 || box->isReadOnly())
        return false;
    return UrduKeyFilter::handle(typed, MapUrduKey(typed, box), [box](const QString& s) { box->insert(s); });
}

void installUrduKeyboard(QLineEdit* box) {
    installFilter(box);
}
void installUrduKeyboard(QTextEdit* box) {
    installFilter(box);
}

void followLanguage(QLineEdit* box, bool urdu) {
    // Absolute: in a right-to-left box a plain AlignRight stands for the left edge.
    box->setAlignment(urdu ? kRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    box->setLayoutDirection(urdu ? Qt::RightToLeft : Qt::LeftToRight);
    if (urdu)
        installUrduKeyboard(box);
}

void makeUrduBox(QLineEdit* box) {
    if (!box)
        return;
    box->setFont(urduFont(box->font()));
    box->setLayoutDirection(Qt::RightToLeft);
    box->setAlignment(kRight | Qt::AlignVCenter);
    installUrduKeyboard(box);
}

void makeUrduBox(QTextEdit* box) {
    if (!box)
        return;
    box->setFont(urduFont(box->font()));
    box->setLayoutDirection(Qt::RightToLeft);
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(kRight);
    option.setTextDirection(Qt::RightToLeft);
    box->document()->setDefaultTextOption(option);
    installUrduKeyboard(box);
}

} // namespace frame
