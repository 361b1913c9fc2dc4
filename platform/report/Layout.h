#pragma once
// Laid-out pages: a compact display list per page (positioned texts, lines, boxes) that the
// viewer, the printer and PDF export all draw from.
#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace report {

class Report;

struct Item {
    enum class Kind : quint8 { Text, Line, Box };
    enum Flag : quint8 { Rtl = 1, PageNumbers = 2, Wrap = 4 };
    float x = 0, y = 0, w = 0, h = 0; // mm from the page's top-left corner
    float pen = 0;                    // mm, lines and boxes
    quint32 textPos = 0;              // into Page::text
    quint32 textLen = 0;
    quint16 font = 0; // into Document::fonts
    Kind kind = Kind::Text;
    quint8 flags = 0;
    quint8 halign = 0; // HAlign
    quint8 valign = 0; // VAlign
};

struct Page {
    std::vector<Item> items;
    QString text; // every text of the page, back to back
};

struct Document {
    QSizeF pageSize; // mm
    std::vector<QFont> fonts;
    std::vector<Page> pages;
    mutable std::vector<std::unique_ptr<QFontMetricsF>> metrics; // per font, made on first use

    const QFontMetricsF& fontMetrics(int font) const;

    int pageCount() const { return int(pages.size()); }
    // An item's text as drawn, page number and count filled in; may share the page's text, so it
    // is valid while the document lives.
    QString itemText(int page, const Item& item) const;
    QString pageText(int page) const;
    void render(QPainter* painter, int page, double unitsPerMm) const;
};

// Lays the report out into pages. Needs a QGuiApplication (fonts are measured).
std::unique_ptr<Document> layoutReport(const Report& report);

} // namespace report
