/*
 * Reads a report definition from JSON into a Definition and stops with a ReportError at the first
 * thing it refuses. parseDefinition takes the bytes; loadDefinition takes a file and first merges
 * it over the definitions it extends. Both hand one JSON object to DefinitionReader::parse, which
 * works in a fixed order: fonts, fields and formulas, then totals, subreports and bands. Later
 * parts name earlier ones, and those names become indexes into the lists already filled. Without
 * "bands" the layout is generated.
 */
#include "platform/report/Definition.h"

#include "platform/report/Generated.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace report {

// Gives the index of the first name that matches without regard to case, or -1. parseFields
// refuses names that differ only in case, so in a definition read here there is just one match.
int Definition::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int Definition::formulaIndex(const QString& name) const {
    bool isNumber = false;
    const int pos = name.toInt(&isNumber);
    // A name that reads as a whole number is a position from 1 and is never looked up as a name:
    // with three formulas "3" gives index 2, while "0" and "4" give -1.
    if (isNumber)
        return pos >= 1 && pos <= int(formulas.size()) ? pos - 1 : -1;
    for (size_t i = 0; i < formulas.size(); ++i)
        if (formulas[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// An exact match wins over one that differs in case, so the first loop must finish before the
// second begins.
int Definition::subreportIndex(const QString& name) const {
    for (size_t i = 0; i < subreports.size(); ++i)
        if (subreports[i]->name == name)
            return int(i);
    for (size_t i = 0; i < subreports.size(); ++i)
        if (subreports[i]->name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

namespace {

// Holds only the origin that opens its messages. The definition being filled is passed from method
// to method, which lets parse call itself for a subreport on the same reader.
struct DefinitionReader {
    QString origin;

    // Does not return, so callers go on after a failed check without an else, and expr may end
    // without a value. The three texts are put in by one arg call, so a "%1" inside a name from
    // the JSON stays as it is.
    [[noreturn]] void fail(const QString& where, const QString& what) const {
        throw ReportError(QStringLiteral("%1: %2: %3").arg(origin, where, what));
    }

    // The readers below treat a missing key as its default, so a misspelt one would go unnoticed
    // without this check. Each object is checked against its own list; a new key must be added
    // there as well as read.
    void checkKeys(const QJsonObject& o, const QString& where,
                   std::initializer_list<const char*> allowed) const {
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool known = false;
            for (const char* a : allowed)
                known = known || it.key() == QLatin1String(a);
            if (!known)
                fail(where, QStringLiteral("unknown key '%1'").arg(it.key()));
        }
    }

    // Only an absent key takes the fallback. A key present with null is not undefined and is
    // refused like any other value that is not a number.
    double number(const QJsonObject& o, const char* key, double fallback, const QString& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble())
            fail(where, QStringLiteral("'%1' must be a number").arg(QLatin1String(key)));
        return v.toDouble();
    }

    // An absent key and an empty text both come back empty; a caller that requires a value tests
    // for that itself.
    QString text(const QJsonObject& o, const char* key, const QString& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return {};
        if (!v.isString())
            fail(where, QStringLiteral("'%1' must be a text").arg(QLatin1String(key)));
        return v.toString();
    }

    // Absent means false here. Where absent must mean something else, as in font and format, the
    // caller asks contains() first.
    bool flag(const QJsonObject& o, const char* key, const QString& where) const {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return false;
        if (!v.isBool())
            fail(where, QStringLiteral("'%1' must be true or false").arg(QLatin1String(key)));
        return v.toBool();
    }

    // Expr::parse knows nothing of the place in the definition, so its message is thrown again
    // with the origin and the place before it. An absent text arrives as an empty source; callers
    // that need an expression test isEmpty() on the result.
    Expr expr(const QString& source, const NameScope& scope, const QString& where) const {
        try {
            return Expr::parse(source, scope);
        } catch (const ReportError& e) {
            fail(where, e.message());
        }
    }

    // Works out the paper size first, then turns it, then takes the margins, because the last
    // check needs all three. Sizes are in millimetres, and without "size" the page is A4.
    void parsePage(Definition& d, const QJsonValue& v) const {
        const QString where = QStringLiteral("page");
        if (!v.isObject())
            fail(where, QStringLiteral("must be an object"));
        const QJsonObject o = v.toObject();
        checkKeys(o, where, {"size", "orientation", "margins"});
        QSizeF size(210, 297);
        const QJsonValue s = o.value(QLatin1String("size"));
        if (s.isString()) {
            const QString n = s.toString().toLower();
            if (n == QLatin1String("a4"))
                size = {210, 297};
            else if (n == QLatin1String("a3"))
                size = {297, 420};
            else if (n == QLatin1String("a5"))
                size = {148, 210};
            else if (n == QLatin1String("letter"))
                size = {215.9, 279.4};
            else if (n == QLatin1String("legal"))
                size = {215.9, 355.6};
            else
                fail(where, QStringLiteral("unknown size '%1'").arg(s.toString()));
        } else if (s.isArray() && s.toArray().size() == 2) {
            // An entry that is not a number reads as 0, so the check for at least 20 refuses it as
            // well.
            size = {s.toArray()[0].toDouble(), s.toArray()[1].toDouble()};
            if (size.width() < 20 || size.height() < 20)
                fail(where, QStringLiteral("size too small"));
        } else if (!s.isUndefined()) {
            fail(where, QStringLiteral("'size' must be a name or [width, height]"));
        }
        // Landscape swaps the two sides of whatever size was found: "a4" becomes 297 by 210, and a
        // size given as [width, height] is swapped too.
        const QString orientation = text(o, "orientation", where);
        if (orientation == QLatin1String("landscape"))
            size.transpose();
        else if (!orientation.isEmpty() && orientation != QLatin1String("portrait"))
            fail(where, QStringLiteral("orientation must be portrait or landscape"));
        d.pageSize = size;
        const QJsonValue m = o.value(QLatin1String("margins"));
        if (!m.isUndefined()) {
            if (!m.isArray() || m.toArray().size() != 4)
                fail(where, QStringLiteral("'margins' must be [left, top, right, bottom]"));
            // The order is left, top, right, bottom, so indexes 1 and 3 are the vertical margins
            // used in the check below.
            for (int i = 0; i < 4; ++i)
                d.margins[i] = m.toArray()[i].toDouble();
        }
        // Checked even when no margins are given, since a small page may leave no room inside the
        // default ones. On a page 297 high, top and bottom margins of 145 each leave 7 and are
        // refused.
        if (d.bodyWidth() < 10 || d.pageSize.height() - d.margins[1] - d.margins[3] < 10)
            fail(where, QStringLiteral("margins leave no room"));
    }

    // Lays the given attributes over a copy of the base font: {"bold": true} on Arial 9 gives
    // Arial 9 bold. The base itself is not changed.
    FontSpec font(const QJsonValue& v, const FontSpec& base, const QString& where) const {
        if (v.isUndefined())
            return base;
        if (!v.isObject())
            fail(where, QStringLiteral("'font' must be an object"));
        const QJsonObject o = v.toObject();
        checkKeys(o, where + QStringLiteral(" font"), {"family", "size", "bold", "italic", "underline"});
        FontSpec f = base;
        if (o.contains(QLatin1String("family")))
            f.family = text(o, "family", where);
        f.size = number(o, "size", base.size, where);
        if (f.size < 1 || f.size > 200)
            fail(where, QStringLiteral("font size out of range"));
        // The key must be present before flag is asked, because flag answers false for an absent
        // one and would clear a bold or italic inherited from the base.
        for (auto [key, member] : {std::pair{"bold", &FontSpec::bold}, std::pair{"italic", &FontSpec::italic},
                                   std::pair{"underline", &FontSpec::underline}})
            if (o.contains(QLatin1String(key)))
                f.*member = flag(o, key, where);
        return f;
    }

    // Stores equal fonts once and returns their index, which elements keep instead of the font.
    // Entries are only appended, so indexes handed out earlier stay valid; index 0 is the
    // definition's own font, put there by parse.
    static int fontId(Definition& d, const FontSpec& f) {
        for (size_t i = 0; i < d.fonts.size(); ++i)
            if (d.fonts[i] == f)
                return int(i);
        d.fonts.push_back(f);
        return int(d.fonts.size() - 1);
    }

    // The names are matched with case. An unknown type also returns String, so the result counts
    // only when ok is true.
    static FieldType fieldType(const QString& t, bool* ok) {
        *ok = true;
        if (t == QLatin1String("int16"))
            return FieldType::Int16;
        if (t == QLatin1String("int32"))
            return FieldType::Int32;
        if (t == QLatin1String("number"))
            return FieldType::Number;
        if (t == QLatin1String("currency"))
            return FieldType::Currency;
        if (t == QLatin1String("boolean"))
            return FieldType::Boolean;
        if (t == QLatin1String("datetime"))
            return FieldType::DateTime;
        // A field without a type is a string.
        if (t == QLatin1String("string") || t.isEmpty())
            return FieldType::String;
        *ok = false;
        return FieldType::String;
    }

    // The place in the list is the field's position, and the index in d.fields is one less.
    // Elements that name a field by "pos" depend on this.
    void parseFields(Definition& d, const QJsonArray& a) const {
        QSet<QString> names;
        for (qsizetype i = 0; i < a.size(); ++i) {
            const QString where = QStringLiteral("field %1").arg(i + 1);
            // An entry that is not an object becomes an empty one and is refused below for having
            // no name.
            const QJsonObject o = a[i].toObject();
            checkKeys(o, where, {"pos", "name", "type", "length"});
            // "pos" does not move a field, it only confirms the order: the third entry may leave
            // it out or say 3.
            if (o.contains(QLatin1String("pos")) && o.value(QLatin1String("pos")).toInt() != i + 1)
                fail(where,
                     QStringLiteral("'pos' must be %1 (fields are listed in position order)").arg(i + 1));
            DataField f;
            f.name = text(o, "name", where);
            if (f.name.isEmpty())
                fail(where, QStringLiteral("a field needs a name"));
            // Compared in lower case because fieldIndex ignores case; of "Name" and "NAME" it
            // could only ever find the first.
            if (names.contains(f.name.toLower()))
                fail(where, QStringLiteral("duplicate field name '%1'").arg(f.name));
            names.insert(f.name.toLower());
            bool ok = false;
            f.type = fieldType(text(o, "type", where), &ok);
            if (!ok)
                fail(where, QStringLiteral("unknown type '%1'").arg(text(o, "type", where)));
            f.length = int(number(o, "length", 0, where));
            d.fields.push_back(f);
        }
    }

    // Unlike fields, formulas are placed by their "pos", which is required, may come in any order
    // and may leave gaps. Entries at 3 and 1 give a list of three, with "Formula2" filled in for
    // the gap.
    void parseFormulas(Definition& d, const QJsonArray& a) const {
        for (qsizetype i = 0; i < a.size(); ++i) {
            const QString where = QStringLiteral("formula entry %1").arg(i + 1);
            const QJsonObject o = a[i].toObject();
            checkKeys(o, where, {"pos", "name", "default"});
            const int pos = o.value(QLatin1String("pos")).toInt(0);
            // A missing or non-numeric "pos" reads as 0 and fails here. The upper limit also
            // bounds the resize below.
            if (pos < 1 || pos > 1000)
                fail(where, QStringLiteral("'pos' must be a position from 1"));
            if (int(d.formulas.size()) < pos)
                d.formulas.resize(size_t(pos));
            // The reference is taken after the resize, which may move the elements.
            FormulaDef& f = d.formulas[size_t(pos - 1)];
            // An empty name marks a position not yet given. That is why an entry without a name
            // gets its "FormulaN" at once: left empty, a second entry for the same position would
            // pass.
            if (!f.name.isEmpty())
                fail(where, QStringLiteral("position %1 given twice").arg(pos));
            f.name = text(o, "name", where);
            if (f.name.isEmpty())
                f.name = QStringLiteral("Formula%1").arg(pos);
            f.defaultValue = o.value(QLatin1String("default")).toVariant();
        }
        // Names the gaps only after the last entry, when no position can still be claimed.
        for (size_t i = 0; i < d.formulas.size(); ++i)
            if (d.formulas[i].name.isEmpty())
                d.formulas[i].name = QStringLiteral("Formula%1").arg(i + 1);
    }

    // The expressions of a total are read with rowScope, which resolves fields and formulas but
    // has no lookup for totals. Levels are checked against the number of groups only at the end of
    // parse, as the groups are not read yet.
    void parseTotals(Definition& d, const QJsonArray& a, const NameScope& rowScope) const {
        for (qsizetype i = 0; i < a.size(); ++i) {
            const QJsonObject o = a[i].toObject();
            TotalDef t;
            // Read without text() because the place named in messages is built from it. A name
            // that is not a text comes out empty and is refused below.
            t.name = o.value(QLatin1String("name")).toString();
            const QString where = QStringLiteral("total '%1'").arg(t.name);
            checkKeys(o, where, {"name", "op", "of", "where", "reset", "seed", "once"});
            if (t.name.isEmpty())
                fail(where, QStringLiteral("a total needs a name"));
            for (const TotalDef& other : d.totals)
                if (other.name.compare(t.name, Qt::CaseInsensitive) == 0)
                    fail(where, QStringLiteral("duplicate total name"));
            const QString op = text(o, "op", where);
            if (op == QLatin1String("sum"))
                t.op = TotalOp::Sum;
            else if (op == QLatin1String("count"))
                t.op = TotalOp::Count;
            else if (op == QLatin1String("min"))
                t.op = TotalOp::Min;
            else if (op == QLatin1String("max"))
                t.op = TotalOp::Max;
            else if (op == QLatin1String("running"))
                t.op = TotalOp::Running;
            else
                fail(where, QStringLiteral("'op' must be sum, count, min, max or running"));
            // Only a count may go without "of"; the other operations need a value to work on.
            t.of = expr(text(o, "of", where), rowScope, where);
            if (t.of.isEmpty() && t.op != TotalOp::Count)
                fail(where, QStringLiteral("'of' is needed"));
            t.where = expr(text(o, "where", where), rowScope, where);
            t.seed = expr(text(o, "seed", where), rowScope, where);
            if (!t.seed.isEmpty() && t.op != TotalOp::Running)
                fail(where, QStringLiteral("only a running total takes a seed"));
            const QString reset = text(o, "reset", where);
            // Level 0 is the whole report and the default. "group:2" is cut after its six leading
            // characters and gives level 2.
            if (reset.isEmpty() || reset == QLatin1String("report")) {
                t.resetLevel = 0;
            } else if (reset.startsWith(QLatin1String("group:"))) {
                bool ok = false;
                t.resetLevel = reset.mid(6).toInt(&ok);
                if (!ok || t.resetLevel < 1)
                    fail(where, QStringLiteral("bad reset '%1'").arg(reset));
            } else {
                fail(where, QStringLiteral("'reset' must be report or group:N"));
            }
            if (const QString once = text(o, "once", where); !once.isEmpty()) {
                bool ok = false;
                // Without the "group:" prefix ok stays false, so the check below refuses the
                // value. With reset "group:2", once may be "group:2" or "group:3" but not
                // "group:1".
                t.onceLevel = once.startsWith(QLatin1String("group:")) ? once.mid(6).toInt(&ok) : 0;
                if (!ok || t.onceLevel < 1)
                    fail(where, QStringLiteral("'once' must be group:N"));
                // An inner reset would drop the value taken as the outer instance began.
                if (t.onceLevel < t.resetLevel)
                    fail(where, QStringLiteral("'once' must name the reset group or one inside it"));
            }
            d.totals.push_back(t);
        }
    }

    // Starts from a default ValueFormat and changes only what the object gives.
    ValueFormat format(const QJsonValue& v, const Definition& d, const QString& where) const {
        ValueFormat f;
        if (v.isUndefined())
            return f;
        const QJsonObject o = v.toObject();
        checkKeys(o, where + QStringLiteral(" format"), {"decimals", "thousands", "date"});
        const QJsonValue dec = o.value(QLatin1String("decimals"));
        if (dec.isDouble()) {
            // A number outside the range is brought to its nearer end instead of refused: 12
            // becomes 10.
            f.decimals = qBound(0, dec.toInt(), 10);
        } else if (dec.isString()) {
            const QString s = dec.toString();
            // The part after "@" goes through formulaIndex, so both a name and a position work:
            // "@3" is the third formula, index 2. A text without "@" is refused.
            f.decimalsFormula = s.startsWith(QLatin1Char('@')) ? d.formulaIndex(s.mid(1)) : -1;
            if (f.decimalsFormula < 0)
                fail(where, QStringLiteral("'decimals' must be a number or @formula"));
        }
        // Set to 1 or 0 only when the key is there, so a plain false can be told from nothing
        // said.
        if (o.contains(QLatin1String("thousands")))
            f.thousands = flag(o, "thousands", where) ? 1 : 0;
        f.date = text(o, "date", where);
        return f;
    }

    // Reads the attributes shared by all element types first, then uses the switch to turn the
    // reference that some types carry into an index or expression. Names are resolved here, so the
    // fields, formulas, totals and subreports of d must be complete before the first element is
    // read.
    Element element(Definition& d, const QJsonObject& o, const NameScope& scope, const QString& where) const {
        checkKeys(o, where, {"type",   "x",      "y",     "w",       "h",          "font",
                             "align",  "valign", "rtl",   "canGrow", "suppressIf", "suppressIfEmpty",
                             "format", "text",   "field", "pos",     "formula",    "total",
                             "expr",   "pen",    "name"});
        static const std::pair<const char*, ElementType> types[] = {{"text", ElementType::Text},
                                                                    {"field", ElementType::Field},
                                                                    {"formula", ElementType::Formula},
                                                                    {"title", ElementType::Title},
                                                                    {"total", ElementType::Total},
                                                                    {"expr", ElementType::Expr},
                                                                    {"pageNumber", ElementType::PageNumber},
                                                                    {"pageCount", ElementType::PageCount},
                                                                    {"printDate", ElementType::PrintDate},
                                                                    {"line", ElementType::Line},
                                                                    {"box", ElementType::Box},
                                                                    {"subreport", ElementType::Subreport}};
        Element e;
        const QString type = text(o, "type", where);
        bool known = false;
        for (const auto& [name, t] : types)
            if (type == QLatin1String(name)) {
                e.type = t;
                known = true;
            }
        if (!known)
            fail(where, QStringLiteral("unknown element type '%1'").arg(type));
        e.x = number(o, "x", 0, where);
        e.y = number(o, "y", 0, where);
        e.w = number(o, "w", 0, where);
        // The fallback of -1 keeps a height that was not given apart from a given 0.
        e.h = number(o, "h", -1, where);
        // The base is d.fonts[0], and fontId may grow that same vector. This works because font
        // returns a copy before fontId runs.
        e.font = fontId(d, font(o.value(QLatin1String("font")), d.fonts[0], where));
        e.rtl = flag(o, "rtl", where);
        const QString align = text(o, "align", where);
        // Right-to-left text goes to the right unless "align" says otherwise. An explicit "left"
        // matches no branch and leaves the Element's default.
        if (align == QLatin1String("right") || (align.isEmpty() && e.rtl))
            e.align = HAlign::Right;
        else if (align == QLatin1String("center"))
            e.align = HAlign::Center;
        else if (!align.isEmpty() && align != QLatin1String("left"))
            fail(where, QStringLiteral("'align' must be left, center or right"));
        const QString valign = text(o, "valign", where);
        if (valign == QLatin1String("top"))
            e.valign = VAlign::Top;
        else if (valign == QLatin1String("bottom"))
            e.valign = VAlign::Bottom;
        else if (!valign.isEmpty() && valign != QLatin1String("middle"))
            fail(where, QStringLiteral("'valign' must be top, middle or bottom"));
        e.canGrow = flag(o, "canGrow", where);
        e.suppressIfEmpty = flag(o, "suppressIfEmpty", where);
        e.suppressIf = expr(text(o, "suppressIf", where), scope, where);
        e.format = format(o.value(QLatin1String("format")), d, where);
        e.text = text(o, "text", where);
        e.pen = number(o, "pen", 0.2, where);
        // A "pos" above 0 wins over the name for fields and formulas; absent, zero or negative
        // means the name is used.
        const int pos = o.contains(QLatin1String("pos")) ? int(number(o, "pos", 0, where)) : 0;
        switch (e.type) {
        case ElementType::Field:
            // Positions count from 1: with three fields, "pos" 3 gives index 2 and 4 gives -1,
            // which is refused like an unknown name.
            e.index = pos > 0 ? (pos <= int(d.fields.size()) ? pos - 1 : -1)
                              : d.fieldIndex(text(o, "field", where));
            if (e.index < 0)
                fail(where, QStringLiteral("unknown field"));
            break;
        case ElementType::Formula:
            // Here the name may itself be a position, since formulaIndex reads "2" as the second
            // formula.
            e.index = pos > 0 ? (pos <= int(d.formulas.size()) ? pos - 1 : -1)
                              : d.formulaIndex(text(o, "formula", where));
            if (e.index < 0)
                fail(where, QStringLiteral("unknown formula"));
            break;
        case ElementType::Total:
            e.index = scope.total(text(o, "total", where));
            if (e.index < 0)
                fail(where, QStringLiteral("unknown total '%1'").arg(text(o, "total", where)));
            break;
        case ElementType::Expr:
            e.expr = expr(text(o, "expr", where), scope, where);
            if (e.expr.isEmpty())
                fail(where, QStringLiteral("'expr' is needed"));
            break;
        case ElementType::PageNumber:
            // A page number without a text of its own shows just the number.
            if (e.text.isEmpty())
                e.text = QStringLiteral("%1");
            break;
        case ElementType::Subreport:
            e.index = d.subreportIndex(text(o, "name", where));
            if (e.index < 0)
                fail(where, QStringLiteral("unknown subreport '%1'").arg(text(o, "name", where)));
            break;
        default:
            break;
        }
        // A line may have no width, as a vertical one has none.
        if (e.type != ElementType::Line && e.w <= 0)
            fail(where, QStringLiteral("'w' must be above 0"));
        return e;
    }

    // Accepts one band as an object or several as an array; missing or null gives a section
    // without bands. The same scope serves the bands' conditions and their elements.
    Section section(Definition& d, const QJsonValue& v, const NameScope& scope, const QString& where,
                    bool allowSubreports) const {
        Section s;
        if (v.isUndefined() || v.isNull())
            return s;
        // A single band is wrapped in an array so that one loop serves both forms.
        const QJsonArray bands = v.isArray() ? v.toArray() : QJsonArray{v};
        for (qsizetype b = 0; b < bands.size(); ++b) {
            // The band number appears only when there are several, and counts from 0 while
            // elements count from 1: "detail[1] element 3" is the third element of the second
            // band.
            const QString bw = bands.size() > 1 ? QStringLiteral("%1[%2]").arg(where).arg(b) : where;
            if (!bands[b].isObject())
                fail(bw, QStringLiteral("a band must be an object"));
            const QJsonObject o = bands[b].toObject();
            checkKeys(o, bw, {"height", "suppressIf", "elements", "keepWithNext"});
            Band band;
            band.height = number(o, "height", 0, bw);
            if (band.height < 0)
                fail(bw, QStringLiteral("negative height"));
            band.suppressIf = expr(text(o, "suppressIf", bw), scope, bw);
            band.keepWithNext = o.value(QLatin1String("keepWithNext")).toBool();
            const QJsonArray elements = o.value(QLatin1String("elements")).toArray();
            for (qsizetype i = 0; i < elements.size(); ++i) {
                const QString ew = QStringLiteral("%1 element %2").arg(bw).arg(i + 1);
                Element e = element(d, elements[i].toObject(), scope, ew);
                if (e.type == ElementType::Subreport) {
                    // The caller decides: page headers, page footers and continued headers never
                    // take a subreport, and no section inside a subreport does.
                    if (!allowSubreports)
                        fail(ew, QStringLiteral("a subreport cannot stand here"));
                    band.hasSubreport = true;
                }
                band.elements.push_back(std::move(e));
            }
            s.push_back(std::move(band));
        }
        return s;
    }

    // Builds the main report when parent is null, else a subreport of it. The steps must keep
    // their order, as each resolves names or fonts against what the earlier ones stored in d.
    DefinitionPtr parse(const QJsonObject& root, const Definition* parent) const {
        auto d = std::make_shared<Definition>();
        checkKeys(root, QStringLiteral("definition"),
                  {"name", "title", "page", "font", "fields", "formulas", "totals", "bands", "subreports"});
        d->name = text(root, "name", QStringLiteral("definition"));
        d->title = text(root, "title", QStringLiteral("definition"));
        // Only the main report falls back to its file name: "sales.json" gives "sales". A
        // subreport must have a name, which the loop over subreports checks.
        if (d->name.isEmpty() && !parent)
            d->name = QFileInfo(origin).completeBaseName();
        const bool pageGiven = root.contains(QLatin1String("page"));
        // A subreport shares its parent's page and margins, so one that gives its own is refused.
        // The parent has read its page by now, because subreports are parsed later.
        if (parent) {
            d->pageSize = parent->pageSize;
            std::copy(std::begin(parent->margins), std::end(parent->margins), std::begin(d->margins));
            if (pageGiven)
                fail(d->name, QStringLiteral("a subreport takes its parent's page"));
        } else if (pageGiven) {
            parsePage(*d, root.value(QLatin1String("page")));
        }
        FontSpec base{QStringLiteral("Arial"), 9};
        // The parent's own font becomes the starting point, so a subreport's "font" needs to give
        // only what differs.
        if (parent)
            base = parent->fonts[0];
        // Must be the first entry pushed: font index 0 is the base for each element's font and for
        // the subreports.
        d->fonts.push_back(font(root.value(QLatin1String("font")), base, QStringLiteral("definition")));
        parseFields(*d, root.value(QLatin1String("fields")).toArray());
        parseFormulas(*d, root.value(QLatin1String("formulas")).toArray());

        // The lookups hold a plain pointer and search at the time of the call, so they see the
        // lists as filled by then. d keeps the object alive while the definition is read.
        Definition* dp = d.get();
        NameScope rowScope;
        rowScope.field = [dp](const QString& n) { return dp->fieldIndex(n); };
        rowScope.formula = [dp](const QString& n) { return dp->formulaIndex(n); };
        parseTotals(*d, root.value(QLatin1String("totals")).toArray(), rowScope);
        // A copy with totals added: band, element and group expressions may name totals, while the
        // totals themselves were read without this lookup.
        NameScope scope = rowScope;
        scope.total = [dp](const QString& n) {
            for (size_t i = 0; i < dp->totals.size(); ++i)
                if (dp->totals[i].name.compare(n, Qt::CaseInsensitive) == 0)
                    return int(i);
            return -1;
        };

        const QJsonArray subs = root.value(QLatin1String("subreports")).toArray();
        // Keeps the nesting to one level, so the call of parse below goes no deeper than once.
        if (parent && !subs.isEmpty())
            fail(d->name, QStringLiteral("a subreport cannot hold subreports"));
        for (const QJsonValue& s : subs) {
            DefinitionPtr sub = parse(s.toObject(), d.get());
            if (sub->name.isEmpty())
                fail(QStringLiteral("subreports"), QStringLiteral("a subreport needs a name"));
            // Tested before the push, so the new subreport does not find itself. The lookup
            // ignores case in its second pass, so "Items" and "items" clash.
            if (d->subreportIndex(sub->name) >= 0)
                fail(sub->name, QStringLiteral("duplicate subreport name"));
            d->subreports.push_back(std::move(sub));
        }

        const QJsonValue bandsValue = root.value(QLatin1String("bands"));
        // Only an absent "bands" asks for a generated layout; an empty object is a layout with no
        // bands at all.
        if (bandsValue.isUndefined()) {
            generateTabularLayout(*d, parent != nullptr, pageGiven);
        } else {
            const QJsonObject bands = bandsValue.toObject();
            checkKeys(bands, QStringLiteral("bands"),
                      {"reportHeader", "pageHeader", "groups", "detail", "pageFooter", "reportFooter"});
            // Subreports are allowed in the report header and footer, the detail and the group
            // headers and footers, and there only in the main report.
            const bool main = parent == nullptr;
            d->reportHeader = section(*d, bands.value(QLatin1String("reportHeader")), scope,
                                      QStringLiteral("reportHeader"), main);
            d->pageHeader = section(*d, bands.value(QLatin1String("pageHeader")), scope,
                                    QStringLiteral("pageHeader"), false);
            d->detail =
                section(*d, bands.value(QLatin1String("detail")), scope, QStringLiteral("detail"), main);
            d->pageFooter = section(*d, bands.value(QLatin1String("pageFooter")), scope,
                                    QStringLiteral("pageFooter"), false);
            d->reportFooter = section(*d, bands.value(QLatin1String("reportFooter")), scope,
                                      QStringLiteral("reportFooter"), main);
            const QJsonArray groups = bands.value(QLatin1String("groups")).toArray();
            // A group's place in the list is its level: the first entry is the one that "group:1"
            // in a total means.
            for (qsizetype g = 0; g < groups.size(); ++g) {
                const QString gw = QStringLiteral("group %1").arg(g + 1);
                const QJsonObject o = groups[g].toObject();
                checkKeys(o, gw, {"field", "header", "footer", "continued"});
                GroupDef group;
                group.key = expr(text(o, "field", gw), scope, gw);
                if (group.key.isEmpty())
                    fail(gw, QStringLiteral("'field' is needed"));
                group.header = section(*d, o.value(QLatin1String("header")), scope,
                                       gw + QStringLiteral(" header"), main);
                group.footer = section(*d, o.value(QLatin1String("footer")), scope,
                                       gw + QStringLiteral(" footer"), main);
                group.continued = section(*d, o.value(QLatin1String("continued")), scope,
                                          gw + QStringLiteral(" continued"), false);
                d->groups.push_back(std::move(group));
            }
        }
        // Possible only now that the groups are known, whether read or generated. With one group,
        // a total that resets at "group:2" is refused; level 0 always passes.
        for (const TotalDef& t : d->totals)
            if (const int level = std::max(t.resetLevel, t.onceLevel); level > int(d->groups.size()))
                fail(QStringLiteral("total '%1'").arg(t.name), QStringLiteral("no group %1").arg(level));
        return d;
    }
};

} // namespace

namespace {

// Reports broken JSON with its byte offset. An array at the top is valid JSON but is refused,
// since the reader works on an object.
QJsonObject parseObject(const QByteArray& json, const QString& name) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw ReportError(
            QStringLiteral("%1: offset %2: %3").arg(name).arg(error.offset).arg(error.errorString()));
    if (!doc.isObject())
        throw ReportError(QStringLiteral("%1: the definition must be a JSON object").arg(name));
    return doc.object();
}

// JSON merge patch: objects merge key by key, null removes a key, anything else replaces.
QJsonObject mergePatch(QJsonObject base, const QJsonObject& patch) {
    // Patching {"page": {"size": "a4", "orientation": "landscape"}} with {"page": {"orientation":
    // null}} leaves only the size. Arrays are replaced whole, so a definition that changes one
    // field of its base must list all of them.
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.value().isNull())
            base.remove(it.key());
        else if (it.value().isObject() && base.value(it.key()).isObject())
            base.insert(it.key(), mergePatch(base.value(it.key()).toObject(), it.value().toObject()));
        else
            base.insert(it.key(), it.value());
    }
    return base;
}

// Returns the object of the file with its bases merged in and no "extends" left. Only the JSON
// form is checked here; keys and values are checked by parse on the merged result, so a base need
// not be complete by itself.
QJsonObject loadObject(const QString& path, int depth) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QJsonObject object = parseObject(file.readAll(), path);
    const QJsonValue extends = object.value(QStringLiteral("extends"));
    if (extends.isUndefined())
        return object;
    if (!extends.isString() || extends.toString().isEmpty())
        throw ReportError(QStringLiteral("%1: \"extends\" must name a definition").arg(path));
    // The first file has depth 0, so a chain of nine files still loads and a tenth is refused.
    // Files that extend each other end here too, instead of recursing without end.
    if (depth >= 8)
        throw ReportError(QStringLiteral("%1: \"extends\" nests too deep (a cycle?)").arg(path));
    // parse does not know this key and would refuse it. The base has lost its own in the same way
    // before the merge.
    object.remove(QStringLiteral("extends"));
    // The base is sought beside the file that names it, not in the working directory:
    // "reports/sales.json" extending "base" reads "reports/base.json".
    const QString basePath = QFileInfo(path).dir().filePath(extends.toString() + QStringLiteral(".json"));
    // The base comes first and this file is the patch, so in a chain the file nearest to the one
    // asked for wins.
    return mergePatch(loadObject(basePath, depth + 1), object);
}

} // namespace

DefinitionPtr parseDefinition(const QByteArray& json, const QString& origin) {
    const QString name = origin.isEmpty() ? QStringLiteral("report definition") : origin;
    const QJsonObject object = parseObject(json, name);
    // Bytes alone have no directory in which to find a base. Asking here gives a clearer message
    // than the unknown key that parse would report.
    if (object.contains(QStringLiteral("extends")))
        throw ReportError(QStringLiteral("%1: \"extends\" needs a definition loaded from a file").arg(name));
    DefinitionReader p{name};
    return p.parse(object, nullptr);
}

// Messages from parse name this path even when the value at fault came from a base, and the
// fallback for a missing name is taken from this file as well.
DefinitionPtr loadDefinition(const QString& path) {
    DefinitionReader p{path};
    return p.parse(loadObject(path, 0), nullptr);
}

} // namespace report
