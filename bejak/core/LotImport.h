#pragma once
// The lot import of a Bejak bill: the purchase voucher's lots read from the lot view, and every sale
// of them from the purchase date to the bill date, as bill lines, each sale line once.
#include "bejak/core/BejakBill.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace bejak {

// What the header takes from a purchase row.
struct LotPurchase {
    QDate date;
    std::optional<qint64> partyId;
    QString vehicleNo;
    QString lotNo;
    QString cashPaid; // the purchase's cash paid, as plain text; empty when none
};

struct LotImport {
    // AllBilled: every sale line found is on other bills already, so nothing is left to bill.
    enum class Outcome { Imported, NotFound, NoLot, AllBilled };
    Outcome outcome = Outcome::NotFound;
    // The purchase the lines come from.
    std::optional<qint64> purchaseId;
    // The header's values: the last purchase row read.
    LotPurchase header;
    // The bill's lines, the rate `defaultRate` when it is not 0, else each sale's own.
    QList<BejakLine> lines;
    // The sale lines left out because other bills hold them, and those bills' numbers.
    int leftOut = 0;
    QList<qint64> billedOn;
};

// The messages of an import that left sale lines out (to tell) or had nothing left (to refuse).
QString leftOutMessage(const LotImport& import);

// Reads the purchase "PV-" + `typedNumber` (as typed) of the session and its lots' sales up to
// `billDate`, each sale line once across all bills: a line another bill than `ownBill` holds is left
// out. A purchase row with neither a lot nor a vehicle is refused (NoLot): it would take in every
// sale of the period. Throws db::DbError.
LotImport ImportLotSales(int sessionId, const QString& typedNumber, const QDate& billDate, double defaultRate,
                         qint64 ownBill = 0);

// Inside the bill's save, after its rows are written: the purchase it was imported from still stands
// (another workstation may have deleted it since the import; the store checks the sale lines).
// Throws documents::InputRefused otherwise, and db::DbError.
void checkBillStands(qint64 billId);

} // namespace bejak
