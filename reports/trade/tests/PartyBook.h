#pragma once
// The small book of the party report tests: two regions with an area each (Lahore with two
// sectors), parties of two types, openings of the current session, vouchers in both sessions.
// Its figures, worked out by hand for the current session from 1 to 20 July 2025:
//
//   party        code  account  sector     type       opening  debit    credit  balance
//   Akram         1    130001   Mall Road  Customers  1000     2300     300     3000
//   Bashir        2    210001   Depalpur   Suppliers  -500     500      800     -800
//   Chaudhry      3    130002   Anarkali   Customers  250      0        0       250   (no line)
//   Zero Sum      5    130004   Depalpur   Customers  10.10    20.20    30.30   0
//   Dead          4    130003   Mall Road  Customers  discontinued: never listed
//
// Akram's 2300 holds two like lines of 150 ("Freight", 5 July) of one voucher; his 777 of the
// old session (20 June 2025) never counts in the current one.
#include <QDate>

namespace partybook {

inline const QDate kWorking{2025, 7, 20};
inline const QDate kSessionStart{2025, 7, 1};

struct Book {
    int oldSession = 0;
    int session = 0;
    int north = 0, south = 0;                                    // regions
    int lahore = 0, okara = 0;                                   // areas
    int mallRoad = 0, anarkali = 0, depalpur = 0;                // sectors
    int customers = 0, suppliers = 0;                            // party types
    int akram = 0, bashir = 0, chaudhry = 0, dead = 0, zero = 0; // parties
};

// Builds the book on the shared connection and loads the settings.
Book build();

// The bills on top of the book: products Rice (code 1) and Wheat (code 2), and these documents
// (q quantity, w weight, r rate, a amount; "for" names the line's own party):
//
//   type      no  date    party     lines                                          totals
//   PURCHASE   1  8 Jul   Bashir    Rice q1 w40 r100 a100, Rice q3 w120 r200 a600,  total 1100, Bardana
//                                   Wheat q2 w80 r200 a400                         10.10, Tulai 20.20,
//                                                                                  gross 1130.30, cash 100
//   PURCHASE   2  15 Jul  Zero Sum  none                                           gross 20.20
//   SALES      1  9 Jul   Akram     Rice q2 w80 r1000 a2000 for Bashir             total 2000, gross
//                                                                                  2000, cash 500
//   SALES (DSR)7  9 Jul   Chaudhry  Wheat q3 w120 r600 a1800                       total 1800, gross
//                                                                                  1800, cash 1779.80
//   SALES      7  9 Jul   Zero Sum  none (the summary's credit sale)               gross 20.20
//   PSV        1  9 Jul   none      Rice q10 w400 r900 a9000 for Bashir,
//                                   Rice q5 w200 r950 a4750 for Akram, twice
//   PSV        2  15 Jul  none      Rice q4 w160 r900 a3600 for Bashir
//   PSV        3  2 Jul   none      Wheat q1 w40 r500 a500 for Chaudhry
//
// Openings as of 9 July: Akram 1000 - 300 + 2000 + 150 + 150 = 3000; Bashir -500 (his 800 and 500
// come on the 10th and 12th); as of the 11th Bashir stands at -1300.
struct Bills {
    int rice = 0, wheat = 0;
    int purchase1 = 0, purchase2 = 0, sale1 = 0, dsr = 0, credit = 0, psv1 = 0, psv2 = 0;
};
Bills addBills(const Book& book);

} // namespace partybook
