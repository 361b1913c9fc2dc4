/*
 * Turns a bill between its typed form, its computed figures and its database columns, and refuses
 * one whose figures can't be stored. Lines are summed, charges are taken from the sums at fixed
 * rates, and the boxes come off the total to give gross and then net. The same bill becomes header
 * and line columns through bejakHeader and bejakLines, and refusedBill judges those columns,
 * whether they come from the form by way of ValidateBejakBill or from another caller. The range
 * check repeats the rounding steps of the sums and of gross and net, so a change to one has to be
 * made in the other. After writing, checkBillWritten reads the stored lines back and checks them
 * again.
 */
#include "bejak/core/BejakBill.h"

#include "bejak/core/LotImport.h"
#include "documents/core/DocumentInput.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/InvoiceEntry.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"

#include <QLocale>
#include <algorithm>

namespace bejak {

namespace {

using db::sql;

frame::Refusal refusal(const char* text, const char* focus, const char* title = "Saving Validation") {
    return {QString::fromUtf8(text), QString::fromUtf8(title), frame::MessageIcon::Information,
            QString::fromLatin1(focus)};
}

// A rate-based charge: the base times the rate, rounded to whole units.
db::Currency atRate(double base, double rate) {
    return db::Currency::product(base, rate, 0);
}

// A box or cell too large for money would be stored as 0; the first one, named. A line's S.Date
// that holds no date could not be stored either.
std::optional<frame::Refusal> unstorable(const documents::Fields& header,
                                         const QList<documents::Fields>& lines) {
    // Each entry pairs the column with the label and the box the user knows, and several differ:
    // Utrai is stored in Tulai, Kraya Truck in Expense.
    if (auto refused =
            documents::amountOutOfRange(header, {{"Expense", "Kraya Truck", "txt_KrayaTruck"},
                                                 {"Tulai", "Utrai", "txt_Utrai"},
                                                 {"MasjidFund", "Masjid Fund", "txt_MasjidFund"},
                                                 {"Bardana", "Bardana", "txt_Bardana"},
                                                 {"Commission", "Commission", "txt_Commission"},
                                                 {"Dlali", "Dlali", "txt_Dlali"},
                                                 {"Munshiana", "Munshiana", "txt_Munshiana"},
                                                 {"Telephone", "Telephone", "txt_Telephone"},
                                                 {"Dara", "Dara", "txt_Dara"},
                                                 {"SpecicalDiscount", "Discount", "txt_Discount"}}))
        return refused;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!lines.at(i).value(sql("DDate")).toDate().isValid())
            return frame::Refusal{sql("The S.Date of line %1 is not a date.").arg(i + 1),
                                  sql("Saving Validation"), frame::MessageIcon::Information, sql("Grid")};
    return documents::lineAmountsOutOfRange(lines, "Grid");
}

// A column's amount as the box showed it.
QString boxText(const documents::Fields& header, const char* column) {
    // A missing amount, or one money can't hold, reads as zero here, so unstorable has to run
    // first.
    return documents::moneyValue(header.value(sql(column))).value_or(db::Currency()).toPlainString();
}

// Figures are worked out whole within a whole unit of the largest amount, so that their rounding
// to whole units is held too.
constexpr __int128 kLargestFigure = __int128{922337203685477} * 10000;

// Money is held in ten-thousandths, so the bound is 9,223,372,036,854,770,000 units, just under
// the 64-bit limit. A figure that passes can therefore be cast back to 64 bits without overflow.
bool figureFits(__int128 units) {
    return units >= -kLargestFigure && units <= kLargestFigure;
}

frame::Refusal tooLarge(const QString& text, const char* focus) {
    return {text + sql(": no amount can be that large."), sql("Saving Validation"),
            frame::MessageIcon::Information, sql(focus)};
}

// Zero and no value both become a typed null, so a reference column never receives 0 as if it were
// a record's key.
QVariant key(const std::optional<qint64>& value) {
    return value && *value != 0 ? QVariant(*value) : QVariant(QMetaType::fromType<qint64>());
}

} // namespace

double number(const QString& text) {
    return db::leadingNumber(text);
}

// The conversion's failure is not reported here. figuresOutOfRange makes the same conversion with
// a flag and names the box.
db::Currency chargeOf(const QString& text) {
    return documents::whole(db::Currency::fromDouble(number(text)));
}

// A charge's column value: as chargeOf takes it, or the figure itself when money can't hold it, which
// the bill's rules then refuse by its box's name.
static QVariant chargeValue(const QString& text) {
    const QVariant typed = documents::typedAmount(text);
    return documents::moneyValue(typed) ? chargeOf(text).toSql() : typed;
}

db::Currency lineAmount(double quantity, double weight, double rate, bool* ok) {
    return documents::lineAmount(quantity, weight, rate, ok);
}

// The cells leave out the source sale, its detail and the vehicle, so a line can't be rebuilt from
// its cells alone.
QStringList bejakCells(const BejakLine& line) {
    return {QString::number(line.itemId),
            dateText(line.saleDate),
            line.title,
            line.lotNo,
            db::plainNumber(line.quantity),
            db::plainNumber(line.weight),
            db::plainNumber(line.rate),
            line.amount.toPlainString()};
}

// Quantity, weight and total are each rounded after every line, not once at the end, so fractions
// don't build up across lines. figuresOutOfRange follows the same steps for quantity and total.
BejakTotals sumLines(const QList<BejakLine>& lines) {
    BejakTotals t;
    for (const BejakLine& line : lines) {
        t.netQty = db::roundHalfEven(t.netQty + line.quantity);
        t.netWeight = db::roundHalfEven(t.netWeight + line.weight);
        t.total = documents::whole(t.total + line.amount);
    }
    return t;
}

// The first two charges go by quantity, the other three by the sales total. A quantity of 200 and
// a total of 100,000 give 700, 20, 3,000, 300 and 150.
RateCharges chargesOf(const BejakTotals& totals) {
    const double total = totals.total.toDouble();
    return {atRate(totals.netQty, 3.5), atRate(totals.netQty, 0.1), atRate(total, 0.03), atRate(total, 0.003),
            atRate(total, 0.0015)};
}

// Each box is made whole before it is taken off. With a total of 10,000, Kraya Truck 500,
// Commission 300 and the rest zero, gross is 9,200; a discount of 200 then makes net 9,000.
db::Currency grossOf(db::Currency total, const Deductions& d) {
    db::Currency gross = total;
    for (const QString* box : {&d.krayaTruck, &d.utrai, &d.masjidFund, &d.bardana, &d.commission, &d.dlali,
                               &d.munshiana, &d.telephone, &d.dara})
        gross -= chargeOf(*box);
    return documents::whole(gross);
}

db::Currency netOf(db::Currency gross, const QString& discount) {
    return documents::whole(gross - chargeOf(discount));
}

// With newCharges the five rate charges are worked out afresh from the lines and replace what the
// boxes hold; without it the boxes are judged as they stand. The first figure out of range is
// refused with the box or grid to focus, and nothing means that all fit.
std::optional<frame::Refusal> figuresOutOfRange(const QList<BejakLine>& lines, const Deductions& deductions,
                                                const QString& discount, bool newCharges) {
    // The lines' sum, rounded after every line as sumLines rounds it.
    BejakTotals totals;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Added in 128 bits because two 64-bit amounts can overflow; the check has to come before
        // the cast below.
        const __int128 sum = __int128{totals.total.units()} + lines.at(i).amount.units();
        if (!figureFits(sum))
            return tooLarge(sql("The sales up to line %1 take the Total Amount out of range").arg(i + 1),
                            "Grid");
        totals.total = documents::whole(db::Currency::fromUnits(static_cast<std::int64_t>(sum)));
        // Weight is not summed, since no figure checked here depends on it.
        totals.netQty = db::roundHalfEven(totals.netQty + lines.at(i).quantity);
    }
    Deductions d = deductions;
    if (newCharges) {
        bool ok = true;
        // chargesOf drops the overflow flag, so the product is tried here first. Utrai has the
        // larger of the two quantity rates, so it covers Masjid Fund too, and the other charges
        // are at most 3% of a total already found to fit.
        db::Currency::product(totals.netQty, 3.5, 0, &ok);
        if (!ok)
            return tooLarge(sql("The Utrai of the Net QTY is out of range"), "Grid");
        const RateCharges charges = chargesOf(totals);
        d.utrai = charges.utrai.toPlainString();
        d.masjidFund = charges.masjidFund.toPlainString();
        d.commission = charges.commission.toPlainString();
        d.dlali = charges.dlali.toPlainString();
        d.munshiana = charges.munshiana.toPlainString();
    }
    // Gross takes off each box in turn, as grossOf does; Net the discount.
    const std::pair<const QString*, std::pair<const char*, const char*>> boxes[] = {
        {&d.krayaTruck, {"Kraya Truck", "txt_KrayaTruck"}},
        {&d.utrai, {"Utrai", "txt_Utrai"}},
        {&d.masjidFund, {"Masjid Fund", "txt_MasjidFund"}},
        {&d.bardana, {"Bardana", "txt_Bardana"}},
        {&d.commission, {"Commission", "txt_Commission"}},
        {&d.dlali, {"Dlali", "txt_Dlali"}},
        {&d.munshiana, {"Munshiana", "txt_Munshiana"}},
        {&d.telephone, {"Telephone", "txt_Telephone"}},
        {&d.dara, {"Dara", "txt_Dara"}},
        {&discount, {"Discount", "txt_Discount"}}};
    __int128 figure = totals.total.units();
    for (const auto& [text, box] : boxes) {
        bool ok = true;
        const db::Currency value = db::Currency::fromDouble(number(*text), &ok);
        if (!ok)
            return tooLarge(sql("The %1 is out of range").arg(sql(box.first)), box.second);
        // Compares addresses, not text, so a box holding the same digits as the discount is not
        // taken for it. The discount has to stay last in the table, as gross must be complete
        // before it comes off.
        const bool isDiscount = text == &discount;
        // Gross is made whole before the discount, as grossOf does. The cast holds because the
        // figure passed the range check in the round before.
        if (isDiscount)
            figure = documents::whole(db::Currency::fromUnits(static_cast<std::int64_t>(figure))).units();
        figure -= value.units();
        if (!figureFits(figure))
            return tooLarge(sql("The %1 takes the %2 out of range")
                                .arg(sql(box.first), sql(isDiscount ? "Net Amount" : "Gross Amount")),
                            box.second);
    }
    return std::nullopt;
}

// The month names are read in English whatever the system's language. Formats are tried in order,
// so 05-03-2024 is 5 March, day first, and 2024-03-05 falls through to the last one. Text that
// fits none gives an invalid date, which unstorable refuses on the line.
QDate cellDate(const QString& text) {
    const QLocale english(QLocale::English);
    const QString trimmed = text.trimmed();
    for (const char* format : {"dd-MMM-yyyy", "d-MMM-yyyy", "dd-MM-yyyy", "yyyy-MM-dd"}) {
        const QDate date = english.toDate(trimmed, sql(format));
        if (date.isValid())
            return date;
    }
    return {};
}

// Writes the first format cellDate tries, so a date put in a cell reads back as the same day.
QString dateText(const QDate& date) {
    return QLocale(QLocale::English).toString(date, sql("dd-MMM-yyyy"));
}

std::optional<frame::Refusal> ValidateBejakBill(const BejakEntry& e, const QDate& workingDate,
                                                const QDate& sessionFrom) {
    // The entry goes through the same column mapping as a write, so the form and the write are
    // held to one set of rules.
    return refusedBill(bejakHeader(e, true), bejakLines(e), {workingDate, sessionFrom, QString(), false});
}

// Checks run from the header to the lines to the sums, and the first refusal is returned. In an
// update, a column left out counts as not being changed.
std::optional<frame::Refusal> refusedBill(const documents::Fields& header,
                                          const QList<documents::Fields>& lines,
                                          const documents::WriteContext& context) {
    if (auto refused = documents::choicesRefused(header, context.update))
        return refused;
    // An update may leave the date out, but a new bill may not: its missing date goes on to
    // dateRefused as an invalid one.
    if (const QVariant date = header.value(sql("SalesDate")); date.isValid() || !context.update)
        if (auto refused = documents::dateRefused(date.toDate(), context.workingDate, context.sessionFrom))
            return refused;
    // A number left out passes; one that is given must be above zero, so text read as 0 is refused
    // here.
    if (const QVariant number = header.value(sql("SalesVNo")); number.isValid() && !(number.toLongLong() > 0))
        return refusal("Invalid or Missing V.No.", "txt_VNo");
    if (lines.isEmpty())
        return refusal("Sorry, Empty Detail Of Voucher Not Allowed....", "txt_VNo");
    // Has to come before the sums, which count an amount money can't hold as zero and would let it
    // through.
    if (auto refused = unstorable(header, lines))
        return refused;
    // Only quantity and amount are filled, the two line values the range check reads.
    QList<BejakLine> billed;
    for (const documents::Fields& line : lines) {
        BejakLine l;
        l.quantity = line.value(sql("Quantity")).toDouble();
        l.amount = documents::moneyValue(line.value(sql("Amount"))).value_or(db::Currency());
        billed << l;
    }
    const Deductions d{
        boxText(header, "Expense"),   boxText(header, "Tulai"),      boxText(header, "MasjidFund"),
        boxText(header, "Bardana"),   boxText(header, "Commission"), boxText(header, "Dlali"),
        boxText(header, "Munshiana"), boxText(header, "Telephone"),  boxText(header, "Dara")};
    // The charges are not worked out again: the header's own amounts are what will be stored.
    return figuresOutOfRange(billed, d, boxText(header, "SpecicalDiscount"), false);
}

// Type is set only for an insert, so an update doesn't touch it. The number loses its fraction in
// the cast: 12.7 becomes 12, and 0.5 becomes 0, which refusedBill refuses.
documents::Fields bejakHeader(const BejakEntry& e, bool insert) {
    documents::Fields h;
    if (insert)
        h.set("Type", documents::documentKind(documents::KindId::Bejak).types.first());
    h.set("SessionID", key(e.sessionId))
        .set("BusinessUnitID", key(e.businessUnitId))
        .set("PartyID", key(e.partyId));
    h.set("SalesDate", e.date).set("BillDate", e.billDate);
    // Any number past the highest is refused alike; the bound keeps the cast defined.
    h.set("SalesVNo", static_cast<qint64>(std::clamp(number(e.number), -1e18, 1e18)));
    h.set("BillNo", e.pvNumber.trimmed()).set("PurchaseID", key(e.purchaseId));
    h.set("VehicleNo", e.vehicleNo).set("Description", e.description);
    const Deductions& d = e.deductions;
    // Total and gross are taken as the entry holds them, not recomputed. Net has no column here;
    // it is gross less the discount.
    h.setMoney("TotalAmount", e.total)
        .set("Expense", chargeValue(d.krayaTruck))
        .set("Tulai", chargeValue(d.utrai));
    h.set("MasjidFund", chargeValue(d.masjidFund)).set("Bardana", chargeValue(d.bardana));
    h.set("Commission", chargeValue(d.commission)).set("Dlali", chargeValue(d.dlali));
    h.set("Munshiana", chargeValue(d.munshiana)).set("Telephone", chargeValue(d.telephone));
    h.set("Dara", chargeValue(d.dara)).setMoney("GrossAmount", e.gross);
    h.set("SpecicalDiscount", chargeValue(e.discount));
    return h;
}

QList<documents::Fields> bejakLines(const BejakEntry& e) {
    QList<documents::Fields> out;
    for (const BejakLine& line : e.lines) {
        documents::Fields f;
        f.set("ProductID", line.itemId);
        f.set("Quantity", line.quantity).set("Weight", line.weight).set("UnitRate", line.rate);
        f.setMoney("Amount", line.amount);
        f.set("LotNo", line.lotNo);
        f.set("DDate", line.saleDate);
        // A line without a source sale holds 0 in these and is stored with nulls; loadBejakLines
        // reads a null back as 0.
        f.set("FromSalesID", key(line.fromSalesId)).set("FromSalesDetailID", key(line.fromSalesDetailId));
        f.set("DVehicleNo",
              line.vehicleNo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : line.vehicleNo);
        out.append(f);
    }
    return out;
}

QList<BejakLine> loadBejakLines(qint64 salesId) {
    // The left join keeps a line whose product is gone, with an empty title.
    const db::Recordset rs = db::Recordset::open(
        sql("SELECT d.ProductID, p.ProductTitle, d.Quantity, d.Weight, d.UnitRate, d.Amount, d.LotNo, "
            "d.DDate, d.FromSalesID, d.DVehicleNo, d.FromSalesDetailID "
            "FROM data_SalesDetailInfo d LEFT JOIN gen_ProductsInfo p ON p.ProductID = d.ProductID "
            "WHERE d.SalesID = ? ORDER BY d.SalesDetailID"),
        {salesId});
    QList<BejakLine> lines;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const auto at = [&](const char* column) { return rs.at(r, sql(column)); };
        // The values are matched to the line's fields by position, so a change to the order of
        // BejakLine's fields has to be made here too.
        lines.append({at("ProductID").toLongLong(), db::Recordset::toDate(at("DDate")),
                      at("ProductTitle").toString(), at("LotNo").toString(), at("Quantity").toDouble(),
                      at("Weight").toDouble(), at("UnitRate").toDouble(),
                      db::Currency::fromVariant(at("Amount")), at("FromSalesID").toLongLong(),
                      at("DVehicleNo").toString(), at("FromSalesDetailID").toLongLong()});
    }
    return lines;
}

// Needs the bill's lines to be written already, as it judges what the database holds, not what was
// typed. A refusal is thrown, not returned as in refusedBill.
void checkBillWritten(qint64 billId) {
    const db::Recordset rs = db::Recordset::open(
        sql("SELECT Quantity, Weight, UnitRate, Amount FROM data_SalesDetailInfo WHERE SalesID = ? "
            "ORDER BY SalesDetailID"),
        {billId});
    // Rows come in the order loadBejakLines uses, so line r + 1 in the message is the same line in
    // a reloaded bill.
    for (int r = 0; r < rs.recordCount(); ++r) {
        const auto at = [&](const char* column) { return db::plainNumber(rs.at(r, sql(column)).toDouble()); };
        if (auto refused = documents::lineOutOfRange(
                at("Quantity"), at("Weight"), at("UnitRate"),
                db::Currency::fromVariant(rs.at(r, sql("Amount"))).toPlainString(), r + 1, "Grid"))
            throw documents::InputRefused(*refused);
    }
    checkBillStands(billId);
}

} // namespace bejak
