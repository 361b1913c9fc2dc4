/*
 * Carries a daily sales summary from the window's texts to database columns and back, with the
 * checks and totals in between. ValidateSummary judges the entry; summaryHeader, summaryLines and
 * creditRows then turn it into columns, and refusedSummary checks the columns themselves. Master
 * and credit rows share one table, and writeCreditRows needs the master stored first because it
 * copies the shared columns from it. loadSummaryLines and loadCreditSales read the stored document
 * back.
 */
#include "trading/core/DailySales.h"

#include "documents/core/DocumentInput.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/InvoiceAmounts.h"
#include "documents/core/InvoiceEntry.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"

#include <algorithm>

namespace trading {

namespace {

using db::sql;

double number(const QString& text) {
    return db::leadingNumber(text);
}

// A typed amount as money; one too large for money is refused before the save.
db::Currency money(const QString& text, bool* ok = nullptr) {
    return db::Currency::fromDouble(number(text), ok);
}

frame::Refusal refusal(const char* text, const char* focus, const char* title = "Saving Validation") {
    return {QString::fromUtf8(text), QString::fromUtf8(title), frame::MessageIcon::Information,
            QString::fromLatin1(focus)};
}

// No value and 0 both become a typed null, so an unset choice is never written as key 0.
QVariant key(const std::optional<qint64>& value) {
    return value && *value != 0 ? QVariant(*value) : QVariant(QMetaType::fromType<qint64>());
}

// The typed charges and cash as their columns.
documents::Fields typedCharges(const SummaryEntry& e) {
    using documents::typedAmount;
    // ValidateSummary checks these fields and summaryHeader writes them, so the amounts tested are
    // the amounts stored.
    documents::Fields h;
    h.set("Bardana", typedAmount(e.bardana));
    h.set("Commission", typedAmount(e.commission)).set("Tulai", typedAmount(e.tulai));
    h.set("SpecicalDiscount", typedAmount(e.discount)).set("CashReceived", typedAmount(e.cash));
    return h;
}

} // namespace

QStringList summaryCells(const SummaryLine& line) {
    return {QString::number(line.itemId), line.code, line.title, db::plainNumber(line.quantity),
            line.amount.toPlainString()};
}

QStringList creditCells(const CreditSale& sale) {
    return {QString::number(sale.rowId),
            QString::number(sale.partyId),
            sale.code,
            sale.partyName,
            sale.billNo,
            sale.amount.toPlainString(),
            sale.description};
}

std::optional<frame::Refusal> ValidateSummary(const SummaryEntry& e, const QDate& workingDate,
                                              const QDate& sessionFrom) {
    // The invoice's checks up to the bill number; a summary's party is always the cash party, and its
    // lines are checked after its balance.
    documents::InvoiceEntry invoice;
    invoice.sessionId = e.sessionId;
    invoice.businessUnitId = e.businessUnitId;
    invoice.partyId = 1;
    invoice.employeeId = e.employeeId;
    invoice.date = e.date;
    invoice.number = e.number;
    invoice.billNo = e.billNo;
    // One blank line keeps the shared check from refusing an empty list; the real lines are tested
    // below.
    invoice.lines = {documents::InvoiceLine()};
    if (auto refused = documents::ValidateDocument(invoice, workingDate, sessionFrom))
        return refused;
    // The balance is the window's own figure and is taken as given: it is not worked out again
    // from the lines and credits here.
    if (!e.balance.isZero())
        return frame::Refusal{sql("Difference Balance Amount Should be Zero..."), QString(),
                              frame::MessageIcon::Information, sql("txt_PartyCode")};
    if (e.lines.isEmpty())
        return refusal("Sorry, Empty Detail Of Voucher Not Allowed....", "txt_ProductCode");
    // Has to come before the cash check, which converts the cash without asking whether it fitted.
    if (auto refused = summaryAmountsOutOfRange(typedCharges(e)))
        return refused;
    // The net as the window shows it: whole after a line changed, exact after a discount was typed.
    return documents::cashRefused(money(e.cash), e.net, sql("Cash Recieved"), sql("txt_CashRecieved"));
}

std::optional<frame::Refusal> summaryAmountsOutOfRange(const documents::Fields& header) {
    // Each entry gives the column, the name used in the message and the box to go to. The column
    // names must match those typedCharges sets, odd spelling included.
    return documents::amountOutOfRange(header, {{"Bardana", "Bardana", "txt_Bardana"},
                                                {"Commission", "Commission", "txt_Commission"},
                                                {"Tulai", "Tulai", "txt_Tulai"},
                                                {"SpecicalDiscount", "Discount", "txt_SpecicalDisc"},
                                                {"CashReceived", "Cash", "txt_CashRecieved"}});
}

std::optional<frame::Refusal> refusedSummary(const documents::Fields& header,
                                             const QList<documents::Fields>& lines,
                                             const documents::WriteContext& context) {
    // The balance is not a column, so it can't be tested here; only ValidateSummary looks at it.
    if (auto refused = documents::documentRefused(header, lines, context.workingDate, context.sessionFrom,
                                                  context.update, {.party = false}))
        return refused;
    return summaryAmountsOutOfRange(header);
}

std::optional<frame::Refusal> cashPartyMissing(int cashPartyId, db::AccountNo cashPartyAccount) {
    // No box is named for the focus in either refusal, as the setting to correct is in the
    // configuration and not in this window.
    if (cashPartyId == 0)
        return refusal(
            "No Net Cash Party is set, and a daily sales summary is saved for it. Please choose the "
            "Net Cash Party in the Application Configuration (System Configuration), then save "
            "again.",
            "");
    if (cashPartyAccount == 0)
        return refusal("The Net Cash Party chosen in the Application Configuration has no account. Please "
                       "choose another Net Cash Party there (System Configuration), then save again.",
                       "");
    return std::nullopt;
}

documents::Fields summaryHeader(const SummaryEntry& e, int cashPartyId, bool update) {
    documents::Fields h;
    // The type is written for a new document only; an update leaves the stored one as it is.
    if (!update)
        h.set("Type", documents::kindType(documents::KindId::DailySales));
    h.set("SessionID", key(e.sessionId)).set("BusinessUnitID", key(e.businessUnitId));
    h.set("PartyID", key(cashPartyId)).set("EmployeeID", key(e.employeeId));
    h.set("SalesDate", e.date)
        // Any number past the highest is refused alike; the bound keeps the cast defined.
        .set("SalesVNo", static_cast<qint64>(std::clamp(number(e.number), -1e18, 1e18)))
        .set("BillDate", e.billDate);
    // A new document keeps the typed text, trimmed, while an update keeps the number alone: "45/B"
    // is first stored as it stands and becomes "45" at the next save.
    h.set("BillNo", update ? db::plainNumber(number(e.billNo)) : e.billNo.trimmed());
    h.set("Description", e.description);
    // Total and gross come from the window as worked out there; the net and the balance are not
    // among the columns.
    h.setMoney("TotalAmount", e.total).setMoney("GrossAmount", e.gross);
    const documents::Fields charges = typedCharges(e);
    for (qsizetype i = 0; i < charges.columns().size(); ++i)
        h.set(charges.columns().at(i), charges.values().at(i));
    return h;
}

double unitRate(double amount, double quantity) {
    // An amount of 500 for a quantity of 40 gives 12.5; the test for 0 avoids a division by zero.
    return quantity == 0 ? 0 : amount / quantity;
}

QList<documents::Fields> summaryLines(const SummaryEntry& e) {
    QList<documents::Fields> out;
    for (const SummaryLine& line : e.lines) {
        documents::Fields f;
        f.set("ProductID", line.itemId);
        f.set("Quantity", line.quantity).set("UnitRate", unitRate(line.amount.toDouble(), line.quantity));
        f.setMoney("Amount", line.amount);
        out.append(f);
    }
    return out;
}

QList<documents::Fields> creditRows(const SummaryEntry& e) {
    QList<documents::Fields> out;
    for (const CreditSale& sale : e.credits) {
        documents::Fields f;
        // A sale with no party chosen passes an empty key instead of 0.
        f.setKey("PartyID", sale.partyId != 0 ? std::optional<qint64>(sale.partyId) : std::nullopt);
        f.set("BillNo", db::plainNumber(number(sale.billNo)));
        // A credit row carries its amount in GrossAmount alone, the column loadCreditSales reads;
        // the other money columns are set to zero.
        for (const char* zero : {"TotalAmount", "Bardana", "Commission", "Tulai"})
            f.setMoney(zero, db::Currency());
        f.setMoney("GrossAmount", sale.amount);
        f.setMoney("SpecicalDiscount", db::Currency()).setMoney("CashReceived", db::Currency());
        // The same type as the master's: loadCreditSales joins on it and would not find the row
        // otherwise.
        f.set("Type", documents::kindType(documents::KindId::DailySales));
        f.set("Description", sale.description);
        out.append(f);
    }
    return out;
}

void removeCreditRows(qint64 salesId) {
    // The second condition spares a master whose DSRID is its own key, so only the rows that point
    // to it go.
    db::exec(sql("DELETE FROM data_SalesInfo WHERE DSRID = ? AND SalesID <> DSRID"), {salesId});
}

void writeCreditRows(qint64 salesId, const QList<documents::Fields>& rows) {
    // Comes before the empty check, so that a summary whose credit sales were all taken out loses
    // its old rows too. Rows are replaced as a whole, never matched by their rowId.
    removeCreditRows(salesId);
    if (rows.isEmpty())
        return;
    // The shared columns are read from the stored master and not from the entry, so the credit
    // rows carry the number and date that were really saved.
    const db::Recordset master = db::Recordset::open(
        sql("SELECT SalesDate, SalesVNo, SessionID, BusinessUnitID, EmployeeID, BillDate FROM data_SalesInfo "
            "WHERE SalesID = ?"),
        {salesId});
    // The old credit rows are already deleted at this point, so the caller must roll its
    // transaction back when this is thrown.
    if (master.isEmpty())
        throw documents::DocumentGone();
    for (documents::Fields row : rows) {
        row.set("DSRID", salesId);
        for (const char* column : {"SalesDate", "SalesVNo", "SessionID", "BusinessUnitID", "EmployeeID", "BillDate"})
            row.set(column, master.value(sql(column)));
        // Checked only now, with the master's columns added, so the check sees the whole row that
        // is inserted.
        documents::checkInput(row, {});
        // One mark for each column, so three columns give "?, ?, ?". The names become part of the
        // statement's text and must be real column names; the values are bound in the same order.
        QStringList marks(row.columns().size(), sql("?"));
        db::exec(sql("INSERT INTO data_SalesInfo (") + row.columns().join(sql(", ")) + sql(") VALUES (") +
                     marks.join(sql(", ")) + sql(")"),
                 row.values());
    }
}

QList<SummaryLine> loadSummaryLines(qint64 salesId) {
    // The left join keeps a line whose product no longer exists, with an empty code and title. The
    // order by detail key matters beyond display, as the totals are rounded line by line.
    const db::Recordset rs = db::Recordset::open(
        sql("SELECT d.ProductID, p.ProductCode, p.ProductTitle, d.Quantity, d.Amount "
            "FROM data_SalesDetailInfo d LEFT JOIN gen_ProductsInfo p ON p.ProductID = d.ProductID "
            "WHERE d.SalesID = ? ORDER BY d.SalesDetailID"),
        {salesId});
    QList<SummaryLine> lines;
    // Values are given by position and must follow SummaryLine's fields; code and title are both
    // texts, so swapping them would still compile.
    for (int r = 0; r < rs.recordCount(); ++r)
        lines.append({rs.at(r, sql("ProductID")).toLongLong(), rs.at(r, sql("ProductCode")).toString(),
                      rs.at(r, sql("ProductTitle")).toString(), rs.at(r, sql("Quantity")).toDouble(),
                      db::Currency::fromVariant(rs.at(r, sql("Amount")))});
    return lines;
}

QList<CreditSale> loadCreditSales(qint64 salesId) {
    // The credit rows carry their summary's session, type and number (writeCreditRows copies them), so
    // they are one seek of that index; DSRID alone is empty on nearly every document, which made SQLite
    // read them all. The parties' own table: the view would be built for every party.
    const db::Recordset rs = db::Recordset::open(
        sql("SELECT s.SalesID, s.PartyID, p.PartyCode, p.PartyTitle, s.BillNo, s.GrossAmount, s.Description "
            "FROM data_SalesInfo m "
            "INNER JOIN data_SalesInfo s ON s.SessionID = m.SessionID AND s.Type = m.Type "
            "AND s.SalesVNo = m.SalesVNo "
            "LEFT JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID "
            "WHERE m.SalesID = ? AND s.Type = ? AND s.DSRID = m.SalesID AND s.SalesID <> s.DSRID "
            "ORDER BY s.SalesID"),
        {salesId, documents::kindType(documents::KindId::DailySales)});
    QList<CreditSale> sales;
    // By position again, in CreditSale's order: four of its fields are texts, and a wrong order
    // among them would go unnoticed by the compiler.
    for (int r = 0; r < rs.recordCount(); ++r)
        sales.append({rs.at(r, sql("SalesID")).toLongLong(), rs.at(r, sql("PartyID")).toLongLong(),
                      rs.at(r, sql("PartyCode")).toString(), rs.at(r, sql("PartyTitle")).toString(),
                      rs.at(r, sql("BillNo")).toString(),
                      db::Currency::fromVariant(rs.at(r, sql("GrossAmount"))),
                      rs.at(r, sql("Description")).toString()});
    return sales;
}

SummaryTotals computeSummaryTotals(const QList<SummaryLine>& lines, double bardana, double commission,
                                   double tulai, double discount) {
    SummaryTotals t;
    const db::Currency charges = db::Currency::fromDouble(bardana) + db::Currency::fromDouble(commission) +
                                 db::Currency::fromDouble(tulai);
    // Gross and net are set inside the loop, so without lines all three stay zero, whatever the
    // charges. With charges of 17.50, a discount of 3.25 and lines of 100.50 and 50.25, the first
    // line gives total 100, gross 118 and net 115; the second gives 150, 168 and 165.
    for (const SummaryLine& line : lines) {
        t.total = documents::whole(t.total + line.amount);
        t.gross = documents::whole(t.total + charges);
        t.net = documents::whole(t.gross - db::Currency::fromDouble(discount));
    }
    return t;
}

db::Currency computeCreditTotal(const QList<CreditSale>& credits) {
    db::Currency total;
    // Rounding at each row can differ from rounding the sum: two sales of 10.50 give 10 and then
    // 20, not 21. The order can count as well: 0.50 then 1 gives 1, but 1 then 0.50 gives 2.
    for (const CreditSale& sale : credits)
        total = documents::whole(total + sale.amount);
    return total;
}

} // namespace trading
