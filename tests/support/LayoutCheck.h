#pragma once
// Whether a window shows its controls whole at its size and the program's fonts.
#include <QStringList>

#include <functional>

class QWidget;

namespace frame {
class MainWindowServices;
}

namespace testsupport {

// Each named control of the shown window that is cut: a text box or list lower than its text, a
// caption or label narrower than its text, a list narrower than its longest row, a list grid
// narrower than its visible columns or leaving a tenth of it empty at their right, a grid cell of
// right-to-left text not aligned right, a right-to-left text box whose text stands at its left, a
// control reaching past the window's edge or past the edge of what holds it (a scrolled area's
// page excepted); and, named or not, every caption narrower than its text, every column heading
// narrower than its text, two neighbouring headings drawn against the line between them (the
// first set right, the next set left), and every box that only shows a text (read-only or
// disabled) narrower than it. One line each ("txt_Title: 8 px high, needs 22"); empty when nothing
// is cut.
QStringList clippedControls(QWidget* window);
// The same for a registered window opened as the menu opens it, after its first activation; one
// line "did not open" when it closed itself. The window is closed again.
QStringList clippedControls(const QString& formName);

// Each control a person types into, picks from or clicks (or, while it is disabled, reads) that
// another control drawn over it overlaps ("txt_PCode: covered by Grid").
QStringList coveredControls(QWidget* window);
// A wide band along the right, the bottom (above the status bar) or the top (above the heading)
// that holds no control, or that the window's background picture leaves uncovered ("120 px empty
// at the right").
QStringList emptyBands(QWidget* window);
// The size an entry window opens at against the one it declares (twips, 15 to the pixel): a
// declared side holds to the pixel its twips round to. It may be larger only where the controls at
// the program's fonts need more than it (the layout's minimum), and then by no more than a
// sixteenth (a line of boxes on a window of some 400 px); a window larger without that need, or
// smaller than it declares, is at fault ("365 px high, declared 566"). A side it leaves free is at
// least what its controls need. A window maximised in the child-window area takes the area's size
// and declares none.
QStringList sizeFaults(QWidget* window);
// All four checks of the shown window.
QStringList layoutFaults(QWidget* window);
// All four checks of a registered window in every mode its base offers: as it opens, and for a
// record window after New and after Edit (each left again by its Cancel), the lines led by the mode
// ("edit: txt_PCode: covered by Grid"); a mode the window has but refused or could not reach is a
// fault too ("edit: not reached"). Questions are answered by the test's message responder.
// With a main window the form is opened the way its menu opens it, as a child window of the main
// window's area, its child window shows it whole ("child window: cuts the form") and no larger
// ("child window: 297 px empty at the right of the form"), stands centred in the area ("child
// window: 22 px left of the centre") unless maximised, and the area the whole child window
// ("child window: 717 x 781 px at 324, -29 in an area of 1366 x 723"); without
// one, as a window of its own. `beforeNew` does what a person does first where New needs a choice.
QStringList layoutFaults(const QString& formName, frame::MainWindowServices* mainWindow = nullptr,
                         const std::function<void(QWidget* form)>& beforeNew = {});

} // namespace testsupport
