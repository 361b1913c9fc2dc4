#pragma once
// A Bejak bill as its window holds it, without the window: the grid's lines, the totals and the
// market charges at their fixed rates, Gross and Net, the checks before a save and the columns a
// save writes.
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentStore.h"
#include "frame/core/Refusal.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

namespace bejak {

// The grid's columns.
enum class Col { ItemID = 0, SaleDate, Title, LotNo, Quantity, Weight, Rate, Amount };

// A bill line: a lot's sale of a product on its day, how much at what rate for what amount (the rate
// as typed, every decimal kept). The grid shows it as text (bejakCells). The sale line it was
// imported from, by its key, its sale's key and its vehicle; an older bill's line may name only the
// sale, or none (0).
struct BejakLine {
    qint64 itemId = 0;
    QDate saleDate;
    QString title, lotNo;
    double quantity = 0, weight = 0, rate = 0;
    db::Currency amount;
    qint64 fromSalesId = 0;
    QString vehicleNo;
    qint64 fromSalesDetailId = 0;
};
// The grid's cells of a line, by Col.
QStringList bejakCells(const BejakLine& line);

// A line's amount: weight ÷ 40 × rate when weighed, else rate × quantity, rounded to whole units,
// halves to even.
db::Currency lineAmount(double quantity, double weight, double rate, bool* ok = nullptr);

// The lines' sums, each rounded to whole units after every line, and the charges that follow from
// them at the market's rates, each rounded to whole units.
struct BejakTotals {
    double netQty = 0;
    double netWeight = 0;
    db::Currency total;
};
BejakTotals sumLines(const QList<BejakLine>& lines);

struct RateCharges {
    db::Currency utrai;      // 3.5 a unit of quantity
    db::Currency masjidFund; // 0.1 a unit of quantity
    db::Currency commission; // 3 % of the total
    db::Currency dlali;      // 0.3 %
    db::Currency munshiana;  // 0.15 %
};
RateCharges chargesOf(const BejakTotals& totals);

// A charge or the discount as the bill takes it: the number its box's text begins with, rounded to
// whole units, halves to even, as the posting takes each deduction. The bill works out Gross and Net
// from these, stores, shows and prints them, so that its voucher posts the very figures it shows.
db::Currency chargeOf(const QString& text);

// The deductions as the boxes hold them (typed or computed), read as the numbers their texts begin
// with.
struct Deductions {
    QString krayaTruck, utrai, masjidFund, bardana, commission, dlali, munshiana, telephone, dara;
};
// The total less every deduction (each as chargeOf takes it), rounded to whole units.
db::Currency grossOf(db::Currency total, const Deductions& deductions);
// Gross less the discount (as chargeOf takes it), rounded to whole units: the Net the window shows.
db::Currency netOf(db::Currency gross, const QString& discount);

// What a box's text stands for: the number it begins with, 0 when none.
double number(const QString& text);

// The first figure that working out the bill from these lines and boxes would make larger than any
// amount can be, refused by the box or line it comes out at; nothing when every figure fits, and
// then the sums, the charges, Gross and Net above are safe to work out. `newCharges`: the five
// rate-based charges are worked out from the lines anew (as after a change of the lines) instead of
// taken from their boxes.
std::optional<frame::Refusal> figuresOutOfRange(const QList<BejakLine>& lines, const Deductions& deductions,
                                                const QString& discount, bool newCharges);

// The bill as the window holds it.
struct BejakEntry {
    std::optional<qint64> sessionId, businessUnitId, partyId;
    QDate date, billDate;
    QString number;                   // the bill's V.No
    QString pvNumber;                 // the purchase voucher it was built from
    std::optional<qint64> purchaseId; // that purchase's key; none for an older bill that names none
    QString vehicleNo, description;
    db::Currency total, gross; // as computed
    Deductions deductions;
    QString discount;
    QList<BejakLine> lines;
};

// The first check that fails, in the window's order; nothing when the bill may be saved: the bill's
// rules (refusedBill) on the columns a save would write.
std::optional<frame::Refusal> ValidateBejakBill(const BejakEntry& entry, const QDate& workingDate,
                                                const QDate& sessionFrom);
// The bill's rules on the columns written, for every writer: the session, business unit and party
// chosen, dated within the session and not after the working date, a V.No, lines, and every box,
// line and figure worked out from them that money can hold (the kind's input check).
std::optional<frame::Refusal> refusedBill(const documents::Fields& header,
                                          const QList<documents::Fields>& lines,
                                          const documents::WriteContext& context);

// The header's columns (an insert adds the type; insert and update write the texts alike, on one
// line) and the lines.
documents::Fields bejakHeader(const BejakEntry& entry, bool insert);
QList<documents::Fields> bejakLines(const BejakEntry& entry);

// The text of an S.Date cell as a date; an invalid date when it holds none.
QDate cellDate(const QString& text);
QString dateText(const QDate& date);

// A stored bill's lines.
QList<BejakLine> loadBejakLines(qint64 salesId);

// Inside the bill's save, after its rows are written: every line as stored holds a rate and an
// amount that money can hold, refused by line as the window refuses them (another program writes
// through the same store); then checkBillStands. Throws documents::InputRefused, and db::DbError.
void checkBillWritten(qint64 billId);

} // namespace bejak

Q_DECLARE_METATYPE(bejak::BejakLine)
