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

} // namespace partybook
