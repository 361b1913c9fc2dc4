#pragma once
// The program's one rounding rule and the one pair of number-text helpers.
#include <QString>

#include <optional>

namespace db {

// Rounds to the given number of decimal places, halves to the even neighbour.
double roundHalfEven(double value, int places = 0);
// The same rule for exact arithmetic in whole numbers: numerator ÷ denominator (not 0), rounded.
unsigned __int128 divideHalfEven(unsigned __int128 numerator, unsigned __int128 denominator);

// The number a text begins with (leading blanks, a sign, digits and one decimal point);
// 0 when it begins with none: "12abc" gives 12, "abc" gives 0.
double leadingNumber(const QString& text);
// The number a text plainly is: blanks around, a sign, digits with at most one decimal point
// (" 12", "-0.5", "3."); an empty or blank text is 0. Nothing for any other text ("1e15", "12abc",
// "1,000", "inf"). Amounts handed to a store as text are read this way, so that what no window
// lets be typed is refused rather than read as the number it begins with.
std::optional<double> plainNumberOf(const QString& text);

// The key a text begins with, read as a whole number without passing through a double: "120001",
// " 42 kg", "7.00" give 120001, 42, 7, and a text without digits 0 as leadingNumber() does; a
// fraction ("12.5") or more than 18 digits give nothing.
std::optional<qint64> leadingKey(const QString& text);

// A number in its shortest plain decimal form, with a point and no exponent: 12.5, 3, -0.25.
QString plainNumber(double value);
// The number a text begins with in that form: " 12.50 kg" gives "12.5", "abc" gives "0".
QString plainLeadingNumber(const QString& text);

} // namespace db
