#include "frame/CodePicker.h"
#include "platform/db/Numbers.h"
#include "platform/ui/DataCombo.h"
#include "tests/support/TestDb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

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
};

QTEST_MAIN(TestCodePicker)
#include "tst_codepicker.moc"
