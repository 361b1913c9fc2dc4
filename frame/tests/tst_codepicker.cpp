#include "frame/CodePicker.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/ui/DataCombo.h"
#include "tests/support/SearchListServices.h"
#include "tests/support/TestDb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

using Picker = frame::CodePicker;

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// A window of a code box, its list of two rows and two controls to route to.
struct Pair {
    QWidget window;
    QLineEdit* code = new QLineEdit(&window);
    ui::DataCombo* list = new ui::DataCombo(&window);
    QPushButton* next = new QPushButton(str("Next"), &window);
    QPushButton* listNext = new QPushButton(str("List next"), &window);
    Picker* picker = nullptr;
    int searches = 0;

    explicit Pair(Picker::Spec spec) {
        auto* layout = new QVBoxLayout(&window);
        list->setObjectName(str("list"));
        next->setObjectName(str("next"));
        listNext->setObjectName(str("listNext"));
        for (QWidget* w : std::initializer_list<QWidget*>{code, list, next, listNext})
            layout->addWidget(w);
        spec.keyOf = [](const QString& text) { return db::leadingKey(text); };
        spec.codeOf = [](qint64 key) { return QString::number(key); };
        spec.next = next;
        spec.listNext = listNext;
        picker = new Picker(code, list, std::move(spec), &window);
        picker->fill(str("SELECT 1 AS K, 'One' AS T UNION ALL SELECT 3000000000, 'Big'"), {}, str("T"),
                     str("K"));
        window.show();
        window.activateWindow();
    }
};

// A search of the list that, once shown, chooses its first row ("Big") or is closed without a choice.
std::function<void()> listSearch(searchlist::Zelto_Search& list, int& searches, bool choose) {
    return [&list, &searches, choose] {
        ++searches;
        list.setListConnection(db::shared());
        list.setListSQL(str("SELECT 'Big' AS T, 3000000000 AS K"));
        list.AddColumn(3000, str("T"), str("Title"));
        list.AddColumn(0, str("K"), str("Key"));
        list.setReturnField(str("K"));
        list.setSearchField(str("T"));
        QTimer::singleShot(0, &list, [&list, choose] {
            auto* box = list.findChild<QLineEdit*>(str("txt_Search"));
            QTest::keyClick(box, choose ? Qt::Key_Return : Qt::Key_Escape);
            if (list.isVisible())
                list.reject();
        });
        list.ShowList();
    };
}

} // namespace

// Keys beyond 32 bits stay whole from the list to the code box and back; a code that names no row
// chooses none (not the row its key would name cut to 32 bits), and Enter then routes to the list.
class TestCodePicker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
    }

    void typedCode_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("focus");
        QTest::newRow("key beyond 32 bits")
            << QStringLiteral("3000000000") << QStringLiteral("Big") << QStringLiteral("next");
        QTest::newRow("names nobody, would cut to 1")
            << QStringLiteral("4294967297") << QString() << QStringLiteral("list");
    }
    void typedCode() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, focus);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* code = new QLineEdit(&window);
        auto* list = new ui::DataCombo(&window);
        list->setObjectName(QStringLiteral("list"));
        auto* next = new QPushButton(QStringLiteral("Next"), &window);
        next->setObjectName(QStringLiteral("next"));
        for (QWidget* w : std::initializer_list<QWidget*>{code, list, next})
            layout->addWidget(w);
        frame::CodePicker::Spec spec;
        spec.keyOf = [](const QString& text) { return db::leadingKey(text); };
        spec.codeOf = [](qint64 key) { return QString::number(key); };
        spec.enter = frame::CodePicker::Enter::Route;
        spec.next = next;
        auto* picker = new frame::CodePicker(code, list, std::move(spec), &window);
        picker->fill(QStringLiteral("SELECT 1 AS K, 'One' AS T UNION ALL SELECT 3000000000, 'Big'"), {},
                     QStringLiteral("T"), QStringLiteral("K"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        code->setFocus();
        QTest::keyClicks(code, typed);
        QCOMPARE(list->currentText(), shown);
        QCOMPARE(picker->chosen(), shown.isEmpty() ? std::nullopt : std::optional<qint64>(3000000000LL));
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);

        picker->choose(3000000000LL);
        QCOMPARE(code->text(), QStringLiteral("3000000000"));
        QCOMPARE(list->currentText(), QStringLiteral("Big"));
    }

    // A list that follows only what the user picks keeps the code of a row set by the program; one
    // that follows its row writes it, but never over a code being typed.
    void followingTheList() {
        Picker::Spec picked;
        picked.follow = Picker::Follow::Picked;
        Pair a(picked);
        a.list->setBoundText(3000000000LL);
        QCOMPARE(a.code->text(), QString());
        Q_EMIT a.list->activated(a.list->currentIndex());
        QCOMPARE(a.code->text(), str("3000000000"));

        Picker::Spec row;
        row.follow = Picker::Follow::Row;
        Pair b(row);
        b.list->setBoundText(1);
        QCOMPARE(b.code->text(), str("1"));
        b.code->clear();
        QTest::keyClicks(b.code, str("03000000000"));
        QCOMPARE(b.list->currentText(), str("Big"));
        QCOMPARE(b.code->text(), str("03000000000"));
    }

    // The picker's own choice lets the list's signals out only when asked to.
    void listSignals_data() {
        QTest::addColumn<bool>("signals");
        QTest::newRow("held back") << false;
        QTest::newRow("let out") << true;
    }
    void listSignals() {
        QFETCH(bool, signals);
        Picker::Spec spec;
        spec.listSignals = signals;
        Pair pair(spec);
        int seen = 0;
        QObject::connect(pair.list, &QComboBox::currentIndexChanged, &pair.window, [&seen] { ++seen; });
        pair.picker->choose(3000000000LL);
        QCOMPARE(pair.code->text(), str("3000000000"));
        QCOMPARE(seen, signals ? 1 : 0);
    }

    // A search of the list: Enter while it names nothing routes a choice to its own next control; a
    // search closed without a choice leaves the pair or empties it; F1 in a list that names a row
    // searches unless the list searches only while empty.
    void listSearches_data() {
        QTest::addColumn<bool>("startChosen");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<bool>("clears");
        QTest::addColumn<bool>("whenChosen");
        QTest::addColumn<int>("searches");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Enter, chosen") << false << int(Qt::Key_Return) << true << false << true << 1
                                       << str("3000000000") << str("listNext");
        QTest::newRow("Enter, closed")
            << false << int(Qt::Key_Return) << false << false << true << 1 << QString() << str("list");
        QTest::newRow("F1, closed, kept")
            << true << int(Qt::Key_F1) << false << false << true << 1 << str("1") << str("list");
        QTest::newRow("F1, closed, cleared")
            << true << int(Qt::Key_F1) << false << true << true << 1 << QString() << str("list");
        QTest::newRow("F1 on a chosen row, not searched")
            << true << int(Qt::Key_F1) << true << false << false << 0 << str("1") << str("list");
        QTest::newRow("F1 on an empty list, searched")
            << false << int(Qt::Key_F1) << true << false << false << 1 << str("3000000000") << str("list");
    }
    void listSearches() {
        QFETCH(bool, startChosen);
        QFETCH(int, key);
        QFETCH(bool, choose);
        QFETCH(bool, clears);
        QFETCH(bool, whenChosen);
        testsupport::SearchListServices services;
        int searches = 0;
        Picker::Spec spec;
        spec.listSearch = listSearch(services.list, searches, choose);
        spec.afterListSearch = Picker::Then::RouteOnEnter;
        spec.emptySearchClears = clears;
        spec.listSearchWhenChosen = whenChosen;
        Pair pair(spec);
        QVERIFY(QTest::qWaitForWindowActive(&pair.window));
        pair.list->setFocus();
        if (startChosen)
            pair.picker->choose(1);
        QTest::keyClick(pair.list, Qt::Key(key));
        QTEST(searches, "searches");
        QTEST(pair.code->text(), "code");
        QFETCH(QString, focus);
        QTRY_COMPARE(pair.window.focusWidget() ? pair.window.focusWidget()->objectName() : QString(), focus);
    }

    // A list alone, without a code box: F1 searches it and the choice becomes its row; Enter on a row
    // it names is left to the form.
    void listAlone() {
        testsupport::SearchListServices services;
        int searches = 0;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new ui::DataCombo(&window);
        layout->addWidget(list);
        Picker::Spec spec;
        spec.listSearch = listSearch(services.list, searches, true);
        auto* picker = new Picker(nullptr, list, std::move(spec), &window);
        picker->fill(str("SELECT 1 AS K, 'One' AS T UNION ALL SELECT 3000000000, 'Big'"), {}, str("T"),
                     str("K"));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F1);
        QCOMPARE(searches, 1);
        QCOMPARE(list->currentText(), str("Big"));
        QCOMPARE(picker->chosen(), std::optional<qint64>(3000000000LL));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(searches, 1);
    }
};

QTEST_MAIN(TestCodePicker)
#include "tst_codepicker.moc"
