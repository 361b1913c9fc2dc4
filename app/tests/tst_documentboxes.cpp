// Every document window keeps whole what the program writes into its boxes: a box's length limits
// what a user types, and a value one character past it, written as a computed amount is, is shown
// whole.
#include "app/tests/AllForms.h"
#include "frame/core/FormRegistry.h"
#include "frame/forms/DocumentForm.h"
#include "platform/ui/TypingLimit.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"

#include <QLineEdit>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

constexpr int kUnlimited = 32767; // a text box's own limit

} // namespace

class TestDocumentBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { apptest::registerAllForms(); }
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
    }
    void cleanupTestCase() { db::closeShared(); }

    void valuesPastEveryBoxKeptWhole() {
        testsupport::MsgBoxRecorder box;
        QList<QString> names = frame::FormRegistry::instance().names();
        std::sort(names.begin(), names.end());
        int documents = 0;
        for (const QString& name : names) {
            std::unique_ptr<QWidget> form(frame::FormRegistry::instance().create(name));
            if (!qobject_cast<frame::DocumentForm*>(form.get()))
                continue;
            ++documents;
            for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
                const int limit = ui::typingLimit(edit);
                if (limit >= kUnlimited || edit->objectName().isEmpty())
                    continue;
                const QString longer(limit + 1, QLatin1Char('7'));
                edit->setText(longer);
                QVERIFY2(edit->text() == longer, qPrintable(name + QLatin1Char('.') + edit->objectName() +
                                                            QLatin1String(" shows ") + edit->text()));
            }
        }
        QVERIFY(documents > 0);
    }
};

QTEST_MAIN(TestDocumentBoxes)
#include "tst_documentboxes.moc"
