// The main window: load step, first activation, status bar, pictures, the exit questions and the
// temporary files clean-up.
#include "DummyForms.h"
#include "frame/MainWindowServices.h"
#include "frame/core/AppSettings.h"
#include "frame/forms/EntryForm.h"
#include "frame/frm_Main.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "platform/menu/SmartMenu.h"
#include "platform/ui/TempFiles.h"
#include "platform/ui/Twips.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using frame::frm_Main;
using frametest::DummyForms;

namespace {

// The server name is read at the time of the call, so the expected text follows whatever server
// the tests run against. The double spaces belong to the caption, which is compared character by
// character.
QString expectedCaption() {
    return QStringLiteral("Zelto Accounts Server  ( Version : 1.0.32)  - Server :  ") +
           appsystem::AppSystem::instance().ServerName();
}

// Watches the program's end instead of ending the test.
struct EndWatch {
    QList<int> codes;
    // The window is given a callback that points back at this object, so an EndWatch has to be
    // declared before the window it watches and so be destroyed after it, as the tests below do.
    void attach(frm_Main& w) {
        w.setEndProgram([this](int code) { codes << code; });
    }
};

// A window whose only control comes on at its first activation, as a window that reads its record
// first.
class KeyProbe : public frame::EntryForm {
public:
    KeyProbe()
        : EntryForm({QStringLiteral("frm_KeyProbe"), QStringLiteral(" Key Probe"), 3000, 1500}, nullptr) {
        edit = new QPushButton(QStringLiteral("&Edit"), this);
        edit->setObjectName(QStringLiteral("cmd_Edit"));
        edit->setEnabled(false);
    }
    QPushButton* edit = nullptr;

protected:
    void firstActivation() override { edit->setEnabled(true); }
};

// A window with a box and a button whose letter is the main window's General menu's too.
class GoProbe : public frame::EntryForm {
public:
    GoProbe() : EntryForm({QStringLiteral("frm_GoProbe"), QStringLiteral(" Go Probe"), 3000, 1500}, nullptr) {
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txt_VNo"));
        go = new QPushButton(QStringLiteral("&Go"), this);
        go->setObjectName(QStringLiteral("cmd_GO"));
        go->move(0, 30);
        connect(go, &QPushButton::clicked, this, [this] { ++pressed; });
        // Installed after the form's own, as a document's number filter is: it sees keys first.
        box->installEventFilter(this);
    }
    QLineEdit* box = nullptr;
    QPushButton* go = nullptr;
    int pressed = 0;

protected:
    // A number box: what is not a digit is dropped.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only key presses of the box are judged. Keys without text pass on, and the empty check
        // also keeps at(0) from reading past the end. Returning true swallows the key, so a letter
        // that gets this far reaches neither the box nor the base class.
        if (watched == box && event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty() && !text.at(0).isDigit())
                return true;
        }
        return EntryForm::eventFilter(watched, event);
    }
};

// A window with one box, opened under its own name.
class WorkProbe : public frame::EntryForm {
public:
    explicit WorkProbe(const QString& name)
        : EntryForm({name, QStringLiteral(" ") + name, 3000, 1500}, nullptr) {
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txt_Work"));
    }
    QLineEdit* box = nullptr;
};

// The server ends the shared connection's session, as its restart does.
void dropSharedConnection() {
    // The process id has to be asked for on the shared connection itself, before it is cut, since
    // it names the server process behind that very session. The functions used here are
    // PostgreSQL's own, so this must not be run against another database.
    const qint64 pid = db::scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    const QString name = QStringLiteral("administrator");
    {
        // The inner block makes sure that the QSqlDatabase handle is gone before removeDatabase
        // runs: Qt expects no handle or query to be using a connection when it is removed.
        QSqlDatabase other = testsupport::openSecondConnection(name);
        db::scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}, other);
        // pg_terminate_backend only sends a signal, so the session can still be alive when the
        // call returns. Polling until its row has left pg_stat_activity means that the next
        // statement on the shared connection meets a session that has ended.
        while (db::scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}, other)
                   .toInt() > 0)
            QTest::qWait(20);
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// How a window's first load goes.
enum class Load { Fine, Throws, LosesItsServer, ReadsAfterADrop };

// A window that follows a menu key's rights and reads at its first activation.
class LoadProbe : public frame::EntryForm {
public:
    // The spec ties the window to the rights of mnuGeneralRegion and gives the sentence for a
    // failed load, which the test expects at the start of the message. The load kind is only
    // stored here and acted on at the first activation.
    explicit LoadProbe(Load load)
        : EntryForm({QStringLiteral("frm_LoadProbe"),
                     QStringLiteral(" Load Probe"),
                     3000,
                     1500,
                     frame::FormSpec{}.flags,
                     QStringLiteral("mnuGeneralRegion"),
                     {},
                     {},
                     QStringLiteral("The Probe could not be Loaded.")},
                    nullptr),
          m_load(load) {}
    // Kept for the class and not for the object, because a form that failed may be deleted before
    // the test looks. It lives through the whole run, so the test sets it back to 0 before opening
    // a form.
    static inline int shows = 0;

protected:
    void showEvent(QShowEvent* event) override {
        ++shows;
        EntryForm::showEvent(event);
    }
    void firstActivation() override {
        switch (m_load) {
        case Load::Fine:
            break;
        case Load::Throws:
            // The table does not exist, so the DbError leaves this method and telling the user is
            // up to the code that called the activation.
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM NoSuchTable"));
            break;
        case Load::LosesItsServer:
            // A step that reports its own failure and goes on, as a list filled on its own does.
            try {
                // The open transaction is what makes the loss final: the first update dies with
                // the session, so a new connection could not carry on from here. Both updates set
                // a column to its own value and change no data.
                db::Transaction tx;
                db::exec(QStringLiteral("UPDATE sec_RightsObjects SET ObjectId = ObjectId"));
                dropSharedConnection();
                db::exec(QStringLiteral("UPDATE sec_RightsObjects SET ObjectId = ObjectId"));
                tx.commit();
            } catch (const db::DbError& e) {
                // The error is dealt with here and does not leave the method, so the caller sees a
                // normal return. The window must still be closed, and the user told once, not a
                // second time for the same loss.
                reportDbError(QStringLiteral("The list could not be filled."), e);
            }
            break;
        case Load::ReadsAfterADrop:
            // No transaction is open at this point, so nothing is lost with the old session and
            // the read can be done on a reopened connection; the window is then expected to stay.
            dropSharedConnection();
            db::scalar(QStringLiteral("SELECT COUNT(*) FROM sec_RightsObjects"));
            break;
        }
    }

private:
    Load m_load;
};

} // namespace

// Needed so that Load can be a test data column and be fetched again. The macro has to stand
// outside of any namespace, so it follows the unnamed one.
Q_DECLARE_METATYPE(Load)

class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The form registry, the settings and the application path are shared by the whole process, so
    // they are reset here; otherwise a test could see the forms or the session title of the one
    // before.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        frame::FormRegistry::instance().clear();
        frame::AppSettings = frame::AppSettingsRecord{};
        appsystem::AppSystem::instance().setApplicationPath(QString());
    }
    // Runs after a failed test too, so a clock fixed by a test that stopped half-way does not
    // reach the next one.
    void cleanup() {
        frame::FormRegistry::instance().clear();
        db::clock::setFixed({});
        appsystem::AppSystem::instance().setApplicationPath(QString());
    }

    // Covers what the constructor alone must set up: the window is neither shown nor activated
    // here. The clock is fixed first because the date and time panels are already filled when the
    // constructor returns.
    void loadStepBeforeActivation() {
        db::clock::setFixed(QDateTime(QDate(2025, 12, 15), QTime(14, 5, 0)));
        frm_Main w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Munaro"));
        QCOMPARE(w.objectName(), QStringLiteral("frm_Main"));
        QVERIFY(w.findChild<QMdiArea*>("mdiArea"));
        QCOMPARE(w.findChild<menu::SmartMenu*>("SmartMenu"), w.smartMenu());
        QVERIFY(!w.activatedOnce());

        auto* bar = w.findChild<QStatusBar*>("sbStatusBar");
        QVERIFY(bar);
        // Widths are in twips and the panels count from 1, so Panel1 is checked against widths[0],
        // 3633, after conversion to pixels.
        const int widths[] = {3633, 5838, 1588, 970, 970, 970, 970};
        for (int i = 1; i <= 7; ++i) {
            auto* panel = bar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i));
            QVERIFY(panel);
            QCOMPARE(panel, w.statusPanel(i));
            QCOMPARE(panel->minimumWidth(), ui::twipsToPixels(widths[i - 1]));
        }
        QVERIFY(!w.statusPanel(1)->text().isEmpty());
        QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("Monday, 15 December, 2025"));
        QCOMPARE(w.statusPanel(3)->text(), QStringLiteral("2:05 PM"));
        for (int i = 4; i <= 7; ++i)
            QVERIFY(w.statusPanel(i)->text().isEmpty());

        w.setStatusText(QStringLiteral("Loading report..."));
        QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("Loading report..."));
    }

    void servicesReachTheMainWindow() {
        // The window is reachable as the service only while it exists. The inner block ends its
        // life before the last check, which expects a null pointer again and not one left pointing
        // at a destroyed window.
        QVERIFY(!frame::MainWindowServices::instance());
        DummyForms forms;
        forms.add("frm_CarrierInfo");
        {
            frm_Main w;
            frame::MainWindowServices* services = frame::MainWindowServices::instance();
            // The cast turns the window's address into that of its services base, which may differ
            // under multiple inheritance, before the two pointers are compared.
            QCOMPARE(services, static_cast<frame::MainWindowServices*>(&w));
            QCOMPARE(services->mainWindow(), &w);
            QCOMPARE(services->mdiArea(), w.findChild<QMdiArea*>("mdiArea"));
            services->setStatusText(QStringLiteral("x"));
            QCOMPARE(w.statusPanel(2)->text(), QStringLiteral("x"));
            QWidget* form = services->openForm("frm_CarrierInfo");
            QVERIFY(form);
            QCOMPARE(services->openForm("frm_CarrierInfo"), form);
            QVERIFY(!services->openForm("frm_NotThere"));
        }
        QVERIFY(!frame::MainWindowServices::instance());
    }

    // The two lists share some keys but not all: formGraphicsMedium2 is in img_Desktop1 and must
    // not be found through img_Desktop. Keys are case-sensitive, so reportgraphics finds nothing,
    // and a miss gives a null picture, not an error.
    void pictureLists_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("exists");
        for (const char* key :
             {"formGraphicsSmall", "formGraphicsMedium", "formGraphicsLarge", "reportGraphics"})
            QTest::addRow("img_Desktop %s", key) << "img_Desktop" << key << true;
        for (const char* key :
             {"formGraphicsSmall", "formGraphicsLarge2", "formGraphicsLarge", "formGraphicsMedium2",
              "formGraphicsMedium", "formGraphicsMedium3", "reportGraphics"})
            QTest::addRow("img_Desktop1 %s", key) << "img_Desktop1" << key << true;
        QTest::newRow("not in img_Desktop") << "img_Desktop"
                                            << "formGraphicsMedium2" << false;
        QTest::newRow("unknown list") << "img_Other"
                                      << "formGraphicsSmall" << false;
        QTest::newRow("key case") << "img_Desktop1"
                                  << "reportgraphics" << false;
    }
    void pictureLists() {
        QFETCH(QString, list);
        QFETCH(QString, key);
        QFETCH(bool, exists);
        frm_Main w;
        QCOMPARE(!w.picture(list, key).isNull(), exists);
    }

    void backgroundPicture_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("used");
        QImage image(16, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        QTest::newRow("a picture") << png << true;
        QTest::newRow("not a picture") << QByteArray("plain text") << false;
        QTest::newRow("missing") << QByteArray() << false;
    }
    void backgroundPicture() {
        QFETCH(QByteArray, content);
        QFETCH(bool, used);
        QTemporaryDir folder;
        if (!content.isEmpty()) {
            // The file is called main.jpg but holds PNG bytes, so the picture counts as used only
            // if its format is told from the content. For empty content no file is written at all,
            // which is the missing case.
            QFile file(folder.filePath("main.jpg"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // Set before the window is built, because the background is checked straight after
        // construction with no activation in between. The file has been closed by then, as the
        // QFile ended with its block.
        appsystem::AppSystem::instance().setApplicationPath(folder.path());
        frm_Main w;
        const QBrush background = w.mdiArea()->background();
        if (used) {
            QCOMPARE(background.texture().size(), QSize(16, 8));
        } else {
            QCOMPARE(background.style(), Qt::LinearGradientPattern);
        }
    }

    void firstActivationRunsOnce() {
        testsupport::MsgBoxRecorder box;
        db::exec("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) VALUES (?, "
                 "?, ?, 1)",
                 {QStringLiteral("2025 - 2026"), QDate(2025, 7, 1), QDate(2026, 6, 30)});
        DummyForms forms;
        forms.add("FrmSessionClosing");
        frm_Main w;
        w.Form_Activate();
        QVERIFY(w.activatedOnce());
        QCOMPARE(w.windowTitle(), expectedCaption());
        QCOMPARE(frame::AppSettings.SessionTitle, QStringLiteral("2025 - 2026"));
        QCOMPARE(forms["FrmSessionClosing"].created, 0);

        // A later activation loads nothing and writes no caption.
        w.setWindowTitle(QStringLiteral("changed"));
        // Both values are marked by hand; a second load would write them over with the caption and
        // the session title from the database.
        frame::AppSettings.SessionTitle = QStringLiteral("kept");
        w.Form_Activate();
        QCOMPARE(w.windowTitle(), QStringLiteral("changed"));
        QCOMPARE(frame::AppSettings.SessionTitle, QStringLiteral("kept"));
        QVERIFY(box.messages().isEmpty());
    }

    void activationEventRunsTheFirstActivation() {
        frm_Main w;
        // Clears whatever state the window was built with, then waits for a real activation. The
        // step may run a little after the window becomes active, so it is polled for.
        w.setWindowState(Qt::WindowNoState);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTRY_VERIFY(w.activatedOnce());
        QCOMPARE(w.windowTitle(), expectedCaption());
    }

    void emptySessionInfoOpensTheFirstSessionWindow() {
        // The first-session window reads the settings while it loads: they are loaded by then.
        QString titleSeen;
        DummyForms forms;
        // The callback notes the title at the moment the form is being created; checking the
        // settings only afterwards would not show whether they were loaded in time.
        forms.add("FrmSessionClosing", [&titleSeen] { titleSeen = frame::AppSettings.SessionTitle; });
        const int year = db::clock::today().year();
        frm_Main w;
        w.Form_Activate();
        QCOMPARE(forms["FrmSessionClosing"].created, 1);
        // With no session inserted, the first one is expected to start in today's year: 2025 gives
        // the title 2025 - 2026.
        QCOMPARE(titleSeen, QStringLiteral("%1 - %2").arg(year).arg(year + 1));
        QCOMPARE(frame::AppSettings.SessionID, 1);

        QWidget* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("FrmSessionClosing") && top->isVisible())
                window = top;
        QVERIFY(window);
        QVERIFY(window->isWindow());
        QVERIFY(!window->parentWidget()); // not disabled along with the main window
        QVERIFY(w.mdiArea()->subWindowList().isEmpty());

        w.Form_Activate();
        QCOMPARE(forms["FrmSessionClosing"].created, 1);
    }

    void shutDown_data() {
        QTest::addColumn<ui::MsgResult>("answer");
        QTest::newRow("yes") << ui::MsgResult::Yes;
        QTest::newRow("no") << ui::MsgResult::No;
    }
    void shutDown() {
        QFETCH(ui::MsgResult, answer);
        const QString temp = ui::runTempFolder();
        QVERIFY(QDir(temp).exists());
        DummyForms forms;
        forms.add("frm_JournalVoucher");
        testsupport::MsgBoxRecorder box;
        box.answer(answer);
        EndWatch end;
        frm_Main w;
        end.attach(w);
        w.show();
        w.SmartMenu_ItemClick("mnuAccJV");
        w.SmartMenu_ItemClick("mnu_General_ShutDown");

        QCOMPARE(box.messages().size(), 1);
        const ui::Message m = box.messages().first();
        QCOMPARE(m.text, QStringLiteral("Are You Sure You Want to Exit....."));
        QCOMPARE(m.title, QStringLiteral("Exit Confirmation"));
        QCOMPARE(m.icon, ui::MsgIcon::Question);
        QCOMPARE(m.buttons, ui::MsgButtons::YesNo);
        const bool yes = answer == ui::MsgResult::Yes;
        // Yes requests one end with code 0 and clears the temporary folder; No does neither.
        QCOMPARE(end.codes, yes ? QList<int>{0} : QList<int>{});
        QCOMPARE(QDir(temp).exists(), !yes);
        // Shut Down ends at once: the open child windows' close steps do not run.
        QCOMPARE(forms["frm_JournalVoucher"].closeSteps, 0);
        // The child is still there even after Yes, since EndWatch only notes the end and the
        // process goes on. The folder is cleared by hand afterwards because after No it still
        // exists.
        QVERIFY(w.subWindowOf("frm_JournalVoucher"));
        ui::ClearTempFiles();
    }

    // Ctrl+W asks to shut down wherever the focus is, a child window's control too.
    void shutDownShortcutFromAChildWindow() {
        DummyForms forms;
        forms.add("frm_JournalVoucher");
        testsupport::MsgBoxRecorder box;
        box.answer(ui::MsgResult::No);
        frm_Main w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.SmartMenu_ItemClick("mnuAccJV");
        QMdiSubWindow* sub = w.subWindowOf("frm_JournalVoucher");
        QVERIFY(sub);
        // The box is added after the form was shown, and Qt does not show such a late child by
        // itself, so it needs show() before it can take the focus. The key goes to this box and
        // not to the window, which proves that the shortcut works from inside a child.
        auto* field = new QLineEdit(sub->widget());
        field->show();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(box.texts(), QStringList{QStringLiteral("Are You Sure You Want to Exit.....")});
    }

    // A window takes the keyboard when it opens, even when its controls only come on at its first
    // activation; and its Escape is its own also when the focus is in the main window.
    void childWindowTakesTheKeyboard() {
        frame::FormRegistry::instance().add(QStringLiteral("frm_KeyProbe"),
                                            [](QWidget*) -> QWidget* { return new KeyProbe; });
        frm_Main w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* form = dynamic_cast<KeyProbe*>(w.openForm(QStringLiteral("frm_KeyProbe")));
        QVERIFY(form);
        QTRY_VERIFY(form->activated());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->edit));

        w.setFocus();
        // The main window itself has the focus now, yet Escape must close the child. The subwindow
        // may go only after more events have run, so its absence is polled for.
        QTest::keyClick(&w, Qt::Key_Escape);
        QTRY_VERIFY(!w.subWindowOf(QStringLiteral("frm_KeyProbe")));
    }

    // Closing a child window brings back the one the user worked in before it, whatever the order
    // the windows were opened in, whether the window is closed by its close box or closes itself (as
    // Ok does); closing a window behind the active one leaves the active one where it is. Steps:
    // "open X", "work X" (the user clicks into X's box), "close X" (the close box), "quit X" (the
    // form closes itself); after each close, the window expected active.
    void closingBringsBackTheWindowBefore_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("active");
        const auto list = [](const char* text) { return QString::fromUtf8(text).split(QLatin1Char(',')); };
        QTest::newRow("the one opened from") << list("open A,open B,open C,quit C") << list("B");
        QTest::newRow("the one opened from, close box") << list("open A,open B,open C,close C") << list("B");
        QTest::newRow("worked in last") << list("open A,open B,open C,work A,work C,close C") << list("A");
        // The window worked in last comes first: after B, A, C the order is C, A, B, so quitting C
        // brings back A and closing A brings back B.
        QTest::newRow("one after another")
            << list("open A,open B,open C,work B,work A,work C,quit C,close A") << list("A,B");
        QTest::newRow("behind the active")
            << list("open A,open B,open C,work A,close B,quit C") << list("A,A");
        // A is worked in last, so quitting it returns to C, the window active before that click,
        // and quitting C returns to B.
        QTest::newRow("first opened last")
            << list("open A,open B,open C,work A,quit A,quit C") << list("C,B");
    }
    void closingBringsBackTheWindowBefore() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, active);
        for (const char* name : {"A", "B", "C"}) {
            const QString form = QStringLiteral("frm_") + QString::fromUtf8(name);
            frame::FormRegistry::instance().add(form,
                                                [form](QWidget*) -> QWidget* { return new WorkProbe(form); });
        }
        testsupport::MsgBoxRecorder box;
        frm_Main w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QStringList seen;
        for (const QString& step : steps) {
            // A step is a verb and a letter: "open A" becomes the verb open and the form frm_A.
            const QString form = QStringLiteral("frm_") + step.section(QLatin1Char(' '), 1);
            const QString verb = step.section(QLatin1Char(' '), 0, 0);
            if (verb == QStringLiteral("open")) {
                auto* probe = dynamic_cast<WorkProbe*>(w.openForm(form));
                QVERIFY(probe);
                QTRY_VERIFY(probe->activated());
                continue;
            }
            QMdiSubWindow* sub = w.subWindowOf(form);
            QVERIFY2(sub, qPrintable(form));
            auto* probe = static_cast<WorkProbe*>(sub->widget());
            if (verb == QStringLiteral("work")) {
                QTest::mouseClick(probe->box, Qt::LeftButton);
                QTRY_COMPARE(w.mdiArea()->activeSubWindow(), sub);
                continue;
            }
            // The two ways out start at different objects: the close box closes the subwindow with
            // the form in it, while the form's own close has to take its subwindow along.
            if (verb == QStringLiteral("close"))
                sub->close();
            else
                probe->close();
            QTRY_VERIFY(!w.subWindowOf(form));
            // Activation may go on shifting for a moment after the window has gone; the pause lets
            // it settle so that the final active window is noted, not one in passing.
            QTest::qWait(20);
            QMdiSubWindow* now = w.mdiArea()->activeSubWindow();
            seen << (now ? now->widget()->objectName().mid(4) : QString());
            // The keyboard is in the window that came back.
            QVERIFY(now && now->isAncestorOf(QApplication::focusWidget()));
        }
        QCOMPARE(seen, active);
    }

    // Alt and a letter that a button of the active child window underlines presses that button, also
    // where a menu of the main window has the same letter; while the button is off, the menu's.
    void childWindowsLetterBeforeTheMenus_data() {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("button on") << true;
        QTest::newRow("button off") << false;
    }
    void childWindowsLetterBeforeTheMenus() {
        QFETCH(bool, enabled);
        frame::FormRegistry::instance().add(QStringLiteral("frm_GoProbe"),
                                            [](QWidget*) -> QWidget* { return new GoProbe; });
        frm_Main w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* form = dynamic_cast<GoProbe*>(w.openForm(QStringLiteral("frm_GoProbe")));
        QVERIFY(form);
        QTRY_VERIFY(form->activated());
        form->go->setEnabled(enabled);
        form->box->setFocus();
        QTest::keyClicks(form->box, QStringLiteral("12"));
        QTest::keyClick(form->box, Qt::Key_G, Qt::AltModifier);
        // An opened menu shows as the active popup. It is noted and closed at once, so that it
        // does not keep hold of the keyboard; only whether it was there is compared later.
        QWidget* popup = QApplication::activePopupWidget();
        if (popup)
            popup->close();
        QTest::qWait(200); // a pressed button lets go
        // Exactly one of the two may react: the button on gives one press and no menu, the button
        // off no press and a menu. The box still reads 12, so the G was not typed into it either
        // way.
        QCOMPARE(form->pressed, enabled ? 1 : 0);
        QCOMPARE(popup != nullptr, !enabled);
        QCOMPARE(form->box->text(), QStringLiteral("12"));
    }

    // A window whose rights or first load could not be read is told once and does not stay open;
    // the rights unread, it is never shown at all. A load that read on after the server dropped the
    // connection opened again lost nothing and opens.
    void windowThatFailedToLoadDoesNotOpen_data() {
        QTest::addColumn<bool>("rightsUnreadable");
        QTest::addColumn<Load>("load");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("stays");
        QTest::newRow("rights") << true << Load::Fine << QStringLiteral("The Rights could not be Read.")
                                << false;
        QTest::newRow("first load") << false << Load::Throws
                                    << QStringLiteral("The Probe could not be Loaded.") << false;
        // These two rows cut the session with PostgreSQL's own functions, so they are left out for
        // another database.
        if (testsupport::target() == testsupport::Target::PostgreSQL) {
            QTest::newRow("load losing its server")
                << false << Load::LosesItsServer
                << QStringLiteral("The connection to the database server was lost") << false;
            QTest::newRow("load reading after a drop") << false << Load::ReadsAfterADrop << QString() << true;
        }
    }
    void windowThatFailedToLoadDoesNotOpen() {
        QFETCH(bool, rightsUnreadable);
        QFETCH(Load, load);
        QFETCH(QString, told);
        QFETCH(bool, stays);
        if (rightsUnreadable)
            db::exec(QStringLiteral("ALTER TABLE sec_RightsObjects RENAME TO sec_RightsObjectsAway"));
        LoadProbe::shows = 0;
        frame::FormRegistry::instance().add(QStringLiteral("frm_LoadProbe"),
                                            [load](QWidget*) -> QWidget* { return new LoadProbe(load); });
        testsupport::MsgBoxRecorder box;
        frm_Main w;
        w.show();
        // QPointer becomes null when the form is deleted, which can happen once events run. That
        // is why the wait below asks opened first and touches probe only while the form still
        // exists and is visible.
        QPointer<QWidget> opened = w.openForm(QStringLiteral("frm_LoadProbe"));
        // Unread rights are noticed before openForm returns, which then gives null; a failing load
        // is noticed later, at the activation, so the form is still handed over here.
        QCOMPARE(!opened.isNull(), !rightsUnreadable);
        auto* probe = dynamic_cast<LoadProbe*>(opened.data());
        QTRY_VERIFY(!opened || !opened->isVisible() || probe->activated());
        QCoreApplication::processEvents();
        // processEvents may leave deletions asked for with deleteLater waiting, so they are sent
        // explicitly; otherwise a closed subwindow could still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w.subWindowOf(QStringLiteral("frm_LoadProbe")) != nullptr, stays);
        QCOMPARE(box.texts().size(), told.isEmpty() ? 0 : 1);
        // Only the start is compared, so the message may go on with details. An empty expectation
        // fits any text, so for that row the count of 0 above does the checking.
        QVERIFY2(box.lastText().startsWith(told), qPrintable(box.lastText()));
        QCOMPARE(LoadProbe::shows, rightsUnreadable ? 0 : 1);
        int visible = 0;
        for (QMdiSubWindow* sub : w.findChild<QMdiArea*>()->subWindowList())
            visible += sub->isVisible() ? 1 : 0;
        QCOMPARE(visible, stays ? 1 : 0);
    }

    // Closing a maximised child window leaves the others as they were.
    void closingAMaximisedChildKeepsTheOthersSize() {
        DummyForms forms;
        forms.add("frm_JournalVoucher");
        frm_Main w;
        w.show();
        w.SmartMenu_ItemClick("mnuAccJV");
        QMdiSubWindow* form = w.subWindowOf("frm_JournalVoucher");
        QVERIFY(form);
        auto* preview = w.mdiArea()->addSubWindow(new QWidget);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        // By default an MDI area maximises the next window it activates when the active one was
        // maximised. The journal voucher must come back as the active window without taking on
        // that state.
        preview->showMaximized();
        w.mdiArea()->setActiveSubWindow(preview);
        preview->close();
        QTRY_COMPARE(w.mdiArea()->activeSubWindow(), form);
        QVERIFY(!form->isMaximized());
    }

    void closingTheMainWindow_data() {
        QTest::addColumn<ui::MsgResult>("answer");
        QTest::newRow("yes") << ui::MsgResult::Yes;
        QTest::newRow("no") << ui::MsgResult::No;
    }
    void closingTheMainWindow() {
        QFETCH(ui::MsgResult, answer);
        const QString temp = ui::runTempFolder();
        DummyForms forms;
        forms.add("frm_JournalVoucher");
        forms.add("frm_CashPaymentVoucher");
        testsupport::MsgBoxRecorder box; // restores the real box at the end
        EndWatch end;
        frm_Main w;
        end.attach(w);
        w.show();
        w.SmartMenu_ItemClick("mnuAccJV");
        w.SmartMenu_ItemClick("mnuAccCPV");
        // The question comes after the children have closed.
        int childrenOpenAtQuestion = -1;
        QList<ui::Message> asked;
        // This responder takes the place of the recorder's own, since the children have to be
        // counted while the question is being asked. The messages are therefore collected in
        // asked.
        ui::setMsgBoxResponder([&](const ui::Message& m) {
            childrenOpenAtQuestion = static_cast<int>(w.mdiArea()->subWindowList().size());
            asked << m;
            return answer;
        });
        const bool closed = w.close();

        const bool yes = answer == ui::MsgResult::Yes;
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Are You Sure You Want To Exit....."));
        QCOMPARE(asked[0].title, QStringLiteral("Exit Confirmation"));
        QCOMPARE(asked[0].icon, ui::MsgIcon::Question);
        QCOMPARE(asked[0].buttons, ui::MsgButtons::YesNo);
        // The count starts at -1, so 0 proves both that the question came and that no child was
        // open by then.
        QCOMPARE(childrenOpenAtQuestion, 0);
        // Unlike Shut Down, closing the window runs the close steps of both children, once each,
        // and does so even if the answer is then No.
        QCOMPARE(forms["frm_JournalVoucher"].closeSteps, 1);
        QCOMPARE(forms["frm_CashPaymentVoucher"].closeSteps, 1);
        QCOMPARE(closed, yes);
        QCOMPARE(w.isVisible(), !yes); // No leaves the main window open, its children closed
        QVERIFY(w.mdiArea()->subWindowList().isEmpty());
        QCOMPARE(end.codes, yes ? QList<int>{0} : QList<int>{});
        QCOMPARE(QDir(temp).exists(), !yes);
        ui::ClearTempFiles();
    }

    void childRefusingToCloseStopsTheClosing() {
        DummyForms forms;
        // The refusing form is opened first, so it is asked first and the second one must be left
        // untouched.
        forms.add("frm_JournalVoucher").refuseClose = true;
        forms.add("frm_CashPaymentVoucher");
        testsupport::MsgBoxRecorder box;
        EndWatch end;
        frm_Main w;
        end.attach(w);
        w.show();
        w.SmartMenu_ItemClick("mnuAccJV");
        w.SmartMenu_ItemClick("mnuAccCPV");
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QVERIFY(box.messages().isEmpty());
        QVERIFY(end.codes.isEmpty());
        QVERIFY(w.subWindowOf("frm_JournalVoucher"));
        QVERIFY(w.subWindowOf("frm_CashPaymentVoucher")); // the one after the refusal was not asked
        QCOMPARE(forms["frm_CashPaymentVoucher"].closeSteps, 0);
        forms["frm_JournalVoucher"].refuseClose = false;
    }

    void clearTempFilesRemovesOnlyOurFolder() {
        const QString ours = ui::runTempFolder();
        QVERIFY(!ours.isEmpty());
        QCOMPARE(ui::runTempFolder(), ours); // one folder for the run
        // A file and a subfolder are put in, so the clean-up has to remove the folder with its
        // contents; removing an empty folder would not be enough.
        QFile report(QDir(ours).filePath("preview1.tmp"));
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.write("x");
        report.close();
        QDir(ours).mkdir("sub");

        QTemporaryDir neighbour; // another program's temporary files beside ours
        QFile other(neighbour.filePath("other.tmp"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();

        ui::ClearTempFiles();
        QVERIFY(!QDir(ours).exists());
        QVERIFY(QFile::exists(neighbour.filePath("other.tmp")));
        ui::ClearTempFiles(); // nothing left to remove: still no failure

        // After a clean-up the next call must hand out a folder that exists, not just the
        // remembered path of the removed one.
        const QString next = ui::runTempFolder();
        QVERIFY(QDir(next).exists());
        ui::ClearTempFiles();
    }

    void aboutWindow() {
        frame::AppSettings.CompanyName = QStringLiteral("Al-Noor Traders");
        frame::AppSettings.LetterHeadFooter = QStringLiteral("Grain Market, Okara");
        frm_Main w;
        w.show();
        w.SmartMenu_ItemClick("mnuUtil_frmAbout");
        QMdiSubWindow* sub = w.subWindowOf("frm_About");
        QVERIFY(sub);
        QWidget* about = sub->widget();
        QCOMPARE(about->windowTitle(), QStringLiteral("About ") + ui::applicationTitle());
        QCOMPARE(about->findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Version 1.0.32"));
        QCOMPARE(about->findChild<QLabel*>("lbl_COMPANY")->text(), QStringLiteral("Al-Noor Traders"));
        QCOMPARE(about->findChild<QLabel*>("lbl_COMPANYFooter")->text(),
                 QStringLiteral("Grain Market, Okara"));
        QCOMPARE(about->size(), QSize(ui::twipsToPixels(8235), ui::twipsToPixels(5715)));
        QVERIFY(about->findChild<QPushButton*>("cmdOK"));

        // Escape, Return and the OK button each have to close the window. It is opened anew in
        // between, which also shows that a closed window can be opened again.
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(!w.subWindowOf("frm_About"));
        w.SmartMenu_ItemClick("mnuUtil_frmAbout");
        QTest::keyClick(w.subWindowOf("frm_About")->widget(), Qt::Key_Return);
        QTRY_VERIFY(!w.subWindowOf("frm_About"));
        w.SmartMenu_ItemClick("mnuUtil_frmAbout");
        QTest::mouseClick(w.subWindowOf("frm_About")->widget()->findChild<QPushButton*>("cmdOK"),
                          Qt::LeftButton);
        QTRY_VERIFY(!w.subWindowOf("frm_About"));
    }
};

// The tests need widgets, so the macro has to start a QApplication. The moc output included after
// it supplies the meta-object code of a class declared in a source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
