// The date boxes of the windows, typed as a person types a date: a click into the day, the month or
// the year, then digits the way the box shows them.
#include "frame/FormHelpers.h"
#include "platform/ui/DatePicker.h"
#include "tests/support/MsgBoxRecorder.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QtTest>

namespace {

// Where the part of a "dd-MMM-yyyy" text begins: the day, the month or the year.
// Keys as a row's name shows them.
QByteArray keysName(const char* keys) {
    // Turns the keys that would print as a line break or a gap into words, so a row's name stays
    // on one readable line: "20.01.26\n" becomes "20.01.26 Enter".
    return QByteArray(keys).replace('\n', " Enter").replace('\t', " Tab");
}

// Character offsets in a text such as "19-Dec-2026": the day starts at 0, the month at 3, the year
// at 7. Any other word counts as the year.
int partStart(const QString& part) {
    return part == QLatin1String("day") ? 0 : part == QLatin1String("month") ? 3 : 7;
}

// A click into the middle of a part of the box's text.
void clickPart(QDateEdit* box, const QString& part) {
    // The click needs a pixel, but the part is known only as a character offset. The text cursor
    // is moved there for a moment, its rectangle is read, and it is put back, so the click itself
    // is what chooses the part.
    auto* line = box->findChild<QLineEdit*>();
    QVERIFY(line);
    // One character past the start lies inside the part and not on the separator before it: the
    // month gives 3 + 1 = 4, between the "D" and the "e" of "Dec".
    const int at = partStart(part) + 1;
    const int saved = line->cursorPosition();
    line->setCursorPosition(at);
    const QRect cursor = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    line->setCursorPosition(saved);
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(cursor.center().x(), line->height() / 2));
}

// Types `keys` where the focus is: a tab is Tab, a line end Enter.
void typeKeys(const QString& keys) {
    // The focus widget is looked up again for each key, because a Tab may move the focus and the
    // keys after it belong to the new widget.
    for (const QChar c : keys) {
        if (c == QLatin1Char('\t'))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (c == QLatin1Char('\n'))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
}

} // namespace

// Both kinds of date box sit in one window that lives for the whole run, so every test function
// sets the starting date again before it types.
class TestDateBoxes : public QObject {
    Q_OBJECT

    QWidget m_window;
    // Both boxes are children of m_window, which deletes them; these pointers only borrow them.
    QDateEdit* m_document = nullptr;    // a document window's date
    ui::DatePicker* m_picker = nullptr; // a report window's date

private Q_SLOTS:
    void initTestCase() {
        auto* layout = new QHBoxLayout(&m_window);
        m_document = frame::MakeDateBox(&m_window, QStringLiteral("dtp_Date"));
        m_picker = new ui::DatePicker(&m_window);
        m_picker->setObjectName(QStringLiteral("dtp_From"));
        layout->addWidget(m_document);
        layout->addWidget(m_picker);
        m_window.resize(600, 60);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    // The test starts each row from 19-Dec-2026, so a row that types one part shows that the
    // others are kept: "11" in the month gives 19-Nov-2026.
    void typedAsShown_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("expected");
        for (const char* box : {"dtp_Date", "dtp_From"}) {
            // Puts the box's name before the row's, since the same rows are added once for each
            // box and would otherwise share their names.
            const auto row = [box](const char* what) -> QTestData& {
                return QTest::addRow("%s: %s", box, what);
            };
            const QString name = QString::fromLatin1(box);
            row("the month as digits")
                << name << QStringLiteral("month") << QStringLiteral("11") << QDate(2026, 11, 19);
            row("the month by its name")
                << name << QStringLiteral("month") << QStringLiteral("nov") << QDate(2026, 11, 19);
            row("a whole date after a click in the day")
                << name << QStringLiteral("day") << QStringLiteral("15112025") << QDate(2025, 11, 15);
            // No day begins with 5 and goes on to a second digit, and no month does so with 3, so
            // each part ends by itself: 5, then 3, then 2024.
            row("single digits that can take no other")
                << name << QStringLiteral("day") << QStringLiteral("532024") << QDate(2024, 3, 5);
            row("the year after a click in it")
                << name << QStringLiteral("year") << QStringLiteral("2025") << QDate(2025, 12, 19);
            // "25" could still be the start of a longer year, so a Tab ends the entry and it is
            // read as 2025.
            row("a two-digit year, then Tab")
                << name << QStringLiteral("year") << QStringLiteral("25\t") << QDate(2025, 12, 19);
            row("the day typed again")
                << name << QStringLiteral("day") << QStringLiteral("07") << QDate(2026, 12, 7);
            // A whole date as the box prints it, or with the month's number, from the day on.
            const QList<std::pair<const char*, QDate>> whole{
                {"20-Jan-2026", QDate(2026, 1, 20)},  {"20-jan-2026", QDate(2026, 1, 20)},
                {"20-JA-2026", QDate(2026, 1, 20)},   {"20-JAN-2026", QDate(2026, 1, 20)},
                {"30-Nov-2027", QDate(2027, 11, 30)}, {"20-01-2026", QDate(2026, 1, 20)},
                {"20/1/2026", QDate(2026, 1, 20)},    {"20.01.26\n", QDate(2026, 1, 20)},
                {"20-01-26\t", QDate(2026, 1, 20)},  {"20012026", QDate(2026, 1, 20)},
                {"200126\n", QDate(2026, 1, 20)},    {"5/3/24\n", QDate(2024, 3, 5)},
                {"1-ju-2026", QDate(2026, 6, 1)},     {"1-jul-2026", QDate(2026, 7, 1)},
                {"2 May 2026", QDate(2026, 5, 2)},    {"9-ma-2026", QDate(2026, 3, 9)},
                {"20 January 2026", QDate(2026, 1, 20)}, {"29-Feb-2028", QDate(2028, 2, 29)},
                {"31-12-2025", QDate(2025, 12, 31)},  {"31/1/2026", QDate(2026, 1, 31)},
            };
            // The name's temporary byte array lives until the end of the whole statement, long
            // enough for addRow to format it. Where a short month fits two names the earlier one
            // is expected: "ju" is June, not July, and "ma" is March, not May.
            for (const auto& [keys, date] : whole)
                row(keysName(keys).constData()) << name << QStringLiteral("day") << QString::fromLatin1(keys) << date;
        }
    }
    void typedAsShown() {
        QFETCH(QString, box);
        QFETCH(QString, part);
        QFETCH(QString, keys);
        QFETCH(QDate, expected);
        // The picker is a widget around a date edit; the click and the date checks go to that
        // inner edit, so both boxes are tested by the same code.
        auto* edit = box == QLatin1String("dtp_Date") ? m_document : m_picker->dateEdit();
        edit->setDate(QDate(2026, 12, 19));
        QVERIFY(edit->isVisible() && edit->isEnabled());
        m_window.activateWindow();
        clickPart(edit, part);
        // The focus may arrive only once the window system has made the window active, so this
        // waits; typing earlier could send keys to no widget at all.
        QTRY_VERIFY(edit->hasFocus());
        testsupport::MsgBoxRecorder messages;
        typeKeys(keys);
        // The messages themselves are printed on failure, which tells why the box refused the
        // keys.
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1String(" | "))));
        QCOMPARE(edit->date(), expected);
    }

    // A date the box cannot read, or one outside the box's dates, is told, and the box keeps the
    // date it had.
    void unreadableIsTold_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("told");
        const QString unread = QStringLiteral("could not be Read");
        for (const char* box : {"dtp_Date", "dtp_From"}) {
            const QString name = QString::fromLatin1(box);
            // The entries that end in Enter or Tab are full dates that do not exist, such as 29
            // February in 2026, which is no leap year. The others have no closing key, so the
            // message must come from the typing alone, as with "32" or "20-13".
            for (const char* keys : {"31-02-2026\n", "29-02-26\t", "31-Nov-2026\n", "20-13", "32", "20-x",
                                     "20-jx", "20-janx", "00", "20-00", "1-1-0000"})
                QTest::addRow("%s: %s", box, keysName(keys).constData()) << name << QString::fromLatin1(keys) << unread;
            // A real date but past the range the test sets, so the message has to name both ends
            // of that range.
            QTest::addRow("%s: after the last date", box)
                << name << QStringLiteral("20-01-2027\n") << QStringLiteral("from 01-Jan-2026 to 31-Dec-2026");
            // The two-digit year is read as 2025, which puts the date one day before the first one
            // allowed.
            QTest::addRow("%s: before the first date", box)
                << name << QStringLiteral("31-12-25\n") << QStringLiteral("from 01-Jan-2026 to 31-Dec-2026");
        }
    }
    void unreadableIsTold() {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, told);
        auto* edit = box == QLatin1String("dtp_Date") ? m_document : m_picker->dateEdit();
        // The range is set before the date, and 19-Dec-2026 lies inside it, so the box starts from
        // a value it accepts.
        edit->setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
        edit->setDate(QDate(2026, 12, 19));
        m_window.activateWindow();
        clickPart(edit, QStringLiteral("day"));
        QTRY_VERIFY(edit->hasFocus());
        testsupport::MsgBoxRecorder messages;
        typeKeys(keys);
        // The limits come off before the checks: a failed check returns at once and would leave
        // the range on a box that later rows share.
        edit->clearMaximumDate();
        edit->clearMinimumDate();
        // Exactly one message: neither the rest of the keys nor the closing key may tell the same
        // mistake twice.
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY2(messages.lastText().contains(told), qPrintable(messages.lastText()));
        QCOMPARE(edit->date(), QDate(2026, 12, 19));
        // The focus stays even where the last key was Tab, so the user can type the date again.
        QVERIFY(edit->hasFocus());
    }
};

// The application object has to exist before the test object, because the test holds a QWidget as
// a member.
QTEST_MAIN(TestDateBoxes)
#include "tst_dateboxes.moc"
