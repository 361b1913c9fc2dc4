#pragma once
// A text box whose length limits what the user types, never what the program writes into it: a
// computed amount shown whole is saved whole. (A box's own maxLength cuts setText() as well.)
class QKeyEvent;
class QLineEdit;

namespace ui {

// The key types its text into a box: a printable character without Ctrl held. The editing keys
// (Ctrl+A, C, V, X, Z) and the other control characters do not, and every key filter lets them by.
bool typesText(const QKeyEvent* key);

// The user may not make the box's text longer than `length` characters, nor, while the program has
// written a longer one, longer than it is; setText() and the like are never cut.
void limitTyping(QLineEdit* box, int length);
// The most the user may type into the box: its typing limit, else its maxLength.
int typingLimit(const QLineEdit* box);

} // namespace ui
