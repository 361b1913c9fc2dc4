// Every document window against a second workstation that changes or deletes the document it shows:
// the window's Update or Delete is refused with a message that says so, nothing of it is written,
// and the window shows the document as it now stands, ready for the next write.
#include "app/tests/DocumentEntries.h"
#include "frame/core/FormRegistry.h"
#include "frame/core/Refusal.h"
#include "frame/forms/RecordForm.h"
#include "platform/db/Db.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/SecondConnection.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

using apptest::control;
using apptest::EntryFill;
using apptest::press;
using apptest::str;
using apptest::typeInto;

namespace {

// Reads the stored row through SQL instead of the window, so the checks below tell what was
// written apart from what is displayed.
QString storedDescription(qint64 id) {
    return db::scalar(str("SELECT Description FROM data_SalesInfo WHERE SalesID = ?"), {id}).toString();
}

// Empties the box first, so the result does not depend on the description the document was loaded
// with.
void retype(QWidget* form, const char* name, const QString& text) {
    control<QLineEdit>(form, name)->clear();
    typeInto(form, name, text);
}

} // namespace

class TestStaleEdits : public QObject, public apptest::DocumentBook {
    Q_OBJECT

    // The newest document of the window's kind, changed or deleted in that window on a second
    // workstation's connection.
    QString onSecondWorkstation(const QString& formName, bool deletes) {
        // The window lives only inside this lambda: the unique_ptr destroys it when the lambda
        // ends, including on the early return. The caller expects an empty string back and treats
        // any other text as a failure.
        return testsupport::asSecondWorkstation([&] {
            std::unique_ptr<QWidget> form(frame::FormRegistry::instance().create(formName));
            auto* record = qobject_cast<frame::RecordForm*>(form.get());
            if (!mastertest::open(record))
                return;
            if (deletes) {
                press(record, "cmd_Delete");
            } else {
                press(record, "cmd_Edit");
                retype(record, "txt_description", str("Workstation two"));
                press(record, "cmd_New"); // Update
            }
            // Back in Browse means the second workstation's write went through and did not stay in
            // editing. A failed check here leaves only the lambda, not the test function that
            // called it.
            QCOMPARE(record->mode(), frame::RecordMode::Browse);
        });
    }

private Q_SLOTS:
    void initTestCase() { prepareProgram(); }
    // QtTest runs this before each data row, so the document and voucher counts of a row never
    // include what an earlier row saved.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        openEmptyBook();
    }
    void cleanup() { closeBook(); }
    void cleanupTestCase() { db::closeShared(); }

    void everyDocumentWindow_data() {
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<bool>("secondLayouts");
        QTest::addColumn<EntryFill>("fill");
        QTest::addColumn<int>("lots");          // lots bought and sold first
        QTest::addColumn<bool>("updates");      // else the window deletes
        QTest::addColumn<bool>("otherDeletes"); // else the other workstation changes the document
        // Each row makes its own entry: a bill's counts the purchases it was made from.
        struct Window {
            const char* name;
            const char* menuKey;
            const char* formName;
            bool secondLayouts;
            // A factory, not a finished fill: the loop below calls it once for each row, so the
            // four rows of one window do not share an entry.
            std::function<EntryFill()> fill;
            int lots;
        };
        // The purchase and sales menu keys each appear with two form names; secondLayouts has to
        // agree with the form name, because it is what configure() receives before the menu is
        // used. Stock in and stock out share one window and differ only in their fill.
        const Window windows[] = {
            {"first purchase", "mnuInvPurchase", "frm_PurchaseStyle1", false,
             [] { return apptest::invoice("1"); }, 0},
            {"first sale", "mnuInvSales", "frm_SalesStyle1", false, [] { return apptest::invoice("2"); }, 0},
            {"second purchase", "mnuInvPurchase", "frm_PurchaseStyle2", true,
             [] { return apptest::secondLayoutInvoice("1"); }, 0},
            {"second sale", "mnuInvSales", "frm_SalesStyle2", true,
             [] { return apptest::secondLayoutInvoice("2"); }, 0},
            {"daily sales summary", "mnuInvDSR", "frm_DSR", false, [] { return apptest::summaryEntry(); }, 0},
            {"trading voucher", "mnuInvDPSS", "frm_DPS", false, [] { return apptest::tradingEntry(); }, 0},
            {"stock in", "mnuStockInOut", "frm_StockInOut", false,
             [] { return apptest::stockEntry("STOCKIN"); }, 0},
            {"stock out", "mnuStockInOut", "frm_StockInOut", false,
             [] { return apptest::stockEntry("STOCKOUT"); }, 0},
            {"Bejak bill", "mnuBejakBill", "frm_BejakBill", true, [] { return apptest::billEntry(); }, 1},
        };
        // Nine windows, two actions and two kinds of interference make 9 x 2 x 2 = 36 rows. The
        // first is "first purchase, update, changed meanwhile", the last "Bejak bill, delete,
        // deleted meanwhile".
        for (const Window& w : windows)
            for (const bool updates : {true, false})
                for (const bool otherDeletes : {false, true})
                    QTest::newRow(qPrintable(
                        str("%1, %2, %3")
                            .arg(str(w.name), updates ? str("update") : str("delete"),
                                 otherDeletes ? str("deleted meanwhile") : str("changed meanwhile"))))
                        << str(w.menuKey) << str(w.formName) << w.secondLayouts << w.fill() << w.lots
                        << updates << otherDeletes;
    }
    void everyDocumentWindow() {
        QFETCH(QString, menuKey);
        QFETCH(QString, formName);
        QFETCH(bool, secondLayouts);
        QFETCH(EntryFill, fill);
        QFETCH(int, lots);
        QFETCH(bool, updates);
        QFETCH(bool, otherDeletes);
        testsupport::MsgBoxRecorder box;
        startFreshBook(box);
        // A failed check inside a helper returns from that helper only, so the test has to ask for
        // the failure and stop itself.
        if (QTest::currentTestFailed())
            return;
        if (secondLayouts)
            openMarketChargesAccount(box);
        configure(secondLayouts);
        // Has to come before the fill runs, since a bill is made from purchases that already
        // exist; only the bill's rows ask for a lot.
        buyAndSellLots(lots, box);
        if (QTest::currentTestFailed())
            return;

        QWidget* window = menu(menuKey.toLatin1().constData(), formName.toLatin1().constData());
        auto* form = qobject_cast<frame::RecordForm*>(window);
        QVERIFY(form);
        // The same button starts an entry in Browse and stores it while editing, which is why
        // cmd_New is pressed on both sides of the fill.
        press(form, "cmd_New");
        fill(form);
        press(form, "cmd_New"); // Save
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        const qint64 id = form->navigation().CurrentKey;
        QVERIFY(id > 0);
        // Counted after the save and before either workstation writes, so equal counts later show
        // that the refused write neither added nor removed a document or voucher.
        const qlonglong documents = apptest::count("SELECT COUNT(*) FROM data_SalesInfo");
        const qlonglong vouchers = apptest::count("SELECT COUNT(*) FROM Voucher");

        // Window 1 has read the document; workstation 2 writes; window 1 writes.
        if (updates) {
            // Editing has to begin before the second workstation writes; otherwise the window
            // could start from the new state and there would be no conflict. A delete row needs no
            // such step, as the window already shows the document.
            press(form, "cmd_Edit");
            retype(form, "txt_description", str("Window one"));
        }
        QCOMPARE(onSecondWorkstation(formName, otherDeletes), QString());
        QVERIFY2(box.texts().filter(str("another user")).isEmpty(), qPrintable(box.texts().join(str(" | "))));
        // Drops what was recorded so far, so the refusal looked for next can only come from window
        // one's own write.
        box.clear();
        press(form, updates ? "cmd_New" : "cmd_Delete");
        const QString gone = str("This document no longer exists; another user may have deleted it.");
        // After the delete question; a window that looks a document up when it is not in its set
        // says so after the refusal.
        QCOMPARE(box.texts().filter(str("another user")).value(0),
                 otherDeletes ? gone : frame::changedMeanwhile(str("document"), !updates).message);
        QCOMPARE(form->mode(), frame::RecordMode::Browse);
        if (otherDeletes) {
            QCOMPARE(
                db::scalar(str("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?"), {id}).toLongLong(),
                0);
            // The window may be empty or have moved to another document; the key is compared only
            // when there is a row.
            QVERIFY(!form->hasRow() || form->navigation().CurrentKey != id);
            closeForm(form);
            return;
        }
        // Window one's text, or its delete, must have left no trace: the row still exists and
        // holds the other workstation's description.
        QCOMPARE(storedDescription(id), str("Workstation two"));
        QCOMPARE(apptest::count("SELECT COUNT(*) FROM data_SalesInfo"), documents);
        QCOMPARE(apptest::count("SELECT COUNT(*) FROM Voucher"), vouchers);
        QCOMPARE(apptest::unbalancedVouchers(), 0);
        // Shown as it now stands, the document takes window 1's next write.
        QCOMPARE(form->navigation().CurrentKey, id);
        // The text typed in window one is gone from the box, replaced by the stored one.
        QCOMPARE(control<QLineEdit>(form, "txt_description")->text(), str("Workstation two"));
        box.clear();
        // Repeats the refused action without reopening the window, which succeeds only if the
        // refusal also renewed what the window compares against.
        if (updates) {
            press(form, "cmd_Edit");
            retype(form, "txt_description", str("Window one"));
            press(form, "cmd_New"); // Update
            QCOMPARE(storedDescription(id), str("Window one"));
        } else {
            press(form, "cmd_Delete");
            QCOMPARE(
                db::scalar(str("SELECT COUNT(*) FROM data_SalesInfo WHERE SalesID = ?"), {id}).toLongLong(),
                0);
        }
        // Only conflict messages are ruled out, because a delete also leaves its question in the
        // recorder.
        QVERIFY2(box.texts().filter(str("another user")).isEmpty(), qPrintable(box.texts().join(str(" | "))));
        closeForm(form);
    }
};

QTEST_MAIN(TestStaleEdits)
#include "tst_staleedits.moc"
