#pragma once
// Urdu typed on a Latin keyboard: each key maps phonetically to an Urdu letter of the Arabic code
// page 1256, and the Urdu boxes hold the matching Unicode letters.
#include "frame/core/UrduKeyMap.h"

class QKeyEvent;
class QLineEdit;
class QTextEdit;

namespace frame {

// The code page 1256 code the box is to receive for the typed character code; 0 discards the key.
// "R", "T" and "X" put their letter into the box themselves, at the start of the selection (which
// stays), move the caret after it and answer 0. Characters without an Urdu letter come back unchanged.
int MapUrduKey(int keyAscii, QLineEdit* box);
int MapUrduKey(int keyAscii, QTextEdit* box);

// Types the key's Urdu letter into the box when it has one (true: the key is dealt with); a key
// without one, a shortcut or a control key is left to the box (false).
bool typeUrduKey(QLineEdit* box, const QKeyEvent* key);

// Passes every typed character of the box through MapUrduKey and types the Unicode letter instead.
void installUrduKeyboard(QLineEdit* box);
void installUrduKeyboard(QTextEdit* box);

// A text box as the Urdu setting stands: right-aligned, right to left and with the keyboard map when
// `urdu` (a box keeps the map once installed), else left-aligned, left to right.
void followLanguage(QLineEdit* box, bool urdu);

// The size Urdu entry boxes write at: Nastaliq is unreadable at the forms' own size.
inline constexpr int kUrduBoxPoints = 18;

// An Urdu text box: the Nastaliq font at kUrduBoxPoints, right-aligned, right to left, with the
// keyboard map.
void makeUrduBox(QLineEdit* box);
void makeUrduBox(QTextEdit* box);

} // namespace frame
