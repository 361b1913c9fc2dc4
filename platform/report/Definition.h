#pragma once
// A parsed report definition: immutable once loaded, shared by every report made from it.
// The JSON format is described in FORMAT.md beside this file.
#include "platform/report/Expr.h"
#include "platform/report/Rows.h"

#include <QSizeF>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace report {

enum class FieldType { Int16, Int32, Number, Currency, Boolean, DateTime, String };

struct DataField {
    QString name;
    FieldType type = FieldType::String;
    int length = 0;
};

struct FormulaDef {
    QString name;
    QVariant defaultValue;
};

struct FontSpec {
    QString family;
    double size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct ValueFormat {
    int decimals = -1;        // -1: not given
    int decimalsFormula = -1; // formula index giving the places, -1: none
    int thousands = -1;       // -1 not given, 0 off, 1 on
    QString date;             // empty: the default
};

enum class ElementType {
    Text,
    Field,
    Formula,
    Title,
    Total,
    Expr,
    PageNumber,
    PageCount,
    PrintDate,
    Line,
    Box,
    Subreport
};

struct Element {
    ElementType type = ElementType::Text;
    double x = 0, y = 0, w = 0, h = -1; // mm; h < 0: to the band's bottom
    int font = 0;                       // index into Definition::fonts
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Middle;
    bool rtl = false;
    bool canGrow = false;
    bool suppressIfEmpty = false;
    Expr suppressIf;
    QString text;   // literal text, or the page-number pattern
    int index = -1; // field, formula, total or subreport index
    Expr expr;      // the computed value of an Expr element
    ValueFormat format;
    double pen = 0.2; // mm, lines and boxes
};

struct Band {
    double height = 0;
    Expr suppressIf;
    std::vector<Element> elements;
    bool hasSubreport = false;
    bool keepWithNext = false; // starts a new page rather than stand there without the band after it
};
using Section = std::vector<Band>;

struct GroupDef {
    Expr key;
    Section header;
    Section footer;
    Section continued; // below the page header of each further page an instance runs onto
};

enum class TotalOp { Sum, Count, Min, Max, Running };

struct TotalDef {
    QString name;
    TotalOp op = TotalOp::Sum;
    Expr of;
    Expr where;
    Expr seed;
    int resetLevel = 0; // 0: the whole report; n: group level n (1 = outermost)
    int onceLevel = 0;  // n > 0: only the first row of each instance of group n counts
};

struct Definition {
    QString name;
    QString title;
    QSizeF pageSize{210, 297};            // mm, orientation applied
    double margins[4] = {10, 10, 10, 10}; // left, top, right, bottom
    std::vector<FontSpec> fonts;          // [0] is the definition's default font
    std::vector<DataField> fields;
    std::vector<FormulaDef> formulas;
    std::vector<TotalDef> totals;
    Section reportHeader, pageHeader, detail, pageFooter, reportFooter;
    std::vector<GroupDef> groups;
    std::vector<std::shared_ptr<const Definition>> subreports;
    bool generatedLayout = false;

    int fieldIndex(const QString& name) const;   // -1 when unknown; case ignored
    int formulaIndex(const QString& name) const; // a name or a position "4"; -1 when unknown
    int subreportIndex(const QString& name) const;
    double bodyWidth() const { return pageSize.width() - margins[0] - margins[2]; }
};

using DefinitionPtr = std::shared_ptr<const Definition>;

// Loads a definition from a Qt resource (":/...") or a file; throws ReportError.
DefinitionPtr loadDefinition(const QString& path);
// Parses a definition; origin names it in error messages. Throws ReportError.
DefinitionPtr parseDefinition(const QByteArray& json, const QString& origin = QString());

} // namespace report
