/*
 * Carries a trading voucher between the window's texts and the stored fields, and decides whether
 * it may be saved. ValidateVoucher judges the typed entry and refusedTradingVoucher the fields
 * about to be written; they share many rules, so a rule changed in one usually has to change in
 * the other. voucherHeader and voucherLines turn an entry into fields, and loadVoucherLines turns
 * stored lines back into texts. The conversions to fields report no errors themselves, so they
 * rely on the checks having passed.
 */
#include "trading/core/TradingVoucher.h"

#include "documents/core/DocumentInput.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/InvoiceEntry.h"
#include "ledger/core/VoucherPrint.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"

#include <algorithm>

namespace trading {

namespace {

using db::str;

double number(const QString& text) {
    return db::leadingNumber(text);
}

frame::Refusal refusal(const char* text, const char* focus, const char* title = "Saving Validation") {
    return {str(text), str(title), frame::MessageIcon::Information, QString::fromLatin1(focus)};
}

frame::Refusal outOfRange(const char* field, const char* focus) {
    return {str("The %1 is out of range: no amount can be that large.").arg(str(field)),
            str("Saving Validation"), frame::MessageIcon::Information, QString::fromLatin1(focus)};
}

// Overflow goes unreported here and would give 0, so the range has to be checked before a text
// comes this way.
db::Currency money(const QString& text) {
    return db::Currency::fromDouble(number(text));
}

bool fitsMoney(const QString& text) {
    bool ok = true;
    db::Currency::fromDouble(number(text), &ok);
    return ok;
}

QVariant key(const std::optional<qint64>& value) {
    // Zero is no valid key and is treated like no choice. The result is a NULL for which isValid()
    // is still true, so the checks see the column as written but empty rather than as left out.
    return value && *value != 0 ? QVariant(*value) : QVariant(QMetaType::fromType<qint64>());
}

// One line per side is shown: should a side have more, the earliest written wins.
const char* kSideQuery =
    "SELECT d.PartyID, p.PartyCode, d.ProductID, pr.ProductCode, d.Quantity, d.Weight, d.UnitRate, d.Amount "
    "FROM data_SalesDetailInfo d "
    "INNER JOIN gen_PartiesInfo p ON p.PartyID = d.PartyID "
    "INNER JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
    "WHERE d.SalesID = ? AND d.InOrOut = ? ORDER BY d.SalesDetailID LIMIT 1";

QString numberOrEmpty(const QVariant& value) {
    // NULL shows as an empty box, not as 0.
    return value.isNull() ? QString() : db::plainNumber(value.toDouble());
}

TradingSide loadSide(qint64 salesId, const char* side) {
    const db::Recordset rs = db::Recordset::open(str(kSideQuery), {salesId, str(side)});
    TradingSide out;
    if (rs.isEmpty())
        return out;
    out.partyId = rs.integer(str("PartyID"));
    out.productId = rs.integer(str("ProductID"));
    out.partyCode = rs.value(str("PartyCode")).toString();
    out.productCode = rs.value(str("ProductCode")).toString();
    out.quantity = numberOrEmpty(rs.value(str("Quantity")));
    out.weight = numberOrEmpty(rs.value(str("Weight")));
    out.rate = numberOrEmpty(rs.value(str("UnitRate")));
    const QVariant amount = rs.value(str("Amount"));
    // The amount goes through Currency, not through double like the other numbers, so it picks up
    // no binary rounding.
    out.amount = amount.isNull() ? QString() : db::Currency::fromVariant(amount).toPlainString();
    return out;
}

} // namespace

TradingAmounts ComputeTradingAmounts(double quantity, double weight, double purchaseRate, double saleRate) {
    TradingAmounts out;
    bool purchaseFits = true, saleFits = true;
    // Weight 400 with rates 950 and 1000: 400 ÷ 40 is 10, giving a purchase of 9500, a sale of
    // 10000 and a difference of 500. A sale below the purchase gives a negative difference.
    const db::Currency purchase = documents::lineAmount(quantity, weight, purchaseRate, &purchaseFits);
    const db::Currency sale = documents::lineAmount(quantity, weight, saleRate, &saleFits);
    std::int64_t difference = 0;
    // The subtraction is checked too, as two values that fit can still lie too far apart. The
    // amounts are filled in only after this test, so a failure returns zeros together with a false
    // fits.
    if (!purchaseFits || !saleFits || __builtin_sub_overflow(sale.units(), purchase.units(), &difference)) {
        out.fits = false;
        return out;
    }
    out.purchase = purchase;
    out.sale = sale;
    out.difference = db::Currency::fromUnits(difference);
    return out;
}

std::optional<frame::Refusal> ValidateVoucher(const TradingEntry& e, const QDate& workingDate,
                                              const QDate& sessionFrom) {
    if (!e.sessionId)
        return refusal("Please Select The Session", "dbc_Session");
    if (!e.businessUnitId)
        return refusal("Please Select The Business Unit", "dbc_BusinessUnit");
    // The form !(x > 0) also refuses a not-a-number value, which x <= 0 would let through.
    if (!(number(e.number) > 0))
        return refusal("Invalid or Missing V.No.", "txt_PartyCodePurchase");
    if (!(number(e.billNo) > 0))
        return refusal("Invalid or Missing Bill.No.", "txt_BillNo");
    if (!e.productId)
        return refusal("Please Select The Product Name...", "dbc_Product");
    if (!(number(e.quantity) > 0))
        return refusal("Invalid or Missing Product Quantity", "txt_Quantity");
    if (!(number(e.weight) > 0))
        return refusal("Invalid or Missing Product Weight", "txt_Weight");
    if (!e.purchaseParty)
        return refusal("Please Select The Purchase Party...", "dbc_PartyPurchase");
    if (!(number(e.purchaseRate) > 0))
        return refusal("Invalid or Missing Product Purchase Rate", "txt_PurchaseRate");
    if (!e.salesParty)
        return refusal("Please Select The Sales Party...", "dbc_PartySales");
    if (!(number(e.saleRate) > 0))
        return refusal("Invalid or Missing Product Sales Rate", "txt_SalesRate");
    if (!e.employeeId)
        return refusal("Please Select The Sales Man...", "dbc_Employee");
    // Any date from sessionFrom to workingDate passes, both ends included; an invalid sessionFrom
    // leaves out the lower limit.
    if (!e.date.isValid() || e.date > workingDate || (sessionFrom.isValid() && e.date < sessionFrom))
        return refusal("Entry Date Must Be Equal To Current Working Date. So! Please Enter a Valid Date.",
                       "dtp_Date", "");
    // An amount too large for money would be stored as 0: refused, naming the box.
    if (!fitsMoney(e.purchaseRate))
        return outOfRange("Purchase Rate", "txt_PurchaseRate");
    if (!fitsMoney(e.saleRate))
        return outOfRange("Sale Rate", "txt_SalesRate");
    if (!fitsMoney(e.freight))
        return outOfRange("Freight", "txt_Freight");
    // Rates that fit can still give a value that does not: a weight of 4000 multiplies the rate by
    // 100.
    if (!ComputeTradingAmounts(number(e.quantity), number(e.weight), number(e.purchaseRate),
                               number(e.saleRate))
             .fits)
        return outOfRange("Purchase or Sale Value", "txt_Weight");
    return std::nullopt;
}

void checkVoucherLines(const documents::Fields&, const QList<documents::Fields>& lines) {
    const auto refuse = [](const frame::Refusal& refused) { throw documents::InputRefused(refused); };
    for (const documents::Fields& line : lines) {
        const bool purchase = line.value(str("InOrOut")).toString() == str("In");
        const double quantity = line.value(str("Quantity")).toDouble();
        const double weight = line.value(str("Weight")).toDouble();
        const double rate = line.value(str("UnitRate")).toDouble();
        if (!(quantity > 0))
            refuse(refusal("Invalid or Missing Product Quantity", "txt_Quantity"));
        if (!(weight > 0))
            refuse(refusal("Invalid or Missing Product Weight", "txt_Weight"));
        if (!(rate > 0))
            refuse(purchase ? refusal("Invalid or Missing Product Purchase Rate", "txt_PurchaseRate")
                            : refusal("Invalid or Missing Product Sales Rate", "txt_SalesRate"));
        bool fits = true;
        db::Currency::fromDouble(rate, &fits);
        if (!fits)
            refuse(purchase ? outOfRange("Purchase Rate", "txt_PurchaseRate")
                            : outOfRange("Sale Rate", "txt_SalesRate"));
        // Only the flag is wanted; the amount itself is dropped.
        documents::lineAmount(quantity, weight, rate, &fits);
        if (!fits)
            refuse(outOfRange("Purchase or Sale Value", "txt_Weight"));
    }
}

std::optional<frame::Refusal> refusedTradingVoucher(const documents::Fields& header,
                                                    const QList<documents::Fields>& lines,
                                                    const documents::WriteContext& context) {
    // Its parties are its lines'.
    if (auto refused = documents::choicesRefused(header, context.update, false))
        return refused;
    // A V.No is judged only when given, on an insert as well; bill number, salesman and date are
    // demanded on an insert and may be left out only on an update.
    if (const QVariant vno = header.value(str("SalesVNo")); vno.isValid() && !(vno.toLongLong() > 0))
        return refusal("Invalid or Missing V.No.", "txt_PartyCodePurchase");
    if (const QVariant billNo = header.value(str("BillNo"));
        (billNo.isValid() || !context.update) && !(number(billNo.toString()) > 0))
        return refusal("Invalid or Missing Bill.No.", "txt_BillNo");
    // The caller expects a returned refusal, so the exception from the line checks is converted
    // here.
    try {
        checkVoucherLines(header, lines);
    } catch (const documents::InputRefused& refused) {
        return refused.refusal();
    }
    // On an update a column left out keeps what is stored.
    if (const QVariant salesman = header.value(str("EmployeeID"));
        (salesman.isValid() || !context.update) && salesman.toLongLong() == 0)
        return refusal("Please Select The Sales Man...", "dbc_Employee");
    // On an insert a missing date is passed on as an invalid QDate, so the date rule decides on it
    // as well.
    if (const QVariant date = header.value(str("SalesDate")); date.isValid() || !context.update)
        if (auto refused = documents::dateRefused(date.toDate(), context.workingDate, context.sessionFrom))
            return refused;
    return std::nullopt;
}

documents::Fields voucherHeader(const TradingEntry& e, bool update) {
    documents::Fields h;
    // The kind is set when the voucher is first stored; an update leaves the column out.
    if (!update)
        h.set("Type", documents::kindType(documents::KindId::Trading));
    h.set("SessionID", key(e.sessionId)).set("BusinessUnitID", key(e.businessUnitId));
    // Any number past the highest is refused alike; the bound keeps the cast defined.
    h.set("SalesDate", e.date)
        .set("SalesVNo", static_cast<qint64>(std::clamp(number(e.number), -1e18, 1e18)));
    h.set("BillDate", e.billDate).set("BillNo", e.billNo.trimmed());
    h.set("EmployeeID", key(e.employeeId)).set("VehicleNo", e.vehicleNo.trimmed());
    h.set("Description", e.description);
    h.set("Freight", documents::typedAmount(e.freight))
        .set("Difference", documents::typedAmount(e.difference));
    return h;
}

QList<documents::Fields> voucherLines(const TradingEntry& e) {
    // Product, quantity and weight are common to both sides; party, rate, amount and the In or Out
    // mark differ.
    const auto line = [&](const std::optional<qint64>& party, const QString& rate, const QString& amount,
                          const char* side) {
        documents::Fields f;
        f.set("ProductID", e.productId.value_or(0))
            .set("Quantity", number(e.quantity))
            .set("Weight", number(e.weight))
            .set("UnitRate", number(rate));
        // The amount comes from the text the window computed, not from a new calculation, so the
        // window must have refreshed it after the last change of quantity, weight or rate.
        f.setMoney("Amount", money(amount)).set("PartyID", party.value_or(0)).set("InOrOut", str(side));
        return f;
    };
    // The posting reads lines back in the order they were written, so the purchase is booked
    // first; which side a line is on comes from its In or Out mark, not from its place.
    return {line(e.purchaseParty, e.purchaseRate, e.purchaseAmount, "In"),
            line(e.salesParty, e.saleRate, e.saleAmount, "Out")};
}

TradingLines loadVoucherLines(qint64 salesId) {
    // Each side is read by itself, so one may come back empty while the other is filled.
    return {loadSide(salesId, "In"), loadSide(salesId, "Out")};
}

std::unique_ptr<report::Report> printTradingVoucher(qint64 voucherId, const QDate& date) {
    // The journal print of the posted voucher, under the trading voucher's title.
    return ledger::makeVoucherReport(
        ledger::journalLayout(QStringLiteral("TRADING VOUCHER / DIRECT PURCHASE SALE VOUCHER")),
        {voucherId, date, false, QString()});
}

} // namespace trading
