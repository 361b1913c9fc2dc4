#pragma once
// The Urdu keyboard's key map: each Latin key maps phonetically to a letter of the Arabic code
// page 1256, stored as its Unicode letter. No window here; the boxes that use it live in the frame.
#include <QChar>

namespace frame {

// The code page 1256 code of a typed character; characters without an Urdu letter come back
// unchanged, and 0 discards the key.
int urduKeyCode(int keyAscii);
// "R", "T" and "X" put their letter into the box themselves instead of handing a code back.
bool urduKeyInsertsItself(int keyAscii);

// The Unicode character of a code page 1256 byte (0 to 255); a code outside that range gives a null QChar.
QChar urduCodeToUnicode(int code);

} // namespace frame
