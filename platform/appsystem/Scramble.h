#pragma once
// The scrambled form in which LoginInfo and sec_RightsObjects keep their texts. Characters are
// taken by their single-byte (Latin-1) codes, 0 to 255.
#include <QString>

namespace appsystem {

inline constexpr unsigned char ScrambleKey = 0x80;
inline constexpr char16_t kScrambleEndMarker = 165;

QString ScrambleText(const QString& text, int length);
QString UnscrambleText(const QString& text);

} // namespace appsystem
