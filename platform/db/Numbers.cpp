/*
 * Rounds numbers and turns text into numbers and back. Two functions round ties to the even
 * neighbour, one on doubles and one on exact 128-bit integers. The text readers differ in
 * strictness: one takes whatever number leads the text, one wants the whole trimmed text to be a
 * number, and one reads integer keys without passing through double. The functions share no state.
 */
#include "platform/db/Numbers.h"

#include <QLocale>
#include <cmath>

namespace db {

double roundHalfEven(double value, int places) {
    // std::nearbyint honours the current rounding mode, which is to-nearest-even by default.
    if (places == 0)
        return std::nearbyint(value);
    // The tie is judged on the scaled double: 0.125 to 2 places gives 12.5, then 12, so 0.12.
    const double scale = std::pow(10.0, places);
    return std::nearbyint(value * scale) / scale;
}

unsigned __int128 divideHalfEven(unsigned __int128 numerator, unsigned __int128 denominator) {
    unsigned __int128 quotient = numerator / denominator;
    const unsigned __int128 rest = numerator % denominator;
    // Comparing the rest with this distance avoids doubling it, which could overflow. 5/2 ties and
    // stays at 2; 7/2 ties at odd 3 and becomes 4. The denominator must not be zero.
    const unsigned __int128 other = denominator - rest; // how far the upper neighbour is
    if (rest > other || (rest == other && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

namespace {

// Where the number that starts at `i` ends: a sign, then digits with at most one decimal point.
int numberEnd(const QString& text, int i, int& digits) {
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    bool point = false;
    digits = 0;
    for (; i < text.size(); ++i) {
        // isDigit() also accepts digits of other scripts, hence the ASCII bound.
        if (text[i].isDigit() && text[i].unicode() < 128)
            ++digits;
        else if (text[i] == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    return i;
}

} // namespace

double leadingNumber(const QString& text) {
    int start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    int digits = 0;
    const int end = numberEnd(text, start, digits);
    // A lone sign or point has no digits and counts as 0.
    if (digits == 0)
        return 0.0;
    return text.mid(start, end - start).toDouble();
}

std::optional<double> plainNumberOf(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty())
        return 0.0;
    int digits = 0;
    if (numberEnd(s, 0, digits) != s.size() || digits == 0)
        return std::nullopt;
    return s.toDouble();
}

std::optional<qint64> leadingKey(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    constexpr int kMostDigits = 18; // below 2^63 whatever they are
    qint64 value = 0;
    int digits = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        // Leading zeros count towards the limit too.
        if (++digits > kMostDigits)
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - '0');
    }
    if (digits == 0)
        return 0;
    // A fraction of zeros is dropped, so "12.00" gives 12 while "12.5" names no key.
    if (i < text.size() && text[i] == QLatin1Char('.'))
        for (++i; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
            if (text[i] != QLatin1Char('0'))
                return std::nullopt;
    return negative ? -value : value;
}

QString plainNumber(double value) {
    // Negative zero also compares equal here, so "-0" is never written.
    if (value == 0.0)
        return QStringLiteral("0");
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

QString plainLeadingNumber(const QString& text) {
    return plainNumber(leadingNumber(text));
}

} // namespace db
