/*
 * Turns a typed Latin character into an Urdu letter in two steps that the caller joins:
 * urduKeyCode() finds the code page 1256 code, and urduCodeToUnicode() turns that code into a
 * character. Both read constant tables and keep no state.
 */
#include "frame/core/UrduKeyMap.h"

namespace frame {

namespace {

// Capital and small letters are separate keys, and two keys may share a code ('+' and 'A' both
// give 194), so a code does not lead back to one key.
struct KeyCode {
    char16_t typed;
    int code;
};

// Tested in this order; the first match decides.
constexpr KeyCode kKeyMap[] = {
    {u'+', 194}, {u'=', 196}, {u'-', 195}, {u'`', 240}, {u'~', 242}, {u'*', 241}, {u'A', 194}, {u'a', 199},
    {u'B', 246}, {u'b', 200}, {u'C', 203}, {u'c', 141}, {u'D', 143}, {u'd', 207}, {u'E', 0},   {u'e', 218},
    {u'F', 0},   {u'f', 221}, {u'G', 219}, {u'g', 144}, {u'H', 205}, {u'h', 170}, {u'I', 198}, {u'i', 236},
    {u'%', 237}, {u'$', 198}, {u'J', 214}, {u'j', 204}, {u'K', 206}, {u'k', 223}, {u'L', 0},   {u'l', 225},
    {u'M', 199}, {u'm', 227}, {u'N', 159}, {u'n', 228}, {u'O', 201}, {u'o', 192}, {u'P', 245}, {u'p', 129},
    {u'Q', 184}, {u'q', 222}, {u'R', 154}, {u'r', 209}, {u'S', 213}, {u's', 211}, {u'T', 138}, {u't', 202},
    {u'U', 145}, {u'u', 193}, {u'V', 217}, {u'v', 216}, {u'W', 123}, {u'w', 230}, {u'X', 142}, {u'x', 212},
    {u'Y', 0},   {u'y', 255}, {u'Z', 208}, {u'z', 210}, {u'(', 41},  {u')', 40},
};

// Code page 1256, bytes 0x80 to 0xFF; below 0x80 it is ASCII.
constexpr char16_t kUpperHalf[128] = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0679, 0x2039, 0x0152,
    0x0686, 0x0698, 0x0688, 0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x06A9, 0x2122,
    0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA, 0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F, 0x06C1,
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D,
    0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7, 0x0637, 0x0638, 0x0639,
    0x063A, 0x0640, 0x0641, 0x0642, 0x0643, 0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF, 0x064B, 0x064C, 0x064D, 0x064E, 0x00F4,
    0x064F, 0x0650, 0x00F7, 0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,
};

} // namespace

int urduKeyCode(int keyAscii) {
    for (const KeyCode& k : kKeyMap)
        if (k.typed == keyAscii)
            return k.code;
    return keyAscii;
}

// Expects the character as typed, not its code: 'R' is 82 and answers true, its mapped code 154
// answers false, and so does a small 'r'.
bool urduKeyInsertsItself(int keyAscii) {
    return keyAscii == u'R' || keyAscii == u'T' || keyAscii == u'X';
}

QChar urduCodeToUnicode(int code) {
    if (code < 0 || code > 255)
        return {};
    // Code 0, the discarded key, becomes U+0000, which is a null QChar as well.
    if (code < 128)
        return QChar(static_cast<char16_t>(code));
    // Code 128 reads entry 0 and code 255 entry 127, so the range test above keeps the index
    // inside the table.
    return QChar(kUpperHalf[code - 128]);
}

} // namespace frame
