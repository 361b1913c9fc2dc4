#pragma once
// A daily sales summary as its window fills it, for the tests that save one.
#include "sales/tests/SalesBook.h"
#include "trading/core/DailySales.h"

namespace summaryday {

using salestest::str;

inline trading::SummaryLine line(int product, const char* quantity, const char* amount) {
    return {product, str("0"), str("Item"), QString::fromLatin1(quantity).toDouble(),
            db::Currency::fromString(str(amount))};
}

inline trading::CreditSale credit(int party, const char* billNo, const char* amount, const char* text = "") {
    return {0, party, str("0"), str("Party"), str(billNo), db::Currency::fromString(str(amount)), str(text)};
}

// Two lines, a charge and a discount: net 2000, of which 500 cash and 1500 on credit to two customers.
inline trading::SummaryEntry dayOf(const salestest::SalesBook& b, const QDate& date = salestest::kDay) {
    trading::SummaryEntry e;
    e.sessionId = b.session;
    e.businessUnitId = 1;
    e.employeeId = 1;
    e.date = date;
    e.billDate = date;
    e.number = str("1");
    e.billNo = str("0012");
    e.description = str("SV.No. 1");
    e.lines = {line(b.productA, "10", "1000"), line(b.productB, "3", "1000")};
    e.total = db::Currency::fromUnits(20000000);
    e.bardana = str("50");
    e.gross = db::Currency::fromUnits(20500000);
    e.discount = str("50");
    e.net = db::Currency::fromUnits(20000000);
    e.cash = str("500");
    e.balance = db::Currency();
    e.credits = {credit(b.customer1, "15B", "900", "first"), credit(b.customer2, "", "600")};
    return e;
}

} // namespace summaryday
