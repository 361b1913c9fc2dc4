#pragma once
// Controls placed as the forms were designed: in twips from the top left of their parent.
#include <QRect>
#include <QString>

class QFont;
class QLabel;
class QWidget;

namespace ui {

// A centred, word-wrapping label named and placed as designed.
QLabel* placeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                   const QRect& twips);

} // namespace ui
