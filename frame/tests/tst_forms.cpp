// The form bases on a tiny tool of their own: start checks, Escape and Enter wherever the focus
// is, the busy scope whatever the action throws, refusals and their focus.
#include "frame/forms/ToolForm.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "tests/support/Fixture.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// The first part of the message for a failed action; the database's own text follows it after an
// empty line.
const QString kFailed = QStringLiteral("The Probe could not be Run.");

// A small tool with one control of each kind whose keys are tested. Its members are public so that
// tests can set the work, read the counts and reach the controls directly.
class ProbeForm : public frame::ToolForm {
public:
    explicit ProbeForm(QList<frame::StartCheck> checks = {})
        : ToolForm({QStringLiteral("frm_Probe"), QStringLiteral(" Probe"), 6000, 4000},
                   {QStringLiteral("Probe"), QStringLiteral("cmd_Run"), QStringLiteral("&Run")}, nullptr),
          m_checks(std::move(checks)) {
        number = new QLineEdit(this);
        number->setObjectName(QStringLiteral("txt_Number"));
        list = new QComboBox(this);
        list->setObjectName(QStringLiteral("cbo_List"));
        list->setEditable(true);
        date = new QDateEdit(this);
        date->setObjectName(QStringLiteral("dtp_Date"));
        grid = new QTableWidget(1, 1, this);
        grid->setObjectName(QStringLiteral("Grid"));
        // The Escape test edits this cell and expects to find "cell" in it again.
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("cell")));
        flag = new QCheckBox(QStringLiteral("Flag"), this);
        flag->setObjectName(QStringLiteral("chk_Flag"));
        auto* fields = new QGridLayout;
        addLabelledRow(this, fields, 0, QStringLiteral("lbl_Number"), QStringLiteral("Number :"), number);
        addLabelledRow(this, fields, 1, QStringLiteral("lbl_List"), QStringLiteral("List :"), list);
        addLabelledRow(this, fields, 2, QStringLiteral("lbl_Date"), QStringLiteral("Date :"), date);
        fields->addWidget(grid, 3, 0, 1, 2);
        fields->addWidget(flag, 4, 1);
        layOutTool(fields);
        // Each call puts its second control right after its first, so the calls must run from the
        // front of the chain to the back. The check box comes before the grid although it was
        // created after it, and the Enter test relies on that order.
        setTabOrder(number, list);
        setTabOrder(list, date);
        setTabOrder(date, flag);
        setTabOrder(flag, grid);
        setTabOrder(grid, actionButton());
        setTabOrder(actionButton(), closeButton());
    }

    QLineEdit* number = nullptr;
    QComboBox* list = nullptr;
    QDateEdit* date = nullptr;
    QTableWidget* grid = nullptr;
    QCheckBox* flag = nullptr;
    // Does nothing unless a test replaces it, so pressing the button in other tests only raises
    // the count.
    std::function<void()> work = [] {};
    int firstActivations = 0;
    int actions = 0;

    // Hands the work to the base's runAction. It is public so that a test can call it without a
    // click, when an exception is meant to come out of it.
    bool act() { return runAction(kFailed, work); }

protected:
    QList<frame::StartCheck> startChecks() const override { return m_checks; }
    void firstActivation() override { ++firstActivations; }
    // Counts the press before the work runs, so one whose work fails is counted as well.
    void actionClicked() override {
        ++actions;
        act();
    }

private:
    QList<frame::StartCheck> m_checks;
};

// Takes the Enter of the control it watches, as a window's own account box does.
class EnterTaker : public QObject {
public:
    using QObject::QObject;
    int taken = 0;

protected:
    // The event's type is tested first, because the cast to QKeyEvent is valid only for key
    // events. Returning true ends the event here; all others pass on untouched.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !frame::isEnter(static_cast<QKeyEvent*>(event)))
            return false;
        ++taken;
        return true;
    }
};

} // namespace

class TestForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every test gets a new recorder and a plain widget registered as the main window. The busy
    // tests watch that widget being switched off and on.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_box = std::make_unique<testsupport::MsgBoxRecorder>();
        m_main = std::make_unique<QWidget>();
        appsystem::AppSystem::instance().setMainWindow(m_main.get());
    }

    // The order matters: the form goes first, while the main window and the recorder still exist,
    // and AppSystem lets go of the main window before it is destroyed. A form that has closed
    // itself, or went with its area, has left m_form null, and deleting null does nothing.
    void cleanup() {
        delete m_form.data();
        appsystem::AppSystem::instance().setMainWindow(nullptr);
        m_main.reset();
        m_box.reset();
    }

    void cleanupTestCase() { db::closeShared(); }

    // ---- Start checks ---------------------------------------------------------------------------

    void startChecksRefuseToOpen_data() {
        QTest::addColumn<bool>("withSession");
        QTest::addColumn<bool>("withWorkingDate");
        QTest::addColumn<QString>("message"); // empty: the window opens
        // The expected texts are read from the checks themselves, so a change of wording does not
        // break the rows.
        QTest::newRow("no session") << false << false << frame::EntryForm::sessionStarted().message;
        QTest::newRow("no working date") << true << false << frame::EntryForm::workingDateStarted().message;
        QTest::newRow("books ready") << true << true << QString();
    }
    void startChecksRefuseToOpen() {
        QFETCH(bool, withSession);
        QFETCH(bool, withWorkingDate);
        QFETCH(QString, message);
        // addCurrentSession is used where both session and working date must be there;
        // addSessionRow adds a session and leaves the working date missing.
        if (withWorkingDate)
            testsupport::fixture::addCurrentSession();
        else if (withSession)
            testsupport::fixture::addSessionRow(QStringLiteral("Session 2025"), true);
        // The order of the list decides what is told: with nothing set up, the session's message
        // is expected because its check stands first.
        auto* form =
            new ProbeForm({frame::EntryForm::sessionStarted(), frame::EntryForm::workingDateStarted(),
                           frame::EntryForm::accountDefined()});
        m_form = form;
        form->show();
        QCoreApplication::processEvents();
        if (message.isEmpty()) {
            QVERIFY(m_form);
            QCOMPARE(form->firstActivations, 1);
            QVERIFY(form->activated());
            QVERIFY(m_box->messages().isEmpty());
            return;
        }
        QCOMPARE(m_box->texts(), QStringList{message}); // the first missing row only
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Information);
        // The refused form deletes itself, though perhaps not before control returns to the event
        // loop, so the test waits for the pointer to turn null.
        QTRY_VERIFY(!m_form);
    }

    // A tool checks again each time it comes back to the front.
    void laterActivationChecksAgain() {
        // A check names a table and the message to show when that table has no row.
        const frame::StartCheck rule{QStringLiteral("TableRelationships"), QStringLiteral("No rule yet.")};
        // Emptied first, so the row inserted next is the only one, whatever the schema brought
        // with it.
        db::exec(QStringLiteral("DELETE FROM TableRelationships"));
        db::exec(QStringLiteral("INSERT INTO TableRelationships (TableName, PrimaryKey, ForeignTableName, "
                                "ForeignKey) VALUES ('A', 'AID', 'B', 'AID')"));
        QMdiArea area;
        auto* other = area.addSubWindow(new QWidget);
        auto* form = new ProbeForm({rule});
        m_form = form;
        QMdiSubWindow* sub = area.addSubWindow(form);
        area.show();
        sub->show();
        other->show();
        // Lets the pending show and activation events arrive before the count is read.
        QCoreApplication::processEvents();
        QCOMPARE(form->firstActivations, 1);
        area.setActiveSubWindow(other);
        area.setActiveSubWindow(sub);
        // Despite its name, a tool's firstActivation runs again on each return to the front: once
        // when shown and once after the switch away and back.
        QCOMPARE(form->firstActivations, 2);
        QVERIFY(m_box->messages().isEmpty());

        db::exec(QStringLiteral("DELETE FROM TableRelationships"));
        // The table is empty now, but an open form notices only when it is activated again, so the
        // other window is brought forward and then this one.
        area.setActiveSubWindow(other);
        area.setActiveSubWindow(sub);
        QCOMPARE(m_box->texts(), QStringList{rule.message});
        QTRY_VERIFY(!m_form);
    }

    // ---- Keys -----------------------------------------------------------------------------------

    void escapeClosesWhereverTheFocusIs_data() {
        QTest::addColumn<QString>("focus"); // a control; "" nothing; "sub" the child window itself
        QTest::newRow("text box") << "txt_Number";
        QTest::newRow("editable list") << "cbo_List";
        QTest::newRow("date box") << "dtp_Date";
        QTest::newRow("grid") << "Grid";
        QTest::newRow("action button") << "cmd_Run";
        QTest::newRow("nothing") << "";
        QTest::newRow("the child window") << "sub";
    }
    // The row "sub" puts the form in an MDI area and sends the key to the sub-window around it.
    // That is the form's parent, and unhandled keys travel from child to parent, so this Escape
    // would not reach the form by itself.
    void escapeClosesWhereverTheFocusIs() {
        QFETCH(QString, focus);
        QMdiArea area;
        auto* form = new ProbeForm;
        m_form = form;
        QMdiSubWindow* sub = nullptr;
        if (focus == QLatin1String("sub")) {
            sub = area.addSubWindow(form);
            area.show();
            sub->show();
        } else {
            form->show();
        }
        QCoreApplication::processEvents();
        // With no control named, the key goes to the form itself.
        QWidget* target = form;
        if (sub) {
            sub->setFocus();
            target = sub;
        } else if (!focus.isEmpty()) {
            target = focused(form->findChild<QWidget*>(focus));
        }
        QTest::keyClick(target, Qt::Key_Escape);
        QTRY_VERIFY(!m_form);
        QVERIFY(m_box->messages().isEmpty());
    }

    // A grid's cell editor and an open list keep their Escape: it ends the edit, not the window.
    void cellEditorKeepsItsEscape() {
        auto* form = new ProbeForm;
        m_form = form;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->grid->setCurrentCell(0, 0);
        // Opens the cell's editor, a line edit that the grid creates inside its viewport, which is
        // why it is searched for there.
        form->grid->editItem(form->grid->item(0, 0));
        auto* editor = form->grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Changes the text first, so the cell still reading "cell" shows that Escape dropped the
        // edit and did not store it.
        QTest::keyClicks(editor, QStringLiteral("x"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(m_form);
        QCOMPARE(form->grid->item(0, 0)->text(), QStringLiteral("cell"));
    }

    // The rows follow the tab order set in ProbeForm, one step at a time. An empty target stands
    // for the action button, where Enter presses instead of moving on.
    void enterMovesTheFocusOn_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("text box") << "txt_Number"
                                  << "cbo_List";
        QTest::newRow("editable list") << "cbo_List"
                                       << "dtp_Date";
        QTest::newRow("date box") << "dtp_Date"
                                  << "chk_Flag";
        QTest::newRow("check box") << "chk_Flag"
                                   << "Grid";
        // Pressed as a click presses it; the action then leaves the keyboard where a click would.
        QTest::newRow("a button presses") << "cmd_Run"
                                          << "";
    }
    void enterMovesTheFocusOn() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        auto* form = new ProbeForm;
        m_form = form;
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(focused(form->findChild<QWidget*>(from)), Qt::Key_Return);
        if (!to.isEmpty())
            QVERIFY2(holdsFocus(form, form->findChild<QWidget*>(to)),
                     qPrintable(form->focusWidget()->objectName()));
        // Enter in a field must not start the action as a default button would; only the row on
        // the button itself expects one.
        QCOMPARE(form->actions, to.isEmpty() ? 1 : 0);
        QCOMPARE(form->list->count(), 0); // Enter never adds the typed text to the list
    }

    // The control's own filter, installed after the base's, sees Enter first and may take it.
    void aControlsOwnFilterTakesEnterFirst() {
        auto* form = new ProbeForm;
        m_form = form;
        auto* taker = new EnterTaker(form);
        // Qt calls the filter installed last first, so this one sees the key before the filter of
        // the form base.
        form->number->installEventFilter(taker);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(focused(form->number), Qt::Key_Return);
        QCOMPARE(taker->taken, 1);
        // The focus has not moved, so the base did not act on the same Enter as well.
        QCOMPARE(form->focusWidget(), static_cast<QWidget*>(form->number));
    }

    // A child window stays centred in the area when it grows after it was shown, until the user
    // moves it.
    void childWindowStaysCentredAsItGrows() {
        QMainWindow main;
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(1000, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* form = new ProbeForm;
        m_form = form;
        QMdiSubWindow* sub = area->addSubWindow(form);
        sub->show();
        // Waits until the form has been activated, so that the position read next is the one it
        // opens with.
        QVERIFY(QTest::qWaitFor([&] { return form->activated(); }, 5000));
        // Worked out anew at each call, because the sub-window's size changes between the checks.
        const auto centred = [&] {
            const QSize client = area->viewport()->size();
            return QPoint((client.width() - sub->width()) / 2, (client.height() - sub->height()) / 2);
        };
        QCOMPARE(sub->pos(), centred());
        // As the main window fits a child window to its form's fixed size once it is shown.
        sub->resize(sub->width(), sub->height() + 23);
        // In an area 600 high, a window of 300 stands at 150; grown by 23 it must move up to (600
        // - 323) / 2 = 138.
        QCOMPARE(sub->pos(), centred());
        // A move away from the centre stands for the user dragging the window. From then on a
        // change of size must leave its position alone.
        sub->move(sub->pos() + QPoint(40, 30));
        const QPoint put = sub->pos();
        sub->resize(sub->width(), sub->height() + 23);
        QCOMPARE(sub->pos(), put);
    }

    // A text box clicked into selects its whole text, as Tab does, so that what is typed next
    // replaces it.
    void clickedTextBoxSelectsItsText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selected");
        // Several texts hold a comma, a point, a minus sign or a space, so selecting only the word
        // under the mouse would not be enough.
        QTest::newRow("whole number") << "50" << true;
        QTest::newRow("amount") << "1,250.50" << true;
        QTest::newRow("negative") << "-12.5" << true;
        QTest::newRow("words") << "Grain Market" << true;
        QTest::newRow("empty") << "" << false;
    }
    void clickedTextBoxSelectsItsText() {
        QFETCH(QString, text);
        QFETCH(bool, selected);
        auto* form = new ProbeForm;
        m_form = form;
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->number->setText(text);
        // The focus starts on another control, so it is the click that brings it to the box; a box
        // that already has it behaves differently, as tested below.
        form->closeButton()->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(form->number, Qt::LeftButton, {}, form->number->rect().center());
        QVERIFY(form->number->hasFocus());
        QCOMPARE(form->number->selectedText(), selected ? text : QString());
        // An empty box has nothing to select or replace, so its row ends here.
        if (!selected)
            return;
        // Typed over the selection: "50" becomes "60" and not "5060".
        QTest::keyClicks(form->number, QStringLiteral("60"));
        QCOMPARE(form->number->text(), QStringLiteral("60"));
        // setText leaves nothing selected, so a selection after the next click could come only
        // from the click.
        form->number->setText(text);
        // A second click in the box that has the focus places the caret as usual.
        QTest::mouseClick(form->number, Qt::LeftButton, {}, form->number->rect().center());
        QVERIFY(!form->number->hasSelectedText());
    }

    // A list filled once its window shows (the session lists) asks for the width of its longest row,
    // so that a layout with room shows the row whole.
    void listFilledAfterShowingAsksForItsRows() {
        auto* form = new ProbeForm;
        m_form = form;
        // Created before the form is shown and filled after it, so its size hint must not stay at
        // what it was while the list was empty.
        auto* sessions = new ui::DataCombo(form);
        sessions->setObjectName(QStringLiteral("dbc_Session"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QString longest = QStringLiteral("Session 2026-27 (closed)");
        // One row made by the query itself, with no table behind it. The cast gives the parameter
        // a type, and the 24 characters of the title fit its 40.
        sessions->setRows(
            db::Recordset::open(QStringLiteral("SELECT CAST(? AS VARCHAR(40)) AS Title, 1 AS ID"), {longest}),
            QStringLiteral("Title"), QStringLiteral("ID"));
        // Greater than the text alone, because the frame and the arrow need room beside it.
        QVERIFY(sessions->sizeHint().width() > sessions->fontMetrics().horizontalAdvance(longest));
    }

    // ---- Busy scope and the action ---------------------------------------------------------------

    void busyScopeRestoresWhateverIsThrown() {
        QPushButton held;
        QPushButton alreadyOff;
        alreadyOff.setEnabled(false);
        try {
            // The first argument is null, and the main window registered in init is still switched
            // off. The buttons in the list are held along with it.
            const frame::BusyScope scope(nullptr, {&held, &alreadyOff});
            QVERIFY(!m_main->isEnabled());
            QVERIFY(!held.isEnabled());
            // Leaves the block by an exception, so only the scope's destructor can switch things
            // on again.
            throw std::runtime_error("interrupted");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(m_main->isEnabled());
        QVERIFY(held.isEnabled());
        QVERIFY(!alreadyOff.isEnabled()); // back to what it was, not switched on
    }

    void actionRunsInsideTheBusyScope_data() {
        QTest::addColumn<int>("failure"); // 0 none, 1 the database refuses, 2 anything else
        QTest::newRow("done") << 0;
        QTest::newRow("database refuses") << 1;
        QTest::newRow("other exception") << 2;
    }
    void actionRunsInsideTheBusyScope() {
        QFETCH(int, failure);
        auto* form = new ProbeForm;
        m_form = form;
        bool heldDuringWork = false;
        // The state is noted while the work runs, since afterwards everything is enabled again and
        // would show nothing.
        form->work = [&] {
            heldDuringWork = !m_main->isEnabled() && !form->actionButton()->isEnabled() &&
                             !form->closeButton()->isEnabled();
            if (failure == 1)
                throw db::DbError(QStringLiteral("disk full"));
            if (failure == 2)
                throw std::logic_error("broken");
        };
        form->show();
        QCoreApplication::processEvents();
        bool passedThrough = false;
        if (failure == 2) {
            // Straight into the action: no exception may cross Qt's own frames.
            try {
                // runAction turns a database error into a message but lets other exceptions
                // through to its caller. Those are tested by a direct call, with a catch of the
                // test's own.
                form->act();
            } catch (const std::logic_error&) {
                passedThrough = true;
            }
        } else {
            // A real click, so the way from the button through actionClicked is covered where no
            // exception comes out.
            QTest::mouseClick(form->actionButton(), Qt::LeftButton);
        }
        QVERIFY(heldDuringWork);
        QCOMPARE(passedThrough, failure == 2);
        // The same for all three rows: however the work ended, the window and both buttons are on
        // again.
        QVERIFY(m_main->isEnabled());
        QVERIFY(form->actionButton()->isEnabled());
        QVERIFY(form->closeButton()->isEnabled());
        if (failure == 1) {
            // What the user was trying to do comes first, then the database's reason.
            QCOMPARE(m_box->texts(), QStringList{kFailed + QStringLiteral("\n\ndisk full")});
            QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Critical);
        } else {
            // Nothing is shown after success, nor for an exception that was passed on to the
            // caller.
            QVERIFY(m_box->messages().isEmpty());
        }
    }

    // ---- Refusals -------------------------------------------------------------------------------

    // The real box under a long title and a short text is wide enough for its title in a bold title
    // bar beside the bar's icon and buttons.
    void messageBoxShowsItsWholeTitle() {
        // Removes the recorder so that a real message box opens and can be measured; cleanup copes
        // with the empty pointer.
        m_box.reset();
        const QString title = QStringLiteral("Repetation Discouraged in Accounts Vouchers");
        int width = 0;
        // MsgBox blocks until it is answered, so this has to be queued before the call. It runs in
        // the box's own event loop, notes the width and presses OK; without it the test would
        // never return.
        QTimer::singleShot(0, this, [&width] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        ui::MsgBox(QStringLiteral("Saved."), ui::MsgButtons::OK, ui::MsgIcon::Information, title);
        // Measured with the font of a sub-window's title bar, made bold, as the title needs more
        // room in it. The 100 pixels added below are for the icon and the buttons.
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + 100,
                 qPrintable(QString::number(width)));
    }

    void refusalShowsAndFocusesItsControl_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QString>("expected"); // the control that holds the focus afterwards
        QTest::newRow("named control") << "dtp_Date" << false << "dtp_Date";
        // With no control named, or with one that is disabled, the focus is expected in the number
        // box, which held it before the refusal.
        QTest::newRow("no control named") << "" << false << "txt_Number";
        QTest::newRow("disabled control") << "dtp_Date" << true << "txt_Number";
    }
    void refusalShowsAndFocusesItsControl() {
        QFETCH(QString, focus);
        QFETCH(bool, disabled);
        QFETCH(QString, expected);
        auto* form = new ProbeForm;
        m_form = form;
        form->date->setEnabled(!disabled);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->number->setFocus();
        // The fields are the text, the title, the icon and the object name of the control to go
        // to.
        form->showRefusal({QStringLiteral("Please Enter a Valid Date."), QStringLiteral("Date Check"),
                           frame::MessageIcon::Exclamation, focus});
        QCOMPARE(m_box->texts(), QStringList{QStringLiteral("Please Enter a Valid Date.")});
        QCOMPARE(m_box->messages().first().title, QStringLiteral("Date Check"));
        QCOMPARE(m_box->messages().first().icon, ui::MsgIcon::Exclamation);
        QVERIFY(holdsFocus(form, form->findChild<QWidget*>(expected)));
    }

private:
    // Gives the control the focus; the widget that then receives the keys.
    static QWidget* focused(QWidget* control) {
        control->setFocus(Qt::TabFocusReason);
        QWidget* focus = control->window()->focusWidget();
        return focus ? focus : control;
    }
    // A control also counts as focused when a widget inside it has the focus. A missing control or
    // no focus at all gives false instead of a crash.
    static bool holdsFocus(QWidget* form, QWidget* control) {
        QWidget* focus = form->focusWidget();
        return focus && control && (focus == control || control->isAncestorOf(focus));
    }

    std::unique_ptr<testsupport::MsgBoxRecorder> m_box;
    std::unique_ptr<QWidget> m_main;
    // Turns null by itself when the form is destroyed. The tests take that as the sign that the
    // window has closed, and cleanup uses it to avoid deleting a form twice.
    QPointer<QWidget> m_form;
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
