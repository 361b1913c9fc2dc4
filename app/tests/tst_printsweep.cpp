// Every invoice, bill and voucher print, over a sample of saved documents whose rates and weights
// make line amounts the store rounds: each printed line amount and total is the stored one, and the
// figures under the lines add up on the page.
#include "bejak/core/BejakPrint.h"
#include "documents/core/DocumentStore.h"
#include "documents/core/InvoicePrint.h"
#include "frame/core/AppSettings.h"
#include "ledger/core/VoucherPrint.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "platform/report/Format.h"
#include "platform/report/Report.h"
#include "tests/support/Fixture.h"
#include "tests/support/PageFigures.h"
#include "tests/support/TestDb.h"

#include <QtTest>

#include <random>

namespace {

namespace fx = testsupport::fixture;
using db::Currency;

QString str(const char* text) {
    return QString::fromUtf8(text);
}

// Expected amounts are turned into the page's form, and most checks compare text with text, so a
// figure with the right value but other decimals fails too.
QString shown(Currency amount) {
    return report::formatAmount(amount, 2, true);
}

// The way back from page to amount: the commas are dropped, as in 40,358.00. Text that does not
// parse gives the lowest possible amount instead of zero, so an unreadable figure cannot pass for
// a charge of nothing.
Currency printed(const QString& text) {
    bool ok = false;
    const Currency c = Currency::fromString(QString(text).remove(QLatin1Char(',')), &ok);
    return ok ? c : Currency::fromUnits(std::numeric_limits<std::int64_t>::min());
}

bool isFigure(const QString& cell) {
    static const QRegularExpression number(str("^-?[0-9][0-9,]*(\\.[0-9]+)?$"));
    return number.match(cell.trimmed()).hasMatch();
}

// The pages are joined by a line break, so the last line of one page and the first of the next
// stay separate for the searches by line.
QString allPages(report::Report& r) {
    QStringList pages;
    for (int p = 0; p < r.pageCount(); ++p)
        pages << r.pageText(p);
    return pages.join(QLatin1Char('\n'));
}

struct Line {
    QString title; // the product's title and its Urdu name alike
    Currency amount;
};

// What makeSample wrote to the store for one document, kept as the answer the prints are held
// against. For an invoice the gross is the total plus the charges, for a Bejak bill the total less
// the charges.
struct Document {
    qint64 id = 0;
    bool bejak = false;
    QList<Line> lines;
    Currency total, gross, discount, cash;
    Currency bardana, commission, tulai;
    Currency kept; // the charges the gross holds without a box of their own
};

// Caption and figure pairs of the English layouts: "Caption | figure" on a line, or a line of
// captions above a line of as many figures.
QMap<QString, QString> englishFigures(const QString& page) {
    // A caption met again later on the page replaces the earlier figure.
    QMap<QString, QString> out;
    const QStringList lines = page.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(str(" | "));
        // For example, the line "Gross Amount | 40,358.00" gives that caption its figure.
        if (cells.size() == 2 && !isFigure(cells[0]) && isFigure(cells[1])) {
            out.insert(cells[0].trimmed(), cells[1].trimmed());
            continue;
        }
        // Captions and figures are paired by position, so both lines must have the same number of
        // cells: "A | B" above "10.00 | 20.00" gives A 10.00 and B 20.00. The line of figures is
        // visited next but adds nothing, since its cells are not captions.
        if (i + 1 < lines.size() && std::none_of(cells.begin(), cells.end(), isFigure)) {
            const QStringList figures = lines[i + 1].split(str(" | "));
            if (figures.size() == cells.size() && std::all_of(figures.begin(), figures.end(), isFigure))
                for (qsizetype c = 0; c < cells.size(); ++c)
                    out.insert(cells[c].trimmed(), figures[c].trimmed());
        }
    }
    return out;
}

// The cells of the page's line that shows the line's product; empty when none does.
QStringList lineCells(const QString& page, const QString& title) {
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        // Whole cells are compared, so a search for Grain 1 does not stop at Grain 12. The first
        // match is returned, which relies on a document not holding a product twice; makeSample
        // sees to that.
        const QStringList cells = line.split(str(" | "));
        if (cells.contains(title))
            return cells;
    }
    return {};
}

// Every line's stored amount where its row shows the amount: last, or first on a right-to-left page.
bool linesShowTheirAmounts(const QString& page, const QList<Line>& lines, bool rightToLeft) {
    for (const Line& line : lines) {
        const QStringList cells = lineCells(page, line.title);
        if (cells.isEmpty() || (rightToLeft ? cells.first() : cells.last()) != shown(line.amount))
            return false;
    }
    return true;
}

// The first figure of the page's line that ends with `caption` (a right-to-left total row).
QString rowTotal(const QString& page, const QString& caption) {
    for (const QString& line : page.split(QLatin1Char('\n')))
        if (line.endsWith(str(" | ") + caption))
            return line.section(str(" | "), 0, 0);
    return {};
}

} // namespace

// The book is made once and shared by all the tests, which only read the sample; the one sale
// added by englishChargesAreStoredFigures is not put into m_documents, so the sweeps do not meet
// it.
class TestPrintSweep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        // The order matters: the party is made under the session, and makeSample puts both keys
        // into every document it writes.
        m_session = fx::addCurrentSession();
        m_party = fx::addParty(12, str("Al-Rehman Rice Mills"), 210002, 210000, m_session);
        frame::LoadApplicationSettings();
        makeSample();
    }
    void cleanupTestCase() { db::closeShared(); }

    void englishInvoicePrintTheStoredAmounts_data() {
        // The style is handed to PrintInvoice as it is; its third value, 2, is the right-to-left
        // layout that urduPrintsTheStoredAmounts covers.
        QTest::addColumn<int>("style");
        QTest::newRow("rpt_PV_Style1_Report") << 0;
        QTest::newRow("rpt_PV_Style2_Report") << 1;
    }
    void englishInvoicePrintTheStoredAmounts() {
        QFETCH(int, style);
        // Purchases and sales alike go through here under the same purchase headings, since only
        // the figures are compared. Bejak bills have a print of their own and are left to the Urdu
        // test.
        for (const Document& d : std::as_const(m_documents)) {
            if (d.bejak)
                continue;
            auto r =
                documents::PrintInvoice(style, d.id, {str("Purchase Bill Invoice."), str("Purchase"), {}});
            QVERIFY(r);
            const QString page = allPages(*r);
            // Held in a variable so that the pointer from constData() stays valid for all the
            // checks below; a failure then shows the whole page.
            const QByteArray shownPage = page.toUtf8();
            QVERIFY2(linesShowTheirAmounts(page, d.lines, false), shownPage.constData());
            // Takes the text after the first line starting with "Total | ", cuts it at the line's
            // end and looks at how it ends. The line break in the search keeps out a caption that
            // merely ends in Total; with no such row the text is empty and the check fails.
            QVERIFY2(page.contains(str("Total | ")) && page.section(str("\nTotal | "), 1, 1)
                                                           .section(QLatin1Char('\n'), 0, 0)
                                                           .endsWith(shown(d.total)),
                     shownPage.constData());
            const QMap<QString, QString> f = englishFigures(page);
            // Net amount and balance are not among the fields makeSample stores, so they are
            // worked out here from those that are.
            const Currency net = d.gross - d.discount;
            QVERIFY2(f.value(str("Total Amount")) == shown(d.total), shownPage.constData());
            QVERIFY2(f.value(str("Gross Amount")) == shown(d.gross), shownPage.constData());
            QVERIFY2(f.value(str("Discount")) == shown(d.discount), shownPage.constData());
            QVERIFY2(f.value(str("Net Amount")) == shown(net), shownPage.constData());
            // The two layouts word this caption differently, and the lookup needs the exact text.
            QVERIFY2(f.value(style == 0 ? str("Cash Paid / Received") : str("Cash Paid/Recd")) ==
                         shown(d.cash),
                     shownPage.constData());
            QVERIFY2(f.value(str("Balance")) == shown(net - d.cash), shownPage.constData());
            // What the page shows above the gross adds up to it.
            Currency sum;
            // These figures are read back from the page, not from the sample, so the check fails
            // when each one looks right alone but the printed column does not add up.
            for (const char* caption : {"Total Amount", "Bardana", "Commission", "Tulai"})
                sum += printed(f.value(str(caption)));
            // Either line may be missing from the page, and then adds nothing to the sum.
            for (const char* caption : {"Other Charges", "Rounding"})
                if (f.contains(str(caption)))
                    sum += printed(f.value(str(caption)));
            QVERIFY2(sum == printed(f.value(str("Gross Amount"))), shownPage.constData());
            // A page without this line is read as 0, which is right only for a document that kept
            // no charges; the even-numbered sales of the sample do keep some.
            QVERIFY2(printed(f.value(str("Other Charges"), str("0"))) == d.kept, shownPage.constData());
        }
    }

    // A sale whose gross the window rounded to whole units: each charge prints as stored, the
    // charges kept without a box as their sum, and the rounding on a line of its own.
    void englishChargesAreStoredFigures_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("rpt_PV_Style1_Report") << 0;
        QTest::newRow("rpt_PV_Style2_Report") << 1;
    }
    // The lines come to 40,000.00, and with Tulai 224.80 and Munshiana 133.00 that makes
    // 40,357.80. The stored gross is 40,358.00, so the page has to show the 0.20 between them as
    // Rounding.
    void englishChargesAreStoredFigures() {
        QFETCH(int, style);
        // Static, so the sale is written for the first style only and printed again for the
        // second; a second insert would repeat its number.
        static qint64 id = 0;
        if (!id) {
            documents::Fields line;
            line.set("ProductID", db::scalar(str("SELECT MIN(ProductID) FROM gen_ProductsInfo")));
            // Currency counts ten thousandths, so 400000000 units are 40,000.00: one piece at a
            // rate of 40000, with no weight.
            line.set("Quantity", 1).set("Weight", 0).set("UnitRate", 40000).setMoney("Amount", Currency::fromUnits(400000000));
            documents::Fields h;
            // Number 90 keeps clear of the sample's sales, which take 1 to 8.
            h.set("Type", str("SALES")).set("SalesVNo", 90).set("SalesDate", QDate(2025, 7, 1));
            h.set("SessionID", m_session).set("BusinessUnitID", 1).setKey("PartyID", m_party);
            h.setMoney("TotalAmount", Currency::fromUnits(400000000)).setMoney("Tulai", Currency::fromString(str("224.8")));
            h.setMoney("Bardana", Currency()).setMoney("Commission", Currency());
            h.setMoney("Munshiana", Currency::fromString(str("133")));
            h.setMoney("GrossAmount", Currency::fromString(str("40358"))).setMoney("SpecicalDiscount", Currency());
            h.setMoney("CashReceived", Currency());
            db::Transaction transaction;
            id = documents::insertDocument(documents::Series::Sales, h, {line});
            transaction.commit();
        }
        auto r = documents::PrintInvoice(style, id, {str("Sales Bill Invoice."), str("Sales"), {}});
        QVERIFY(r);
        const QString page = allPages(*r);
        const QMap<QString, QString> f = englishFigures(page);
        QCOMPARE(f.value(str("Tulai")), str("224.80"));
        QCOMPARE(f.value(str("Other Charges")), str("133.00"));
        QCOMPARE(f.value(str("Rounding")), str("0.20"));
        QCOMPARE(f.value(str("Gross Amount")), str("40,358.00"));
    }

    // The same documents on right-to-left pages, where a row's amount is its first cell. The rows
    // can be found by the same titles because makeSample gives each product's Description the text
    // of its title.
    void urduPrintsTheStoredAmounts() {
        for (const Document& d : std::as_const(m_documents)) {
            auto r = d.bejak
                         ? bejak::PrintBejakBill(str("Style-2"), d.id)
                         : documents::PrintInvoice(2, d.id, {str("Purchase Bill Invoice."), {}, str("خرید")});
            QVERIFY(r);
            const QString page = allPages(*r);
            const QByteArray shownPage = page.toUtf8();
            QVERIFY2(linesShowTheirAmounts(page, d.lines, true), shownPage.constData());
            if (!d.bejak) {
                QVERIFY2(rowTotal(page, str("میزان")) == shown(d.total), shownPage.constData());
                // An empty answer means that the page agrees; otherwise the text says what differs
                // and becomes the failure message. The net is passed as gross less discount, as in
                // the English test.
                const QString wrong = testsupport::urduBillMismatch(page, d.total.toDouble(),
                                                                    (d.gross - d.discount).toDouble());
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
                continue;
            }
            // A Bejak bill: the sales less the charges are the gross, less the discount what is paid.
            const QMap<QString, QString> f = testsupport::captionedAmounts(page);
            // The total of the sales stands in a row that ends with its caption, so rowTotal finds
            // it; the other amounts come from the map of captions.
            QVERIFY2(rowTotal(page, str("میزان فروخت")) == shown(d.total), shownPage.constData());
            QVERIFY2(f.value(str("صافی رقم")) == shown(d.gross), shownPage.constData());
            // All three amounts are read from the page: with sales of 10,000.00 and charges of
            // 1,250.50, it must show 8,749.50.
            QVERIFY2(printed(rowTotal(page, str("میزان فروخت"))) - printed(f.value(str("کل اخراجات"))) ==
                         printed(f.value(str("صافی رقم"))),
                     shownPage.constData());
            QVERIFY2(f.value(str("قابل ادائیگی")) == shown(d.gross - d.discount), shownPage.constData());
        }
    }

    void voucherPrintsTheStoredAmounts_data() {
        QTest::addColumn<bool>("cash");
        QTest::newRow("rpt_JV_Stlyle1_Report") << false;
        QTest::newRow("rpt_CPV_Stlyle1_Report") << true;
    }
    void voucherPrintsTheStoredAmounts() {
        QFETCH(bool, cash);
        for (const auto& [voucher, lines] : std::as_const(m_vouchers)) {
            // Both rows start from the journal layout and differ only in the cashReport flag, so
            // the same vouchers serve for both reports.
            ledger::VoucherLayout layout = ledger::journalLayout({});
            layout.cashReport = cash;
            ledger::PrintRequest request;
            request.voucherId = voucher;
            request.date = QDate(2025, 7, 1);
            auto r = ledger::makeVoucherReport(layout, request);
            QVERIFY(r);
            const QString page = allPages(*r);
            for (const fx::Line& line : lines) {
                if (cash && line.accountNo == 120001)
                    continue; // the cash layout leaves out the cash account's lines
                // Each description is used once, as in "Paid on bill 1-0", so it identifies its
                // row as a product's title does on an invoice.
                const QStringList cells = lineCells(page, line.description);
                // The amount may stand in any cell of the row, and is compared without its sign
                // because the cash line is stored as a negative amount.
                QVERIFY2(cells.contains(shown(line.amount.abs())), qPrintable(page));
            }
        }
    }

private:
    // Writes 24 documents, eight of each kind, and six vouchers, and remembers what it wrote.
    void makeSample() {
        // The fixed seed repeats the same sample from run to run. Each value is drawn from one
        // sequence, so a draw added or moved changes all that come after it.
        std::mt19937 random(55);
        const auto between = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        // Gives a whole number of hundredths from 0 up to `high`, as 100 units make one hundredth.
        // Charges and discounts therefore print exactly with two decimals, and the rounding under
        // test is that of the line amounts.
        const auto cents = [&](int high) {
            return Currency::fromUnits(std::int64_t(between(0, high * 100)) * 100);
        };
        QList<int> products;
        for (int p = 0; p < 24; ++p) {
            // The title and the Description get the same text, so one search finds the row in
            // either language. The documents' lines below build the same "Grain" text again, and
            // the two must stay alike.
            const QString title = str("Grain %1").arg(p + 1);
            products << fx::addProduct(1001 + p, title);
            db::exec(str("UPDATE gen_ProductsInfo SET Description = ? WHERE ProductID = ?"),
                     {title, products.last()});
        }
        db::exec(str("UPDATE gen_PartiesInfo SET Address = ? WHERE PartyID = ?"),
                 {str("الرحمٰن رائس ملز"), m_party});
        // Runs on from one document to the next, so the products are taken in turn. A document has
        // three lines at most and there are 24 products, so none comes twice on the same page.
        int next = 0;
        const struct {
            documents::Series series;
            const char* type;
        } kinds[] = {{documents::Series::Purchase, "PURCHASE"},
                     {documents::Series::Sales, "SALES"},
                     {documents::Series::Bejak, "BEJAK"}};
        for (const auto& kind : kinds)
            for (int n = 1; n <= 8; ++n) {
                Document d;
                d.bejak = qstrcmp(kind.type, "BEJAK") == 0;
                QList<documents::Fields> lines;
                const int count = between(1, 3);
                for (int i = 0; i < count; ++i) {
                    // The count wraps after the last product: the 24th line takes index 23 and the
                    // 25th starts again at 0.
                    const int product = next++ % int(products.size());
                    const double quantity = between(1, 400);
                    // Some lines by the weight (per forty), with kilos and grams; others by the piece.
                    const double weight = between(0, 1) ? quantity * 40 + between(0, 3999) / 100.0 : 0;
                    const double rate = between(1000, 9000) + between(0, 99) / 100.0;
                    bool ok = true;
                    // By weight, 412.34 at 2000.50 per forty is 20,622.15425, which has more
                    // decimals than a Currency holds, so the amount must be rounded. The rounded
                    // value goes both to the store and to the expected line, and the total adds up
                    // rounded values.
                    const Currency amount = weight > 0 ? Currency::perForty(weight, rate, 0, &ok)
                                                       : Currency::product(quantity, rate, 0, &ok);
                    // A failure here returns from makeSample with the sample unfinished and marks
                    // initTestCase as failed, after which Qt Test runs none of the tests.
                    QVERIFY(ok);
                    documents::Fields line;
                    line.set("ProductID", products[product]).set("Quantity", quantity).set("Weight", weight);
                    line.set("UnitRate", rate).setMoney("Amount", amount).set("LotNo", str("L-%1").arg(n));
                    lines << line;
                    d.lines << Line{str("Grain %1").arg(product + 1), amount};
                    d.total += amount;
                }
                documents::Fields h;
                // Numbers run from 1 to 8 within each kind, and the same field names serve for all
                // three series.
                h.set("Type", str(kind.type)).set("SalesVNo", n).set("SalesDate", QDate(2025, 7, 1));
                h.set("SessionID", m_session).set("BusinessUnitID", 1).setKey("PartyID", m_party);
                d.bardana = cents(900);
                d.commission = cents(2000);
                d.tulai = cents(700);
                Currency kept;
                if (d.bejak) {
                    // Every market charge comes off the sales.
                    Currency charges = d.bardana + d.commission + d.tulai;
                    for (const char* column :
                         {"Expense", "MasjidFund", "Dlali", "Munshiana", "Telephone", "Dara"}) {
                        // Each charge is stored in its own column and added to the sum taken off
                        // the sales, so the bill's total of charges must cover all nine.
                        const Currency c = cents(300);
                        h.setMoney(column, c);
                        charges += c;
                    }
                    d.gross = d.total - charges;
                } else {
                    // The first sales layout keeps three charges inside the gross without a box.
                    if (qstrcmp(kind.type, "SALES") == 0 && n % 2 == 0)
                        for (const char* column : {"Munshiana", "Telephone", "Dara"}) {
                            const Currency c = cents(400);
                            h.setMoney(column, c);
                            // Summed apart because the page shows these three as one figure, Other
                            // Charges. For purchases and odd-numbered sales the sum stays at zero.
                            kept += c;
                        }
                    // The gross is the exact sum here, with no rounding to whole units; that case
                    // has its own test above.
                    d.gross = d.total + d.bardana + d.commission + d.tulai + kept;
                    d.kept = kept;
                }
                d.discount = cents(90);
                // Documents 3 and 6 of each kind are paid in full, which makes the balance exactly
                // zero; the others get an amount of up to 5,000.00 whatever the net is.
                d.cash = n % 3 == 0 ? d.gross - d.discount : cents(5000);
                h.setMoney("TotalAmount", d.total).setMoney("Bardana", d.bardana);
                h.setMoney("Commission", d.commission).setMoney("Tulai", d.tulai);
                h.setMoney("GrossAmount", d.gross).setMoney("SpecicalDiscount", d.discount);
                h.setMoney("CashReceived", d.cash);
                db::Transaction transaction;
                d.id = documents::insertDocument(kind.series, h, lines);
                transaction.commit();
                // Added only once the transaction is committed and the id is known, since the
                // tests print by that id.
                m_documents << d;
            }
        for (int v = 1; v <= 6; ++v) {
            QList<fx::Line> lines;
            Currency sum;
            for (int i = 0; i < 3; ++i) {
                // Amounts run from 0.01 to 99,999.99, again in whole hundredths.
                const Currency amount = Currency::fromUnits(std::int64_t(between(1, 9999999)) * 100);
                lines << fx::Line{210002, amount, str("Paid on bill %1-%2").arg(v).arg(i)};
                sum += amount;
            }
            // The cash line takes the negative sum of the other three, so the voucher comes to
            // zero. Its account, 120001, is the number by which the voucher test knows which line
            // the cash layout leaves out.
            lines << fx::Line{120001, -sum, str("Cash out %1").arg(v)};
            m_vouchers << std::pair{fx::addVoucher(m_session, str("JV-%1").arg(v), QDate(2025, 7, 1), lines),
                                    lines};
        }
    }

    int m_session = 0;
    int m_party = 0;
    // Filled once by makeSample; the tests loop over it through std::as_const, which keeps Qt's
    // shared list from being copied.
    QList<Document> m_documents;
    QList<std::pair<qint64, QList<fx::Line>>> m_vouchers;
};

QTEST_MAIN(TestPrintSweep)
#include "tst_printsweep.moc"
