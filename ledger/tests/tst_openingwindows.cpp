// Both opening windows driven through their controls: the grid of a session's openings and the
// single-account window.
#include "frame/MainWindowServices.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/core/Refusal.h"
#include "ledger/Ledger.h"
#include "ledger/core/OpeningBalances.h"
#include "ledger/frm_AccOpening.h"
#include "ledger/frm_AccountsOpening.h"
#include "ledger/tests/OpeningFixture.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/report/Report.h"
#include "platform/searchlist/Zelto_Search.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace openingfixture;
using testsupport::MsgBoxRecorder;

namespace {
// The tests compare these messages whole, so spelling, doubled spaces and trailing dots must match
// what the windows show, character for character.
const QString kNoSession =
    QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.");
const QString kNoAccounts =
    QStringLiteral("No Accounts is  Defined. Please First Make At least One Account.");
const QString kEditQuestion = QStringLiteral("Are you sure you want to Edit this Record...");
const QString kCancelQuestion = QStringLiteral("Cancel the Current Voucher???");
const QString kMustSave = QStringLiteral("Current Entry Must be Save or Cancel ? ");
const QString kNothingChosen = QStringLiteral("Sorry, No Data Found to update...");
const QString kUpdated =
    QStringLiteral("This Selected Account Opening Balances has been successfully updated....");
const QString kNoData = QStringLiteral("No Data Found To Preview Report....");
using Services = testsupport::SearchListServices;

// While the list is open: records the column's cells, types the filter and chooses with Enter.
void chooseInList(searchlist::Zelto_Search& list, int column, const QString& typed, QStringList& offered) {
    // The timer is armed before the key that opens the list, because that key press does not
    // return until the list closes; the lambda then runs from the list's own event loop. It holds
    // offered by reference, so the caller's list of strings must outlive the choice.
    QTimer::singleShot(0, &list, [&list, column, typed, &offered] {
        auto* grid = list.findChild<QTableWidget*>(QStringLiteral("Grid"));
        for (int r = 0; r < grid->rowCount(); ++r)
            offered << grid->item(r, column)->text();
        // Sorted, so that callers can compare the offered cells without depending on the order the
        // list shows them in.
        offered.sort();
        auto* filter = list.findChild<QLineEdit*>(QStringLiteral("txt_Search"));
        QTest::keyClicks(filter, typed);
        QTest::keyClick(filter, Qt::Key_Return);
        // If Enter chose nothing and the list is still open, closing it here lets the key press
        // return, and the test fails on a comparison instead of hanging.
        if (list.isVisible())
            list.reject();
    });
}

} // namespace

// Each test gets its own schema, main window, message recorder and print sink from init(), then
// usually calls book() for data, opens one window by its registered name and drives its controls
// by object name. Results are read back from three places: the controls, the recorder and the
// stored rows. cleanup() undoes the global state, so tests can run in any order.
class TestOpeningWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Registered once for the whole run; open() and the MDI test create the windows from this
    // registry by name.
    void initTestCase() { ledger::registerForms(frame::FormRegistry::instance()); }

    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_main = std::make_unique<QWidget>();
        // AppSystem is given a bare pointer while m_main keeps ownership, so the widget must stay
        // alive until cleanup() has withdrawn it.
        appsystem::AppSystem::instance().setMainWindow(m_main.get());
        m_box = std::make_unique<MsgBoxRecorder>();
        m_printed.clear();
        // The sink takes ownership of each report, so a test can inspect it after the click on
        // Print has returned. The lambda holds this, which is why cleanup() puts an empty sink in
        // its place.
        ledger::setOpeningPrintSink(
            [this](std::unique_ptr<report::Report> r) { m_printed.push_back(std::move(r)); });
    }

    void cleanup() {
        // The pointer is already null when the window has deleted itself, as after a refused first
        // activation or a test that deleted it.
        if (m_form) {
            // With delete-on-close off, the explicit delete below is the one thing that destroys
            // the window.
            m_form->setAttribute(Qt::WA_DeleteOnClose, false);
            delete m_form.data();
        }
        // Withdrawn before the widget is destroyed, so that AppSystem does not keep a dangling
        // pointer.
        appsystem::AppSystem::instance().setMainWindow(nullptr);
        m_main.reset();
        m_box.reset();
        m_printed.clear();
        ledger::setOpeningPrintSink({});
        // The settings are global; without the reset, the session id loaded by one test's book()
        // would still be there for the next.
        frame::AppSettings = frame::AppSettingsRecord{};
    }

    void cleanupTestCase() { db::closeShared(); }

    // ---- Both windows -------------------------------------------------------------------------

    void firstActivationRefusesAnEmptyBook_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("withSession");
        QTest::addColumn<QString>("message");
        QTest::newRow("grid, no session") << "frm_AccountsOpening" << false << kNoSession;
        QTest::newRow("grid, no account") << "frm_AccountsOpening" << true << kNoAccounts;
        QTest::newRow("single, no session") << "frm_AccOpening" << false << kNoSession;
        QTest::newRow("single, no account") << "frm_AccOpening" << true << kNoAccounts;
    }
    void firstActivationRefusesAnEmptyBook() {
        QFETCH(QString, form);
        QFETCH(bool, withSession);
        QFETCH(QString, message);
        if (withSession) {
            addSession(QStringLiteral("2024-25"), QDate(2024, 7, 1), true);
            // The accounts that exist without book() are removed too, so that the session stands
            // alone and the check for accounts is the one that fails.
            db::exec(QStringLiteral("DELETE FROM Accounts"));
        }
        open(form);
        // The refused window goes away by itself, possibly only on a later pass of the event loop,
        // so the check polls until the QPointer turns null.
        QTRY_VERIFY(!m_form);
        QCOMPARE(m_box->texts(), QStringList{message});
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Information);
        // A refusal must come before the zero rows are added: the table is still empty afterwards.
        QCOMPARE(rowCount(QStringLiteral("SELECT COUNT(*) FROM SessionBalances")), 0);
    }

    // ---- The grid ------------------------------------------------------------------------------

    void gridOpensOnTheNewestSession() {
        book();
        db::exec(QStringLiteral("DELETE FROM SessionBalances"));
        // The row belongs to 2023-24, so the table is not empty although the newest session has no
        // rows. The count therefore stays at 1, the grid for 2024-25 is empty, and Edit is off
        // while Print stays on.
        setOpening(m_old, 120002, 44); // another session's row: the zero rows are not added again
        open(QStringLiteral("frm_AccountsOpening"));
        QCOMPARE(m_form->windowTitle(),
                 QString(60, QLatin1Char(' ')) + QStringLiteral("Accounts Opening Balances"));
        QCOMPARE(rowCount(QStringLiteral("SELECT COUNT(*) FROM SessionBalances")), 1);
        QVERIFY(m_box->texts().isEmpty());

        QCOMPARE(sessionList()->count(), 2);
        QCOMPARE(sessionList()->currentText(), QStringLiteral("2024-25"));
        QCOMPARE(sessionList()->itemText(1), QStringLiteral("2023-24"));
        QCOMPARE(grid()->rowCount(), 0);
        QVERIFY(!button("cmd_Edit")->isEnabled());
        QVERIFY(button("cmd_Print")->isEnabled());
    }

    void gridRunsTheZeroRowsOnAnEmptyTable() {
        book();
        db::exec(QStringLiteral("DELETE FROM SessionBalances"));
        open(QStringLiteral("frm_AccountsOpening"));
        // Each account gets a row, the General account 110000 included, although the grid below
        // shows only the three Detail accounts.
        QCOMPARE(
            rowCount(QStringLiteral("SELECT COUNT(*) FROM SessionBalances WHERE SessionID = ?"), {m_current}),
            rowCount(QStringLiteral("SELECT COUNT(*) FROM Accounts")));
        QCOMPARE(grid()->rowCount(), 3); // the Detail accounts
        QCOMPARE(text("txt_NetDebit"), QStringLiteral("0"));
        QVERIFY(button("cmd_Edit")->isEnabled());
    }

    void gridShowsTheCurrentSession() {
        book();
        openGrid();
        // Checked means ordered by account number; unchecked means ordered by title, as
        // orderBoxReordersTheGrid() shows.
        QVERIFY(checkBox("Chk_OrderBy")->isChecked());
        QCOMPARE(gridColumn(1), (QStringList{"120001", "120002", "120003"}));
        QCOMPARE(gridColumn(2), (QStringList{"Cash In Hand", "Zeta Bank", "Alpha Supplier"}));
        QCOMPARE(gridColumn(3), (QStringList{"1000", "250.25", "0"}));
        QCOMPARE(gridColumn(4), (QStringList{"0", "0", "300"}));
        // Column 0 repeats the account number and is hidden, so the visible columns start at 1:
        // number, title, debit, credit.
        QCOMPARE(gridColumn(0), gridColumn(1));
        QVERIFY(grid()->isColumnHidden(0));
        // The totals are the column sums: 1000 + 250.25 + 0 = 1250.25 on the debit side and 0 + 0
        // + 300 = 300 on the credit side.
        QCOMPARE(text("txt_NetDebit"), QStringLiteral("1250.25"));
        QCOMPARE(text("txt_NetCredit"), QStringLiteral("300"));
        QCOMPARE(form<ledger::frm_AccountsOpening>()->statusText(), QStringLiteral("2024-25"));
        QVERIFY(button("cmd_Edit")->isEnabled());
        QVERIFY(button("cmd_Print")->isEnabled());
        QVERIFY(button("cmd_Update")->isHidden());
        QCOMPARE(button("cmd_Close")->text(), QStringLiteral("&Close"));
        QVERIFY(hasFocus(button("cmd_Edit")));
    }

    void olderSessionIsShownAndPrintedButNotEdited() {
        book();
        openGrid();
        // The list runs from newest to oldest, so index 1 is 2023-24. Changing the index reloads
        // the grid at once, and Edit goes off because that session is not the current one.
        sessionList()->setCurrentIndex(1);
        QCOMPARE(form<ledger::frm_AccountsOpening>()->statusText(), QStringLiteral("2023-24"));
        QCOMPARE(gridColumn(2), QStringList{"Cash In Hand"});
        QCOMPARE(gridColumn(3), QStringList{"70"});
        QVERIFY(!button("cmd_Edit")->isEnabled());

        QTest::mouseClick(button("cmd_Print"), Qt::LeftButton);
        QCOMPARE(m_printed.size(), size_t(1));
        const report::Report& printed = *m_printed.front();
        QCOMPARE(printed.reportTitle(), QStringLiteral("Accounts Opening Balances of Current 2023-24"));
        // The grid's report carries the working date, even when an older session is printed.
        QCOMPARE(printed.FormulaFields().Item(2).Text.toString(),
                 QStringLiteral("Dated: ") + ledger::shortDate(frame::AppSettings.WorkingDate));
        QCOMPARE(printed.rows().rowCount(), 1);
        QCOMPARE(printed.rows().toList()[0][0].toString(), QStringLiteral("2023-24"));
        QVERIFY(button("cmd_Print")->isEnabled());
    }

    void sessionWithoutRowsPrintsTheNoDataMessage() {
        book();
        // Added after book() has loaded the settings, this session is the newest by date while
        // 2024-25 stays the current one. The grid opens on the newest, which has no rows.
        addSession(QStringLiteral("2025-26"), QDate(2025, 7, 1), false);
        openGrid();
        QCOMPARE(sessionList()->currentText(), QStringLiteral("2025-26"));
        QCOMPARE(grid()->rowCount(), 0);
        QVERIFY(!button("cmd_Edit")->isEnabled());
        QTest::mouseClick(button("cmd_Print"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kNoData});
        QVERIFY(m_printed.empty());
    }

    void orderBoxReordersTheGrid() {
        book();
        openGrid();
        // The box starts checked, so the first click switches to title order and the second goes
        // back to number order.
        QTest::mouseClick(checkBox("Chk_OrderBy"), Qt::LeftButton);
        QCOMPARE(gridColumn(2), (QStringList{"Alpha Supplier", "Cash In Hand", "Zeta Bank"}));
        QTest::mouseClick(checkBox("Chk_OrderBy"), Qt::LeftButton);
        QCOMPARE(gridColumn(1), (QStringList{"120001", "120002", "120003"}));
    }

    void editUpdatesTheOpenings() {
        book();
        openGrid();
        startEditing();
        QVERIFY(!button("cmd_Edit")->isEnabled());
        QVERIFY(!button("cmd_Print")->isEnabled());
        QVERIFY(!sessionList()->isEnabled());
        QVERIFY(button("cmd_Update")->isVisible());
        QCOMPARE(button("cmd_Close")->text(), QStringLiteral("&Cancel"));

        // Cash In Hand: debit 100, credit 40.
        typeInto(0, 3, QStringLiteral("100"));
        // 100 replaces the 1000 of Cash In Hand, and the total follows as soon as the cell is
        // left: 100 + 250.25 = 350.25.
        QCOMPARE(text("txt_NetDebit"), QStringLiteral("350.25"));
        QVERIFY(editor()->isVisible()); // moved on to the credit cell
        QTest::keyClicks(editor(), QStringLiteral("40"));
        QTest::keyClick(editor(), Qt::Key_Return);
        // Zeta Bank: debit emptied, credit 250.5.
        QCOMPARE(grid()->currentRow(), 1);
        QCOMPARE(grid()->currentColumn(), 3);
        // The editor opens with its whole text selected, so a single Backspace empties "250.25". A
        // cell left empty counts as 0.
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QCOMPARE(editor()->text(), QString());
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClicks(editor(), QStringLiteral("250.5"));
        QTest::keyClick(editor(), Qt::Key_Return);
        // Alpha Supplier: both emptied; from the last credit cell the focus goes to Update.
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QTest::keyClick(editor(), Qt::Key_Return);
        QTest::keyClick(editor(), Qt::Key_Backspace);
        QTest::keyClick(editor(), Qt::Key_Return);
        // Enter goes from debit to credit, then to the next row's debit. After the last credit
        // cell there is nowhere further to go, so the editor closes.
        QVERIFY(!editor()->isVisible());
        QVERIFY(hasFocus(button("cmd_Update")));
        // Debit is 100 + 0 + 0 = 100 and credit is 40 + 250.5 + 0 = 290.5.
        QCOMPARE(text("txt_NetDebit"), QStringLiteral("100"));
        QCOMPARE(text("txt_NetCredit"), QStringLiteral("290.5"));

        // The recorder still holds the question from startEditing(), so it is cleared to let the
        // next check see only what the save shows.
        m_box->clear();
        QTest::mouseClick(button("cmd_Update"), Qt::LeftButton);
        QVERIFY(m_box->texts().isEmpty()); // unequal totals, and still no message
        QCOMPARE(form<ledger::frm_AccountsOpening>()->mode(), ledger::frm_AccountsOpening::Mode::Browse);
        QVERIFY(button("cmd_Update")->isHidden());
        QVERIFY(sessionList()->isEnabled());
        QVERIFY(m_main->isEnabled());

        // With both sides filled, the signed opening is the debit, 100, and not the difference of
        // 60. With a debit of 0 it is the credit made negative, as for Zeta Bank: -250.5.
        const StoredOpening cash = stored(m_current, 120001);
        QCOMPARE(cash.opening, money("100"));
        QCOMPARE(cash.debit, money("100"));
        QCOMPARE(cash.credit, money("40"));
        const StoredOpening bank = stored(m_current, 120002);
        QCOMPARE(bank.opening, money("-250.5"));
        QCOMPARE(bank.debit, money("0"));
        QCOMPARE(bank.credit, money("250.5"));
        const StoredOpening supplier = stored(m_current, 120003);
        QCOMPARE(supplier.opening, money("0"));
        QCOMPARE(supplier.credit, money("0"));
        // The same account's row in the older session keeps its 70: the save writes to the current
        // session only.
        QCOMPARE(stored(m_old, 120001).opening, money("70"));
        // The grid reloads from the stored openings.
        QCOMPARE(gridColumn(3), (QStringList{"100", "0", "0"}));
        QCOMPARE(gridColumn(4), (QStringList{"0", "250.5", "0"}));
    }

    // Both workstations edit; the other saves Cash and the supplier meanwhile. This one's save, still
    // on the old grid, is refused with the documents' message, writes nothing, and the grid shows
    // the openings as they now stand.
    void staleGridSaveIsRefused() {
        book();
        openGrid();
        startEditing();
        typeInto(1, 3, QStringLiteral("5000"));
        // The checks inside the lambda return only from the lambda, so the outer comparison with
        // an empty string is what stops the test if the second workstation's run reports
        // something.
        QCOMPARE(testsupport::asSecondWorkstation([&] {
                     // Each entry is account, debit, credit, with an empty amount for the side not
                     // used: 100000 in the debit place is stored as 100000, and in the credit
                     // place as -100000.
                     const frame::WriteAnswer answer = ledger::updateSessionOpenings(
                         m_current, {{120001, money("100000"), {}}, {120003, {}, money("100000")}});
                     QVERIFY(!answer.refused && !answer.lost);
                 }),
                 QString());
        m_box->clear();
        QTest::mouseClick(button("cmd_Update"), Qt::LeftButton);
        QCOMPARE(m_box->texts(),
                 QStringList{frame::changedMeanwhile(QStringLiteral("record"), false).message});
        QCOMPARE(form<ledger::frm_AccountsOpening>()->mode(), ledger::frm_AccountsOpening::Mode::Browse);
        QCOMPARE(stored(m_current, 120001).opening, money("100000"));
        // Only this window changed Zeta Bank, yet its 5000 is not written either: the grid is
        // saved or refused as a whole.
        QCOMPARE(stored(m_current, 120002).opening, money("250.25"));
        QCOMPARE(stored(m_current, 120003).opening, money("-100000"));
        QCOMPARE(gridColumn(3), (QStringList{"100000", "250.25", "0"}));

        // Read again, the grid saves.
        startEditing();
        // The refusal reloaded the rows, so this edit starts from the other workstation's figures
        // and no longer conflicts with them.
        typeInto(1, 3, QStringLiteral("5000"));
        m_box->clear();
        QTest::mouseClick(button("cmd_Update"), Qt::LeftButton);
        QVERIFY(m_box->texts().isEmpty());
        QCOMPARE(stored(m_current, 120002).opening, money("5000"));
        QCOMPARE(stored(m_current, 120001).opening, money("100000"));
    }

    // The one-account window: the other workstation sets the account's opening after this one read
    // it; this one's update is refused and shows the opening as it now stands.
    void staleSingleUpdateIsRefused() {
        book();
        openSingle();
        // Choosing the title reads the account's opening, 250.25. That is the value the later
        // update is held against, so the other workstation's change must come after this line.
        titleList()->setCurrentIndex(titleList()->findText(QStringLiteral("Zeta Bank")));
        // Cleared first, because keyClicks() adds to the text at the cursor and does not replace
        // it.
        line("txt_Balance")->clear();
        QTest::keyClicks(line("txt_Balance"), QStringLiteral("75"));
        QCOMPARE(testsupport::asSecondWorkstation(
                     [&] { QVERIFY(!ledger::updateAccountOpening(m_current, 120002, money("10")).refused); }),
                 QString());
        QTest::mouseClick(button("Cmd_Update"), Qt::LeftButton);
        QCOMPARE(m_box->texts(),
                 QStringList{frame::changedMeanwhile(QStringLiteral("record"), false).message});
        QCOMPARE(stored(m_current, 120002).opening, money("10"));
        // The refused update puts the stored 10 in the box and keeps the account chosen, so the
        // second attempt below only has to type the amount again.
        QCOMPARE(line("txt_Balance")->text(), QStringLiteral("10"));
        m_box->clear();
        line("txt_Balance")->clear();
        QTest::keyClicks(line("txt_Balance"), QStringLiteral("75"));
        QTest::mouseClick(button("Cmd_Update"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kUpdated});
        QCOMPARE(stored(m_current, 120002).opening, money("75"));
    }

    void totalPastTheLargestAmountIsReported() {
        book();
        openGrid();
        startEditing();
        const QString half = QStringLiteral("500000000000000"); // two pass the largest amount
        typeInto(0, 3, half);
        // One such amount still fits: 500000000000000 plus Zeta Bank's 250.25.
        QCOMPARE(text("txt_NetDebit"), QStringLiteral("500000000000250.25"));
        // The credit of row 0 is left as it is; Enter moves the editor to the debit of row 1,
        // where the second amount replaces 250.25.
        QTest::keyClick(editor(), Qt::Key_Return);
        m_box->clear();
        QTest::keyClicks(editor(), half);
        // The debit total would now be 500000000000000 + 500000000000000 = 1000000000000000, which
        // is past the limit, and leaving the cell reports it.
        QTest::keyClick(editor(), Qt::Key_Return);
        QCOMPARE(m_box->texts().size(), 1);
        QVERIFY(
            m_box->texts().first().startsWith(QStringLiteral("The Opening Totals could not be Computed.")));
        // The total is left blank, so no stale or partial sum stays on show.
        QCOMPARE(text("txt_NetDebit"), QString());
    }

    void editorRefusesSignsAndNegatives() {
        book();
        openGrid();
        startEditing();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(2, 2));
        QVERIFY(!editor()->isVisible()); // the title is no amount
        clickCell(2, 4);
        QVERIFY(editor()->isVisible());
        QCOMPARE(editor()->text(), QStringLiteral("300"));
        QCOMPARE(editor()->selectedText(), QStringLiteral("300"));
        QCOMPARE(editor()->maxLength(), 18);
        // End drops the selection. Without it the first accepted character would replace "300"
        // instead of being added behind it.
        QTest::keyClick(editor(), Qt::Key_End);
        for (const char* refused : {"-", "+", " ", ",", "$", "a"})
            QTest::keyClicks(editor(), QString::fromLatin1(refused));
        QCOMPARE(editor()->text(), QStringLiteral("300"));
        QTest::keyClicks(editor(), QStringLiteral(".5"));
        QCOMPARE(editor()->text(), QStringLiteral("300.5"));
        // The text already holds one decimal point, so a second is refused.
        QTest::keyClicks(editor(), QStringLiteral("."));
        QCOMPARE(editor()->text(), QStringLiteral("300.5"));
        // setText() goes past the key filter, so this reaches the check on the text itself, which
        // turns a negative amount into 0.
        editor()->setText(QStringLiteral("-12"));
        QCOMPARE(editor()->text(), QStringLiteral("0"));

        // Escape closes the editor without storing its text: the cell keeps 300 although the
        // editor last held 0.
        QTest::keyClick(editor(), Qt::Key_Escape);
        QVERIFY(!editor()->isVisible());
        QCOMPARE(grid()->item(2, 4)->text(), QStringLiteral("300"));
    }

    void cancelAsksAndDiscards() {
        book();
        openGrid();
        startEditing();
        typeInto(0, 3, QStringLiteral("5"));
        // The typed 5 is in the grid but not yet in the database; that is what Cancel has to
        // discard.
        QCOMPARE(grid()->item(0, 3)->text(), QStringLiteral("5"));

        m_box->clear();
        m_box->answer(ui::MsgResult::No);
        QTest::mouseClick(button("cmd_Close"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kCancelQuestion});
        QCOMPARE(m_box->messages().first().title, QStringLiteral("Voucher Cancellation"));
        // The second button, No, is the default, so pressing Enter by habit does not throw the
        // entries away.
        QCOMPARE(m_box->messages().first().defaultButton, ui::MsgDefault::Second);
        QCOMPARE(form<ledger::frm_AccountsOpening>()->mode(), ledger::frm_AccountsOpening::Mode::Edit);

        // Closing the window while editing is refused.
        m_box->clear();
        // close() returns false because the window rejects the close event; it must still exist
        // and still be in Edit mode for the Cancel that follows.
        QVERIFY(!m_form->close());
        QCOMPARE(m_box->texts(), QStringList{kMustSave});
        QVERIFY(m_form);

        m_box->clear();
        m_box->answer(ui::MsgResult::Yes);
        QTest::mouseClick(button("cmd_Close"), Qt::LeftButton);
        QCOMPARE(form<ledger::frm_AccountsOpening>()->mode(), ledger::frm_AccountsOpening::Mode::Browse);
        // After Yes the grid shows the stored 1000 again instead of the typed 5.
        QCOMPARE(grid()->item(0, 3)->text(), QStringLiteral("1000"));
        QCOMPARE(stored(m_current, 120001).opening, money("1000"));
        QVERIFY(hasFocus(button("cmd_Close")));
        QCOMPARE(button("cmd_Close")->text(), QStringLiteral("&Close"));
        QVERIFY(m_form->close());
    }

    void editNeedsAYes() {
        book();
        openGrid();
        m_box->answer(ui::MsgResult::No);
        QTest::mouseClick(button("cmd_Edit"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kEditQuestion});
        QCOMPARE(m_box->messages().first().buttons, ui::MsgButtons::YesNo);
        QCOMPARE(m_box->messages().first().defaultButton, ui::MsgDefault::Second);
        QCOMPARE(form<ledger::frm_AccountsOpening>()->mode(), ledger::frm_AccountsOpening::Mode::Browse);
        // In Browse mode the same click that would open the editor on a debit cell does nothing.
        clickCell(0, 3);
        QVERIFY(!editor()->isVisible());
    }

    void laterActivationFocusesEdit() {
        book();
        QMdiArea area;
        // A second subwindow gives the activation somewhere to go, so that the tested window can
        // lose it and get it back.
        auto* other = area.addSubWindow(new QWidget);
        m_form = frame::FormRegistry::instance().create(QStringLiteral("frm_AccountsOpening"), nullptr);
        QMdiSubWindow* sub = area.addSubWindow(m_form);
        area.show();
        sub->show();
        other->show();
        QCoreApplication::processEvents();
        QVERIFY(form<ledger::frm_AccountsOpening>()->activated());
        area.setActiveSubWindow(other);
        // Focus is moved off Edit on purpose: finding it there again proves that the later
        // activation put it back.
        button("cmd_Print")->setFocus();
        area.setActiveSubWindow(sub);
        QVERIFY(hasFocus(button("cmd_Edit")));
        QCOMPARE(m_box->texts(), QStringList{}); // the first activation's checks do not run again
        // Deleted while the area is still alive, which leaves m_form null and nothing for
        // cleanup() to destroy.
        delete m_form.data();
    }

    void longGridOpensAtItsFirstRow() {
        book();
        for (int i = 0; i < 25; ++i) {
            // The number is padded to two digits, "Extra 00" to "Extra 24", so that the titles
            // sort in the same order as the account numbers 130001 to 130025.
            addAccount(130001 + i, QStringLiteral("Extra %1").arg(i, 2, 10, QLatin1Char('0')));
            setOpening(m_current, 130001 + i, i);
        }
        openGrid();
        // The 25 added accounts and the three from book() make 28 rows, which is meant to be more
        // than the grid can show at once.
        QCOMPARE(grid()->rowCount(), 28);
        QCOMPARE(grid()->verticalScrollBar()->value(), 0);
        QCOMPARE(grid()->rowAt(0), 0);
        // Ordered again by title, after a scroll to the end.
        grid()->scrollToBottom();
        // Reordering must bring the view back to the first row and not keep the scroll position
        // left by the line above.
        QTest::mouseClick(checkBox("Chk_OrderBy"), Qt::LeftButton);
        QCOMPARE(grid()->verticalScrollBar()->value(), 0);
        // And opened again.
        delete m_form.data();
        openGrid();
        QCOMPARE(grid()->verticalScrollBar()->value(), 0);
    }

    // ---- The single-account window ------------------------------------------------------------

    void singleWindowListsPostableAccounts() {
        book();
        // This is a Detail account like the others, but added with the last argument true, which
        // keeps it out of the title list. The General account is left out as well.
        addAccount(120004, QStringLiteral("Old Account"), QStringLiteral("Detail"), true);
        openSingle();
        QCOMPARE(m_form->windowTitle(), QStringLiteral(" Accounts Opening Balances Posting"));
        QStringList titles;
        for (int i = 0; i < titleList()->count(); ++i)
            titles << titleList()->itemText(i);
        QCOMPARE(titles, (QStringList{"Alpha Supplier", "Cash In Hand", "Zeta Bank"}));
        // Nothing is chosen at first, so an update has no account until the user picks one.
        QCOMPARE(titleList()->currentIndex(), -1);
        QVERIFY(hasFocus(line("txt_AccountNo")));
        QCOMPARE(line("txt_AccountNo")->maxLength(), 20);
        QCOMPARE(line("txt_Balance")->maxLength(), 9);
        QCOMPARE(button("Cmd_Update")->text(), QStringLiteral("&Opening Balance Update"));
    }

    void typedNumberChoosesTheAccount() {
        book();
        openSingle();
        // The number is looked up as it is typed; once the last digit completes 120003, the title
        // and both balances fill in.
        QTest::keyClicks(line("txt_AccountNo"), QStringLiteral("120003"));
        QCOMPARE(titleList()->currentText(), QStringLiteral("Alpha Supplier"));
        // This window shows one signed amount: the credit opening of 300 appears as -300.
        QCOMPARE(label("lbl_CurrentBalance")->text(), QStringLiteral("-300"));
        QCOMPARE(line("txt_Balance")->text(), QStringLiteral("-300"));
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("120003"));

        // One digit more names no account: nothing is chosen, the typed number stays.
        QTest::keyClicks(line("txt_AccountNo"), QStringLiteral("9"));
        QCOMPARE(titleList()->currentIndex(), -1);
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("1200039"));
        QCOMPARE(line("txt_Balance")->text(), QString());
        // With no account chosen, Update only shows its message; the account that was chosen a
        // moment before keeps its -300.
        QTest::mouseClick(button("Cmd_Update"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kNothingChosen});
        QCOMPARE(stored(m_current, 120003).opening, money("-300"));
    }

    void singleUpdateWritesAndClears_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("drAmount");
        QTest::addColumn<QString>("crAmount");
        // A negative amount goes to the credit side without its sign and a positive one to the
        // debit side; an empty box is stored as 0 on both.
        QTest::newRow("credit") << "-250.5"
                                << "-250.5"
                                << "0"
                                << "250.5";
        QTest::newRow("debit") << "500"
                               << "500"
                               << "500"
                               << "0";
        QTest::newRow("empty") << ""
                               << "0"
                               << "0"
                               << "0";
    }
    void singleUpdateWritesAndClears() {
        QFETCH(QString, typed);
        book();
        openSingle();
        titleList()->setCurrentIndex(titleList()->findText(QStringLiteral("Zeta Bank")));
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("120002"));
        QCOMPARE(line("txt_Balance")->text(), QStringLiteral("250.25"));
        line("txt_Balance")->clear();
        QTest::keyClicks(line("txt_Balance"), typed);
        // Confirms that the key filter let the whole amount through before it is saved.
        QCOMPARE(line("txt_Balance")->text(), typed);
        QTest::mouseClick(button("Cmd_Update"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kUpdated});
        const StoredOpening row = stored(m_current, 120002);
        // QTEST compares with the data column of that name. The amounts are compared as plain
        // text, so "250.5" must come back without added zeros.
        QTEST(row.opening.toPlainString(), "opening");
        QTEST(row.debit.toPlainString(), "drAmount");
        QTEST(row.credit.toPlainString(), "crAmount");
        // After a successful update the window is back in its opening state, with no account
        // chosen and the cursor in the number box, ready for the next one.
        QCOMPARE(titleList()->currentIndex(), -1);
        QCOMPARE(line("txt_AccountNo")->text(), QString());
        QCOMPARE(line("txt_Balance")->text(), QString());
        QCOMPARE(label("lbl_CurrentBalance")->text(), QString());
        QVERIFY(hasFocus(line("txt_AccountNo")));
    }

    void singleUpdateGivesAMissingRowItsOpening() {
        book();
        // No opening is set for this account in either session. The window shows 0 for it, and the
        // update stores 75 for the current session while the older one stays without a row.
        addAccount(120004, QStringLiteral("New Customer"));
        openSingle();
        QTest::keyClicks(line("txt_AccountNo"), QStringLiteral("120004"));
        QCOMPARE(titleList()->currentText(), QStringLiteral("New Customer"));
        QCOMPARE(line("txt_Balance")->text(), QStringLiteral("0"));
        line("txt_Balance")->clear();
        QTest::keyClicks(line("txt_Balance"), QStringLiteral("75"));
        QTest::mouseClick(button("Cmd_Update"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kUpdated});
        QCOMPARE(stored(m_current, 120004).opening, money("75"));
        QVERIFY(!stored(m_old, 120004).exists);
    }

    void f1OpensTheAccountSearchLists() {
        book();
        addAccount(120004, QStringLiteral("Old Account"), QStringLiteral("Detail"), true);
        // Declared before the window opens and alive to the end of the test, since both F1 presses
        // use its list.
        Services services;
        openSingle();
        QStringList offered;
        // Column 1 holds the titles here, while the typed filter is an account number; the filter
        // is not tied to the column being recorded.
        chooseInList(services.list, 1, QStringLiteral("120002"), offered);
        QTest::keyClick(line("txt_AccountNo"), Qt::Key_F1);
        QCOMPARE(offered, (QStringList{"Alpha Supplier", "Cash In Hand", "Zeta Bank"}));
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("120002"));
        QCOMPARE(titleList()->currentText(), QStringLiteral("Zeta Bank"));
        QCOMPARE(line("txt_Balance")->text(), QStringLiteral("250.25"));

        // chooseInList() appends, so the first list's titles must go before the second list is
        // recorded.
        offered.clear();
        // In the list opened from the title box the titles stand in column 0.
        chooseInList(services.list, 0, QStringLiteral("Alpha"), offered);
        // The key is sent to the combo's inner line edit, which is where the user types in an
        // editable combo.
        QTest::keyClick(titleList()->lineEdit(), Qt::Key_F1);
        QCOMPARE(offered, (QStringList{"Alpha Supplier", "Cash In Hand", "Zeta Bank"}));
        QCOMPARE(titleList()->currentText(), QStringLiteral("Alpha Supplier"));
        QCOMPARE(line("txt_AccountNo")->text(), QStringLiteral("120003"));
        QCOMPARE(line("txt_Balance")->text(), QStringLiteral("-300"));
    }

    void amountBoxKeyFilter() {
        book();
        openSingle();
        QLineEdit* amount = line("txt_Balance");
        // Of these keys the space, plus, comma, dollar and letter are dropped, leaving "-12.5".
        // Unlike the grid's editor this box takes a minus sign, because credit openings are
        // entered as negative amounts.
        QTest::keyClicks(amount, QStringLiteral("-1 +,$x2.5"));
        QCOMPARE(amount->text(), QStringLiteral("-12.5"));
    }

    void singlePrintCoversTheCurrentSession() {
        book();
        openSingle();
        QTest::mouseClick(button("Cmd_Print"), Qt::LeftButton);
        QCOMPARE(m_printed.size(), size_t(1));
        const report::Report& printed = *m_printed.front();
        QCOMPARE(printed.reportTitle(), QStringLiteral("Accounts Opening Balances of Current 2024-25"));
        // Here no space follows the colon, unlike in the grid's report, and the date is the one
        // 2024-25 was added with.
        QCOMPARE(printed.FormulaFields().Item(2).Text.toString(),
                 QStringLiteral("Dated:") + ledger::shortDate(QDate(2024, 7, 1)));
        // The General account 110000 also has an opening in this session but is not printed, which
        // leaves the three Detail accounts.
        QCOMPARE(printed.rows().rowCount(), 3);
        for (const QVariantList& row : printed.rows().toList())
            QCOMPARE(row[0].toString(), QStringLiteral("2024-25"));
        QVERIFY(button("Cmd_Print")->isEnabled());
    }

private:
    // Two sessions, the current one with three Detail accounts' openings.
    void book() {
        // Account 120001, Cash In Hand, is not added below although it gets openings: it is
        // already there without book().
        m_old = addSession(QStringLiteral("2023-24"), QDate(2023, 7, 1), false);
        m_current = addSession(QStringLiteral("2024-25"), QDate(2024, 7, 1), true);
        addAccount(120002, QStringLiteral("Zeta Bank"));
        addAccount(120003, QStringLiteral("Alpha Supplier"));
        addAccount(110000, QStringLiteral("Group"), QStringLiteral("General"));
        // The amounts are the signed opening, then debit, then credit. The supplier's 300 on the
        // credit side therefore goes with an opening of -300.
        setOpening(m_current, 120001, 1000, 1000, 0);
        setOpening(m_current, 120002, 250.25, 250.25, 0);
        setOpening(m_current, 120003, -300, 0, 300);
        setOpening(m_current, 110000, 0);
        setOpening(m_old, 120001, 70, 70, 0);
        frame::AppSettings = frame::AppSettingsRecord{};
        // Loaded only after the sessions are stored, because the current session's id is taken
        // from them; the check below makes sure that it was found.
        frame::LoadApplicationSettings();
        QCOMPARE(frame::AppSettings.SessionID, m_current);
    }

    // Processing events after show() lets the first activation run before the test looks at the
    // window. A failed QVERIFY in a helper returns from the helper only; the test itself goes on.
    void open(const QString& name) {
        m_form = frame::FormRegistry::instance().create(name, nullptr);
        QVERIFY(m_form);
        m_form->show();
        QCoreApplication::processEvents();
    }
    // book() must have run: on an empty book the window closes itself, and form() has no object
    // left to return.
    void openGrid() {
        open(QStringLiteral("frm_AccountsOpening"));
        QVERIFY(form<ledger::frm_AccountsOpening>()->activated());
    }
    void openSingle() {
        open(QStringLiteral("frm_AccOpening"));
        QVERIFY(form<ledger::frm_AccOpening>()->activated());
    }

    // Gives null when the window is gone or is of another class.
    template <typename T> T* form() const { return qobject_cast<T*>(m_form.data()); }
    template <typename T> T* child(const char* name) const {
        // Looked up by object name, so renaming a control breaks the tests at run time and not at
        // compile time. A missing control aborts the whole run, which lets callers use the result
        // without a null check.
        auto* w = m_form->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QLineEdit* line(const char* name) const { return child<QLineEdit>(name); }
    QLabel* label(const char* name) const { return child<QLabel>(name); }
    QCheckBox* checkBox(const char* name) const { return child<QCheckBox>(name); }
    QComboBox* sessionList() const { return child<QComboBox>("dbc_Session"); }
    QComboBox* titleList() const { return child<QComboBox>("dbc_AccountTitle"); }
    QTableWidget* grid() const { return child<QTableWidget>("Grid"); }
    // One line edit serves the amount cells in turn; whether it is visible tells whether a cell is
    // being edited.
    QLineEdit* editor() const { return line("txt_Grid"); }
    QString text(const char* name) const { return line(name)->text(); }

    // Reads the column from top to bottom, so comparisons also check the row order. A cell without
    // an item gives an empty string.
    QStringList gridColumn(int column) const {
        QStringList out;
        for (int row = 0; row < grid()->rowCount(); ++row)
            out << (grid()->item(row, column) ? grid()->item(row, column)->text() : QString());
        return out;
    }
    // The position is in viewport coordinates, so clicks must go to grid()->viewport(). The cell
    // must have an item.
    QPoint cellCentre(int row, int column) const {
        return grid()->visualItemRect(grid()->item(row, column)).center();
    }
    void clickCell(int row, int column) {
        // Making the cell current first lets the view scroll to it, so the centre worked out on
        // the next line is on screen.
        grid()->setCurrentCell(row, column);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(row, column));
    }
    void startEditing() {
        m_box->clear();
        // The answer must be in place before the click, since the question is asked and answered
        // while the click is being handled.
        m_box->answer(ui::MsgResult::Yes);
        QTest::mouseClick(button("cmd_Edit"), Qt::LeftButton);
        QCOMPARE(m_box->texts(), QStringList{kEditQuestion});
        QCOMPARE(form<ledger::frm_AccountsOpening>()->mode(), ledger::frm_AccountsOpening::Mode::Edit);
        QVERIFY(hasFocus(grid()));
    }
    // Opens the cell's editor, replaces its text and presses Enter.
    void typeInto(int row, int column, const QString& value) {
        clickCell(row, column);
        QVERIFY(editor()->isVisible());
        // The editor opens with its text selected, so the typed value replaces the old one. Enter
        // then stores it and moves the editor on to the next amount cell.
        QTest::keyClicks(editor(), value);
        QTest::keyClick(editor(), Qt::Key_Return);
    }
    // Asks the window for its own focus widget, not the application, so the result does not depend
    // on the desktop having made the window active. A child or focus proxy counts too, as when
    // focus sits inside a compound control.
    bool hasFocus(QWidget* w) const {
        QWidget* focused = m_form->focusWidget();
        return focused && (focused == w || w->isAncestorOf(focused) || w->focusProxy() == focused);
    }

    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<MsgBoxRecorder> m_box;
    // A QPointer, because the windows may delete themselves; it then turns null, which is how a
    // refused activation is detected.
    QPointer<QWidget> m_form;
    // Reports received by the sink, oldest first; init() and cleanup() both empty it.
    std::vector<std::unique_ptr<report::Report>> m_printed;
    // The session ids are set by book() and not reset by cleanup(), so only a test that has called
    // book() may use them.
    int m_old = 0;
    int m_current = 0;
};

// Builds the application object and runs the slots. The moc file is included below because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestOpeningWindows)
#include "tst_openingwindows.moc"
