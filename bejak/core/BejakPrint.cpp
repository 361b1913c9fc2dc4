/*
 * Builds the report a Bejak bill prints as, leaving the printing or preview to the caller. One
 * style goes through the bill's linked voucher and the journal layout; the other fills the Urdu
 * report from the document's rows. Both paths return a null pointer when they find nothing to
 * show.
 */
#include "bejak/core/BejakPrint.h"

#include "documents/core/InvoicePrint.h"
#include "frame/core/AppSettings.h"
#include "frame/core/UrduKeyMap.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"
#include "ledger/core/VoucherPrint.h"

namespace bejak {

namespace {

const char* kTitle = "BEJAK BILL INVOICE";

} // namespace

// PrintBejakBill compares against the text "Style-1", so renaming it here alone would send that
// choice to the Urdu bill.
QStringList printStyles() {
    return {QStringLiteral("Style-1"), QStringLiteral("Style-2")};
}

QString urduHeading() {
    // Code page 1256, one byte a letter.
    static const unsigned char bytes[] = {0xC8, 0xED, 0xCC, 0x98, 0x20, 0xD3, 0xED, 0xE1, 0x20,
                                          0xC8, 0xE1, 0x20, 0xC7, 0xE4, 0xE6, 0xC7, 0xC6, 0xD3};
    QString text;
    // The bytes are mapped one at a time, so the heading does not depend on the encoding of the
    // source file or the system.
    for (unsigned char byte : bytes)
        text += frame::urduCodeToUnicode(byte);
    return text;
}

std::unique_ptr<report::Report> PrintBejakBill(const QString& style, qint64 salesId) {
    const QString title = QString::fromLatin1(kTitle);
    if (style == QStringLiteral("Style-1")) {
        const QVariant voucher = db::scalar(
            QStringLiteral("SELECT AccountVoucherID FROM data_SalesInfo WHERE SalesID = ?"), {salesId});
        // Covers both a bill that is not found and one whose voucher link is empty.
        if (voucher.isNull() || !voucher.isValid())
            return nullptr;
        ledger::PrintRequest request;
        request.voucherId = voucher.toLongLong();
        std::unique_ptr<report::Report> rpt = ledger::makeVoucherReport(ledger::journalLayout(title), request);
        if (rpt)
            rpt->FormulaFields().Item(2).Text = title;
        return rpt;
    }
    // Any style other than "Style-1", an unknown one included, ends up here.
    const db::Recordset rows = documents::urduDocumentRows(salesId);
    if (rows.isEmpty())
        return nullptr;
    std::unique_ptr<report::Report> rpt = ravelko::instance().rpt_BejakBill();
    rpt->Database().SetDataSource(rows);
    rpt->ReportTitle(title);
    const auto& settings = frame::AppSettings;
    rpt->FormulaFields().Item(1).Text = settings.CompanyNameUrdu;
    rpt->FormulaFields().Item(2).Text = urduHeading();
    rpt->FormulaFields().Item(3).Text = settings.LetterHeadFooterUrdu;
    return rpt;
}

} // namespace bejak
