#pragma once
// A small stock book: a current session working on 16 December 2025 and an older one, a party and a
// salesman (the stock windows ask for both), three products, and the rights of the stock windows.
#include "frame/core/AppSettings.h"
#include "platform/db/Db.h"
#include "tests/support/Fixture.h"
#include "tests/support/Rights.h"

#include <QDate>

namespace stocktest {

namespace fx = testsupport::fixture;

inline QString str(const char* text) {
    return QString::fromUtf8(text);
}

const QDate kWorking(2025, 12, 16);
const QDate kSessionFrom(2025, 7, 1);

struct Book {
    int oldSession = 0, session = 0;
    int rice = 0, wheat = 0, sugar = 0;
};

// The rights letters of the stock in and out window (object 1) and the opening window (object 2).
inline void grantRights(const QString& stockInOut, const QString& openings) {
    db::exec(str("DELETE FROM LoginInfo"));
    testsupport::rights::addLogin(0, testsupport::rights::stored(stockInOut + openings));
}

inline Book makeBook() {
    Book b;
    b.oldSession = fx::addSession(str("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30), QDate(2025, 6, 30));
    b.session = fx::addSession(str("Session 2025"), kSessionFrom, QDate(2026, 6, 30), kWorking);
    fx::addParty(1, str("Party P"), 210001, 210000, b.session);
    db::exec(str("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) VALUES (5, 'Saleem', 1)"));
    b.rice = fx::addProduct(1, str("Rice"));
    b.wheat = fx::addProduct(2, str("Wheat"));
    b.sugar = fx::addProduct(3, str("Sugar"));
    testsupport::rights::addObject(1, str("mnuStockInOut"));
    testsupport::rights::addObject(2, str("mnuInvStockOpening"));
    grantRights(str("Q"), str("Q"));
    frame::LoadApplicationSettings();
    frame::AppSettings.UseDailyClosingMethod4InvVouchers = false;
    frame::AppSettings.AllowDuplicateInSystemVouchers = false;
    return b;
}

} // namespace stocktest
