#pragma once
// What the two chart of accounts windows (the tree and the flat list) share: the account's fields
// and the buttons below them, the checks before an edit, the cancel of an entry and the print.
#include "frame/core/Navigator.h"
#include "ledger/AccountRecords.h"

#include <QString>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QWidget;

namespace db {
class Recordset;
}

namespace ledger::chartwindows {

// The account's number, discontinue box, title, type and nature, with nothing chosen.
struct AccountControls {
    QLineEdit* number = nullptr;
    QCheckBox* discontinue = nullptr;
    QLineEdit* title = nullptr;
    QComboBox* type = nullptr;
    QComboBox* nature = nullptr;
};
AccountControls makeAccountControls(QWidget* form);

// The shown account's number, title, type, nature, and the description it holds (empty when none).
void showAccount(const AccountControls& controls, const db::Recordset& rs);
QString descriptionOf(const db::Recordset& rs);

// The labelled rows of the account's fields: number (and discontinue), title, type, nature,
// parent and the description under its caption.
QGridLayout* layOutAccountFields(QWidget* form, const AccountControls& controls, QWidget* parent,
                                 const QString& descriptionCaption, QWidget* description);

// The buttons both windows have, and the status bar.
struct ChartButtons {
    QPushButton* add = nullptr;
    QPushButton* edit = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* print = nullptr;
    QPushButton* close = nullptr;
    QStatusBar* status = nullptr;
};
QPushButton* makeButton(QWidget* form, const QString& name, const QString& text);
ChartButtons makeChartButtons(QWidget* form);

// The caption over the body, then the buttons on the right and the status bar.
void layOutChart(QWidget* form, QLabel* caption, QLayout* body, std::initializer_list<QPushButton*> buttons,
                 QStatusBar* status);

// The accounts both windows browse: those in use, every column.
frame::BrowseQuery accountsBrowse();

// An account is shown (the browse set stands on a row).
bool hasRow(const frame::NavigationState& nav);

// The status bar's "Record(s) : position/count".
QString recordText(const frame::NavigationState& nav);

// The New and Close buttons' captions: New and Close while browsing, else Update (mode 1) or
// Save, and Cancel.
void captionButtons(QPushButton* add, QPushButton* close, int mode);

// Where a refused account puts the focus (when that field takes it).
void focusField(AccountField field, QWidget* number, QWidget* title, QWidget* type, QWidget* nature,
                QWidget* parent);

// False, after the message, when the window is closed while an account is entered or edited.
bool mayClose(int mode);

// The user's yes to editing the shown account; false after the message when no account is shown.
bool confirmEdit(bool hasRow);

// False, after the message, for a root account, which is read only. Throws db::DbError.
bool canEditAccount(qint64 accountNo);

// Close closes the window; Cancel, while an account is entered or edited, asks first. True when
// the entry is to be dropped.
bool cancelsEntry(QWidget* form, const QPushButton* close);

// The whole chart as a report: printed straight away when the settings ask for it and
// `mayPrintDirectly`, else previewed.
void printChart(bool mayPrintDirectly);

} // namespace ledger::chartwindows
