#pragma once
// Whether a window shows its controls whole at its size and the program's fonts.
#include <QStringList>

class QWidget;

namespace testsupport {

// Each named control of the shown window that is cut: a text box or list lower than its text, a
// caption or label narrower than its text, a list narrower than its longest row, a list grid
// narrower than its visible columns, a control reaching past the window's edge or past the
// edge of what holds it (a scrolled area's page excepted). One line each ("txt_Title: 8 px high,
// needs 22"); empty when nothing is cut.
QStringList clippedControls(QWidget* window);
// The same for a registered window opened as the menu opens it, after its first activation; one
// line "did not open" when it closed itself. The window is closed again.
QStringList clippedControls(const QString& formName);

// Each enabled control a person types into, picks from or clicks that another control drawn over
// it overlaps ("txt_PCode: covered by Grid").
QStringList coveredControls(QWidget* window);
// A wide band along the right or the bottom (above the status bar) that holds no control
// ("120 px empty at the right").
QStringList emptyBands(QWidget* window);
// All three checks of the shown window.
QStringList layoutFaults(QWidget* window);
// All three checks of a registered window in every mode its base offers: as it opens, and for a
// record window after New and after Edit (each left again by its Cancel), the lines led by the mode
// ("edit: txt_PCode: covered by Grid"). Questions are answered by the test's message responder.
QStringList layoutFaults(const QString& formName);

} // namespace testsupport
