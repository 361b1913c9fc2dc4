#pragma once
// Driving a purchase window through its named controls, as a person would.
#include "platform/db/Clock.h"
#include "purchasing/tests/PurchaseBook.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <QtTest>

namespace purchasetest {

template <typename T> T* control(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(QString::fromUtf8(name));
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

inline QString focusName(QWidget* form) {
    QWidget* focus = form->focusWidget();
    while (focus && focus->objectName().isEmpty())
        focus = focus->parentWidget(); // the editor inside a list or date box
    return focus ? focus->objectName() : QString();
}

// Prints go to PDF files in `dir`.
inline void printInto(const QTemporaryDir& dir) {
    QSettings(QStringLiteral("Munaro"), QStringLiteral("Accounts"))
        .setValue(QStringLiteral("Reports/PdfFolder"), dir.filePath(QStringLiteral("printed")));
}

// The book a purchase window opens on, on a fresh database at the working date: the purchasing
// book, the user's log-in, a salesman, and wheat calculating commission.
inline Book windowBook() {
    testsupport::openWithSchema();
    db::clock::setFixed(QDateTime(kWorking, QTime(9, 30)));
    Book book = makeBook();
    testsupport::rights::addLogin(0, testsupport::rights::stored(QStringLiteral("Q")));
    db::exec(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) VALUES (5, 'Saleem', 1)"));
    db::exec(QStringLiteral("UPDATE gen_ProductsInfo SET CalculateCommission = 1 WHERE ProductID = ?"),
             {book.productB});
    return book;
}

// Shows a new window and waits for its first activation; nullptr when it refused to open.
template <typename Form> Form* openForm() {
    auto* form = new Form;
    QPointer<Form> guard(form);
    form->show();
    (void)QTest::qWaitFor([&guard] { return !guard || guard->activated() || !guard->isVisible(); }, 10000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return guard && guard->activated() ? guard.data() : nullptr;
}

// Closes every window of the kind a test left open.
template <typename Form> void closeForms() {
    QList<QPointer<QWidget>> left;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<Form*>(w))
            left << w;
    for (const QPointer<QWidget>& w : left)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace purchasetest
