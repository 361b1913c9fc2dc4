/*
 * Builds bands for a definition from its field list alone, placing elements in millimetres across
 * the body width. Fonts are registered first, because elements refer to them by index. Column
 * widths are then shared out by weight, and one pass over the fields fills the caption and detail
 * bands in step. Bands are appended to the definition's sections, so calling it twice would double
 * them.
 */
#include "platform/report/Generated.h"

#include <algorithm>

namespace report {

namespace {

// Only the ratio between weights matters. A text's length is held to 8 to 40, so a very long field
// cannot squeeze out the others.
double columnWeight(const DataField& f) {
    switch (f.type) {
    case FieldType::Int16:
    case FieldType::Int32:
        return 8;
    case FieldType::Number:
    case FieldType::Currency:
        return 13;
    case FieldType::Boolean:
        return 6;
    case FieldType::DateTime:
        return 12;
    case FieldType::String:
        return std::clamp(double(f.length), 8.0, 40.0);
    }
    return 10;
}

// The same two types that valueText() writes in the Money style.
bool isMoney(FieldType t) {
    return t == FieldType::Number || t == FieldType::Currency;
}

// Reuses an equal font, otherwise appends, so indexes handed out earlier stay valid.
int addFont(Definition& d, FontSpec f) {
    for (size_t i = 0; i < d.fonts.size(); ++i)
        if (d.fonts[i] == f)
            return int(i);
    d.fonts.push_back(f);
    return int(d.fonts.size() - 1);
}

Element textElement(ElementType type, double x, double w, int font, HAlign align = HAlign::Left) {
    Element e;
    e.type = type;
    e.x = x;
    e.w = w;
    e.font = font;
    e.align = align;
    return e;
}

Element rule(double y, double w) {
    Element e;
    e.type = ElementType::Line;
    e.y = y;
    e.w = w;
    // Zero rather than negative: makeBlock() stretches a negative height to the band's bottom.
    e.h = 0;
    return e;
}

} // namespace

void generateTabularLayout(Definition& d, bool isSubreport, bool pageGiven) {
    d.generatedLayout = true;
    // Turned before the body width is read; nine fields turn the page, eight do not.
    if (!isSubreport && !pageGiven && d.fields.size() > 8)
        d.pageSize.transpose();
    const double width = d.bodyWidth();
    // A copy, as addFont() may reallocate the fonts.
    FontSpec base = d.fonts[0];
    base.size = std::min(base.size, 8.0);
    const int plain = addFont(d, base);
    FontSpec boldSpec = base;
    boldSpec.bold = true;
    const int bold = addFont(d, boldSpec);
    FontSpec titleSpec = boldSpec;
    titleSpec.size = isSubreport ? 10 : 13;
    const int titleFont = addFont(d, titleSpec);

    NameScope scope;
    scope.formula = [&d](const QString& n) { return d.formulaIndex(n); };

    // Title, then each formula value on its own line when it has one.
    Band title;
    title.height = isSubreport ? 6 : 9;
    title.elements.push_back(textElement(ElementType::Title, 0, width, titleFont, HAlign::Center));
    d.reportHeader.push_back(title);
    for (size_t i = 0; i < d.formulas.size(); ++i) {
        Band line;
        line.height = 4.5;
        // Formulas count from 1 in the expression but from 0 in the element's index.
        line.suppressIf = Expr::parse(QStringLiteral("isEmpty(@%1)").arg(i + 1), scope);
        Element e = textElement(ElementType::Formula, 0, width, plain, HAlign::Center);
        e.index = int(i);
        line.elements.push_back(e);
        d.reportHeader.push_back(line);
    }

    double total = 0;
    for (const DataField& f : d.fields)
        total += columnWeight(f);
    Band captions;
    captions.height = 6;
    Band detail;
    detail.height = 4.5;
    double x = 0;
    for (size_t i = 0; i < d.fields.size(); ++i) {
        const DataField& f = d.fields[i];
        // At width 190, weights 8, 13 and 40 give about 24.9, 40.5 and 124.6.
        const double w = total > 0 ? width * columnWeight(f) / total : width;
        const HAlign align = isMoney(f.type) ? HAlign::Right : HAlign::Left;
        Element caption = textElement(ElementType::Text, x + 0.5, w - 1, bold, align);
        caption.text = f.name;
        caption.h = 5;
        captions.elements.push_back(caption);
        Element value = textElement(ElementType::Field, x + 0.5, w - 1, plain, align);
        value.index = int(i);
        detail.elements.push_back(value);
        x += w;
    }
    captions.elements.push_back(rule(5.5, width));
    // A subreport's page header is placed only on pages it runs onto, so its first page would lack
    // captions.
    if (isSubreport)
        d.reportHeader.push_back(captions);
    else
        d.pageHeader.push_back(captions);
    d.detail.push_back(detail);

    if (!isSubreport) {
        Band footer;
        footer.height = 7;
        footer.elements.push_back(rule(1, width));
        Element date = textElement(ElementType::PrintDate, 0, width / 2, plain);
        date.y = 2;
        date.h = 5;
        footer.elements.push_back(date);
        Element page = textElement(ElementType::PageNumber, width / 2, width / 2, plain, HAlign::Right);
        page.y = 2;
        page.h = 5;
        // Stays unfilled in the item, since the page count is unknown during layout.
        page.text = QStringLiteral("Page %1 of %2");
        footer.elements.push_back(page);
        d.pageFooter.push_back(footer);
    }
}

} // namespace report
