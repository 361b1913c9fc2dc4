#pragma once
// A purchase invoice as the form holds it: its header and grid lines, the checks before a save,
// the columns written, the line description, the default rate and the totals.
#include "documents/core/DocumentStore.h"
#include "frame/core/Refusal.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace purchasing {

// The grid's columns.
enum class Col { ItemID = 0, Code, Title, Quantity, Weight, Rate, Amount };

struct PurchaseEntry {
    std::optional<qint64> sessionId, businessUnitId, partyId, transporterId, employeeId;
    QDate date;
    QDate billDate;
    QString number; // the V.No box
    QString billNo, bilityNo, vehicleNo, description;
    // The computed amounts as the form worked them out; the typed ones as typed.
    db::Currency total, gross, cash;
    QString bardana, commission, tulai, discount, freight;
    QList<QStringList> lines; // grid rows, cells by Col
};

// The first check that fails, in the order the form checks them; nothing when the entry may be saved.
std::optional<frame::Refusal> ValidateDocument(const PurchaseEntry& entry, const QDate& workingDate,
                                               const QDate& sessionFrom);

// The header's columns as a new invoice writes them, and as an update does (the bill number as the
// number it reads as; the bility number untrimmed).
documents::Fields insertHeader(const PurchaseEntry& entry);
documents::Fields updateHeader(const PurchaseEntry& entry);
QList<documents::Fields> documentLines(const PurchaseEntry& entry);

// The description a newly added line gives the invoice.
QString lineDescription(const QString& title, double quantity, double weight, double rate,
                        const QString& vehicle);

// The rate of the product's newest purchase line; 0 when it has none.
double defaultRate(qint64 productId);

// The totals of the grid's lines: net quantity, net weight, total and, in an entry, the commission
// (a 64th of the total when the last line's product calculates commission, else 0).
struct LineTotals {
    double netQty = 0;
    double netWeight = 0;
    db::Currency total;
    std::optional<db::Currency> commission; // nothing in browse mode: the stored one stays
};
LineTotals computeLineTotals(const QList<QStringList>& lines, bool entering);

// The invoice's lines as the grid shows them, with their stored rates and amounts.
QList<QStringList> loadDocumentLines(qint64 salesId);

} // namespace purchasing
