// Drawing laid-out pages, and saving them as PDF. Printing on paper is in Print.cpp.
#include "platform/db/Clock.h"
#include "platform/report/Fonts.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSettings>
#include <QStandardPaths>
#include <QTextOption>

#include <algorithm>
#include <optional>

namespace report {


// The cache grows to match the fonts when it has fallen behind, and each entry is measured on
// first use. Entries are held by pointer, so a reference handed out stays valid when the vector is
// later resized. The index must be a valid one into the fonts, as it isn't checked.
const QFontMetricsF& Document::fontMetrics(int font) const {
    if (metrics.size() < fonts.size())
        metrics.resize(fonts.size());
    auto& fm = metrics[size_t(font)];
    if (!fm)
        fm = std::make_unique<QFontMetricsF>(fonts[size_t(font)]);
    return *fm;
}

// Plain texts come back as a view into the page's text, without owning it; texts flagged
// PageNumbers are copied, because the replacements change them. On page index 2 with 7 pages out,
// "%1 / %2" becomes "3 / 7" once the layout is complete and "3 / 7+" before that.
QString Document::itemText(int page, const Item& item) const {
    const Page& p = this->page(page);
    if (!(item.flags & Item::PageNumbers)) // no copy: the page's text outlives the drawing
        return QString::fromRawData(p.text.constData() + item.textPos, qsizetype(item.textLen));
    QString text = p.text.mid(qsizetype(item.textPos), qsizetype(item.textLen));
    // While the layout goes on, the count is the pages so far and more.
    text.replace(QLatin1String("%1"), QString::number(page + 1))
        .replace(QLatin1String("%2"), complete() ? QString::number(pageCount())
                                                 : QString::number(pageCount()) + QLatin1Char('+'));
    return text;
}

// Rebuilds reading order from positions: texts are sorted by baseline, cut into lines, then sorted
// by x within each line and joined with " | ". A page not laid out yet gives an empty string
// instead of driving the layout forward.
QString Document::pageText(int page) const {
    if (page < 0 || page >= pageCount())
        return {};
    const Page& p = this->page(page);
    // A line is the texts whose baselines stand within half a millimetre of each other (a text
    // that wraps by its first line's).
    std::vector<std::pair<double, const Item*>> texts;
    for (const Item& it : p.items)
        if (it.kind == Item::Kind::Text) {
            const QFontMetricsF& fm = fontMetrics(it.font);
            // Font metrics are in layout units while items are in mm, so they are converted before
            // the two are added.
            const double ascent = fm.ascent() / kUnitsPerMm, descent = fm.descent() / kUnitsPerMm;
            // For a middle-aligned text at y 20 with height 6, ascent 3 and descent 1, the
            // baseline is 20 + (6 - 4) / 2 + 3 = 24.
            const double base = it.valign == quint8(VAlign::Top) || (it.flags & Item::Wrap) ? it.y + ascent
                                : it.valign == quint8(VAlign::Bottom)
                                    ? it.y + it.h - descent
                                    : it.y + (it.h - ascent - descent) / 2 + ascent;
            texts.emplace_back(base, &it);
        }
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList lines;
    for (size_t i = 0; i < texts.size();) {
        size_t j = i + 1;
        // The distance is taken from the line's first text, not from the previous one, so a run of
        // small steps can't chain into one line: baselines 10.0, 10.4 and 10.7 give a line of two
        // and then a new line.
        while (j < texts.size() && texts[j].first - texts[i].first <= 0.5)
            ++j;
        // Reordering by x is harmless to the grouping, since the next line starts at j and the
        // baselines of this one aren't read again.
        std::stable_sort(texts.begin() + long(i), texts.begin() + long(j),
                         [](const auto& a, const auto& b) { return a.second->x < b.second->x; });
        QStringList parts;
        for (size_t k = i; k < j; ++k)
            parts << itemText(page, *texts[k].second);
        lines << parts.join(QLatin1String(" | "));
        i = j;
    }
    return lines.join(QLatin1Char('\n'));
}

// The painter is scaled so that drawing happens in the layout units the fonts are measured in,
// whatever the device. A coordinate of m mm becomes m * k here and m * unitsPerMm on the device,
// so text widths keep their proportion to their frames.
void Document::render(QPainter* painter, int page, double unitsPerMm) const {
    const Page& p = this->page(page);
    const double k = kUnitsPerMm;
    painter->save();
    painter->scale(unitsPerMm / k, unitsPerMm / k);
    painter->setBrush(Qt::NoBrush);
    const QPen textPen(Qt::black);
    // Index of the font now set on the painter, so that runs of items in one font set it only
    // once; -1 means none of the document's fonts can be assumed.
    int current = -1;
    for (const Item& it : p.items) {
        const QRectF r(it.x * k, it.y * k, it.w * k, it.h * k);
        if (it.kind != Item::Kind::Text) {
            // The pen is at least one layout unit wide; a width of 0 would make Qt draw a hairline
            // that ignores the scale.
            painter->setPen(QPen(Qt::black, std::max(1.0, it.pen * k)));
            if (it.kind == Item::Kind::Line)
                painter->drawLine(r.topLeft(), r.bottomRight());
            else
                painter->drawRect(r);
            continue;
        }
        if (it.textLen == 0)
            continue;
        painter->setPen(textPen);
        if (it.font != current) {
            current = it.font;
            painter->setFont(fonts[current]);
        }
        const QString text = itemText(page, it);
        Qt::Alignment h = it.halign == quint8(HAlign::Right)    ? Qt::AlignRight
                          : it.halign == quint8(HAlign::Center) ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        const QFontMetricsF* fm = &fontMetrics(it.font);
        std::optional<QFontMetricsF> fitted;
        double width = 0;
        if ((it.flags & Item::Wrap) == 0) {
            // A line wider than its frame would run over its neighbours: it shrinks to fit instead.
            width = fm->horizontalAdvance(text);
            // A frame of zero width sets no limit. Half a unit of excess is tolerated: in a frame
            // 100 units wide, a text of 100.4 keeps its font and one of 100.6 is shrunk.
            if (r.width() > 0 && width > r.width() + 0.5) {
                const QFont font = fittedFont(fonts[it.font], width, r.width());
                painter->setFont(font);
                // The painter now holds the shrunken font, so the next item must set its own again
                // even if it has the same font index.
                current = -1;
                // The fitted metrics live outside this block because fm is still read for the
                // baseline further down; width is measured again for the alignment.
                fm = &fitted.emplace(font);
                width = fm->horizontalAdvance(text);
            }
        }
        if ((it.flags & (Item::Wrap | Item::Rtl)) != 0) {
            const Qt::Alignment v = it.valign == quint8(VAlign::Top)      ? Qt::AlignTop
                                    : it.valign == quint8(VAlign::Bottom) ? Qt::AlignBottom
                                                                          : Qt::AlignVCenter;
            // Without AlignAbsolute, Qt would swap left and right for right-to-left text.
            QTextOption option(h | v | Qt::AlignAbsolute);
            option.setWrapMode((it.flags & Item::Wrap) ? QTextOption::WordWrap : QTextOption::NoWrap);
            option.setTextDirection((it.flags & Item::Rtl) ? Qt::RightToLeft : Qt::LeftToRight);
            painter->drawText(r, text, option);
            continue;
        }
        // One line of left-to-right text: placed by hand, which is far cheaper than a text layout.
        double x = r.left();
        if (h == Qt::AlignRight)
            x = r.right() - width;
        else if (h == Qt::AlignHCenter)
            x = r.left() + (r.width() - width) / 2;
        const double ascent = fm->ascent(), descent = fm->descent();
        // drawText with a point takes the baseline, not the top: for a frame of height 20, ascent
        // 10 and descent 4, it lies (20 - 14) / 2 + 10 = 13 below the frame's top.
        double y = r.top() + (r.height() - ascent - descent) / 2 + ascent;
        if (it.valign == quint8(VAlign::Top))
            y = r.top() + ascent;
        else if (it.valign == quint8(VAlign::Bottom))
            y = r.bottom() - descent;
        painter->drawText(QPointF(x, y), text);
    }
    painter->restore();
}

// QPageLayout wants the size upright and the orientation apart, so a 297 x 210 page is passed as
// 210 x 297 with Landscape. Margins are zero because items are already placed from the page's
// corner.
QPageLayout Report::pageLayout() {
    const QSizeF sizeMm = document().pageSize;
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

bool Report::paint(QPagedPaintDevice& device, double unitsPerMm) {
    const Document& doc = document();
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int p = 0; p < doc.pageCount(); ++p) {
        // Beginning the painter opens the first page, so only later ones ask for a new page.
        if (p > 0)
            device.newPage();
        doc.render(&painter, p, unitsPerMm);
    }
    return painter.end();
}

bool Report::exportPdf(const QString& path, QString* error) {
    QPdfWriter writer(path);
    // Page layout and resolution are set before painting begins, so that they hold from the first
    // page on.
    writer.setPageLayout(pageLayout());
    writer.setResolution(600);
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("Munaro Accounts"));
    // Dots per inch become units per mm: 600 / 25.4 is about 23.6.
    if (!paint(writer, writer.resolution() / 25.4)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

// A setting of only blanks counts as unset. The folder may not exist yet; saveInPdfFolder() makes
// it.
QString Report::pdfFolder() {
    const QString configured = QSettings(QStringLiteral("Munaro"), QStringLiteral("Accounts"))
                                   .value(QStringLiteral("Reports/PdfFolder"))
                                   .toString()
                                   .trimmed();
    if (!configured.isEmpty())
        return configured;
    // A print saved in place of paper must outlive the run, so not the per-run temporary folder.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Munaro Reports");
}

PrintResult Report::saveInPdfFolder() {
    PrintResult result;
    const QString folder = pdfFolder();
    if (!QDir().mkpath(folder)) {
        result = {PrintResult::Kind::Failed,
                  QStringLiteral("cannot make the folder %1").arg(QDir::toNativeSeparators(folder))};
        report(QStringLiteral("Printing failed: %1").arg(result.target));
        return result;
    }
    QString base = name().isEmpty() ? QStringLiteral("report") : name();
    // Everything but letters, digits, "_" and "-" becomes "_", so "Sales/Q1 2" gives "Sales_Q1_2".
    // This keeps path separators out of the file name, and also "%", which the chained arg() calls
    // below could take for a placeholder.
    for (QChar& c : base)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')))
            c = QLatin1Char('_');
    base += QLatin1Char('_') + db::clock::now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString path = QDir(folder).filePath(base + QStringLiteral(".pdf"));
    // A name already taken gets a counter starting at 2: base.pdf, then base-2.pdf, base-3.pdf.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
    QString error;
    if (!exportPdf(path, &error)) {
        result = {PrintResult::Kind::Failed, error};
        report(QStringLiteral("Printing failed: %1").arg(error));
        return result;
    }
    // On success target holds the file's path; on failure it holds the error text.
    result = {PrintResult::Kind::SavedPdf, QDir::toNativeSeparators(path)};
    report(QStringLiteral("No printer: saved as %1").arg(result.target));
    return result;
}

} // namespace report
