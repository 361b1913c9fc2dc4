#pragma once
// A stock in or stock out voucher as its window holds it: the number for a new one, the checks
// before a save, the columns it writes and its print. A stock voucher has no party, prices or
// amounts and is never posted.
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentStore.h"
#include "documents/core/InvoiceEntry.h"
#include "frame/core/Refusal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace report {
class Report;
}

namespace stock {

// The grid's columns.
enum class StockCol { ItemID = 0, Code, Title, Quantity, Weight, Rate, Amount };

struct StockVoucherEntry {
    std::optional<qint64> sessionId, businessUnitId;
    QDate date;
    QString number; // the V.No box
    QString type;   // "STOCKIN" or "STOCKOUT"
    QString description;
    QList<documents::InvoiceLine> lines;
};

// The number of a new voucher: one past the highest stock in or stock out number of the session;
// with no session, one past the highest number of every document. Throws db::DbError.
qint64 NextStockVoucherNo(std::optional<qint64> sessionId);

// The first check that fails, in the window's order; nothing when the voucher may be saved: the
// voucher's rules (refusedStockVoucher) on the columns a save would write.
std::optional<frame::Refusal> ValidateStockVoucher(const StockVoucherEntry& entry, const QDate& workingDate,
                                                   const QDate& sessionFrom);
// The voucher's rules on the columns written, for every writer: a session and business unit, dated
// within the session and not after the working date, a V.No, lines, and line amounts money can hold
// (the kind's input check).
std::optional<frame::Refusal> refusedStockVoucher(const documents::Fields& header,
                                                  const QList<documents::Fields>& lines,
                                                  const documents::WriteContext& context);

// The header's columns (an update writes the same) and the lines.
documents::Fields stockVoucherHeader(const StockVoucherEntry& entry);
QList<documents::Fields> stockVoucherLines(const StockVoucherEntry& entry);

// The voucher's lines (the grid shows them by StockCol). Throws db::DbError.
QList<documents::InvoiceLine> loadStockVoucherLines(qint64 salesId);

// The voucher's print on the second inventory layout, titled as a purchase bill; null when the
// voucher has no row. Throws db::DbError and report::ReportError.
std::unique_ptr<report::Report> PrintStockVoucher(qint64 salesId, const QDate& date);

} // namespace stock
