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

class PendingLayout;
class PageStore;

struct Document {
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    QSizeF pageSize; // mm
    std::vector<QFont> fonts;
    mutable std::vector<std::unique_ptr<QFontMetricsF>> metrics; // per font, made on first use

    const QFontMetricsF& fontMetrics(int font) const;

    std::unique_ptr<PageStore> store;
    std::unique_ptr<PendingLayout> pending; // the layout still to do; none once every page is out

    // A page laid out (0-based, below pageCount()), valid until another page is read or laid out.
    // Only the few pages used last are kept whole; one let go is laid out again from a little before it.
    const Page& page(int page) const;

    // The pages laid out so far (all of them once complete).
    int pageCount() const;
    // The pages kept whole just now.
    int pagesKept() const;
    // How many pages were begun again so far to bring back pages let go.
    qint64 pagesLaidOutAgain() const;
    bool complete() const { return !pending; }
    // Lays out until the page (0-based) is done or the report ends; whether the report has it.
    bool layoutUntil(int page);
    void layoutAll();
    // Lays out for about that long; whether every page is out.
    bool layoutFor(qint64 nanoseconds);
    // An item's text as drawn, page number and count filled in; may share the page's text, so it
    // is valid until another page is read or laid out.
    QString itemText(int page, const Item& item) const;
    QString pageText(int page) const;
    void render(QPainter* painter, int page, double unitsPerMm) const;

private:
    bool layOutRow();
};

// Lays the report out into pages. Needs a QGuiApplication (fonts are measured).
std::unique_ptr<Document> layoutReport(const Report& report);
// Begins the layout: the rows ordered and summed, the report header; the pages follow as asked for.
// The report must stay as it is while the document is used: pages let go are laid out again from it.
std::unique_ptr<Document> startLayout(const Report& report);

} // namespace report
