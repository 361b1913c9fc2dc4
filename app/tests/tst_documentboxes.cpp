// Every document window keeps whole what the program writes into its boxes: a box's length limits
// what a user types, and a value one character past it, written as a computed amount is, is shown
// whole. Every text box of every window selects its text as it takes the focus, and takes the
// editing keys.
#include "app/tests/AllForms.h"
#include "app/tests/EveryKindBook.h"
#include "frame/core/FormRegistry.h"
#include "frame/forms/DocumentForm.h"
#include "frame/frm_Main.h"
#include "platform/ui/TypingLimit.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/TestDb.h"
#include "vouchers/Vouchers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

constexpr int kUnlimited = 32767; // a text box's own limit

// How a box takes the focus.
enum class FocusBy { Tab, Enter, Click };

// The text boxes a person types into: open, on the screen, and not the editor of a list or a date.
QList<QLineEdit*> typedBoxes(QWidget* window) {
    QList<QLineEdit*> boxes;
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        const QWidget* owner = box->parentWidget();
        if (box->objectName().isEmpty() || !box->isVisible() || !box->isEnabled() || box->isReadOnly() ||
            box->focusProxy() ||
            (owner && (owner->focusProxy() == box || qobject_cast<const QComboBox*>(owner))))
            continue;
        boxes << box;
    }
    return boxes;
}

} // namespace

Q_DECLARE_METATYPE(FocusBy)
Q_DECLARE_METATYPE(frame::RecordMode)

class TestDocumentBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        apptest::registerAllForms();
        vouchers::registerForms(frame::FormRegistry::instance());
    }
    // One book for every row: the windows are opened and typed into, never saved.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        if (m_bookOpen)
            return;
        const QString failed = apptest::openEveryKindBook();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_bookOpen = true;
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

    // Every text box of every window, in a new entry where the window has one: the focus by Tab, by
    // Enter (the window's own code gives it) or by a click selects the whole text, so that what is
    // typed next replaces it; and Ctrl+A selects it, Ctrl+Z takes back what was typed over it.
    void everyBoxSelectsItsText_data() {
        QTest::addColumn<QString>("form");
        QList<QString> names = frame::FormRegistry::instance().names();
        std::sort(names.begin(), names.end());
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyBoxSelectsItsText() {
        QFETCH(QString, form);
        testsupport::MsgBoxRecorder box;
        frame::frm_Main main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QPointer<QWidget> window = main.openForm(form);
        QVERIFY(window);
        if (auto* entry = qobject_cast<frame::EntryForm*>(window.data()))
            QVERIFY(QTest::qWaitFor([&] { return !window || entry->activated(); }, 10000));
        QVERIFY2(window, qPrintable(box.texts().join(QLatin1String(" | "))));
        if (auto* record = qobject_cast<frame::RecordForm*>(window.data());
            record && record->newButton() && record->newButton()->isEnabled())
            record->newButton()->click();
        const QList<QLineEdit*> boxes = typedBoxes(window);
        for (QLineEdit* edit : boxes) {
            const QString name = edit->objectName();
            for (const FocusBy by : {FocusBy::Tab, FocusBy::Enter, FocusBy::Click}) {
                if (!edit->isVisible() || !edit->isEnabled())
                    break; // a box an earlier one's text closed
                window->setFocus(Qt::OtherFocusReason);
                edit->setText(QStringLiteral("12"));
                const QString held = edit->text();
                if (by == FocusBy::Click)
                    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
                else
                    edit->setFocus(by == FocusBy::Tab ? Qt::TabFocusReason : Qt::OtherFocusReason);
                QTest::qWait(0);
                if (!edit->hasFocus())
                    continue; // the window sent the focus on at once (a box it fills itself)
                QVERIFY2(edit->selectedText() == held,
                         qPrintable(name + QStringLiteral(" (%1) selects \"").arg(int(by)) + edit->selectedText() +
                                    QStringLiteral("\" of \"") + held + QLatin1Char('"')));
            }
            if (!edit->isVisible() || !edit->isEnabled() || edit->maxLength() < 2)
                continue;
            edit->setFocus(Qt::OtherFocusReason);
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("9"));
            const QString alone = edit->text();
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("12"));
            const QString typed = edit->text();
            if (typed.isEmpty() || !edit->hasFocus())
                continue; // a box that takes no digits
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QVERIFY2(edit->selectedText() == typed, qPrintable(name + QStringLiteral(": Ctrl+A selects \"") +
                                                               edit->selectedText() + QLatin1Char('"')));
            QTest::keyClicks(edit, QStringLiteral("9"));
            QCOMPARE(edit->text(), alone);
            if (edit->echoMode() != QLineEdit::Normal)
                continue; // a password box keeps no undo
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(edit->text() == typed, qPrintable(name + QStringLiteral(": Ctrl+Z gives ") + edit->text()));
        }
        box.answer(ui::MsgResult::Yes);
        window->close();
    }

    // A line typed into a window's entry strip and never added is not dropped by Save or Update
    // without a word: the window asks first, and Cancel writes nothing and keeps the line typed.
    void lineNotAddedIsAskedAbout_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("strip"); // the strip's box typed into
        QTest::addColumn<frame::RecordMode>("mode");
        const QList<std::pair<const char*, const char*>> windows{
            {"frm_PurchaseStyle1", "txt_ProductCode"},   {"frm_PurchaseStyle2", "txt_ProductCode"},
            {"frm_SalesStyle1", "txt_ProductCode"},      {"frm_SalesStyle2", "txt_ProductCode"},
            {"frm_DSR", "txt_ProductCode"},              {"frm_StockIn", "txt_ProductCode"},
            {"frm_StockInOut", "txt_ProductCode"},       {"frm_CashPaymentVoucher", "txt_AccountNo"},
            {"frm_CashReceiptVoucher", "txt_AccountNo"}, {"frm_JournalVoucher", "txt_AccountNo"},
            {"frm_BankPaymentVoucher", "txt_AccountNo"}, {"frm_BankReceiptVoucher", "txt_AccountNo"},
        };
        for (const auto& [form, strip] : windows)
            for (const frame::RecordMode mode : {frame::RecordMode::New, frame::RecordMode::Edit})
                QTest::addRow("%s %s", form, mode == frame::RecordMode::New ? "save" : "update")
                    << QString::fromLatin1(form) << QString::fromLatin1(strip) << mode;
    }
    void lineNotAddedIsAskedAbout() {
        QFETCH(QString, form);
        QFETCH(QString, strip);
        QFETCH(frame::RecordMode, mode);
        testsupport::MsgBoxRecorder box;
        frame::frm_Main main;
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QPointer<QWidget> window = main.openForm(form);
        QVERIFY(window);
        auto* record = qobject_cast<frame::RecordForm*>(window.data());
        QVERIFY(record);
        QVERIFY(QTest::qWaitFor([&] { return !window || record->activated(); }, 10000));
        QVERIFY(window);
        (mode == frame::RecordMode::New ? record->newButton() : record->editButton())->click();
        QCOMPARE(record->mode(), mode);
        const int lines = static_cast<frame::DocumentForm*>(record)->lineCount();
        auto* typed = window->findChild<QLineEdit*>(strip);
        QVERIFY(typed && typed->isVisible() && typed->isEnabled());
        typed->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(typed, QStringLiteral("1"));
        box.clear();
        box.answer(ui::MsgResult::Cancel);
        record->newButton()->click();
        const QString write = mode == frame::RecordMode::New ? QStringLiteral("Save") : QStringLiteral("Update");
        QCOMPARE(box.texts(),
                 QStringList{QStringLiteral("The Entry above is not Added. Do you want to Add it before %1?").arg(write)});
        QCOMPARE(box.messages().first().title, write + QStringLiteral(" Confirmation"));
        QCOMPARE(record->mode(), mode);
        QCOMPARE(typed->text(), QStringLiteral("1"));
        QCOMPARE(static_cast<frame::DocumentForm*>(record)->lineCount(), lines);
        box.answer(ui::MsgResult::Yes);
        window->close();
    }

private:
    bool m_bookOpen = false;
};

QTEST_MAIN(TestDocumentBoxes)
#include "tst_documentboxes.moc"
