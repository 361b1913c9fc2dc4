/*
 * Turns text, doubles, database values and products into a signed 64-bit count of ten-thousandths,
 * and writes that count back as text or as a value to bind. Text is read digit by digit and
 * products are worked out from decimal digits in 128-bit integers, both ending in one shared range
 * check; a plain double is scaled and rounded in floating point. Typed and computed values report
 * failure through a flag, while database reads and arithmetic throw.
 */
#include "platform/db/Currency.h"

#include "platform/db/Db.h"
#include "platform/db/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace db {

namespace {

using Wide = unsigned __int128;

// The largest magnitudes of a count: the negative side holds one more.
constexpr std::uint64_t kLargestPositive = std::numeric_limits<std::int64_t>::max();
constexpr std::uint64_t kLargestNegative = kLargestPositive + 1;

// Leaves units untouched when the magnitude does not fit.
bool toUnits(Wide magnitude, bool negative, std::int64_t& units) {
    if (magnitude > (negative ? kLargestNegative : kLargestPositive))
        return false;
    const auto m = static_cast<std::uint64_t>(magnitude);
    // Negating while still unsigned reaches -2^63 without signed overflow: for m = 2^63, 0 - m is
    // 2^63 again, which converts to the smallest count.
    units = static_cast<std::int64_t>(negative ? 0 - m : m);
    return true;
}

// With a null ok the caller can't tell this zero from a real one.
Currency refuse(bool* ok) {
    if (ok)
        *ok = false;
    return Currency();
}

// fromString treats both failures alike, but fromVariant tries NotNumber again as a double and
// throws for OutOfRange.
enum class Parsed { Number, NotNumber, OutOfRange };

// Rounds on the magnitude, so both signs round alike. The fifth decimal place decides, and later
// ones only break a tie: "1.00005" stays 10000 units, "1.00015" becomes 10002, and "1.000050001"
// becomes 10001. Sets units only when it answers Number.
Parsed parse(const QString& text, std::int64_t& units) {
    const QString s = text.trimmed();
    if (s.isEmpty())
        return Parsed::NotNumber;
    int i = 0;
    bool negative = false;
    if (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+')) {
        negative = s[0] == QLatin1Char('-');
        ++i;
    }
    Wide whole = 0;
    bool huge = false;
    int digits = 0;
    for (; i < s.size() && s[i].isDigit(); ++i, ++digits) {
        // Past the range the digits are still consumed but no longer added up, so whole can't
        // overflow and a stray character further on still makes the text NotNumber.
        if (!huge) {
            whole = whole * 10 + s[i].digitValue();
            huge = whole > kLargestNegative;
        }
    }
    std::int64_t fraction = 0;
    int places = 0;
    bool roundUp = false, tail = false, half = false;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        for (; i < s.size() && s[i].isDigit(); ++i, ++digits) {
            const int d = s[i].digitValue();
            if (places < 4) {
                fraction = fraction * 10 + d;
                ++places;
            } else if (places == 4) {
                half = d == 5;
                roundUp = d > 5;
                ++places;
            } else if (d != 0) {
                tail = true;
            }
        }
    }
    // A sign or point alone has no digits and is refused, while "5." and ".5" pass.
    if (i != s.size() || digits == 0)
        return Parsed::NotNumber;
    if (huge)
        return Parsed::OutOfRange;
    // Pads to four places: the 5 of "2.5" becomes 5000.
    for (; places < 4; ++places)
        fraction *= 10;
    Wide magnitude = whole * 10000 + static_cast<Wide>(fraction);
    if (roundUp || (half && (tail || magnitude % 2 != 0)))
        ++magnitude;
    return toUnits(magnitude, negative, units) ? Parsed::Number : Parsed::OutOfRange;
}

// A double as the shortest decimal that reads back as it: ±digits × 10^exponent, at most 17 digits.
struct Decimal {
    Wide digits = 0;
    int exponent = 0;
    bool negative = false;
};

bool shortestDecimal(double value, Decimal& out) {
    if (!std::isfinite(value))
        return false;
    char text[40];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    if (error != std::errc())
        return false;
    const char* p = text; // "-1.2345e+03"
    out.negative = *p == '-';
    if (out.negative)
        ++p;
    int fractionDigits = 0;
    bool point = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        out.digits = out.digits * 10 + static_cast<unsigned>(*p - '0');
        fractionDigits += point ? 1 : 0;
    }
    if (p == end)
        return false;
    ++p;
    const bool negativeExponent = p != end && *p == '-';
    // The sign is skipped by hand because from_chars does not accept a plus.
    if (p != end && (*p == '-' || *p == '+'))
        ++p;
    int exponent = 0;
    if (std::from_chars(p, end, exponent).ec != std::errc())
        return false;
    // Each digit after the point lowers the exponent by one: "-1.2345e+03" gives digits 12345 and
    // exponent 3 - 4 = -1.
    out.exponent = (negativeExponent ? -exponent : exponent) - fractionDigits;
    return true;
}

// Works on whole digits and a power of ten. For 1.5 × 10.01 at two places, 15 × 1001 is 15015 with
// exponent -3, so shift is -1; dividing by 10 ties at 1501.5 and goes to 1502, and two more tens
// give 150200 units.
Currency roundedProduct(double a, double b, bool perForty, int places, bool* ok) {
    Decimal x, y;
    if (!shortestDecimal(a, x) || !shortestDecimal(b, y))
        return refuse(ok);
    places = std::clamp(places, 0, 4);
    // Two factors of at most 17 digits stay below 10^34, and times 25 below 2^118.
    Wide magnitude = x.digits * y.digits;
    int exponent = x.exponent + y.exponent;
    if (perForty) { // ÷ 40 is × 25 ÷ 1000
        magnitude *= 25;
        exponent -= 3;
    }
    // magnitude × 10^exponent as a whole count of 10^-places, the one rounding, then ten-thousandths.
    int shift = exponent + places;
    if (shift < 0) {
        Wide divisor = 1;
        // The cap keeps divisor within 128 bits, which hold 10^38 but not 10^39.
        for (int k = 0; k < -shift && k < 38; ++k)
            divisor *= 10;
        magnitude = -shift >= 38 ? 0 : divideHalfEven(magnitude, divisor); // past 10^38: below a half
        shift = 0;
    }
    for (shift += 4 - places; shift > 0 && magnitude != 0; --shift) {
        // Checked before multiplying, so a large exponent ends here instead of overflowing
        // magnitude. A zero product skips the loop whatever its exponent.
        if (magnitude > kLargestNegative)
            return refuse(ok);
        magnitude *= 10;
    }
    std::int64_t units = 0;
    if (!toUnits(magnitude, x.negative != y.negative, units))
        return refuse(ok);
    if (ok)
        *ok = true;
    return Currency::fromUnits(units);
}

} // namespace

// The tie is judged on the binary product value * 10000.0, not on the decimal as typed, unlike
// fromString and product.
Currency Currency::fromDouble(double value, bool* ok) {
    const double scaled = roundHalfEven(value * 10000.0);
    // -2^63 is the smallest count and 2^63 the first past the largest; NaN fails both tests.
    if (!(scaled >= -0x1p63 && scaled < 0x1p63))
        return refuse(ok);
    if (ok)
        *ok = true;
    return Currency(static_cast<std::int64_t>(scaled));
}

Currency Currency::fromString(const QString& text, bool* ok) {
    std::int64_t units = 0;
    if (parse(text, units) != Parsed::Number)
        return refuse(ok);
    if (ok)
        *ok = true;
    return Currency(units);
}

Currency Currency::fromVariant(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return Currency();
    bool fits = true;
    Currency c;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        std::int64_t units = 0;
        const Parsed parsed = parse(value.toString(), units);
        if (parsed == Parsed::Number)
            return Currency(units);
        if (parsed == Parsed::OutOfRange) {
            fits = false;
            break;
        }
        bool number = false; // exponent forms, NaN
        const double d = value.toString().toDouble(&number);
        if (!number)
            return Currency();
        c = fromDouble(d, &fits);
        break;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt: {
        std::int64_t units = 0;
        // After an overflow units holds a wrapped value, but the throw below comes before it could
        // be returned.
        fits = !__builtin_mul_overflow(value.toLongLong(), std::int64_t{10000}, &units);
        c = Currency(units);
        break;
    }
    case QMetaType::ULongLong:
        // Compared before the cast and the multiplication, so neither runs on a value too large
        // for them.
        fits = value.toULongLong() <= kLargestPositive / 10000;
        c = fits ? Currency(static_cast<std::int64_t>(value.toULongLong()) * 10000) : Currency();
        break;
    default:
        c = fromDouble(value.toDouble(), &fits);
    }
    if (!fits)
        throw DbError(QStringLiteral("The amount %1 in the database is larger than the program can hold.")
                          .arg(value.toString()));
    return c;
}

Currency Currency::product(double quantity, double rate, int places, bool* ok) {
    return roundedProduct(quantity, rate, false, places, ok);
}

Currency Currency::perForty(double weight, double rate, int places, bool* ok) {
    return roundedProduct(weight, rate, true, places, ok);
}

// Not constexpr, so an operator that overflows in a constant expression fails to compile instead
// of throwing.
void Currency::overflow() {
    throw DbError(QStringLiteral("An amount came out larger than the program can hold "
                                 "(922337203685477.5807 either way)."));
}

QString Currency::toString() const {
    // Written from the end by hand: reports write every sum and amount this way, many per page.
    const auto a = static_cast<std::uint64_t>(m_units);
    std::uint64_t magnitude = m_units < 0 ? 0 - a : a;
    // The longest text takes 21 characters: a sign, 15 whole digits, the point and four places.
    char16_t text[32];
    int at = 32;
    for (int i = 0; i < 4; ++i, magnitude /= 10)
        text[--at] = char16_t(u'0' + magnitude % 10);
    text[--at] = u'.';
    // Runs at least once, so 5 units come out as "0.0005" with a zero before the point.
    do {
        text[--at] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (m_units < 0)
        text[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(text + at), 32 - at);
}

QString Currency::toPlainString() const {
    QString s = toString();
    // The point stops the stripping, so zeros of the whole part stay: "100.0000" becomes "100."
    // and then "100".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QVariant Currency::toSql() const {
    return toSql(shared());
}

QVariant Currency::toSql(const QSqlDatabase& database) const {
    // The text carries all four places exactly; a double read back is rounded to the nearest count
    // by fromVariant.
    if (driver(database) == Driver::PostgreSQL)
        return toString();
    return toDouble();
}

} // namespace db
