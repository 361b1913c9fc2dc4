#pragma once
// Controls placed as the forms were designed: in twips from the top left of their parent.
#include <QRect>
#include <QString>
#include <QStringList>

class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {

// A centred, word-wrapping label named and placed as designed.
QLabel* placeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                   const QRect& twips);

// A box for a password: what is typed shows as dots; at most 128 characters.
QLineEdit* passwordBox(const char* name);

// A button in a row that holds more than its window's width gives at the style's sizes: it may
// shrink to its caption, so the style's least width gives way before any caption is cut. A button
// whose caption changes keeps room for the widest of `captions` too.
void shrinkToCaption(QPushButton* button, const QStringList& captions = {});

// A control that keeps the width its text asks for while its row's buttons shrink.
void keepWidth(QWidget* control);

} // namespace ui
