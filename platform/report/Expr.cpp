/*
 * Turns the text of an expression into a tree of nodes and works that tree out against an
 * EvalContext, which supplies the field, formula and total values. Expr::parse() runs a recursive
 * descent parser that resolves names to indexes through a NameScope, then readConstants() folds
 * the constant parts, after which the tree is const. evalNode() gives a node's value; testNode(),
 * exactNode() and exactValue() give its truth or its exact amount without building that value, so
 * a change to what an operator means has to be made in all of them alike. The free functions ahead
 * of the parser settle how a value reads as a number, an amount or a truth.
 */
#include "platform/report/Expr.h"

#include "platform/db/Numbers.h"
#include "platform/report/Rows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace report {

// Const carries a value and Field, Formula and Total an index. The others have operands: one for
// Neg, Not and IsEmpty, three for If (condition, then, else), two for the rest.
enum class Op {
    Const,
    Field,
    Formula,
    Total,
    Neg,
    Not,
    Add,
    Sub,
    Mul,
    Div,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    And,
    Or,
    IsEmpty,
    If
};

// op decides which members count: value for Const, index for the three references, args for the
// operators. The cached readings are filled by readConstants() and only on Const nodes. exact and
// operand differ on a null value: exact is then unset, while operand is nought.
struct Expr::Node {
    Op op = Op::Const;
    QVariant value;
    int index = -1;
    std::vector<Node> args;
    // A constant's value read as exactAmount(), as an operand of a sum, as a number and as a
    // truth, once.
    std::optional<db::Currency> exact, operand;
    // Unset when the constant does not read as a number, as with the text "abc"; compareNodes()
    // then falls back to compareValues().
    std::optional<double> number;
    bool truth = false;
};

// Bool is left out on purpose of the callers' logic: toNumber() and truthy() handle it before
// asking here, and readsAsNumber() refuses it.
bool isNumericType(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

namespace {

// A number's value as a double, as QVariant::toDouble() gives it, read straight where it is one.
double numberValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
        return *static_cast<const double*>(value.constData());
    case QMetaType::LongLong:
        return double(*static_cast<const qlonglong*>(value.constData()));
    case QMetaType::Int:
        return double(*static_cast<const int*>(value.constData()));
    default:
        return value.toDouble();
    }
}

// A plain decimal text, as the rows' amounts come ("-1234.5000", blanks around it allowed): its
// digits as a whole number and the places after the point. Any other text (a sign "+", a point
// without places, other digits than ASCII, more than 14 digits) is for the general reading, which
// gives the same for these.
struct PlainDecimal {
    // At most 14 digits, so the number is exact both here and as a double, and four more places
    // (below 10^18) still fit 64 bits.
    std::int64_t digits = 0;
    int places = 0;
    // Kept apart from the digits so that a sign before nought is not lost: "-0.5" has digits 5,
    // places 1 and this flag.
    bool negative = false;
};

// The value must hold a QString, which the callers check first, and out must be freshly made,
// since digits are added to what it holds and may be half filled when false is returned. "-12.50"
// gives digits 1250, places 2, negative.
bool plainDecimal(const QVariant& value, PlainDecimal& out) {
    const QString* text = static_cast<const QString*>(value.constData());
    const QChar* p = text->constData();
    qsizetype b = 0, e = text->size();
    while (b < e && p[b].isSpace())
        ++b;
    while (e > b && p[e - 1].isSpace())
        --e;
    if (b < e && p[b] == QLatin1Char('-')) {
        out.negative = true;
        ++b;
    }
    int count = 0;
    // -1 means no point met yet; the point sets it to 0 and each later digit adds one. A second
    // point is therefore refused.
    int places = -1;
    for (qsizetype i = b; i < e; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'0' && c <= u'9') {
            // Leading zeros and places count towards the 14 as well.
            if (++count > 14)
                return false;
            out.digits = out.digits * 10 + (c - u'0');
            if (places >= 0)
                ++places;
        } else if (c == u'.' && places < 0) {
            places = 0;
        } else {
            return false;
        }
    }
    // Refuses a text without digits, and "12." where nothing follows the point; ".5" passes with
    // one digit and one place.
    if (count == 0 || places == 0)
        return false;
    out.places = places < 0 ? 0 : places;
    return true;
}

} // namespace

// Strict reading: true only if the whole value is a number, and out is left untouched otherwise.
// Null, booleans and dates are no numbers here, unlike in toNumber().
bool readsAsNumber(const QVariant& value, double* out) {
    if (value.isNull())
        return false;
    if (isNumericType(value)) {
        *out = numberValue(value);
        return true;
    }
    if (value.typeId() != QMetaType::QString)
        return false;
    // Both the digits and the power of ten are exact doubles, so their quotient is the text's
    // value rounded once, as the general reading rounds it.
    if (PlainDecimal d; plainDecimal(value, d)) {
        // Indexed by places, which the 14 digit limit keeps within the table's last entry.
        static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
        // "12.50" is 1250 / 100 = 12.5.
        const double x = double(d.digits) / kPowers[d.places];
        *out = d.negative ? -x : x;
        return true;
    }
    const QStringView s = QStringView(*static_cast<const QString*>(value.constData())).trimmed();
    bool digit = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+')))
            return false; // no exponents, names or blanks: "1e5" and "inf" are texts here
        // Without an exponent a sign stands first or nowhere: a day ("2024-07-01") is a text,
        // known without the general reading; so is a text without a digit.
        if (i > 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')))
            return false;
        digit = digit || c.isDigit();
    }
    if (!digit)
        return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok)
        *out = d;
    return ok;
}

// Gives an amount only if the value fits four places without rounding. Places are counted as
// written, so "1.50000" is refused too. Doubles and booleans give none; amountOf() is the reading
// that also tries doubles.
std::optional<db::Currency> exactAmount(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        // A whole number is its count of ten-thousandths, as its text would read; none beyond them.
        if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong) {
            // Beyond this limit toLongLong() below would wrap to a negative number.
            if (value.toULongLong() > quint64(std::numeric_limits<std::int64_t>::max()))
                return std::nullopt;
        }
        std::int64_t units = 0;
        // The largest whole number that passes is 922337203685477; one more overflows once
        // multiplied and gives no amount.
        if (__builtin_mul_overflow(value.toLongLong(), std::int64_t{10000}, &units))
            return std::nullopt;
        return db::Currency::fromUnits(units);
    }
    case QMetaType::QString: {
        if (PlainDecimal d; value.typeId() == QMetaType::QString && plainDecimal(value, d)) {
            if (d.places > 4)
                return std::nullopt;
            std::int64_t units = d.digits;
            // Scales to four places: "12.5" has digits 125 and one place, so three steps make
            // 125000 units.
            for (int i = d.places; i < 4; ++i)
                units *= 10;
            return db::Currency::fromUnits(d.negative ? -units : units);
        }
        // A text with a letter in it, or no digit, or a sign after its first character, is no
        // amount (readsAsNumber() below says so too, later).
        if (value.typeId() == QMetaType::QString) {
            bool digit = false, begun = false;
            for (const QChar c : *static_cast<const QString*>(value.constData())) {
                if (c.isDigit())
                    digit = true;
                else if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
                    if (begun)
                        return std::nullopt;
                } else if (!(c.isSpace() || c == QLatin1Char('.')))
                    return std::nullopt;
                // Blanks in front do not count as a beginning, so the sign in " -5" still stands
                // first.
                begun = begun || !c.isSpace();
            }
            if (!digit)
                return std::nullopt;
        }
        const QString s = value.toString().trimmed();
        const qsizetype point = s.indexOf(QLatin1Char('.'));
        // Refused rather than rounded: "1.23456" has size 7 and its point at 1, leaving 5 places.
        if (point >= 0 && s.size() - point - 1 > 4)
            return std::nullopt;
        double ignored = 0;
        // Keeps the two readings in step: a text that is an amount must also read as a number,
        // because the overload of readsAsNumber() below takes an amount as proof of that.
        if (value.typeId() == QMetaType::QString && !readsAsNumber(value, &ignored))
            return std::nullopt;
        bool ok = false;
        const db::Currency amount = db::Currency::fromString(s, &ok);
        return ok ? std::optional<db::Currency>(amount) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// exact must be exactAmount() of the same value; passing it saves reading the text again. If it is
// unset or too large, the value itself is read.
bool readsAsNumber(const QVariant& value, const std::optional<db::Currency>& exact, double* out) {
    // An amount's count of ten-thousandths and 10^4 are exact doubles below 2^53, so their quotient
    // is the value rounded once, as readsAsNumber() rounds it.
    constexpr std::int64_t kExact = std::int64_t(1) << 53;
    if (exact && exact->units() < kExact && exact->units() > -kExact) {
        *out = double(exact->units()) / 1e4;
        return true;
    }
    return readsAsNumber(value, out);
}

// Tells a double that is an amount but for arithmetic residue from one with real further places.
// 0.1 + 0.2 lies about 6e-17 from 0.3 and becomes 0.3; 0.12345 lies about 0.00005 from either
// neighbour with four places and gives none.
std::optional<db::Currency> doubleAmount(double value) {
    bool ok = false;
    const db::Currency amount = db::Currency::fromDouble(value, &ok);
    if (!ok)
        return std::nullopt;
    // A residue is a few units in the last place of the value (of 1 near nought); a fifth or
    // sixth place typed or stored is many more, up to amounts of a hundred million.
    const double off = std::abs(value - amount.toDouble());
    // For 1.0 the tolerance is about 3.6e-15. At a hundred million it is about 3.6e-7, still below
    // one unit of the sixth place; at a thousand million it no longer is.
    if (off > 16 * std::numeric_limits<double>::epsilon() * std::max(std::abs(value), 1.0))
        return std::nullopt;
    return amount;
}

// Only numeric types get the second try through a double. A text with more than four places stays
// without an amount, even where the double of the same digits would give one.
std::optional<db::Currency> amountOf(const QVariant& value) {
    if (auto exact = exactAmount(value))
        return exact;
    double number = 0;
    if (!isNumericType(value) || !readsAsNumber(value, &number))
        return std::nullopt;
    return doubleAmount(number);
}

// The lenient reading used by arithmetic: it cannot fail, null counts as nought and a text is
// handed to db::leadingNumber(). Use readsAsNumber() where "not a number" has to be told apart
// from 0.
double toNumber(const QVariant& value) {
    if (value.isNull())
        return 0.0;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1.0 : 0.0;
    if (isNumericType(value))
        return numberValue(value);
    return db::leadingNumber(value.toString());
}

// The order matters: typed values first, then texts that are amounts, and only then the words. Any
// text that is left is true unless blank, "0" or "false", so "no" is true.
bool truthy(const QVariant& value) {
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumericType(value))
        return numberValue(value) != 0.0;
    if (const auto amount = exactAmount(value))
        return !amount->isZero(); // "0.0000" is nought, as the number it holds
    const QString s = value.toString().trimmed();
    return !(s.isEmpty() || s == QLatin1String("0") ||
             s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

namespace {

// One method for each level of binding, loosest first: or, and, not, comparison, sum, product,
// minus sign, primary. Each calls the next tighter level for its operands and leaves m_pos just
// after what it took. Errors leave by exception, so no method returns a half built node.
class ExprParser {
public:
    ExprParser(const QString& text, const NameScope& scope) : m_text(text), m_scope(scope) {}

    // Anything left over is an error. Comparisons do not chain, so "1 < 2 < 3" stops after the
    // first and fails with "unexpected '< 3'".
    Expr::Node parseAll() {
        Expr::Node n = parseOr();
        skipSpace();
        if (m_pos < m_text.size())
            fail(QStringLiteral("unexpected '%1'").arg(m_text.mid(m_pos, 10)));
        return n;
    }

private:
    [[noreturn]] void fail(const QString& what) const {
        throw ReportError(QStringLiteral("expression \"%1\": %2").arg(m_text, what));
    }
    void skipSpace() {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    // Skips blanks even when the answer is no, which loses nothing between two tokens.
    bool peekWord(const char* word) {
        skipSpace();
        const QLatin1String w(word);
        if (m_text.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = m_pos + w.size();
        // The word has to end here, or a field called "notes" would be read as "not" followed by
        // "es".
        return end >= m_text.size() || !(m_text[end].isLetterOrNumber() || m_text[end] == QLatin1Char('_'));
    }
    bool eatWord(const char* word) {
        if (!peekWord(word))
            return false;
        m_pos += qsizetype(qstrlen(word));
        return true;
    }
    // Matches a bare prefix without looking at what follows, so callers must try longer symbols
    // first.
    bool eat(const char* symbol) {
        skipSpace();
        const QLatin1String s(symbol);
        if (m_text.mid(m_pos, s.size()) != s)
            return false;
        m_pos += s.size();
        return true;
    }
    static Expr::Node make(Op op, std::vector<Expr::Node> args) {
        Expr::Node n;
        n.op = op;
        n.args = std::move(args);
        return n;
    }

    Expr::Node parseOr() {
        Expr::Node left = parseAnd();
        // Groups to the left: "a or b or c" becomes (a or b) or c. The old left is moved into the
        // new node before left is assigned again.
        while (eatWord("or"))
            left = make(Op::Or, {std::move(left), parseAnd()});
        return left;
    }
    Expr::Node parseAnd() {
        Expr::Node left = parseNot();
        while (eatWord("and"))
            left = make(Op::And, {std::move(left), parseNot()});
        return left;
    }
    // Binds looser than a comparison, so "not a = b" is not (a = b). The recursion allows "not not
    // a". After a comparison sign the word is no operator but a field name.
    Expr::Node parseNot() {
        if (eatWord("not"))
            return make(Op::Not, {parseNot()});
        return parseCompare();
    }
    Expr::Node parseCompare() {
        Expr::Node left = parseAdd();
        // The two character signs must come before "<" and ">": otherwise "a <= b" would match "<"
        // and then fail on "= b".
        static const std::pair<const char*, Op> ops[] = {{"<>", Op::Ne}, {"<=", Op::Le}, {">=", Op::Ge},
                                                         {"=", Op::Eq},  {"<", Op::Lt},  {">", Op::Gt}};
        for (const auto& [sym, op] : ops)
            if (eat(sym))
                return make(op, {std::move(left), parseAdd()});
        return left;
    }
    // The loop groups to the left, which subtraction needs: "10 - 4 - 3" is (10 - 4) - 3 = 3.
    Expr::Node parseAdd() {
        Expr::Node left = parseMul();
        for (;;) {
            if (eat("+"))
                left = make(Op::Add, {std::move(left), parseMul()});
            else if (eat("-"))
                left = make(Op::Sub, {std::move(left), parseMul()});
            else
                return left;
        }
    }
    // Also grouped to the left: "12 / 2 * 3" is 18, not 2.
    Expr::Node parseMul() {
        Expr::Node left = parseUnary();
        for (;;) {
            if (eat("*"))
                left = make(Op::Mul, {std::move(left), parseUnary()});
            else if (eat("/"))
                left = make(Op::Div, {std::move(left), parseUnary()});
            else
                return left;
        }
    }
    // Binds tighter than a product, and may be repeated. There is no plus sign of this kind: "+5"
    // fails in parsePrimary().
    Expr::Node parseUnary() {
        if (eat("-"))
            return make(Op::Neg, {parseUnary()});
        return parsePrimary();
    }
    // May return an empty name, and a digit may stand first, so "@4" yields the name "4".
    QString word() {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() &&
               (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_')))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }
    // Names are looked up once, while parsing; evaluation knows only indexes. A lookup that the
    // scope leaves unset makes every name of its kind unknown, and an unknown name is an error
    // here rather than a null later.
    Expr::Node reference(Op op, const QString& name) {
        int index = -1;
        const char* what = "field";
        if (op == Op::Field) {
            index = m_scope.field ? m_scope.field(name) : -1;
        } else if (op == Op::Formula) {
            index = m_scope.formula ? m_scope.formula(name) : -1;
            what = "formula";
        } else {
            index = m_scope.total ? m_scope.total(name) : -1;
            what = "total";
        }
        if (index < 0)
            fail(QStringLiteral("unknown %1 '%2'").arg(QLatin1String(what), name));
        Expr::Node n;
        n.op = op;
        n.index = index;
        return n;
    }
    Expr::Node parsePrimary() {
        skipSpace();
        if (m_pos >= m_text.size())
            fail(QStringLiteral("unexpected end"));
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char('(')) {
            ++m_pos;
            Expr::Node n = parseOr();
            if (!eat(")"))
                fail(QStringLiteral("missing ')'"));
            return n;
        }
        // The text runs to the next quote of the same kind and there is no escape, so a text
        // holding one kind of quote must be written in the other.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = m_text.indexOf(c, m_pos + 1);
            if (end < 0)
                fail(QStringLiteral("unterminated text"));
            // A new Node is already a Const, so literals set nothing but the value.
            Expr::Node n;
            n.value = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
            return n;
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.')))
                ++m_pos;
            bool ok = false;
            Expr::Node n;
            // A number literal is a double and so has no exact amount: {x} + 1.5 is worked out in
            // doubles, while {x} + '1.5' stays exact if the field is an amount. A run such as
            // "1.2.3" fails as a bad number.
            n.value = m_text.mid(start, m_pos - start).toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("bad number"));
            return n;
        }
        // Braces take any characters up to '}', so they serve for field names with blanks in them
        // or names that are words of the language, like {if}.
        if (c == QLatin1Char('{')) {
            const qsizetype end = m_text.indexOf(QLatin1Char('}'), m_pos);
            if (end < 0)
                fail(QStringLiteral("missing '}'"));
            const QString name = m_text.mid(m_pos + 1, end - m_pos - 1).trimmed();
            m_pos = end + 1;
            return reference(Op::Field, name);
        }
        // word() does not skip blanks, so the name must follow the sign directly.
        if (c == QLatin1Char('@') || c == QLatin1Char('#')) {
            ++m_pos;
            const QString name = word();
            if (name.isEmpty())
                fail(QStringLiteral("a name must follow '%1'").arg(c));
            return reference(c == QLatin1Char('@') ? Op::Formula : Op::Total, name);
        }
        // true, false, isempty and if are recognised in any case before field names are looked up;
        // every other word is a field.
        if (c.isLetter() || c == QLatin1Char('_')) {
            const QString name = word();
            const QString lower = name.toLower();
            if (lower == QLatin1String("true") || lower == QLatin1String("false")) {
                Expr::Node n;
                n.value = (lower == QLatin1String("true"));
                return n;
            }
            if (lower == QLatin1String("isempty") || lower == QLatin1String("if")) {
                if (!eat("("))
                    fail(QStringLiteral("'(' must follow %1").arg(name));
                std::vector<Expr::Node> args;
                args.push_back(parseOr());
                while (eat(","))
                    args.push_back(parseOr());
                if (!eat(")"))
                    fail(QStringLiteral("missing ')'"));
                const bool isIf = lower == QLatin1String("if");
                // evalNode() and the other walks index args without checking, so the count has to
                // be settled here.
                if (args.size() != (isIf ? 3u : 1u))
                    fail(QStringLiteral("%1 takes %2 argument(s)").arg(name).arg(isIf ? 3 : 1));
                return make(isIf ? Op::If : Op::IsEmpty, std::move(args));
            }
            return reference(Op::Field, name);
        }
        fail(QStringLiteral("unexpected '%1'").arg(c));
    }

    // Both are references: the text and the scope must outlive the parser.
    const QString& m_text;
    const NameScope& m_scope;
    qsizetype m_pos = 0;
};

// Sums and differences of amounts are worked out exactly, so that a balance shows the digit its
// rounding asks for; anything else (a double, a text) is arithmetic on doubles.
std::optional<db::Currency> exactOperand(const QVariant& v) {
    // A null operand is nought, as in toNumber(). exactAmount() alone would give none and push a
    // sum with one empty field into doubles.
    return v.isNull() ? std::optional<db::Currency>(db::Currency()) : exactAmount(v);
}

// An exact result is returned as text, which exactAmount() reads back without loss in the next
// step: '0.10' + '0.20' is 1000 + 2000 = 3000 units, where doubles would give 0.30000000000000004.
// An overflow of the units falls back to doubles.
QVariant addOrSubtract(const QVariant& a, const QVariant& b, bool subtract) {
    const auto x = exactOperand(a);
    const auto y = exactOperand(b);
    std::int64_t units = 0;
    if (x && y &&
        !(subtract ? __builtin_sub_overflow(x->units(), y->units(), &units)
                   : __builtin_add_overflow(x->units(), y->units(), &units)))
        return db::Currency::fromUnits(units).toPlainString();
    return subtract ? toNumber(a) - toNumber(b) : toNumber(a) + toNumber(b);
}

QVariant negate(const QVariant& a) {
    const auto x = exactOperand(a);
    // The smallest 64 bit number has no positive counterpart, so its negation would overflow.
    if (x && x->units() != std::numeric_limits<std::int64_t>::min())
        return db::Currency::fromUnits(-x->units()).toPlainString();
    return -toNumber(a);
}

// Tries amounts, then numbers, then texts, and takes the first reading both sides share: "10.0" is
// above "9", though below it as text. Null has no reading but the empty text, so it equals '' and
// not 0, unlike in a sum, where it is nought. Texts compare with case.
int compareValues(const QVariant& a, const QVariant& b) {
    const auto exact = exactAmount(a);
    if (exact) {
        if (const auto y = exactAmount(b))
            return *exact < *y ? -1 : (*y < *exact ? 1 : 0);
    }
    double x = 0, y = 0;
    if (readsAsNumber(a, exact, &x) && readsAsNumber(b, &y))
        return x < y ? -1 : (x > y ? 1 : 0);
    const QString s = a.isNull() ? QString() : a.toString();
    const QString t = b.isNull() ? QString() : b.toString();
    return s.compare(t);
}

// Declared ahead because the walks call each other: evalNode() hands conditions to testNode(),
// which compares through compareNodes(), which evaluates operands again.
int compareNodes(const Expr::Node& a, const Expr::Node& b, const EvalContext& ctx);
bool testNode(const Expr::Node& n, const EvalContext& ctx);

QVariant evalNode(const Expr::Node& n, const EvalContext& ctx) {
    switch (n.op) {
    case Op::Const:
        return n.value;
    case Op::Field:
        return ctx.field(n.index);
    case Op::Formula:
        return ctx.formula(n.index);
    case Op::Total:
        return ctx.total(n.index);
    case Op::Neg:
        return negate(evalNode(n.args[0], ctx));
    case Op::Add:
        return addOrSubtract(evalNode(n.args[0], ctx), evalNode(n.args[1], ctx), false);
    case Op::Sub:
        return addOrSubtract(evalNode(n.args[0], ctx), evalNode(n.args[1], ctx), true);
    case Op::Mul:
        // Products and quotients are always doubles; that is why exactNode() and exactValue() have
        // no case for them.
        return toNumber(evalNode(n.args[0], ctx)) * toNumber(evalNode(n.args[1], ctx));
    case Op::Div: {
        // A divisor that reads as nought, null included, makes the result null and the dividend is
        // not evaluated. In a sum that null then counts as 0.
        const double d = toNumber(evalNode(n.args[1], ctx));
        if (d == 0.0)
            return QVariant();
        return toNumber(evalNode(n.args[0], ctx)) / d;
    }
    case Op::Not:
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Gt:
    case Op::Le:
    case Op::Ge:
    case Op::And:
    case Op::Or:
        return testNode(n, ctx); // a truth
    case Op::IsEmpty: {
        const QVariant v = evalNode(n.args[0], ctx);
        // A text of blanks is empty; 0 and false are not.
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
    }
    case Op::If:
        // Only the chosen branch is evaluated.
        return testNode(n.args[0], ctx) ? evalNode(n.args[1], ctx) : evalNode(n.args[2], ctx);
    }
    return {};
}

// What addOrSubtract() and negate() work out exactly, without the texts between them.
std::optional<db::Currency> exactNode(const Expr::Node& n, const EvalContext& ctx) {
    // An unset result means "not exact", not nought: the caller then has to take evalNode()
    // instead.
    switch (n.op) {
    case Op::Const:
        return n.operand;
    case Op::Field:
        return ctx.fieldAmount(n.index);
    case Op::Formula:
        return exactOperand(ctx.formula(n.index));
    case Op::Total:
        return ctx.totalAmount(n.index);
    case Op::If:
        return testNode(n.args[0], ctx) ? exactNode(n.args[1], ctx) : exactNode(n.args[2], ctx);
    case Op::Add:
    case Op::Sub: {
        const auto x = exactNode(n.args[0], ctx);
        // One inexact operand settles the whole sum, so the other is not evaluated.
        if (!x)
            return std::nullopt;
        const auto y = exactNode(n.args[1], ctx);
        std::int64_t units = 0;
        // On overflow evalNode() would give a double, which is no exact amount, so none is right
        // here too.
        if (!y || (n.op == Op::Sub ? __builtin_sub_overflow(x->units(), y->units(), &units)
                                   : __builtin_add_overflow(x->units(), y->units(), &units)))
            return std::nullopt;
        return db::Currency::fromUnits(units);
    }
    case Op::Neg: {
        const auto x = exactNode(n.args[0], ctx);
        if (!x || x->units() == std::numeric_limits<std::int64_t>::min())
            return std::nullopt;
        return db::Currency::fromUnits(-x->units());
    }
    default:
        return std::nullopt;
    }
}

// What exactAmount() makes of evalNode()'s value, without the text between them where it can:
// a sum or difference is its exact amount, as addOrSubtract() writes it; a truth or a double is
// never one.
std::optional<db::Currency> exactValue(const Expr::Node& n, const EvalContext& ctx) {
    // Differs from exactNode() in how the leaves read null: a null field gives none here, because
    // a comparison treats null as empty text. Inside a sum or negation the operands go through
    // exactNode(), where null is nought.
    switch (n.op) {
    case Op::Const:
        return n.exact;
    case Op::Field:
        return ctx.fieldExact(n.index);
    case Op::Formula:
        return exactAmount(ctx.formula(n.index));
    case Op::Total:
        return ctx.totalExact(n.index);
    case Op::Add:
    case Op::Sub:
    case Op::Neg:
        return exactNode(n, ctx);
    case Op::If:
        return testNode(n.args[0], ctx) ? exactValue(n.args[1], ctx) : exactValue(n.args[2], ctx);
    default:
        return std::nullopt;
    }
}

// compareValues() of the two operands' values, without their texts where both are amounts, or an
// amount beside a constant that reads as a number.
int compareNodes(const Expr::Node& a, const Expr::Node& b, const EvalContext& ctx) {
    if (const auto x = exactValue(a, ctx)) {
        if (const auto y = exactValue(b, ctx))
            return *x < *y ? -1 : (*y < *x ? 1 : 0);
        // As readsAsNumber() reads the amount: exactly, below 2^53 ten-thousandths.
        constexpr std::int64_t kExact = std::int64_t(1) << 53;
        // The usual case of a field against a number literal, which has no exact amount. For {x} >
        // 100 with x "150.0000", 1500000 units become 150.0 and are compared with 100.0.
        if (b.op == Op::Const && b.number && x->units() < kExact && x->units() > -kExact) {
            const double u = double(x->units()) / 1e4, v = *b.number;
            return u < v ? -1 : (u > v ? 1 : 0);
        }
    }
    // Only a constant on the right has this shortcut; "100 < {x}" takes the general way below.
    if (b.op == Op::Const) {
        // A double beside a constant number: compareValues() reads both as numbers, so here too.
        const QVariant x = evalNode(a, ctx);
        if (b.number && x.typeId() == QMetaType::Double && !x.isNull()) {
            const double u = *static_cast<const double*>(x.constData()), v = *b.number;
            return u < v ? -1 : (u > v ? 1 : 0);
        }
        return compareValues(x, b.value);
    }
    return compareValues(evalNode(a, ctx), evalNode(b, ctx));
}

// truthy(evalNode()) without the values between: conditions are worked out as truths.
bool testNode(const Expr::Node& n, const EvalContext& ctx) {
    switch (n.op) {
    case Op::Const:
        return n.truth;
    case Op::Not:
        return !testNode(n.args[0], ctx);
    case Op::And:
        // The right side is not evaluated once the left one settles the answer; the same holds for
        // Or.
        return testNode(n.args[0], ctx) && testNode(n.args[1], ctx);
    case Op::Or:
        return testNode(n.args[0], ctx) || testNode(n.args[1], ctx);
    case Op::Eq:
        return compareNodes(n.args[0], n.args[1], ctx) == 0;
    case Op::Ne:
        return compareNodes(n.args[0], n.args[1], ctx) != 0;
    case Op::Lt:
        return compareNodes(n.args[0], n.args[1], ctx) < 0;
    case Op::Gt:
        return compareNodes(n.args[0], n.args[1], ctx) > 0;
    case Op::Le:
        return compareNodes(n.args[0], n.args[1], ctx) <= 0;
    case Op::Ge:
        return compareNodes(n.args[0], n.args[1], ctx) >= 0;
    case Op::If:
        return testNode(n.args[0], ctx) ? testNode(n.args[1], ctx) : testNode(n.args[2], ctx);
    default:
        // Everything that is not a condition ends here. evalNode() sends conditions back to this
        // function, so an operator added to its list of truths needs a case above, or the two
        // would call each other without end.
        return truthy(evalNode(n, ctx));
    }
}

// Evaluates what no row, formula or total can change ("-0.005" is a negation of 0.005) once.
class NoContext final : public EvalContext {
public:
    // These only complete the interface: a node is folded only when all its operands are
    // constants, so no reference is ever looked up here.
    QVariant field(int) const override { return {}; }
    QVariant formula(int) const override { return {}; }
    QVariant total(int) const override { return {}; }
};

// Works from the leaves up: in "2 * (3 + 4)" the sum becomes 7 first and the product then 14. In
// "{x} + 2 * 3" only the product is folded.
void readConstants(Expr::Node& n) {
    bool constant = n.op != Op::Field && n.op != Op::Formula && n.op != Op::Total;
    for (Expr::Node& arg : n.args) {
        readConstants(arg);
        constant = constant && arg.op == Op::Const;
    }
    if (constant && n.op != Op::Const) {
        // The node must keep its operator and args until its value is known; evaluating also needs
        // the cached readings of the args, which the loop above has filled.
        n.value = evalNode(n, NoContext());
        n.op = Op::Const;
        n.args.clear();
    }
    // Covers literals and nodes folded just now. Without this step testNode() would take every
    // constant for false.
    if (n.op == Op::Const) {
        n.exact = exactAmount(n.value);
        n.operand = exactOperand(n.value);
        if (double v = 0; readsAsNumber(n.value, &v))
            n.number = v;
        n.truth = truthy(n.value);
    }
}

} // namespace

// Blank text is no error but gives an Expr without a tree: eval() is then null, test() false and
// the amounts unset. Text that does not parse, or names an unknown reference, throws ReportError.
Expr Expr::parse(const QString& text, const NameScope& scope) {
    Expr e;
    if (text.trimmed().isEmpty())
        return e;
    ExprParser p(text, scope);
    Node root = p.parseAll();
    readConstants(root);
    // The tree holds nothing that belongs to one evaluation, so the same Expr can be worked out
    // against one context after another.
    e.m_root = std::make_shared<const Node>(std::move(root));
    return e;
}

QVariant Expr::eval(const EvalContext& context) const {
    return m_root ? evalNode(*m_root, context) : QVariant();
}

// The field as an operand of a sum: null is nought. fieldExact() gives none for null, and the pair
// for totals differs in the same way.
std::optional<db::Currency> EvalContext::fieldAmount(int index) const {
    return exactOperand(field(index));
}
std::optional<db::Currency> EvalContext::fieldExact(int index) const {
    return exactAmount(field(index));
}
std::optional<db::Currency> EvalContext::totalAmount(int index) const {
    return exactOperand(total(index));
}
std::optional<db::Currency> EvalContext::totalExact(int index) const {
    return exactAmount(total(index));
}

std::optional<db::Currency> Expr::evalExact(const EvalContext& context) const {
    return m_root ? exactValue(*m_root, context) : std::nullopt;
}

// value is set only when no amount is returned; otherwise it keeps what it held, so read it only
// after an unset result.
std::optional<db::Currency> Expr::evalExact(const EvalContext& context, QVariant& value) const {
    if (!m_root) {
        value = QVariant();
        return std::nullopt;
    }
    // A condition is tested once for both: an if's value and its exact amount are its branch's.
    const Node* n = m_root.get();
    // Goes down through nested ifs to the branch that counts, so that exactValue() and evalNode()
    // below do not each test the conditions again.
    while (n->op == Op::If)
        n = testNode(n->args[0], context) ? &n->args[1] : &n->args[2];
    if (auto exact = exactValue(*n, context))
        return exact;
    value = evalNode(*n, context);
    return std::nullopt;
}

// Reads the result as a sum would, with a null field as nought; an Expr without a tree still gives
// none.
std::optional<db::Currency> Expr::evalAmount(const EvalContext& context) const {
    return m_root ? exactNode(*m_root, context) : std::nullopt;
}

bool Expr::test(const EvalContext& context) const {
    return m_root && testNode(*m_root, context);
}

// Set only if the whole expression is one field. Parentheses leave no node, so "({x})" counts as
// well.
int Expr::fieldRef() const {
    return m_root && m_root->op == Op::Field ? m_root->index : -1;
}
// Points into the tree, so it is valid only as long as the tree is. Folded expressions count: "1 +
// 2" is the constant 3. nullptr means not constant, or no expression at all.
const QVariant* Expr::constantValue() const {
    return m_root && m_root->op == Op::Const ? &m_root->value : nullptr;
}

int Expr::formulaRef() const {
    return m_root && m_root->op == Op::Formula ? m_root->index : -1;
}

} // namespace report
