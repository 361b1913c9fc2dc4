/*
 * Moves an invoice between grid text, InvoiceLine values and the Fields a save writes, and checks
 * and totals it on the way. Grid rows come in through readInvoiceLines and go back out through
 * invoiceCells. ValidateDocument builds header and line columns from the entry, runs
 * documentRefused on them, then looks for amounts money can't hold. A check answers with the first
 * refusal it meets, or with nothing. In a header, a column left out differs from one set to null:
 * on an update the first keeps what is stored, while a null choice counts as not made.
 */
#include "documents/core/InvoiceEntry.h"

#include "documents/core/DocumentInput.h"
#include "frame/core/Lookups.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace documents {

namespace {

using db::sql;

constexpr std::int64_t kUnit = 10000; // ten-thousandths in a whole unit

// Divides by `by`, itself counted in ten-thousandths, and gives whole units. The rounding works on
// the magnitude and the sign is put back afterwards, so -2.5 goes to -2 just as 2.5 goes to 2.
// Widening to 128 bits before the minus matters for the lowest 64-bit value, which has no positive
// counterpart in 64 bits.
db::Currency divideRounded(db::Currency amount, std::int64_t by) {
    const std::int64_t units = amount.units();
    const unsigned __int128 magnitude = units < 0
                                            ? static_cast<unsigned __int128>(-static_cast<__int128>(units))
                                            : static_cast<unsigned __int128>(units);
    const auto wholeUnits =
        static_cast<std::int64_t>(db::divideHalfEven(magnitude, static_cast<unsigned __int128>(by)));
    return db::Currency::fromUnits((units < 0 ? -wholeUnits : wholeUnits) * kUnit);
}

frame::Refusal refusal(const char* text, const char* focus, const char* title = "Saving Validation") {
    return {QString::fromUtf8(text), QString::fromUtf8(title), frame::MessageIcon::Information,
            QString::fromLatin1(focus)};
}

double number(const QString& text) {
    return db::leadingNumber(text);
}

// Converts only to learn whether the number fits; the converted value is thrown away.
bool fitsMoney(const QString& text) {
    bool ok = true;
    db::Currency::fromDouble(number(text), &ok);
    return ok;
}

// `sql` serves here, as in the rest of the file, to make a QString of a literal, for messages and
// control names as well as for queries.
frame::Refusal outOfRange(const QString& field, const char* focus) {
    return {sql("The %1 is out of range: no amount can be that large.").arg(field), sql("Saving Validation"),
            frame::MessageIcon::Information, sql(focus)};
}

// An amount too large for money would be stored as 0; the first such typed box or line, named. The
// computed totals are Currency already, summed from what is checked here.
std::optional<frame::Refusal> entryOutOfRange(const InvoiceEntry& e, const InvoiceChecks& checks) {
    if (auto refused = moneyOutOfRange({{&e.bardana, "Bardana", "txt_Bardana"},
                                        {&e.commission, "Commission", "txt_Commission"},
                                        {&e.tulai, "Tulai", "txt_Tulai"},
                                        {&e.discount, "Discount", "txt_SpecicalDisc"}}))
        return refused;
    // Freight is checked apart from the other boxes because its name and control come from the
    // layout as QStrings, while a MoneyBox holds plain C strings.
    if (!fitsMoney(e.freight))
        return frame::Refusal{
            sql("The %1 is out of range: no amount can be that large.").arg(checks.freightName),
            sql("Saving Validation"), frame::MessageIcon::Information, checks.freightBox};
    // A line's rate and amount are money already; the amount worked out from them may not be.
    for (qsizetype i = 0; i < e.lines.size(); ++i) {
        const InvoiceLine& line = e.lines.at(i);
        bool ok = true;
        // Worked out for its flag alone; the amount the line already holds is neither compared nor
        // changed.
        lineAmount(line.quantity, line.weight, line.rate, &ok);
        if (!ok)
            return outOfRange(sql("Amount of line %1").arg(i + 1), "txt_rate");
    }
    return std::nullopt;
}

// An id that is absent or 0 becomes a null that still carries the qint64 type. Such a value is
// valid but null, so the header has the column and choicesRefused sees a choice not made; an
// invalid QVariant would pass on an update as a column left out.
QVariant key(const std::optional<qint64>& value) {
    return value && *value != 0 ? QVariant(*value) : QVariant(QMetaType::fromType<qint64>());
}

// The columns insert and update share.
void common(Fields& h, const InvoiceEntry& e) {
    h.set("SessionID", key(e.sessionId))
        .set("BusinessUnitID", key(e.businessUnitId))
        .set("PartyID", key(e.partyId));
    // The cast to a whole number drops decimals, so a V.No of 0.5 becomes 0 and documentRefused
    // turns it down.
    h.set("SalesDate", e.date)
        // Any number past the highest is refused alike; the bound keeps the cast defined.
        .set("SalesVNo", static_cast<qint64>(std::clamp(number(e.number), -1e18, 1e18)));
    h.set("VehicleNo", e.vehicleNo).set("Description", e.description);
    h.setMoney("TotalAmount", e.total).set("Bardana", typedAmount(e.bardana));
    h.set("Commission", typedAmount(e.commission)).set("Tulai", typedAmount(e.tulai));
    h.setMoney("GrossAmount", e.gross).set("SpecicalDiscount", typedAmount(e.discount));
    h.setMoney("CashReceived", e.cash).set("Freight", typedAmount(e.freight));
}

} // namespace

// The order of the list decides which box is named when several are too large. Each text pointer
// is followed without a test, so it must point at a string that lives through the call.
std::optional<frame::Refusal> moneyOutOfRange(std::initializer_list<MoneyBox> boxes) {
    for (const MoneyBox& box : boxes)
        if (!fitsMoney(*box.text))
            return outOfRange(sql(box.name), box.focus);
    return std::nullopt;
}

// Hands the numbers on as text so that a line from the entry strip and one from the grid go
// through the same check and get the same message.
std::optional<frame::Refusal> lineAmountRefused(const InvoiceLine& line, qsizetype number) {
    return lineOutOfRange(db::plainNumber(line.quantity), db::plainNumber(line.weight),
                          db::plainNumber(line.rate), QString(), number, "txt_rate");
}

std::optional<frame::Refusal> lineOutOfRange(const QString& quantity, const QString& weight,
                                             const QString& rate, const QString& amount, qsizetype line,
                                             const char* focus) {
    const QString of = sql(" of line %1").arg(line);
    // The rate goes first so that an oversized one is named itself, not blamed on the amount
    // worked out from it.
    if (!fitsMoney(rate))
        return outOfRange(sql("Rate") + of, focus);
    bool ok = true;
    lineAmount(number(quantity), number(weight), number(rate), &ok);
    // Two amounts have to fit: the one worked out from quantity, weight and rate, and the one
    // given as text.
    if (!ok || !fitsMoney(amount))
        return outOfRange(sql("Amount") + of, focus);
    return std::nullopt;
}

db::Currency whole(db::Currency amount) {
    return divideRounded(amount, kUnit);
}

// Dividing ten-thousandths by 64 × 10,000 does the 64th and the rounding in one step: a total of
// 160 gives 2.5 and so 2, a total of 224 gives 3.5 and so 4.
db::Currency commissionOf(db::Currency total) {
    return divideRounded(total, 64 * kUnit);
}

// Multiplies by 3 before dividing by 100, so the result is rounded once only: a total of 150 gives
// 4.5 and so 4.
db::Currency brokeryOf(db::Currency total) {
    return divideRounded(db::Currency::fromUnits(total.units() * 3), 100 * kUnit);
}

// A weight of 0 or below means the line is not weighed. At a rate of 50, a weight of 100 gives 100
// ÷ 40 × 50 = 125 whatever the quantity; with no weight, a quantity of 3 gives 150.
db::Currency lineAmount(double quantity, double weight, double rate, bool* ok) {
    return weight > 0 ? db::Currency::perForty(weight, rate, 0, ok)
                      : db::Currency::product(quantity, rate, 0, ok);
}

std::optional<frame::Refusal> choicesMissing(const std::optional<qint64>& sessionId,
                                             const std::optional<qint64>& businessUnitId,
                                             const std::optional<qint64>& partyId) {
    // Tests only whether an id is there, so a 0 passes; choicesRefused turns a 0 into nothing
    // before it calls here.
    if (!sessionId)
        return refusal("Please Select The Session", "dbc_Session");
    if (!businessUnitId)
        return refusal("Please Select The Business Unit", "dbc_BusinessUnit");
    if (!partyId)
        return refusal("Please Select The Party...", "dbc_Party");
    return std::nullopt;
}

std::optional<frame::Refusal> choicesRefused(const Fields& header, bool update, bool party) {
    const auto chosen = [&](const char* column) -> std::optional<qint64> {
        const QVariant value = header.value(sql(column));
        if (!value.isValid() && update)
            return -1; // as stored
        if (value.isNull() || !value.isValid() || value.toLongLong() == 0)
            return std::nullopt;
        return value.toLongLong();
    };
    // Where no party is asked for, the same -1 goes in its place so that the party test passes.
    return choicesMissing(chosen("SessionID"), chosen("BusinessUnitID"),
                          party ? chosen("PartyID") : std::optional<qint64>(-1));
}

std::optional<frame::Refusal> notOnWorkingDate(const QDate& date, const QDate& workingDate) {
    if (date == workingDate)
        return std::nullopt;
    return frame::Refusal{
        sql("Entry Date Must Be Equal To Current Sales Date. So! Please Enter a Valid Date."), QString(),
        frame::MessageIcon::Information, sql("dtp_Date")};
}

std::optional<frame::Refusal> dateRefused(const QDate& date, const QDate& workingDate,
                                          const QDate& sessionFrom) {
    // Both ends are allowed: the working date itself and the session's first day pass. Without a
    // valid session start there is no lower limit.
    if (date > workingDate || (sessionFrom.isValid() && date < sessionFrom))
        return frame::Refusal{
            sql("Entry Date Must Be Equal To Current Working Date. So! Please Enter a Valid Date."),
            QString(), frame::MessageIcon::Information, sql("dtp_Date")};
    return std::nullopt;
}

std::optional<frame::Refusal> ValidateDocument(const InvoiceEntry& e, const QDate& workingDate,
                                               const QDate& sessionFrom, const InvoiceChecks& checks) {
    // Checked as an insert (`update` false) even when the entry is of a stored invoice:
    // updateHeader fills in every column the rules look at, so none needs the leave-as-stored
    // exception. The range check comes last, so a missing choice or an empty grid is reported
    // before an oversized amount.
    if (auto refused = documentRefused(updateHeader(e), documentLines(e), workingDate, sessionFrom, false,
                                       {true, checks.salesman, checks.billNo, checks.workingDateOnly}))
        return refused;
    return entryOutOfRange(e, checks);
}

std::optional<frame::Refusal> documentRefused(const Fields& header, const QList<Fields>& lines,
                                              const QDate& workingDate, const QDate& sessionFrom, bool update,
                                              const DocumentRules& rules) {
    if (auto refused = choicesRefused(header, update, rules.party))
        return refused;
    // On an update a column left out keeps what is stored.
    const auto given = [&](const char* column) { return header.value(sql(column)).isValid() || !update; };
    // An unchosen salesman arrives as the null made by key(), which reads as 0 here.
    if (rules.salesman && given("EmployeeID") && header.value(sql("EmployeeID")).toLongLong() == 0)
        return refusal("Please Select The Sales Man...", "dbc_Employee");
    const QDate date = header.value(sql("SalesDate")).toDate();
    // The stricter date rule runs first, so a layout bound to the working date gives its own
    // message for any other day.
    if (auto refused =
            rules.workingDateOnly && given("SalesDate") ? notOnWorkingDate(date, workingDate) : std::nullopt)
        return refused;
    if (given("SalesDate"))
        if (auto refused = dateRefused(date, workingDate, sessionFrom))
            return refused;
    // A V.No column left out passes on an insert as well as on an update; one that is given must
    // be above 0.
    if (const QVariant vno = header.value(sql("SalesVNo")); vno.isValid() && !(vno.toLongLong() > 0))
        return refusal("Invalid or Missing V.No.", "txt_ProductCode");
    // Only the number read from the bill number is judged; the text itself is what updateHeader
    // writes.
    if (rules.billNo && given("BillNo") && !(number(header.value(sql("BillNo")).toString()) > 0))
        return refusal("Invalid or Missing Bill.No.", "txt_BillNo");
    if (lines.isEmpty())
        return refusal("Sorry, Empty Detail Of Voucher Not Allowed....", "txt_ProductCode");
    return std::nullopt;
}

Fields sharedHeader(const InvoiceEntry& e) {
    Fields h;
    common(h, e);
    return h;
}

Fields updateHeader(const InvoiceEntry& e) {
    Fields h = sharedHeader(e);
    h.set("BillDate", e.billDate);
    h.set("TransporterID", key(e.transporterId)).set("EmployeeID", key(e.employeeId));
    // Written as typed on insert and update alike, so an update never turns "12A" into 12.
    h.set("BillNo", e.billNo.trimmed()).set("BilityNo", e.bilityNo.trimmed());
    return h;
}

// `lines` must not contain the line being checked: with duplicates not allowed it would be refused
// as a repeat of itself.
std::optional<frame::Refusal> lineRefused(const InvoiceLine& line, const QList<InvoiceLine>& lines,
                                          const LineRules& rules) {
    using frame::MessageIcon;
    const auto refused = [](const char* text, const char* title, MessageIcon icon, const char* focus) {
        return frame::Refusal{sql(text), sql(title), icon, sql(focus)};
    };
    if (rules.oneLineOnly && !lines.isEmpty())
        return refused("You Can Purchase Only One Product In One Voucher", "", MessageIcon::Information, "");
    if (line.itemId == 0)
        return refused(" Product Title is Missing", "Missing Information", MessageIcon::Critical,
                       "dbc_productTitle");
    // Written as a negated test so that a quantity that is not a number is refused along with 0
    // and negatives.
    if (!(line.quantity > 0))
        return refused("Product Quantity is Missing", "", MessageIcon::Information, "txt_Quantity");
    // A rate that is no ten-thousandth of a unit is none.
    if (rules.rateRequired && !(db::Currency::fromDouble(line.rate) > db::Currency()))
        return refused("Product Rate is Missing", "Missing Informtion", MessageIcon::Critical, "txt_rate");
    // The line is named by the place it would take, one past those already in the grid.
    if (auto tooLarge = lineAmountRefused(line, lines.size() + 1))
        return tooLarge;
    // Products are compared by id alone, so the same product under another lot or rate still
    // counts as entered twice.
    if (!rules.duplicatesAllowed)
        for (const InvoiceLine& other : lines)
            if (other.itemId == line.itemId)
                return refused("This Product has Been Already Entered...", "Duplicate Dicouraged",
                               MessageIcon::Information, "dbc_productTitle");
    return std::nullopt;
}

QStringList invoiceBrowseColumns() {
    const char* const columns[] = {
        "SalesID",          "SalesVNo",      "SalesDate",   "SessionID",   "BusinessUnitID",   "PartyID",
        "TransporterID",    "EmployeeID",    "BillDate",    "BillNo",      "BilityNo",         "Description",
        "Bardana",          "Commission",    "Tulai",       "GrossAmount", "SpecicalDiscount", "CashReceived",
        "AccountVoucherID", "CashVoucherID", "TotalAmount", "VehicleNo",   "ReadOnly",         "Freight"};
    QStringList out;
    for (const char* column : columns)
        out << sql(column);
    return out;
}

QList<Fields> documentLines(const InvoiceEntry& e) {
    QList<Fields> out;
    for (const InvoiceLine& line : e.lines)
        out.append(lineFields(line, e.lotted));
    return out;
}

Fields lineFields(const InvoiceLine& line, bool lotted) {
    Fields f;
    f.set("ProductID", line.itemId).set("Quantity", line.quantity).set("Weight", line.weight);
    // The rate is set as a plain double to keep its decimals, while the amount is already money.
    f.set("UnitRate", line.rate).setMoney("Amount", line.amount);
    // Without lots the column is left out altogether, not written as an empty text.
    if (lotted)
        f.set("LotNo", line.lot.trimmed());
    return f;
}

QStringList invoiceCells(const InvoiceLine& line, int lotColumn) {
    QStringList cells{QString::number(line.itemId),
                      line.code,
                      line.title,
                      db::plainNumber(line.quantity),
                      db::plainNumber(line.weight),
                      db::plainNumber(line.rate),
                      line.amount.toPlainString()};
    // The lot pushes the later cells one place on: at column 3 it sits where Quantity was, and
    // Quantity moves to 4. Col therefore matches the cells again only once the lot is taken out.
    // The column may be at most 7, which puts the lot last.
    if (lotColumn >= 0)
        cells.insert(lotColumn, line.lot);
    return cells;
}

QList<QStringList> invoiceRows(const QList<InvoiceLine>& lines, int lotColumn) {
    QList<QStringList> rows;
    for (const InvoiceLine& line : lines)
        rows << invoiceCells(line, lotColumn);
    return rows;
}

std::optional<frame::Refusal> readInvoiceLines(const QList<QStringList>& rows, int lotColumn,
                                               QList<InvoiceLine>& lines, const char* focus) {
    std::optional<frame::Refusal> refused;
    lines.clear();
    // Each row is copied because taking the lot out changes it; after that the remaining cells
    // stand at their Col positions. A row too short for a column gives an empty text there.
    for (QStringList cells : rows) {
        InvoiceLine line;
        if (lotColumn >= 0 && lotColumn < cells.size())
            line.lot = cells.takeAt(lotColumn);
        line.itemId = db::leadingKey(cells.value(int(Col::ItemID))).value_or(0);
        line.code = cells.value(int(Col::Code));
        line.title = cells.value(int(Col::Title));
        line.quantity = number(cells.value(int(Col::Quantity)));
        line.weight = number(cells.value(int(Col::Weight)));
        bool rateFits = true, amountFits = true;
        line.rate = number(cells.value(int(Col::Rate)));
        // Called for the flag only; the line keeps the rate as the double it was read as, with all
        // its decimals.
        db::Currency::fromDouble(line.rate, &rateFits);
        line.amount = db::Currency::fromDouble(number(cells.value(int(Col::Amount))), &amountFits);
        lines << line;
        // Only the first misfit is kept, but reading goes on so that `lines` ends up with one
        // entry per row. The line is already appended, so the list's size is its number counted
        // from 1. When both rate and amount are too large, the rate is named.
        if (!refused && !(rateFits && amountFits))
            refused =
                outOfRange(sql(rateFits ? "Amount of line %1" : "Rate of line %1").arg(lines.size()), focus);
    }
    return refused;
}

// Judges the rate alone, without working out an amount from it.
std::optional<frame::Refusal> rateOutOfRange(const InvoiceLine& line, qsizetype number, const char* focus) {
    bool fits = true;
    db::Currency::fromDouble(line.rate, &fits);
    if (fits)
        return std::nullopt;
    return outOfRange(sql("Rate of line %1").arg(number), focus);
}

LineTotals computeLineTotals(const QList<InvoiceLine>& lines, bool entering) {
    LineTotals t;
    // Set before the loop so that an entry with no lines gets a commission of 0, not the nothing
    // that stands for browse mode.
    if (entering)
        t.commission = db::Currency();
    for (const InvoiceLine& line : lines) {
        t.netQty = db::roundHalfEven(t.netQty + line.quantity);
        t.netWeight = db::roundHalfEven(t.netWeight + line.weight);
        // Rounded after every line, not once at the end, so the order and the split of the lines
        // count: three amounts of 0.50 total 0 here, while their plain sum of 1.50 would round to
        // 2.
        t.total = whole(t.total + line.amount);
        // Each line replaces the commission with one on the running total, so the last line's
        // product decides for the whole invoice. With a total of 640 it is 10 if that product
        // calculates commission, and 0 if not, whatever the earlier products do.
        if (entering)
            t.commission =
                frame::GetCalculateCommission(line.itemId) ? commissionOf(t.total) : db::Currency();
    }
    return t;
}

QList<InvoiceLine> loadDocumentLines(qint64 salesId, bool workedAmounts) {
    // The left join keeps a line whose product is no longer found, with its code and title empty.
    // The order by SalesDetailID fixes which line comes last, and computeLineTotals takes the
    // commission from that one.
    const db::Recordset rs = db::Recordset::open(
        sql("SELECT d.ProductID, p.ProductCode, p.ProductTitle, d.Quantity, d.Weight, d.UnitRate, d.Amount, "
            "d.LotNo "
            "FROM data_SalesDetailInfo d LEFT JOIN gen_ProductsInfo p ON p.ProductID = d.ProductID "
            "WHERE d.SalesID = ? ORDER BY d.SalesDetailID"),
        {salesId});
    QList<InvoiceLine> lines;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const auto at = [&](const char* column) { return rs.at(r, sql(column)); };
        // Filled by position, so the values must follow the order of InvoiceLine's members; the
        // two empty ones are the rate and the amount, set below.
        InvoiceLine line{at("ProductID").toLongLong(),
                         at("ProductCode").toString(),
                         at("ProductTitle").toString(),
                         at("Quantity").toDouble(),
                         at("Weight").toDouble(),
                         {},
                         {},
                         at("LotNo").toString()};
        const double rate = at("UnitRate").toDouble();
        line.rate = rate;
        // The worked amount keeps its decimals, unlike lineAmount: a weight of 50 at a rate of 3
        // gives 3.75 here and 4 there.
        line.amount = !workedAmounts    ? db::Currency::fromVariant(at("Amount"))
                      : line.weight > 0 ? db::Currency::fromDouble(line.weight / 40 * rate)
                                        : db::Currency::fromDouble(rate * line.quantity);
        lines << line;
    }
    return lines;
}

QList<QStringList> loadDocumentRows(qint64 salesId, int lotColumn, bool workedAmounts) {
    return invoiceRows(loadDocumentLines(salesId, workedAmounts), lotColumn);
}

} // namespace documents
