/*
 * Checks a document's header and lines before they are saved, and turns the first value that can't
 * be stored into a message naming its field and, where one is known, the box to go to. checkInput
 * runs the checks in a fixed order, header before lines, and leaves by throwing InputRefused;
 * amountOutOfRange and lineAmountsOutOfRange return the refusal instead, so they can also be asked
 * without a throw. Amounts reach them through amountValue, which keeps a number too large for
 * money as a plain double rather than failing at once. checkInput must run inside the save's
 * transaction, since the masters it finds are held until that ends.
 */
#include "documents/core/DocumentInput.h"

#include "documents/core/InvoiceEntry.h"
#include "frame/core/MasterRecords.h"
#include "ledger/core/Posting.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"

#include <algorithm>

namespace documents {

namespace {

using db::str;

// A text column with the longest text it takes, the name a message gives it and the box to focus;
// an empty `focus` names no box.
struct Text {
    const char* column;
    int length;
    const char* field;
    const char* focus;
};

constexpr Text kHeaderTexts[] = {{"Type", 20, "Type", ""},
                                 {"BillNo", 50, "Bill No", "txt_BillNo"},
                                 {"BilityNo", 50, "Bility No", "txt_BilityNo"},
                                 {"VehicleNo", 50, "Vehicle No", "txt_VehicleNo"},
                                 {"Description", 255, "Description", "txt_description"},
                                 {"CustomerName", 100, "Customer Name", "txt_CustomerName"}};

constexpr Text kLineTexts[] = {
    {"InOrOut", 3, "In or Out", ""}, {"LotNo", 50, "Lot No", ""}, {"DVehicleNo", 50, "Vehicle No", ""}};

// A master a document or line names by key, and how the message names it.
struct Master {
    // The column in the document's or line's own fields; it may differ from `key`, the column
    // looked up in `table`, as SupplierID is looked up as PartyID.
    const char* column;
    const char* table;
    const char* key;
    const char* name;
    const char* focus;
};

// Suppliers and brokers are parties too, so three of these columns are looked up in the same table
// and only the message's name and the box tell them apart.
constexpr Master kHeaderMasters[] = {{"PartyID", "gen_PartiesInfo", "PartyID", "party", "txt_PartyCode"},
                                     {"SupplierID", "gen_PartiesInfo", "PartyID", "supplier", "txt_SupplierCode"},
                                     {"BrokerID", "gen_PartiesInfo", "PartyID", "broker", "dbc_Broker"},
                                     {"EmployeeID", "Employees", "EmployeeID", "salesman", "txt_EmployeeCode"},
                                     {"TransporterID", "gen_CarrierInfo", "TransporterID", "carrier",
                                      "dbc_Transporter"}};

constexpr Master kLineMasters[] = {{"ProductID", "gen_ProductsInfo", "ProductID", "product", "txt_ProductCode"},
                                   {"PartyID", "gen_PartiesInfo", "PartyID", "party", ""}};

// The amounts no window lets be typed below 0, and how the message names them (a trading voucher's
// freight may be negative).
constexpr std::pair<const char*, const char*> kUnsignedAmounts[] = {
    {"Bardana", "Bardana"},     {"Commission", "Commission"},
    {"Tulai", "Tulai"},         {"Dlali", "Brokery"},
    {"Munshiana", "Munshiana"}, {"Telephone", "Telephone"},
    {"Dara", "Dara"},           {"MasjidFund", "Masjid Fund"},
    {"Expense", "Expense"},     {"SpecicalDiscount", "Discount"},
    {"CashReceived", "Cash"}};

// Every amount column of a header, named as most windows name its box.
constexpr AmountName kHeaderAmounts[] = {{"TotalAmount", "Total Amount", ""},
                                         {"Bardana", "Bardana", "txt_Bardana"},
                                         {"Commission", "Commission", "txt_Commission"},
                                         {"Tulai", "Tulai", "txt_Tulai"},
                                         {"Dlali", "Brokery", "txt_Brokery"},
                                         {"Munshiana", "Munshiana", "txt_Munshiana"},
                                         {"Telephone", "Telephone", "txt_Telephone"},
                                         {"Dara", "Dara", "txt_Dara"},
                                         {"MasjidFund", "Masjid Fund", "txt_MasjidFund"},
                                         {"Expense", "Expense", ""},
                                         {"GrossAmount", "Gross Amount", ""},
                                         {"SpecicalDiscount", "Discount", "txt_SpecicalDisc"},
                                         {"CashReceived", "Cash", "txt_CashReceived"},
                                         {"Freight", "Freight", "txt_Freight"},
                                         {"Difference", "Difference", ""}};

// Returned, not thrown, so that a caller can show it or wrap it in InputRefused.
frame::Refusal outOfRange(const QString& field, const char* focus) {
    return {str("The %1 is out of range: no amount can be that large.").arg(field), str("Saving Validation"),
            frame::MessageIcon::Information, QString::fromLatin1(focus)};
}

[[noreturn]] void refuse(const QString& message, const char* focus) {
    throw InputRefused(
        {message, str("Saving Validation"), frame::MessageIcon::Information, QString::fromLatin1(focus)});
}

// `suffix` follows each field's name ("of line 2"). Every column here is a one-line box, whose line
// breaks Fields::set made blanks.
template <std::size_t N>
void checkTexts(const Fields& fields, const Text (&texts)[N], const QString& suffix) {
    QList<frame::TextColumn> columns;
    for (const Text& t : texts)
        columns.append({str(t.column), t.length, str(t.field) + suffix, str(t.focus)});
    // Columns and values are parallel lists: the value at a place belongs to the column at that
    // place.
    QList<frame::MasterValue> values;
    for (qsizetype i = 0; i < fields.columns().size(); ++i)
        values.append({fields.columns().at(i), fields.values().at(i)});
    // The shared text check brings its own title; it is replaced so that every refusal here
    // carries the same one.
    if (auto refused = frame::textRefusal(columns, values)) {
        refused->title = str("Saving Validation");
        throw InputRefused(*refused);
    }
}

// A key that is missing, null, 0 or text that is no whole number counts as not chosen, since
// toLongLong gives 0 for such text.
bool isEmptyKey(const QVariant& value) {
    return value.isNull() || !value.isValid() || value.toLongLong() == 0;
}

// Each master the fields name must still exist: another workstation may have deleted it since it
// was chosen, and the database would only answer with its own error. Each is held to the end of the
// save's transaction, so that a delete meanwhile waits for it and then finds the master in use.
// `where` names the place ("of line 2").
template <std::size_t N>
void checkMasters(const Fields& fields, const Master (&masters)[N], const QString& where) {
    for (const Master& m : masters) {
        const QVariant key = fields.value(str(m.column));
        // A master left out is no error here; a line's product, which is required, is tested by
        // checkInput before this runs.
        if (isEmptyKey(key))
            continue;
        // Only the fixed names above are joined into the text.
        if (!db::holdRow(str(m.table), str(m.key), key.toLongLong(), db::Hold::Named))
            refuse(str("The %1 %2 no longer exists; another user may have deleted it.").arg(str(m.name), where),
                   m.focus);
    }
}

// No window lets a line's quantity, weight or rate be typed below 0.
void checkFigures(const Fields& line, qsizetype number) {
    // Null figures pass, and so does 0: a quantity of 0 is taken, one of -0.5 refused.
    const std::pair<const char*, const char*> figures[] = {
        {"Quantity", "Quantity"}, {"Weight", "Weight"}, {"UnitRate", "Rate"}};
    for (const auto& [column, name] : figures)
        if (const QVariant value = line.value(str(column)); !value.isNull() && value.toDouble() < 0)
            refuse(str("The %1 of line %2 can't be below 0; nothing was saved.").arg(str(name)).arg(number),
                   "txt_rate");
}

} // namespace

// Money that fits is returned in its SQL form. A number that doesn't fit stays a double, so that
// the range checks can later name the field it came from.
QVariant amountValue(double number) {
    bool fits = true;
    const db::Currency money = db::Currency::fromDouble(number, &fits);
    return fits ? money.toSql() : QVariant(number);
}

QVariant typedAmount(const QString& text) {
    return amountValue(db::leadingNumber(text));
}

// Only a DbError means "no amount"; any other exception goes on to the caller.
std::optional<db::Currency> moneyValue(const QVariant& value) {
    try {
        return db::Currency::fromVariant(value);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

// A column the header doesn't carry passes. Since `names` is tried first, a column in both lists
// is refused under the caption and box of the caller's window, and the shared list only speaks for
// columns the window didn't name.
std::optional<frame::Refusal> amountOutOfRange(const Fields& header,
                                               std::initializer_list<AmountName> names) {
    const auto fits = [&](const AmountName& name) {
        const QVariant value = header.value(str(name.column));
        return !value.isValid() || moneyValue(value).has_value();
    };
    // The kind's boxes in its window's order, then the rest.
    for (const AmountName& name : names)
        if (!fits(name))
            return outOfRange(str(name.name), name.focus);
    for (const AmountName& shared : kHeaderAmounts)
        if (!fits(shared))
            return outOfRange(str(shared.name), shared.focus);
    return std::nullopt;
}

// Gives the first line that fails, counted from 1 as the user sees it; `focus` is the same box for
// every line.
std::optional<frame::Refusal> lineAmountsOutOfRange(const QList<Fields>& lines, const char* focus) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Fields& line = lines.at(i);
        const QString of = str(" of line %1").arg(i + 1);
        const double rate = line.value(str("UnitRate")).toDouble();
        bool fits = true;
        db::Currency::fromDouble(rate, &fits);
        if (!fits)
            return outOfRange(str("Rate") + of, focus);
        // The computed amount is thrown away; only whether it fits matters. `fits` is still true
        // here, as a rate that didn't fit has already returned.
        lineAmount(line.value(str("Quantity")).toDouble(), line.value(str("Weight")).toDouble(), rate, &fits);
        // The stored amount is tested beside the computed one, because the two come from different
        // values and either may be too large.
        if (!fits || !moneyValue(line.value(str("Amount"))))
            return outOfRange(str("Amount") + of, focus);
    }
    return std::nullopt;
}

void checkInput(const Fields& header, const QList<Fields>& lines) {
    checkTexts(header, kHeaderTexts, QString());
    // The highest number itself passes, and a header without a number reads as 0 and passes too.
    if (header.value(str("SalesVNo")).toLongLong() > ledger::kHighestNumber)
        refuse(
            str("This V.No is too large: the highest a document can take is %1.").arg(ledger::kHighestNumber),
            "txt_VNo");
    // Runs before the range check, so an amount both negative and too large is reported as below
    // 0.
    for (const auto& [column, name] : kUnsignedAmounts)
        if (const QVariant amount = header.value(str(column)); !amount.isNull() && amount.toDouble() < 0)
            refuse(str("The %1 can't be below 0; nothing was saved.").arg(str(name)), "");
    if (auto refused = amountOutOfRange(header))
        throw InputRefused(*refused);
    checkMasters(header, kHeaderMasters, str("of this document"));
    if (auto refused = lineAmountsOutOfRange(lines))
        throw InputRefused(*refused);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Fields& line = lines.at(i);
        checkTexts(line, kLineTexts, str(" of line %1").arg(i + 1));
        // Must come before checkMasters, which skips an empty key and would let a line without a
        // product through.
        if (isEmptyKey(line.value(str("ProductID"))))
            refuse(str("Line %1 names no product; please choose one.").arg(i + 1), "txt_ProductCode");
        checkFigures(line, i + 1);
        checkMasters(line, kLineMasters, str("of line %1").arg(i + 1));
    }
}

// With `required` false, a header that carries no Type passes. A Type that is present but null
// still reads as empty text and must be in `types`; the comparison is case-sensitive.
void checkType(const Fields& header, const QStringList& types, bool required) {
    const QVariant type = header.value(str("Type"));
    if (!type.isValid() && !required)
        return;
    if (!types.contains(type.toString()))
        refuse(str("\"%1\" is no type this document can take (it takes %2); nothing was saved.")
                   .arg(type.toString(), types.join(str(", "))),
               "");
}

// The same limit checkInput sets for a number in the header, for one drawn from the series: the
// highest passes, one above it is refused.
void checkDrawnNumber(qint64 number) {
    if (number > ledger::kHighestNumber)
        refuse(str("This series has no V.No left: the highest a document can take is %1.")
                   .arg(ledger::kHighestNumber),
               "txt_VNo");
}

} // namespace documents
