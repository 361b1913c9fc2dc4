#pragma once
// An invoice as the invoice window holds it, whatever its kind: its header and grid lines, the checks
// before a save, the columns every kind writes, the line amounts and totals, and its printed titles.
#include "documents/core/DocumentStore.h"
#include "frame/core/Refusal.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace documents {

// The grid's columns.
enum class Col { ItemID = 0, Code, Title, Quantity, Weight, Rate, Amount };

// A line of an invoice: its product, how much at what rate for what amount, and its lot in a layout
// that has lots. The grid shows it as text (invoiceCells) and is read back through readInvoiceLines.
struct InvoiceLine {
    qint64 itemId = 0;
    QString code, title;
    double quantity = 0, weight = 0;
    double rate = 0; // as typed: a rate keeps every decimal, as its column does
    db::Currency amount;
    QString lot;
    friend bool operator==(const InvoiceLine&, const InvoiceLine&) = default;
};

struct InvoiceEntry {
    std::optional<qint64> sessionId, businessUnitId, partyId, transporterId, employeeId;
    QDate date;
    QDate billDate;
    QString number; // the V.No box
    QString billNo, bilityNo, vehicleNo, description;
    QString customerName; // a layout with the box; else empty
    // The computed amounts as the form worked them out (the net as shown); the typed ones as typed.
    db::Currency total, gross, net, cash;
    QString bardana, commission, tulai, discount, freight;
    QList<InvoiceLine> lines;
    bool lotted = false; // a layout with lots: each line's LotNo is written
};

// The checks a layout makes beyond the shared ones, and the name of its freight box.
struct InvoiceChecks {
    bool salesman = true; // a salesman is chosen
    bool billNo = true;   // a bill number above 0
    QString freightName = QStringLiteral("Freight");
    QString freightBox = QStringLiteral("txt_Freight");
    bool workingDateOnly = false; // dated on the working date, else not after it nor before the session
};

// The checks every document kind's save opens with, in order: a session, a business unit and a party
// chosen; nothing when all are.
std::optional<frame::Refusal> choicesMissing(const std::optional<qint64>& sessionId,
                                             const std::optional<qint64>& businessUnitId,
                                             const std::optional<qint64>& partyId);
// The same of the columns a document writes (the party only with `party`); on an update a column
// left out keeps what is stored.
std::optional<frame::Refusal> choicesRefused(const Fields& header, bool update, bool party = true);
// A document dated after the working date or before the session: refused.
std::optional<frame::Refusal> dateRefused(const QDate& date, const QDate& workingDate,
                                          const QDate& sessionFrom);
// A layout entered on the working date only, dated another day: refused.
std::optional<frame::Refusal> notOnWorkingDate(const QDate& date, const QDate& workingDate);

// The first check that fails, in the order the form checks them; nothing when the entry may be saved.
std::optional<frame::Refusal> ValidateDocument(const InvoiceEntry& entry, const QDate& workingDate,
                                               const QDate& sessionFrom, const InvoiceChecks& checks = {});

// Which of the shared rules a document is held to beyond those every invoice kind has.
struct DocumentRules {
    bool party = true;            // a party chosen (a summary's is the Net Cash Party its save names)
    bool salesman = false;        // a salesman chosen
    bool billNo = false;          // a bill number above 0
    bool workingDateOnly = false; // dated on the working date
};
// The rules every invoice kind holds of the columns written, in the window's order and with its
// messages: a session, business unit and party chosen, a salesman, a date within the session and
// not after the working date, a V.No, a bill number, and lines; nothing when all hold. The window's
// check (ValidateDocument) and the kinds' input checks, for every writer, both come here. On an
// update a column left out keeps what is stored.
std::optional<frame::Refusal> documentRefused(const Fields& header, const QList<Fields>& lines,
                                              const QDate& workingDate, const QDate& sessionFrom, bool update,
                                              const DocumentRules& rules = {});

// The header's columns every kind writes (the bill number as typed; the kind adds its own).
Fields updateHeader(const InvoiceEntry& entry);
// The same without the bill date, bill and bility numbers, transporter and salesman, which a layout
// without them leaves as the row holds them.
Fields sharedHeader(const InvoiceEntry& entry);
// The lines to write; in a lotted entry each line's LotNo too.
QList<Fields> documentLines(const InvoiceEntry& entry);
Fields lineFields(const InvoiceLine& line, bool lotted);

// What a line needs before it goes into the grid, as the kind and the settings say.
struct LineRules {
    bool oneLineOnly = false; // a kind that posts one product a voucher, with that setting on
    bool rateRequired = true;
    bool duplicatesAllowed = false;
};
// The first reason the strip's line may not go in after `lines` (a product, a quantity and, when
// required, a rate; an amount money can hold; a product not entered twice), naming the control to go
// to; nothing when it may.
std::optional<frame::Refusal> lineRefused(const InvoiceLine& line, const QList<InvoiceLine>& lines,
                                          const LineRules& rules);

// The columns every layout of the invoice family browses; a layout adds its own.
QStringList invoiceBrowseColumns();

// A box whose number would not fit money, named for the message: "The <name> is out of range...".
struct MoneyBox {
    const QString* text;
    const char* name;
    const char* focus; // the control's objectName
};
// The first box too large for money (it would be stored as 0), refused by name; nothing when all fit.
std::optional<frame::Refusal> moneyOutOfRange(std::initializer_list<MoneyBox> boxes);
// A line about to go into the grid as line `number` (from 1) whose rate, or amount worked out, money
// can't hold (it would go in as 0), refused as the save refuses it; nothing when it fits.
std::optional<frame::Refusal> lineAmountRefused(const InvoiceLine& line, qsizetype number);
// A grid line whose rate or amount, or whose amount worked out, would not fit money; nothing when
// it fits. `line` counts from 1.
std::optional<frame::Refusal> lineOutOfRange(const QString& quantity, const QString& weight,
                                             const QString& rate, const QString& amount, qsizetype line,
                                             const char* focus);

// A line as the grid shows it, cells by Col; with `lotColumn` at or above 0 its lot is inserted as
// that cell.
QStringList invoiceCells(const InvoiceLine& line, int lotColumn = -1);
QList<QStringList> invoiceRows(const QList<InvoiceLine>& lines, int lotColumn = -1);
// The grid's rows read back into `lines` (a lot cell at `lotColumn` when at or above 0). The first row
// whose rate or amount would not fit money is refused by its line number, its value read as 0.
std::optional<frame::Refusal> readInvoiceLines(const QList<QStringList>& rows, int lotColumn,
                                               QList<InvoiceLine>& lines, const char* focus = "txt_rate");
// A line whose rate would not fit money, refused by its line number `number` (from 1) as the grid's
// read refuses it; nothing when it fits.
std::optional<frame::Refusal> rateOutOfRange(const InvoiceLine& line, qsizetype number,
                                             const char* focus = "txt_rate");

// An invoice's line amount: weight ÷ 40 × rate when weighed, else quantity × rate, rounded to whole
// units, halves to even. One that does not fit is 0 and sets *ok to false.
db::Currency lineAmount(double quantity, double weight, double rate, bool* ok = nullptr);
// The commission of a total: total ÷ 64 rounded to whole units, halves to even.
db::Currency commissionOf(db::Currency total);
// The brokery of a total: 3 per cent of it rounded to whole units, halves to even.
db::Currency brokeryOf(db::Currency total);
// Rounded to whole units, halves to even.
db::Currency whole(db::Currency amount);

// The totals of the grid's lines: net quantity, net weight, total and, in an entry, the commission
// (a 64th of the total when the last line's product calculates commission, else 0).
struct LineTotals {
    double netQty = 0;
    double netWeight = 0;
    db::Currency total;
    std::optional<db::Currency> commission; // nothing in browse mode: the stored one stays
};
LineTotals computeLineTotals(const QList<InvoiceLine>& lines, bool entering);

// The invoice's lines with their stored rates, amounts and lots. With `workedAmounts` each amount is
// worked out again, not rounded to whole units: weight ÷ 40 × rate when weighed, else quantity × rate.
QList<InvoiceLine> loadDocumentLines(qint64 salesId, bool workedAmounts = false);
// The same as the grid shows them (see invoiceCells).
QList<QStringList> loadDocumentRows(qint64 salesId, int lotColumn = -1, bool workedAmounts = false);

// The printed titles of an invoice kind.
struct InvoiceTitles {
    QString reportTitle; // "Purchase Bill Invoice."
    QString heading;     // formula field 2 in styles 1 and 2
    QString urduHeading; // formula field 2 in style 3
};

} // namespace documents

Q_DECLARE_METATYPE(documents::InvoiceLine)
