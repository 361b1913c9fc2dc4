// The stock opening window driven through its named controls: a session's list shown, the current
// session's list edited and written, the checks before a line goes in, a line taken back, Cancel,
// a past session shown and printed but never edited, and the rights.
#include "frame/frm_ReportViewer.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "stock/frm_StockOpening.h"
#include "stock/tests/FormDriving.h"
#include "tests/support/FormServices.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/Queries.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

// QTest::addColumn and QFETCH carry values in a QVariant, which needs the type declared as a
// metatype. The macro has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(ui::MsgResult)

using namespace stocktest;
using testsupport::count;
using testsupport::FormServices;
using testsupport::MsgBoxRecorder;

namespace {

// The grid's rows, the visible cells joined by "|".
QStringList shown(QWidget* form) {
    // The rows come in the order of the grid, so a comparison also checks the sorting.
    QStringList out;
    for (int r = 0; r < grid(form)->rowCount(); ++r) {
        QStringList cells;
        // Column 0 is left out. What remains is code, title, quantity, weight and direction, as in
        // "2|Wheat|5|200|Out". The cells are read without a null check, so the grid must have an
        // item in each of them.
        for (int c = 1; c < grid(form)->columnCount(); ++c)
            cells << grid(form)->item(r, c)->text();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The sign carries the direction: a positive opening is shown as In and a negative one as Out, so
// -5 with -200 reads "5|200|Out". This inserts a row, and init() has already done so for the three
// products in both sessions.
void setOpening(int session, int product, double quantity, double weight) {
    db::exec(str("INSERT INTO StockBalances (SessionID, ProductID, OpeningBal, OpeningWeight) VALUES (?, ?, ?, ?)"),
             {session, product, quantity, weight});
}

// For a test that needs an opening other than 0. It changes the row made by init(); for a session
// or product without a row it would change nothing and raise no error.
void changeOpening(int session, int product, double quantity, double weight) {
    db::exec(str("UPDATE StockBalances SET OpeningBal = ?, OpeningWeight = ? WHERE SessionID = ? AND ProductID = ?"),
             {quantity, weight, session, product});
}

} // namespace

// The window is tested against rows that exist beforehand: init() gives each product a zero
// opening, and the tests change those rows and let the window read them. There is no new record
// here: Edit opens the current session's list, cmd_New then serves as Update and cmd_Close as
// Cancel. Lines with a zero opening aren't shown, so a test that needs a line in the grid sets its
// opening before the window opens.
class TestStockOpeningForm : public QObject {
    Q_OBJECT

    Book m_book;

    stock::frm_StockOpening* open() { return openForm<stock::frm_StockOpening>(); }
    // The window with the current session's list in edit, the edit's question answered.
    stock::frm_StockOpening* openEditing(MsgBoxRecorder& box) {
        // If the window didn't open, the null pointer is passed on for the caller's QVERIFY to
        // report. The recorder is cleared after Edit, so the messages a test compares start with
        // its own.
        auto* form = open();
        if (form) {
            button(form, "cmd_Edit")->click();
            box.clear();
        }
        return form;
    }

    // An entry the form refuses is not noticed here; the test looks at the messages or the grid.
    // setCurrentText() leaves the choice as it was when the list has no such text, so this helper
    // can't clear the direction.
    void addEntry(QWidget* form, int code, const char* quantity, const char* weight, const char* direction) {
        type(form, "txt_PCode", QString::number(code));
        type(form, "txt_Qty", str(quantity));
        type(form, "txt_Weight", str(weight));
        control<QComboBox>(form, "Cbo_InorOut")->setCurrentText(str(direction));
        button(form, "cmd_AddEntry")->click();
    }

    void chooseSession(QWidget* form, int session) {
        // The sessions are found by the key stored with each item, not by their title. An unknown
        // key gives -1, which leaves the list with nothing chosen.
        auto* list = control<QComboBox>(form, "dbc_Session");
        list->setCurrentIndex(list->findData(session));
    }

private Q_SLOTS:
    // The schema and the book are set up anew for each data row, so no test sees the openings
    // another one saved.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeBook();
        // Two sessions with three products make six rows. They are needed even at zero: a session
        // with no rows at all can't be edited, as pastAndEmptySessions() shows.
        for (int session : {m_book.oldSession, m_book.session})
            for (int product : {m_book.rice, m_book.wheat, m_book.sugar})
                setOpening(session, product, 0, 0);
    }
    // Stands here and not at the end of the tests, because a failed check leaves the test function
    // early.
    void cleanup() {
        closeForms<stock::frm_StockOpening>();
    }
    void cleanupTestCase() { db::closeShared(); }

    // The current session's list edited and written; read back, Out before In and without colour.
    void editAndUpdate() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        // The window opens on the current session without being told.
        QCOMPARE(control<QComboBox>(form, "dbc_Session")->currentText(), str("Session 2025"));
        // Update is hidden while browsing and the entry boxes are disabled, so Edit is the one way
        // into the list.
        QVERIFY(!button(form, "cmd_New")->isVisible());
        QVERIFY(button(form, "cmd_Edit")->isEnabled());
        QVERIFY(!control<QLineEdit>(form, "txt_PCode")->isEnabled());
        button(form, "cmd_Edit")->click();
        QCOMPARE(box.texts(), QStringList({str("Are you sure you want to Edit this Record...")}));
        QCOMPARE(button(form, "cmd_New")->text(), str("&Update"));
        QCOMPARE(button(form, "cmd_Close")->text(), str("&Cancel"));
        // The session is fixed for the length of the edit, so the lines can't end up under another
        // one.
        QVERIFY(!control<QComboBox>(form, "dbc_Session")->isEnabled());
        // Two lines In and one Out, entered with the Out line last, so that the order after saving
        // can be told from the order of entry.
        addEntry(form, 1, "0.125", "40", "In");
        addEntry(form, 3, "1", "", "In");
        addEntry(form, 2, "5", "200", "Out");
        // The total is 0.125 + 1 = 1.125, shown to two places as 1.12. The line itself keeps its
        // three places, as the row read back below shows.
        QCOMPARE(text(form, "txt_NetStockIn"), str("1.12"));
        QCOMPARE(text(form, "txt_NetStockOut"), str("5"));
        // Lines added in this edit are coloured by direction: row 0 is In and yellow, row 2 is Out
        // and green.
        QCOMPARE(grid(form)->item(0, 1)->background().color(), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(grid(form)->item(2, 1)->background().color(), QColor(0x00, 0xFF, 0x00));
        QCOMPARE(control<QComboBox>(form, "Cbo_InorOut")->currentText(), str("Out")); // the direction stays
        button(form, "cmd_New")->click();
        // The one text is still the question from Edit, so Update wrote the list without asking
        // anything.
        QCOMPARE(box.texts().size(), 1);
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        QCOMPARE(shown(form), QStringList({str("2|Wheat|5|200|Out"), str("1|Rice|0.125|40|In"), str("3|Sugar|1|0|In")}));
        // The colour marks a fresh line and isn't stored; the rows read back from the table have
        // none.
        QCOMPARE(grid(form)->item(0, 1)->background().style(), Qt::NoBrush);
        // Still one row for each of the three products: saving neither doubles the zero rows made
        // by init() nor leaves them behind.
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances WHERE SessionID = ?"), {m_book.session}), 3);
        // The weight takes the sign of the direction as well: 200 Out is stored as -200.
        QCOMPARE(db::scalar(str("SELECT OpeningWeight FROM StockBalances WHERE SessionID = ? AND ProductID = ?"),
                            {m_book.session, m_book.wheat})
                     .toDouble(),
                 -200.0);
    }

    // The list shown here, then changed and saved in a second workstation's window on its own
    // connection: this window's Update is refused with a message that says so, nothing of it is
    // written, and the list is shown as it now stands, ready for the next edit.
    void listChangedMeanwhileIsNotOverwritten() {
        changeOpening(m_book.session, m_book.rice, 10, 400);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(shown(form), QStringList({str("1|Rice|10|400|In")}));
        // This window's edit begins before the other one saves. That order makes its list out of
        // date by the time of its own Update.
        button(form, "cmd_Edit")->click();
        addEntry(form, 3, "1", "", "In");
        // A check that fails inside the lambda leaves just the lambda and not the test. The
        // returned text is therefore compared below, where it stops the test.
        const QString failure = testsupport::asSecondWorkstation([&] {
            auto* other = open();
            QVERIFY(other);
            button(other, "cmd_Edit")->click();
            addEntry(other, 2, "5", "200", "Out");
            button(other, "cmd_New")->click(); // Update
            QCOMPARE(other->mode(), frame::RecordMode::Browse);
            // The second window is closed while its own connection is still the one in use.
            delete other;
        });
        QCOMPARE(failure, QString());
        // Drops the edit questions recorded so far, so that the refusal is the one text left.
        box.clear();
        button(form, "cmd_New")->click(); // Update
        // The expected text comes from the function in frame and isn't spelled out again, so a new
        // wording there doesn't break this test.
        QCOMPARE(box.texts(), QStringList({frame::changedMeanwhile(str("record"), false).message}));
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // The other window's wheat line with the rice line both windows began with; the sugar line
        // entered here is missing from it.
        const QStringList theirs{str("2|Wheat|5|200|Out"), str("1|Rice|10|400|In")};
        QCOMPARE(shown(form), theirs);
        // Wheat and rice are the two rows that aren't zero, so the sugar opening is still 0 in the
        // table and not just absent from the grid.
        QCOMPARE(count(str("SELECT COUNT(*) FROM StockBalances WHERE SessionID = ? AND OpeningBal <> 0"),
                       {m_book.session}),
                 2);
        // Read again, the list takes this window's change.
        box.clear();
        button(form, "cmd_Edit")->click();
        addEntry(form, 3, "1", "", "In");
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts().size(), 1); // the edit question alone
        // The sugar line joins the other window's list instead of replacing it. The list is copied
        // first because theirs is const and << would change it.
        QCOMPARE(shown(form), QStringList(theirs) << str("3|Sugar|1|0|In"));
    }

    // Edit lays the grid below the entry row, whose boxes, list and buttons show whole; while
    // browsing the grid stands over the row, so nothing under it takes a click.
    void entryRowShowsInEdit() {
        changeOpening(m_book.session, m_book.rice, 5, 200);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        // The layout is checked in both modes, since Edit moves the grid. The faults found are
        // printed on a failure.
        QVERIFY2(testsupport::layoutFaults(form).isEmpty(),
                 qPrintable(testsupport::layoutFaults(form).join(str("; "))));
        button(form, "cmd_Edit")->click();
        QCOMPARE(form->mode(), frame::RecordMode::Edit);
        QVERIFY2(testsupport::layoutFaults(form).isEmpty(),
                 qPrintable(testsupport::layoutFaults(form).join(str("; "))));
        // Measured after Edit, as the grid has moved by then. mapTo() puts everything in the
        // window's coordinates, so widgets with different parents can be compared.
        const int gridTop = grid(form)->mapTo(form, QPoint(0, 0)).y();
        for (const char* name : {"txt_PCode", "dbc_Product", "txt_Qty", "txt_Weight", "Cbo_InorOut", "cmd_AddEntry",
                                 "cmd_ClearEntry"}) {
            auto* w = control<QWidget>(form, name);
            QVERIFY2(w->isVisible() && w->isEnabled(), name);
            // The lower edge of the control may touch the top of the grid but not pass it. The
            // control's name is printed if it does.
            QVERIFY2(w->mapTo(form, QPoint(0, w->height())).y() <= gridTop, name);
        }
        // The totals stand below the grid.
        QVERIFY(control<QWidget>(form, "txt_NetStockIn")->mapTo(form, QPoint(0, 0)).y() >=
                gridTop + grid(form)->height());
        // The row works as well as shows: the entry goes in. Until the list is saved and read
        // again the new line stands last.
        addEntry(form, 2, "3", "100", "In");
        QCOMPARE(shown(form), QStringList({str("1|Rice|5|200|In"), str("2|Wheat|3|100|In")}));
    }

    // Code 0 stands for leaving the product code alone. The weight isn't set in any row, and none
    // of the messages expected is about it.
    void entryChecks_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("message");
        QTest::newRow("no product") << 0 << str("5") << str("In") << str("Product Title is Missing");
        QTest::newRow("no quantity") << 2 << QString() << str("In") << str("Product Stock Opening Quantity is Missing");
        QTest::newRow("no direction") << 2 << str("5") << QString() << str("Stock In or Stock Out Choice is Missing");
        QTest::newRow("twice") << 1 << str("5") << str("In")
                               << str("This Product Stock Opening Transiction has Been Already Entered...");
    }
    void entryChecks() {
        QFETCH(int, code);
        QFETCH(QString, quantity);
        QFETCH(QString, direction);
        QFETCH(QString, message);
        // This gives the list one line for rice before the edit begins. The row "twice" needs it
        // as the line already entered, and in the other rows it is the one line that must be left.
        db::exec(str("UPDATE StockBalances SET OpeningBal = 4 WHERE SessionID = ? AND ProductID = ?"),
                 {m_book.session, m_book.rice});
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_Edit")->click();
        box.clear();
        if (code)
            type(form, "txt_PCode", QString::number(code));
        type(form, "txt_Qty", quantity);
        // An empty direction isn't in the list, so findText() gives -1 and the choice is cleared.
        // setCurrentText() would leave the earlier choice standing and the check for a missing
        // direction would not be reached.
        control<QComboBox>(form, "Cbo_InorOut")->setCurrentIndex(
            control<QComboBox>(form, "Cbo_InorOut")->findText(direction));
        button(form, "cmd_AddEntry")->click();
        // Exactly one text: the entry stops at the first check that fails.
        QCOMPARE(box.texts(), QStringList{message});
        QCOMPARE(grid(form)->rowCount(), 1);
    }

    // Only digits and one point go into the quantity and the weight; a box takes no more than its
    // ten characters.
    void typedValues() {
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        button(form, "cmd_Edit")->click();
        type(form, "txt_Qty", str("-1a2.5.0+ 3"));
        // Of "-1a2.5.0+ 3" the digits and the first point are kept: 1, 2, the point, 5, 0 and 3
        // make 12.503.
        QCOMPARE(text(form, "txt_Qty"), str("12.503"));
        type(form, "txt_Qty", str("12345678901"));
        QCOMPARE(text(form, "txt_Qty"), str("1234567890"));
        type(form, "txt_Weight", str("a3000"));
        QCOMPARE(text(form, "txt_Weight"), str("3000"));
        // None of the letters of "heavy" gets into the box when typed, so the weight is empty and
        // the line goes in with 0.
        addEntry(form, 1, "2", "heavy", "In");
        QCOMPARE(shown(form), QStringList({str("1|Rice|2|0|In")}));
        // A combo box normally jumps to the item that starts with the key pressed. Here "O" must
        // not turn In into Out.
        QTest::keyClicks(control<QComboBox>(form, "Cbo_InorOut"), str("O"));
        QCOMPARE(control<QComboBox>(form, "Cbo_InorOut")->currentText(), str("In"));
    }

    // A weight that is not a number, put in otherwise than by typing, is refused by name: it would be
    // stored as some other weight. An empty weight is a weight of 0.
    void weightNotANumber_data() {
        // The rows with letters and two points begin like numbers or hold digits, so a reading
        // that stopped at the first wrong character would give some weight for them: 3000 for
        // "3000a", 30 for "30o0".
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("shownRow"); // empty: refused
        QTest::newRow("letter before") << str("a3000") << QString();
        QTest::newRow("letter after") << str("3000a") << QString();
        QTest::newRow("letter inside") << str("30o0") << QString();
        QTest::newRow("two points") << str("3.0.0") << QString();
        QTest::newRow("word") << str("heavy") << QString();
        QTest::newRow("number") << str("3000") << str("1|Rice|2|3000|In");
        QTest::newRow("decimals") << str("12.5") << str("1|Rice|2|12.5|In");
        // Blanks around a number are no fault; the line shows it without them.
        QTest::newRow("blanks around") << str(" 40 ") << str("1|Rice|2|40|In");
        QTest::newRow("empty") << QString() << str("1|Rice|2|0|In");
    }
    void weightNotANumber() {
        QFETCH(QString, weight);
        QFETCH(QString, shownRow);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = openEditing(box);
        QVERIFY(form);
        type(form, "txt_PCode", str("1"));
        type(form, "txt_Qty", str("2"));
        // setText() goes past the filter on typed keys that typedValues() tests, so the text
        // reaches the check made when the line is added.
        control<QLineEdit>(form, "txt_Weight")->setText(weight);
        control<QComboBox>(form, "Cbo_InorOut")->setCurrentText(str("In"));
        button(form, "cmd_AddEntry")->click();
        if (shownRow.isEmpty()) {
            // A refused line stays out of the grid, its text stays in the box and the cursor goes
            // to that box.
            QCOMPARE(box.texts(), QStringList{str("Product Stock Opening Weight is not a Number")});
            QCOMPARE(grid(form)->rowCount(), 0);
            QCOMPARE(text(form, "txt_Weight"), weight); // kept to be put right
            // The cast is there because QCOMPARE wants the same type on both sides, and
            // focusWidget() returns a QWidget pointer.
            QCOMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(control<QLineEdit>(form, "txt_Weight")));
        } else {
            QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
            QCOMPARE(shown(form), QStringList{shownRow});
        }
    }

    // Update with a line typed but never added asks first: Yes adds it and writes it, No writes the
    // list without it, Cancel writes nothing and keeps the entry; a line that its checks refuse stops
    // the Update with their message.
    void updateWithALineNotAdded_data() {
        // The messages are listed in the order they must appear. "written" says whether the Update
        // went through, and the last column is the rice opening then found in the table.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<ui::MsgResult>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("written");
        QTest::addColumn<double>("riceOpening");
        const QString ask = str("The Entry above is not Added. Do you want to Add it before Update?");
        QTest::newRow("yes") << str("7") << ui::MsgResult::Yes << QStringList{ask} << true << 7.0;
        QTest::newRow("no") << str("7") << ui::MsgResult::No << QStringList{ask} << true << 0.0;
        QTest::newRow("cancel") << str("7") << ui::MsgResult::Cancel << QStringList{ask} << false << 0.0;
        // Yes doesn't force the line in: without a quantity the entry is refused, and the Update
        // stops with nothing written.
        QTest::newRow("yes, refused")
            << QString() << ui::MsgResult::Yes
            << QStringList{ask, str("Product Stock Opening Quantity is Missing")} << false << 0.0;
    }
    void updateWithALineNotAdded() {
        QFETCH(QString, quantity);
        QFETCH(ui::MsgResult, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, written);
        QFETCH(double, riceOpening);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = openEditing(box);
        QVERIFY(form);
        // A wheat line properly added beforehand. It shows whether the list was written, apart
        // from what became of the rice entry.
        addEntry(form, 2, "5", "200", "Out");
        box.clear();
        type(form, "txt_PCode", str("1"));
        type(form, "txt_Qty", quantity);
        control<QComboBox>(form, "Cbo_InorOut")->setCurrentText(str("In"));
        // The answer has to be set before the click, because the question comes up and is answered
        // inside it.
        box.answer(answer);
        button(form, "cmd_New")->click();
        QCOMPARE(box.texts(), messages);
        QCOMPARE(form->mode(), written ? frame::RecordMode::Browse : frame::RecordMode::Edit);
        // When nothing was written the entry still stands in its boxes, ready to be completed or
        // cleared.
        if (!written)
            QCOMPARE(control<QComboBox>(form, "dbc_Product")->currentText(), str("Rice"));
        const auto opening = [this](int product) {
            return db::scalar(
                       str("SELECT OpeningBal FROM StockBalances WHERE SessionID = ? AND ProductID = ?"),
                       {m_book.session, product})
                .toDouble();
        };
        // 5 Out is stored as -5. After Cancel or a refusal wheat is still at the 0 from init(), so
        // the lines already added weren't written either.
        QCOMPARE(opening(m_book.wheat), written ? -5.0 : 0.0);
        QCOMPARE(opening(m_book.rice), riceOpening);
    }

    // A line taken back once the entry is empty; Cancel reads the list again.
    void takeBackAndCancel() {
        // Set before the window opens, with the minus sign that makes it an Out line.
        changeOpening(m_book.session, m_book.wheat, -5, -200);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        QCOMPARE(shown(form), QStringList({str("2|Wheat|5|200|Out")}));
        QCOMPARE(text(form, "txt_NetStockOut"), str("5"));
        button(form, "cmd_Edit")->click();
        box.clear();
        // A quantity alone in the entry is enough to stop a line from being taken back over it.
        type(form, "txt_Qty", str("1"));
        grid(form)->setCurrentCell(0, 2);
        // The signal is emitted directly, so the test doesn't depend on where the row stands on
        // the screen. The current cell is set to the same row beforehand.
        Q_EMIT grid(form)->cellDoubleClicked(0, 2);
        QCOMPARE(box.texts(), QStringList({str("Please... First Clear the above Entry")}));
        button(form, "cmd_ClearEntry")->click();
        Q_EMIT grid(form)->cellDoubleClicked(0, 2);
        // Taken back, the line leaves the grid and fills the entry, with its quantity and weight
        // positive and the direction back in its own list.
        QCOMPARE(grid(form)->rowCount(), 0);
        QCOMPARE(text(form, "txt_PCode"), str("2"));
        QCOMPARE(text(form, "txt_Qty"), str("5"));
        QCOMPARE(text(form, "txt_Weight"), str("200"));
        QCOMPARE(control<QComboBox>(form, "Cbo_InorOut")->currentText(), str("Out"));
        box.clear();
        box.answer(ui::MsgResult::Yes);
        button(form, "cmd_Close")->click();
        QCOMPARE(box.texts(), QStringList({str("Cancel the Current Voucher???")}));
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        // The line had already left the grid, so it can only have come back from the table, where
        // the edit had changed nothing.
        QCOMPARE(shown(form), QStringList({str("2|Wheat|5|200|Out")}));
    }

    // A past session is shown and printed, never edited; a session without rows offers nothing.
    void pastAndEmptySessions() {
        db::exec(str("UPDATE StockBalances SET OpeningBal = 7 WHERE SessionID = ? AND ProductID = ?"),
                 {m_book.oldSession, m_book.sugar});
        // This session gets no rows in StockBalances. It is added before the window opens, so that
        // the list of sessions includes it.
        const int empty = fx::addSessionRow(str("Session 2026"), false);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        // Chosen while browsing, when the session list can still be changed; the grid follows the
        // choice at once.
        chooseSession(form, m_book.oldSession);
        QCOMPARE(shown(form), QStringList({str("3|Sugar|7|0|In")}));
        QVERIFY(!button(form, "cmd_Edit")->isEnabled());
        button(form, "cmd_Print")->click();
        QCOMPARE(services.area.subWindowList().size(), 1);
        auto* viewer = qobject_cast<frame::frm_ReportViewer*>(services.area.subWindowList().first()->widget());
        QVERIFY(viewer);
        // The title names the session chosen in the list, not the one the window opened on.
        QCOMPARE(viewer->Temp->reportTitle(), str("Stock Opening Balances of Current Session 2024"));

        chooseSession(form, empty);
        QCOMPARE(grid(form)->rowCount(), 0);
        QVERIFY(!button(form, "cmd_Edit")->isEnabled());
        button(form, "cmd_Print")->click();
        // With no rows Print can still be clicked, but it gives a message. The recorder's list
        // also shows that printing the past session said nothing.
        QCOMPARE(box.texts(), QStringList({str("No Data Found To Preview Report....")}));

        chooseSession(form, m_book.session); // all zero: nothing shown, yet editable
        QCOMPARE(grid(form)->rowCount(), 0);
        // The grid is as empty as for the session before, but here the zero rows from init()
        // exist, and they are what Edit needs.
        QVERIFY(button(form, "cmd_Edit")->isEnabled());
    }

    // The letter "A" opens the window but allows neither action; "C" and "E" each enable one
    // button and leave the other off.
    void rights_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("print");
        QTest::newRow("everything") << str("Q") << true << true;
        QTest::newRow("allowed alone") << str("A") << false << false;
        QTest::newRow("edit") << str("C") << true << false;
        QTest::newRow("print") << str("E") << false << true;
    }
    void rights() {
        QFETCH(QString, letter);
        QFETCH(bool, edit);
        QFETCH(bool, print);
        // Here the second letter is the one for this window, while the first stays at "Q". It has
        // to be granted before the window opens.
        grantRights(str("Q"), letter);
        FormServices services;
        MsgBoxRecorder box;
        auto* form = open();
        QVERIFY(form);
        // The list is the same zero list in all four rows, so a difference between the buttons
        // comes from the letter alone.
        QCOMPARE(button(form, "cmd_Edit")->isEnabled(), edit);
        QCOMPARE(button(form, "cmd_Print")->isEnabled(), print);
    }
};

// The moc output is included below the class because the class is declared in this .cpp and not in
// a header.
QTEST_MAIN(TestStockOpeningForm)
#include "tst_stockopeningform.moc"
