/*
 * Drives the modal list with simulated keys and clicks and checks which rows it shows and which
 * value it returns. Each test starts with a new table and a new dialog from init, describes its
 * list through configure, and passes its actions to showWith, which runs them inside the dialog's
 * own event loop. What the grid shows is copied out during those actions, because ShowList empties
 * the grid before it returns.
 */
#include "platform/searchlist/Zelto_Search.h"
#include "tests/support/TestDb.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Runs the list with the given actions done while it is open.
void showWith(searchlist::Zelto_Search& list, const std::function<void()>& act) {
    // Queued before ShowList blocks, the zero timer fires once the dialog's event loop runs. The
    // actions must close the dialog, or ShowList never returns.
    QTimer::singleShot(0, &list, act);
    list.ShowList();
}

int visibleRows(QTableWidget* grid) {
    int n = 0;
    // Filtered rows stay in the grid as hidden ones, so rowCount alone would count them too.
    for (int r = 0; r < grid->rowCount(); ++r)
        n += grid->isRowHidden(r) ? 0 : 1;
    return n;
}

} // namespace

class TestSearchList : public QObject {
    Q_OBJECT
private:
    searchlist::Zelto_Search* list = nullptr;
    // The edit box and grid are private members, reached here by the object names the constructor
    // gives them.
    QLineEdit* filter() { return list->findChild<QLineEdit*>(QStringLiteral("txt_Search")); }
    QTableWidget* grid() { return list->findChild<QTableWidget*>(QStringLiteral("Grid")); }

    // A list of codes and titles whose return field is the hidden key.
    void
    configure(const QString& sql = QStringLiteral("SELECT Code, Title, ItemID FROM Items WHERE Kind = ?"),
              const QVariantList& params = {1}) {
        list->setListConnection(db::shared());
        list->setListCaption(QStringLiteral("Items"));
        list->setListHeight(10500);
        list->setListWidth(14750);
        // The query goes first because it clears the parameters and columns; set later, it would
        // leave the list with neither.
        list->setListSQL(sql);
        list->setListParams(params);
        list->AddColumn(2000, QStringLiteral("Code"), QStringLiteral("Code"));
        list->AddColumn(8000, QStringLiteral("Title"), QStringLiteral("Title"));
        list->AddColumn(0, QStringLiteral("ItemID"), QStringLiteral("ItemID"));
        list->setReturnField(QStringLiteral("ItemID"));
        list->setSearchField(QStringLiteral("Title"));
        list->setShowField(QStringLiteral("Title"));
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openEmpty();
        db::exec(
            QStringLiteral("CREATE TABLE Items (ItemID INTEGER NOT NULL PRIMARY KEY, Code INTEGER NOT NULL, "
                           "Title VARCHAR(50) NOT NULL, Kind SMALLINT NOT NULL DEFAULT 0)"));
        // Apple and apricot share a prefix in different case, O'Hara carries a quote, and Avocado
        // has the other Kind, so it appears only if the bound value is not applied.
        const QVariantList rows[] = {{1, 10, QStringLiteral("Apple"), 1},
                                     {2, 11, QStringLiteral("apricot"), 1},
                                     {3, 12, QStringLiteral("Banana"), 1},
                                     {4, 13, QStringLiteral("O'Hara"), 1},
                                     {5, 14, QStringLiteral("Avocado"), 2}};
        for (const QVariantList& row : rows)
            db::exec(QStringLiteral("INSERT INTO Items (ItemID, Code, Title, Kind) VALUES (?, ?, ?, ?)"),
                     row);
        list = new searchlist::Zelto_Search;
    }
    // Runs after each test, failed ones included, so no dialog or choice reaches the next test.
    void cleanup() {
        delete list;
        list = nullptr;
    }

    void showsTheCallersColumnsAndBoundRows() {
        configure();
        // Starting at -1, a value no count can have, makes the test fail if the actions never ran.
        int rows = -1, columns = -1;
        bool keyHidden = false;
        QString caption;
        showWith(*list, [&] {
            rows = visibleRows(grid());
            columns = grid()->columnCount();
            keyHidden = grid()->isColumnHidden(2);
            caption = grid()->horizontalHeaderItem(1)->text();
            QTest::keyClick(filter(), Qt::Key_Escape);
        });
        QCOMPARE(rows, 4); // the Kind = 2 row is left out by the bound value
        QCOMPARE(columns, 3);
        QVERIFY(keyHidden);
        QCOMPARE(caption, QStringLiteral("Title"));
        QCOMPARE(list->columnCount(), 0); // dropped when the list closes
    }

    void filterAndChoose_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("visible");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("nothing typed: first row") << QString() << 0 << 4 << QStringLiteral("1");
        QTest::newRow("prefix ignoring case") << QStringLiteral("AP") << 0 << 2 << QStringLiteral("1");
        // "ap" leaves Apple and apricot with Apple selected; one Down moves to apricot, whose
        // ItemID is 2.
        QTest::newRow("arrow down in the box") << QStringLiteral("ap") << 1 << 2 << QStringLiteral("2");
        QTest::newRow("quote typed as text") << QStringLiteral("o'h") << 0 << 1 << QStringLiteral("4");
        // With no row selected Return chooses nothing, so the dialog is still open and the value
        // stays empty.
        QTest::newRow("no match chooses nothing") << QStringLiteral("zzz") << 0 << 0 << QString();
    }
    void filterAndChoose() {
        QFETCH(QString, typed);
        QFETCH(int, downs);
        QFETCH(int, visible);
        QFETCH(QString, chosen);
        configure();
        int shown = -1;
        bool stillOpen = false;
        showWith(*list, [&] {
            QTest::keyClicks(filter(), typed);
            shown = visibleRows(grid());
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(filter(), Qt::Key_Down);
            QTest::keyClick(filter(), Qt::Key_Return);
            // Accepting hides the dialog at once, although ShowList returns only after these
            // actions end, so visibility tells whether Return chose a row.
            stillOpen = list->isVisible();
            if (stillOpen)
                QTest::keyClick(filter(), Qt::Key_Escape);
        });
        QCOMPARE(shown, visible);
        QCOMPARE(list->SelectedValue(), chosen);
        QCOMPARE(stillOpen, chosen.isEmpty());
    }

    void doubleClickChooses() {
        configure();
        showWith(*list, [&] {
            QTableWidget* g = grid();
            // Row 2 is Banana, with ItemID 3. Column 1 is a visible cell to click; the choice
            // depends on the row alone.
            const QRect cell = g->visualRect(g->model()->index(2, 1));
            // A double click follows a first press, as a person's does.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
            // Closes the list if the double click did not, so a failure shows in the comparison
            // below instead of hanging the run.
            if (list->isVisible())
                list->reject();
        });
        QCOMPARE(list->SelectedValue(), QStringLiteral("3"));
    }

    void escapeCancels() {
        configure();
        // Replacing the query also drops the bound 1, which this text has no placeholder for, and
        // the three columns, so one is added again.
        list->setListSQL(QStringLiteral("SELECT Code, Title, ItemID FROM Items"));
        list->AddColumn(2000, QStringLiteral("Code"), QStringLiteral("Code"));
        list->setReturnField(QStringLiteral("Code"));
        showWith(*list, [&] { QTest::keyClick(filter(), Qt::Key_Return); }); // chooses 10
        QCOMPARE(list->SelectedValue(), QStringLiteral("10"));
        // Closing the list dropped its columns, while the query and return field remain for this
        // second showing.
        list->AddColumn(2000, QStringLiteral("Code"), QStringLiteral("Code"));
        // Escape goes to the grid this time; the event filter does not consume it, so it still
        // closes the dialog.
        showWith(*list, [&] { QTest::keyClick(grid(), Qt::Key_Escape); });
        QCOMPARE(list->SelectedValue(), QString()); // a closed list leaves no earlier choice behind
    }

    void failingQueryGivesAnEmptyList() {
        // The columns are still configured, so the list opens with headings and only the rows are
        // missing.
        configure(QStringLiteral("SELECT Code FROM NoSuchTable"), {});
        int rows = -1;
        showWith(*list, [&] {
            rows = grid()->rowCount();
            QTest::keyClick(filter(), Qt::Key_Return);
            if (list->isVisible())
                QTest::keyClick(filter(), Qt::Key_Escape);
        });
        QCOMPARE(rows, 0);
        QCOMPARE(list->SelectedValue(), QString());
    }

    void newQueryDropsEarlierColumns() {
        configure();
        // The list is never shown here, so the columns can only have been dropped by setListSQL,
        // not by closing.
        list->setListSQL(QStringLiteral("SELECT Code FROM Items"));
        QCOMPARE(list->columnCount(), 0);
        QVERIFY(list->ListParams().isEmpty());
    }
};

QTEST_MAIN(TestSearchList)
#include "tst_searchlist.moc"
