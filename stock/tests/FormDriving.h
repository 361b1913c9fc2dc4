#pragma once
// Driving a stock window as a person would: its named controls found, typed into and clicked.
#include "stock/tests/StockBook.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace stocktest {

template <typename T> T* control(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(str(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline QPushButton* button(QWidget* form, const char* name) {
    return control<QPushButton>(form, name);
}

inline void type(QWidget* form, const char* name, const QString& text) {
    auto* box = control<QLineEdit>(form, name);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

inline QString text(QWidget* form, const char* name) {
    return control<QLineEdit>(form, name)->text();
}

inline QTableWidget* grid(QWidget* form) {
    return control<QTableWidget>(form, "Grid");
}

// A new window of the form, once its first activation has run; null when it closed instead.
template <typename Form> Form* openForm() {
    auto* form = new Form;
    QPointer<Form> guard(form);
    form->show();
    (void)QTest::qWaitFor([&guard] { return !guard || guard->activated() || !guard->isVisible(); }, 10000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return guard && guard->activated() ? guard.data() : nullptr;
}

// Deletes every window of the form left open.
template <typename Form> void closeForms() {
    QList<QPointer<QWidget>> left;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Form*>(w))
            left << w;
    for (const QPointer<QWidget>& w : left)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace stocktest
