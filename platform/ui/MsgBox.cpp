#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {
QString& title() {
    static QString t = QStringLiteral("Accounts");
    return t;
}
MsgBoxResponder& responder() {
    static MsgBoxResponder r;
    return r;
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    QMessageBox::StandardButton button;
    MsgResult result;
};

QList<ButtonSpec> buttonsOf(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK: return {{QMessageBox::Ok, MsgResult::OK}};
    case MsgButtons::OKCancel: return {{QMessageBox::Ok, MsgResult::OK}, {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgButtons::YesNo: return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No}};
    case MsgButtons::YesNoCancel:
        return {{QMessageBox::Yes, MsgResult::Yes}, {QMessageBox::No, MsgResult::No},
                {QMessageBox::Cancel, MsgResult::Cancel}};
    case MsgButtons::RetryCancel:
        return {{QMessageBox::Retry, MsgResult::Retry}, {QMessageBox::Cancel, MsgResult::Cancel}};
    }
    return {{QMessageBox::Ok, MsgResult::OK}};
}
} // namespace

void setApplicationTitle(const QString& t) { title() = t; }
QString applicationTitle() { return title(); }
void setMsgBoxResponder(MsgBoxResponder r) { responder() = std::move(r); }

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& caption,
                 MsgDefault defaultButton) {
    Message m{text, caption.isEmpty() ? title() : caption, buttons, icon, defaultButton};
    if (responder())
        return responder()(m);

    QMessageBox box(qtIcon(icon), m.title, text, QMessageBox::NoButton, QApplication::activeWindow());
    const QList<ButtonSpec> specs = buttonsOf(buttons);
    for (const ButtonSpec& s : specs)
        box.addButton(s.button);
    const int def = std::min<int>(static_cast<int>(defaultButton), specs.size() - 1);
    box.setDefaultButton(specs[def].button);
    const auto chosen = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const ButtonSpec& s : specs)
        if (s.button == chosen)
            return s.result;
    // Closed with Escape or the close box: the cancel-like answer.
    for (MsgResult r : {MsgResult::Cancel, MsgResult::No})
        for (const ButtonSpec& s : specs)
            if (s.result == r)
                return r;
    return specs.front().result;
}

} // namespace ui
