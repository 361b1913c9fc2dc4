#pragma once
// Money as a signed count of ten-thousandths. No implicit conversion from double: every change
// of scale names its rounding.
//
// The range is the count's: -922337203685477.5808 to 922337203685477.5807. Nothing wraps:
// - a conversion of a typed or computed value (fromDouble, fromString, product, perForty) that is
//   not a number or does not fit answers 0 and sets *ok to false, as a text that is no number does;
// - a value read from the database that does not fit (fromVariant), and arithmetic whose result
//   does not fit, throw DbError, which every caller already reports as a failed database action.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <limits>

class QSqlDatabase;

namespace db {

class Currency {
public:
    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t tenThousandths) { return Currency(tenThousandths); }
    // Rounds to four places, half to even.
    static Currency fromDouble(double value, bool* ok = nullptr);
    // Exact decimal text such as "-1234.5678", rounded to four places half to even.
    static Currency fromString(const QString& text, bool* ok = nullptr);
    // A value read from the database: NULL is 0, numeric text is read exactly, a number is rounded,
    // text that is no number is 0. Throws DbError for a number that does not fit.
    static Currency fromVariant(const QVariant& value);

    // Line amounts of inventory documents: quantity × rate, and weight ÷ 40 × rate (a rate per 40
    // units of weight), rounded once to `places` decimal places (0 to 4), half to even.
    // A double carries 15 to 17 significant digits and holds few decimal fractions exactly (1.015
    // is 1.01499999999999990230...). Each factor is taken as the shortest decimal that reads back
    // as the same double, which is the number as typed or stored when it had at most 15 significant
    // digits, and the result is worked out from those decimals exactly: 1.5 × 10.01 is 15.015 and
    // goes to 15.02 at two places.
    static Currency product(double quantity, double rate, int places, bool* ok = nullptr);
    static Currency perForty(double weight, double rate, int places, bool* ok = nullptr);

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / 10000.0; }
    // Fixed four places: "-12.5000".
    QString toString() const;
    // The shortest plain form: "-12.5", "3", "0.0001".
    QString toPlainString() const;
    // The value to bind into a statement on the shared connection.
    QVariant toSql() const;
    // The value to bind on the given connection: exact decimal text on PostgreSQL, a number on SQLite.
    QVariant toSql(const QSqlDatabase& database) const;

    // These throw DbError when the result does not fit.
    constexpr Currency operator-() const {
        if (m_units == std::numeric_limits<std::int64_t>::min())
            overflow();
        return Currency(-m_units);
    }
    constexpr Currency operator+(Currency o) const {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(m_units, o.m_units, &sum))
            overflow();
        return Currency(sum);
    }
    constexpr Currency operator-(Currency o) const {
        std::int64_t difference = 0;
        if (__builtin_sub_overflow(m_units, o.m_units, &difference))
            overflow();
        return Currency(difference);
    }
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    constexpr Currency abs() const { return m_units < 0 ? -*this : *this; }

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return m_units == 0; }

private:
    constexpr explicit Currency(std::int64_t units) : m_units(units) {}
    [[noreturn]] static void overflow();
    std::int64_t m_units = 0;
};

} // namespace db
