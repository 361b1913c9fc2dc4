#pragma once
// What the two chart of accounts windows (the tree and the flat list) share beyond their record base
// (frame/forms/RecordForm): the account's fields, the check before an edit and the print.
#include "frame/core/Navigator.h"
#include "ledger/core/AccountRecords.h"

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

// The caption over the body, then the buttons on the right and the status bar.
void layOutChart(QWidget* form, QLabel* caption, QLayout* body, std::initializer_list<QPushButton*> buttons,
                 QStatusBar* status);

// The accounts both windows browse: those in use, every column.
frame::BrowseQuery accountsBrowse();

// False, after the message, for a root account, which is read only. Throws db::DbError.
bool canEditAccount(qint64 accountNo);

// The whole chart as a report: printed straight away when the settings ask for it and
// `mayPrintDirectly`, else previewed.
void printChart(bool mayPrintDirectly);

} // namespace ledger::chartwindows
