// An error that escapes an event handler ends at the program's application object: it is shown as
// the program's message, the handler's open transaction is rolled back, and the program goes on
// with the next event, the window still taking keys and clicks. Run under the program's own
// application object, as the program is.
#include "frame/Application.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <stdexcept>

namespace {

// What names the kind of error thrown, and How the way Qt comes to call the handler: inside a key
// event, inside a click's signal, or from a timer in the event loop.
enum class What { Database, LostServer, Standard, Unknown };
enum class How { Key, Click, Queued };

// Throws on every path, which [[noreturn]] promises to the compiler.
[[noreturn]] void raise(What what) {
    switch (what) {
    case What::Database:
        throw db::DbError(QStringLiteral("An amount came out larger than the program can hold."));
    case What::LostServer:
        // The code in the third argument marks the connection as lost. The row for it expects the
        // bare message, without the lead-in about unfinished work that the other rows have.
        throw db::DbError(QStringLiteral("The database server cannot be reached."), {},
                          QString::fromLatin1(db::kConnectionLostCode));
    case What::Standard:
        throw std::runtime_error("vector index out of range");
    case What::Unknown:
        // An int does not derive from std::exception, so only a catch-all handler can stop it.
        throw 7;
    }
    // Reached only by a value outside the enumerators. Without it the function could return, which
    // is undefined behaviour for a [[noreturn]] function.
    throw 0;
}

// A text box whose F5 runs the given handler.
class KeyBox : public QLineEdit {
public:
    // While this is empty, F5 goes to the line edit like any other key.
    std::function<void()> onF5;

protected:
    // The handler runs directly inside the key event, so what it throws leaves through this
    // function to whoever delivered the event.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F5 && onF5)
            onF5();
        else
            QLineEdit::keyPressEvent(event);
    }
};

} // namespace

// Lets the two enums travel in the test table's columns and come back through QFETCH. The macro
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(What)
Q_DECLARE_METATYPE(How)

class TestEventGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every row. The CREATE TABLE has no IF NOT EXISTS, so it relies on openWithSchema
    // leaving no guard_probe from the row before.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        db::exec(QStringLiteral("CREATE TABLE guard_probe (n INTEGER)"));
    }
    void cleanupTestCase() { db::closeShared(); }

    void escapedErrorIsShownAndTheProgramGoesOn_data() {
        QTest::addColumn<How>("how");
        QTest::addColumn<What>("what");
        QTest::addColumn<QString>("message");
        const QString undone = QStringLiteral("What was being done could not be finished.\n\n");
        QTest::newRow("database error from a key")
            << How::Key << What::Database << undone + "An amount came out larger than the program can hold.";
        QTest::newRow("database error from a click")
            << How::Click << What::Database
            << undone + "An amount came out larger than the program can hold.";
        // The handler is queued by a timer, so no widget's event function stands between it and
        // the event loop.
        QTest::newRow("lost server from a queued call")
            << How::Queued << What::LostServer << QStringLiteral("The database server cannot be reached.");
        QTest::newRow("program error from a click")
            << How::Click << What::Standard
            << undone + "An error inside the program: vector index out of range";
        QTest::newRow("unknown error from a key")
            << How::Key << What::Unknown << undone + "An unknown error inside the program.";
    }
    void escapedErrorIsShownAndTheProgramGoesOn() {
        QFETCH(How, how);
        QFETCH(What, what);
        QFETCH(QString, message);
        testsupport::MsgBoxRecorder messages;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new KeyBox;
        auto* button = new QPushButton(QStringLiteral("&Go"));
        layout->addWidget(box);
        layout->addWidget(button);
        int handled = 0;
        // The handler writes inside its transaction, then fails.
        const auto handler = [&] {
            // Counted before anything can throw, so a call that never returns is still counted.
            ++handled;
            // No path commits. The object is destroyed while the error unwinds, and the row count
            // of 0 checked below shows that the insert was undone with it.
            db::Transaction transaction;
            db::exec(QStringLiteral("INSERT INTO guard_probe (n) VALUES (1)"));
            raise(what);
        };
        box->onF5 = handler;
        connect(button, &QPushButton::clicked, &window, handler);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setFocus();

        // The second round shows that the first error left the event route and the database
        // connection fit for another transaction.
        for (int round = 1; round <= 2; ++round) {
            if (how == How::Key)
                QTest::keyClick(box, Qt::Key_F5);
            else if (how == How::Click)
                QTest::mouseClick(button, Qt::LeftButton);
            else
                QTimer::singleShot(0, &window, handler);
            // A key or click has run the handler by now, but the queued call runs only when the
            // event loop turns, which this wait allows.
            QTRY_COMPARE(handled, round);
            // One message for each error: after round 2 the list must hold the same text exactly
            // twice.
            QCOMPARE(messages.texts(), QStringList(round, message));
        }
        const ui::Message shown = messages.messages().first();
        QCOMPARE(shown.icon, ui::MsgIcon::Critical);
        QCOMPARE(shown.buttons, ui::MsgButtons::OK);
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM guard_probe")).toInt(), 0);

        // The window goes on: it takes typing, and a write afterwards stands.
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("still here"));
        QCOMPARE(box->text(), QStringLiteral("still here"));
        db::exec(QStringLiteral("INSERT INTO guard_probe (n) VALUES (2)"));
        // Only the later insert is there; the two failed ones left nothing behind.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM guard_probe")).toInt(), 1);
        QCOMPARE(messages.messages().size(), 2);
    }
};

// A main of its own in place of QTEST_MAIN, which would create a plain QApplication without the
// error handling under test. The result of qExec becomes the exit code, 0 when all passes.
int main(int argc, char** argv) {
    frame::Application app(argc, argv);
    TestEventGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eventguard.moc"
