#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {
// Beside the title in a window's title bar: its icon and its buttons.
constexpr int kTitleBarRoom = 120;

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
// The box is as wide as its text needs; a short text under a long title would leave the title cut
// off in the title bar, whose font is bold on most desktops and which holds an icon and buttons too.
void fitTitle(QMessageBox& box) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
}

} // namespace

void setApplicationTitle(const QString& t) { title() = t; }
QString applicationTitle() { return title(); }
void setMsgBoxResponder(MsgBoxResponder r) { responder() = std::move(r); }

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& caption,
                 MsgDefault defaultButton, const QString& details) {
    Message m{text, caption.isEmpty() ? title() : caption, buttons, icon, defaultButton, details};
    if (responder())
        return responder()(m);

    QMessageBox box(qtIcon(icon), m.title, text, QMessageBox::NoButton, QApplication::activeWindow());
    const QList<ButtonSpec> specs = buttonsOf(buttons);
    for (const ButtonSpec& s : specs)
        box.addButton(s.button);
    if (!details.isEmpty())
        box.setDetailedText(details);
    fitTitle(box);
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
