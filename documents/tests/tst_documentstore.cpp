// The document store: each series numbered apart and kept unique in its session (a daily sales
// summary's credit rows share their master's number), header and lines written and replaced, and
// the closing's lock honoured by the write itself; input the tables can't take refused by name.
#include "documents/core/DocumentInput.h"
#include "documents/core/DocumentKinds.h"
#include "documents/core/DocumentRecord.h"
#include "documents/core/DocumentStore.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "tests/support/Fixture.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QtTest>

namespace fx = testsupport::fixture;
using documents::Fields;
using documents::Series;
using testsupport::count;

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// The session's working date, the default date of every header here, and the date passed to
// updates and deletes, which decides whether a locked document may still be written.
const QDate kWorking(2025, 7, 10);

// The least a document needs. Number 0 leaves the choice to the store, which draws the series'
// next number; a positive number is a proposal, kept if it is free.
Fields header(const char* type, qint64 number, int session, const QDate& date = kWorking) {
    Fields h;
    h.set("Type", str(type)).set("SalesVNo", number).set("SessionID", session).set("SalesDate", date);
    return h;
}

// A raw insert, as another writer might make it; false when the database refused it.
bool rawInsert(const char* type, qint64 number, int session, const QVariant& dsrId = {}) {
    // Each attempt has a transaction of its own, because PostgreSQL accepts no further statement
    // in a transaction after one has failed.
    db::Transaction t;
    try {
        // This goes past the store's own checks, so a refusal comes from the database. Without a
        // dsrId a null typed as qint64 is bound, which makes the row a plain document and not a
        // credit row.
        db::exec(
            str("INSERT INTO data_SalesInfo (Type, SalesVNo, SessionID, DSRID) VALUES (?, ?, ?, ?)"),
            {str(type), number, session, dsrId.isValid() ? dsrId : QVariant(QMetaType::fromType<qint64>())});
        t.commit();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

} // namespace

class TestDocumentStore : public QObject {
    Q_OBJECT

    int m_session = 0;

private Q_SLOTS:
    // Runs before every test function and every data row. The tests count whole tables, so they
    // rely on starting with no documents.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_session = fx::addSession(str("Session 2025"), QDate(2025, 7, 1), QDate(2026, 6, 30), kWorking);
    }
    void cleanupTestCase() { db::closeShared(); }

    void seriesNumberApart() {
        // An empty series starts at 1.
        QCOMPARE(documents::nextNumber(Series::Purchase, m_session), 1);
        QVERIFY(rawInsert("PURCHASE", 1, m_session));
        QVERIFY(rawInsert("STOCKIN", 4, m_session));
        // Each series answers one past its own highest: purchase 1 gives 2, stock 4 gives 5, and
        // sales, still without a row, gives 1.
        QCOMPARE(documents::nextNumber(Series::Purchase, m_session), 2);
        QCOMPARE(documents::nextNumber(Series::Stock, m_session), 5);
        QCOMPARE(documents::nextNumber(Series::Sales, m_session), 1);
        // Stock in and stock out share one series; another kind may take the same number.
        QVERIFY(!rawInsert("STOCKOUT", 4, m_session));
        // The series' highest is that of either type.
        QVERIFY(rawInsert("STOCKOUT", 7, m_session));
        // The out voucher 7 beats the in voucher 4, so the next is 8; below, an in voucher 9
        // raises it to 10.
        QCOMPARE(documents::nextNumber(Series::Stock, m_session), 8);
        QVERIFY(rawInsert("STOCKIN", 9, m_session));
        QCOMPARE(documents::nextNumber(Series::Stock, m_session), 10);
        QVERIFY(rawInsert("SALES", 1, m_session));
        // Purchase 1 exists already, and the database itself refuses the second. The sale numbered
        // 1 just before was accepted, being of another series.
        QVERIFY(!rawInsert("PURCHASE", 1, m_session));
    }

    // Each kind of the table numbers and finds its own documents: a document of one kind moves no
    // other's numbers, but a daily summary's and a plain sale's, which share a series.
    void everyKindNumbersApart_data() {
        QTest::addColumn<int>("kind");
        for (const documents::DocumentKind& kind : documents::documentKinds())
            QTest::newRow(qPrintable(kind.numberPrefix)) << int(kind.id);
    }
    // Writes one document numbered 7 and then asks every kind for its next number and for number
    // 7. The expected next is 8 where the series is shared and 1 elsewhere.
    void everyKindNumbersApart() {
        QFETCH(int, kind);
        const documents::DocumentKind& written = documents::documentKind(documents::KindId(kind));
        {
            db::Transaction t;
            documents::insertDocument(written.series, header(qPrintable(written.types.first()), 7, m_session),
                                      {});
            t.commit();
        }
        // Maps a summary to plain sales, because both draw from the same numbers. It is used for
        // the numbering check alone; finding keeps the two apart.
        const auto numberedWith = [](documents::KindId k) {
            return k == documents::KindId::DailySales ? documents::KindId::Sales : k;
        };
        for (const documents::DocumentKind& other : documents::documentKinds()) {
            const bool shared = numberedWith(other.id) == numberedWith(written.id);
            QCOMPARE(documents::nextNumber(other.series, m_session), shared ? 8 : 1);
            // Compares the kinds themselves, not the mapped ones: a summary numbered 7 pushes the
            // next sale to 8, yet looking for sale 7 finds nothing.
            QCOMPARE(documents::findByNumber(other.series, m_session, 7).has_value(), other.id == written.id);
        }
    }

    // A summary browses apart from plain sales but draws from their series (both post "SV-" and
    // their number), and its credit rows carry its number.
    void dailySummaryAndItsCreditRows() {
        QVERIFY(rawInsert("SALES", 1, m_session));
        db::Transaction t;
        // The summary proposes 1, which the plain sale already holds, so it is given 2.
        const qint64 id = documents::insertDocument(Series::DailySales, header("SALES", 1, m_session), {});
        t.commit();
        QCOMPARE(db::scalar(str("SELECT SalesVNo FROM data_SalesInfo WHERE SalesID = ?"), {id}).toInt(), 2);
        // A summary's DSRID is its own key. Its credit rows carry the same key there, so a master
        // is the row whose DSRID equals its SalesID.
        QCOMPARE(db::scalar(str("SELECT DSRID FROM data_SalesInfo WHERE SalesID = ?"), {id}).toLongLong(),
                 id);
        // Two more rows numbered 2 are accepted because they name the summary as their master; a
        // plain sale has no such exemption from uniqueness.
        QVERIFY(rawInsert("SALES", 2, m_session, id));
        QVERIFY(rawInsert("SALES", 2, m_session, id));
        // The credit rows repeat number 2 and use up none, so both kinds propose 3.
        QCOMPARE(documents::nextNumber(Series::DailySales, m_session), 3);
        QCOMPARE(documents::nextNumber(Series::Sales, m_session), 3);
        // Neither the summary nor its credit rows count as a plain sale. The summary's own search
        // returns the master's key, though three rows now carry number 2.
        QCOMPARE(documents::findByNumber(Series::Sales, m_session, 2), std::nullopt);
        QCOMPARE(documents::findByNumber(Series::DailySales, m_session, 2), std::optional<qint64>(id));
    }

    // Another layout of the kind writes back the lines it showed without the columns it lacks: a line
    // that comes back as it was keeps them; one changed takes only what is written; a column written
    // wins; identical lines keep their own, in order.
    void unwrittenLineColumnsKept_data() {
        QTest::addColumn<QList<double>>("quantities"); // the lines written back, by quantity
        QTest::addColumn<QStringList>("lots");         // the lots written; "-": none written
        QTest::addColumn<QStringList>("expected");     // each stored line: lot|party|vehicle (party 0: none)
        const QStringList none{str("-"), str("-"), str("-")};
        // The second and third lines look the same without the lot, party and vehicle, so they are
        // matched in order: the first takes B, the next C.
        QTest::newRow("written back as shown")
            << QList<double>{1, 2, 2} << none << QStringList{str("A|7|V1"), str("B|7|V2"), str("C|0|")};
        // Quantity 5 matches no stored line and so inherits nothing. The last line then takes the
        // first unused match, which is B, and the values of C are lost.
        QTest::newRow("one changed") << QList<double>{1, 5, 2} << none
                                     << QStringList{str("A|7|V1"), str("|0|"), str("B|7|V2")};
        // Matching goes by content and not by position: with the line of quantity 1 gone, the two
        // that remain still get B and C, not A and B.
        QTest::newRow("one taken out") << QList<double>{2, 2} << QStringList{str("-"), str("-")}
                                       << QStringList{str("B|7|V2"), str("C|0|")};
        // The lot is written but the party and vehicle are not. X replaces A, an empty text clears
        // B, and "-" leaves the column out so that C stays.
        QTest::newRow("lots written") << QList<double>{1, 2, 2} << QStringList{str("X"), str(""), str("-")}
                                      << QStringList{str("X|7|V1"), str("|7|V2"), str("C|0|")};
    }
    void unwrittenLineColumnsKept() {
        QFETCH(QList<double>, quantities);
        QFETCH(QStringList, lots);
        QFETCH(QStringList, expected);
        const qint64 product = fx::addProduct(1, str("Rice"));
        const qint64 party = fx::addParty(7, str("Lot Supplier"), 210001, 210000, m_session);
        // A line as the other layout shows it, without lot, party or vehicle. The amount follows
        // the quantity, so lines of equal quantity are identical in every column written back.
        const auto line = [&](double quantity) {
            Fields f;
            f.set("ProductID", product)
                .set("Quantity", quantity)
                .set("UnitRate", 10)
                .set("Amount", quantity * 10);
            return f;
        };
        // The last two start out identical and differ just in the columns added below, which the
        // other layout doesn't show.
        QList<Fields> first{line(1), line(2), line(2)};
        first[0].set("LotNo", str("A")).set("PartyID", party).set("DVehicleNo", str("V1"));
        first[1].set("LotNo", str("B")).set("PartyID", party).set("DVehicleNo", str("V2"));
        first[2].set("LotNo", str("C"));
        db::Transaction t;
        const qint64 id = documents::insertDocument(Series::Sales, header("SALES", 0, m_session), first);
        QList<Fields> again;
        for (qsizetype i = 0; i < quantities.size(); ++i) {
            again << line(quantities[i]);
            // Leaving the column out and writing an empty text are different things: the first
            // keeps the stored lot, the second clears it.
            if (lots[i] != str("-"))
                again.last().set("LotNo", lots[i]);
        }
        // The header names Description alone, while the lines are given as a full set that
        // replaces the stored one.
        documents::updateDocument(id, Fields().set("Description", str("changed")), again, kWorking);
        t.commit();
        // Ordered by the line's key, so the stored lines can be compared one by one with the lines
        // written.
        const db::Recordset rs = db::Recordset::open(
            str("SELECT LotNo, PartyID, DVehicleNo FROM data_SalesDetailInfo WHERE SalesID = ? ORDER BY "
                "SalesDetailID"),
            {id});
        QStringList stored;
        // A null party reads as 0 and a null lot or vehicle as empty text, which gives forms such
        // as "C|0|".
        for (int r = 0; r < rs.recordCount(); ++r)
            stored << QStringList{rs.at(r, 0).toString(), QString::number(rs.at(r, 1).toLongLong()),
                                  rs.at(r, 2).toString()}
                          .join(QLatin1Char('|'));
        // The 7 in the expected texts stands for the party; the key addParty returned is put in
        // its place before comparing.
        expected.replaceInStrings(str("|7|"), str("|%1|").arg(party));
        QCOMPARE(stored, expected);
    }

    // Runs the whole life of a document in one transaction: each step reads what the earlier ones
    // wrote before anything is committed.
    void writeReplaceAndRemove() {
        db::Transaction t;
        Fields line;
        line.set("ProductID", fx::addProduct(1, str("Rice"))).set("Quantity", 2.5).set("Amount", 10);
        // The same line given twice is stored as two rows. The apostrophe would break a statement
        // that pasted the text between quotes.
        const qint64 id = documents::insertDocument(
            Series::Purchase, header("PURCHASE", 0, m_session).set("Description", str("it's")), {line, line});
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesID = ?"), {id}), 2);
        // Two lines become one: the list given replaces the stored lines and is not added to them.
        documents::updateDocument(id, Fields().set("Description", str("changed")), {line}, kWorking);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesID = ?"), {id}), 1);
        QCOMPARE(db::scalar(str("SELECT Description FROM data_SalesInfo WHERE SalesID = ?"), {id}).toString(),
                 str("changed"));
        // The first delete answers true. The second finds no document and answers false instead of
        // throwing.
        QVERIFY(documents::deleteDocument(id, kWorking));
        QVERIFY(!documents::deleteDocument(id, kWorking));
        t.commit();
        // Counts the whole table, so a line left behind by the deleted header would show.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo")), 0);
        // Column names become part of the statement's text and can't be bound like values, so a
        // name that is no plain identifier is refused in set itself, before any statement is
        // built.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Fields().set("SalesID; DROP", 1));
    }

    // The number the form proposes and the one the series draws stay within what a document (and
    // the vouchers numbered as it) can take; numbers stored beyond it are read whole.
    void numbersBeyondTheHighest() {
        // One less than the largest 32-bit signed integer, so even the number after the highest,
        // 2147483647, still fits such a column.
        const qint64 highest = 2147483646;
        // Inserts in a transaction of its own and commits on success, so that later steps see the
        // document. It answers the refusal's message, or an empty text when the document was
        // written.
        const auto refusal = [](Series series, const Fields& h) -> QString {
            db::Transaction t;
            try {
                documents::insertDocument(series, h, {});
                t.commit();
            } catch (const documents::InputRefused& refused) {
                return refused.refusal().message;
            }
            return {};
        };
        QVERIFY(rawInsert("PURCHASE", highest - 1, m_session));
        // With 2147483645 stored, the last number a document can take is proposed and then
        // accepted.
        QCOMPARE(documents::nextNumber(Series::Purchase, m_session), highest);
        QCOMPARE(refusal(Series::Purchase, header("PURCHASE", highest, m_session)), QString());
        // The proposal itself isn't refused at the end of the series: it answers one too many, and
        // the insert below refuses to draw it.
        QCOMPARE(documents::nextNumber(Series::Purchase, m_session), highest + 1);
        QCOMPARE(refusal(Series::Purchase, header("PURCHASE", 0, m_session)),
                 str("This series has no V.No left: the highest a document can take is 2147483646."));
        for (const qint64 typed : {highest + 1, qint64(99999999999)})
            QCOMPARE(refusal(Series::Sales, header("SALES", typed, m_session)),
                     str("This V.No is too large: the highest a document can take is 2147483646."));
        // The raw row and the document at the highest number; the three refused inserts left
        // nothing.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 2);
        // SQLite keeps a number the 32-bit column of PostgreSQL refuses; it is read whole, past the
        // highest, never wrapped to another document's number.
        if (rawInsert("STOCKIN", 99999999999, m_session)) {
            // One past 99999999999, computed in 64 bits.
            QCOMPARE(documents::nextNumber(Series::Stock, m_session), qint64(100000000000));
            const qint64 id =
                db::scalar(str("SELECT SalesID FROM data_SalesInfo WHERE Type = 'STOCKIN'")).toLongLong();
            // The record shows a number that is too large as 2147483647, one above the highest a
            // document can take, so it can't be mistaken for a real document's number.
            QCOMPARE(qint64(documents::readDocument(id).value(0).salesVNo), highest + 1);
        }
    }

    void inputRefusedByName_data() {
        QTest::addColumn<QString>("column");
        // A QVariant, so that one column can carry texts, numbers and a typed null.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("onLine");
        QTest::addColumn<QString>("message");
        // One character more than the 50 that the bill, vehicle and lot numbers can hold.
        const QString tooLong51 = QString(51, QLatin1Char('x'));
        QTest::newRow("bill no too long")
            << str("BillNo") << QVariant(tooLong51) << false
            << str("The Bill No is too long: it can hold at most 50 characters.");
        QTest::newRow("vehicle no too long")
            << str("VehicleNo") << QVariant(tooLong51) << false
            << str("The Vehicle No is too long: it can hold at most 50 characters.");
        // One character over the limit of 255. The letter takes two bytes in UTF-8, while the
        // limit is told to the user in characters.
        QTest::newRow("description too long")
            << str("Description") << QVariant(QString(256, QChar(0x0628))) << false
            << str("The Description is too long: it can hold at most 255 characters.");
        // PostgreSQL can't store a NUL in a text, so it has to be refused by name before it
        // reaches the database.
        QTest::newRow("description with a NUL")
            << str("Description") << QVariant(str("Rice") + QChar(u'\0') + str("x")) << false
            << str("The Description holds a character that can't be saved; please type it again.");
        QTest::newRow("line's lot no too long")
            << str("LotNo") << QVariant(tooLong51) << true
            << str("The Lot No of line 2 is too long: it can hold at most 50 characters.");
        // A null and a 0 both count as naming no product. The key 999 names one that isn't there
        // and gets a different message.
        QTest::newRow("line naming no product") << str("ProductID") << QVariant(QMetaType::fromType<qint64>())
                                                << true << str("Line 2 names no product; please choose one.");
        QTest::newRow("line naming product 0")
            << str("ProductID") << QVariant(0) << true << str("Line 2 names no product; please choose one.");
        QTest::newRow("line naming a product gone")
            << str("ProductID") << QVariant(999) << true
            << str("The product of line 2 no longer exists; another user may have deleted it.");
        QTest::newRow("charge below 0") << str("Tulai") << QVariant(-100) << false
                                        << str("The Tulai can't be below 0; nothing was saved.");
        QTest::newRow("cash below 0") << str("CashReceived") << QVariant(-651) << false
                                      << str("The Cash can't be below 0; nothing was saved.");
        // Every master a document names by key, as a workstation that deleted it meanwhile leaves it.
        const struct {
            // The fields are the data row's name, the column set to 999, whether that column is on
            // a line or on the header, and the words put into the message.
            const char* row;
            const char* column;
            bool onLine;
            const char* name;
        } gone[] = {{"party gone", "PartyID", false, "party of this document"},
                    {"supplier gone", "SupplierID", false, "supplier of this document"},
                    {"broker gone", "BrokerID", false, "broker of this document"},
                    {"salesman gone", "EmployeeID", false, "salesman of this document"},
                    {"carrier gone", "TransporterID", false, "carrier of this document"},
                    {"line's party gone", "PartyID", true, "party of line 2"}};
        for (const auto& g : gone)
            QTest::newRow(g.row) << str(g.column) << QVariant(999) << g.onLine
                                 << str("The %1 no longer exists; another user may have deleted it.").arg(str(g.name));
    }
    // On insert and on update, refused before anything is written, the same on both databases.
    void inputRefusedByName() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, onLine);
        QFETCH(QString, message);
        Fields line;
        line.set("ProductID", fx::addProduct(1, str("Rice"))).set("Quantity", 1).set("Amount", 10);
        // Starts from a valid line or header and spoils one column, so the refusal can have no
        // other cause.
        Fields bad = onLine ? line : header("PURCHASE", 0, m_session);
        bad.set(column, value);
        const Fields head = onLine ? header("PURCHASE", 0, m_session) : bad;
        const QList<Fields> lines = onLine ? QList<Fields>{line, bad} : QList<Fields>{line};
        qint64 id = 0;
        {
            db::Transaction t;
            // A good document is stored and committed first, to give the update below something to
            // change.
            id = documents::insertDocument(Series::Purchase, header("PURCHASE", 0, m_session), {line});
            t.commit();
        }
        // Doesn't commit even when the write goes through. It then answers an empty text, which
        // fails the comparison with the expected message.
        const auto refusal = [&](auto write) -> QString {
            db::Transaction t;
            try {
                write();
            } catch (const documents::InputRefused& refused) {
                return refused.refusal().message;
            }
            return {};
        };
        QCOMPARE(refusal([&] { documents::insertDocument(Series::Purchase, head, lines); }), message);
        QCOMPARE(refusal([&] { documents::updateDocument(id, head, lines, kWorking); }), message);
        // Still the one document with its one line: the refused insert added no header, and the
        // refused update, which may have brought two lines, replaced nothing.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), 1);
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesDetailInfo WHERE SalesID = ?"), {id}), 1);
    }

    // A document takes only the types the kinds table gives its kind, written exactly so, on insert
    // and on update; refused, nothing written.
    void typesFromTheKindsTable_data() {
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("taken");
        QTest::newRow("stock in") << int(Series::Stock) << str("STOCKIN") << true;
        QTest::newRow("stock out") << int(Series::Stock) << str("STOCKOUT") << true;
        QTest::newRow("unknown") << int(Series::Stock) << str("XYZ") << false;
        // The type is compared exactly, neither trimmed nor put into upper case, so a near match
        // is refused like an unknown one.
        QTest::newRow("lower case, blank after") << int(Series::Stock) << str("stockin ") << false;
        QTest::newRow("blank before") << int(Series::Stock) << str(" STOCKOUT") << false;
        QTest::newRow("another kind's") << int(Series::Stock) << str("PURCHASE") << false;
        QTest::newRow("purchase") << int(Series::Purchase) << str("PURCHASE") << true;
        QTest::newRow("a sale as a purchase") << int(Series::Purchase) << str("SALES") << false;
    }
    void typesFromTheKindsTable() {
        QFETCH(int, series);
        QFETCH(QString, type);
        QFETCH(bool, taken);
        Fields line;
        line.set("ProductID", fx::addProduct(1, str("Rice"))).set("Quantity", 1).set("Amount", 10);
        const Series s = static_cast<Series>(series);
        // A type the series does take, for the document stored first. In the refused rows it
        // differs from the type tried, so the count by type at the end can be 0.
        const char* own = s == Series::Stock ? "STOCKIN" : "PURCHASE";
        qint64 id = 0;
        {
            db::Transaction t;
            id = documents::insertDocument(s, header(own, 0, m_session), {line});
            t.commit();
        }
        // Valid in everything but the type under test, so a refusal can come from the type alone.
        Fields typed = header(own, 0, m_session);
        typed.set("Type", type);
        // Commits what is accepted, so that the counts at the end include it; a refusal comes back
        // as its message.
        const auto refused = [&](auto write) {
            db::Transaction t;
            try {
                write();
                t.commit();
            } catch (const documents::InputRefused& refusal) {
                return refusal.refusal().message;
            }
            return QString();
        };
        // Insert and update are both tried before either is checked, so the counts below reflect
        // the two together.
        const QString inserted = refused([&] { documents::insertDocument(s, typed, {line}); });
        const QString updated = refused([&] { documents::updateDocument(id, typed, {line}, kWorking); });
        QCOMPARE(inserted.isEmpty(), taken);
        QCOMPARE(updated.isEmpty(), taken);
        if (!taken)
            QVERIFY2(inserted.startsWith(str("\"") + type + str("\" is no type this document can take")),
                     qPrintable(inserted));
        // An accepted type leaves two documents, the first one and the one inserted; the update
        // adds none.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo")), taken ? 2 : 1);
        // Two when accepted, because the update gave the first document the type as well. For
        // STOCKOUT that means the stored STOCKIN was changed and a second STOCKOUT inserted.
        QCOMPARE(count(str("SELECT COUNT(*) FROM data_SalesInfo WHERE Type = ?"), {type}), taken ? 2 : 0);
    }

    // A locked document changes only on the working date.
    void lockedDocuments() {
        db::Transaction t;
        // Two documents a day apart, both open until the lock below, so afterwards they differ in
        // their date alone.
        const qint64 today =
            documents::insertDocument(Series::Purchase, header("PURCHASE", 0, m_session), {});
        const qint64 earlier = documents::insertDocument(
            Series::Purchase, header("PURCHASE", 0, m_session, kWorking.addDays(-1)), {});
        // Locks both documents, the one of the working date included. The update that follows
        // passes because its date equals the working date given.
        documents::lockOpenDocuments();
        documents::updateDocument(today, Fields().set("Description", str("ok")), {}, kWorking);
        QVERIFY_THROWS_EXCEPTION(
            documents::DocumentLocked,
            documents::updateDocument(earlier, Fields().set("Description", str("no")), {}, kWorking));
        // A locked document makes the delete throw; the answer false is kept for a document that
        // no longer exists.
        QVERIFY_THROWS_EXCEPTION(documents::DocumentLocked, documents::deleteDocument(earlier, kWorking));
        // From and to are the same day, so just the earlier document is opened. It can then be
        // deleted although its date is not the working date.
        documents::unlockDocuments(kWorking.addDays(-1), kWorking.addDays(-1));
        QVERIFY(documents::deleteDocument(earlier, kWorking));
        // Gone meanwhile is not locked.
        QVERIFY_THROWS_EXCEPTION(
            documents::DocumentGone,
            documents::updateDocument(earlier, Fields().set("Description", str("no")), {}, kWorking));
        // For a document already gone, the update above throws DocumentGone while the delete just
        // answers false, so callers have to handle the two differently.
        QVERIFY(!documents::deleteDocument(earlier, kWorking));
        t.commit();
    }
};

// Runs the tests without a GUI application. The moc file is included after it because the Q_OBJECT
// class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestDocumentStore)
#include "tst_documentstore.moc"
