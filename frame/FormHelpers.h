#pragma once
// Small services every entry form shares.
#include <QDate>
#include <QString>
#include <QVariantList>

class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace db {
class Recordset;
}

namespace ui {
class DataCombo;
}

namespace frame {

enum class NavResult;

// Centres the form in the main window's client area when it is a child window of the main
// window (an MDI child), and on the screen otherwise.
void CenterForm(QWidget* form, QWidget* mainWindow);
// Enter moves on: gives the focus to the next control in tab order that can take it (direction 0),
// or the previous one (any other value); a text box that receives it has its whole text selected.
// After the last control the focus stays where it is.
void MoveFocus(QWidget* form, QWidget* control, int direction = 0);
// True when the control is enabled, visible and a tab stop.
bool CanTakeFocus(QWidget* control);
// Gives the control the focus when there is one and it is enabled.
void FocusIfEnabled(QWidget* control);

// A date box named `name` showing the program's date form ("05-Jan-2025"), with a calendar to
// drop down when asked.
QDateEdit* MakeDateBox(QWidget* parent, const QString& name, bool calendarPopup = false);
// The longest code each master's own window takes. A box that picks one of them takes as many, or
// a stored code longer than the box is cut when chosen and names another record.
inline constexpr int kProductCodeLength = 8;
inline constexpr int kPartyCodeLength = 8;
inline constexpr int kEmployeeCodeLength = 8;
inline constexpr int kCarrierCodeLength = 10;

// A text box named `name` taking at most `maxLength` characters, and a list named `name`.
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, int maxLength,
                       Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
ui::DataCombo* MakeList(QWidget* parent, const QString& name);
// A label named `name` showing `text`.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text);
// Gives the control a bold font of `family` at `points`.
void setBoldFont(QWidget* control, const QString& family, int points);
// Fills a session list (SessionID, SessionTitle) with every session, the newest first, or with
// `rows`, without its signals, and chooses its first row.
void FillSessionList(ui::DataCombo* list);
void FillSessionList(ui::DataCombo* list, const db::Recordset& rows);
// Which sessions a session list holds: every one, the newest or the oldest first, or the current ones,
// the newest first.
enum class Sessions { NewestFirst, OldestFirst, CurrentNewestFirst };
void FillSessionList(ui::DataCombo* list, Sessions sessions);
// The large bold centred caption at the top of a window (lbl_Heading).
QLabel* MakeHeading(QWidget* parent, const QString& text);

// Sets up a grid's columns from consecutive triples of caption, width in twips (0 hides the column)
// and alignment in the grid's codes (1 left, 4 centre, 7 right, each vertically centred), and
// leaves only the header. Values after the last whole triple are ignored. Each column's alignment
// is kept in its header item (Qt::UserRole) for the rows the form adds.
void SetGridHeader(QTableWidget* grid, const QVariantList& header);
// A grid of lines named "Grid": read-only, whole rows chosen one at a time and scrolled by rows, no
// row headers, its columns as SetGridHeader() sets them and its header row `headerPercent` of its
// natural height, words wrapped.
QTableWidget* MakeLinesGrid(QWidget* parent, const QVariantList& header, int headerPercent);
// The Qt alignment of one of the grid's alignment codes.
Qt::Alignment gridAlignment(int code);

// The delete guard: counts, for each rule of TableRelationships on this table and key column, the
// rows of the referring table that hold the key. When any do, shows their rules' messages in one
// box (each after a line break) and returns true; message receives that text. A rule naming a
// table or column the database does not have is passed over. Database errors reach the caller.
bool RecordInUse(const QString& tableName, const QString& keyColumn, qint64 keyValue, QString& message);

// ---- The document windows' headers and lists ----------------------------------------------------

// A panel of a window laid out on a grid without margins: the grid (its parentWidget() is the panel).
// With a heading, the heading (lbl_Caption) spans the grid's first row over `span` columns.
QGridLayout* MakePanelGrid(QWidget* parent, const QString& heading = {}, int span = 8);

// A caption before its control on a header's grid, the control spanning `span` columns; nothing
// without a control.
QLabel* placeBefore(QGridLayout* grid, QWidget* parent, const QString& caption, QWidget* control, int row,
                    int column, int span = 1);
// A box with its button beside it (the number and Go), its caption before them; `before`, when given,
// stands between the caption and the box (a series' prefix).
QLabel* placeWithButton(QGridLayout* grid, QWidget* parent, const QString& caption, QWidget* box,
                        QWidget* button, int row, int column, QWidget* before = nullptr);
// Tab (and Enter) runs through `order`, a control missing from a layout (nullptr) passed over.
void chainTabOrder(QList<QWidget*> order);
// The same, `order` leading the window's tab order, so that its last control is the end of the way
// Enter takes (the controls left out follow it).
void leadTabOrder(QList<QWidget*> order);
// Chooses the list's first row, when it has one.
void chooseFirst(ui::DataCombo* list);
// Chooses the row of `key` (a null key: none) without the list's signals.
void chooseQuietly(ui::DataCombo* list, const QVariant& key);
// The business units in use, the first chosen. Throws db::DbError.
void fillBusinessUnits(ui::DataCombo* list);
// The working date, today while none is set.
QDate workingDate();

// Tells the user that Previous or Next found no record beyond the one shown ("You are at the First
// Record..." / "You are at the Last Record..."); any other answer of the navigator shows nothing.
void ShowNavigationEnd(NavResult result);

} // namespace frame
