/*
 * Builds reports from JSON definitions, hands them rows and formula values, and compares the text,
 * items or pixels of the pages laid out with what is expected. A slot whose name ends in _data
 * fills a table, and the slot of the same name runs once per line of it, taking the cells with
 * QFETCH. The reports come from the Qt resources or from JSON in the test, and their pages are
 * mostly compared as text, cells joined by " | " and lines by a newline. The clock is fixed before
 * the first test, so dates in page footers are constant. Later tests leave out pages entirely and
 * check rows, expressions and number formats by themselves.
 */
#include "platform/db/Clock.h"
#include "platform/db/Recordset.h"
#include "platform/report/Fonts.h"
#include "platform/report/Format.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPrinterInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using report::Report;
using report::Rows;

namespace {

// The name is put into a resource path, so "binding" loads ":/reporttests/binding.json". The
// caller owns the report, and each call makes a new one, so two fixtures of one name can be laid
// out differently and compared.
std::unique_ptr<Report> fixture(const char* name) {
    return Report::fromFile(QStringLiteral(":/reporttests/%1.json").arg(QLatin1String(name)));
}

// Lets a test write its rows as nested braces in the call itself. The values go into Rows::rows as
// built, nothing compacted, so a test may still append to or resize that list afterwards.
Rows rows(const QStringList& columns, const QVector<QVariantList>& data) {
    return Rows{columns, data};
}

// Takes the definition from memory under the source name "test". There is no file behind it, so a
// definition that extends another is refused here; such a one has to come through fixture(). The
// underscore is there because inline is a keyword.
std::unique_ptr<Report> inline_(const char* json) {
    return std::make_unique<Report>(report::parseDefinition(QByteArray(json), QStringLiteral("test")));
}

// Reading the pages this way brings a layout that stood part done to its end. Pages are joined by
// the same newline as the lines within a page, so where a page ends cannot be seen in the result;
// tests of page breaks read pageText() page by page.
QString allText(Report& r) {
    QStringList pages;
    for (int p = 0; p < r.pageCount(); ++p)
        pages << r.pageText(p);
    return pages.join(QLatin1String("\n"));
}

// Every item of the page as it is drawn: place, size, pen, font, flags, alignment and text.
QString drawn(const report::Document& doc, int p) {
    // Items are listed in the order the page holds them, so a changed drawing order shows as a
    // difference too. The list is joined into one string so that QCOMPARE prints both sides when
    // two pages differ.
    QStringList items;
    // The font is written out by toString() and not by its index, so two documents that number
    // their fonts differently can still compare equal. Alignments are packed into one number, 1
    // and 2 giving 12. The item's text goes in as the last arg(), so a "%1" within it is not taken
    // for a place to fill.
    for (const report::Item& it : doc.page(p).items)
        items << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                     .arg(int(it.kind))
                     .arg(it.x)
                     .arg(it.y)
                     .arg(it.w)
                     .arg(it.h)
                     .arg(it.pen)
                     .arg(doc.fonts[it.font].toString())
                     .arg(it.flags)
                     .arg(it.halign * 10 + it.valign)
                     .arg(doc.itemText(p, it));
    return items.join(QLatin1Char('\n'));
}

// The rows kept two at a time, all but the last two written to the temporary file.
Rows spilledCopy(const Rows& from) {
    // The bound has to be set before the first row is added. A bound of 0 bytes is passed at once,
    // and a shift of 1 makes segments of 2^1 = 2 rows, so even a small table goes to the file.
    Rows out;
    out.columns = from.columns;
    out.setSpillBound(0, 1);
    for (const QVariantList& row : from.toList()) {
        // A short row adds just the cells it has; endRow() then closes it and the columns left out
        // read as NULL, as they did in the source.
        for (int c = 0; c < row.size(); ++c)
            out.add(c, row[c]);
        out.endRow();
    }
    return out;
}

// Stands in for a laid out row when expressions() evaluates an expression. Indexes count from 0,
// and value(i) on a QVariantList gives an empty QVariant for an index outside the list, so an
// unset field or formula reads as NULL and does not stop the test. Totals read as NULL whatever
// their index.
class Values final : public report::EvalContext {
public:
    QVariantList fields, formulas;
    QVariant field(int i) const override { return fields.value(i); }
    QVariant formula(int i) const override { return formulas.value(i); }
    QVariant total(int) const override { return {}; }
};

} // namespace

// Rows travels through QVariant in addColumn<Rows>() and QFETCH(Rows, ...). The macro specialises
// a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(report::Rows)

class TestReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the first test. Test mode turns the standard paths away from the
    // user's own folders, and the fixed time is what the expected footers rest on: 5 March 2024 is
    // "05/03/2024" in the pages fixture and "05-Mar-2024" in a generated layout.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        db::clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    }
    void cleanupTestCase() { db::clock::setFixed({}); }

    // Column n fills field n whatever its name; NULL and missing columns leave the field empty,
    // extra columns are ignored, and a value of another type than designed shows as it arrives.
    void bindingByPosition_data() {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QVariantList>("row");
        QTest::addColumn<QString>("expected");
        const QStringList designed{"Code", "Name", "Amount", "Day"};
        QTest::newRow("designed names") << designed << QVariantList{1001, "Cash", 1234.5, QDate(2024, 1, 2)}
                                        << "1001 | Cash | 1,234.50 | 02-Jan-2024";
        // The expected line is that of the row before, although the third value now arrives under
        // the name "Code" and the first under "Amount": the names must have no say in where a
        // value lands or how it is formatted.
        QTest::newRow("renamed and reordered names") << QStringList{"Amount", "Day", "Code", "Whatever"}
                                                     << QVariantList{1001, "Cash", 1234.5, QDate(2024, 1, 2)}
                                                     << "1001 | Cash | 1,234.50 | 02-Jan-2024";
        // An empty field keeps its place in the line, hence the two blanks between the bars and
        // the bar at the end. The whole number 7 takes the Amount field's two places and shows as
        // 7.00.
        QTest::newRow("null leaves the field empty")
            << designed << QVariantList{1001, QVariant(), 7, QVariant()} << "1001 |  | 7.00 | ";
        QTest::newRow("missing columns are empty, extra ignored")
            << QStringList{"A", "B"} << QVariantList{5, "Bank"} << "5 | Bank |  | ";
        QTest::newRow("extra columns ignored")
            << QStringList{"A", "B", "C", "D", "E"} << QVariantList{5, "Bank", 1, QDate(2024, 5, 6), "extra"}
            << "5 | Bank | 1.00 | 06-May-2024";
        // "n/a" is no number and "31-12-2023" is not an ISO date, so both pass through
        // unformatted. The next row holds the opposite case, texts that do read as a number and as
        // a date and so take the field's format.
        QTest::newRow("other types than designed")
            << designed << QVariantList{"A-1", 786, "n/a", "31-12-2023"} << "A-1 | 786 | n/a | 31-12-2023";
        // The four-place text -1234567.8900 is rounded to the two places of its field and grouped,
        // and the ISO text 2024-02-29 is shown as a day. Databases that hand amounts and days over
        // as texts must give the same report as those that hand over typed values.
        QTest::newRow("decimal text and ISO date text from the database")
            << designed << QVariantList{2, "x", "-1234567.8900", "2024-02-29"}
            << "2 | x | -1,234,567.89 | 29-Feb-2024";
    }
    void bindingByPosition() {
        QFETCH(QStringList, columns);
        QFETCH(QVariantList, row);
        QFETCH(QString, expected);
        auto r = fixture("binding");
        r->Database().SetDataSource(rows(columns, {row}));
        const QStringList lines = r->pageText(0).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(1), expected);
    }

    void formulasByPosition() {
        auto r = fixture("binding");
        QCOMPARE(r->formulaCount(), 3);
        r->Database().SetDataSource(rows({"a"}, {}));
        // Unset formulas show their defaults; the footer has none and is suppressed when empty.
        QCOMPARE(r->pageText(0), QStringLiteral(" | (none)"));
        // Formulas are counted from 1 here, and may be set through the public member or through
        // setText(). Setting the third makes the footer appear, which was suppressed while empty.
        r->FormulaFields().Item(1).Text = QStringLiteral("Munaro Traders");
        r->FormulaFields().Item(3).setText(QStringLiteral("Thank you"));
        QCOMPARE(r->pageText(0), QStringLiteral("Munaro Traders | (none)\nThank you"));
        // A value set through a reference kept from before the layout is seen too.
        report::FormulaField& criteria = r->FormulaFields().Item(2);
        // Asking for the page count lays the report out now, between taking the reference and
        // writing through it. The assignment below calls nothing on the report, so the next
        // pageText() has to notice by itself that the formula differs from the one laid out. The
        // QDate assigned is shown as a day, in the place where "(none)" stood.
        QVERIFY(r->pageCount() == 1);
        criteria.Text = QDate(2024, 6, 30);
        QCOMPARE(r->pageText(0), QStringLiteral("Munaro Traders | 30-Jun-2024\nThank you"));
        // 0 and 4 are the first indexes outside 1 to 3 on either side. Both must throw, which
        // guards against a caller that counts from 0.
        QVERIFY_THROWS_EXCEPTION(report::ReportError, r->FormulaFields().Item(0));
        QVERIFY_THROWS_EXCEPTION(report::ReportError, r->FormulaFields().Item(4));
    }

    void subreportsDrawTheirOwnRows() {
        auto r = fixture("daybook");
        r->Database().SetDataSource(rows({"VoucherNo", "Amount"}, {{"JV-1", 10}}));
        report::Report& income = r->OpenSubreport(QStringLiteral("Sub_Income.rpt"));
        // The same name must give the same object each time. Rows and formulas set through one
        // reference would otherwise be lost on the object that is laid out.
        QCOMPARE(&income, &r->OpenSubreport(QStringLiteral("Sub_Income.rpt")));
        income.Database().SetDataSource(rows({"x", "y"}, {{"CR-1", 100.25}, {"CR-2", 50}}));
        // This formula gives the places of the income amounts: with 1, 100.25 lies halfway and
        // goes to the even 100.2, and 50 shows as 50.0. The sum below keeps its own two places and
        // is taken from the unrounded amounts, 100.25 + 50 = 150.25.
        income.FormulaFields().Item(1).Text = 1;
        r->OpenSubreport(QStringLiteral("Sub_Expense.rpt"))
            .Database()
            .SetDataSource(rows({"x", "y"}, {{"CP-7", 12}}));
        // The two subreports stand side by side, so their lines at one height are read as one:
        // CR-1 beside CP-7. The payments end after one row, which leaves CR-2 alone on its line.
        // The parent's own row, JV-1, comes before both.
        QCOMPARE(r->pageText(0), QStringLiteral("Day Book\n"
                                                "JV-1 | 10.00\n"
                                                "Receipts | Payments\n"
                                                "CR-1 | 100.2 | CP-7 | 12.00\n"
                                                "CR-2 | 50.0\n"
                                                "150.25"));
        // A change to a subreport after the layout is seen by its parent.
        income.FormulaFields().Item(1).Text = 0;
        // With no places 100.25 shows as 100 while the sum stays 150.25. The parent had been laid
        // out already and was not touched itself, so it has to find the change in its subreport.
        QVERIFY(r->pageText(0).contains(QLatin1String("CR-1 | 100 | CP-7 | 12.00\nCR-2 | 50\n150.25")));
        QVERIFY_THROWS_EXCEPTION(report::ReportError, r->OpenSubreport(QStringLiteral("Sub_Missing.rpt")));
    }

    // A subreport that runs onto a further page repeats its page header at the top of its column
    // there; one that ended on the first page does not.
    void longSubreportRepeatsItsPageHeader() {
        auto r = fixture("daybook");
        r->Database().SetDataSource(rows({"VoucherNo", "Amount"}, {{"JV-1", 10}}));
        // The column names are left empty, which is enough since reports bind by position. Each of
        // the 60 rows is worth 1, so the total at the end is also the count of rows: 60.00.
        Rows income;
        for (int i = 1; i <= 60; ++i)
            income.rows.append({QStringLiteral("CR-%1").arg(i), 1});
        r->OpenSubreport(QStringLiteral("Sub_Income.rpt")).Database().SetDataSource(income);
        r->OpenSubreport(QStringLiteral("Sub_Expense.rpt"))
            .Database()
            .SetDataSource(rows({"x", "y"}, {{"CP-7", 12}}));
        QCOMPARE(r->pageCount(), 2);
        const QStringList first = r->pageText(0).split(QLatin1Char('\n'));
        QCOMPARE(first[2], QStringLiteral("Receipts | Payments"));
        QVERIFY(!first.contains(QStringLiteral("Receipts (continued)")));
        const QStringList second = r->pageText(1).split(QLatin1Char('\n'));
        QCOMPARE(second.first(), QStringLiteral("Receipts (continued)"));
        QVERIFY(!second.contains(QStringLiteral("Payments")));
        QCOMPARE(second.last(), QStringLiteral("60.00"));
        // The first page has 3 lines that are no income rows, the second has 2, its repeated
        // header and the total. CP-7 shares a line with CR-1 and adds none. What is left over both
        // pages must be the 60 rows, none lost or drawn twice at the break.
        QCOMPARE(first.size() - 3 + second.size() - 2, 60); // every row once
    }

    // Inside a subreport too, a band kept with the next one moves to the next page with it.
    void subreportKeepsBandsTogether() {
        // The page is 60 high with margins of 10, so 40 can be used, and the subreport starts 3
        // down. Three pairs of bands of 5 + 5 reach 33. The fourth number alone would still fit,
        // ending at 38, but its note would end at 43; keepWithNext therefore takes both to the
        // next page.
        const QByteArray json = R"({
          "name": "rpt_Notes", "page": { "size": [120, 60], "margins": [10, 10, 10, 10] },
          "bands": { "reportFooter": { "height": 1, "elements": [
            { "type": "subreport", "name": "Sub", "x": 0, "y": 3, "w": 100 } ] } },
          "subreports": [ { "name": "Sub", "fields": [ { "name": "No", "type": "int32" } ],
            "bands": { "detail": [
              { "height": 5, "keepWithNext": true, "elements": [ { "type": "field", "field": "No", "x": 0, "w": 20 } ] },
              { "height": 5, "elements": [ { "type": "text", "text": "note", "x": 0, "w": 20 } ] } ] } } ]
        })";
        Report r(report::parseDefinition(json, QStringLiteral("test")));
        r.OpenSubreport(QStringLiteral("Sub")).Database().SetDataSource(rows({"No"}, {{1}, {2}, {3}, {4}}));
        QCOMPARE(r.pageCount(), 2);
        QCOMPARE(r.pageText(0), QStringLiteral("1\nnote\n2\nnote\n3\nnote"));
        QCOMPARE(r.pageText(1), QStringLiteral("4\nnote"));
    }

    // Group totals (in the header too), a conditional sum, and a running balance seeded from a formula.
    void totals_data() {
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<bool>("interleaved");
        QTest::addColumn<QString>("expected");
        // The balance starts from the formula's 1000: +100 = 1,100, -40 = 1,060, +250.50 =
        // 1,310.50, -10.25 = 1,300.25, +5 = 1,305.25. It runs on across the accounts, while "Total
        // Dr" starts again with each. The 2 and 3 in the account lines count rows that are drawn
        // after them, so the group's totals must be known before its header is laid out.
        const char* twoDecimals = "Munaro Traders\nLedger\n"
                                  "Account | 1001 | Cash | 2\n"
                                  "CP-1 | Dr | 100.00 | 1,100.00\n"
                                  "CP-2 | Cr | 40.00 | 1,060.00\n"
                                  "Total Dr | 100.00\n"
                                  "Account | 2001 | Sales | 3\n"
                                  "JV-1 | Dr | 250.50 | 1,310.50\n"
                                  "JV-2 | Cr | 10.25 | 1,300.25\n"
                                  "JV-3 | Dr | 5.00 | 1,305.25\n"
                                  "Total Dr | 255.50\n"
                                  "Dr | 355.50 | Cr | 50.25 | Closing | 1,305.25";
        QTest::newRow("two decimals") << "2" << false << twoDecimals;
        // A group takes all of its rows, however the rows come: each account once, whole.
        QTest::newRow("rows of the groups interleaved") << "2" << true << twoDecimals;
        // The formula's places reach the amounts of the detail lines alone: 250.50 shows as 250,
        // the even neighbour, and 10.25 as 10. Balances and totals keep two places and the same
        // values as before, since they add the amounts and not the rounded figures shown.
        QTest::newRow("decimals from the formula, halves to even")
            << "0" << false
            << "Munaro Traders\nLedger\n"
               "Account | 1001 | Cash | 2\n"
               "CP-1 | Dr | 100 | 1,100.00\n"
               "CP-2 | Cr | 40 | 1,060.00\n"
               "Total Dr | 100.00\n"
               "Account | 2001 | Sales | 3\n"
               "JV-1 | Dr | 250 | 1,310.50\n"
               "JV-2 | Cr | 10 | 1,300.25\n"
               "JV-3 | Dr | 5 | 1,305.25\n"
               "Total Dr | 255.50\n"
               "Dr | 355.50 | Cr | 50.25 | Closing | 1,305.25";
    }
    void totals() {
        QFETCH(QString, decimals);
        QFETCH(bool, interleaved);
        QFETCH(QString, expected);
        auto r = fixture("totals");
        // The amounts come as int, double, four-place decimal text and 64-bit integer, the forms
        // different databases may give. They must add up as if they were of one type.
        QVector<QVariantList> data{{"CP-1", 1001, "Cash", "Dr", 100},
                                   {"CP-2", 1001, "Cash", "Cr", 40.0},
                                   {"JV-1", 2001, "Sales", "Dr", "250.5000"},
                                   {"JV-2", 2001, "Sales", "Cr", "10.2500"},
                                   {"JV-3", 2001, "Sales", "Dr", qint64(5)}};
        // JV-1 is moved between the two rows of account 1001. The expected text is unchanged, so
        // CP-2 has to be gathered back to CP-1 and the running balance has to follow the order
        // drawn, not the order in which the rows arrived.
        if (interleaved)
            data = {data[0], data[2], data[1], data[3], data[4]};
        r->Database().SetDataSource(
            rows({"VoucherNo", "AccountNo", "AccountTitle", "DrOrCr", "Amount"}, data));
        r->FormulaFields().Item(1).Text = QStringLiteral("Munaro Traders");
        r->FormulaFields().Item(2).Text = QStringLiteral("1000");
        r->FormulaFields().Item(3).Text = decimals;
        QCOMPARE(allText(*r), expected);
    }

    // An amount is rounded once, half to even at the shown places, from its exact value: a double
    // with a REAL sum's residue as the four-place amount it stands for, a value with more places
    // from its own value, in the line, its sum and the running balance alike.
    void amountsRoundFromTheirExactValue_data() {
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("footer");
        // 42860111.4650 lies exactly halfway between .46 and .47 and goes to the even .46. The
        // same figure must appear in the line, the sum and the balance, because each is rounded
        // once from the same exact amount.
        QTest::newRow("decimal text, half to even")
            << QVariant(QStringLiteral("42860111.4650")) << "0"
            << "CP-1 | Dr | 42,860,111.46 | 42,860,111.46"
            << "Dr | 42,860,111.46 | Cr | 0.00 | Closing | 42,860,111.46";
        // The double lies a hair below 815484.035. Taken as it stands it would give .03; read as
        // the four-place amount 815484.0350 it is a tie, and the even neighbour of .03 and .04 is
        // .04.
        QTest::newRow("double with a residue") << QVariant(815484.0349999999) << "0"
                                               << "CP-1 | Dr | 815,484.04 | 815,484.04"
                                               << "Dr | 815,484.04 | Cr | 0.00 | Closing | 815,484.04";
        // Here cutting to four places first would be wrong: 17.66501 would become 17.6650, a tie
        // that goes to 17.66. The value itself is past the half, so 17.67 is right.
        QTest::newRow("rate of five places") << QVariant(17.66501) << "0"
                                             << "CP-1 | Dr | 17.67 | 17.67"
                                             << "Dr | 17.67 | Cr | 0.00 | Closing | 17.67";
        QTest::newRow("seven places") << QVariant(157.7250215) << "0"
                                      << "CP-1 | Dr | 157.73 | 157.73"
                                      << "Dr | 157.73 | Cr | 0.00 | Closing | 157.73";
        // Rounding has to mirror for negative values. -1234.565001 is further from zero than the
        // half and gives -1,234.57, where a stop at -1234.5650 would have given the even
        // -1,234.56.
        QTest::newRow("negative, six places") << QVariant(-1234.565001) << "0"
                                              << "CP-1 | Dr | -1,234.57 | -1,234.57"
                                              << "Dr | -1,234.57 | Cr | 0.00 | Closing | -1,234.57";
        QTest::newRow("weight of six places") << QVariant(174760.025001) << "0"
                                              << "CP-1 | Dr | 174,760.03 | 174,760.03"
                                              << "Dr | 174,760.03 | Cr | 0.00 | Closing | 174,760.03";
        QTest::newRow("decimal text of six places") << QVariant(QStringLiteral("174760.025001")) << "0"
                                                    << "CP-1 | Dr | 174,760.03 | 174,760.03"
                                                    << "Dr | 174,760.03 | Cr | 0.00 | Closing | 174,760.03";
        // The half comes from the opening amount and not from the row: 42860111.465 + 1 =
        // 42860112.465, which goes to the even .46. The sum of the rows does not contain the
        // opening and stays at 1.00.
        QTest::newRow("opening with the half") << QVariant(qint64(1)) << "42860111.465"
                                               << "CP-1 | Dr | 1.00 | 42,860,112.46"
                                               << "Dr | 1.00 | Cr | 0.00 | Closing | 42,860,112.46";
    }
    void amountsRoundFromTheirExactValue() {
        QFETCH(QVariant, amount);
        QFETCH(QString, opening);
        QFETCH(QString, detail);
        QFETCH(QString, footer);
        auto r = fixture("totals");
        Rows data;
        data.rows.append(
            {QStringLiteral("CP-1"), 1001, QStringLiteral("Cash"), QStringLiteral("Dr"), amount});
        r->Database().SetDataSource(data);
        r->FormulaFields().Item(2).Text = opening;
        r->FormulaFields().Item(3).Text = 2;
        const QStringList lines = allText(*r).split(QLatin1Char('\n'));
        // Both lines are looked for whole among all the lines, so headings and group lines do not
        // matter to this test. On failure the complete text is printed, since a bare "not found"
        // would not show which figure was off.
        QVERIFY2(lines.contains(detail), qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY2(lines.contains(footer), qPrintable(lines.join(QLatin1Char('\n'))));
    }

    // Ten thousand times 0.1, which has no exact binary form, must come to 1,000.00 in the sum and
    // in the running balance. The opening formula is left unset and counts as nought. The last
    // page alone is compared, as the closing line of the report stands at its end.
    void sumsStayExactOverManyRows() {
        auto r = fixture("totals");
        Rows data;
        for (int i = 0; i < 10000; ++i)
            data.rows.append({QStringLiteral("V"), 1, QStringLiteral("A"), QStringLiteral("Dr"), 0.1});
        r->Database().SetDataSource(data);
        const QString text = r->pageText(r->pageCount() - 1);
        QVERIFY2(text.endsWith(QLatin1String("Dr | 1,000.00 | Cr | 0.00 | Closing | 1,000.00")),
                 qPrintable(text));
    }

    // A voucher row delivered once per product line counts once: running balance, group and
    // report totals take it on the first row of its instance only; a total without "once" shows
    // what repeating would do. Instances are counted, not keys: row 13 of the second account is
    // a new instance because its outer group broke.
    void totalsCountedOncePerGroup() {
        auto r = fixture("once");
        const QStringList columns{"AccountNo", "RowID", "VoucherNo", "Debit", "Credit", "Product"};
        r->Database().SetDataSource(rows(columns, {{1001, 11, "SV-1", 900, 0, "Rice"},
                                                   {1001, 11, "SV-1", 900, 0, "Wheat"},
                                                   {1001, 11, "SV-1", 900, 0, "Maize"},
                                                   {1001, 12, "CR-1", 0, 300, QVariant()},
                                                   {1001, 13, "SR-1", 0, "50.0000", "Rice"},
                                                   {1001, 13, "SR-1", 0, "50.0000", "Wheat"},
                                                   {2001, 13, "PV-1", 0, 400, "Oats"},
                                                   {2001, 13, "PV-1", 0, 400, "Rye"},
                                                   {2001, 22, "JV-1", 25.5, 0, QVariant()}}));
        r->FormulaFields().Item(1).Text = 100;
        QCOMPARE(allText(*r), QStringLiteral("Account | 1001 | 100.00 | 3\n"
                                             "SV-1 | 900.00 | 0.00 | 1,000.00\n"
                                             "Rice | 1,000.00\n"
                                             "Wheat | 1,000.00\n"
                                             "Maize | 1,000.00\n"
                                             "CR-1 | 0.00 | 300.00 | 700.00\n"
                                             "SR-1 | 0.00 | 50.00 | 650.00\n"
                                             "Rice | 650.00\n"
                                             "Wheat | 650.00\n"
                                             "Total | 900.00 | 350.00 | 650.00\n"
                                             "Account | 2001 | 100.00 | 2\n"
                                             "PV-1 | 0.00 | 400.00 | -300.00\n"
                                             "Oats | -300.00\n"
                                             "Rye | -300.00\n"
                                             "JV-1 | 25.50 | 0.00 | -274.50\n"
                                             "Total | 25.50 | 400.00 | -274.50\n"
                                             "Report | 925.50 | 3 | 2,725.50"));
    }

    // Days as PostgreSQL gives them (dates) group as their texts do (SQLite's): the same instances,
    // a day met again gathered with its own; an empty day and days past the four-digit years, all
    // written as no text, one key.
    void dayKeysGroupAsTheirTexts() {
        // The ten days fall into three keys. 29 February is at positions 0, 1 and 5, 1 March at 2
        // and 9, and positions 3, 4, 6, 7 and 8 have no text: two empty dates, the year 10000
        // twice and a year before 1. That is why three accounts are expected below.
        const QList<QDate> days{QDate(2024, 2, 29), QDate(2024, 2, 29), QDate(2024, 3, 1), QDate(),
                                QDate(),           QDate(2024, 2, 29), QDate(10000, 1, 1), QDate(-5, 1, 1),
                                QDate(10000, 1, 1), QDate(2024, 3, 1)};
        Rows asDays, asTexts;
        // Both tables are alike but for the type of their key. The amounts run from 10 to 100, so
        // each group has a sum of its own: 10 + 20 + 60 = 90, 30 + 100 = 130 and 40 + 50 + 70 + 80
        // + 90 = 330. A row gathered into the wrong group would change two of them.
        for (int i = 0; i < days.size(); ++i) {
            asDays.rows.append({days[i], i, 10 * (i + 1)});
            asTexts.rows.append({QVariant(days[i]).toString(), i, 10 * (i + 1)});
        }
        // Reduces a report to the order of its groups and their totals. Account lines are cut to
        // the bare word because the key itself may be written differently for a date and for a
        // text; the total lines are kept whole, as they tell which rows went into a group.
        const auto groups = [](const Rows& data) {
            auto r = fixture("continued");
            r->Database().SetDataSource(data);
            QStringList shown;
            for (const QString& line : allText(*r).split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String("Total")) || line.startsWith(QLatin1String("Account")))
                    shown << (line.startsWith(QLatin1String("Account")) ? QStringLiteral("Account") : line);
            return shown;
        };
        const QStringList byText = groups(asTexts);
        QCOMPARE(byText.count(QStringLiteral("Account")), 3);
        QCOMPARE(groups(asDays), byText);
    }

    // An inner group's rows that come apart within one instance of the outer group are gathered
    // too; met again in a later instance of the outer one, they are an instance of their own.
    void innerGroupsGatherTheirRows() {
        auto r = fixture("once");
        const QStringList columns{"AccountNo", "RowID", "VoucherNo", "Debit", "Credit", "Product"};
        // RowID 11 of account 1001 comes apart around 12, so its second row is drawn with the
        // first and adds nothing: 900, then -300 = 600. Under account 2001 the numbers 12 and 11
        // return, in the order met there, and count afresh: -50, then +20 = -30. The report's sum
        // is 900 + 20 = 920, and without "once" 2 x 900 + 20 = 1,820.
        r->Database().SetDataSource(rows(columns, {{1001, 11, "SV-1", 900, 0, "Rice"},
                                                   {1001, 12, "CR-1", 0, 300, QVariant()},
                                                   {1001, 11, "SV-1", 900, 0, "Wheat"},
                                                   {2001, 12, "CR-2", 0, 50, QVariant()},
                                                   {2001, 11, "SV-2", 20, 0, "Oats"}}));
        QCOMPARE(allText(*r), QStringLiteral("Account | 1001 | 0.00 | 2\n"
                                             "SV-1 | 900.00 | 0.00 | 900.00\n"
                                             "Rice | 900.00\n"
                                             "Wheat | 900.00\n"
                                             "CR-1 | 0.00 | 300.00 | 600.00\n"
                                             "Total | 900.00 | 300.00 | 600.00\n"
                                             "Account | 2001 | 0.00 | 2\n"
                                             "CR-2 | 0.00 | 50.00 | -50.00\n"
                                             "SV-2 | 20.00 | 0.00 | -30.00\n"
                                             "Oats | -30.00\n"
                                             "Total | 20.00 | 50.00 | -30.00\n"
                                             "Report | 920.00 | 2 | 1,820.00"));
    }

    // Pages laid out as they are asked for are the pages of the report laid out whole, to the last
    // character; until the last is out a page's count reads "n+". A report changed meanwhile is laid
    // out again from its start.
    void pagesAsAskedForAreThePagesLaidOutWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Rows>("data");
        Rows paged;
        for (int i = 1; i <= 60; ++i)
            paged.rows.append({i, QStringLiteral("line %1").arg(i)});
        QTest::newRow("page breaks") << QStringLiteral("pages") << paged;
        Rows grouped;
        // i / 7 changes the letter at 7, 14, 21 and 28, which makes five groups, A with 6 rows,
        // then three of 7, and E with 3. Several of them must run over a page end for the repeated
        // bands to be tested.
        for (int i = 1; i <= 30; ++i)
            grouped.rows.append({QString(QChar(u'A' + i / 7)), i, 10 + i});
        QTest::newRow("groups running over pages") << QStringLiteral("continued") << grouped;
    }
    void pagesAsAskedForAreThePagesLaidOutWhole() {
        QFETCH(QString, name);
        QFETCH(Rows, data);
        auto whole = fixture(name.toLatin1().constData());
        whole->Database().SetDataSource(data);
        const QString expected = allText(*whole);
        const int pages = whole->pageCount();
        // The checks below stop after the first and the third page and expect the layout to be
        // unfinished there. With fewer pages they would prove nothing.
        QVERIFY(pages > 4);

        auto r = fixture(name.toLatin1().constData());
        r->Database().SetDataSource(data);
        auto doc = report::startLayout(*r);
        // layoutUntil(n) lays out as far as page n, counted from 0, and tells whether there is
        // such a page. After the first one the document must be neither complete nor as long as
        // the whole report.
        QVERIFY(doc->layoutUntil(0));
        QVERIFY(!doc->complete());
        QVERIFY(doc->pageCount() < pages);
        // The pages fixture prints the page count in its footer, the other one does not, so the
        // "n+" form can be looked for just there.
        if (name == QLatin1String("pages"))
            QVERIFY(doc->pageText(0).endsWith(QStringLiteral(" of %1+").arg(doc->pageCount())));
        QVERIFY(doc->layoutUntil(2));
        // layoutFor() gives false while there is something left to lay out, so the empty loop
        // carries the layout to its end in as many calls as it takes. The pages that result must
        // not depend on where the work was interrupted.
        while (!doc->layoutFor(0)) {
        }
        QStringList texts;
        for (int p = 0; p < doc->pageCount(); ++p)
            texts << doc->pageText(p);
        // Page 0 was read above with a count still ending in "+". Equal texts here mean that it
        // now shows the final count, although it was laid out before that was known.
        QCOMPARE(texts.join(QLatin1String("\n")), expected);

        // The same through the report's own layout: page 1 can be had without finishing the rest,
        // reading the whole text then finishes it, and a page past the last one is reported as not
        // there.
        QVERIFY(r->pageReady(1));
        QVERIFY(!r->layoutComplete());
        QCOMPARE(allText(*r), expected);
        QVERIFY(r->layoutComplete());
        QVERIFY(!r->pageReady(pages));

        Rows fewer = data;
        fewer.rows.resize(3);
        // Begins a layout of the long rows before the data source is replaced, so a report that
        // went on with its old pages would be found out. The comparison is with the other report
        // given the same three rows.
        QVERIFY(r->pageReady(0));
        r->Database().SetDataSource(fewer);
        whole->Database().SetDataSource(fewer);
        QCOMPARE(allText(*r), allText(*whole));
    }

    // A band's subreports that run over many pages are laid out as the pages are asked for: the
    // first page is out before the rest, and the pages are those of the report laid out whole.
    void longSubreportsShowTheirFirstPageFirst() {
        // Makes the same report twice, one to be laid out whole and one to be asked for its pages.
        // The income has 3000 rows and the payments 700, so for most of the pages one column goes
        // on after the other has ended.
        const auto make = [] {
            auto r = fixture("daybook");
            r->Database().SetDataSource(rows({"VoucherNo", "Amount"}, {{"JV-1", 10}, {"JV-2", 20}}));
            Rows income, expense;
            for (int i = 1; i <= 3000; ++i)
                income.rows.append({QStringLiteral("CR-%1").arg(i), i});
            for (int i = 1; i <= 700; ++i)
                expense.rows.append({QStringLiteral("CP-%1").arg(i), i});
            r->OpenSubreport(QStringLiteral("Sub_Income.rpt")).Database().SetDataSource(income);
            r->OpenSubreport(QStringLiteral("Sub_Expense.rpt")).Database().SetDataSource(expense);
            return r;
        };
        auto whole = make();
        const QString expected = allText(*whole);
        const int pages = whole->pageCount();
        QVERIFY(pages > 40);

        auto r = make();
        auto doc = report::startLayout(*r);
        QVERIFY(doc->layoutUntil(0));
        QVERIFY(!doc->complete());
        // The limit allows for a page or two begun beyond the one asked for. Had the subreports
        // been laid out completely for the band that holds them, the count would be near the more
        // than 40 pages of the whole.
        QVERIFY(doc->pageCount() < 4);
        QVERIFY(doc->pageText(0).contains(QLatin1String("CR-1 | 1.00 | CP-1 | 1.00")));
        // Asking for a page in the middle must stop there as well. Both places lie inside the
        // subreports of a single band, so the layout has to be able to halt and resume within a
        // band and not just between rows.
        QVERIFY(r->pageReady(pages / 2));
        QVERIFY(!r->layoutComplete());
        QCOMPARE(allText(*r), expected);
    }

    // A long report keeps only the pages used last; any other page is laid out again from where its
    // row step began, the same to the character, read in any order.
    void pagesLetGoAreLaidOutAgainTheSame_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Rows>("data");
        QTest::addColumn<Rows>("income"); // the subreports' rows, where it has them
        Rows paged;
        for (int i = 1; i <= 2400; ++i)
            paged.rows.append({i, QStringLiteral("line %1").arg(i)});
        QTest::newRow("page breaks") << QStringLiteral("pages") << paged << Rows();
        Rows grouped;
        // The letter changes every 97 rows, which gives 16 groups, each far longer than a page. A
        // page laid out again in the middle of one has to know the group it continues and the
        // totals so far.
        for (int i = 1; i <= 1500; ++i)
            grouped.rows.append({QString(QChar(u'A' + i / 97)), i, 10 + i});
        QTest::newRow("groups running over pages") << QStringLiteral("continued") << grouped << Rows();
        Rows ledger;
        // Accounts change every 41 rows and every third row is a credit, so the balance rises and
        // falls from line to line. A page brought back with a wrong starting balance would differ
        // in its first amount.
        for (int i = 1; i <= 6000; ++i)
            ledger.rows.append({QStringLiteral("JV-%1").arg(i), 100 + i / 41,
                                QStringLiteral("Account %1").arg(i / 41),
                                i % 3 ? QStringLiteral("Dr") : QStringLiteral("Cr"), i * 1.25});
        QTest::newRow("sums and a running total") << QStringLiteral("totals") << ledger << Rows();
        Rows income;
        for (int i = 1; i <= 6000; ++i)
            income.rows.append({QStringLiteral("CR-%1").arg(i), i});
        Rows days;
        for (int i = 1; i <= 3; ++i)
            days.rows.append({QStringLiteral("JV-%1").arg(i), i * 10});
        QTest::newRow("subreports over pages") << QStringLiteral("daybook") << days << income;
        // Every page is of the one row's subreports: a page is still laid out again from near it.
        Rows longIncome;
        // With one parent row there is no row boundary near a page late in the report. Starting
        // again from the beginning of the row would mean laying out all the pages before it, which
        // the limit at the end of the test rules out.
        for (int i = 1; i <= 12000; ++i)
            longIncome.rows.append({QStringLiteral("CR-%1").arg(i), i});
        Rows oneDay;
        oneDay.rows.append({QStringLiteral("JV-1"), 10});
        QTest::newRow("one row's subreports over every page") << QStringLiteral("daybook") << oneDay << longIncome;
    }
    void pagesLetGoAreLaidOutAgainTheSame() {
        QFETCH(QString, name);
        QFETCH(Rows, data);
        QFETCH(Rows, income);
        auto r = fixture(name.toLatin1().constData());
        r->Database().SetDataSource(data);
        if (income.rowCount() > 0) {
            r->OpenSubreport(QStringLiteral("Sub_Income.rpt")).Database().SetDataSource(income);
            // The payments are the first third of the income rows, so their column ends well
            // before the other. The pages with two columns, those with one and the change between
            // them are all read back.
            Rows expense = income;
            expense.rows.resize(income.rowCount() / 3);
            r->OpenSubreport(QStringLiteral("Sub_Expense.rpt")).Database().SetDataSource(expense);
        }
        auto doc = report::startLayout(*r);
        const auto drawn = [&](int p) { return ::drawn(*doc, p); };
        // Each page read as soon as it is done, while it is still at hand.
        QStringList asLaidOut;
        // Asking for page p + 1 makes sure that page p has received everything it will hold before
        // it is read. On the last turn there is no further page, layoutUntil() gives false, and
        // the loop ends after the last page was taken.
        for (int p = 0;; ++p) {
            const bool more = doc->layoutUntil(p + 1);
            if (p < doc->pageCount())
                asLaidOut << drawn(p);
            if (!more)
                break;
        }
        QVERIFY(doc->complete());
        const int pages = doc->pageCount();
        QCOMPARE(asLaidOut.size(), pages);
        QVERIFY2(pages > 100, qPrintable(QString::number(pages)));
        // Counted while the layout went on, the page count read "n+".
        asLaidOut.replaceInStrings(QRegularExpression(QStringLiteral("\\d+\\+")), QString::number(pages));
        // Fewer than half of the pages may still be held once the layout is done. This shows that
        // pages are in fact let go, without which the readings below would test nothing.
        QVERIFY(doc->pagesKept() < pages / 2);
        // A page brought back is laid out again from a few dozen pages before it at most, wherever
        // it is in the report.
        qint64 most = 0;
        // Reads a page and notes how many pages had to be laid out for it, as the growth of a
        // counter that runs on. The largest growth of any single reading is kept in `most`.
        const auto drawnAgain = [&](int p) {
            const qint64 before = doc->pagesLaidOutAgain();
            const QString text = drawn(p);
            most = std::max(most, doc->pagesLaidOutAgain() - before);
            return text;
        };
        // From the last page to the first, then forwards, then in jumps. Each direction meets the
        // kept pages differently: going back, the page wanted next lies before the ones just used.
        // The jumps start at page 7 and go on to (7 x 31 + 17) = 234, taken modulo the number of
        // pages.
        for (int p = pages; p-- > 0;)
            QCOMPARE(drawnAgain(p), asLaidOut[p]);
        for (int p = 0; p < pages; ++p)
            QCOMPARE(drawnAgain(p), asLaidOut[p]);
        for (int step = 0, p = 7; step < 60; ++step, p = (p * 31 + 17) % pages)
            QCOMPARE(drawnAgain(p), asLaidOut[p]);
        // Bringing pages back must not pile them up again, so the bound on kept pages is checked a
        // second time after three passes of reading.
        QVERIFY(doc->pagesKept() < pages / 2);
        QVERIFY2(most <= 40, qPrintable(QString::number(most)));
    }

    // Rows past their bound are kept in a temporary file and read back a few at a time: every page
    // is the same, item for item, as with the rows in memory, laid out in order and again out of it.
    void spilledRowsLayOutTheSamePages_data() {
        // The same reports as in the test before, so both tests cover the same cases; a line added
        // there is run here with spilled rows as well.
        pagesLetGoAreLaidOutAgainTheSame_data();
        Rows apart;
        // i % 7 deals the rows out to seven letters in turn, so neighbours within a group lie 7
        // apart. With two rows to a segment no two consecutive rows of a group share one, and a
        // page of a single group reads from many places of the file.
        for (int i = 1; i <= 1500; ++i)
            apart.rows.append({QString(QChar(u'A' + i % 7)), i, 10 + i});
        QTest::newRow("groups' rows apart") << QStringLiteral("continued") << apart << Rows();
    }
    void spilledRowsLayOutTheSamePages() {
        QFETCH(QString, name);
        QFETCH(Rows, data);
        QFETCH(Rows, income);
        const auto make = [&](bool spill) {
            // Either the rows as they are or a copy that is mostly in the temporary file. Nothing
            // else differs between the two reports, so a difference in a page comes from reading
            // rows back.
            const auto kept = [spill](const Rows& rows) { return spill ? spilledCopy(rows) : rows; };
            auto r = fixture(name.toLatin1().constData());
            r->Database().SetDataSource(kept(data));
            if (income.rowCount() > 0) {
                r->OpenSubreport(QStringLiteral("Sub_Income.rpt")).Database().SetDataSource(kept(income));
                Rows expense = income;
                // The list is cut before the spilled copy is made, because resize() works on the
                // rows as built and has no effect on rows already moved into columns.
                expense.rows.resize(income.rowCount() / 3);
                r->OpenSubreport(QStringLiteral("Sub_Expense.rpt")).Database().SetDataSource(kept(expense));
            }
            return r;
        };
        const auto inMemory = make(false);
        const auto spilled = make(true);
        QVERIFY(!inMemory->rows().spilled());
        if (data.rowCount() > 1) // one row is never written out; its subreports' rows are
            QVERIFY(spilled->rows().spilled());
        const auto expected = report::startLayout(*inMemory);
        expected->layoutAll();
        const auto doc = report::startLayout(*spilled);
        doc->layoutAll();
        const int pages = doc->pageCount();
        QCOMPARE(pages, expected->pageCount());
        for (int p = 0; p < pages; ++p)
            QCOMPARE(drawn(*doc, p), drawn(*expected, p));
        // After the pages in order, 60 readings in jumps from the last page on. Both documents may
        // have let pages go by then, so each lays them out again, one of them from rows read back
        // from the file.
        for (int step = 0, p = pages - 1; step < 60; ++step, p = (p * 31 + 17) % pages)
            QCOMPARE(drawn(*doc, p), drawn(*expected, p));
    }

    // Rows are kept in columns of one type each and read back as they were put in: the same type,
    // NULL and value, a column of mixed types as it came.
    void rowsReadBackAsTheyCame_data() {
        QTest::addColumn<QVariantList>("cells");
        // A NULL that still has a type. QVariant() has none, and the two must not be mixed up when
        // read back, which metaType() shows in the comparison.
        const QVariant nullText = QVariant(QMetaType::fromType<QString>());
        QTest::newRow("integers") << QVariantList{1, -7, 0, std::numeric_limits<int>::max()};
        QTest::newRow("long integers") << QVariantList{qlonglong(1) << 40, qlonglong(-3), QVariant()};
        QTest::newRow("numbers") << QVariantList{0.1, -0.0, 1e300, 2.5};
        QTest::newRow("flags") << QVariantList{true, false, QVariant(QMetaType::fromType<bool>())};
        QTest::newRow("days") << QVariantList{QDate(2024, 2, 29), QDate(), QDate(1900, 1, 1)};
        // Repeated, empty and null texts stand side by side with letters outside Latin-1 and a
        // character that takes two UTF-16 units. The repeats matter for a column that may keep a
        // text once, the last ones for anything that counts characters or bytes.
        QTest::newRow("texts") << QVariantList{QStringLiteral("a"),
                                               QStringLiteral("a"),
                                               QString(),
                                               QStringLiteral(""),
                                               nullText,
                                               QStringLiteral("b"),
                                               QStringLiteral("a"),
                                               QString::fromUtf8("اُدھار"),
                                               QStringLiteral("\U0001F600 b")};
        QTest::newRow("NULLs of two kinds") << QVariantList{nullText, QVariant(), QStringLiteral("x")};
        // Five cells that look alike when printed but are of different types. A column that
        // settled on the type of its first cell would turn the text and the double into integers.
        QTest::newRow("mixed types") << QVariantList{1, QStringLiteral("1"), 1.0, QVariant(), qlonglong(1)};
        QTest::newRow("others as they came")
            << QVariantList{QByteArray("ab"), QDateTime(QDate(2024, 1, 2), QTime(3, 4))};
        QTest::newRow("only NULLs") << QVariantList{nullText, nullText};
    }
    void rowsReadBackAsTheyCame() {
        QFETCH(QVariantList, cells);
        Rows r;
        for (const QVariant& v : cells)
            r.rows.append({v, 5});     // a second column of one type beside it
        r.rows.append(QVariantList()); // a short row: NULL in every column
        // The three are filled cell by cell with add() and endRow(), while `r` takes the other
        // way, through `rows` and compact(). Together the four cover compacting, adding directly,
        // writing out from the start and writing out late.
        Rows streamed, spilled, spilledLater;
        spilled.setSpillBound(0, 1);      // two rows a segment, all but the last in the file
        spilledLater.setSpillBound(0, 2); // past the bound at the fourth row, the rows so far cut up
        for (Rows* to : {&streamed, &spilled, &spilledLater}) {
            for (const QVariant& v : cells) {
                // Column 1 is filled before column 0, so the cells of a row may come in any order.
                // The endRow() after the loop ends a row that was given no cell, the counterpart
                // of the empty list appended to `r`.
                to->add(1, 5);
                to->add(0, v);
                to->endRow();
            }
            to->endRow();
        }
        // This is required of the two-row segments alone. A case with two cells makes three rows,
        // which fill one segment of two but not one of the four rows that `spilledLater` uses.
        QVERIFY(spilled.spilled());
        r.compact();
        QVERIFY(r.rows.isEmpty());
        for (const Rows* kept : {&r, &streamed, &spilled, &spilledLater}) {
            QCOMPARE(kept->rowCount(), cells.size() + 1);
            for (int i = 0; i < cells.size(); ++i) {
                const QVariant v = kept->value(i, 0);
                // Type and NULL are compared before the value because QVariant compares numbers
                // across types: an int 1 equals a double 1.0. The value alone would let a changed
                // type pass.
                QCOMPARE(v.metaType(), cells[i].metaType());
                QCOMPARE(v.isNull(), cells[i].isNull());
                QCOMPARE(v, cells[i]);
                QCOMPARE(kept->value(i, 1), QVariant(5));
            }
            // The short row has no value in either column, and isValid() rather than isNull()
            // makes sure that it did not gain a type from its column. Column 2 was filled by no
            // row and reads the same way.
            QVERIFY(!kept->value(int(cells.size()), 0).isValid());
            QVERIFY(!kept->value(int(cells.size()), 1).isValid());
            QVERIFY(!kept->value(0, 2).isValid());
        }
    }

    // Rows written out are read back as they were put in whatever the order they are asked for in:
    // a group's rows gathered from apart, two far rows in turn, a row here and there, each row's
    // segment read back again after others pushed it out of those kept at hand.
    void spilledRowsReadBackInAnyOrder_data() {
        QTest::addColumn<QString>("order");
        for (const char* order : {"in order", "backwards", "gathered", "two ends in turn", "scattered"})
            QTest::newRow(order) << QString::fromLatin1(order);
    }
    void spilledRowsReadBackInAnyOrder() {
        QFETCH(QString, order);
        // With four rows to a segment, 600 rows make 150 segments, far more than are kept at hand,
        // so reading in most of the orders below has to go back to the file again and again.
        const int n = 600;
        Rows rows;
        rows.setSpillBound(0, 2); // four rows a segment
        for (int i = 0; i < n; ++i) {
            rows.add(0, i);
            rows.add(1, QString(QChar(u'A' + i % 7)));
            rows.addAmount(2, db::Currency::fromUnits(i * 125));
            rows.endRow();
        }
        QVERIFY(rows.spilled());
        std::vector<int> asked;
        if (order == QLatin1String("gathered")) {
            // The rows of one letter after another: 0, 7, 14 and so on, then 1, 8, 15. A step of 7
            // is longer than a segment, so each row lies in a different segment from the one
            // before. Seven passes cover the 600 rows once.
            for (int group = 0; group < 7; ++group)
                for (int i = group; i < n; i += 7)
                    asked.push_back(i);
        } else {
            // Backwards starts at 599. Two ends in turn gives 0, 599, 1, 598 and ends in the
            // middle. Scattered gives 17, 48, 79; as 31 and 600 have no common factor, that also
            // meets each row exactly once.
            for (int i = 0; i < n; ++i)
                asked.push_back(order == QLatin1String("in order")           ? i
                                : order == QLatin1String("backwards")        ? n - 1 - i
                                : order == QLatin1String("two ends in turn") ? (i % 2 ? n - 1 - i / 2 : i / 2)
                                                                             : (i * 31 + 17) % n);
        }
        // The second round asks for the same rows after the first has gone through the whole
        // table, so segments once read and then dropped are read a second time.
        for (int round = 0; round < 2; ++round)
            for (const int i : asked) {
                QCOMPARE(rows.value(i, 0), QVariant(i));
                QCOMPARE(rows.value(i, 1), QVariant(QString(QChar(u'A' + i % 7))));
                // Read as an amount and not as text, which a column filled through addAmount()
                // must still allow after its segment has been written and read back. Row 8, for
                // instance, has 1000 units, which is 0.1.
                QCOMPARE(rows.amountAt(i, 2), std::optional(db::Currency::fromUnits(i * 125)));
            }
    }

    // Rows chosen from others read the others' cells, in memory or written out, in the chosen order
    // and columns; adding to them copies them first and leaves the others as they were.
    void chosenRowsReadTheirRows_data() {
        QTest::addColumn<bool>("spill");
        QTest::newRow("kept in memory") << false;
        QTest::newRow("written out") << true;
    }
    void chosenRowsReadTheirRows() {
        QFETCH(bool, spill);
        const int n = 600;
        Rows from;
        from.columns = QStringList{QStringLiteral("N"), QStringLiteral("Letter"), QStringLiteral("Amount")};
        if (spill)
            from.setSpillBound(0, 2);
        for (int i = 0; i < n; ++i) {
            from.add(0, i);
            from.add(1, QString(QChar(u'A' + i % 7)));
            from.addAmount(2, db::Currency::fromUnits(i * 125));
            from.endRow();
        }
        // Without a bound set, 600 short rows stay far below the default of 128 MiB, so the table
        // is in memory in the first case and in the file in the second. The rest of the test
        // relies on that difference.
        QCOMPARE(from.spilled(), spill);
        std::vector<int> picked;
        // Every third position put through the scattering formula: 17, 110, 203 and on, 200
        // different rows in no order. The first is appended once more, making 201, so a row may be
        // chosen twice.
        for (int i = 0; i < n; i += 3)
            picked.push_back((i * 31 + 17) % n);
        picked.push_back(picked.front()); // a row chosen twice
        // The amount twice, the letter left out, a column past the list.
        Rows chosen = Rows::chosenOf(from, picked, {0, 2, 2, -1});
        // The names stay the three of the source although four columns were chosen. They are for
        // show, and cells are reached by position, so the two lists need not match.
        QCOMPARE(chosen.columns, from.columns);
        QCOMPARE(chosen.rowCount(), int(picked.size()));
        QCOMPARE(chosen.spilled(), spill);
        // Goes through the chosen rows by position and compares them with the source row each
        // stands for. Column 1 is read as an amount and column 2, the same source column, as its
        // text. Column 3 was given as -1 and column 7 lies past the list, and both read as NULL.
        const auto check = [&](const Rows& rows) {
            for (size_t r = 0; r < picked.size(); ++r) {
                const int i = picked[r];
                QCOMPARE(rows.value(int(r), 0), QVariant(i));
                QCOMPARE(rows.amountAt(int(r), 1), std::optional(db::Currency::fromUnits(i * 125)));
                QCOMPARE(rows.value(int(r), 2), QVariant(db::Currency::fromUnits(i * 125).toString()));
                QVERIFY(rows.value(int(r), 3).isNull());
                QVERIFY(!rows.amountAt(int(r), 3));
                QVERIFY(rows.value(int(r), 7).isNull());
            }
        };
        check(chosen);
        QCOMPARE(chosen.toList().size(), int(picked.size()));
        // One value for each chosen column, so the -1 column still takes up a place in the list.
        QCOMPARE(chosen.toList().front().size(), 4);

        // Shares the chosen rows until the first add(), which makes a store of its own for this
        // copy. Columns not added in the new row read as NULL.
        Rows added = chosen;
        added.add(0, -1);
        added.endRow();
        QCOMPARE(added.rowCount(), int(picked.size()) + 1);
        QCOMPARE(added.value(int(picked.size()), 0), QVariant(-1));
        // The copied rows must still answer amountAt(), so an amount is carried over as an amount
        // and not as its text. `chosen` and `from` are checked after it because both were shared
        // with the copy that was changed.
        check(added);
        check(chosen);
        QCOMPARE(from.rowCount(), n);
        QCOMPARE(from.value(n - 1, 1), QVariant(QString(QChar(u'A' + (n - 1) % 7))));

        // n is the first row number past the end. A choice is checked when it is made, so a wrong
        // number throws here and not later, when a page is drawn.
        QVERIFY_THROWS_EXCEPTION(report::ReportError, Rows::chosenOf(from, {n}, {0}));
    }

    void amountsKeptAsAmountsReadAsTheirText() {
        Rows r;
        // Units are ten-thousandths: 12345 is 1.2345 and -5 is -0.0005. The largest value has no
        // exact double, so it would come back changed if the column kept its amounts as floating
        // point.
        const QList<qint64> units{0, 12345, -5, std::numeric_limits<qint64>::max(), 10000};
        for (const qint64 u : units) {
            r.addAmount(0, db::Currency::fromUnits(u));
            r.endRow();
        }
        for (int i = 0; i < units.size(); ++i)
            QCOMPARE(r.amountAt(i, 0), std::optional(db::Currency::fromUnits(units[i])));
        // No cell was put into column 1, so there is no amount there; a nought in its place would
        // be taken for a real figure.
        QVERIFY(!r.amountAt(0, 1));
        // One text in the column ends its being a column of amounts, for the earlier rows too:
        // they lose amountAt() but must still give the same text as before, which the loop below
        // compares.
        r.add(0, QStringLiteral("not an amount"));
        r.endRow();
        QVERIFY(!r.amountAt(0, 0)); // the column now keeps its values as they came
        for (int i = 0; i < units.size(); ++i)
            QCOMPARE(r.value(i, 0), QVariant(db::Currency::fromUnits(units[i]).toString()));
        QCOMPARE(r.value(int(units.size()), 0), QVariant(QStringLiteral("not an amount")));
    }

    void pageBreaksKeepHeadersAndFooters() {
        auto r = fixture("pages");
        Rows data;
        for (int i = 1; i <= 20; ++i)
            data.rows.append({i, QStringLiteral("line %1").arg(i)});
        r->Database().SetDataSource(data);
        const int pages = r->pageCount();
        QCOMPARE(pages, 5);
        QStringList details;
        for (int p = 0; p < pages; ++p) {
            QStringList lines = r->pageText(p).split(QLatin1Char('\n'));
            // Lines are taken off from both ends until just the details are left. The title stands
            // on the first page alone, the column heads on each. At the bottom the page footer has
            // to go first, since "End" stands above it on the last page.
            if (p == 0)
                QCOMPARE(lines.takeFirst(), QStringLiteral("Paged"));
            QCOMPARE(lines.takeFirst(), QStringLiteral("No | Text"));
            QCOMPARE(lines.takeLast(), QStringLiteral("05/03/2024 | Page %1 of %2").arg(p + 1).arg(pages));
            if (p == pages - 1)
                QCOMPARE(lines.takeLast(), QStringLiteral("End"));
            // A page of headings alone would mean that a break came too early or that a page was
            // begun with nothing left to draw.
            QVERIFY(!lines.isEmpty());
            details << lines;
        }
        QCOMPARE(details.size(), 20);
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(details[i - 1], QStringLiteral("%1 | line %1").arg(i));
    }

    // A group that runs onto a further page repeats its "continued" bands below the page header,
    // also when only its footer is left for that page; a group that starts on a page does not.
    void continuedGroupsSaySoOnTheNextPage() {
        auto r = fixture("continued");
        Rows data;
        for (int i = 1; i <= 8; ++i)
            data.rows.append({"A", i, 10});
        data.rows.append({"B", 9, 1});
        data.rows.append({"B", 10, 2});
        r->Database().SetDataSource(data);
        QCOMPARE(r->pageCount(), 4);
        // Four rows fill a page beside its heading. Eight rows of A end exactly with the second
        // page, which leaves the footer for the third: it stands there below "A | continued" with
        // 8 x 10 = 80.00, and B starts under it with its own header.
        QCOMPARE(r->pageText(0),
                 QStringLiteral("Head\nAccount | A\n1 | 10.00\n2 | 10.00\n3 | 10.00\n4 | 10.00\n1"));
        QCOMPARE(r->pageText(1),
                 QStringLiteral("Head\nA | continued\n5 | 10.00\n6 | 10.00\n7 | 10.00\n8 | 10.00\n2"));
        QCOMPARE(r->pageText(2),
                 QStringLiteral("Head\nA | continued\nTotal | 80.00\nAccount | B\n9 | 1.00\n10 | 2.00\n3"));
        // The same happens to B at the end of the report: its two rows fitted on the third page,
        // its total of 1 + 2 = 3.00 did not.
        QCOMPARE(r->pageText(3), QStringLiteral("Head\nB | continued\nTotal | 3.00\n4"));
    }

    // A group header kept with the next band moves to the next page with its first row instead of
    // standing alone at the bottom; that page then shows the header, not a "continued" band.
    void keptHeaderGoesWithItsFirstRow() {
        auto r = fixture("keep");
        r->Database().SetDataSource(
            Rows{{}, {{"A", 1, 10}, {"A", 2, 10}, {"A", 3, 10}, {"B", 4, 1}, {"B", 5, 2}}});
        QCOMPARE(r->pageCount(), 2);
        // The first page has room left after A's total, but not for B's header together with the
        // row that follows. The header goes over with its row and is drawn there as the start of
        // the group.
        QCOMPARE(r->pageText(0),
                 QStringLiteral("Head\nAccount | A\n1 | 10.00\n2 | 10.00\n3 | 10.00\nTotal | 30.00\n1"));
        QCOMPARE(r->pageText(1), QStringLiteral("Head\nAccount | B\n4 | 1.00\n5 | 2.00\nTotal | 3.00\n2"));

        // Without the next band's room problem nothing moves.
        r->Database().SetDataSource(Rows{{}, {{"A", 1, 10}, {"B", 2, 1}}});
        QCOMPARE(r->pageCount(), 1);
        QCOMPARE(r->pageText(0),
                 QStringLiteral(
                     "Head\nAccount | A\n1 | 10.00\nTotal | 10.00\nAccount | B\n2 | 1.00\nTotal | 1.00\n1"));
    }

    // Bands that all keep with the next can never fit on one page together: they break as usual
    // and nothing is drawn past the page footer.
    void keepingEveryRowStillBreaksPages() {
        QFile file(QStringLiteral(":/reporttests/pages.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray json = file.readAll();
        // The flag is put into the definition's text. replace() changes nothing when it does not
        // find its text, so the check of keepWithNext below makes sure that the edit took hold and
        // the test is not run on the plain definition.
        json.replace(R"("detail": { "height": 5,)", R"("detail": { "height": 5, "keepWithNext": true,)");
        Report r(report::parseDefinition(json, QStringLiteral("keep every row")));
        QVERIFY(r.definition().detail.front().keepWithNext);
        Rows data;
        for (int i = 1; i <= 20; ++i)
            data.rows.append({i, QStringLiteral("line %1").arg(i)});
        r.Database().SetDataSource(data);
        QStringList details;
        for (int p = 0; p < r.pageCount(); ++p) {
            QStringList lines = r.pageText(p).split(QLatin1Char('\n'));
            // The page footer must be the last line of each page. Details drawn too low would come
            // after it in the text, which is read from the page's top to its bottom.
            QCOMPARE(lines.takeLast(),
                     QStringLiteral("05/03/2024 | Page %1 of %2").arg(p + 1).arg(r.pageCount()));
            for (const QString& line : lines)
                if (line.contains(QLatin1String("line ")))
                    details << line;
        }
        QCOMPARE(details.size(), 20);
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(details[i - 1], QStringLiteral("%1 | line %1").arg(i));
    }

    void emptyReportStillHasItsPage() {
        auto r = fixture("pages");
        // A report without rows still draws its title, column heads, report footer and page
        // footer, and counts as one page rather than none.
        QCOMPARE(r->pageCount(), 1);
        QCOMPARE(r->pageText(0), QStringLiteral("Paged\nNo | Text\nEnd\n05/03/2024 | Page 1 of 1"));
    }

    void printOutWithoutPrinterSavesPdf() {
        // With a default printer PrintOut() would print on paper, so the test can only run where
        // there is none.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a default printer");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The folder does not exist yet, as the temporary directory is empty. The file opened
        // further down shows that it was made on the way.
        const QString folder = dir.filePath(QStringLiteral("out"));
        QSettings(QStringLiteral("Munaro"), QStringLiteral("Accounts"))
            .setValue(QStringLiteral("Reports/PdfFolder"), folder);
        auto r = fixture("pages");
        r->Database().SetDataSource(rows({"No", "Text"}, {{1, "one"}}));
        QStringList status;
        r->setStatusCallback([&status](const QString& s) { status << s; });
        const report::PrintResult first = r->PrintOut(false);
        const report::PrintResult second = r->PrintOut(false);
        // The setting is taken back before the first comparison. A failing QCOMPARE leaves the
        // function at once, and the setting would then stay behind and send later files to a
        // folder that is gone.
        QSettings(QStringLiteral("Munaro"), QStringLiteral("Accounts"))
            .remove(QStringLiteral("Reports/PdfFolder"));
        QCOMPARE(first.kind, report::PrintResult::Kind::SavedPdf);
        QCOMPARE(QFileInfo(first.target).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QVERIFY(first.target != second.target); // a second print in the same second keeps the first
        QCOMPARE(status, QStringList({QStringLiteral("No printer: saved as ") + first.target,
                                      QStringLiteral("No printer: saved as ") + second.target}));
        // The file is opened and its first five bytes read, since a path and a success message
        // alone would not prove that a PDF was written.
        QFile pdf(first.target);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }

    void twoReportsFromOneDefinitionAreIndependent() {
        // The definition is loaded once and shared by both reports. Rows, formula values and the
        // title therefore have to be kept in the report and never written back into the
        // definition.
        const report::DefinitionPtr def =
            report::loadDefinition(QStringLiteral(":/reporttests/binding.json"));
        Report a(def), b(def);
        a.Database().SetDataSource(rows({"c"}, {{1, "One"}}));
        a.FormulaFields().Item(1).Text = QStringLiteral("A Ltd");
        a.ReportTitle(QStringLiteral("First"));
        // Compared before `b` has been given anything: it still shows no rows, the default
        // formulas and the definition's own title. `a` is laid out after `b` received its rows, so
        // a mix-up in the other direction would show too.
        QCOMPARE(b.pageText(0), QStringLiteral(" | (none)"));
        QCOMPARE(b.reportTitle(), QStringLiteral("Binding"));
        b.Database().SetDataSource(rows({"c"}, {{2, "Two"}}));
        QCOMPARE(a.pageText(0), QStringLiteral("A Ltd | (none)\n1 | One |  | "));
        QCOMPARE(b.pageText(0), QStringLiteral(" | (none)\n2 | Two |  | "));
    }

    void generatedTabularLayout() {
        auto r = fixture("plain");
        QVERIFY(r->definition().generatedLayout);
        r->Database().SetDataSource(rows({"x", "y", "z"}, {{7, "Seven", 7000}, {8, QVariant(), "-2.5"}}));
        r->FormulaFields().Item(1).Text = QStringLiteral("Munaro Traders");
        r->ReportTitle(QStringLiteral("Codes"));
        // The column heads are the definition's field names, not the x, y and z that came with the
        // rows. Amounts get grouping and two places, from the int 7000 as well as from the text
        // "-2.5", and the NULL name leaves its place empty.
        QCOMPARE(r->pageText(0), QStringLiteral("Codes\nMunaro Traders\n"
                                                "Code | Name | Amount\n"
                                                "7 | Seven | 7,000.00\n"
                                                "8 |  | -2.50\n"
                                                "05-Mar-2024 | Page 1 of 1"));
    }

    void definitionExtendsAnother() {
        // Keys of the derived file replace the base's; null removes one; the rest is inherited.
        auto r = fixture("plain_named");
        QCOMPARE(r->name(), QStringLiteral("rpt_PlainNamed"));
        QCOMPARE(r->definition().title, QStringLiteral("Plain List"));
        QCOMPARE(r->fieldCount(), 4);
        QCOMPARE(r->formulaCount(), 0);
        QVERIFY(r->definition().generatedLayout);
        try {
            // A definition parsed from memory has no place from which to look for its base, so it
            // must be refused with a message that says why. QFAIL is reached if no error was
            // thrown.
            report::parseDefinition(R"({"extends":"plain"})", QStringLiteral("test"));
            QFAIL("accepted");
        } catch (const report::ReportError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("loaded from a file")), qPrintable(e.message()));
        }
    }

    void badDefinitionsAreRefusedAtLoad_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << QByteArray("{ nope") << "offset";
        // Positions are written in the file only to be checked against the order of the fields.
        // The first field must say 1, so a 2 there points to a field that was left out or moved.
        QTest::newRow("position out of order")
            << QByteArray(R"({"fields":[{"pos":2,"name":"A"}]})") << "'pos' must be 1";
        // Names in an expression are resolved when the definition is loaded. A misspelt field is
        // thus found at once and not when the first page with that band is drawn.
        QTest::newRow("unknown field in an expression")
            << QByteArray(R"({"fields":[{"name":"A"}],"bands":{"detail":{"height":5,"suppressIf":"B = 1"}}})")
            << "unknown field 'B'";
        QTest::newRow("unknown element type")
            << QByteArray(R"({"bands":{"detail":{"height":5,"elements":[{"type":"chart","w":5}]}}})")
            << "unknown element type 'chart'";
        QTest::newRow("misspelt key")
            << QByteArray(R"({"fields":[{"name":"A","lenght":5}]})") << "unknown key 'lenght'";
        QTest::newRow("total of an unknown group")
            << QByteArray(
                   R"({"fields":[{"name":"A"}],"totals":[{"name":"T","op":"count","reset":"group:1"}],"bands":{}})")
            << "no group 1";
        // There is no "bands" key here at all, so the layout is generated, and a generated layout
        // has no groups. The case above gives an empty "bands" and fails for the same reason by
        // another road.
        QTest::newRow("total of a group in a generated layout")
            << QByteArray(
                   R"({"fields":[{"name":"A"}],"totals":[{"name":"T","op":"count","reset":"group:1"}]})")
            << "no group 1";
        QTest::newRow("once per the report")
            << QByteArray(
                   R"({"fields":[{"name":"A"}],"totals":[{"name":"T","op":"count","once":"report"}],"bands":{}})")
            << "'once' must be group:N";
        QTest::newRow("once per an unknown group")
            << QByteArray(R"({"fields":[{"name":"A"}],"totals":[{"name":"T","op":"count","once":"group:2"}],)"
                          R"("bands":{"groups":[{"field":"A"}]}})")
            << "no group 2";
        // Group 1 is the outer and group 2 the inner. One instance of the outer may hold several
        // of the inner, so a total reset by the inner but counted once per outer would stay empty
        // in all but the first of them.
        QTest::newRow("once per a group outside the reset group")
            << QByteArray(R"({"fields":[{"name":"A"}],"totals":[{"name":"T","op":"sum","of":"A",)"
                          R"("reset":"group:2","once":"group:1"}],)"
                          R"("bands":{"groups":[{"field":"A"},{"field":"A"}]}})")
            << "'once' must name the reset group";
    }
    void badDefinitionsAreRefusedAtLoad() {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        try {
            report::parseDefinition(json, QStringLiteral("test"));
            // QFAIL leaves the function, so a definition that is accepted by mistake fails here.
            // The messages are compared by a part of their text, which leaves room for the source
            // name and the place to be added around it.
            QFAIL("accepted");
        } catch (const report::ReportError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    void expressions_data() {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QVariant>("expected");
        // Multiplication first, then the minus sign before the 1: 2 + 12 + 1 = 15. Taken from left
        // to right it would be 21.
        QTest::newRow("precedence") << "2 + 3 * 4 - -1" << QVariant(15.0);
        QTest::newRow("parentheses") << "(2 + 3) * 4" << QVariant(20.0);
        QTest::newRow("field and formula") << "Amount - @2" << QVariant(7.5);
        QTest::newRow("decimal text reads as a number") << "Text * 2" << QVariant(25.0);
        QTest::newRow("division by zero is empty") << "Amount / 0" << QVariant();
        QTest::newRow("text equality keeps case") << "DrOrCr = 'dr'" << QVariant(false);
        QTest::newRow("text equality") << "DrOrCr = \"Dr\" and not isEmpty(DrOrCr)" << QVariant(true);
        // 12.5 is greater than 9 as a number, while "12.5" comes before "9" as a text. The field
        // holds a text, so this shows that a text which reads as a number is compared as one.
        QTest::newRow("numbers compare as numbers") << "Text > 9" << QVariant(true);
        QTest::newRow("null is empty") << "isEmpty(Missing) or false" << QVariant(true);
        QTest::newRow("if") << "if(Amount > 100, 'big', 'small')" << QVariant("small");
        // NULL is no number: beside one it compares as the empty text, whatever the sign.
        QTest::newRow("null beside a negative constant") << "Missing >= -0.005" << QVariant(false);
        // Read as nought, a NULL would be greater than -0.005. As the empty text it comes before
        // any other text, so "<=" is true and ">=" false.
        QTest::newRow("null below a negative constant") << "Missing <= -0.005" << QVariant(true);
        QTest::newRow("amount beside a negative constant") << "Amount >= -0.005" << QVariant(true);
        QTest::newRow("difference beside a constant") << "Text - @2 > 9.99" << QVariant(true);
        QTest::newRow("amount chosen by if") << "if(Amount < 0, -(Amount), Amount) = 10" << QVariant(true);
        // In a sum the NULL counts as nothing: 12.5 remains, where comparisons treat it as a text.
        QTest::newRow("sum with a null") << "Missing + Text" << QVariant("12.5");
        QTest::newRow("negated text") << "-(Text)" << QVariant("-12.5");
        // "2024-07-01" is not a number as a whole, so it is compared as a text, where "2" comes
        // before "9". Reading just the digits at its start would give 2024 and the opposite
        // answer.
        QTest::newRow("a day is a text") << "Day > 9" << QVariant(false);
        QTest::newRow("a day equals its text") << "Day = '2024-07-01' and not (Day = 2024)" << QVariant(true);
        // not (1 > 2) is true, and 0 or 'x' is true since a text that is not empty counts as true.
        // The if therefore gives Amount, which is 10.
        QTest::newRow("condition of constants")
            << "if(not (1 > 2) and (0 or 'x'), Amount, 0) = 10" << QVariant(true);
        QTest::newRow("truth of an if") << "not if(Amount > 5, 0, 1)" << QVariant(true);
    }
    void expressions() {
        QFETCH(QString, expr);
        QFETCH(QVariant, expected);
        const QStringList fields{"Amount", "DrOrCr", "Text", "Missing", "Day"};
        report::NameScope scope;
        // The position in `fields` is the index by which Values::field() is asked later, so this
        // list and v.fields have to stay in the same order. indexOf() gives -1 for an unknown
        // name.
        scope.field = [&](const QString& n) { return int(fields.indexOf(n)); };
        // "@2" is known as the second formula and stands at index 1, counted from 0. v.formulas
        // therefore has an empty first entry and 2.5 as its second.
        scope.formula = [](const QString& n) { return n == QLatin1String("2") ? 1 : -1; };
        Values v;
        v.fields = {10, "Dr", "12.5", QVariant(), "2024-07-01"};
        v.formulas = {QVariant(), "2.5"};
        const report::Expr e = report::Expr::parse(expr, scope);
        const QVariant got = e.eval(v);
        QCOMPARE(got.isNull(), expected.isNull());
        // Compared as text, because the results come as doubles, texts or truth values, and the
        // table need not name the exact type. Whether there is a result at all is compared just
        // before.
        if (!expected.isNull())
            QCOMPARE(got.toString(), expected.toString());
        // A condition is worked out as a truth, without the value between: the value's truth.
        QCOMPARE(e.test(v), report::truthy(got));
        // The amount worked out without texts is the amount of the value.
        const auto exact = e.evalExact(v);
        // evalExact() may give no amount, and then there is nothing to compare. Where it gives
        // one, the ordinary result must read as an amount too, with the same number of units, so
        // the quick way can never change a figure.
        if (exact) {
            QVERIFY(report::exactAmount(got).has_value());
            QCOMPARE(exact->units(), report::exactAmount(got)->units());
        }
    }

    // Only a text that is wholly a plain number reads as one; a sign stands first or nowhere.
    void numbersReadFromTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("negative") << "-1.5" << true << -1.5;
        QTest::newRow("signed") << "+3" << true << 3.0;
        QTest::newRow("point first") << "-.5" << true << -0.5;
        QTest::newRow("point last") << "5." << true << 5.0;
        QTest::newRow("blanks around") << " 7 " << true << 7.0;
        // A day and a difference start like numbers, and a reader that stops at the first odd
        // character would take 2024 and 1 from them. The sign may stand only at the start, which
        // rules out "1.5+" as well.
        QTest::newRow("a day") << "2024-07-01" << false << 0.0;
        QTest::newRow("a difference") << "1-2" << false << 0.0;
        QTest::newRow("two signs") << "--1" << false << 0.0;
        QTest::newRow("sign last") << "1.5+" << false << 0.0;
        QTest::newRow("exponent") << "1e5" << false << 0.0;
        QTest::newRow("two points") << "1..2" << false << 0.0;
    }
    void numbersReadFromTexts() {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, value);
        double got = 0;
        // The number read is looked at only when there is one; for a text that is refused nothing
        // is expected of `got`.
        QCOMPARE(report::readsAsNumber(QVariant(text), &got), number);
        if (number)
            QCOMPARE(got, value);
    }

    // A whole number is the amount its text reads as, or none where that is none.
    void wholeNumbersAreAmounts_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("amount");
        QTest::newRow("nought") << QVariant(qint64(0)) << "0" << true;
        QTest::newRow("negative") << QVariant(int(-1500)) << "-1500" << true;
        QTest::newRow("unsigned") << QVariant(uint(4000000000u)) << "4000000000" << true;
        // An amount is a 64-bit count of ten-thousandths, at most 9223372036854775807 of them or
        // 922337203685477.5807. 922337203685477 is the largest whole number below that; one more
        // would need 9223372036854780000 units and must give no amount rather than wrap round.
        QTest::newRow("largest") << QVariant(qint64(922337203685477)) << "922337203685477" << true;
        QTest::newRow("least") << QVariant(qint64(-922337203685477)) << "-922337203685477" << true;
        QTest::newRow("beyond") << QVariant(qint64(922337203685478)) << "922337203685478" << false;
        QTest::newRow("unsigned beyond")
            << QVariant(std::numeric_limits<quint64>::max()) << "18446744073709551615" << false;
    }
    void wholeNumbersAreAmounts() {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(bool, amount);
        const auto got = report::exactAmount(value);
        const auto ofText = report::exactAmount(QVariant(text));
        // Number and text have to agree in refusing as well as in their units. If one form were
        // accepted beyond the range and the other not, the same figure would add up differently
        // depending on the database.
        QCOMPARE(got.has_value(), amount);
        QCOMPARE(ofText.has_value(), amount);
        if (amount)
            QCOMPARE(got->units(), ofText->units());
    }

    // A whole number written at once is what formatValue() writes of it.
    void wholeNumbersWrittenAtOnce_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nought") << QVariant(qint64(0)) << true << "0";
        QTest::newRow("code") << QVariant(int(1042)) << true << "1042";
        QTest::newRow("negative") << QVariant(qint64(-987654321)) << true << "-987654321";
        QTest::newRow("unsigned") << QVariant(uint(4000000000u)) << true << "4000000000";
        // 2^53 is 9007199254740992, up to which a double holds each whole number. 9007199254740993
        // lies beyond and becomes ...992 when read as a double. The quick way has the exact digits
        // and would write ...993, so it must decline to stay in step with formatValue().
        QTest::newRow("below 2^53") << QVariant(qint64(9007199254740991)) << true << "9007199254740991";
        // Read as a double, as formatValue() reads it: past 2^53 it is written the general way.
        QTest::newRow("past 2^53") << QVariant(qint64(9007199254740993)) << false << "9007199254740992";
        // A double and a text are left to the general way even when they hold a plain 12: the
        // quick way looks at the type of the value, not at what it might convert to.
        QTest::newRow("a double") << QVariant(12.0) << false << "12";
        QTest::newRow("a text") << QVariant(QStringLiteral("12")) << false << "12";
    }
    void wholeNumbersWrittenAtOnce() {
        QFETCH(QVariant, value);
        QFETCH(bool, atOnce);
        QFETCH(QString, expected);
        const report::ValueFormat plain;
        QCOMPARE(report::formatValue(value, plain, report::NumberStyle::Plain, false, -1), expected);
        // The text starts with an "x" to show both sides of the promise: on success the digits are
        // added behind what is there, and on refusal nothing is touched, so the caller can go on
        // with formatValue().
        std::u16string text = u"x";
        QCOMPARE(report::appendWholeNumber(text, value, plain, report::NumberStyle::Plain), atOnce);
        QCOMPARE(QString::fromStdU16String(text),
                 atOnce ? QStringLiteral("x") + expected : QStringLiteral("x"));
        // Grouped, with places or as money, it is not.
        report::ValueFormat grouped;
        grouped.thousands = 1;
        QVERIFY(!report::appendWholeNumber(text, value, grouped, report::NumberStyle::Plain));
        QVERIFY(!report::appendWholeNumber(text, value, plain, report::NumberStyle::Money));
    }

    // A double written at once as the amount it stands for is what formatValue() writes of it.
    void doublesWrittenAtOnce_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<QString>("expected");
        // Places of -1 mean that none were set, and the money style then shows two, as this row
        // and the next show.
        QTest::newRow("three places") << 1234567.891 << -1 << true << "1,234,567.89";
        QTest::newRow("four places") << 1234.5678 << -1 << true << "1,234.57";
        // 10.10 + 20.20 is 30.299999999999997 as a double. It is so close to a four-place amount
        // that it is taken as 30.3000 and may be written at once.
        QTest::newRow("a REAL sum's residue") << 10.10 + 20.20 << 2 << true << "30.30";
        QTest::newRow("half to even") << 2.125 << 2 << true << "2.12";
        // 17.66501 has five places and is no four-place amount. The quick way would round 17.6650
        // to 17.66, so it must decline and leave the value to formatValue(), which gives 17.67.
        QTest::newRow("five places") << 17.66501 << 2 << false << "17.67";
        QTest::newRow("a weighed line's stand-in") << 0.00001 << 2 << false << "0.00";
        QTest::newRow("whole, no places") << 40.0 << 0 << true << "40";
        QTest::newRow("negative") << -0.5 << 1 << true << "-0.5";
    }
    void doublesWrittenAtOnce() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(bool, atOnce);
        QFETCH(QString, expected);
        report::ValueFormat format;
        format.decimals = decimals;
        QCOMPARE(report::formatValue(QVariant(value), format, report::NumberStyle::Money, false, -1),
                 expected);
        std::u16string text;
        QCOMPARE(report::appendDoubleAmount(text, QVariant(value), format, report::NumberStyle::Money, -1),
                 atOnce);
        QCOMPARE(QString::fromStdU16String(text), atOnce ? expected : QString());
    }

    // A NULL that carries its column's type (as PostgreSQL hands them) is no figure, written at
    // once or not.
    void typedNullsAreNoFigure_data() {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("double") << QVariant(QMetaType::fromType<double>());
        QTest::newRow("whole number") << QVariant(QMetaType::fromType<qint64>());
        QTest::newRow("int") << QVariant(QMetaType::fromType<int>());
    }
    void typedNullsAreNoFigure() {
        QFETCH(QVariant, value);
        // A NULL of type double or int still converts to 0, so without a look at isNull() it would
        // be printed as 0.00 or 0. The general way gives an empty text, and both quick ways must
        // decline and write nothing.
        for (const auto style : {report::NumberStyle::Money, report::NumberStyle::Plain}) {
            const report::ValueFormat format;
            QCOMPARE(report::formatValue(value, format, style, false, -1), QString());
            std::u16string text;
            QVERIFY(!report::appendWholeNumber(text, value, format, style));
            QVERIFY(!report::appendDoubleAmount(text, value, format, style, -1));
            QVERIFY(text.empty());
        }
    }

    void numberFormats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouping") << 1234567.891 << 2 << "1,234,567.89";
        // 0.125 and 2.5 are exact in binary, so both are true ties: 0.12 and 2 are the even
        // neighbours. Rounding halves away from zero would give 0.13 and 3.
        QTest::newRow("half to even down") << 0.125 << 2 << "0.12";
        QTest::newRow("half to even up") << 2.5 << 0 << "2";
        // The value rounds to nought and the sign must go with it; "-0.00" in a report would look
        // like an amount owed.
        QTest::newRow("no negative zero") << -0.001 << 2 << "0.00";
        QTest::newRow("negative grouping") << -999999.5 << 1 << "-999,999.5";
    }
    void numberFormats() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(report::formatNumber(value, decimals, true), expected);
    }

    // A value shown with places is its exact value rounded once, half to even: what formatNumber()
    // writes of a value with more than four places, the four-place amount's rounding of one with
    // at most four (or a REAL residue away from it), as a decimal text or a double alike.
    void valuesRoundedOnce_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("asFormatNumber");
        // This value and the next lie on either side of 17.665. They differ in the fifth place
        // alone, so rounding to four places first would lose the difference between them or get it
        // wrong.
        QTest::newRow("five places up") << QVariant(17.66501) << 2 << "17.67" << true;
        QTest::newRow("five places down") << QVariant(17.66499) << 2 << "17.66" << true;
        QTest::newRow("six places past the half") << QVariant(2.125001) << 2 << "2.13" << true;
        // The opposite error to the row above: at four places 2.134999 becomes 2.1350, a tie that
        // goes to 2.14, though the value is below the half. Rounded once it is 2.13.
        QTest::newRow("six places below the half") << QVariant(2.134999) << 2 << "2.13" << true;
        QTest::newRow("seven places") << QVariant(157.7250215) << 2 << "157.73" << true;
        QTest::newRow("negative, six places") << QVariant(-1234.565001) << 2 << "-1,234.57" << true;
        QTest::newRow("negative, five places") << QVariant(-0.00501) << 2 << "-0.01" << true;
        QTest::newRow("weight, six places") << QVariant(174760.025001) << 2 << "174,760.03" << true;
        QTest::newRow("five places to three") << QVariant(1.23451) << 3 << "1.235" << true;
        // 0.03125 is 1/32 and exact in binary, so the fifth place is a true half. The even
        // neighbour of 0.0312 and 0.0313 is 0.0312.
        QTest::newRow("five places to four, exact half") << QVariant(0.03125) << 4 << "0.0312" << true;
        QTest::newRow("five places to whole") << QVariant(2.50001) << 0 << "3" << true;
        QTest::newRow("text of six places")
            << QVariant(QStringLiteral("-1234.565001")) << 2 << "-1,234.57" << true;
        QTest::newRow("largest, six places") << QVariant(99999999.985001) << 2 << "99,999,999.99" << true;
        QTest::newRow("largest, five places") << QVariant(-99999999.98501) << 2 << "-99,999,999.99" << true;
        // Rounding carries through all the nines and adds a digit, which also moves the commas.
        // Grouping therefore has to be done on the rounded number.
        QTest::newRow("rounding up to the next digit")
            << QVariant(99999999.99501) << 2 << "100,000,000.00" << true;
        // 1e16 is past the largest amount, about 9.2e14, so it cannot be counted in
        // ten-thousandths and has to be written from the double itself.
        QTest::newRow("beyond the amounts") << QVariant(1e16) << 2 << "10,000,000,000,000,000.00" << true;
        QTest::newRow("tiny") << QVariant(-0.000001) << 2 << "0.00" << true;
        QTest::newRow("nought") << QVariant(0.0) << 2 << "0.00" << true;
        QTest::newRow("negative nought") << QVariant(-0.0) << 2 << "0.00" << true;
        // At most four places: the amount's own rounding, on every database's form of it.
        QTest::newRow("half, even down") << QVariant(2.125) << 2 << "2.12" << true;
        // At 2.135 exactly the tie goes to the even 2.14. The last column is false here, since
        // formatNumber() works from the double and is not held to the amount's answer for such
        // halves.
        QTest::newRow("half, even up") << QVariant(2.135) << 2 << "2.14" << false;
        QTest::newRow("half as text") << QVariant(QStringLiteral("2.1350")) << 2 << "2.14" << false;
        QTest::newRow("negative half") << QVariant(-1234.565) << 2 << "-1,234.56" << false;
        QTest::newRow("largest half")
            << QVariant(QStringLiteral("922337203685477.5805")) << 3 << "922,337,203,685,477.580" << false;
        QTest::newRow("half with a residue") << QVariant(815484.0349999999) << 2 << "815,484.04" << false;
        // The three doubles do not cancel out completely and leave a tiny negative rest. It stands
        // for the amount nought and must show as 0.00 without a sign.
        QTest::newRow("nought with a residue") << QVariant(10.10 + 20.20 - 30.30) << 2 << "0.00" << true;
    }
    void valuesRoundedOnce() {
        QFETCH(QVariant, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QFETCH(bool, asFormatNumber);
        report::ValueFormat format;
        format.decimals = decimals;
        QCOMPARE(report::formatValue(value, format, report::NumberStyle::Money, false, -1), expected);
        if (asFormatNumber)
            QCOMPARE(report::formatNumber(value.toDouble(), decimals, true), expected);
    }

    void amountFormats_data() {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("thousands");
        QTest::addColumn<QString>("expected");
        // 12345678912345 units are 1234567891.2345, shown with two places as 1,234,567,891.23.
        QTest::newRow("grouped") << qint64(12345678912345) << 2 << true << "1,234,567,891.23";
        QTest::newRow("three digits, no comma") << qint64(9990000) << 2 << true << "999.00";
        // 999.9999 has three digits before the point and needs no comma, but rounds to 1,000.00,
        // which does. The row above, 999.00, is the case just below.
        QTest::newRow("rounding up to a thousand") << qint64(9999999) << 2 << true << "1,000.00";
        QTest::newRow("ungrouped") << qint64(12345678912345) << 4 << false << "1234567891.2345";
        QTest::newRow("whole, half to even") << qint64(25000) << 0 << true << "2";
        QTest::newRow("negative grouped") << qint64(-9999995000) << 1 << true << "-999,999.5";
        QTest::newRow("negative rounding to nought") << qint64(-40) << 2 << true << "0.00";
        // -0.0125 at three places lies between -0.012 and -0.013 and goes to the even one. The
        // sign has to survive although the part before the point is nought.
        QTest::newRow("below one") << qint64(-125) << 3 << true << "-0.012";
        QTest::newRow("nought") << qint64(0) << 0 << true << "0";
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << 4 << true
                                 << "922,337,203,685,477.5807";
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() + 1 << 0 << true
                                  << "-922,337,203,685,478";
        // The smallest 64-bit number has no positive counterpart in its type, so turning it round
        // before writing the digits would overflow. The row above, one unit higher, is the last
        // one for which that works.
        QTest::newRow("least") << std::numeric_limits<qint64>::min() << 4 << true
                               << "-922,337,203,685,477.5808";
        // 1000005 splits into 1, 000 and 005. Groups after the first must be filled up with
        // noughts, otherwise it would read 1,0,5.
        QTest::newRow("noughts inside the groups") << qint64(10000050000) << 0 << true << "1,000,005";
        QTest::newRow("a thousand") << qint64(10000000) << 1 << true << "1,000.0";
        // 123.4565 and 123.4575 are both ties at three places. One goes down to ...456 and the
        // other up to ...458, as the last digit must be even.
        QTest::newRow("three places, half to even down") << qint64(1234565) << 3 << true << "123.456";
        QTest::newRow("three places, half to even up") << qint64(1234575) << 3 << true << "123.458";
        QTest::newRow("one place, half to even") << qint64(-2500) << 1 << false << "-0.2";
    }
    void amountFormats() {
        QFETCH(qint64, units);
        QFETCH(int, decimals);
        QFETCH(bool, thousands);
        QFETCH(QString, expected);
        QCOMPARE(report::formatAmount(db::Currency::fromUnits(units), decimals, thousands), expected);
    }

    // Days written out are kept; every day of several years, in two patterns and as the ISO text
    // a row brings, still reads as itself.
    void daysWrittenAgainAreTheSame() {
        const QString pattern = QStringLiteral("dd/MM/yyyy");
        report::ValueFormat plain;
        // The second round meets days that were already written in the first, 1461 of them in each
        // form. Two patterns for the same day must not be confused, nor one day with another.
        for (int round = 0; round < 2; ++round)
            for (QDate d(2023, 1, 1); d < QDate(2027, 1, 1); d = d.addDays(1)) {
                QCOMPARE(report::formatDate(d, {}), QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")));
                QCOMPARE(report::formatDate(d, pattern), QLocale::c().toString(d, pattern));
                // The second round adds a time of midnight to the text, as some databases do for a
                // day. It has to be shown as the same day, with no time.
                const QString iso =
                    d.toString(Qt::ISODate) + (round ? QStringLiteral(" 00:00:00") : QString());
                QCOMPARE(report::formatValue(iso, plain, report::NumberStyle::Plain, true, -1),
                         QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")));
            }
        QCOMPARE(report::formatDate(QDate(), {}), QString());
    }

    void rowsFromARecordset() {
        {
            // The connection, the recordset and the report live in a block of their own.
            // removeDatabase() below expects that nothing uses the connection any more, and Qt
            // warns if a QSqlDatabase for it is still alive.
            QSqlDatabase memory =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("report_rows"));
            memory.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(memory.open());
            const db::Recordset rs = db::Recordset::open(
                QStringLiteral(
                    "SELECT 3 AS Code, NULL AS Name, 12.5 AS Amount UNION ALL SELECT 4, 'Bank', 1"),
                {}, memory);
            auto r = fixture("binding");
            // `rs` is const, so its rows are copied and not taken over. The three columns fill the
            // first three fields of the report, and the fourth, the day, stays empty.
            r->Database().SetDataSource(rs);
            QCOMPARE(r->rows().columns, QStringList({"Code", "Name", "Amount"}));
            QCOMPARE(r->pageText(0), QStringLiteral(" | (none)\n3 |  | 12.50 | \n4 | Bank | 1.00 | "));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("report_rows"));
    }

    void csvRows() {
        // The mark at the start of the text must not become part of the first name. It is a
        // literal by itself because the A after it is a hexadecimal digit and would be read into
        // the escape. The line ends are of both kinds, the doubled quotes give x, "y", the comma
        // at the end of the row leaves an empty last cell, and one cell runs over two lines.
        const Rows r = Rows::parseCsv(QStringLiteral("\xFEFF"
                                                     "A,B,C\r\n1,\"x, \"\"y\"\"\",\n2,\"two\nlines\",3\n"));
        QCOMPARE(r.columns, QStringList({"A", "B", "C"}));
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.value(0, 1).toString(), QStringLiteral("x, \"y\""));
        QVERIFY(r.value(0, 2).isNull());
        QCOMPARE(r.value(1, 1).toString(), QStringLiteral("two\nlines"));
    }

    // Urdu in a field designed for Latin text is drawn in the Urdu face at a size that reads on
    // paper, and a row that can grow makes room for it; a field designed in the Urdu face and
    // Latin text keep the font the designer chose.
    void urduTakesTheUrduFace_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("urdu");
        QTest::addColumn<double>("minPoints");
        const QString urdu = QString::fromUtf8("\u0646\u0642\u062f \u062e\u0627\u0646\u06c1 (cash)");
        QTest::newRow("Latin text in Arial") << "Arial" << 7.0 << "Main cash box" << false << 7.0;
        // 7 points are readable in Arial but too small for the Urdu face, so at least 10 are
        // expected. The next row is designed in the Urdu face at 14 points and must not be made
        // smaller.
        QTest::newRow("Urdu in Arial") << "Arial" << 7.0 << urdu << true << 10.0;
        QTest::newRow("Urdu in the Urdu face") << "Alvi Nastaleeq" << 14.0 << urdu << true << 14.0;
    }
    void urduTakesTheUrduFace() {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(QString, text);
        QFETCH(bool, urdu);
        QFETCH(double, minPoints);
        const QByteArray json =
            QStringLiteral(
                R"({"fields":[{"name":"T"}],"bands":{"detail":{"height":3.8,"elements":[{"type":"field","x":0,)"
                R"("w":100,"field":"T","canGrow":true,"font":{"family":"%1","size":%2,"italic":true}}]}}})")
                .arg(family)
                .arg(points)
                .toUtf8();
        Report r(report::parseDefinition(json, QStringLiteral("test")));
        r.Database().SetDataSource(rows({"T"}, {{text}}));
        const auto doc = report::layoutReport(r);
        // The item is found by its text, and the check after the loop stops the test when the text
        // was not drawn at all, before the pointer is used.
        const report::Item* item = nullptr;
        for (const report::Item& it : doc->page(0).items)
            if (doc->itemText(0, it) == text)
                item = &it;
        QVERIFY(item);
        const QFont& font = doc->fonts[item->font];
        QCOMPARE(report::isUrduFont(font), urdu);
        // Turns the font's size back into points: layout units to millimetres, then 72 points to
        // 25.4 mm, so 7 points are about 2.47 mm. The size is a whole number of units, hence the
        // small allowance in the next line.
        const double pointsDrawn = font.pixelSize() / report::kUnitsPerMm * 72.0 / 25.4;
        QVERIFY2(pointsDrawn >= minPoints - 0.05, qPrintable(QString::number(pointsDrawn)));
        // The frame was designed 3.8 mm high. It must have grown to the height of the face
        // actually used, or the text would be cut off or run into the row below.
        QVERIFY(item->h * report::kUnitsPerMm >= QFontMetricsF(font).height());
    }

    // The one-line texts of a line stand on one baseline, whatever their sizes, frames and
    // alignments: the largest stays, the others move to it; the page's text reads them as one line.
    void textsOfALineShareOneBaseline_data() {
        QTest::addColumn<QString>("small");
        QTest::newRow("top, smaller") << R"("y":0.4,"h":3.8,"valign":"top","font":{"size":6})";
        QTest::newRow("middle, a lower frame") << R"("y":1.0,"h":3.0,"font":{"size":7})";
        QTest::newRow("bottom, larger frame") << R"("y":0.2,"h":4.4,"valign":"bottom","font":{"size":7.5})";
    }
    void textsOfALineShareOneBaseline() {
        QFETCH(QString, small);
        const QByteArray json =
            QStringLiteral(R"({"bands":{"detail":{"height":5,"elements":[)"
                           R"({"type":"text","text":"Large","x":0,"w":40,"y":0.4,"h":3.8,"valign":"top"},)"
                           R"({"type":"text","text":"small","x":50,"w":40,%1}]}}})")
                .arg(small)
                .toUtf8();
        Report r(report::parseDefinition(json, QStringLiteral("test")));
        r.Database().SetDataSource(rows({"T"}, {{1}}));
        const auto doc = report::layoutReport(r);
        std::vector<double> baselines;
        float largeTop = 0;
        for (const report::Item& it : doc->page(0).items) {
            const QFontMetricsF& fm = doc->fontMetrics(it.font);
            const double a = fm.ascent() / report::kUnitsPerMm, d = fm.descent() / report::kUnitsPerMm;
            // Works out where the baseline falls from the item's frame and its alignment: down
            // from the top by the ascent, up from the bottom by the descent, or centred with the
            // ascent added. The items keep different frames and alignments, so comparing their y
            // would say nothing.
            baselines.push_back(it.valign == quint8(report::VAlign::Top) ? it.y + a
                                : it.valign == quint8(report::VAlign::Bottom)
                                    ? it.y + it.h - d
                                    : it.y + (it.h - a - d) / 2 + a);
            if (doc->itemText(0, it) == QStringLiteral("Large"))
                largeTop = it.y;
        }
        QCOMPARE(baselines.size(), size_t(2));
        QVERIFY2(std::abs(baselines[0] - baselines[1]) < 0.01,
                 qPrintable(QString::number(baselines[0] - baselines[1])));
        // The larger text may not have moved: it stays at the top margin plus the 0.4 of its
        // definition. Equal baselines alone would also be had by moving both.
        QCOMPARE(largeTop, float(r.definition().margins[1] + 0.4));
        QCOMPARE(doc->pageText(0), QStringLiteral("Large | small"));
    }

    // A one-line text wider than its frame (a long title in its box) shrinks into the frame
    // rather than running over the box and its neighbours.
    void longLineStaysInsideItsFrame_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("too long") << "Accounts Opening Balances of Current 2023-24";
        QTest::newRow("fits") << "Opening";
    }
    void longLineStaysInsideItsFrame() {
        QFETCH(QString, title);
        auto r = inline_(R"({"bands":{"pageHeader":{"height":10,"elements":[{"type":"title","x":45,"w":100,)"
                         R"("y":1,"h":8,"align":"center","font":{"size":11.5,"bold":true}}]}}})");
        r->setReportTitle(title);
        const auto doc = report::layoutReport(*r);
        QCOMPARE(doc->page(0).items.size(), size_t(1));
        const report::Item& frame = doc->page(0).items[0];
        // Eight pixels to the millimetre are enough to see ink that crosses the frame, as the test
        // allows one pixel, an eighth of a millimetre, on either side.
        constexpr double pxPerMm = 8;
        QImage page(int(doc->pageSize.width() * pxPerMm), int(doc->pageSize.height() * pxPerMm),
                    QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter painter(&page);
            r->renderPage(&painter, 0, pxPerMm);
        }
        // The limits start the wrong way round, so the first dark pixel sets both. If none is
        // found `right` stays at -1, which the check after the loop turns into a failure; an empty
        // page would otherwise count as staying inside its frame.
        int left = page.width(), right = -1;
        // Just the rows of pixels within the frame's height are read, but over the whole width of
        // the page, so ink beyond the sides is seen. Grey below 128 counts as ink, which leaves
        // out the faint edges of smoothed letters.
        for (int y = int(frame.y * pxPerMm); y < int((frame.y + frame.h) * pxPerMm); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(right >= 0);
        QVERIFY2(left >= frame.x * pxPerMm - 1 && right <= (frame.x + frame.w) * pxPerMm + 1,
                 qPrintable(QStringLiteral("ink %1..%2 px, frame %3..%4 mm")
                                .arg(left)
                                .arg(right)
                                .arg(frame.x)
                                .arg(frame.x + frame.w)));
    }

    void pdfExport() {
        auto r = fixture("pages");
        Rows data;
        for (int i = 1; i <= 12; ++i)
            data.rows.append({i, QStringLiteral("line %1").arg(i)});
        r->Database().SetDataSource(data);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        QVERIFY(r->exportPdf(path));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // The line end belongs to the search, since "/Type /Page" alone would also match "/Type
        // /Pages", the entry of the page tree. One such entry is expected for each page of the
        // report.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), qsizetype(r->pageCount()));
        QString error;
        // The folder does not exist, so the file cannot be made. Export must then give false and a
        // reason, not an empty success.
        QVERIFY(!r->exportPdf(dir.filePath(QStringLiteral("missing/dir/r.pdf")), &error));
        QVERIFY(!error.isEmpty());
    }
};

// Makes the main() that sets up the application object, needed for fonts and painting, and runs
// the slots. The moc output is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
