#pragma once
// A daily sales summary as its window holds it: a day's product lines, charges and cash, and the
// credit sales by party, balanced to zero. The master is a document of the summary kind; each
// credit sale is a row of its own that shares the master's number and points to it (DSRID), written,
// rewritten and removed with the master in its transaction. No window.
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentStore.h"
#include "frame/core/Refusal.h"
#include "platform/db/Currency.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <optional>

namespace trading {

// The product grid's columns.
enum class LineCol { ItemID = 0, Code, Title, Quantity, Amount };
// The credit-sale grid's columns.
enum class CreditCol { MasterID = 0, PartyID, Code, PartyName, BillNo, Amount, Description };

// A product line: how much of the product went for what amount.
struct SummaryLine {
    qint64 itemId = 0;
    QString code, title;
    double quantity = 0;
    db::Currency amount;
};

// A credit sale: the party's row (0 before it is written), the party, its bill number as shown, the
// amount and the remarks.
struct CreditSale {
    qint64 rowId = 0, partyId = 0;
    QString code, partyName, billNo;
    db::Currency amount;
    QString description;
};

// The grids' cells of a line and a credit sale, by LineCol and CreditCol.
QStringList summaryCells(const SummaryLine& line);
QStringList creditCells(const CreditSale& sale);

struct SummaryEntry {
    std::optional<qint64> sessionId, businessUnitId, employeeId;
    QDate date, billDate;
    QString number, billNo, description; // the boxes' texts
    // The amounts the window worked out (the cash is checked against its net), and those typed as
    // typed.
    db::Currency total, gross, net, balance;
    QString bardana, commission, tulai, discount, cash;
    QList<SummaryLine> lines;
    QList<CreditSale> credits;
};

// The first save check that fails, in the window's order; nothing when the summary may be saved.
std::optional<frame::Refusal> ValidateSummary(const SummaryEntry& entry, const QDate& workingDate,
                                              const QDate& sessionFrom);

// The first of the typed charges and cash (the header's Bardana, Commission, Tulai, SpecicalDiscount
// and CashReceived columns) that money can't hold, by its box's name; nothing when all fit. The
// kind's input check.
std::optional<frame::Refusal> summaryAmountsOutOfRange(const documents::Fields& header);

// The summary's rules on the columns written, for every writer (the kind's input check): those every
// invoice kind shares but the party, which is the Net Cash Party its save names, and the typed
// charges and cash money can hold.
std::optional<frame::Refusal> refusedSummary(const documents::Fields& header,
                                             const QList<documents::Fields>& lines,
                                             const documents::WriteContext& context);

// The summary is saved for the Net Cash Party of the configuration: refused, naming that setting,
// while none is set or the party chosen has no account; nothing when it may be saved.
std::optional<frame::Refusal> cashPartyMissing(int cashPartyId, db::AccountNo cashPartyAccount);

// The master's columns; an update writes the bill number as its leading number.
documents::Fields summaryHeader(const SummaryEntry& entry, int cashPartyId, bool update);
QList<documents::Fields> summaryLines(const SummaryEntry& entry);
// The credit rows' own columns; the master's date, number, session, unit, salesman and bill date
// are taken from the master as written.
QList<documents::Fields> creditRows(const SummaryEntry& entry);

// A line's unit rate: the amount over the quantity, not rounded; 0 for a quantity of 0.
double unitRate(double amount, double quantity);

// Inside the saving transaction: the summary's credit rows replaced by `rows` / removed.
void writeCreditRows(qint64 salesId, const QList<documents::Fields>& rows);
void removeCreditRows(qint64 salesId);

// The stored summary's lines and credit sales.
QList<SummaryLine> loadSummaryLines(qint64 salesId);
QList<CreditSale> loadCreditSales(qint64 salesId);

// The product lines' running total, rounded at each line (halves to even), and the gross and net
// worked out from it and the typed charges, each rounded.
struct SummaryTotals {
    db::Currency total, gross, net;
};
SummaryTotals computeSummaryTotals(const QList<SummaryLine>& lines, double bardana, double commission,
                                   double tulai, double discount);
// The credit sales' running total, rounded at each row.
db::Currency computeCreditTotal(const QList<CreditSale>& credits);

} // namespace trading

Q_DECLARE_METATYPE(trading::SummaryLine)
Q_DECLARE_METATYPE(trading::CreditSale)
