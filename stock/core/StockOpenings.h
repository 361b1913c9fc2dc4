#pragma once
// The stock openings of a session: one StockBalances row per product, its quantity signed ("In"
// positive, "Out" negative) with its weight. The opening window shows a session's non-zero openings
// as grid rows, totals them, rewrites the current session's list and prints it.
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
enum class OpeningCol { ProductID = 0, Code, Title, Quantity, Weight, InOrOut };

// The session's non-zero openings as grid rows: "Out" rows first, each group by title; quantity and
// weight without their sign. Throws db::DbError.
QList<QStringList> LoadOpeningLines(int sessionId);

// The In and Out quantity totals of grid rows, each partial sum rounded to two places, halves to even.
struct OpeningTotals {
    double in = 0;
    double out = 0;
};
OpeningTotals ComputeOpeningTotals(const QList<QStringList>& lines);

// Rewrites the session's openings from the grid rows in one transaction: every product of the book
// gets a zero row, then each row with a quantity above 0 its opening (negated unless it is "In").
// Refused (nothing written, WriteAnswer::refused) unless every row's direction is "In" or "Out", the
// employee's log-in is enabled and holds EDIT on the openings, the session is the current one and
// every row's product still exists. The openings stand as `shown`, the rows the window read
// (LoadOpeningLines()), or another workstation changed them since: refused then too
// (WriteAnswer::lost), for the window to show them again. Throws db::DbError after the rollback.
frame::WriteAnswer UpdateStockOpening(int sessionId, const QList<QStringList>& lines,
                                      const QList<QStringList>& shown, int employeeCode);

// The session's openings printed on the cash voucher layout ("Style-1") or the journal voucher
// layout (any other style), titled with that session; null when it has no non-zero opening. Throws
// db::DbError and report::ReportError.
std::unique_ptr<report::Report> PrintStockOpening(int sessionId, const QString& printStyle);

} // namespace stock
