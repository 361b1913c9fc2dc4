/*
 * Builds and sizes controls for the forms: makers that return a ready widget, and helpers that
 * change the horizontal size rules of an existing one while keeping its vertical policy.
 */
#include "platform/ui/Design.h"

#include "platform/ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

namespace ui {

QLabel* placeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                   const QRect& twips) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setGeometry(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                       twipsToPixels(twips.height()));
    return label;
}

QLineEdit* passwordBox(const char* name) {
    // Made without a parent, so the caller must put it in a layout or otherwise own it.
    auto* box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(128);
    return box;
}

void shrinkToCaption(QPushButton* button, const QStringList& captions) {
    int widest = 0;
    for (QString caption : captions + QStringList{button->text()}) {
        // Drops the mnemonic marks, which take no width: "&Save" measures as "Save", and "A && B"
        // as "A & B".
        caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        widest = std::max(widest, button->fontMetrics().horizontalAdvance(caption));
    }
    // In a layout an explicit minimum width takes the place of the style's own minimum.
    button->setMinimumWidth(widest + 16);
    button->setSizePolicy(QSizePolicy::Preferred, button->sizePolicy().verticalPolicy());
}

void keepWidth(QWidget* control) {
    control->setSizePolicy(QSizePolicy::Fixed, control->sizePolicy().verticalPolicy());
}

} // namespace ui
