#pragma once
// Whether a window shows its controls whole at its size and the program's fonts.
#include <QStringList>

class QWidget;

namespace testsupport {

// Each named control of the shown window that is cut: a text box or list lower than its text, a
// caption or label narrower than its text, a list grid narrower than its visible columns, a control
// reaching past the window's edge. One line each ("txt_Title: 8 px high, needs 22"); empty when
// nothing is cut.
QStringList clippedControls(QWidget* window);
// The same for a registered window opened as the menu opens it, after its first activation; one
// line "did not open" when it closed itself. The window is closed again.
QStringList clippedControls(const QString& formName);

} // namespace testsupport
