// Every charge of every document kind posted with its account left unset in the configuration: the
// posting is refused naming the configuration's box by its caption, per document and in the day's
// vouchers. Building needs no database.
#include "bejak/core/Cls_Bejak.h"
#include "documents/core/DocumentPosting.h"
#include "platform/db/Literals.h"
#include "purchasing/core/PurchaseInvoice.h"
#include "sales/core/SalesDocument.h"
#include "trading/core/TradingPosting.h"

#include <QtTest>

using db::str;

namespace {

// The one date shared by the document, the trading row and the day argument of both day builders,
// so that the document belongs to the day being posted.
const QDate kDay(2026, 12, 15);
// The amount given to every charge. Units are ten-thousandths: 100000 units are 10, just as the
// document's line of 10 at 100 comes to 1000, held as 10000000 units.
const db::Currency kTen = db::Currency::fromUnits(100000);

// Builds one record that serves the purchase, sale and Bejak cases alike. Each run starts from a
// fresh one, so a branch may change its gross without touching another case.
documents::DocumentRecord document() {
    documents::DocumentRecord d;
    d.salesId = 1;
    d.salesVNo = 3;
    d.date = kDay;
    d.sessionId = 1;
    d.businessUnitId = 1;
    d.partyId = 5;
    d.partyAccount = 210005;
    d.brokerAccount = 210006;
    d.lines = {{1, 150001, 10, 0, 100, db::Currency::fromUnits(10000000)}};
    d.total = db::Currency::fromUnits(10000000);
    // Every charge gets a nonzero amount, so that whichever account a case leaves unset has money
    // waiting for it. A charge added to a posting must be filled here as well before its account
    // can be tested.
    for (db::Currency* charge : {&d.bardana, &d.commission, &d.tulai, &d.expense, &d.dlali, &d.munshiana,
                                 &d.telephone, &d.dara, &d.masjidFund, &d.discount, &d.cash})
        *charge = kTen;
    // Only a starting value, 1000 without charges. The purchase branch raises it to 1040 (four
    // charges of 10) and the sale branch to 1070 (seven), while the Bejak bill keeps it.
    d.gross = d.total;
    return d;
}

// The reason a posting gave, or nothing when it went through.
template <typename Build> QString refusal(Build build) {
    // Only PostingFailed is turned into text. Any other exception leaves the helper and fails the
    // test, so an unrelated error cannot pass for a refusal.
    try {
        build();
    } catch (const documents::PostingFailed& failed) {
        return failed.reason();
    }
    return QString();
}

} // namespace

class TestSettingAccounts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Makes 44 rows: 6 purchase captions and 10 sale captions, each tried per document and for the
    // day (32), 11 for the Bejak bill and 1 for the trading voucher.
    void unsetAccountNamedByItsCaption_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        // The captions must match those given to set() below letter for letter, "Comission"
        // included. With a differing spelling no account would be zeroed and the row would fail.
        const char* const purchase[] = {"Bardana Account",      "Comission Account", "Tulai Account",
                                        "Inv. Expense Account", "Discount Account",  "Cash Account"};
        for (const char* caption : purchase) {
            QTest::addRow("purchase, %s", caption) << str("purchase") << str(caption);
            QTest::addRow("purchase's day, %s", caption) << str("purchase day") << str(caption);
        }
        const char* const sale[] = {
            "Brokery Account",     "Bardana Account", "Comission Account",       "Tulai Account",
            "Bhrti Silai Account", "Loading Account", "Sale Bill Kraya Account", "Inv. Expense Account",
            "Discount Account",    "Cash Account"};
        for (const char* caption : sale) {
            QTest::addRow("sale, %s", caption) << str("sale") << str(caption);
            QTest::addRow("sales' day, %s", caption) << str("sales day") << str(caption);
        }
        const char* const bejak[] = {"Masjid Fund Account",  "Bardana Account",   "Comission Account",
                                     "Dalai Account",        "Munshiana Account", "Telephone Account",
                                     "Dara Mazdori Account", "Discount Account",  "Kraya Account",
                                     "Utrai Account",        "Cash Account"};
        for (const char* caption : bejak)
            QTest::addRow("Bejak bill, %s", caption) << str("bejak") << str(caption);
        QTest::addRow("trading voucher, Cash Account") << str("trading") << str("Cash Account");
    }
    // Runs once per row: fills the settings of the row's kind with one account missing, builds the
    // vouchers inside refusal() and compares the reason with the expected sentence.
    void unsetAccountNamedByItsCaption() {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        // Every account set but the one the caption names.
        const auto set = [&](const char* box, db::AccountNo account) {
            // Account 0 stands for unset. With the caption "Tulai Account", set("Tulai Account",
            // 510003) gives 0 while every other box keeps its number.
            return caption == str(box) ? db::AccountNo(0) : account;
        };
        documents::DocumentRecord doc = document();
        QString reason;
        // The prefix takes in both "purchase" and "purchase day", which share these settings; the
        // exact comparison further down picks the builder. The sale branch works the same way with
        // "sale" and "sales day".
        if (kind.startsWith(str("purchase"))) {
            purchasing::PostingSettings s;
            s.layout = str("Style-1");
            s.bardana = set("Bardana Account", 510001);
            s.commission = set("Comission Account", 510002);
            s.tulai = set("Tulai Account", 510003);
            s.inventoryExpense = set("Inv. Expense Account", 510004);
            s.discount = set("Discount Account", 510005);
            s.cash = set("Cash Account", 120001);
            s.cashPartyAccount = 210002;
            s.cashPartyId = 2;
            s.sessionId = 1;
            // Its gross holds its lines and the four charges.
            doc.gross = doc.total + db::Currency::fromUnits(4 * kTen.units());
            reason = kind == str("purchase")
                         ? refusal([&] { purchasing::buildInvoiceVouchers(doc, s); })
                         : refusal([&] { purchasing::buildDayVouchers(kDay, {doc}, s, 0); });
        } else if (kind.startsWith(str("sale"))) {
            sales::SalesSettings s;
            s.brokery = set("Brokery Account", 510006);
            s.bardana = set("Bardana Account", 510001);
            s.commission = set("Comission Account", 510002);
            s.tulai = set("Tulai Account", 510003);
            s.bhrti = set("Bhrti Silai Account", 510007);
            s.loading = set("Loading Account", 510008);
            s.kraya = set("Sale Bill Kraya Account", 510009);
            s.inventoryExpense = set("Inv. Expense Account", 510004);
            s.discount = set("Discount Account", 510005);
            s.cash = set("Cash Account", 120001);
            s.cashPartyAccount = 210002;
            s.cashPartyId = 2;
            s.sessionId = 1;
            // Its gross holds its lines and the seven charges inside it.
            doc.gross = doc.total + db::Currency::fromUnits(7 * kTen.units());
            reason = kind == str("sale") ? refusal([&] { sales::buildSalesVouchers({doc}, s); })
                                         : refusal([&] { sales::buildDaySalesVouchers(kDay, {doc}, s, 0); });
        } else if (kind == str("bejak")) {
            bejak::BejakAccounts a;
            a.masjidFund = set("Masjid Fund Account", 510010);
            a.bardana = set("Bardana Account", 510001);
            a.commission = set("Comission Account", 510002);
            a.dlali = set("Dalai Account", 510011);
            a.munshiana = set("Munshiana Account", 510012);
            a.telephone = set("Telephone Account", 510013);
            a.dara = set("Dara Mazdori Account", 510014);
            a.discount = set("Discount Account", 510005);
            a.cash = set("Cash Account", 120001);
            a.kraya = set("Kraya Account", 510015);
            a.utrai = set("Utrai Account", 510016);
            documents::DocumentRecord bill = doc;
            // Both charges become 20 against the 10 each in PurchaseCharges, which leaves an
            // excess of 10 on either one. The change is made on a copy, so doc keeps its own
            // amounts.
            bill.expense = bill.tulai = kTen + kTen; // more than the purchase charged
            reason = refusal([&] { bejak::buildBejakVouchers(bill, a, bejak::PurchaseCharges{kTen, kTen}); });
        } else {
            // The row carries its own amounts, 10 at 80 making 800 (8000000 units), and takes
            // nothing from doc. This branch does not call set(): the caption serves only the
            // expected message.
            trading::TradingRow row;
            row.salesVNo = 3;
            row.date = kDay;
            row.sessionId = 1;
            row.productAccount = 150001;
            row.hasLine = true;
            row.partyAccount = 210005;
            row.quantity = 10;
            row.rate = 80;
            row.value = db::Currency::fromUnits(8000000);
            row.cash = kTen;
            row.inOrOut = str("In");
            reason = refusal([&] { trading::buildTradingVoucher({row}, 0); });
        }
        // The whole sentence is compared, so naming the wrong box fails. So does a posting that
        // went through, since its reason is empty.
        QCOMPARE(reason, str("The posting needs the %1 of the configuration, and none is set.").arg(caption));
    }
};

// Runs the tests under a QCoreApplication, without a display. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSettingAccounts)
#include "tst_settingaccounts.moc"
