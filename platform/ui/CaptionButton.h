#pragma once
// A push button that a squeezed row of buttons may narrow to its caption (and icon), never further:
// the style's own minimum is wider than most captions, and a row of such buttons in a window of a
// fixed width would otherwise cut every caption alike.
#include <QPushButton>

namespace ui {

class CaptionButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize minimumSizeHint() const override;
};

} // namespace ui
