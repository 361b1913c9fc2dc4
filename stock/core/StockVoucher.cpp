/*
 * Turns a stock voucher's typed entry into the header and line columns a save writes, and checks
 * those columns rather than the entry itself. ValidateStockVoucher() builds both sets with
 * stockVoucherHeader() and stockVoucherLines() and hands them to refusedStockVoucher(), so the
 * window's check and another writer's check meet the same rules. The functions keep no state
 * between calls; reading lines and printing are passed on to the shared document code.
 */
#include "stock/core/StockVoucher.h"

#include "documents/core/DocumentInput.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/InvoiceEntry.h"
#include "documents/core/InvoicePrint.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Numbers.h"
#include "platform/report/Report.h"

#include <algorithm>

namespace stock {

namespace {

using db::str;

frame::Refusal saving(const char* text, const char* focus, const char* title = "Saving Validation") {
    return {str(text), str(title), frame::MessageIcon::Information, QString::fromLatin1(focus)};
}

double number(const QString& text) {
    return db::leadingNumber(text);
}

} // namespace

qint64 NextStockVoucherNo(std::optional<qint64> sessionId) {
    if (sessionId)
        return documents::nextNumber(documents::documentKind(documents::KindId::StockInOut).series, static_cast<int>(*sessionId));
    const QVariant highest = db::scalar(str("SELECT MAX(SalesVNo) FROM data_SalesInfo"));
    // MAX gives NULL on an empty table, so the first number is 1; with a highest number of 41 the
    // answer is 42.
    return highest.isNull() || !highest.isValid() ? 1 : highest.toLongLong() + 1;
}

std::optional<frame::Refusal> ValidateStockVoucher(const StockVoucherEntry& e, const QDate& workingDate,
                                                   const QDate& sessionFrom) {
    return refusedStockVoucher(stockVoucherHeader(e), stockVoucherLines(e),
                               {workingDate, sessionFrom, QString(), false});
}

std::optional<frame::Refusal> refusedStockVoucher(const documents::Fields& header,
                                                  const QList<documents::Fields>& lines,
                                                  const documents::WriteContext& context) {
    // A stock voucher names no party.
    if (auto refused = documents::choicesRefused(header, context.update, false))
        return refused;
    // An update whose columns leave out SalesDate skips the date check. A new voucher is checked
    // even without one, and then an invalid date goes to dateRefused().
    if (const QVariant date = header.value(str("SalesDate")); date.isValid() || !context.update)
        if (auto refused = documents::dateRefused(date.toDate(), context.workingDate, context.sessionFrom))
            return refused;
    // A header without a SalesVNo column passes; a number that is there must be 1 or more.
    if (const QVariant number = header.value(str("SalesVNo")); number.isValid() && !(number.toLongLong() > 0))
        return saving("Invalid or Missing V.No.", "txt_ProductCode");
    if (lines.isEmpty())
        return saving("Sorry, Empty Detail Of Voucher Not Allowed....", "txt_ProductCode");
    return documents::lineAmountsOutOfRange(lines);
}

// The number box holds text, so its leading number is taken and the cast drops the fraction:
// "12.7" becomes 12, while "0.5" becomes 0, which refusedStockVoucher() then turns down.
documents::Fields stockVoucherHeader(const StockVoucherEntry& e) {
    documents::Fields h;
    h.set("SalesDate", e.date);
    // Any number past the highest is refused alike; the bound keeps the cast defined.
    h.set("SalesVNo", static_cast<qint64>(std::clamp(number(e.number), -1e18, 1e18)));
    h.setKey("SessionID", e.sessionId);
    h.setKey("BusinessUnitID", e.businessUnitId);
    h.set("Type", e.type.trimmed());
    h.set("Description", e.description);
    return h;
}

QList<documents::Fields> stockVoucherLines(const StockVoucherEntry& e) {
    QList<documents::Fields> out;
    for (const documents::InvoiceLine& line : e.lines)
        out << documents::lineFields(line, false);
    return out;
}

QList<documents::InvoiceLine> loadStockVoucherLines(qint64 salesId) {
    return documents::loadDocumentLines(salesId);
}

std::unique_ptr<report::Report> PrintStockVoucher(qint64 salesId, const QDate& date) {
    // The second inventory layout, the only one stock vouchers print on.
    const documents::InvoiceTitles titles{str("Purchase Bill Invoice."),
                                          str(" Dated: ") + date.toString(str("dd-MMM-yyyy")), QString()};
    return documents::PrintInvoice(1, salesId, titles);
}

} // namespace stock
