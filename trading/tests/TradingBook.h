#pragma once
// The purchasing book with a trading deal on top: a buyer and a salesman, the trading voucher's
// rights (its own key and the daily sales summary's), and a deal written as the trading window
// writes it.
#include "documents/core/DocumentWriter.h"
#include "purchasing/tests/PurchaseBook.h"
#include "trading/core/TradingVoucher.h"

namespace tradingtest {

using namespace purchasetest;

constexpr int kBuyer = 210004;

struct TradingBook : Book {
    int buyer = 0;
    int salesman = 0;
};

// The user's rights: `trading` on "mnuInvDPSS", `summary` on "mnuInvDSR" (letters as stored).
inline void setRights(const QString& trading, const QString& summary = str("Q")) {
    db::exec(str("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = ?"),
             {testsupport::rights::stored(str("Q") + trading + summary), kUser});
}

inline TradingBook makeTradingBook() {
    TradingBook b;
    static_cast<Book&>(b) = makeBook();
    b.buyer = fx::addParty(4, str("Buyer B"), kBuyer, 210000, b.session);
    b.salesman = static_cast<int>(db::insertReturningId(
        str("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) VALUES (5, 'Saleem', 1) "
            "RETURNING EmployeeID")));
    testsupport::rights::addObject(2, str("mnuInvDPSS"));
    testsupport::rights::addObject(3, str("mnuInvDSR"));
    setRights(str("Q"));
    frame::LoadApplicationSettings();
    frame::AppSettings.UseDailyClosingMethod4InvVouchers = false;
    return b;
}

// The worked deal: 400 kg of rice bought from the supplier at 80 and sold to the buyer at 90 (values
// 800 and 900), freight 50, on the book's day, numbered 7.
inline trading::TradingEntry deal(const TradingBook& b) {
    trading::TradingEntry e;
    e.sessionId = b.session;
    e.businessUnitId = 1;
    e.employeeId = b.salesman;
    e.productId = b.productA;
    e.purchaseParty = b.supplier;
    e.salesParty = b.buyer;
    e.date = kDay;
    e.billDate = kDay;
    e.number = str("7");
    e.billNo = str("7");
    e.vehicleNo = str("TRK-7");
    e.description = str("Rice");
    e.quantity = str("10");
    e.weight = str("400");
    e.purchaseRate = str("80");
    e.saleRate = str("90");
    e.freight = str("50");
    e.purchaseAmount = str("800");
    e.saleAmount = str("900");
    e.difference = str("100");
    return e;
}

inline documents::WriteRequest tradingRequest(documents::DocumentPosting* posting) {
    documents::WriteRequest r;
    r.series = documents::Series::Trading;
    r.menuKey = str("mnuInvDPSS");
    r.employeeCode = kUser;
    r.workingDate = kWorking;
    r.ownPostingOnly = true;
    r.posting = posting;
    r.insertFailed = str("Error Found Posting Sales Account Voucher Transaction....");
    r.updateFailed = str("Error Found Updating Sales Account Voucher Transaction....");
    r.deleteFailed = str("Can't Delte Sales Related Account Voucher...");
    return r;
}

} // namespace tradingtest
