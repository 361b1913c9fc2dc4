#include "tests/support/LayoutCheck.h"

#include "frame/core/FormRegistry.h"
#include "frame/forms/EntryForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>

namespace testsupport {

namespace {

QString caption(const QString& text) {
    QString plain = text;
    plain.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return plain;
}

void need(QStringList& out, const QWidget* w, const char* side, int has, int needs) {
    if (has < needs)
        out << QStringLiteral("%1: %2 px %3, needs %4")
                   .arg(w->objectName())
                   .arg(has)
                   .arg(QLatin1String(side))
                   .arg(needs);
}

} // namespace

QStringList clippedControls(QWidget* window) {
    QStringList out;
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        // Unnamed and Qt's own parts (the editor of a date box) are seen through their control.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) ||
            !w->isVisibleTo(window) || w->isWindow())
            continue;
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!window->rect().contains(inWindow))
            out << QStringLiteral("%1: reaches past the window's edge").arg(w->objectName());
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            need(out, w, "high", box->height(), box->minimumSizeHint().height());
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            need(out, w, "high", list->height(), list->minimumSizeHint().height());
            int widest = 0;
            for (int i = 0; i < list->count(); ++i)
                widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
            if (list->lineEdit())
                need(out, w, "wide for its rows", list->lineEdit()->width(), widest);
        } else if (auto* check = qobject_cast<QAbstractButton*>(w); check && !qobject_cast<QPushButton*>(w)) {
            const QStyle* style = check->style();
            need(out, w, "wide", check->width(),
                 style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                     (check->text().isEmpty()
                          ? 0
                          : style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check) +
                                check->fontMetrics().horizontalAdvance(caption(check->text()))));
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            need(out, w, "wide", button->width(),
                 button->fontMetrics().horizontalAdvance(caption(button->text())) + 8);
            need(out, w, "high", button->height(), button->fontMetrics().height() + 4);
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
                continue;
            need(out, w, "wide", label->width(), label->minimumSizeHint().width());
            need(out, w, "high", label->height(), label->fontMetrics().height());
        } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            int columns = 0;
            for (int c = 0; c < grid->columnCount(); ++c)
                if (!grid->isColumnHidden(c))
                    columns += grid->columnWidth(c);
            need(out, w, "wide for its columns", grid->viewport()->width(), columns);
        } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
            need(out, w, "high", text->height(), text->fontMetrics().height() + 2 * text->frameWidth());
        }
    }
    return out;
}

QStringList clippedControls(const QString& formName) {
    QPointer<QWidget> form = frame::FormRegistry::instance().create(formName);
    auto opened = [&form] {
        auto* entry = qobject_cast<frame::EntryForm*>(form.data());
        return entry && entry->activated() && entry->isVisible();
    };
    if (form) {
        form->show();
        (void)QTest::qWaitFor([&] { return !form || opened() || !form->isVisible(); }, 10000);
        // The lists filled by the first activation ask for room again: as it shows once that is done.
        QTest::qWait(50);
    }
    const QStringList cut =
        opened() ? clippedControls(form.data()) : QStringList{QStringLiteral("did not open")};
    delete form.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return cut;
}

} // namespace testsupport
