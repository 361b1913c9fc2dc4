// The inventory document search window: the four kinds of the kinds table, its filters, the choice
// handed back to the calling form, and its life as a child window of the main window.
#include "documents/core/DocumentKinds.h"
#include "frame/MainWindowServices.h"
#include "frame/core/AppSettings.h"
#include "frame/frm_SearchWindowSystem.h"
#include "frame/tests/SearchWindowDriver.h"
#include "platform/db/Db.h"
#include "tests/support/Fixture.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSignalSpy>
#include <memory>

using testsupport::SearchWindowDriver;
namespace fixture = testsupport::fixture;

namespace {

// Start of the current session and its working date, which are also the window's first date range.
// 1 to 10 July takes in the documents of early July and leaves out sales 5 of 20 July.
const QDate kSessionFrom(2025, 7, 1);
const QDate kWorkingDate(2025, 7, 10);

// The book comes with the types the search looks up; another is added.
int addPartyType(const QString& title) {
    // Looks the title up first so that a type already in the book is reused and the title does not
    // occur twice.
    const QVariant seeded = db::scalar(
        QStringLiteral("SELECT PartyTypeID FROM gen_PartyTypesInfo WHERE PartyTypeTitle = ?"), {title});
    if (!seeded.isNull())
        return seeded.toInt();
    return static_cast<int>(db::insertReturningId(
        QStringLiteral("INSERT INTO gen_PartyTypesInfo (PartyTypeTitle) VALUES (?) RETURNING PartyTypeID"),
        {title}));
}

// The fixture's addParty takes no party type, so the type is set by an update afterwards. The
// window lists customers and leaves suppliers out, which makes this column matter.
int addTypedParty(int code, const QString& title, int accountNo, int typeId, int session) {
    const int id = fixture::addParty(code, title, accountNo, 120000, session);
    db::exec(QStringLiteral("UPDATE gen_PartiesInfo SET PartyTypeID = ? WHERE PartyID = ?"), {typeId, id});
    return id;
}

// Sets the Salesman flag, by which an employee counts as a salesman.
int addSalesman(int code, const QString& name) {
    return static_cast<int>(
        db::insertReturningId(QStringLiteral("INSERT INTO Employees (EmployeeCode, EmployeeName, Salesman) "
                                             "VALUES (?, ?, 1) RETURNING EmployeeID"),
                              {code, name}));
}

// The values of one document header. A party or employee given as {} is an invalid QVariant and is
// stored as null. The order of the fields matters, because the tests fill them by position.
struct Doc {
    QString type;
    int number;
    QDate date;
    int session;
    int unit;
    QVariant party;
    QVariant employee;
    double gross = 0;
};

// Returns the new SalesID. The link to a daily sales summary is not set here; init adds it with
// updates, since a master's DSRID is its own SalesID, known after the insert.
qint64 addDoc(const Doc& d) {
    return db::insertReturningId(
        QStringLiteral(
            "INSERT INTO data_SalesInfo (Type, SalesVNo, SalesDate, SessionID, BusinessUnitID, PartyID, "
            "EmployeeID, GrossAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING SalesID"),
        {d.type, d.number, d.date, d.session, d.unit, d.party, d.employee, d.gross});
}

// The search kind of the kinds table's row at `index` (purchase, sales, daily sales summary, stock
// in/out, trading); none outside the table.
std::optional<frame::DocumentSearchKind> searchKind(int index) {
    // The index is checked on both sides, so -1 and the table's size both give no kind. The tests
    // for an unknown kind rely on this.
    const QList<documents::DocumentKind>& kinds = documents::documentKinds();
    if (index < 0 || index >= kinds.size())
        return std::nullopt;
    return kinds.at(index).searchKind();
}

// A main window reduced to its client area, where the search window opens as a child window.
class MdiServices : public frame::MainWindowServices {
public:
    // Registers itself as the application's services, so a window opened during its lifetime finds
    // this client area. The main window takes ownership of the area through setCentralWidget, so
    // it is not deleted here.
    MdiServices() {
        area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1100, 800);
        setInstance(this);
    }
    // Runs before the members are destroyed, so the instance is withdrawn while the main window
    // still exists. Later tests then start without a main window.
    ~MdiServices() override { setInstance(nullptr); }
    QWidget* mainWindow() override { return &main; }
    QMdiArea* mdiArea() const override { return area; }
    void setStatusText(const QString&) override {}
    QPixmap picture(const QString&, const QString&) const override { return {}; }
    QWidget* openForm(const QString&) override { return nullptr; }

    QMainWindow main;
    QMdiArea* area = nullptr;
};

} // namespace

// Each test works on the documents that init inserts. Windows made by the private open() belong to
// m_window, while those from frm_SearchWindowSystem::open delete themselves after closing and are
// watched through a QPointer.
class TestSearchWindowSystem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // The earlier session holds one document, sales 4. It shows that lists stay within the
        // chosen session.
        m_old = fixture::addSession(QStringLiteral("Session 2024"), QDate(2024, 7, 1), QDate(2025, 6, 30),
                                    QDate(2025, 6, 30), false);
        m_session = fixture::addSession(QStringLiteral("Session 2025"), kSessionFrom, QDate(2026, 6, 30),
                                        kWorkingDate);
        m_main = 1; // "Main Branch", the unit a new book comes with
        m_city = fixture::addBusinessUnit(QStringLiteral("City Branch"));
        // A discontinued unit whose title sorts before "City Branch". If it were offered, it would
        // become the window's first unit and the checks on that default would fail.
        fixture::addBusinessUnit(QStringLiteral("Aardvark Traders"), true);
        const int customers = addPartyType(QStringLiteral("Customers"));
        const int suppliers = addPartyType(QStringLiteral("Suppliers"));
        m_partyA = addTypedParty(501, QStringLiteral("Akbar Traders"), 120101, customers, m_session);
        m_partyB = addTypedParty(502, QStringLiteral("Bashir & Sons"), 120102, customers, m_session);
        // A supplier, there to show that its code 503 finds nothing in a window that lists
        // customers.
        addTypedParty(503, QStringLiteral("Chand Supplies"), 120103, suppliers, m_session);
        m_salesman = addSalesman(31, QStringLiteral("Rafiq"));
        // A second salesman without documents, so choosing 31 has to pick one of two.
        addSalesman(32, QStringLiteral("Tariq"));

        // The one document with a salesman and with an amount that has decimals; the salesman
        // filter and the amount column are checked on it.
        m_p1 = addDoc({"PURCHASE", 1, {2025, 7, 2}, m_session, m_city, m_partyA, m_salesman, 1500.5});
        // Belongs to the main branch, so the first list, which starts on City Branch, shows
        // purchases 1 and 3 without it.
        addDoc({"PURCHASE", 2, {2025, 7, 5}, m_session, m_main, m_partyA, {}, 10});
        m_p3 = addDoc({"PURCHASE", 3, {2025, 7, 3}, m_session, m_city, m_partyB, {}, 300});
        addDoc({"SALES", 1, {2025, 7, 2}, m_session, m_city, m_partyA, {}, 50});
        const qint64 dsr = addDoc({"SALES", 2, {2025, 7, 4}, m_session, m_city, {}, {}, 70});
        // A document whose DSRID is its own SalesID is the master of a daily sales summary. It
        // leaves the plain sales list and appears in the summary list.
        db::exec(QStringLiteral("UPDATE data_SalesInfo SET DSRID = SalesID WHERE SalesID = ?"), {dsr});
        const qint64 credit = addDoc({"SALES", 3, {2025, 7, 4}, m_session, m_city, m_partyB, {}, 20});
        // Sales 3 points to the master, sales 2. It is therefore neither a plain invoice nor a
        // master and must be missing from both lists.
        db::exec(QStringLiteral("UPDATE data_SalesInfo SET DSRID = ? WHERE SalesID = ?"), {dsr, credit});
        addDoc({"SALES", 4, {2025, 3, 1}, m_old, m_city, {}, {}, 5});
        // Dated after the working date, so it appears just when a test widens or removes the date
        // range.
        addDoc({"SALES", 5, {2025, 7, 20}, m_session, m_city, {}, {}, 5});
        // The two stock types carry different numbers, so a list showing 1 and 2 proves that the
        // one stock kind covers both.
        addDoc({"STOCKIN", 1, {2025, 7, 6}, m_session, m_city, {}, {}, 0});
        addDoc({"STOCKOUT", 2, {2025, 7, 6}, m_session, m_city, {}, {}, 0});
        addDoc({"PSV", 1, {2025, 7, 7}, m_session, m_city, {}, {}, 0});
        frame::LoadApplicationSettings();
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
        // Stands for the calling form, which the window disables while it is open and enables
        // again when it closes.
        m_caller = std::make_unique<QWidget>();
    }

    void cleanup() {
        // The window goes first because it was given the caller; the message recorder goes last so
        // that it is still there while the window closes.
        m_window.reset();
        m_caller.reset();
        m_box.reset();
    }

    void kinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("numbers");
        // The first list: the newest session, the first active business unit by title, from the
        // session's start to the working date.
        QTest::newRow("purchase") << 0 << "Search Window - Purchase Vouchers"
                                  << "PV-" << QStringList{"1", "3"};
        // Of the five sales just number 1 is left: 2 is a summary master, 3 belongs to that
        // summary, 4 lies in the old session and 5 is dated after the working date.
        QTest::newRow("sales, plain invoices only") << 1 << "Search Window - Sales Vouchers"
                                                    << "SV-" << QStringList{"1"};
        QTest::newRow("daily sales summary masters") << 2 << "Search Window - DSR Vouchers"
                                                     << "DSR-" << QStringList{"2"};
        QTest::newRow("stock in and out") << 3 << "Search Window - Stock In Out Vouchers"
                                          << "SIO-" << QStringList{"1", "2"};
        // The enumerator is used as an index into the kinds table, so its value has to match the
        // row's position there.
        QTest::newRow("trading vouchers")
            << int(documents::KindId::Trading) << "Search Window - Trading Vouchers"
            << "TV-" << QStringList{"1"};
    }
    void kinds() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        SearchWindowDriver w = open(kind);
        QCOMPARE(m_window->windowTitle(), caption);
        QCOMPARE(w.caption(), caption);
        QTEST(w.box("txt_VNo")->text(), "prefix");
        // The box shows the prefix of the voucher number and cannot be edited; the number itself
        // is typed into txt_refNo.
        QVERIFY(!w.box("txt_VNo")->isEnabled());
        QCOMPARE(w.status(), QStringLiteral("Ready"));
        QCOMPARE(w.combo("dbc_Session")->currentText(), QStringLiteral("Session 2025"));
        // City Branch comes before Main Branch by title, and the discontinued Aardvark Traders is
        // passed over.
        QCOMPARE(w.combo("dbc_BusinessUnit")->currentText(), QStringLiteral("City Branch"));
        QCOMPARE(w.date("dtp_From")->value(), QVariant(kSessionFrom));
        QCOMPARE(w.date("dtp_To")->value(), QVariant(kWorkingDate));
        QCOMPARE(w.headers(),
                 (QStringList{"ID", "Session", "V.No", "V.Date", "Amount", "Business Unit", "Party Name"}));
        // The ID column is hidden but still filled, which gridRowShowsTheDocument relies on when
        // it reads the SalesID from column 0.
        QVERIFY(w.grid()->isColumnHidden(0));
        w.search();
        QTEST(w.column(2), "numbers");
        // The wording does not change with the count, so a single row gives "1 Items Found."
        QCOMPARE(w.status(), QString::number(w.grid()->rowCount()) + QStringLiteral(" Items Found."));
    }

    void gridRowShowsTheDocument() {
        SearchWindowDriver w = open(0);
        w.search();
        // Purchase 1 heads the list, and the other columns are checked on that first row.
        QCOMPARE(w.column(0).first(), QString::number(m_p1));
        QCOMPARE(w.column(1).first(), QStringLiteral("Session 2025"));
        QCOMPARE(w.column(3).first(), QStringLiteral("02-Jul-2025"));
        // The amount appears as stored, without padding to two decimals.
        QCOMPARE(w.column(4).first(), QStringLiteral("1500.5"));
        QCOMPARE(w.column(5).first(), QStringLiteral("City Branch"));
        QCOMPARE(w.column(6), (QStringList{"Akbar Traders", "Bashir & Sons"}));
    }

    // Covers both ends of the range check in searchKind: the table's size is the first index past
    // the last row, and -1 lies before the first.
    void unknownKindSearchesNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("past the table") << int(documents::documentKinds().size());
        QTest::newRow("negative") << -1;
    }
    void unknownKindSearchesNothing() {
        QFETCH(int, kind);
        // The window still opens without a kind, but with a bare caption, no prefix and a grid
        // without columns.
        SearchWindowDriver w = open(kind);
        QCOMPARE(m_window->windowTitle(), QStringLiteral(" Search Window -"));
        QCOMPARE(w.caption(), QStringLiteral(" Search Window -"));
        QCOMPARE(w.box("txt_VNo")->text(), QString());
        QCOMPARE(w.grid()->columnCount(), 0);
        w.search();
        // The status stays at "Ready" and does not turn into "0 Items Found.", which shows that no
        // search was run.
        QCOMPARE(w.status(), QStringLiteral("Ready"));
        QCOMPARE(w.grid()->rowCount(), 0);
    }

    void numberFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("a number") << "3" << QStringList{"3"};
        // The leading digits count and the rest is ignored, so "3abc" finds the same purchase as
        // "3".
        QTest::newRow("the number it begins with") << "3abc" << QStringList{"3"};
        // A text without leading digits finds nothing. It must not be treated like an empty box,
        // which would list purchases 1 and 3.
        QTest::newRow("no number") << "abc" << QStringList{};
        // The quote must not reach the statement as syntax; the text is read as the number 1.
        QTest::newRow("a quote") << "1'" << QStringList{"1"};
        // The value is above 2147483647, the largest 32-bit integer. The search must answer with
        // an empty list and not with an error from the database.
        QTest::newRow("a number past 32 bits") << "99999999999999" << QStringList{};
    }
    void numberFilter() {
        SearchWindowDriver w = open(0);
        QFETCH(QString, typed);
        w.type(w.box("txt_refNo"), typed);
        w.search();
        QTEST(w.column(2), "numbers");
        // A failed search could also leave the grid empty, so the absence of message boxes is
        // checked separately.
        QVERIFY(m_box->messages().isEmpty());
    }

    void dateFilters_data() {
        QTest::addColumn<bool>("fromTicked");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("toTicked");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("numbers");
        // Sales 1 of 2 July falls before the range and sales 5 of 20 July inside it. Sales 2 and 3
        // also lie inside but belong to a daily summary.
        QTest::newRow("range") << true << QDate(2025, 7, 3) << true << QDate(2025, 7, 31) << QStringList{"5"};
        // A first date alone means that one day and not an open range: sales 1 of 2 July is found,
        // sales 5 of 20 July is not.
        QTest::newRow("one date") << true << QDate(2025, 7, 2) << false << QDate() << QStringList{"1"};
        // Without dates the session still applies, so sales 4 of the old session stays out.
        // toTicked is true here to show that the unticked first date wins.
        QTest::newRow("no date") << false << QDate() << true << QDate() << QStringList{"1", "5"};
    }
    void dateFilters() {
        SearchWindowDriver w = open(1);
        // Gives the last date a ticked value beforehand, so that in the row without dates its
        // being unticked can be put down to the first date.
        w.setDate("dtp_To", true, QDate(2025, 12, 31));
        QFETCH(bool, fromTicked);
        QFETCH(QDate, from);
        QFETCH(bool, toTicked);
        QFETCH(QDate, to);
        w.setDate("dtp_From", fromTicked, from);
        // When the first date is unticked the last one is left alone, because the check below is
        // about what the window itself did to it.
        if (fromTicked)
            w.setDate("dtp_To", toTicked, to);
        // Unticking the first date unticks the last as well.
        QCOMPARE(w.date("dtp_To")->isChecked(), fromTicked && toTicked);
        w.search();
        QTEST(w.column(2), "numbers");
    }

    // Rows found under the old criteria must not remain on offer, so a change to the number or a
    // date empties the grid until the next search.
    void changingACriterionEmptiesTheList() {
        SearchWindowDriver w = open(0);
        w.search();
        QCOMPARE(w.grid()->rowCount(), 2);
        w.type(w.box("txt_refNo"), "1");
        QCOMPARE(w.grid()->rowCount(), 0);
        w.search();
        QCOMPARE(w.grid()->rowCount(), 1);
        w.setDate("dtp_To", true, QDate(2025, 7, 9));
        QCOMPARE(w.grid()->rowCount(), 0);
    }

    void clearListsEveryDocumentOfTheSession() {
        SearchWindowDriver w = open(0);
        // Sets a party, a salesman and a number, so that the checks after the clear would notice
        // any of them left behind.
        w.type(w.box("txt_PartyCode"), "502");
        w.type(w.box("txt_EmployeeCode"), "31");
        w.type(w.box("txt_refNo"), "3");
        w.click("cmd_Clear");
        // The text after a clear has three dots, unlike the "Ready" of a newly opened window.
        QCOMPARE(w.status(), QStringLiteral("Ready..."));
        QCOMPARE(w.combo("dbc_BusinessUnit")->currentText(), QString());
        QCOMPARE(w.combo("dbc_Party")->currentText(), QString());
        QCOMPARE(w.combo("dbc_Employee")->currentText(), QString());
        QCOMPARE(w.box("txt_PartyCode")->text(), QString());
        QCOMPARE(w.box("txt_EmployeeCode")->text(), QString());
        QCOMPARE(w.box("txt_refNo")->text(), QString());
        QVERIFY(!w.date("dtp_From")->isChecked());
        QVERIFY(!w.date("dtp_To")->isChecked());
        // The session is the one criterion that a clear keeps, which limits the next search to
        // that session's documents.
        QCOMPARE(w.combo("dbc_Session")->currentText(), QStringLiteral("Session 2025"));
        w.search();
        // Purchase 2 of the main branch now appears, as an empty unit stands for every unit. The
        // expected order is by number, although purchase 2 is dated after purchase 3.
        QCOMPARE(w.column(2), (QStringList{"1", "2", "3"}));
    }

    void choosingABusinessUnit() {
        SearchWindowDriver w = open(0);
        w.type(w.combo("dbc_BusinessUnit"), "Main Branch");
        w.search();
        QCOMPARE(w.column(2), QStringList{"2"});
        QCOMPARE(w.column(5), QStringList{"Main Branch"});
        // A discontinued unit is not offered.
        QCOMPARE(w.combo("dbc_BusinessUnit")->findText(QStringLiteral("Aardvark Traders")), -1);
    }

    void choosingASessionTakesItsDates() {
        SearchWindowDriver w = open(1);
        w.type(w.combo("dbc_Session"), "Session 2024");
        // Choosing a session replaces both dates. Without that, sales 4 of 1 March 2025 would lie
        // outside the July range and not be found.
        QCOMPARE(w.date("dtp_From")->value(), QVariant(QDate(2024, 7, 1)));
        QCOMPARE(w.date("dtp_To")->value(), QVariant(QDate(2025, 6, 30)));
        w.search();
        QCOMPARE(w.column(2), QStringList{"4"});
        // A text that names no session searches every session, from the current start to the working date.
        w.type(w.combo("dbc_Session"), "Session 1999");
        QCOMPARE(w.date("dtp_From")->value(), QVariant(kSessionFrom));
        QCOMPARE(w.date("dtp_To")->value(), QVariant(kWorkingDate));
    }

    void partyAndSalesman_data() {
        QTest::addColumn<QString>("partyCode");
        QTest::addColumn<QString>("partyShown");
        QTest::addColumn<QString>("employeeCode");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("a customer") << "502"
                                    << "Bashir & Sons"
                                    << "" << QStringList{"3"};
        // An unknown code leaves the party empty, and an empty party does not filter, so both
        // purchases of the first list remain.
        QTest::newRow("no such code") << "999"
                                      << ""
                                      << "" << QStringList{"1", "3"};
        // Code 503 exists but belongs to a supplier, so it is treated like an unknown code.
        QTest::newRow("a supplier is not listed") << "503"
                                                  << ""
                                                  << "" << QStringList{"1", "3"};
        QTest::newRow("a salesman") << ""
                                    << ""
                                    << "31" << QStringList{"1"};
        QTest::newRow("both") << "501"
                              << "Akbar Traders"
                              << "31" << QStringList{"1"};
    }
    void partyAndSalesman() {
        SearchWindowDriver w = open(0);
        QFETCH(QString, partyCode);
        QFETCH(QString, employeeCode);
        // An empty code means the box is not touched at all, which differs from typing and then
        // deleting a text.
        if (!partyCode.isEmpty())
            w.type(w.box("txt_PartyCode"), partyCode);
        if (!employeeCode.isEmpty())
            w.type(w.box("txt_EmployeeCode"), employeeCode);
        // Checked before the search, because the party has to follow the typed code at once.
        QTEST(w.combo("dbc_Party")->currentText(), "partyShown");
        w.search();
        QTEST(w.column(2), "numbers");
    }

    // The opposite direction to partyAndSalesman: choosing a name fills in the code, and a name
    // that matches nobody clears it.
    void choosingInTheListWritesTheCode() {
        SearchWindowDriver w = open(0);
        w.type(w.combo("dbc_Party"), "Bashir & Sons");
        QCOMPARE(w.box("txt_PartyCode")->text(), QStringLiteral("502"));
        w.type(w.combo("dbc_Employee"), "Rafiq");
        QCOMPARE(w.box("txt_EmployeeCode")->text(), QStringLiteral("31"));
        w.type(w.combo("dbc_Employee"), "Nobody");
        QCOMPARE(w.box("txt_EmployeeCode")->text(), QString());
        // Leaving the salesman list without a salesman chosen empties it.
        w.box("txt_refNo")->setFocus();
        QCOMPARE(w.combo("dbc_Employee")->currentText(), QString());
    }

    void choose_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Space") << "space";
    }
    void choose() {
        QFETCH(QString, how);
        SearchWindowDriver w = open(0);
        // Attached before the search, so a signal sent while the grid is being filled would raise
        // the count above the expected one.
        QSignalSpy chosen(m_window.get(), &frame::SearchWindowBase::chosen);
        QVERIFY(!m_caller->isEnabled());
        w.search();
        // The search hands the focus to the grid, which is what lets Enter and Space choose a row
        // without a click.
        QVERIFY(w.grid()->hasFocus());
        // Filling the grid makes a row current, but that alone must not count as a choice.
        QVERIFY(m_window->gSelectedId().isNull());
        w.chooseFirst(how);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toDouble(), double(m_p3));
        // The id has to stay a 64-bit integer; the comparisons through double would not notice a
        // change of type.
        QCOMPARE(m_window->gSelectedId().typeId(), QMetaType::LongLong);
        QCOMPARE(m_window->gSelectedId().toDouble(), double(m_p3));
        // The record set must still stand on the chosen document after the window has closed, so
        // the caller can read further fields from it.
        QCOMPARE(m_window->gCurrentRs().integer(QStringLiteral("SalesID")), m_p3);
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_caller->isEnabled());
    }

    void noRowsNoChoice() {
        SearchWindowDriver w = open(0);
        w.type(w.box("txt_refNo"), "99");
        w.search();
        QCOMPARE(w.status(), QStringLiteral("0 Items Found."));
        // A click on the empty area below the headers, followed by both choosing keys; none of
        // them may close the window or enable the caller.
        QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, w.grid()->viewport()->rect().center());
        QTest::keyClick(w.grid(), Qt::Key_Return);
        QTest::keyClick(w.grid(), Qt::Key_Space);
        QVERIFY(m_window->isVisible());
        QVERIFY(m_window->gSelectedId().isNull());
        QVERIFY(!m_caller->isEnabled());
    }

    void cancel_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void cancel() {
        QFETCH(bool, escape);
        SearchWindowDriver w = open(0);
        QSignalSpy chosen(m_window.get(), &frame::SearchWindowBase::chosen);
        // Searching first puts rows in the grid, so the test shows that leaving the window ignores
        // a current row that could have been chosen.
        w.search();
        if (escape)
            QTest::keyClick(w.grid(), Qt::Key_Escape);
        else
            w.click("Cmd_Cancel");
        QVERIFY(!m_window->isVisible());
        QVERIFY(m_window->gSelectedId().isNull());
        QCOMPARE(chosen.count(), 0);
        QVERIFY(m_caller->isEnabled());
    }

    void enterSearchesUntilTheGridHadTheFocus() {
        SearchWindowDriver w = open(0);
        w.type(w.box("txt_refNo"), "3");
        // Until the grid has had the focus, Enter in a box starts the search, as if the Show
        // button had been pressed.
        QTest::keyClick(w.box("txt_refNo"), Qt::Key_Return);
        QCOMPARE(w.status(), QStringLiteral("1 Items Found."));
        QVERIFY(w.grid()->hasFocus());
        // From now on Enter reaches the boxes: the party code box moves on instead of searching.
        w.box("txt_PartyCode")->setFocus();
        QTest::keyClick(w.box("txt_PartyCode"), Qt::Key_Return);
        // With an empty code Enter goes to the party list, so that the party can be picked there.
        QVERIFY(w.combo("dbc_Party")->hasFocus());
        QCOMPARE(w.grid()->rowCount(), 1);
        w.type(w.box("txt_PartyCode"), "502");
        QTest::keyClick(w.box("txt_PartyCode"), Qt::Key_Return);
        // With a code that names a party the list is skipped and the focus lands on the Show
        // button. Purchase 3 belongs to party 502, so one row fits both criteria.
        QVERIFY(w.button("cmd_Show")->hasFocus());
        QCOMPARE(w.grid()->rowCount(), 1);
    }

    void highlightFollowsTheCurrentRow() {
        SearchWindowDriver w = open(0);
        w.search();
        const QColor green(0, 128, 0);
        QCOMPARE(w.grid()->item(0, 2)->background().color(), green);
        QVERIFY(w.grid()->item(0, 2)->font().bold());
        QCOMPARE(w.grid()->item(0, 2)->foreground().color(), QColor(237, 216, 143));
        QTest::keyClick(w.grid(), Qt::Key_Down);
        QCOMPARE(w.grid()->item(1, 2)->background().color(), green);
        QVERIFY(!w.grid()->item(0, 2)->font().bold());
        // The old row's background must be removed altogether and not painted in another colour,
        // so the role has to hold no value.
        QCOMPARE(w.grid()->item(0, 2)->data(Qt::BackgroundRole), QVariant());
        QCOMPARE(w.grid()->currentRow(), 1);
    }

    void opensAsANewChildWindowEachTime() {
        // Declared first and therefore destroyed last, so the client area outlives the windows
        // opened in it.
        MdiServices services;
        services.main.show();
        // The window deletes itself after closing; the QPointer turns null at that moment and
        // makes it visible to the test.
        QPointer<frm_SearchWindowSystem> first = frm_SearchWindowSystem::open(m_caller.get(), searchKind(1));
        QVERIFY(first);
        auto* sub = qobject_cast<QMdiSubWindow*>(first->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->mdiArea(), services.area);
        QCOMPARE(sub->windowTitle(), QStringLiteral("Search Window - Sales Vouchers"));
        QVERIFY(!m_caller->isEnabled());
        SearchWindowDriver(first).click("Cmd_Cancel");
        QVERIFY(m_caller->isEnabled());
        // The deletion happens after control returns to the event loop, so the test has to wait
        // for it and cannot check at once.
        QTRY_VERIFY(!first);
        QTRY_VERIFY(services.area->subWindowList().isEmpty());

        // A new window is opened for the same caller and kind, showing that the first one left
        // nothing behind that prevents it.
        QPointer<frm_SearchWindowSystem> second = frm_SearchWindowSystem::open(m_caller.get(), searchKind(1));
        QVERIFY(second);
        SearchWindowDriver w(second);
        w.search();
        QSignalSpy chosen(second.data(), &frame::SearchWindowBase::chosen);
        // This round ends with a choice and not with Cancel; the caller must be enabled and the
        // child window removed in the same way.
        w.clickRow(0);
        QCOMPARE(chosen.count(), 1);
        QVERIFY(m_caller->isEnabled());
        QTRY_VERIFY(!second);
        QTRY_VERIFY(services.area->subWindowList().isEmpty());
    }

    // No MdiServices exists here, so there is no client area and the window has to open as a
    // top-level window. It still disables its caller and deletes itself.
    void withoutAMainWindowItOpensOnItsOwn() {
        QPointer<frm_SearchWindowSystem> window = frm_SearchWindowSystem::open(m_caller.get(), searchKind(3));
        QVERIFY(window);
        QVERIFY(window->isWindow());
        QVERIFY(window->isVisible());
        QVERIFY(!m_caller->isEnabled());
        SearchWindowDriver(window).click("Cmd_Cancel");
        QVERIFY(m_caller->isEnabled());
        QTRY_VERIFY(!window);
    }

private:
    SearchWindowDriver open(int kind) {
        // Builds the window directly and not through the static open, so that m_window owns it and
        // it can still be examined after it has closed.
        m_window = std::make_unique<frm_SearchWindowSystem>(m_caller.get(), searchKind(kind));
        SearchWindowDriver driver(m_window.get());
        // Focus checks need an active window, which the platform may refuse. That gives a warning
        // and no failure, so tests that do not depend on the focus can still pass.
        if (!driver.showActive())
            qWarning("the search window did not become active");
        return driver;
    }

    int m_session = 0;
    int m_old = 0;
    int m_main = 0;
    int m_city = 0;
    int m_partyA = 0;
    int m_partyB = 0;
    int m_salesman = 0;
    // SalesIDs of purchases 1 and 3, the two rows of the first purchase list.
    qint64 m_p1 = 0;
    qint64 m_p3 = 0;
    // Members are destroyed in reverse order, so the window goes before its caller and the
    // recorder last, the same order as in cleanup.
    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
    std::unique_ptr<QWidget> m_caller;
    std::unique_ptr<frm_SearchWindowSystem> m_window;
};

// Supplies the main function with a QApplication, which the widgets need. The class is declared in
// a source file, so its meta-object code has to be included below.
QTEST_MAIN(TestSearchWindowSystem)
#include "tst_searchwindowsystem.moc"
