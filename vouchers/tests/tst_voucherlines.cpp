// The voucher lines without a window: their grid rows and the checks a line passes before it joins
// the grid.
#include "vouchers/core/VoucherLines.h"

#include <QtTest>

using namespace vouchers;

// QVariant carries the kind from the data rows to QFETCH, so the enum is declared as a metatype,
// and the macro has to stand outside every namespace.
Q_DECLARE_METATYPE(vouchers::VoucherKind)

namespace {

QString str(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, calling it once per row. The lines here are plain values, so the rows share no state.
class TestVoucherLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only the journal has a side column; a row read back is the line it was made from.
    void gridRowsByKind_data() {
        // A cash or bank row has five cells: a leading "0", account, title, amount and remarks.
        // The journal row has six, with the side put in before the remarks.
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("cash") << VoucherKind::CashPayment
                              << QStringList{"0", "510001", "Rent", "500", "CP.V.No. 1"};
        QTest::newRow("journal") << VoucherKind::Journal
                                 << QStringList{"0", "510001", "Rent", "500", "Cr", "JV.No. 1"};
        QTest::newRow("bank") << VoucherKind::BankPayment
                              << QStringList{"0", "510001", "Rent", "500", "BP.V.No. 1"};
    }
    void gridRowsByKind() {
        QFETCH(VoucherKind, kind);
        QFETCH(QStringList, cells);
        const KindInfo& info = kindInfo(kind);
        // Every kind is handed a line with the side "Cr", so the cash and bank rows also prove
        // that gridCells leaves a side out where the grid has no column for it.
        const VoucherLine line{str("510001"), str("Rent"), str("500"), str("Cr"), cells.last()};
        QCOMPARE(gridCells(info, line), cells);
        const VoucherLine back = lineOfCells(info, cells);
        QCOMPARE(back.accountNo, line.accountNo);
        QCOMPARE(back.amount, line.amount);
        QCOMPARE(back.remarks, line.remarks);
        // Cells without a side column have nothing to restore, so the "Cr" given above comes back
        // empty for cash and bank and survives for the journal.
        QCOMPARE(back.side, info.family == Family::Journal ? str("Cr") : QString());
        // The optional third argument fills the first cell; when it is left out, as above, that
        // cell reads "0".
        QCOMPARE(gridCells(info, line, str("510001")).first(), str("510001"));
    }

    // The first check that fails says why and where the focus goes; the journal's own texts end in
    // dots.
    void lineChecks_data() {
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("side");
        QTest::addColumn<bool>("duplicates");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // This empty text does two jobs: as account or side it means nothing was chosen, and as
        // message it marks a row whose line must be accepted.
        const QString none;
        QTest::newRow("no account") << VoucherKind::CashPayment << none << "5" << none << false
                                    << "Account Title is Missing"
                                    << "dbc_AccountTitle";
        QTest::newRow("journal no account") << VoucherKind::Journal << none << "5"
                                            << "Dr" << false << "Account Title is Missing..."
                                            << "dbc_AccountTitle";
        QTest::newRow("no amount") << VoucherKind::BankReceipt << "510002"
                                   << "" << none << false << "Account Amount is Missing"
                                   << "txt_Amount";
        // At two decimals 0.004 becomes 0.00, so the amount counts as missing although something
        // was typed.
        QTest::newRow("rounds to nothing") << VoucherKind::Journal << "510002"
                                           << "0.004"
                                           << "Dr" << false << "Account Amount is Missing..."
                                           << "txt_Amount";
        QTest::newRow("an exponent") << VoucherKind::CashPayment << "510002"
                                     << "1e15" << none << false << "Account Amount is Missing"
                                     << "txt_Amount";
        QTest::newRow("letters after the digits") << VoucherKind::Journal << "510002"
                                                  << "12abc"
                                                  << "Dr" << false << "Account Amount is Missing..."
                                                  << "txt_Amount";
        QTest::newRow("a side the list lacks") << VoucherKind::Journal << "510002"
                                               << "5"
                                               << "Dx" << false << "Dr or Cr Amount Choice is Missing"
                                               << "Cbo_DrorCr";
        QTest::newRow("no side") << VoucherKind::Journal << "510002"
                                 << "5" << none << false << "Dr or Cr Amount Choice is Missing"
                                 << "Cbo_DrorCr";
        // The same missing side that stops a journal line passes here, since the side check
        // belongs to the journal.
        QTest::newRow("no side needed") << VoucherKind::CashReceipt << "510002"
                                        << "5" << none << false << none << none;
        QTest::newRow("entered already")
            << VoucherKind::CashPayment << "510001"
            << "5" << none << false << "This Account Name Transiction has Been Already Entered..."
            << "dbc_AccountTitle";
        QTest::newRow("entered already, allowed") << VoucherKind::CashPayment << "510001"
                                                  << "5" << none << true << none << none;
        // One cent is the smallest amount that is still above zero at two decimals, the near side
        // of the 0.004 row.
        QTest::newRow("sound") << VoucherKind::BankPayment << "510002"
                               << "0.01" << none << false << none << none;
    }
    void lineChecks() {
        QFETCH(VoucherKind, kind);
        QFETCH(QString, account);
        QFETCH(QString, amount);
        QFETCH(QString, side);
        QFETCH(bool, duplicates);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // The grid already holds 510001, so rows that use 510002 cannot fail as duplicates and
        // reach the check they are named for.
        const QList<VoucherLine> entered{{str("510001"), str("Rent"), str("500"), str("Dr"), QString()}};
        const auto refused =
            checkLine(kindInfo(kind), {account, QString(), amount, side, QString()}, entered, duplicates);
        // The optional must be filled exactly when the row expects a message; the block below then
        // reads it only when it is there.
        QCOMPARE(refused.has_value(), !message.isEmpty());
        if (refused) {
            QCOMPARE(refused->message, message);
            QCOMPARE(refused->focus, focus);
            // Line refusals leave the title empty, unlike most of the store's save checks, which
            // bring their own.
            QVERIFY(refused->title.isEmpty());
        }
    }

    // A new voucher's remarks: the kind's caption and the number as it reads.
    void defaultRemarksReadTheNumber() {
        // The number is read as a number, so "0012" loses its leading zeros and gives 12.
        QCOMPARE(defaultRemarks(kindInfo(VoucherKind::BankReceipt), false, str("0012")), str("BR.V.No. 12"));
        QCOMPARE(defaultRemarks(kindInfo(VoucherKind::BankReceipt), true, str("7")), str("BR.V.No. 7"));
        // With the flag set, a cash payment still ends in its number but no longer starts with CP,
        // whereas the bank receipt above reads the same under either value.
        QVERIFY(defaultRemarks(kindInfo(VoucherKind::CashPayment), true, str("7")).endsWith(str("7")));
        QVERIFY(!defaultRemarks(kindInfo(VoucherKind::CashPayment), true, str("7")).startsWith(str("CP")));
    }
};

QTEST_GUILESS_MAIN(TestVoucherLines)
#include "tst_voucherlines.moc"
