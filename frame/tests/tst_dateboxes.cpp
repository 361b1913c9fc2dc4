// The date boxes of the windows, typed as a person types a date: a click into the day, the month or
// the year, then digits the way the box shows them.
#include "frame/FormHelpers.h"
#include "platform/ui/DatePicker.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QtTest>

namespace {

// Where the part of a "dd-MMM-yyyy" text begins: the day, the month or the year.
int partStart(const QString& part) {
    return part == QLatin1String("day") ? 0 : part == QLatin1String("month") ? 3 : 7;
}

// A click into the middle of a part of the box's text.
void clickPart(QDateEdit* box, const QString& part) {
    auto* line = box->findChild<QLineEdit*>();
    QVERIFY(line);
    const int at = partStart(part) + 1;
    const int saved = line->cursorPosition();
    line->setCursorPosition(at);
    const QRect cursor = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    line->setCursorPosition(saved);
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(cursor.center().x(), line->height() / 2));
}

} // namespace

class TestDateBoxes : public QObject {
    Q_OBJECT

    QWidget m_window;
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

    void typedAsShown_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("expected");
        for (const char* box : {"dtp_Date", "dtp_From"}) {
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
            row("single digits that can take no other")
                << name << QStringLiteral("day") << QStringLiteral("532024") << QDate(2024, 3, 5);
            row("the year after a click in it")
                << name << QStringLiteral("year") << QStringLiteral("2025") << QDate(2025, 12, 19);
            row("a two-digit year, then Tab")
                << name << QStringLiteral("year") << QStringLiteral("25\t") << QDate(2025, 12, 19);
            row("the day typed again")
                << name << QStringLiteral("day") << QStringLiteral("07") << QDate(2026, 12, 7);
        }
    }
    void typedAsShown() {
        QFETCH(QString, box);
        QFETCH(QString, part);
        QFETCH(QString, keys);
        QFETCH(QDate, expected);
        auto* edit = box == QLatin1String("dtp_Date") ? m_document : m_picker->dateEdit();
        edit->setDate(QDate(2026, 12, 19));
        QVERIFY(edit->isVisible() && edit->isEnabled());
        m_window.activateWindow();
        clickPart(edit, part);
        QTRY_VERIFY(edit->hasFocus());
        for (const QChar c : keys) {
            if (c == QLatin1Char('\t'))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            else
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
        QCOMPARE(edit->date(), expected);
    }
};

QTEST_MAIN(TestDateBoxes)
#include "tst_dateboxes.moc"
