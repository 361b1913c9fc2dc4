#pragma once
// Controls placed as the forms were designed: in twips from the top left of their parent.
#include <QRect>
#include <QString>

class QFont;
class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

// A centred, word-wrapping label named and placed as designed.
QLabel* placeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                   const QRect& twips);

// A box for a password: what is typed shows as dots; at most 128 characters.
QLineEdit* passwordBox(const char* name);

} // namespace ui
