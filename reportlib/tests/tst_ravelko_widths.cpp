// Every amount a template prints fits its column at its own size, apart from its neighbours: each
// template filled from its sample rows with the amounts of each column raised until the column adds
// up to a figure of 13 digits (99,999,999,999.99), shown with 2 decimals.
#include "platform/report/Definition.h"
#include "platform/report/Fonts.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"
#include "reportlib/tests/FillSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

namespace {

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Money, not the quantities, weights and rates that stand beside it.
bool isAmountField(const report::DataField& f) {
    static const QRegularExpression measure(QStringLiteral("qty|quantity|weight|rate|bags|kg|level"),
                                            QRegularExpression::CaseInsensitiveOption);
    return (f.type == report::FieldType::Number || f.type == report::FieldType::Currency) &&
           !measure.match(f.name).hasMatch();
}

// The sample rows with the amounts of each column multiplied so that the column's sum of sizes is
// `largest`.
report::Rows raised(report::Rows rows, const report::Definition& def, double largest) {
    for (size_t c = 0; c < def.fields.size(); ++c) {
        if (!isAmountField(def.fields[c]))
            continue;
        double sum = 0;
        for (int r = 0; r < rows.rowCount(); ++r)
            sum += std::abs(rows.value(r, int(c)).toDouble());
        if (sum == 0)
            continue;
        for (QVariantList& row : rows.rows)
            if (int(c) < row.size() && !row[int(c)].toString().isEmpty())
                row[int(c)] = std::trunc(row[int(c)].toDouble() * largest / sum * 100) / 100;
    }
    return rows;
}

void fill(report::Report& r, const QDir& sample, double largest) {
    r.Database().SetDataSource(
        raised(report::Rows::fromCsv(sample.filePath(QStringLiteral("rows.csv"))), r.definition(), largest));
    for (QString line : readText(sample.filePath(QStringLiteral("formulas.txt"))).split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && !line.startsWith(QLatin1Char('#')))
            r.FormulaFields().Item(line.left(eq).trimmed().toInt()).Text = line.mid(eq + 1);
    }
    const int decimals = r.definition().formulaIndex(QStringLiteral("Decimals"));
    if (decimals >= 0)
        r.FormulaFields().Item(decimals + 1).Text = 2;
    const QDir subs(sample.filePath(QStringLiteral("sub")));
    for (const QFileInfo& csv : subs.entryInfoList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
        report::Report& sub = r.OpenSubreport(csv.fileName().chopped(4));
        sub.Database().SetDataSource(
            raised(report::Rows::fromCsv(csv.filePath()), sub.definition(), largest));
        const int subDecimals = sub.definition().formulaIndex(QStringLiteral("Decimals"));
        if (subDecimals >= 0)
            sub.FormulaFields().Item(subDecimals + 1).Text = 2;
    }
}

// Where the drawn text of an item begins and ends across the page, in mm.
std::pair<double, double> drawnSpan(const report::Item& it, double width) {
    if (it.halign == quint8(report::HAlign::Right) || ((it.flags & report::Item::Rtl) && it.halign == 0))
        return {it.x + it.w - width, it.x + it.w};
    if (it.halign == quint8(report::HAlign::Center))
        return {it.x + (it.w - width) / 2, it.x + (it.w + width) / 2};
    return {it.x, it.x + width};
}

// Each amount of the laid-out report that its column cuts down to fit, or that runs into the text
// beside it on its line.
QStringList crowdedAmounts(const report::Document& doc) {
    static const QRegularExpression amount(QStringLiteral("^[-(]?[0-9][0-9,]*(\\.[0-9]+)?\\)?( ?(Dr|Cr))?$"));
    constexpr double kGap = 0.5; // mm between an amount and its neighbour
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        struct Drawn {
            float y;
            double from, to;
            QString text;
            bool amount;
        };
        std::vector<Drawn> drawn;
        for (const report::Item& it : doc.pages[size_t(p)].items) {
            if (it.kind != report::Item::Kind::Text || (it.flags & report::Item::Wrap))
                continue;
            const QString text = doc.itemText(p, it).trimmed();
            if (text.isEmpty())
                continue;
            const double width = doc.fontMetrics(it.font).horizontalAdvance(text) / report::kUnitsPerMm;
            const bool isAmount = amount.match(text).hasMatch() && text.contains(QLatin1Char('.'));
            if (isAmount && width > it.w + 0.01)
                out << QStringLiteral("page %1: \"%2\" needs %3 mm in a column of %4 at %5")
                           .arg(p + 1)
                           .arg(text)
                           .arg(width, 0, 'f', 2)
                           .arg(it.w, 0, 'f', 2)
                           .arg(it.x, 0, 'f', 2);
            const auto [from, to] = drawnSpan(it, std::min<double>(width, it.w));
            drawn.push_back({it.y, from, to, text, isAmount});
        }
        for (size_t i = 0; i < drawn.size(); ++i)
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const Drawn& a = drawn[i];
                const Drawn& b = drawn[j];
                if ((!a.amount && !b.amount) || std::abs(a.y - b.y) > 0.5f)
                    continue;
                if (a.from < b.to + kGap && b.from < a.to + kGap)
                    out << QStringLiteral("page %1: \"%2\" runs into \"%3\"").arg(p + 1).arg(a.text, b.text);
            }
    }
    return out;
}

} // namespace

class TestRavelkoWidths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amountsFitTheirColumns_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : Cls_Accounts::methodNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void amountsFitTheirColumns() {
        QFETCH(QString, name);
        const QDir sample(QStringLiteral(RAVELKO_GALLERY_DIR "/") + name);
        QVERIFY(sample.exists(QStringLiteral("rows.csv")));
        const auto r = ravelkotest::byName(name);
        fill(*r, sample, 99999999999.99);
        const auto doc = report::layoutReport(*r);
        const QStringList crowded = crowdedAmounts(*doc);
        for (const QString& fault : crowded)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(crowded.isEmpty(), qPrintable(QString::number(crowded.size()) + QStringLiteral(" crowded")));
    }
};

QTEST_MAIN(TestRavelkoWidths)
#include "tst_ravelko_widths.moc"
