#pragma once
// Opens the master-data windows the way the menu does and drives them through their named controls.
#include "frame/core/AppSettings.h"
#include "frame/core/MasterRecords.h"
#include "frame/forms/MasterForm.h"
#include "platform/db/Db.h"
#include "tests/support/Rights.h"
#include "tests/support/SecondConnection.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>
#include <chrono>
#include <thread>

namespace mastertest {

inline QString str(const char* s) {
    return QString::fromUtf8(s);
}

// Every menu key of the master lists, with its rights object.
inline void addRightsObjects() {
    int object = 1;
    for (const char* key : {"mnuGeneralRegion", "mnuGeneralArea", "mnuGeneralSectors",
                            "mnuGeneralBusinessUnits", "mnuGeneralTransporters", "mnuGeneralCategoryInfo",
                            "mnuGeneralUnitCategories", "mnuGeneralUnitsInfo", "mnuAccPayables",
                            "mnuAccReceiveables", "mnuSecurityEmployeeInfo", "mnuGeneralProducts"})
        testsupport::rights::addObject(object++, str(key));
}

// The logged-in employee's rights letter on every master list ("Q": all of them).
inline void grant(char letter) {
    db::exec(str("DELETE FROM LoginInfo WHERE EmployeeCode = 0"));
    testsupport::rights::addLogin(0, testsupport::rights::stored(QString(12, QLatin1Char(letter))));
}

// Shows the form and lets its first activation run; null when it closed itself.
template <typename Form> Form* open(Form* form) {
    QPointer<Form> guard(form);
    form->show();
    (void)QTest::qWaitFor([&guard] { return !guard || guard->activated() || !guard->isVisible(); }, 10000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return guard && guard->activated() && guard->isVisible() ? guard.data() : nullptr;
}

template <typename T> T* control(QWidget* form, const char* name) {
    T* found = form->findChild<T*>(str(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline void click(QWidget* form, const char* name) {
    control<QPushButton>(form, name)->click();
}

inline void type(QWidget* form, const char* name, const QString& text) {
    auto* box = control<QLineEdit>(form, name);
    box->clear();
    QTest::keyClicks(box, text);
}

inline QString status(QWidget* form) {
    return control<QStatusBar>(form, "stb_Message")->currentMessage();
}

// The texts of a list column, top to bottom.
inline QStringList column(QWidget* form, int c) {
    auto* grid = control<QTableWidget>(form, "Grid");
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return out;
}

inline qint64 count(const QString& sql, const QVariantList& params = {}) {
    return db::scalar(sql, params).toLongLong();
}

inline qint64 insert(const QString& sql, const QVariantList& params = {}) {
    return db::insertReturningId(sql, params);
}

inline void closeAll() {
    QList<QPointer<QWidget>> left;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frame::MasterForm*>(w))
            left << w;
    for (const QPointer<QWidget>& w : left)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Another workstation inserts the row into the table and holds its transaction open a moment; while
// it holds it, `meanwhile` runs here. The other's database failure, empty when there was none.
inline QString whileAnotherInserts(const char* table, const char* key, const QList<frame::MasterValue>& row,
                                   const std::function<void()>& meanwhile) {
    frame::MasterTable t;
    t.table = str(table);
    t.key = str(key);
    QSemaphore inserted;
    QString failure;
    std::thread other([&] {
        failure = testsupport::asSecondWorkstation([&] {
            frame::WithinWrite within;
            within.after = [&](qint64) -> std::optional<frame::Refusal> {
                inserted.release();
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                return std::nullopt;
            };
            frame::insertMaster(t, row, {}, within);
        });
        if (!inserted.available())
            inserted.release();
    });
    inserted.acquire();
    meanwhile();
    other.join();
    return failure;
}

} // namespace mastertest
