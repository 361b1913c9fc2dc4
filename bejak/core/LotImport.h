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
    enum class Outcome { Imported, NotFound, NoLot };
    Outcome outcome = Outcome::NotFound;
    // The header's values: the last purchase row read.
    LotPurchase header;
    // The bill's lines, the rate `defaultRate` when it is not 0, else each sale's own.
    QList<BejakLine> lines;
};

// Reads the purchase "PV-" + `typedNumber` (as typed) of the session and its lots' sales up to
// `billDate`. A purchase row with neither a lot nor a vehicle is refused (NoLot): it would take in
// every sale of the period. Throws db::DbError.
LotImport ImportLotSales(int sessionId, const QString& typedNumber, const QDate& billDate,
                         double defaultRate);

} // namespace bejak
