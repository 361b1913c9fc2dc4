#include "stock/core/StockVoucher.h"

#include "documents/core/DocumentKinds.h"
#include "documents/core/InvoiceEntry.h"
#include "documents/core/InvoicePrint.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/report/Report.h"
#include "platform/db/Literals.h"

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
    return highest.isNull() || !highest.isValid() ? 1 : highest.toLongLong() + 1;
}

std::optional<frame::Refusal> ValidateStockVoucher(const StockVoucherEntry& e, const QDate& workingDate,
                                                   const QDate& sessionFrom) {
    if (!e.sessionId)
        return saving("Please Select The Session", "dbc_Session");
    if (!e.businessUnitId)
        return saving("Please Select The Business Unit", "dbc_BusinessUnit");
    if (e.date > workingDate || e.date < sessionFrom)
        return saving("Entry Date Must Be Equal To Current Working Date. So! Please Enter a Valid Date.",
                      "dtp_Date", "");
    if (!(number(e.number) > 0))
        return saving("Invalid or Missing V.No.", "txt_ProductCode");
    if (e.lines.isEmpty())
        return saving("Sorry, Empty Detail Of Voucher Not Allowed....", "txt_ProductCode");
    return std::nullopt;
}

documents::Fields stockVoucherHeader(const StockVoucherEntry& e) {
    QString description = e.description;
    description.remove(str("\r\n"));
    documents::Fields h;
    h.set("SalesDate", e.date);
    h.set("SalesVNo", static_cast<qint64>(number(e.number)));
    h.setKey("SessionID", e.sessionId);
    h.setKey("BusinessUnitID", e.businessUnitId);
    h.set("Type", e.type.trimmed());
    h.set("Description", description);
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
