#pragma once
// The program's one rounding rule and the one pair of number-text helpers.
#include <QString>

namespace db {

// Rounds to the given number of decimal places, halves to the even neighbour.
double roundHalfEven(double value, int places = 0);
// The same rule for exact arithmetic in whole numbers: numerator ÷ denominator (not 0), rounded.
unsigned __int128 divideHalfEven(unsigned __int128 numerator, unsigned __int128 denominator);

// The number a text begins with (leading blanks, a sign, digits and one decimal point);
// 0 when it begins with none: "12abc" gives 12, "abc" gives 0.
double leadingNumber(const QString& text);

// A number in its shortest plain decimal form, with a point and no exponent: 12.5, 3, -0.25.
QString plainNumber(double value);

} // namespace db
