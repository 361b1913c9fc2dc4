#pragma once
// Money as a signed count of ten-thousandths. No implicit conversion from double: every change
// of scale names its rounding.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

namespace db {

class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    // Rounds to four places, half to even.
    static Currency fromDouble(double value);
    // Exact decimal text such as "-1234.5678"; anything else gives 0 and sets *ok to false.
    static Currency fromString(const QString& text, bool* ok = nullptr);
    // A value read from the database: NULL is 0, numeric text is read exactly, a number is rounded.
    static Currency fromVariant(const QVariant& value);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / 10000.0; }
    // Fixed four places: "-12.5000".
    QString toString() const;
    // The shortest plain form: "-12.5", "3", "0.0001".
    QString toPlainString() const;
    // The value to bind into a statement (exact decimal text on PostgreSQL, a number on SQLite).
    QVariant toSql() const;

    constexpr Currency operator-() const { return Currency(-m_units); }
    constexpr Currency operator+(Currency o) const { return Currency(m_units + o.m_units); }
    constexpr Currency operator-(Currency o) const { return Currency(m_units - o.m_units); }
    Currency& operator+=(Currency o) { m_units += o.m_units; return *this; }
    Currency& operator-=(Currency o) { m_units -= o.m_units; return *this; }
    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return m_units == 0; }
    constexpr Currency abs() const { return Currency(m_units < 0 ? -m_units : m_units); }

private:
    constexpr explicit Currency(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

} // namespace db
