// Every document window on a fresh book while a second workstation saves documents of the same kind
// and the posting setting is switched in the configuration midway: the documents are saved, edited
// and posted exactly once, every voucher balances, no number is used twice, the texts proposed from
// the number follow the number saved, and the user is told when it changed.
#include "app/tests/DocumentEntries.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/forms/RecordForm.h"
#include "platform/appsystem/PasswordHash.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "tests/support/MsgBoxRecorder.h"
#include "tests/support/SecondConnection.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

using apptest::control;
using apptest::EntryFill;
using apptest::press;
using apptest::str;
using apptest::typeInto;

class TestTwoWorkstations : public QObject, public apptest::DocumentBook {
    Q_OBJECT

    qint64 m_before = 0;          // the last document saved before the window under test
    bool m_billFollows = true;    // the window proposes the bill number from the document's number
    QMap<int, bool> m_ownVoucher; // by number: whether the document is posted by its own voucher

    // A document keeps the posting it has when edited under daily posting; any other write under
    // daily posting leaves it to its day, and every write under per-document posting posts it.
    void wrote(const QString& number, bool update) {
        if (!frame::AppSettings.UseDailyClosingMethod4InvVouchers)
            m_ownVoucher[number.toInt()] = true;
        else if (!update)
            m_ownVoucher[number.toInt()] = false;
    }

    // The window as another workstation has it: its own window of the same kind on its own
    // connection, a document saved through it.
    QString saveOnSecondWorkstation(const QString& formName, const EntryFill& fill) {
        QString shown;
        const QString failure = testsupport::asSecondWorkstation([&] {
            std::unique_ptr<QWidget> form(frame::FormRegistry::instance().create(formName));
            auto* record = qobject_cast<frame::RecordForm*>(form.get());
            if (!mastertest::open(record))
                return;
            press(record, "cmd_New");
            fill(record);
            shown = control<QLineEdit>(record, "txt_VNo")->text();
            press(record, "cmd_New"); // Save
        });
        return failure.isEmpty() ? shown : failure;
    }

    // New, the document, then a second workstation saves the number shown before this one's Save:
    // this one is saved under the next and says so.
    void saveAgainstSecond(QWidget* form, const QString& formName, const EntryFill& fill,
                           testsupport::MsgBoxRecorder& box) {
        press(form, "cmd_New");
        fill(form);
        const QString proposed = control<QLineEdit>(form, "txt_VNo")->text();
        box.clear();
        QCOMPARE(saveOnSecondWorkstation(formName, fill), proposed);
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        press(form, "cmd_New"); // Save
        const QString saved = QString::number(proposed.toInt() + 1);
        QCOMPARE(box.texts(), QStringList{str("V.No %1 was saved by another user meanwhile, so this document "
                                              "was saved as V.No %2.")
                                              .arg(proposed, saved)});
        box.clear();
        wrote(proposed, false);
        wrote(saved, false);
        QCOMPARE(control<QLineEdit>(form, "txt_VNo")->text(), saved);
    }

    // Edit and Update of the document shown, without a word.
    void editShown(QWidget* form, testsupport::MsgBoxRecorder& box) {
        const QString number = control<QLineEdit>(form, "txt_VNo")->text();
        press(form, "cmd_Edit");
        press(form, "cmd_New"); // Update
        box.clear();
        QCOMPARE(control<QLineEdit>(form, "txt_VNo")->text(), number);
        wrote(number, true);
    }

    // What is wrong with the book's documents; empty when nothing is. A document of a kind that
    // follows the setting has its own voucher when its last write posted one, else waits for its
    // day's closing.
    // Documents up to `before` were saved before the window under test and are held to the common
    // rules alone.
    QString wrongBook(bool followsSetting, bool posts) {
        const db::Recordset docs = db::Recordset::open(
            str("SELECT SalesID, SalesVNo, Type, BillNo, Description, AccountVoucherID, CashVoucherID, "
                "DSRID FROM data_SalesInfo WHERE DSRID IS NULL OR DSRID = SalesID"));
        QMap<QString, int> numbers;
        for (int r = 0; r < docs.recordCount(); ++r) {
            const QString number = docs.at(r, str("SalesVNo")).toString();
            const QString kind = docs.at(r, str("Type")).toString();
            const QString name = kind + str(" ") + number;
            if (++numbers[kind + str(":") + number] > 1)
                return name + str(" is saved twice");
            const QString bill = docs.at(r, str("BillNo")).toString().trimmed();
            if (m_billFollows && !bill.isEmpty() && bill != number)
                return name + str(" has bill number ") + bill;
            const QRegularExpression proposed(str("\\.No\\. (\\d+)"));
            const QString description = docs.at(r, str("Description")).toString();
            if (const auto match = proposed.match(description);
                match.hasMatch() && match.captured(1) != number)
                return name + str(" reads ") + description;
            const QVariant voucher = docs.at(r, str("AccountVoucherID"));
            if (docs.at(r, str("SalesID")).toLongLong() <= m_before) {
                if (!voucher.isNull() &&
                    !db::scalar(str("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {voucher})
                         .toString()
                         .endsWith(str("-") + number))
                    return name + str(" is posted under another number");
                continue;
            }
            if (followsSetting && m_ownVoucher.value(number.toInt()) && voucher.isNull())
                return name + str(" has no voucher of its own");
            if (followsSetting && !m_ownVoucher.value(number.toInt()) && !voucher.isNull())
                return name + str(" has a voucher before its day's closing");
            if (voucher.isNull()) {
                // Waiting for its day's closing, when daily posting wrote it.
                if (posts && !followsSetting)
                    return name + str(" has no voucher");
                continue;
            }
            if (!posts)
                return name + str(" has a voucher");
            const QString voucherNo =
                db::scalar(str("SELECT VoucherNo FROM Voucher WHERE VoucherID = ?"), {voucher}).toString();
            if (!voucherNo.endsWith(str("-") + number))
                return name + str(" is posted as ") + voucherNo;
        }
        if (const qlonglong twice = apptest::count("SELECT COUNT(*) FROM (SELECT VoucherNo FROM Voucher "
                                                   "GROUP BY VoucherNo HAVING COUNT(*) > 1) t"))
            return str("%1 voucher numbers used twice").arg(twice);
        if (const qlonglong stray = apptest::count(
                "SELECT COUNT(*) FROM Voucher v WHERE NOT EXISTS (SELECT 1 FROM data_SalesInfo s WHERE "
                "v.VoucherID IN (s.AccountVoucherID, s.CashVoucherID))"))
            return str("%1 vouchers of no document").arg(stray);
        if (const qlonglong unbalanced = apptest::unbalancedVouchers())
            return str("%1 vouchers unbalanced").arg(unbalanced);
        return {};
    }

private Q_SLOTS:
    void initTestCase() { prepareProgram(); }
    void init() {
        ACCOUNTS_REQUIRE_DB();
        openEmptyBook();
    }
    void cleanup() { closeBook(); }
    void cleanupTestCase() { db::closeShared(); }

    void everyWindowWithASecondWorkstation_data() {
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<bool>("secondLayouts");
        QTest::addColumn<EntryFill>("fill");
        QTest::addColumn<bool>("followsSetting"); // posted by its day's voucher under daily posting
        QTest::addColumn<bool>("posts");
        QTest::addColumn<bool>("dailyFirst"); // the setting the book starts with
        QTest::addColumn<int>("lots");        // lots bought and sold first
        QTest::addColumn<bool>("billFollows");
        for (const bool dailyFirst : {false, true}) {
            const EntryFill bill = apptest::billEntry();
            const char* start = dailyFirst ? ", daily posting first" : ", own vouchers first";
            const auto row = [start](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(str(name) + str(start)));
            };
            row("first purchase") << str("mnuInvPurchase") << str("frm_PurchaseStyle1") << false
                                  << apptest::invoice("1") << true << true << dailyFirst << 0 << true;
            row("first sale") << str("mnuInvSales") << str("frm_SalesStyle1") << false
                              << apptest::invoice("2") << true << true << dailyFirst << 0 << true;
            row("second purchase") << str("mnuInvPurchase") << str("frm_PurchaseStyle2") << true
                                   << apptest::secondLayoutInvoice("1") << true << true << dailyFirst << 0
                                   << true;
            row("second sale") << str("mnuInvSales") << str("frm_SalesStyle2") << true
                               << apptest::secondLayoutInvoice("2") << true << true << dailyFirst << 0
                               << true;
            row("daily sales summary") << str("mnuInvDSR") << str("frm_DSR") << false
                                       << apptest::summaryEntry() << true << true << dailyFirst << 0 << true;
            row("trading voucher") << str("mnuInvDPSS") << str("frm_DPS") << false << apptest::tradingEntry()
                                   << false << true << dailyFirst << 0 << true;
            row("stock in") << str("mnuStockInOut") << str("frm_StockInOut") << false
                            << apptest::stockEntry("STOCKIN") << false << false << dailyFirst << 0 << true;
            row("stock out") << str("mnuStockInOut") << str("frm_StockInOut") << false
                             << apptest::stockEntry("STOCKOUT") << false << false << dailyFirst << 0 << true;
            row("Bejak bill") << str("mnuBejakBill") << str("frm_BejakBill") << true << bill << false << true
                              << dailyFirst << 5 << false;
        }
    }
    // Saved against a second workstation, edited, the setting switched, saved against it again and
    // edited: the book holds every document once and right.
    void everyWindowWithASecondWorkstation() {
        QFETCH(QString, menuKey);
        QFETCH(QString, formName);
        QFETCH(bool, secondLayouts);
        QFETCH(EntryFill, fill);
        QFETCH(bool, followsSetting);
        QFETCH(bool, posts);
        QFETCH(bool, dailyFirst);
        QFETCH(int, lots);
        QFETCH(bool, billFollows);
        testsupport::MsgBoxRecorder box;
        startFreshBook(box);
        if (QTest::currentTestFailed())
            return;
        if (secondLayouts)
            openMarketChargesAccount(box);
        configure(secondLayouts);
        if (dailyFirst)
            switchPosting();
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QCOMPARE(frame::AppSettings.UseDailyClosingMethod4InvVouchers, dailyFirst);
        buyAndSellLots(lots, box);
        if (QTest::currentTestFailed())
            return;
        m_before = apptest::count("SELECT COALESCE(MAX(SalesID), 0) FROM data_SalesInfo");
        m_billFollows = billFollows;
        m_ownVoucher.clear();

        QWidget* form = menu(menuKey.toLatin1().constData(), formName.toLatin1().constData());
        QVERIFY(form);
        saveAgainstSecond(form, formName, fill, box);
        if (QTest::currentTestFailed())
            return;
        editShown(form, box);
        QCOMPARE(wrongBook(followsSetting, posts), QString());
        closeForm(form);

        switchPosting();
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QCOMPARE(frame::AppSettings.UseDailyClosingMethod4InvVouchers, !dailyFirst);

        form = menu(menuKey.toLatin1().constData(), formName.toLatin1().constData());
        QVERIFY(form);
        saveAgainstSecond(form, formName, fill, box);
        if (QTest::currentTestFailed())
            return;
        editShown(form, box);
        // The first document, written under the other setting, edited under this one.
        typeInto(form, "txt_VNo", str("2"));
        press(form, "cmd_GO");
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        editShown(form, box);
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        // A New after all of it proposes a number that saves.
        press(form, "cmd_New");
        fill(form);
        press(form, "cmd_New"); // Save
        QVERIFY2(box.texts().isEmpty(), qPrintable(box.texts().join(str(" | "))));
        QCOMPARE(control<QLineEdit>(form, "txt_VNo")->text(), str("5"));
        wrote(str("5"), false);
        QCOMPARE(wrongBook(followsSetting, posts), QString());
        closeForm(form);
    }
};

QTEST_MAIN(TestTwoWorkstations)
#include "tst_twoworkstations.moc"
