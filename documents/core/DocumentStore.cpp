#include "documents/core/DocumentStore.h"

#include "documents/core/BilledLines.h"
#include "documents/core/DocumentInput.h"
#include "documents/core/DocumentKinds.h"
#include "ledger/core/Posting.h"
#include "platform/db/Db.h"
#include "platform/db/Literals.h"
#include "platform/db/Recordset.h"
#include "platform/db/Texts.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace documents {

namespace {

using db::sql;

const QStringList& headerColumns() {
    static const QStringList list{
        sql("Type"),           sql("SalesVNo"),   sql("SalesDate"),   sql("SessionID"),
        sql("BusinessUnitID"), sql("PartyID"),    sql("SupplierID"),  sql("BrokerID"),
        sql("TransporterID"),  sql("EmployeeID"), sql("BillDate"),    sql("BillNo"),
        sql("BilityNo"),       sql("VehicleNo"),  sql("Description"), sql("TotalAmount"),
        sql("Bardana"),        sql("Commission"), sql("Tulai"),       sql("Dlali"),
        sql("Munshiana"),      sql("Telephone"),  sql("Dara"),        sql("MasjidFund"),
        sql("Expense"),        sql("Freight"),    sql("GrossAmount"), sql("SpecicalDiscount"),
        sql("CashReceived"),   sql("Difference"), sql("DSRID"),       sql("CustomerName"),
        sql("PurchaseID")};
    return list;
}

const QStringList& lineColumns() {
    static const QStringList list{sql("ProductID"), sql("Quantity"),    sql("Weight"),
                                  sql("UnitRate"),  sql("Amount"),      sql("PartyID"),
                                  sql("InOrOut"),   sql("LotNo"),       sql("DVehicleNo"),
                                  sql("DDate"),     sql("FromSalesID"), sql("FromSalesDetailID")};
    return list;
}

bool known(const QString& column) {
    return headerColumns().contains(column) || lineColumns().contains(column);
}

// The statement's text and values with a filter of the series' kind appended: the documents it
// browses and finds, or those its numbers are drawn among.
enum class Among { Found, Numbered };
std::pair<QString, QVariantList> inSeries(const char* text, QVariantList values, Series series, Among among) {
    const DocumentKind& kind = seriesKind(series);
    const KindFilter& filter = among == Among::Found ? kind.browse : kind.numberedAmong();
    values += filter.values;
    return {sql(text) + filter.text, values};
}

bool numberTaken(Series series, int sessionId, qint64 number) {
    const auto [text, values] =
        inSeries("SELECT COUNT(*) FROM data_SalesInfo WHERE SessionID = ? AND SalesVNo = ? AND ",
                 {sessionId, number}, series, Among::Numbered);
    return db::scalar(text, values).toLongLong() > 0;
}

// The numbers from `from` on (a run of `count`) whose voucher some voucher of the session holds.
QSet<qint64> heldVoucherNumbers(const QString& prefix, int sessionId, qint64 from, int count) {
    QStringList marks;
    QVariantList values{sessionId};
    for (int i = 0; i < count; ++i) {
        marks << sql("?");
        values << prefix + QString::number(from + i);
    }
    const db::Recordset rs =
        db::Recordset::open(sql("SELECT VoucherNo FROM Voucher WHERE SessionID = ? AND VoucherNo IN (") +
                                marks.join(sql(", ")) + sql(")"),
                            values);
    QSet<qint64> held;
    for (int r = 0; r < rs.recordCount(); ++r)
        held.insert(rs.at(r, 0).toString().mid(prefix.size()).toLongLong());
    return held;
}

// The first number from `from` on whose voucher no voucher of the session holds (`from` for a kind
// whose postings are not numbered as its documents).
qint64 firstVoucherFree(Series series, int sessionId, qint64 from) {
    const QString& prefix = seriesKind(series).voucherPrefix;
    if (prefix.isEmpty())
        return from;
    constexpr int kRun = 64;
    for (qint64 start = from; start <= ledger::kHighestNumber; start += kRun) {
        const QSet<qint64> held = heldVoucherNumbers(prefix, sessionId, start, kRun);
        for (qint64 n = start; n < start + kRun; ++n)
            if (!held.contains(n))
                return n;
    }
    return ledger::kHighestNumber + 1;
}

// Whether a voucher of the session other than `own` holds the number's voucher.
bool voucherHolds(Series series, int sessionId, qint64 number, std::optional<qint64> own = {}) {
    const QString& prefix = seriesKind(series).voucherPrefix;
    if (prefix.isEmpty())
        return false;
    return db::scalar(
               sql("SELECT COUNT(*) FROM Voucher WHERE SessionID = ? AND VoucherNo = ? AND VoucherID <> ?"),
               {sessionId, prefix + QString::number(number), own.value_or(0)})
               .toLongLong() > 0;
}

bool sameValue(const QString& column, const QVariant& a, const QVariant& b) {
    if (column == sql("Amount"))
        return db::Currency::fromVariant(a) == db::Currency::fromVariant(b);
    if (column == sql("ProductID"))
        return a.toLongLong() == b.toLongLong();
    return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
}

// A line written back as it was shown keeps the columns its window does not write: a lot, supplier
// or vehicle entered on another layout of the same kind survives a change made after the layout
// setting was switched. A line changed or entered anew takes only what its window writes.
QList<Fields> keepUnwritten(qint64 salesId, QList<Fields> lines) {
    static const QStringList identity{sql("ProductID"), sql("Quantity"), sql("Weight"), sql("UnitRate"),
                                      sql("Amount")};
    const bool anyUnwritten = std::any_of(lines.cbegin(), lines.cend(), [](const Fields& line) {
        return std::any_of(lineColumns().cbegin(), lineColumns().cend(),
                           [&](const QString& column) { return !line.columns().contains(column); });
    });
    if (!anyUnwritten)
        return lines;
    const db::Recordset stored = db::Recordset::open(sql("SELECT ") + lineColumns().join(sql(", ")) +
                                                         sql(" FROM data_SalesDetailInfo WHERE SalesID = ? "
                                                             "ORDER BY SalesDetailID"),
                                                     {salesId});
    std::vector<bool> taken(size_t(stored.recordCount()), false);
    for (Fields& line : lines) {
        if (!line.columns().contains(sql("ProductID")))
            continue;
        for (int r = 0; r < stored.recordCount(); ++r) {
            const bool same = !taken[size_t(r)] &&
                              std::all_of(identity.cbegin(), identity.cend(), [&](const QString& column) {
                                  return !line.columns().contains(column) ||
                                         sameValue(column, line.value(column), stored.at(r, column));
                              });
            if (!same)
                continue;
            taken[size_t(r)] = true;
            for (const QString& column : lineColumns())
                if (!line.columns().contains(column) && !stored.at(r, column).isNull())
                    line.set(column, stored.at(r, column));
            break;
        }
    }
    return lines;
}

void insertLines(qint64 salesId, const QList<Fields>& lines) {
    for (const Fields& line : lines) {
        QStringList columns{sql("SalesID")};
        columns += line.columns();
        QVariantList values{salesId};
        values += line.values();
        QStringList marks(columns.size(), sql("?"));
        db::exec(sql("INSERT INTO data_SalesDetailInfo (") + columns.join(sql(", ")) + sql(") VALUES (") +
                     marks.join(sql(", ")) + sql(")"),
                 values);
    }
}

// Replaces the document's lines, but that a line a bill holds keeps its row, and so its key, taking
// the other columns of the line it stays as.
void replaceLines(qint64 salesId, const QList<Fields>& lines) {
    const QList<HeldLine> held = heldLines(salesId);
    const QList<qsizetype> kept = heldLinesKept(held, lines);
    QStringList marks;
    QVariantList keys{salesId};
    for (const HeldLine& h : held) {
        marks << sql("?");
        keys << h.key;
    }
    db::exec(sql("DELETE FROM data_SalesDetailInfo WHERE SalesID = ?") +
                 (held.isEmpty() ? QString()
                                 : sql(" AND SalesDetailID NOT IN (") + marks.join(sql(", ")) + sql(")")),
             keys);
    QList<Fields> rest;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype at = kept.indexOf(i);
        if (at < 0) {
            rest << lines.at(i);
            continue;
        }
        QStringList sets;
        for (const QString& column : lines.at(i).columns())
            sets << column + sql(" = ?");
        db::exec(sql("UPDATE data_SalesDetailInfo SET ") + sets.join(sql(", ")) +
                     sql(" WHERE SalesDetailID = ?"),
                 lines.at(i).values() + QVariantList{held.at(at).key});
    }
    insertLines(salesId, rest);
}

QVariant keyOrNull(std::optional<qint64> key) {
    return key ? QVariant(*key) : QVariant(QMetaType::fromType<qint64>());
}

std::optional<qint64> optionalVoucherKey(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toLongLong();
}

// The guard every write of a document's row carries: the lock rule, and the change count the window
// read when it gave one. Its values follow the row's key.
QString guard(std::optional<qint64> seenChanges) {
    return seenChanges ? sql(" WHERE SalesID = ? AND (ReadOnly = 0 OR SalesDate = ?) AND ChangeCount = ?")
                       : sql(" WHERE SalesID = ? AND (ReadOnly = 0 OR SalesDate = ?)");
}

QVariantList guardValues(qint64 salesId, const QDate& workingDate, std::optional<qint64> seenChanges) {
    QVariantList values{salesId, workingDate};
    if (seenChanges)
        values << *seenChanges;
    return values;
}

// A guarded write that changed no row: the document went meanwhile, the closing locked it, or
// another workstation changed it since it was read.
[[noreturn]] void throwRefused(qint64 salesId, const QDate& workingDate) {
    if (!db::scalar(sql("SELECT SalesID FROM data_SalesInfo WHERE SalesID = ?"), {salesId}).isValid())
        throw DocumentGone();
    if (db::scalar(sql("SELECT COUNT(*) FROM data_SalesInfo") + guard(std::nullopt),
                   guardValues(salesId, workingDate, std::nullopt))
            .toLongLong() == 0)
        throw DocumentLocked();
    throw DocumentChanged();
}

// A document renumbered only onto a number that no other document of its series has and whose
// voucher no voucher but its own holds.
void checkRenumbering(qint64 salesId, qint64 number) {
    const db::Recordset stored =
        db::Recordset::open(sql("SELECT Type, SalesVNo, SessionID, DSRID, AccountVoucherID FROM "
                                "data_SalesInfo WHERE SalesID = ?"),
                            {salesId});
    if (stored.isEmpty() || stored.integer(sql("SalesVNo")) == number)
        return;
    const int sessionId = static_cast<int>(stored.integer(sql("SessionID")));
    for (const DocumentKind& kind : documentKinds()) {
        const auto [text, values] = inSeries("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ? AND ",
                                             {salesId}, kind.series, Among::Found);
        if (db::scalar(text, values).toLongLong() == 0)
            continue;
        const QVariant own = stored.value(sql("AccountVoucherID"));
        if (numberTaken(kind.series, sessionId, number) ||
            voucherHolds(kind.series, sessionId, number,
                         own.isNull() ? std::nullopt : std::optional<qint64>(own.toLongLong())))
            throw InputRefused(
                {sql("V.No %1 is already taken in this session, so the document can't be given "
                     "it; nothing was saved.")
                     .arg(number),
                 sql("Saving Validation"), frame::MessageIcon::Information, sql("txt_VNo")});
        return;
    }
}

// The types a stored document may be changed to: those of the kinds its own type belongs to.
QStringList typesBeside(qint64 salesId) {
    const QString stored =
        db::scalar(sql("SELECT Type FROM data_SalesInfo WHERE SalesID = ?"), {salesId}).toString();
    QStringList types;
    for (const DocumentKind& kind : documentKinds())
        if (kind.types.contains(stored))
            types += kind.types;
    return types;
}

} // namespace

Fields& Fields::set(const QString& column, const QVariant& given) {
    if (!known(column))
        throw std::invalid_argument("unknown document column");
    // Every text column of a document is a one-line box: whoever writes it, a line break pasted in
    // is stored as a blank.
    QVariant value = given;
    if (value.typeId() == QMetaType::QString)
        value = db::oneLine(value.toString());
    const qsizetype at = m_columns.indexOf(column);
    if (at >= 0) {
        m_values[at] = value;
    } else {
        m_columns.append(column);
        m_values.append(value);
    }
    return *this;
}

Fields& Fields::setKey(const char* column, std::optional<qint64> key) {
    return set(column, key && *key != 0 ? QVariant(*key) : QVariant(QMetaType::fromType<qint64>()));
}

Fields& Fields::drop(const char* column) {
    const qsizetype at = m_columns.indexOf(QString::fromLatin1(column));
    if (at >= 0) {
        m_columns.removeAt(at);
        m_values.removeAt(at);
    }
    return *this;
}

QVariant Fields::value(const QString& column) const {
    const qsizetype at = m_columns.indexOf(column);
    return at >= 0 ? m_values.at(at) : QVariant();
}

qint64 nextNumber(Series series, int sessionId) {
    auto [text, values] =
        inSeries("SELECT MAX(SalesVNo) AS Highest FROM data_SalesInfo WHERE SessionID = ? AND ", {sessionId},
                 series, Among::Numbered);
    // A series of several types takes the highest of each type's own: each is one step of the session
    // and type index, where PostgreSQL read every number of the session's series for the highest of
    // the types at once.
    if (const QStringList& types = seriesKind(series).types; types.size() > 1) {
        QStringList highestOfType;
        QVariantList typeValues;
        for (const QString& type : types) {
            highestOfType << text + sql(" AND data_SalesInfo.Type = ?");
            typeValues << values << type;
        }
        text = sql("SELECT MAX(Highest) FROM (") + highestOfType.join(sql(" UNION ALL ")) + sql(") AS h");
        values = typeValues;
    }
    const QVariant highest = db::scalar(text, values);
    return firstVoucherFree(series, sessionId,
                            highest.isNull() || !highest.isValid() ? 1 : highest.toLongLong() + 1);
}

std::optional<qint64> findByNumber(Series series, qint64 sessionId, qint64 number) {
    // No document holds a number past the column's range: not found, on either database.
    if (number < 1 || number > ledger::kHighestNumber)
        return std::nullopt;
    const auto [text, values] =
        inSeries("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = ? AND SessionID = ? AND ",
                 {number, sessionId}, series, Among::Found);
    const QVariant found = db::scalar(text, values);
    if (!found.isValid() || found.isNull())
        return std::nullopt;
    return found.toLongLong();
}

std::optional<qint64> findByNumberInAnySession(Series series, qint64 number) {
    if (number < 1 || number > ledger::kHighestNumber)
        return std::nullopt;
    const auto [text, values] =
        inSeries("SELECT SalesID FROM data_SalesInfo WHERE SalesVNo = ? AND ", {number}, series, Among::Found);
    const QVariant found = db::scalar(text + sql(" ORDER BY SessionID DESC, SalesID LIMIT 1"), values);
    if (!found.isValid() || found.isNull())
        return std::nullopt;
    return found.toLongLong();
}

qint64 drawNumber(Series series, int sessionId, qint64 proposed) {
    db::lockForNumbering(sql("data_SalesInfo"), sql("SalesID"));
    if (proposed > 0 && !numberTaken(series, sessionId, proposed) &&
        !voucherHolds(series, sessionId, proposed))
        return proposed;
    const qint64 next = nextNumber(series, sessionId);
    return proposed + 1 > next ? firstVoucherFree(series, sessionId, proposed + 1) : next;
}

qint64 firstNumberNoDocumentHolds(const QString& voucherPrefix, int sessionId, qint64 from) {
    QStringList among;
    QVariantList values{sessionId};
    for (const DocumentKind& kind : documentKinds())
        if (kind.voucherPrefix == voucherPrefix &&
            !among.contains(sql("(") + kind.numberedAmong().text + sql(")"))) {
            among << sql("(") + kind.numberedAmong().text + sql(")");
            values += kind.numberedAmong().values;
        }
    if (among.isEmpty())
        return from;
    // The documents' numbers from `from` on, in order, a page at a time, up to the first gap.
    constexpr int kPage = 256;
    qint64 next = from;
    for (;;) {
        const db::Recordset rs = db::Recordset::open(
            sql("SELECT DISTINCT SalesVNo FROM data_SalesInfo WHERE SessionID = ? AND (") +
                among.join(sql(" OR ")) + sql(") AND SalesVNo >= ? ORDER BY SalesVNo LIMIT ") +
                QString::number(kPage),
            values + QVariantList{next});
        for (int r = 0; r < rs.recordCount(); ++r) {
            if (rs.at(r, 0).toLongLong() != next)
                return next;
            ++next;
        }
        if (rs.recordCount() < kPage)
            return next;
    }
}

QString withDrawnNumber(const QString& text, qint64 proposed, qint64 drawn) {
    const QRegularExpression whole(sql("(?<!\\d)") + QString::number(proposed) + sql("(?!\\d)"));
    qsizetype at = -1, length = 0;
    for (auto it = whole.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        at = match.capturedStart();
        length = match.capturedLength();
    }
    if (at < 0)
        return text;
    return text.left(at) + QString::number(drawn) + text.mid(at + length);
}

qint64 insertDocument(Series series, Fields header, const QList<Fields>& lines,
                      const QStringList& fromNumber) {
    checkType(header, seriesKind(series).types, true);
    checkInput(header, lines);
    const int sessionId = header.value(sql("SessionID")).toInt();
    const qint64 proposed = header.value(sql("SalesVNo")).toLongLong();
    const qint64 number = drawNumber(series, sessionId, proposed);
    checkDrawnNumber(number);
    header.set("SalesVNo", number);
    if (number != proposed)
        for (const QString& column : fromNumber)
            if (header.columns().contains(column))
                header.set(column, withDrawnNumber(header.value(column).toString(), proposed, number));
    checkInput(header, {});
    // The series index tells a master (a daily summary) from a plain sale by DSRID, so the row carries
    // one from the start; its own key replaces it right after.
    const bool summary = seriesKind(series).ownMaster;
    if (summary)
        header.set("DSRID", 0);
    QStringList marks(header.columns().size(), sql("?"));
    const qint64 salesId =
        db::insertReturningId(sql("INSERT INTO data_SalesInfo (") + header.columns().join(sql(", ")) +
                                  sql(") VALUES (") + marks.join(sql(", ")) + sql(") RETURNING SalesID"),
                              header.values());
    if (summary)
        db::exec(sql("UPDATE data_SalesInfo SET DSRID = SalesID WHERE SalesID = ?"), {salesId});
    checkNamedSaleLines(salesId, lines);
    insertLines(salesId, lines);
    return salesId;
}

void updateDocument(qint64 salesId, const Fields& header, const QList<Fields>& lines,
                    const QDate& workingDate, std::optional<qint64> seenChanges) {
    // A row gone meanwhile, or of a type no kind knows, is left to the write below.
    if (header.columns().contains(sql("Type")))
        if (const QStringList types = typesBeside(salesId); !types.isEmpty())
            checkType(header, types, false);
    checkInput(header, lines);
    if (header.columns().contains(sql("SalesVNo")))
        checkRenumbering(salesId, header.value(sql("SalesVNo")).toLongLong());
    QStringList sets;
    for (const QString& column : header.columns())
        sets.append(column + sql(" = ?"));
    sets.append(sql("ChangeCount = ChangeCount + 1"));
    // The lock and the change count are read and the row written in one statement, so a closing or
    // a save on another workstation cannot slip in between.
    const int changed =
        db::exec(sql("UPDATE data_SalesInfo SET ") + sets.join(sql(", ")) + guard(seenChanges),
                 header.values() + guardValues(salesId, workingDate, seenChanges));
    if (changed != 1)
        throwRefused(salesId, workingDate);
    const QList<Fields> kept = keepUnwritten(salesId, lines);
    checkNamedSaleLines(salesId, kept);
    replaceLines(salesId, kept);
}

bool lockDocument(qint64 salesId, const QDate& workingDate, std::optional<qint64> seenChanges) {
    const QVariant readOnly =
        db::scalar(sql("SELECT ReadOnly FROM data_SalesInfo WHERE SalesID = ?"), {salesId});
    if (!readOnly.isValid())
        return false;
    if (db::exec(sql("UPDATE data_SalesInfo SET ReadOnly = ReadOnly") + guard(seenChanges),
                 guardValues(salesId, workingDate, seenChanges)) != 1)
        throwRefused(salesId, workingDate);
    return true;
}

bool deleteDocument(qint64 salesId, const QDate& workingDate, std::optional<qint64> seenChanges) {
    // Taking the row first under the lock and change rules: a locked or changed document keeps its
    // lines.
    if (!lockDocument(salesId, workingDate, seenChanges))
        return false;
    if (auto refused = billedSaleDeleteRefused(salesId))
        throw InputRefused(*refused);
    db::exec(sql("DELETE FROM data_SalesDetailInfo WHERE SalesID = ?"), {salesId});
    return db::exec(sql("DELETE FROM data_SalesInfo WHERE SalesID = ?"), {salesId}) == 1;
}

std::optional<DocumentDay> documentDay(qint64 salesId) {
    const db::Recordset rs = db::Recordset::open(
        sql("SELECT SalesDate, SessionID FROM data_SalesInfo WHERE SalesID = ?"), {salesId});
    if (rs.isEmpty())
        return std::nullopt;
    return DocumentDay{rs.date(sql("SalesDate")), static_cast<int>(rs.integer(sql("SessionID")))};
}

Links links(qint64 salesId) {
    const db::Recordset rs = db::Recordset::open(
        sql("SELECT AccountVoucherID, CashVoucherID FROM data_SalesInfo WHERE SalesID = ?"), {salesId});
    if (rs.isEmpty())
        return {};
    return {optionalVoucherKey(rs.value(sql("AccountVoucherID"))), optionalVoucherKey(rs.value(sql("CashVoucherID")))};
}

void setLinks(qint64 salesId, const Links& links) {
    db::exec(sql("UPDATE data_SalesInfo SET AccountVoucherID = ?, CashVoucherID = ? WHERE SalesID = ?"),
             {keyOrNull(links.accountVoucherId), keyOrNull(links.cashVoucherId), salesId});
}

void lockOpenDocuments() {
    db::exec(sql("UPDATE data_SalesInfo SET ReadOnly = 1 WHERE ReadOnly = 0"));
}

void unlockDocuments(const QDate& from, const QDate& to) {
    db::exec(sql("UPDATE data_SalesInfo SET ReadOnly = 0 WHERE SalesDate BETWEEN ? AND ?"), {from, to});
}

} // namespace documents
