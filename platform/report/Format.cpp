#include "platform/report/Format.h"

#include "platform/db/Numbers.h"
#include "platform/report/Expr.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace report {

namespace {

QString groupThousands(QString s) {
    const bool negative = s.startsWith(QLatin1Char('-'));
    qsizetype end = s.indexOf(QLatin1Char('.'));
    if (end < 0)
        end = s.size();
    const qsizetype begin = negative ? 1 : 0;
    for (qsizetype i = end - 3; i > begin; i -= 3)
        s.insert(i, QLatin1Char(','));
    return s;
}

} // namespace

namespace {

int shownDecimals(const ValueFormat& format, int decimalsFromFormula) {
    if (format.decimalsFormula >= 0)
        return decimalsFromFormula >= 0 ? decimalsFromFormula : 2;
    return format.decimals >= 0 ? format.decimals : 2;
}

bool shownThousands(const ValueFormat& format, NumberStyle style) {
    return format.thousands != 0 && (format.thousands == 1 || style == NumberStyle::Money);
}

} // namespace

QString formatNumber(double value, int decimals, bool thousands) {
    double r = db::roundHalfEven(value, decimals);
    if (r == 0.0)
        r = 0.0; // no "-0.00"
    const QString s = QString::number(r, 'f', decimals);
    return thousands ? groupThousands(s) : s;
}

namespace {

// Writes a magnitude of ten-thousandths at `Places` places from the right, ending at `end`;
// returns where it begins. The places are a constant, so that every division is a multiplication.
template <int Places>
char16_t* writeMagnitude(char16_t* end, unsigned long long magnitude, bool negative, bool thousands) {
    constexpr unsigned kPowers[] = {1, 10, 100, 1000, 10000};
    constexpr unsigned kDivisor = kPowers[4 - Places];
    // Rounded from the exact count of ten-thousandths, half to even at the shown places.
    unsigned long long shown = magnitude;
    if constexpr (kDivisor > 1) {
        shown = magnitude / kDivisor;
        const unsigned rest = unsigned(magnitude % kDivisor), other = kDivisor - rest;
        if (rest > other || (rest == other && shown % 2 != 0))
            ++shown;
    }
    // The places, the point, the whole part grouped by threes, the sign; three digits at a time.
    unsigned long long whole = shown / kPowers[Places];
    unsigned fraction = unsigned(shown % kPowers[Places]);
    char16_t* p = end;
    for (int i = 0; i < Places; ++i) {
        *--p = char16_t(u'0' + fraction % 10);
        fraction /= 10;
    }
    if (Places > 0)
        *--p = u'.';
    while (whole >= 1000) {
        unsigned three = unsigned(whole % 1000);
        whole /= 1000;
        for (int i = 0; i < 3; ++i) {
            *--p = char16_t(u'0' + three % 10);
            three /= 10;
        }
        if (thousands)
            *--p = u',';
    }
    unsigned lead = unsigned(whole);
    do {
        *--p = char16_t(u'0' + lead % 10);
        lead /= 10;
    } while (lead > 0);
    if (negative && shown != 0) // no "-0.00"
        *--p = u'-';
    return p;
}

// Writes the amount from the right, ending at `end`; returns where it begins.
char16_t* writeAmount(char16_t* end, db::Currency value, int decimals, bool thousands) {
    const bool negative = value.units() < 0;
    // The magnitude of every count, the least one's too, fits 64 bits unsigned.
    const auto units = static_cast<unsigned long long>(value.units());
    const unsigned long long magnitude = negative ? 0ull - units : units;
    switch (std::clamp(decimals, 0, 4)) {
    case 0:
        return writeMagnitude<0>(end, magnitude, negative, thousands);
    case 1:
        return writeMagnitude<1>(end, magnitude, negative, thousands);
    case 2:
        return writeMagnitude<2>(end, magnitude, negative, thousands);
    case 3:
        return writeMagnitude<3>(end, magnitude, negative, thousands);
    default:
        return writeMagnitude<4>(end, magnitude, negative, thousands);
    }
}

constexpr int kAmountRoom = 64;

} // namespace

QString formatAmount(db::Currency value, int decimals, bool thousands) {
    char16_t buffer[kAmountRoom];
    char16_t* end = buffer + std::size(buffer);
    const char16_t* p = writeAmount(end, value, decimals, thousands);
    return QString(reinterpret_cast<const QChar*>(p), end - p);
}

namespace {

template <typename Text>
bool appendAmount(Text& out, db::Currency amount, const ValueFormat& format, NumberStyle style,
                  int decimalsFromFormula) {
    const bool decimalsGiven = format.decimals >= 0 || format.decimalsFormula >= 0;
    if (!decimalsGiven && style == NumberStyle::Plain)
        return false;
    const int decimals = shownDecimals(format, decimalsFromFormula);
    if (decimals > 4)
        return false;
    char16_t buffer[kAmountRoom];
    char16_t* end = buffer + std::size(buffer);
    const char16_t* p = writeAmount(end, amount, decimals, shownThousands(format, style));
    if constexpr (std::is_same_v<Text, QString>)
        out.append(reinterpret_cast<const QChar*>(p), end - p);
    else
        out.append(p, size_t(end - p));
    return true;
}

} // namespace

bool appendKnownAmount(QString& out, db::Currency amount, const ValueFormat& format, NumberStyle style,
                       int decimalsFromFormula) {
    return appendAmount(out, amount, format, style, decimalsFromFormula);
}

bool appendKnownAmount(std::u16string& out, db::Currency amount, const ValueFormat& format, NumberStyle style,
                       int decimalsFromFormula) {
    return appendAmount(out, amount, format, style, decimalsFromFormula);
}

bool appendWholeNumber(std::u16string& out, const QVariant& value, const ValueFormat& format,
                       NumberStyle style) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        break;
    default:
        return false;
    }
    // A NULL (PostgreSQL's carry their column's type) is no figure: formatValue() writes nothing.
    if (value.isNull() || style != NumberStyle::Plain || format.decimals >= 0 || format.decimalsFormula >= 0 ||
        format.thousands == 1)
        return false;
    // formatValue() reads it as a double: below 2^53 that is the number itself.
    const double number = value.toDouble();
    if (!(std::abs(number) < 0x1p53))
        return false;
    char16_t buffer[kAmountRoom];
    char16_t* const end = buffer + std::size(buffer);
    char16_t* p = end;
    auto rest = static_cast<unsigned long long>(std::abs(qint64(number)));
    do {
        *--p = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (number < 0)
        *--p = u'-';
    out.append(p, size_t(end - p));
    return true;
}

bool appendDoubleAmount(std::u16string& out, const QVariant& value, const ValueFormat& format,
                        NumberStyle style, int decimalsFromFormula) {
    // formatValue() reads a double as the amount it stands for where it is one, and writes that.
    if (value.typeId() != QMetaType::Double || value.isNull())
        return false;
    const auto amount = doubleAmount(*static_cast<const double*>(value.constData()));
    return amount && appendAmount(out, *amount, format, style, decimalsFromFormula);
}

namespace {

struct DateText {
    qint64 day = 0;
    QString pattern;
    QString text;
    bool set = false;
};

} // namespace

QString formatDate(const QDate& date, const QString& pattern) {
    // The same few days come on row after row; writing one out through the locale costs.
    static thread_local DateText recent[512];
    const qint64 day = date.toJulianDay();
    DateText& slot = recent[size_t(day) % std::size(recent)];
    if (slot.set && slot.day == day && slot.pattern == pattern)
        return slot.text;
    slot.text = QLocale::c().toString(date, pattern.isEmpty() ? QStringLiteral("dd-MMM-yyyy") : pattern);
    slot.day = day;
    slot.pattern = pattern;
    slot.set = true;
    return slot.text;
}

namespace {

// SQLite hands dates back as ISO text; a text that is wholly an ISO date is a date here.
QDate isoDate(const QString& s) {
    if (s.size() < 10 || s.size() > 26 || s[4] != QLatin1Char('-') || s[7] != QLatin1Char('-'))
        return {};
    if (s.size() > 10 && s[10] != QLatin1Char('T') && s[10] != QLatin1Char(' '))
        return {};
    // Row after row has the same few days.
    struct Recent {
        char16_t text[10] = {};
        QDate date;
    };
    static thread_local Recent recent[2048]; // a few years of days, few of them sharing a slot
    const QStringView day = QStringView(s).first(10);
    Recent& slot = recent[qHash(day) % std::size(recent)];
    if (day == QStringView(slot.text, 10))
        return slot.date;
    slot.date = QDate::fromString(day, Qt::ISODate);
    std::copy(day.utf16(), day.utf16() + 10, slot.text);
    return slot.date;
}

} // namespace

QString formatValue(const QVariant& value, const ValueFormat& format, NumberStyle style, bool designDate,
                    int decimalsFromFormula) {
    if (value.isNull() || !value.isValid())
        return {};
    // An empty text (an amount left out: `if(Debit = 0, "", Debit)`) is written as itself.
    if (value.typeId() == QMetaType::QString && static_cast<const QString*>(value.constData())->isEmpty())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return formatDate(value.toDate(), format.date);
    case QMetaType::QDateTime:
        return formatDate(value.toDateTime().date(), format.date);
    default:
        break;
    }
    const bool decimalsGiven = format.decimals >= 0 || format.decimalsFormula >= 0;
    double number = 0;
    const bool numericType = isNumericType(value);
    const bool asNumber = numericType || decimalsGiven || style == NumberStyle::Money;
    const std::optional<db::Currency> exact =
        asNumber && value.typeId() == QMetaType::QString ? exactAmount(value) : std::nullopt;
    if (asNumber && readsAsNumber(value, exact, &number)) {
        if (!decimalsGiven && style == NumberStyle::Plain) {
            // A whole number below 2^53 is its digits in the shortest form; they are written at once.
            const QString plain = std::abs(number) < 0x1p53 && number == std::trunc(number)
                                      ? QString::number(static_cast<qint64>(number))
                                      : db::plainNumber(number);
            return format.thousands == 1 ? groupThousands(plain) : plain;
        }
        if (const auto amount = exact ? exact : amountOf(value))
            if (QString text; appendKnownAmount(text, *amount, format, style, decimalsFromFormula))
                return text;
        return formatNumber(number, shownDecimals(format, decimalsFromFormula),
                            shownThousands(format, style));
    }
    const QString text = value.toString();
    if (designDate) {
        const QDate d = isoDate(text);
        if (d.isValid())
            return formatDate(d, format.date);
    }
    return text;
}

} // namespace report
