#include "platform/db/Currency.h"

#include "platform/db/Db.h"
#include "platform/db/Numbers.h"

#include <cmath>

namespace db {

Currency Currency::fromDouble(double value) {
    if (!std::isfinite(value))
        return Currency();
    return Currency(static_cast<std::int64_t>(roundHalfEven(value * 10000.0)));
}

Currency Currency::fromString(const QString& text, bool* ok) {
    const QString s = text.trimmed();
    auto fail = [&] {
        if (ok)
            *ok = false;
        return Currency();
    };
    if (s.isEmpty())
        return fail();
    int i = 0;
    bool negative = false;
    if (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+')) {
        negative = s[0] == QLatin1Char('-');
        ++i;
    }
    std::int64_t whole = 0;
    int digits = 0;
    for (; i < s.size() && s[i].isDigit(); ++i, ++digits)
        whole = whole * 10 + s[i].digitValue();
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
    if (i != s.size() || digits == 0)
        return fail();
    for (; places < 4; ++places)
        fraction *= 10;
    std::int64_t units = whole * 10000 + fraction;
    if (roundUp || (half && (tail || (units % 2) != 0)))
        ++units;
    if (ok)
        *ok = true;
    return Currency(negative ? -units : units);
}

Currency Currency::fromVariant(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return Currency();
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        const Currency c = fromString(value.toString(), &ok);
        return ok ? c : fromDouble(value.toString().toDouble());
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Currency(value.toLongLong() * 10000);
    default:
        return fromDouble(value.toDouble());
    }
}

QString Currency::toString() const {
    const std::int64_t a = m_units < 0 ? -m_units : m_units;
    return QStringLiteral("%1%2.%3")
        .arg(m_units < 0 ? QStringLiteral("-") : QString())
        .arg(a / 10000)
        .arg(a % 10000, 4, 10, QLatin1Char('0'));
}

QString Currency::toPlainString() const {
    QString s = toString();
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QVariant Currency::toSql() const {
    if (driver() == Driver::PostgreSQL)
        return toString();
    return toDouble();
}

} // namespace db
