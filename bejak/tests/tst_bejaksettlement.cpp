// A purchase's cash paid and Utrai are settled by the first bill of its supplier: whatever is changed
// or deleted afterwards (the purchase's charges or party, a bill's charges or party, a bill deleted),
// each supplier's ledger holds what his purchases owe him for the goods and what every bill of his pays
// him, under either posting setting. A bill that could not follow refuses the write, naming it.
#include "bejak/core/BejakKinds.h"
#include "bejak/tests/BejakBook.h"
#include "documents/core/DocumentKinds.h"
#include "purchasing/core/Cls_Purchase2.h"
#include "purchasing/core/PurchaseKinds.h"
#include "tests/support/Queries.h"
#include "tests/support/TestDb.h"

#include <QMap>
#include <QtTest>

using namespace bejaktest;

namespace {

const db::Currency kPrice = db::Currency::fromDouble(10000); // the lot: 40 bags at 250

// What a party's ledger owes him: his credits less his debits.
db::Currency owed(qint64 account) {
    return -accountSum(account);
}

// What the party's documents say he is owed: each purchase of his the goods' price, less its cash paid
// and Utrai while no bill of his settles it, and every bill of his its Net (Gross less Discount, as
// printed).
db::Currency owedByDocuments(int party) {
    db::Currency out;
    const db::Recordset purchases = db::Recordset::open(
        str("SELECT p.CashReceived, p.Freight, (SELECT COUNT(*) FROM data_SalesInfo b WHERE b.PurchaseID = "
            "p.SalesID AND b.Type = 'BEJAK' AND b.PartyID = p.PartyID) AS Bills FROM data_SalesInfo p "
            "WHERE p.Type = 'PURCHASE' AND p.PartyID = ?"),
        {party});
    for (int r = 0; r < purchases.recordCount(); ++r) {
        out += kPrice;
        if (purchases.at(r, str("Bills")).toLongLong() == 0)
            out -= db::Currency::fromVariant(purchases.at(r, str("CashReceived"))) +
                   db::Currency::fromVariant(purchases.at(r, str("Freight")));
    }
    const db::Recordset bills = db::Recordset::open(
        str("SELECT GrossAmount, SpecicalDiscount FROM data_SalesInfo WHERE Type = 'BEJAK' AND PartyID = ?"),
        {party});
    for (int r = 0; r < bills.recordCount(); ++r)
        out += db::Currency::fromVariant(bills.at(r, str("GrossAmount"))) -
               db::Currency::fromVariant(bills.at(r, str("SpecicalDiscount")));
    return out;
}

} // namespace

class TestBejakSettlement : public QObject {
    Q_OBJECT

    SalesBook m_book;
    bool m_daily = false;
    qint64 m_purchase = 0;
    purchasing::Cls_Purchase2 m_purchasePosting;
    bejak::Cls_Bejak m_posting;
    QMap<int, std::pair<qint64, bejak::BejakEntry>> m_bills; // by number

    documents::WriteRequest purchaseRequest() {
        return bejaktest::purchaseRequest(&m_purchasePosting, m_daily);
    }
    // The purchase's header, as its window writes it, with `changes` ("CashReceived=500") over it.
    documents::Fields purchaseHeader(const QStringList& changes = {}) {
        documents::Fields h;
        if (m_purchase == 0)
            h.set("Type", str("PURCHASE"));
        h.set("SalesVNo", 12).set("SalesDate", kPurchaseDay).set("SessionID", m_book.session);
        h.set("BusinessUnitID", 1).set("VehicleNo", str("V-1"));
        h.setMoney("TotalAmount", kPrice).setMoney("GrossAmount", kPrice);
        QMap<QString, QVariant> values{
            {str("PartyID"), m_book.supplier}, {str("CashReceived"), 0}, {str("Freight"), 0}};
        if (m_purchase != 0)
            for (const char* column : {"PartyID", "CashReceived", "Freight"})
                values[str(column)] = docColumn(m_purchase, column);
        for (const QString& change : changes)
            values[change.section(QLatin1Char('='), 0, 0)] = change.section(QLatin1Char('='), 1);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            h.set(it.key(), it.value());
        return h;
    }
    QList<documents::Fields> purchaseLines() {
        return lotLines({LotLine{m_book.productA, str("L7"), 40, 0, 250, 0, {}}});
    }
    documents::WriteOutcome changePurchase(const QStringList& changes) {
        return documents::updateDocument(purchaseRequest(), m_purchase, purchaseHeader(changes),
                                         purchaseLines());
    }
    int party(const QString& which) { return which == str("other") ? m_book.customer1 : m_book.supplier; }

    documents::WriteOutcome changeBill(int number, const std::function<void(bejak::BejakEntry&)>& change) {
        auto& [id, e] = m_bills[number];
        bejak::BejakEntry changed = e;
        change(changed);
        changed.gross = bejak::grossOf(changed.total, changed.deductions);
        const documents::WriteOutcome out =
            documents::updateDocument(bejakRequest(&m_posting, m_daily), id,
                                      bejak::bejakHeader(changed, false), bejak::bejakLines(changed));
        if (!out.refusal)
            e = changed;
        return out;
    }

    // One step of a sequence: "bill N first|rest", "purchase Column=value" (PartyID=other|supplier),
    // "delete N",
    // "edit N utrai X", "edit N party other|supplier". Answers the write's refusal.
    QString run(const QString& step) {
        const QStringList w = step.split(QLatin1Char(' '));
        if (w.at(0) == str("purchase")) {
            QStringList changes = w.mid(1);
            for (QString& change : changes)
                if (change.startsWith(str("PartyID=")))
                    change = str("PartyID=%1").arg(party(change.section(QLatin1Char('='), 1)));
            return refusalText(changePurchase(changes));
        }
        const int number = w.value(1).toInt();
        if (w.at(0) == str("bill")) {
            // The bill's Kraya Truck typed 500.
            const bejak::BejakEntry e = importedBill(m_book, number, w.value(2) == str("first"), str("500"));
            const documents::WriteOutcome out = documents::insertDocument(
                bejakRequest(&m_posting, m_daily), bejak::bejakHeader(e, true), bejak::bejakLines(e));
            if (!out.refusal)
                m_bills.insert(number, {out.id, e});
            return refusalText(out);
        }
        if (w.at(0) == str("delete")) {
            const documents::WriteOutcome out =
                documents::deleteDocument(bejakRequest(&m_posting, m_daily), m_bills.value(number).first);
            if (!out.refusal)
                m_bills.remove(number);
            return refusalText(out);
        }
        if (w.value(2) == str("utrai"))
            return refusalText(
                changeBill(number, [&](bejak::BejakEntry& e) { e.deductions.utrai = w.value(3); }));
        if (w.value(2) == str("party"))
            return refusalText(
                changeBill(number, [&](bejak::BejakEntry& e) { e.partyId = party(w.value(3)); }));
        return str("unknown step ") + step;
    }

private Q_SLOTS:
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        m_book = makeBejakBook();
        purchasing::registerDocumentKinds();
        bejak::registerDocumentKinds();
        // The Utrai of the purchase leaves through the cash for the supplier.
        frame::AppSettings.DefaultPurchaseVoucher = str("Style-2");
        m_purchase = 0;
        m_bills.clear();
    }
    void cleanup() { documents::clearKindHooks(); }
    void cleanupTestCase() { db::closeShared(); }

    void ledgerFollowsEveryChange_data() {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<QStringList>("steps");
        const QList<std::pair<const char*, QStringList>> sequences{
            {"cash paid set after the bill", {"bill 1 rest", "purchase CashReceived=500"}},
            {"cash paid and Utrai changed twice",
             {"purchase CashReceived=300", "bill 1 rest", "purchase CashReceived=500 Freight=100",
              "purchase CashReceived=0 Freight=0"}},
            {"the first of two bills deleted",
             {"purchase CashReceived=500 Freight=140", "bill 1 first", "bill 2 rest", "delete 1"}},
            {"the second of two bills deleted",
             {"purchase CashReceived=500 Freight=140", "bill 1 first", "bill 2 rest", "delete 2"}},
            {"both bills deleted",
             {"purchase Freight=140", "bill 1 first", "bill 2 rest", "delete 1", "delete 2"}},
            {"the first bill's Utrai changed, then the cash paid",
             {"bill 1 first", "bill 2 rest", "edit 1 utrai 100", "purchase CashReceived=500"}},
            {"the first bill given to another party, and back",
             {"purchase CashReceived=500 Freight=140", "bill 1 first", "bill 2 rest", "edit 1 party other",
              "purchase Freight=60", "edit 1 party supplier"}},
            {"the purchase given to another party, and back",
             {"purchase CashReceived=500", "bill 1 first", "bill 2 rest", "purchase PartyID=other",
              "purchase PartyID=supplier"}},
        };
        for (const auto& [name, steps] : sequences)
            for (const bool daily : {false, true})
                QTest::newRow(qPrintable(
                    str(name) + (daily ? str(", daily-closing posting") : str(", per-document posting"))))
                    << daily << steps;
    }
    void ledgerFollowsEveryChange() {
        QFETCH(bool, daily);
        QFETCH(QStringList, steps);
        m_daily = daily;
        frame::AppSettings.UseDailyClosingMethod4InvVouchers = daily;
        const documents::WriteOutcome bought =
            documents::insertDocument(purchaseRequest(), purchaseHeader(), purchaseLines());
        QVERIFY2(!bought.refusal, qPrintable(refusalText(bought)));
        m_purchase = bought.id;
        addSale(m_book.session, 1, QDate(2025, 12, 3), m_book.customer2,
                {LotLine{m_book.productA, str("L7"), 25, 0, 1000, m_book.supplier, str("V-1")}});
        addSale(m_book.session, 2, QDate(2025, 12, 5), m_book.customer2,
                {LotLine{m_book.productA, str("L7"), 15, 0, 2000, m_book.supplier, str("V-1")}});
        QCOMPARE(owed(kSupplier), owedByDocuments(m_book.supplier));
        for (const QString& step : steps) {
            QCOMPARE(run(step), QString());
            QVERIFY2(owed(kSupplier) == owedByDocuments(m_book.supplier),
                     qPrintable(str("after \"%1\": the supplier's ledger holds %2, his documents %3")
                                    .arg(step, owed(kSupplier).toPlainString(),
                                         owedByDocuments(m_book.supplier).toPlainString())));
            QCOMPARE(owed(kCustomer1), owedByDocuments(m_book.customer1));
            for (const auto& [id, e] : m_bills)
                QVERIFY(voucherImbalance(docColumn(id, "AccountVoucherID").toLongLong()).isZero());
        }
    }

    // A bill that can't be posted again as its purchase now stands refuses the purchase's change,
    // naming the bill: the purchase, the bill and the ledger stay as they were.
    void billThatCannotFollowRefusesTheChange() {
        const documents::WriteOutcome bought = documents::insertDocument(
            purchaseRequest(), purchaseHeader({str("CashReceived=500")}), purchaseLines());
        QVERIFY(!bought.refusal);
        m_purchase = bought.id;
        addSale(m_book.session, 1, QDate(2025, 12, 3), m_book.customer2,
                {LotLine{m_book.productA, str("L7"), 40, 0, 1000, m_book.supplier, str("V-1")}});
        QCOMPARE(run(str("bill 3 rest")), QString());
        // The bill's Kraya Truck is the purchase's cash paid: no Kraya line is due, until the cash
        // paid changes; and there is no Kraya account to post it to.
        frame::AppSettings.KrayaAccount = 0;
        const db::Currency before = owed(kSupplier);
        const documents::WriteOutcome out = changePurchase({str("CashReceived=800")});
        QCOMPARE(refusalText(out).section(QLatin1Char('\n'), 0, 0),
                 str("Bejak Bill No. 3 settles this purchase's cash paid and Utrai and could not be posted "
                     "again, so nothing was saved."));
        QCOMPARE(db::Currency::fromVariant(docColumn(m_purchase, "CashReceived")).toPlainString(),
                 str("500"));
        QCOMPARE(owed(kSupplier), before);
    }
};

QTEST_GUILESS_MAIN(TestBejakSettlement)
#include "tst_bejaksettlement.moc"
