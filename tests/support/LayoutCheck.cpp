/*
 * Measures the widgets of an open form and returns each layout fault as a line of text; an empty
 * list means none was found. The checks for cut, covered, badly spread and wrongly sized controls
 * each take a window and work on its state at that moment, and layoutFaults joins them and adds
 * the fit of the child window in its area. The variants that take a form's name open it, wait for
 * its activation, measure it and delete it again. For record forms, layoutFaults also goes through
 * the new and edit modes and the pages of tab controls.
 */
#include "tests/support/LayoutCheck.h"

#include "frame/MainWindowServices.h"
#include "frame/core/FormRegistry.h"
#include "frame/forms/EntryForm.h"
#include "frame/forms/RecordForm.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

namespace testsupport {

namespace {

// Removes the mark of a shortcut key, which takes no room when drawn: "&Save" becomes "Save". Of a
// doubled mark the expression matches the second one only, so "R&&D" becomes "R&D", as it appears
// on the screen.
QString caption(const QString& text) {
    QString plain = text;
    plain.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return plain;
}

// Reports a side only when it is too small; an exact fit passes. The word given as side ends up in
// the text, as in "18 px high, needs 21".
void need(QStringList& out, const QWidget* w, const char* side, int has, int needs) {
    if (has < needs)
        out << QStringLiteral("%1: %2 px %3, needs %4")
                   .arg(w->objectName())
                   .arg(has)
                   .arg(QLatin1String(side))
                   .arg(needs);
}

// The window must be an ancestor of the widget, which mapTo requires; the callers take their
// widgets from the window's own children.
QRect inWindow(const QWidget* w, const QWidget* window) {
    return {w->mapTo(window, QPoint(0, 0)), w->size()};
}

// Unnamed widgets and Qt's own parts (the editor of a date box) are seen through their control.
bool checked(const QWidget* w, const QWidget* window) {
    // isVisibleTo asks whether the widget would show if the window did, so the check does not
    // depend on the window being on the screen. Controls on a tab page that is not turned up drop
    // out here.
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) &&
           w->isVisibleTo(window) && !w->isWindow();
}

// What a person types into, picks from or clicks.
bool entryControl(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w);
}

// Inside a scrolled area, which shows it in part by design.
bool scrolled(const QWidget* w, const QWidget* window) {
    // Climbs from the widget towards the window and looks for a holder that is the viewport of a
    // scroll area. The comparison with viewport() matters: the area's scroll bars are its children
    // too, but do not scroll with the contents.
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p)
            return true;
    return false;
}

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The room a closed list gives its text.
int textRoom(QComboBox* list) {
    if (list->lineEdit())
        return list->lineEdit()->width() - 5; // the box's margins and its cursor
    // The style option is filled by hand because the combo box's own function for it is protected.
    // With the list's actual size in it, the style returns the field left beside the arrow.
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    return list->style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
               .width() -
           4;
}

// What a person reads whether or not it carries a name: a caption, a column's heading, the text a
// display box shows.
void captionsCut(QStringList& out, QWidget* window) {
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        // A named label is left to clippedControls, which measures it too, so that one fault is
        // not listed twice.
        if (!w->isVisibleTo(window) || w->isWindow() || (checked(w, window) && qobject_cast<QLabel*>(w)))
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Text that wraps, is formatted or is replaced by a picture has no single line whose
            // width could be compared.
            if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull() ||
                label->textFormat() == Qt::RichText || label->objectName().startsWith(QLatin1String("qt_")))
                continue;
            if (label->width() < label->minimumSizeHint().width())
                out << QStringLiteral("caption \"%1\": %2 px wide, needs %3")
                           .arg(caption(label->text()))
                           .arg(label->width())
                           .arg(label->minimumSizeHint().width());
        } else if (auto* box = qobject_cast<QLineEdit*>(w); box && box->isReadOnly()) {
            // A box that only shows a text (a title beside its number) shows it whole.
            const int room = box->width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4 -
                             box->textMargins().left() - box->textMargins().right();
            // The room is the width less both frames, 4 px and the text margins: a box of 100 px
            // with a 2 px frame and no margins leaves 92 px for this text.
            const int needs = box->fontMetrics().horizontalAdvance(box->text());
            // In the other echo modes the box does not draw its text as it is, so the text's width
            // would say nothing.
            if (!box->text().isEmpty() && box->echoMode() == QLineEdit::Normal && room < needs)
                out << QStringLiteral("%1: shows \"%2\" in %3 px, needs %4")
                           .arg(nameOf(box), box->text())
                           .arg(room)
                           .arg(needs);
        } else if (auto* header = qobject_cast<QHeaderView*>(w);
                   header && header->orientation() == Qt::Horizontal && header->model()) {
            // This loop judges each column by itself and can go by the model's numbering; the one
            // for touching headings has to follow the order on the screen.
            for (int c = 0; c < header->count(); ++c) {
                if (header->isSectionHidden(c) || header->sectionSize(c) == 0)
                    continue;
                const QString text = header->model()->headerData(c, Qt::Horizontal).toString();
                // The heading needs its margin on both sides besides the text.
                const int needs = header->fontMetrics().horizontalAdvance(text) +
                                  2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                if (!text.isEmpty() && header->sectionSize(c) < needs)
                    out << QStringLiteral("%1: heading \"%2\" %3 px wide, needs %4")
                               .arg(nameOf(header->parentWidget()), text)
                               .arg(header->sectionSize(c))
                               .arg(needs);
            }
            // Two headings drawn against the line between them read as one.
            const auto edge = [header](int c) {
                return Qt::Alignment(
                           header->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt()) &
                       Qt::AlignHorizontal_Mask;
            };
            // Holds the last column shown, or -1 before the first. Hidden and zero-width columns
            // are passed over without changing it, so the columns on either side of them are
            // compared as the neighbours they appear to be.
            int before = -1;
            for (int c = 0; c < header->count(); ++c) {
                const int section = header->logicalIndex(c);
                if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                    continue;
                // Only a heading set to the right followed by one set to the left puts both texts
                // against the same line; in other pairings at least one text stands away from it.
                if (before >= 0 && (edge(before) & Qt::AlignRight) && (edge(section) & Qt::AlignLeft))
                    out << QStringLiteral("%1: headings \"%2\" and \"%3\" touch")
                               .arg(nameOf(header->parentWidget()),
                                    header->model()->headerData(before, Qt::Horizontal).toString(),
                                    header->model()->headerData(section, Qt::Horizontal).toString());
                before = section;
            }
        }
    }
}

// A grid's cells: right-to-left text (Urdu) stands at the right of its cell.
void cellsMisaligned(QStringList& out, QTableWidget* grid) {
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) {
            // A cell that was never filled has no item, and item() returns null for it.
            const QTableWidgetItem* item = grid->item(r, c);
            if (!item || grid->isColumnHidden(c) || !item->text().isRightToLeft())
                continue;
            const Qt::Alignment align = Qt::Alignment(item->textAlignment()) & Qt::AlignHorizontal_Mask;
            // The alignment has to be set on the item itself; one left at its default is reported.
            if (!(align & (Qt::AlignRight | Qt::AlignTrailing)))
                out << QStringLiteral("%1: \"%2\" not aligned right").arg(grid->objectName(), item->text());
        }
}

} // namespace

QStringList clippedControls(QWidget* window) {
    // The captions pass covers what carries no name, such as headings and plain labels, and the
    // loop after it covers the named controls by kind.
    QStringList out;
    captionsCut(out, window);
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!checked(w, window))
            continue;
        // A control past the window's edge is reported for that alone; the edge of its direct
        // holder is tried only when the first test passes. The holder test uses geometry(), which
        // is already in the holder's coordinates.
        if (!window->rect().contains(inWindow(w, window)) && !scrolled(w, window))
            out << QStringLiteral("%1: reaches past the window's edge").arg(w->objectName());
        else if (w->parentWidget() != window && !w->parentWidget()->rect().contains(w->geometry()) &&
                 !scrolled(w, window))
            out << QStringLiteral("%1: reaches past the edge of what holds it").arg(w->objectName());
        // The order of these branches matters. Tool buttons and push buttons are abstract buttons
        // too, so tool buttons are taken first and push buttons are kept out of the branch for
        // check boxes and radio buttons.
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            need(out, w, "high", box->height(), box->minimumSizeHint().height());
            // A box set right to left (Urdu) shows its text at its right.
            if (box->layoutDirection() == Qt::RightToLeft &&
                !(QStyle::visualAlignment(Qt::RightToLeft, box->alignment()) & Qt::AlignRight))
                out << QStringLiteral("%1: right-to-left text aligned left").arg(w->objectName());
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            need(out, w, "high", list->height(), list->minimumSizeHint().height());
            // All rows are measured, not just the chosen one, because any of them may be picked
            // and then has to fit the closed list.
            int widest = 0;
            for (int i = 0; i < list->count(); ++i)
                widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
            need(out, w, "wide for its rows", textRoom(list), widest);
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            need(out, w, "wide", tool->width(), tool->minimumSizeHint().width());
        } else if (auto* check = qobject_cast<QAbstractButton*>(w); check && !qobject_cast<QPushButton*>(w)) {
            // A check box or radio button needs its indicator, the gap and the caption: 13, 6 and
            // 60 px make 79. Without a caption the gap is not counted either.
            const QStyle* style = check->style();
            need(out, w, "wide", check->width(),
                 style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                     (check->text().isEmpty()
                          ? 0
                          : style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check) +
                                check->fontMetrics().horizontalAdvance(caption(check->text()))));
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            // A push button gets 8 px beyond its caption and 4 px beyond the font's height, so a
            // caption of 42 px needs a button of 50.
            need(out, w, "wide", button->width(),
                 button->fontMetrics().horizontalAdvance(caption(button->text())) + 8);
            need(out, w, "high", button->height(), button->fontMetrics().height() + 4);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
                continue;
            need(out, w, "wide", label->width(), label->minimumSizeHint().width());
            need(out, w, "high", label->height(), label->fontMetrics().height());
        } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            // Hidden columns take no room and are left out of the sum.
            int columns = 0;
            for (int c = 0; c < grid->columnCount(); ++c)
                if (!grid->isColumnHidden(c))
                    columns += grid->columnWidth(c);
            // Columns wider than the viewport would have to be scrolled sideways to be read.
            need(out, w, "wide for its columns", grid->viewport()->width(), columns);
            // The columns fill the grid: no empty band of a tenth of it at their right.
            const int empty = grid->viewport()->width() - columns;
            // In a viewport of 600 px, columns of 530 leave 70 and are reported, while 540 leave
            // exactly 60 and pass. A grid that shows no columns is not judged.
            if (columns > 0 && empty > grid->viewport()->width() / 10)
                out << QStringLiteral("%1: %2 px empty at the right of its columns")
                           .arg(w->objectName())
                           .arg(empty);
            cellsMisaligned(out, grid);
        } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
            // A text box may scroll, so it is only required to show one full line inside its
            // frame.
            need(out, w, "high", text->height(), text->fontMetrics().height() + 2 * text->frameWidth());
        }
    }
    return out;
}

QStringList coveredControls(QWidget* window) {
    QStringList out;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!checked(w, window) || !entryControl(w))
            continue;
        // Both rectangles are compared in the window's coordinates, because the control and what
        // covers it may have different parents.
        const QRect own = inWindow(w, window);
        // Whatever comes later among the children of the control or of any of its holders is drawn
        // over it and takes its clicks.
        for (QWidget* held = w; held != window && held->parentWidget(); held = held->parentWidget()) {
            // Qt draws the children of a widget in list order, and raise() moves a child to the
            // end of the list, so only the entries after the current one can lie above it.
            // Climbing through the holders also finds a panel laid over the whole group that the
            // control sits in.
            const QObjectList& siblings = held->parentWidget()->children();
            for (qsizetype i = siblings.indexOf(held) + 1; i < siblings.size(); ++i) {
                auto* above = qobject_cast<QWidget*>(siblings[i]);
                // Hidden widgets and those with a window of their own do not cover anything inside
                // this window.
                if (!above || above->isWindow() || !above->isVisibleTo(window))
                    continue;
                const QRect overlap = own.intersected(inWindow(above, window));
                // An overlap of one pixel, as when two boxes share a border line, is accepted.
                if (overlap.width() > 1 && overlap.height() > 1)
                    out << QStringLiteral("%1: covered by %2").arg(w->objectName(), nameOf(above));
            }
        }
    }
    return out;
}

QStringList emptyBands(QWidget* window) {
    // Grows into the smallest rectangle around all the controls; the bands are what the window has
    // left outside it.
    QRect content;
    int bottom = window->height();
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!checked(w, window))
            continue;
        // A status bar is not content but the lower limit of the usable area, so the empty space
        // is counted down to its top edge.
        if (qobject_cast<QStatusBar*>(w))
            bottom = std::min(bottom, inWindow(w, window).top());
        else if (entryControl(w) || qobject_cast<QAbstractScrollArea*>(w))
            content |= inWindow(w, window);
    }
    QStringList out;
    // Without any control there is nothing to measure the bands from.
    if (content.isEmpty())
        return out;
    // A margin as wide as a tenth of the window, and never less than a box's height, is left empty.
    const auto band = [&out](const char* side, int empty, int extent) {
        // A window 800 px wide may leave 80 px empty; one of 250 px may leave 30, since a tenth of
        // it would be only 25.
        if (empty > std::max(extent / 10, 30))
            out << QStringLiteral("%1 px empty at the %2").arg(empty).arg(QLatin1String(side));
    };
    // QRect's right() and bottom() name the last pixel inside, hence the 1 taken off. With 800 px
    // and controls ending at pixel 699, 100 px are empty, more than the 80 allowed.
    band("right", window->width() - 1 - content.right(), window->width());
    band("bottom", bottom - 1 - content.bottom(), window->height());
    // Above the controls only the window's heading stands.
    int top = content.top();
    // Only labels that end above the first control move the top up. Unnamed ones count as well,
    // since headings often carry no name.
    for (QWidget* w : all)
        if (auto* label = qobject_cast<QLabel*>(w); label && label->isVisibleTo(window) &&
                                                    !label->isWindow() &&
                                                    inWindow(label, window).bottom() < content.top())
            top = std::min(top, inWindow(label, window).top());
    band("top", top, window->height());
    // A background picture covers the whole window.
    if (window->autoFillBackground()) {
        const QBrush brush = window->palette().brush(QPalette::Window);
        if (!brush.texture().isNull()) {
            // The size in pixels is divided by the picture's pixel ratio: one of 1600 px at ratio
            // 2 covers 800 px of the window. A picture larger than the window gives a negative
            // band, which is never reported.
            const QSizeF picture = QSizeF(brush.texture().size()) / brush.texture().devicePixelRatio();
            band("right, beyond the background picture", window->width() - int(picture.width()),
                 window->width());
            band("bottom, below the background picture", window->height() - int(picture.height()),
                 window->height());
        }
    }
    return out;
}

namespace {

// Null for a form that stands by itself, and callers use that to tell the two cases apart.
QMdiSubWindow* childWindowOf(const QWidget* form) {
    return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}

void sideFaults(QStringList& out, const char* side, int has, int declaredTwips, int needs) {
    // A form that declares no size on this side is only asked to be large enough for its layout.
    if (declaredTwips <= 0) {
        if (has < needs)
            out << QStringLiteral("%1 px %2, its controls need %3")
                       .arg(has)
                       .arg(QLatin1String(side))
                       .arg(needs);
        return;
    }
    const int declared = ui::twipsToPixels(declaredTwips);
    // A form may exceed its declared size when its contents force it to, by a sixteenth at most.
    // Declared 500 with contents needing 520, a size of 520 passes; contents needing 540 would
    // pass the limit of 531 and be reported. The single pixels allow for rounding.
    const bool grownForContent =
        needs > declared + 1 && has <= std::max(needs, declared) + 1 && has <= declared + declared / 16;
    if (has < declared - 1 || (has > declared + 1 && !grownForContent))
        out << QStringLiteral("%1 px %2, declared %3").arg(has).arg(QLatin1String(side)).arg(declared);
}

} // namespace

QStringList sizeFaults(QWidget* window) {
    auto* entry = qobject_cast<frame::EntryForm*>(window);
    QMdiSubWindow* child = childWindowOf(window);
    // A maximized window takes its size from the screen or the area, so the declared size does not
    // apply.
    if (!entry || window->isMaximized() || (child && child->isMaximized()))
        return {};
    // Without a layout the size is invalid, with both sides at -1, and no window can fall short of
    // that.
    const QSize needs = window->layout() ? window->layout()->minimumSize() : QSize();
    QStringList out;
    sideFaults(out, "wide", window->width(), entry->spec().widthTwips, needs.width());
    sideFaults(out, "high", window->height(), entry->spec().heightTwips, needs.height());
    return out;
}

QStringList layoutFaults(QWidget* window) {
    QStringList out =
        clippedControls(window) + coveredControls(window) + emptyBands(window) + sizeFaults(window);
    // In the main window's area: the child window shows the whole form, and the area the whole
    // child window.
    if (QMdiSubWindow* child = childWindowOf(window)) {
        // The form is a direct child of the child window, so both rectangles are in the same
        // coordinates.
        if (!child->contentsRect().contains(window->geometry()))
            out << QStringLiteral("child window: cuts the form");
        // Nor is the child window larger than the form it shows: the form decides its size.
        const QRect inside = child->contentsRect();
        const auto spare = [&out](const char* side, int empty, int) {
            // Up to 2 px beside the form are put up with.
            if (empty > 2)
                out << QStringLiteral("child window: %1 px empty at the %2 of the form")
                           .arg(empty)
                           .arg(QLatin1String(side));
        };
        spare("right", inside.right() - window->geometry().right(), inside.width());
        spare("bottom", inside.bottom() - window->geometry().bottom(), inside.height());
        // A child window's parent is the viewport of the area, so the sizes below are those of the
        // visible part.
        const QWidget* area = child->parentWidget();
        // Every child window opens centred in the area, at the size it keeps.
        if (area && !child->isMaximized()) {
            // Zero when centred: in an area of 1000 px a child window of 600 belongs at 200, and
            // at 190 the result is -10, reported as 10 px left. One pixel is allowed because
            // halving an odd remainder rounds.
            const int left = child->x() - (area->width() - child->width()) / 2;
            const int up = child->y() - (area->height() - child->height()) / 2;
            if (std::abs(left) > 1)
                out << QStringLiteral("child window: %1 px %2 of the centre")
                           .arg(std::abs(left))
                           .arg(left < 0 ? QStringLiteral("left") : QStringLiteral("right"));
            if (std::abs(up) > 1)
                out << QStringLiteral("child window: %1 px %2 the centre")
                           .arg(std::abs(up))
                           .arg(up < 0 ? QStringLiteral("above") : QStringLiteral("below"));
        }
        if (area && !area->rect().contains(child->geometry()))
            out << QStringLiteral("child window: %1 x %2 px at %3, %4 in an area of %5 x %6")
                       .arg(child->width())
                       .arg(child->height())
                       .arg(child->x())
                       .arg(child->y())
                       .arg(area->width())
                       .arg(area->height());
    }
    return out;
}

namespace {

QPointer<QWidget> openForm(const QString& formName, frame::MainWindowServices* mainWindow) {
    // The pointer turns null by itself when the form is deleted, which may happen while events run
    // during the waits below.
    QPointer<QWidget> form;
    // Through the main window the form opens as it does for a user, inside a child window if that
    // is how it is shown; without one it is created from the registry and stands alone.
    if (mainWindow) {
        form = mainWindow->openForm(formName);
    } else {
        form = frame::FormRegistry::instance().create(formName);
        if (form)
            form->show();
    }
    if (form) {
        // The wait ends early when the form is gone, is hidden, has been activated or is no
        // EntryForm and so has no activation to wait for. After 10 seconds it goes on regardless,
        // and opened() then decides.
        auto* entry = qobject_cast<frame::EntryForm*>(form.data());
        (void)QTest::qWaitFor([&] { return !form || !entry || entry->activated() || !form->isVisible(); },
                              10000);
        // The lists filled by the first activation ask for room again: as it shows once that is done.
        QTest::qWait(50);
    }
    return form;
}

bool opened(const QPointer<QWidget>& form) {
    // The cast gives null for a deleted form as well as for one of another kind, so neither counts
    // as opened.
    auto* entry = qobject_cast<frame::EntryForm*>(form.data());
    return entry && entry->activated() && entry->isVisible();
}

void closeForm(QPointer<QWidget>& form) {
    // Deleting the child window deletes the form inside it, which sets the pointer to null, and
    // the second delete then does nothing. A form standing alone is deleted by that second one.
    if (form && childWindowOf(form))
        delete childWindowOf(form);
    delete form.data();
    // Objects given to deleteLater go now, so that they do not linger into the next form's test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks the button when a person could; whatever it asks is answered by the test's responder.
bool press(QPushButton* button) {
    // Tells the caller that nothing was clicked, so a mode behind a hidden or disabled button is
    // reported as not reached.
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    QTest::qWait(20);
    return true;
}

} // namespace

QStringList layoutFaults(const QString& formName, frame::MainWindowServices* mainWindow,
                         const std::function<void(QWidget* form)>& beforeNew) {
    QPointer<QWidget> form = openForm(formName, mainWindow);
    if (!opened(form)) {
        closeForm(form);
        return {QStringLiteral("did not open")};
    }
    QStringList out;
    // A folder named by ACCOUNTS_LAYOUT_SHOTS receives a picture of each window in each mode.
    const QString shots = qEnvironmentVariable("ACCOUNTS_LAYOUT_SHOTS");
    const auto look = [&](const QString& mode) {
        // Tested at each look, because the clicks and waits before it may have closed the form.
        if (!opened(form)) {
            out << mode + QStringLiteral(": closed");
            return;
        }
        // The file name joins form, kind of window and mode, as in "Form-child-edit.png" or,
        // without a main window, "Form-edit.png".
        if (!shots.isEmpty())
            form->grab().save(
                QStringLiteral("%1/%2-%3%4.png")
                    .arg(shots, formName, mainWindow ? QStringLiteral("child-") : QString(), mode));
        // This call takes a widget and so reaches the overload that measures, not this function
        // again.
        for (const QString& fault : layoutFaults(form.data()))
            out << mode + QStringLiteral(": ") + fault;
        // Every other page of a tab control, as a person turns to it.
        for (QTabWidget* tabs : form->findChildren<QTabWidget*>()) {
            // A tab control on a page that is not turned up shows nothing that could be measured.
            if (!tabs->isVisibleTo(form))
                continue;
            const int shown = tabs->currentIndex();
            for (int page = 0; page < tabs->count(); ++page) {
                // The page already showing was measured above, and a disabled one cannot be
                // reached by a person.
                if (page == shown || !tabs->isTabEnabled(page))
                    continue;
                tabs->setCurrentIndex(page);
                // Lets the page just turned up be laid out before it is pictured and measured.
                QCoreApplication::processEvents();
                if (!shots.isEmpty())
                    form->grab().save(
                        QStringLiteral("%1/%2-%3%4-page%5.png")
                            .arg(shots, formName, mainWindow ? QStringLiteral("child-") : QString(), mode)
                            .arg(page));
                for (const QString& fault : layoutFaults(form.data()))
                    out << mode + QStringLiteral(" (%1): ").arg(caption(tabs->tabText(page))) + fault;
            }
            // The first page shown is restored so that the next mode starts from the same view.
            tabs->setCurrentIndex(shown);
        }
    };
    look(QStringLiteral("browse"));
    // Other kinds of forms have no modes, so their browse view is all there is to look at.
    if (auto* record = qobject_cast<frame::RecordForm*>(form.data())) {
        const std::pair<QString, QPushButton*> modes[] = {{QStringLiteral("new"), record->newButton()},
                                                          {QStringLiteral("edit"), record->editButton()}};
        for (const auto& [mode, button] : modes) {
            // The form is tested first, since the buttons belong to it and their pointers are
            // worthless once it is gone. A mode whose button is hidden is not offered and is no
            // fault.
            if (!form || !button || !button->isVisible())
                continue;
            // The caller can prepare what a new record needs at the last moment, while the form is
            // still browsing.
            if (beforeNew && button == record->newButton())
                beforeNew(form);
            // Each mode of the window is looked at: the book holds what it needs.
            if (record->mode() != frame::RecordMode::Browse || !press(button) ||
                record->mode() == frame::RecordMode::Browse) {
                // The mode counts as reached only if the form was browsing, the button could be
                // clicked and the form then left browsing. A form stuck in the previous mode
                // therefore shows up here.
                out << mode + QStringLiteral(": not reached");
                continue;
            }
            look(mode);
            // Leaves the mode, because the next one can only be entered from browsing.
            if (form)
                press(record->closeButton());
        }
    }
    closeForm(form);
    return out;
}

QStringList clippedControls(const QString& formName) {
    // Opened without a main window and looked at once, in the state it opens in; tab pages and
    // modes are not gone through.
    QPointer<QWidget> form = openForm(formName, nullptr);
    const QStringList cut =
        opened(form) ? clippedControls(form.data()) : QStringList{QStringLiteral("did not open")};
    // The list of faults is complete before the form goes, since the measuring needs its widgets.
    closeForm(form);
    return cut;
}

} // namespace testsupport
