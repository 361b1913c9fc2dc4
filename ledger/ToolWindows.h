#pragma once
// What the ledger's tool windows (account data transfer, transaction date change, account nature
// change, daily closing and its revert) do alike: the checks they make when they become active,
// their layout, and how they hold the main window while their one transaction runs.
#include "ledger/LedgerForms.h"

#include <QWidget>
#include <functional>
#include <initializer_list>

class QDateEdit;
class QEvent;
class QKeyEvent;
class QLayout;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace ui {
class DataCombo;
}

namespace ledger::toolwindows {

enum class Need { Session, WorkingDate, Account };

// False, after the message that says what is missing, when a needed table has no row yet.
// Throws db::DbError.
bool booksHave(std::initializer_list<Need> needs);

// Disables (busy) or enables the buttons and the main window; the form keeps showing its own state.
void setBusy(QWidget* form, std::initializer_list<QWidget*> buttons, bool busy);

// A database failure: what could not be done and the database's words.
using forms::reportDbError;

// The tool window's medium background picture, and its place in the middle of the main window.
void placeWindow(QWidget* form);

// Runs `work`, one transaction, with the buttons and the main window held; false, after the
// message that says what could not be done, when the database refused it.
bool runHeld(QWidget* form, std::initializer_list<QWidget*> buttons, const QString& whatFailed,
             const std::function<void()>& work);

// Enter in one of the fields the filter watches moves the focus on; true when it did.
bool enterMovesFocus(QWidget* form, QObject* watched, QEvent* event);

// What the account and date tools show below their fields: the action and Close buttons and the
// status bar, which keeps the window's width.
struct Footer {
    QPushButton* action = nullptr;
    QPushButton* close = nullptr;
    QStatusBar* status = nullptr;
};
// Lays the form out: its caption (lbl_Caption), the fields, then the footer. The action button
// is cmd_Transfer in each tool.
Footer layOutTool(QWidget* form, const QString& caption, QLayout* fields, const QString& actionText);

// The two dates and the Ok and Cancel buttons of the daily closing and its revert, in a window of
// their size.
struct DayControls {
    QDateEdit* dateFrom = nullptr;
    QDateEdit* dateTo = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
DayControls layOutDay(QWidget* form);

// Cancel is both the default and the cancel button: Esc, and Enter away from the buttons, click it.
// True when the key did.
bool dayKeyCancels(QWidget* form, QPushButton* cancel, const QKeyEvent* event);

// An account number box beside a title list bound to account numbers, kept in step as the user
// types, chooses or searches. Programmatic changes do not echo.
class AccountPair : public QObject {
    Q_OBJECT
public:
    enum class NumberRead {
        Trimmed,       // the box's trimmed text must spell the number
        LeadingNumber, // the number the text begins with
    };
    struct Options {
        int searchNature = 2;          // the search lists' nature: 1 group accounts, else postable ones
        bool numberSearchByNo = false; // F1 in the number box opens the number list (else the title list)
        NumberRead numberRead = NumberRead::Trimmed;
    };
    AccountPair(QLineEdit* number, ui::DataCombo* title, Options options, QObject* parent);

    // The chosen account, 0 when none.
    int chosen() const;
    // Puts the chosen list item's number into the box, or empties it.
    void numberFromTitle();

Q_SIGNALS:
    // Enter in the number box: the form moves the focus on.
    void numberEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void numberTyped(const QString& text);
    QString searchAccount(bool numberList) const;

    QLineEdit* m_number;
    ui::DataCombo* m_title;
    Options m_options;
};

} // namespace ledger::toolwindows
