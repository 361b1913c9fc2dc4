#include "frame/FormHelpers.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

namespace frame {

namespace {

// The MDI sub-window that carries the form, when the form lives in the main window's client area.
QMdiSubWindow* subWindowOf(QWidget* form) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form))
        return sub;
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

// Only a text box of its own: the editor inside a date or number box keeps its own habits.
void selectWholeText(QWidget* control) {
    QWidget* owner = control->parentWidget();
    if (owner && owner->focusProxy() == control)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else if (auto* text = qobject_cast<QTextEdit*>(control))
        text->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->selectAll();
}

} // namespace

void CenterForm(QWidget* form, QWidget* mainWindow) {
    Q_UNUSED(mainWindow)
    if (!form)
        return;
    QMdiSubWindow* sub = subWindowOf(form);
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (sub && area) {
        // Not clamped: a form larger than the client area starts above or left of it.
        const QSize client = area->viewport()->size();
        sub->move((client.width() - sub->width()) / 2, (client.height() - sub->height()) / 2);
        return;
    }
    // A control inside some other window is no form of its own: moving its window would be a surprise.
    if (!form->isWindow())
        return;
    QWidget* window = form;
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect screenArea = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(screenArea.x() + (screenArea.width() - size.width()) / 2,
                 screenArea.y() + (screenArea.height() - size.height()) / 2);
}

bool CanTakeFocus(QWidget* control) {
    if (!control)
        return false;
    // isVisible() and isEnabled() also answer for the containers, so a control inside a hidden
    // or disabled frame is passed over rather than given a focus it cannot keep.
    return control->isEnabled() && control->isVisible() && (control->focusPolicy() & Qt::TabFocus) != 0;
}

void MoveFocus(QWidget* form, QWidget* control, int direction) {
    // A composite control (spin box, date edit) hands its focus to an inner editor; work with that one,
    // and skip the halves that only forward their focus, as the tab key does.
    while (control && control->focusProxy())
        control = control->focusProxy();
    if (!form || !CanTakeFocus(control) || !form->isAncestorOf(control))
        return;
    // The window's focus chain is the tab order; read it once round from the window itself, so that
    // the form's first and last controls are ends and the move never wraps.
    QWidget* window = control->window();
    QList<QWidget*> order;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w == control || (form->isAncestorOf(w) && !w->focusProxy() && CanTakeFocus(w)))
            order << w;
    const qsizetype at = order.indexOf(control);
    if (at < 0)
        return;
    const qsizetype next = direction == 0 ? at + 1 : at - 1;
    if (next < 0 || next >= order.size())
        return;
    QWidget* chosen = order[next];
    chosen->setFocus(Qt::OtherFocusReason);
    selectWholeText(chosen);
}

} // namespace frame
