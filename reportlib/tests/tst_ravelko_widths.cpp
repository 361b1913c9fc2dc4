// Every amount a template prints fits its column at its own size, apart from its neighbours: each
// template filled from its sample rows with the amounts of each column raised until the column adds
// up to a figure of 13 digits (99,999,999,999.99), shown with 2 decimals. And the detail lines of the
// lists of names and account numbers read as one line each, and every template filled with the
// longest names and those amounts reads evenly.
#include "platform/report/Definition.h"
#include "platform/report/Fonts.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"
#include "reportlib/tests/FillSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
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

// A text of the laid-out page that is wider than the frame it is given.
QString tooWide(int page, const QString& text, double width, const report::Item& it, const char* frame) {
    return QStringLiteral("page %1: \"%2\" needs %3 mm in a %4 of %5 at %6")
        .arg(page + 1)
        .arg(text)
        .arg(width, 0, 'f', 2)
        .arg(QLatin1String(frame))
        .arg(it.w, 0, 'f', 2)
        .arg(it.x, 0, 'f', 2);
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
        for (const report::Item& it : doc.page(p).items) {
            if (it.kind != report::Item::Kind::Text || (it.flags & report::Item::Wrap))
                continue;
            const QString text = doc.itemText(p, it).trimmed();
            if (text.isEmpty())
                continue;
            const double width = doc.fontMetrics(it.font).horizontalAdvance(text) / report::kUnitsPerMm;
            const bool isAmount = amount.match(text).hasMatch() && text.contains(QLatin1Char('.'));
            if (isAmount && width > it.w + 0.01)
                out << tooWide(p, text, width, it, "column");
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

// Where a one-line text of the laid-out page stands on its line, as the page draws it, in mm.
double baselineOf(const report::Document& doc, const report::Item& it) {
    const QFontMetricsF& fm = doc.fontMetrics(it.font);
    const double ascent = fm.ascent() / report::kUnitsPerMm, descent = fm.descent() / report::kUnitsPerMm;
    if (it.valign == quint8(report::VAlign::Top))
        return it.y + ascent;
    if (it.valign == quint8(report::VAlign::Bottom))
        return it.y + it.h - descent;
    return it.y + (it.h - ascent - descent) / 2 + ascent;
}

// Each fault of the detail lines that hold one of `keys` (a text only a detail line carries): a name
// (one of `names`) that wraps or is in another font than the key, a text off the key's baseline.
QStringList unevenDetailLines(const report::Document& doc, const QStringList& keys,
                              const QStringList& names) {
    constexpr double kBaselineSlack = 0.1; // mm: under a dot at print resolution
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        std::vector<const report::Item*> texts;
        for (const report::Item& it : doc.page(p).items)
            if (it.kind == report::Item::Kind::Text && !doc.itemText(p, it).trimmed().isEmpty())
                texts.push_back(&it);
        for (const report::Item* key : texts) {
            const QString keyText = doc.itemText(p, *key).trimmed();
            if (!keys.contains(keyText))
                continue;
            const double base = baselineOf(doc, *key);
            for (const report::Item* it : texts) {
                if (std::abs(it->y - key->y) > 0.5f)
                    continue;
                const QString text = doc.itemText(p, *it).trimmed();
                const QString where =
                    QStringLiteral("page %1, line of %2: \"%3\" ").arg(p + 1).arg(keyText, text);
                // A name longer than the page allows shrinks on its one line; it never wraps.
                const double width = doc.fontMetrics(it->font).horizontalAdvance(text) / report::kUnitsPerMm;
                if ((it->flags & report::Item::Wrap) && names.contains(text) && width > it->w + 0.005)
                    out << where + QStringLiteral("wraps in a frame of %1").arg(it->w, 0, 'f', 2);
                const double b = baselineOf(doc, *it);
                if (std::abs(b - base) > kBaselineSlack)
                    out << where + QStringLiteral("stands %1 mm off the line's baseline")
                                       .arg(b - base, 0, 'f', 2);
                if (names.contains(text) &&
                    doc.fonts[it->font].pixelSize() != doc.fonts[key->font].pixelSize())
                    out << where + QStringLiteral("is in another font size than its account number");
            }
        }
    }
    return out;
}

// Each one-line text of the laid-out report but a name (one of `names`) that the page shrinks to fit
// its frame.
QStringList shrunkTexts(const report::Document& doc, const QStringList& names) {
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::Item& it : doc.page(p).items) {
            if (it.kind != report::Item::Kind::Text || (it.flags & (report::Item::Wrap | report::Item::Rtl)))
                continue;
            const QString text = doc.itemText(p, it);
            const double width = doc.fontMetrics(it.font).horizontalAdvance(text) / report::kUnitsPerMm;
            if (it.w > 0 && width > it.w + 0.005 && !names.contains(text))
                out << tooWide(p, text, width, it, "frame");
        }
    return out;
}

// The longest names a book holds, English and Urdu, in place of every name or title of the rows
// (cut to the field's length), the script as the sample's.
report::Rows withLongNames(const report::Rows& kept, const report::Definition& def, QStringList* names) {
    report::Rows rows(kept.columns, kept.toList());
    static const QRegularExpression named(QStringLiteral("title|name$"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression urdu(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
    const QString english = QStringLiteral("Chaudhry Muhammad Aslam Commission Shop");
    const QString inUrdu = QString::fromUtf8("چوہدری محمد اسلم کمیشن شاپ غلہ منڈی");
    for (size_t c = 0; c < def.fields.size(); ++c) {
        const report::DataField& f = def.fields[c];
        if (f.type != report::FieldType::String || !named.match(f.name).hasMatch())
            continue;
        for (QVariantList& row : rows.rows) {
            if (int(c) >= row.size() || row[int(c)].toString().trimmed().isEmpty())
                continue;
            QString name = urdu.match(row[int(c)].toString()).hasMatch() ? inUrdu : english;
            if (f.length > 0)
                name.truncate(f.length);
            row[int(c)] = name;
            *names << name;
        }
    }
    return rows;
}

struct Line {
    float top;
    std::vector<const report::Item*> texts;
};

// Each fault of a laid-out page's lines (texts whose tops stand within half a millimetre): a text
// off the line's first text's baseline, two texts drawn against each other.
QStringList unevenLines(const report::Document& doc, int p) {
    constexpr double kBaselineSlack = 0.1; // mm: under a dot at print resolution
    constexpr double kGap = 0.5;           // mm between two texts of a line
    std::vector<Line> lines;
    for (const report::Item& it : doc.page(p).items) {
        if (it.kind != report::Item::Kind::Text || doc.itemText(p, it).trimmed().isEmpty())
            continue;
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const Line& l) { return std::abs(l.top - it.y) <= 0.5f; });
        if (line == lines.end())
            lines.push_back({it.y, {&it}});
        else
            line->texts.push_back(&it);
    }
    QStringList out;
    for (const Line& line : lines) {
        // A text that wraps stands on no one baseline; the line's first one-line text sets it.
        const auto oneLine = std::find_if(line.texts.begin(), line.texts.end(), [](const report::Item* it) {
            return !(it->flags & report::Item::Wrap);
        });
        const report::Item* first = oneLine == line.texts.end() ? line.texts.front() : *oneLine;
        const double base = baselineOf(doc, *first);
        for (size_t i = 0; i < line.texts.size(); ++i) {
            const report::Item& a = *line.texts[i];
            const QString text = doc.itemText(p, a).trimmed();
            if (!(a.flags & report::Item::Wrap) && std::abs(baselineOf(doc, a) - base) > kBaselineSlack)
                out << QStringLiteral("page %1: \"%2\" stands %3 mm off the baseline of \"%4\"")
                           .arg(p + 1)
                           .arg(text)
                           .arg(baselineOf(doc, a) - base, 0, 'f', 2)
                           .arg(doc.itemText(p, *first).trimmed());
            const double wa = doc.fontMetrics(a.font).horizontalAdvance(text) / report::kUnitsPerMm;
            const auto [af, at] = drawnSpan(a, std::min<double>(wa, a.w));
            for (size_t j = i + 1; j < line.texts.size(); ++j) {
                const report::Item& b = *line.texts[j];
                const QString other = doc.itemText(p, b).trimmed();
                const double wb = doc.fontMetrics(b.font).horizontalAdvance(other) / report::kUnitsPerMm;
                const auto [bf, bt] = drawnSpan(b, std::min<double>(wb, b.w));
                if (af < bt + kGap && bf < at + kGap)
                    out << QStringLiteral("page %1: \"%2\" touches \"%3\"").arg(p + 1).arg(text, other);
            }
        }
    }
    return out;
}

// Each name that wraps in its frame rather than shrink on its one line.
QStringList wrappedNames(const report::Document& doc, int p, const QStringList& names) {
    QStringList out;
    for (const report::Item& it : doc.page(p).items) {
        const QString text = doc.itemText(p, it).trimmed();
        if (it.kind != report::Item::Kind::Text || !(it.flags & report::Item::Wrap) || !names.contains(text))
            continue;
        if (doc.fontMetrics(it.font).horizontalAdvance(text) / report::kUnitsPerMm > it.w + 0.005)
            out << QStringLiteral("page %1: \"%2\" wraps in a frame of %3")
                       .arg(p + 1)
                       .arg(text)
                       .arg(it.w, 0, 'f', 2);
    }
    return out;
}

// Each summary (a footer of two bands or more) whose bands may stand on two pages.
QStringList summariesApart(const report::Definition& def, const QString& where) {
    QStringList out;
    const auto check = [&](const report::Section& section, const QString& name) {
        for (size_t b = 0; b + 1 < section.size(); ++b)
            if (!section[b].keepWithNext && !section[b].hasSubreport && !section[b + 1].hasSubreport)
                out << QStringLiteral("%1%2: band %3 may stand apart from the next")
                           .arg(where, name)
                           .arg(b + 1);
    };
    check(def.reportFooter, QStringLiteral("report footer"));
    for (size_t g = 0; g < def.groups.size(); ++g)
        check(def.groups[g].footer, QStringLiteral("group %1 footer").arg(g + 1));
    return out;
}

} // namespace

class TestRavelkoWidths : public QObject {
    Q_OBJECT
    // A row per template, by its method's name.
    static void everyTemplate() {
        QTest::addColumn<QString>("name");
        for (const QString& name : Cls_Accounts::methodNames())
            QTest::newRow(qPrintable(name)) << name;
    }

private Q_SLOTS:
    void amountsFitTheirColumns_data() { everyTemplate(); }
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
    // Every template filled with the longest names and the largest amounts reads evenly: no name
    // wraps, no other text shrinks to fit, each line's texts stand on one baseline apart from each
    // other, and a summary's bands stay on one page.
    void everyTemplateReadsEvenly_data() { everyTemplate(); }
    void everyTemplateReadsEvenly() {
        QFETCH(QString, name);
        const QDir sample(QStringLiteral(RAVELKO_GALLERY_DIR "/") + name);
        const auto r = ravelkotest::byName(name);
        fill(*r, sample, 99999999999.99);
        QStringList names;
        r->Database().SetDataSource(withLongNames(r->rows(), r->definition(), &names));
        for (const auto& sub : r->definition().subreports) {
            report::Report& s = r->OpenSubreport(sub->name);
            s.Database().SetDataSource(withLongNames(s.rows(), s.definition(), &names));
        }
        const auto doc = report::layoutReport(*r);
        QStringList faults = shrunkTexts(*doc, names) + summariesApart(r->definition(), QString());
        for (const auto& sub : r->definition().subreports)
            faults += summariesApart(*sub, sub->name + QStringLiteral(": "));
        for (int p = 0; p < doc->pageCount(); ++p)
            faults += unevenLines(*doc, p) + wrappedNames(*doc, p, names);
        for (const QString& fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + QStringLiteral(" faults")));
    }

    // A detail line reads as one line: the whole name on it, the account number in the name's font,
    // every text on one baseline and none shrunk to fit. The samples' rows and a long name with a
    // six-digit account.
    void detailLinesAreEven_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("title");
        QTest::newRow("party current balances")
            << QStringLiteral("rpt_PartyWiseEndingBalanceReport") << QStringLiteral("AccountNo")
            << QStringLiteral("PartyTitle");
        QTest::newRow("day book style B") << QStringLiteral("rpt_TransactionBookReport")
                                          << QStringLiteral("AccountNo") << QStringLiteral("AccountTitle");
    }
    void detailLinesAreEven() {
        QFETCH(QString, name);
        QFETCH(QString, account);
        QFETCH(QString, title);
        const QDir sample(QStringLiteral(RAVELKO_GALLERY_DIR "/") + name);
        const auto r = ravelkotest::byName(name);
        fill(*r, sample, 1000000);
        report::Rows rows = report::Rows::fromCsv(sample.filePath(QStringLiteral("rows.csv")));
        const int accountColumn = int(rows.columns.indexOf(account));
        const int titleColumn = int(rows.columns.indexOf(title));
        QVERIFY(accountColumn >= 0 && titleColumn >= 0);
        QVariantList longName = rows.rows.front();
        longName[accountColumn] = 201999;
        longName[titleColumn] = QStringLiteral("Chaudhry Muhammad Aslam Commission Shop");
        rows.rows.push_back(longName);
        QStringList keys, names;
        for (const QVariantList& row : rows.rows) {
            keys << row[accountColumn].toString();
            names << row[titleColumn].toString();
        }
        r->Database().SetDataSource(rows);
        const auto doc = report::layoutReport(*r);
        const QStringList faults = unevenDetailLines(*doc, keys, names) + shrunkTexts(*doc, names);
        for (const QString& fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + QStringLiteral(" uneven")));
    }
};

QTEST_MAIN(TestRavelkoWidths)
#include "tst_ravelko_widths.moc"
