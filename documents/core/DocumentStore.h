#pragma once
// The one store of inventory documents: a header row of data_SalesInfo and its lines in
// data_SalesDetailInfo, for every kind (purchase, sale, daily sales summary, trading voucher, Bejak
// bill, stock in and out). Every call runs on the shared connection inside the caller's open
// transaction and throws db::DbError when the database refuses.
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

namespace documents {

// The series a document number is drawn from.
enum class Series { Purchase, Sales, DailySales, Trading, Bejak, Stock };

// Column values of a header or a line. Only the tables' own column names are accepted, so the
// names joined into a statement always come from the fixed lists here. Every text column is one
// line: a text set with line breaks holds a blank for each (db::oneLine).
class Fields {
public:
    Fields& set(const QString& column, const QVariant& value);
    Fields& set(const char* column, const QVariant& value) { return set(QString::fromLatin1(column), value); }
    Fields& setMoney(const char* column, db::Currency value) { return set(column, value.toSql()); }
    // NULL when the key is 0 or missing, as an empty list choice is stored.
    Fields& setKey(const char* column, std::optional<qint64> key);
    // Leaves the column out of the write (a kind that never writes a column others share).
    Fields& drop(const char* column);
    const QStringList& columns() const { return m_columns; }
    const QVariantList& values() const { return m_values; }
    QVariant value(const QString& column) const;

private:
    QStringList m_columns;
    QVariantList m_values;
};

// A document that daily closing locked and that is not dated on the working date.
class DocumentLocked : public std::runtime_error {
public:
    DocumentLocked() : std::runtime_error("document locked") {}
};

// A document that another workstation deleted meanwhile.
class DocumentGone : public std::runtime_error {
public:
    DocumentGone() : std::runtime_error("document gone") {}
};

// A document that another workstation changed since the window read it: its change count (the
// header's ChangeCount, which every rewrite of the document counts up) is no longer the one read.
class DocumentChanged : public std::runtime_error {
public:
    DocumentChanged() : std::runtime_error("document changed") {}
};

// The number a new document of the series in the session is proposed: the first above the highest
// of the series whose voucher (the kind's voucher prefix and the number) no voucher of the session
// holds, so that the document's own posting can always carry it; 1 when the series has none.
qint64 nextNumber(Series series, int sessionId);
// The document of the series numbered `number` in the session ("find by number"); nothing when the
// session has none.
std::optional<qint64> findByNumber(Series series, qint64 sessionId, qint64 number);
// The same in any session: the newest session's when several hold the number.
std::optional<qint64> findByNumberInAnySession(Series series, qint64 number);
// Inside the saving transaction: takes the series' lock and answers `proposed` while it is free in
// the session (no document of the series has it, no voucher holds its voucher number), else the
// next free number above both.
qint64 drawNumber(Series series, int sessionId, qint64 proposed);
// The first number from `from` on that no document of the session posted as `voucherPrefix`'s
// vouchers has, for a voucher of that prefix that links no document (a day's posting): it leaves
// each document the number its own voucher needs.
qint64 firstNumberNoDocumentHolds(const QString& voucherPrefix, int sessionId, qint64 from);
// The text with the number `proposed`, where it stands as a whole number (the last time), written
// as `drawn`; the text as it is when it does not hold it.
QString withDrawnNumber(const QString& text, qint64 proposed, qint64 drawn);

// Writes the header (which names Type, SessionID and SalesVNo; SalesVNo is drawn again under the
// series' lock when taken meanwhile) and its lines in order, and answers the new SalesID. A daily
// sales summary's master is written as one (DSRID its own key). The header's `fromNumber` texts
// were proposed from its number: a number drawn in its place is written into them too. Input the
// tables can't take, or a series without room, is refused (InputRefused) before any write.
qint64 insertDocument(Series series, Fields header, const QList<Fields>& lines,
                      const QStringList& fromNumber = {});
// Rewrites the header's columns and replaces the lines, input checked as on insert. A header that
// renumbers the document onto a number that is not free (as drawNumber() sees it) is refused
// (InputRefused). A document locked by a closing is refused (DocumentLocked) unless it is dated on
// `workingDate`; the check and the write are one statement. A document deleted meanwhile is refused
// (DocumentGone). The write counts one change; given `seenChanges`, the count the window read, a
// document whose count moved since is refused (DocumentChanged), in the same statement. A line a
// Bejak bill holds keeps its row and may not change (InputRefused; BilledLines.h).
void updateDocument(qint64 salesId, const Fields& header, const QList<Fields>& lines,
                    const QDate& workingDate, std::optional<qint64> seenChanges = std::nullopt);
// Removes the lines and the header under the same lock and change rules; false when there was no
// such document (DocumentGone when it went between the read and the write). A sale a Bejak bill
// holds a line of is refused (InputRefused).
bool deleteDocument(qint64 salesId, const QDate& workingDate,
                    std::optional<qint64> seenChanges = std::nullopt);
// Takes the document's row for the rest of the transaction under the same lock and change rules
// (DocumentLocked, DocumentGone, DocumentChanged as above); false when there is no such document.
bool lockDocument(qint64 salesId, const QDate& workingDate, std::optional<qint64> seenChanges = std::nullopt);

// The document's date and session as stored; nothing when it does not exist.
struct DocumentDay {
    QDate date;
    int sessionId = 0;
};
std::optional<DocumentDay> documentDay(qint64 salesId);

// The posting links: the voucher posted for the document and its cash voucher.
struct Links {
    std::optional<qint64> accountVoucherId;
    std::optional<qint64> cashVoucherId;
};
Links links(qint64 salesId);
void setLinks(qint64 salesId, const Links& links);

// Daily closing's lock of every open document, and the unlock tool's release of a date range.
void lockOpenDocuments();
void unlockDocuments(const QDate& from, const QDate& to);

} // namespace documents
