#pragma once
// A trading voucher as the window holds it: one product bought from one party and sold on to another.
// Its amounts, the checks before a save, the header and the two lines a save writes, the lines as
// the window shows them again, and its print. No window.
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentStore.h"
#include "frame/core/Refusal.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace report {
class Report;
}

namespace trading {

// The purchase value, the sale value and their difference: each value is weight ÷ 40 × rate when a
// weight above 0 is given, else quantity × rate, rounded to whole units, halves to even.
struct TradingAmounts {
    db::Currency purchase, sale, difference;
    bool fits = true; // false: a value is too large for money (the amounts are then 0)
};
TradingAmounts ComputeTradingAmounts(double quantity, double weight, double purchaseRate, double saleRate);

struct TradingEntry {
    std::optional<qint64> sessionId, businessUnitId, employeeId, productId, purchaseParty, salesParty;
    QDate date, billDate;
    // The boxes' texts as typed (the computed ones as the window wrote them).
    QString number, billNo, vehicleNo, description;
    QString quantity, weight, purchaseRate, saleRate, freight;
    QString purchaseAmount, saleAmount, difference;
};

// The first check that fails, in the order the window checks them; nothing when it may be saved.
std::optional<frame::Refusal> ValidateVoucher(const TradingEntry& entry, const QDate& workingDate,
                                              const QDate& sessionFrom);

// The lines' checks of the window, again on what any writer stores: throws documents::InputRefused
// with the window's message.
void checkVoucherLines(const documents::Fields& header, const QList<documents::Fields>& lines);
// The voucher's rules on the columns written, for every writer (the kind's input check), with the
// window's messages: a session, business unit, V.No and bill number, the lines' checks, a salesman,
// and a date within the session and not after the working date.
std::optional<frame::Refusal> refusedTradingVoucher(const documents::Fields& header,
                                                    const QList<documents::Fields>& lines,
                                                    const documents::WriteContext& context);

// The header a save writes (an insert names the type too) and the two lines: purchase, then sale.
documents::Fields voucherHeader(const TradingEntry& entry, bool update);
QList<documents::Fields> voucherLines(const TradingEntry& entry);

// One side of a stored voucher as the window shows it; empty texts when the side has no line or its
// party or product no longer exists.
struct TradingSide {
    std::optional<qint64> partyId, productId;
    QString partyCode, productCode, quantity, weight, rate, amount;
};
struct TradingLines {
    TradingSide purchase, sale;
};
// Throws db::DbError.
TradingLines loadVoucherLines(qint64 salesId);

// The posted voucher's print, titled as a trading voucher; null when the voucher has no line.
// Throws db::DbError.
std::unique_ptr<report::Report> printTradingVoucher(qint64 voucherId, const QDate& date);

} // namespace trading
