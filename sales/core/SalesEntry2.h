#pragma once
// The second sales invoice layout's entry without its window: each line names its lot, the lot's
// supplier and vehicle; the invoice has a broker with his brokery (outside the gross) and the Bhrti,
// Loading and Kraya charges (inside it). Its columns, checks, totals, descriptions and lines.
#include "documents/core/InvoiceEntry.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

namespace sales {

// The grid's columns of this layout.
enum class Col2 { ItemID = 0, Code, Title, LotNo, Quantity, Weight, Rate, Amount, SupplierID, VehicleNo };
constexpr int kCols2 = 10;

// A line of this layout: the invoice line with its lot, and the lot's supplier and vehicle.
struct SalesLine2 {
    documents::InvoiceLine line;
    qint64 supplierId = 0;
    QString vehicleNo;
};
// The grid's cells of a line, by Col2.
QStringList cells2(const SalesLine2& line);

struct SalesEntry2 {
    documents::InvoiceEntry invoice; // the shared part; its lines are taken from `lines`
    QList<SalesLine2> lines;
    std::optional<qint64> supplierId, brokerId;
    QString brokery, bhrti, loading, kraya;
};

// The first of this layout's own charges (the header's Dlali, Munshiana, Telephone and Dara columns)
// that money can't hold, by its box's name; nothing when all fit.
std::optional<frame::Refusal> layout2AmountsOutOfRange(const documents::Fields& header);

// The first check that fails; nothing when the invoice may be saved.
std::optional<frame::Refusal> checkSalesEntry2(const SalesEntry2& entry, const QDate& workingDate,
                                               const QDate& sessionFrom, int cashPartyId);

// The header's columns (never the transporter, which an update leaves as it was) and the lines, each
// lot as its purchase wrote it (reads the lots' purchases; may throw db::DbError).
documents::Fields salesHeader2(const SalesEntry2& entry, bool update);
QList<documents::Fields> salesLines2(const SalesEntry2& entry);

// The totals of the lines; in an entry also the commission and, with a broker, the brokery.
struct Totals2 {
    documents::LineTotals lines;
    std::optional<db::Currency> brokery; // nothing in browse mode or without lines: left as it is
};
Totals2 computeTotals2(const QList<SalesLine2>& lines, bool entering, bool brokerChosen);

// The gross: the total and every charge inside it, rounded to whole units.
db::Currency grossOf(db::Currency total, const QList<db::Currency>& charges);

// The invoice's description after a line was added: the bags of the whole invoice and, when the
// vehicle box holds anything (blanks count), the vehicle; in Urdu under the Urdu switch.
QString salesDescription2(double netQty, const QString& vehicle, bool urdu);
// A new invoice's description, before its number.
QString newDescriptionPrefix2(bool urdu);

// The invoice's lines with the stored rates and amounts.
QList<SalesLine2> loadSalesLines2(qint64 salesId);

} // namespace sales

Q_DECLARE_METATYPE(sales::SalesLine2)
