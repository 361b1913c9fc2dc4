#pragma once
// A small book of goods for the product reports: two categories, three products (one without an
// opening row), suppliers and customers in two sectors, and one document of each kind, with the
// figures worked out by hand in the tests.
#include <QDate>

namespace reports::trade::testbook {

struct ProductBook {
    int session = 0;
    int grain = 0; // categories
    int oil = 0;
    int rice = 0; // Grain, opening 100 (weight 4000)
    int wheat = 0; // Grain, opening 0
    int ghee = 0;  // Oil, no opening row
    int alpha = 0; // sectors
    int beta = 0;
    int supplier = 0; // in Alpha
    int customer = 0; // in Beta
    int broker = 0;   // in Beta
};

// 1 July 2025, the session's first day.
inline const QDate kStart(2025, 7, 1);
inline const QDate kEnd(2025, 7, 31);

// Purchase 2 July: rice 10 (400, rate 1000, lot L1) twice, wheat 5 (weight 0, rate 1000);
// sale 3 July to the customer through the broker (brokerage 150): rice 4 (160, rate 1200, lot L1);
// trading voucher 3 July: rice 50 in from the supplier, 50 out to the customer; Bejak bill 3 July:
// rice 7; stock in 4 July: ghee 3 (30); stock out 5 July: rice 1 (40); cash payment 6 July of 250
// on rice's own account.
ProductBook makeProductBook();

} // namespace reports::trade::testbook
