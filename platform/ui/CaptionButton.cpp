/*
 * Adds up the caption, margins, frame and icon for the least width, and leaves the height to
 * QPushButton.
 */
#include "platform/ui/CaptionButton.h"

#include <QRegularExpression>
#include <QStyle>

namespace ui {

QSize CaptionButton::minimumSizeHint() const {
    QString caption = text();
    // In "Save && Close" only the second mark is removed, leaving the one ampersand that is drawn.
    static const QRegularExpression altMark(QStringLiteral("&(?!&)"));
    caption.remove(altMark); // the Alt letter's mark takes no room
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) +
                             style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
    const int iconRoom = icon().isNull() ? 0 : iconSize().width() + 4;
    return {fontMetrics().horizontalAdvance(caption) + margins + iconRoom,
            QPushButton::minimumSizeHint().height()};
}

} // namespace ui
