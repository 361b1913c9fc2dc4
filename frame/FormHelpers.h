#pragma once
// Small services every entry form shares.
class QWidget;

namespace frame {

// Centres the form in the main window's client area when it is a child window of the main
// window (an MDI child), and on the screen otherwise.
void CenterForm(QWidget* form, QWidget* mainWindow);
// Enter moves on: gives the focus to the next control in tab order that can take it (direction 0),
// or the previous one (any other value); a text box that receives it has its whole text selected.
// After the last control the focus stays where it is.
void MoveFocus(QWidget* form, QWidget* control, int direction = 0);
// True when the control is enabled, visible and a tab stop.
bool CanTakeFocus(QWidget* control);

} // namespace frame
