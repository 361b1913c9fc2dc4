/*
 * Shared behaviour of the small ledger windows: testing that needed tables have rows, laying out
 * controls, holding the main window during a database job, and keeping an account number box and a
 * title list in step. runHeld wraps the caller's work between two setBusy calls and reports a
 * failure once the windows are enabled again. layOutTool and layOutDay parent their widgets to the
 * form and return pointers, leaving the action and Ok buttons for the form to connect. AccountPair
 * looks up number from title and title from number, and listens to signals raised by the user so
 * that its own writes start no loop.
 */
#include "ledger/ToolWindows.h"

#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/SearchLists.h"
#include "ledger/LedgerForms.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace ledger::toolwindows {

namespace {

// COUNT(*) answers one row even for an empty table, so an empty table gives 0 and false. The name
// is joined into the text because SQL cannot bind a table name as a parameter.
bool hasRows(const QString& table) {
    // The table names come from the fixed list below.
    return db::scalar(QStringLiteral("SELECT COUNT(*) AS RecCount FROM ") + table).toLongLong() > 0;
}

// Keeps the status bar as wide as the window, less the margins.
class StatusWidth : public QObject {
public:
    // Being a child of the form, the filter is deleted with it, so the creator keeps no pointer.
    StatusWidth(QStatusBar* status, QWidget* form) : QObject(form), m_status(status) {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter is installed on the form alone, so the cast holds, and by the time this event
        // arrives the form already has its new width. Answering false lets the form handle its own
        // resize too.
        if (event->type() == QEvent::Resize)
            m_status->setMinimumWidth(static_cast<QWidget*>(watched)->width() - ui::twipsToPixels(120));
        return false;
    }

private:
    QStatusBar* m_status;
};

} // namespace

// Needs are tested in the order given and the first empty table ends the check, so the user sees
// one message at most: with {Session, Account} and both tables empty, only the session is
// reported.
bool booksHave(std::initializer_list<Need> needs) {
    for (Need need : needs) {
        QString table;
        QString message;
        switch (need) {
        case Need::Session:
            table = QStringLiteral("SessionInfo");
            message = QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.");
            break;
        case Need::WorkingDate:
            table = QStringLiteral("DailyBalances");
            message = QStringLiteral("No Accounting Date is Strarted. Please First Strart A New Date.");
            break;
        case Need::Account:
            table = QStringLiteral("Accounts");
            message = QStringLiteral("No Account No is  Defined. Please First Make At least One Account.");
            break;
        }
        if (!hasRows(table)) {
            ui::MsgBox(message, ui::MsgButtons::OK, ui::MsgIcon::Information);
            return false;
        }
    }
    return true;
}

void setBusy(QWidget* form, std::initializer_list<QWidget*> buttons, bool busy) {
    for (QWidget* button : buttons)
        button->setEnabled(!busy);
    // Order matters here: disabling the main window also disables the form, so the form is enabled
    // again afterwards. On release that step is not needed. Without a main window only the buttons
    // change.
    if (QWidget* main = forms::mainWindow()) {
        main->setEnabled(!busy);
        if (busy)
            form->setEnabled(true); // a child window follows its parent; this one shows its buttons' state
    }
}

void placeWindow(QWidget* form) {
    forms::setBackground(form, QStringLiteral("img_Desktop1"), QStringLiteral("formGraphicsMedium"));
    frame::CenterForm(form, forms::mainWindow());
}

// The work signals failure by throwing db::DbError; returning normally counts as success.
bool runHeld(QWidget* form, std::initializer_list<QWidget*> buttons, const QString& whatFailed,
             const std::function<void()>& work) {
    setBusy(form, buttons, true);
    QString failure;
    try {
        work();
    } catch (const db::DbError& e) {
        failure = e.message();
    }
    // The hold ends before the report, so the message does not come up over a disabled main
    // window. This is why the handler only keeps the text.
    setBusy(form, buttons, false);
    if (failure.isEmpty())
        return true;
    reportDbError(whatFailed, failure);
    return false;
}

// Qt has separate codes for the main Enter key (Key_Return) and the keypad one (Key_Enter), so
// both are tested. A filter should pass the true on, which keeps the key from the field.
bool enterMovesFocus(QWidget* form, QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    frame::MoveFocus(form, qobject_cast<QWidget*>(watched));
    return true;
}

Footer layOutTool(QWidget* form, const QString& caption, QLayout* fields, const QString& actionText) {
    auto* heading = new QLabel(caption, form);
    heading->setObjectName(QStringLiteral("lbl_Caption"));
    Footer footer;
    footer.action = new QPushButton(actionText, form);
    footer.action->setObjectName(QStringLiteral("cmd_Transfer"));
    footer.close = new QPushButton(QStringLiteral("&Close"), form);
    footer.close->setObjectName(QStringLiteral("cmd_Close"));
    // In a dialog an auto-default button can be pressed by Enter from another field; turning this
    // off leaves Enter free to move the focus.
    for (QPushButton* button : {footer.action, footer.close})
        button->setAutoDefault(false);
    footer.status = new QStatusBar(form);
    footer.status->setObjectName(QStringLiteral("StatusBar1"));
    footer.status->setSizeGripEnabled(false);
    new StatusWidth(footer.status, form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(footer.action);
    buttons->addWidget(footer.close);
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(heading);
    // The form's layout takes ownership of the fields layout, so the caller must not have placed
    // it in another one.
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(footer.status);
    QObject::connect(footer.close, &QPushButton::clicked, form, &QWidget::close);
    return footer;
}

// Ok is returned unconnected; Cancel already closes the form.
DayControls layOutDay(QWidget* form) {
    form->setFixedSize(ui::twipsToPixels(4800), ui::twipsToPixels(2000));
    DayControls day;
    const auto makeDateBox = [form](const QString& name) {
        auto* box = new QDateEdit(form);
        box->setObjectName(name);
        box->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
        return box;
    };
    day.dateFrom = makeDateBox(QStringLiteral("DTPDateFrom"));
    day.dateTo = makeDateBox(QStringLiteral("DTPDateTo"));
    day.ok = new QPushButton(QStringLiteral("&Ok"), form);
    day.ok->setObjectName(QStringLiteral("CmdOk"));
    day.cancel = new QPushButton(QStringLiteral("&Cancel"), form);
    day.cancel->setObjectName(QStringLiteral("CmdCancel"));
    // Either button answers Enter while it has the focus; Cancel is the default elsewhere.
    day.ok->setAutoDefault(true);
    day.cancel->setAutoDefault(true);
    day.cancel->setDefault(true);

    auto* grid = new QGridLayout(form);
    forms::addLabelledRow(form, grid, 0, QStringLiteral("lbl_DateFrom"), QStringLiteral("Date &From:"),
                          day.dateFrom);
    forms::addLabelledRow(form, grid, 1, QStringLiteral("lbl_DateTo"), QStringLiteral("Date &To:"),
                          day.dateTo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(day.ok);
    buttons->addWidget(day.cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    QObject::connect(day.cancel, &QPushButton::clicked, form, &QWidget::close);
    return day;
}

// Esc clicks Cancel wherever the focus is. Enter does so from a date box or with no focused
// widget, but on a button it gives false and is left to that button. Clicking a disabled button
// does nothing, so while Cancel is disabled the key is consumed without closing the form.
bool dayKeyCancels(QWidget* form, QPushButton* cancel, const QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() != Qt::Key_Escape && !(enter && !qobject_cast<QPushButton*>(form->focusWidget())))
        return false;
    cancel->click();
    return true;
}

// The title list must be editable, since its line edit is used here without a test. List and line
// edit are filtered separately because keys and focus changes can reach either one.
AccountPair::AccountPair(QLineEdit* number, ui::DataCombo* title, Options options, QObject* parent)
    : QObject(parent), m_number(number), m_title(title), m_options(options) {
    connect(m_number, &QLineEdit::textEdited, this, &AccountPair::numberTyped);
    connect(m_title, &QComboBox::activated, this, &AccountPair::numberFromTitle);
    connect(m_title->lineEdit(), &QLineEdit::textEdited, this, &AccountPair::numberFromTitle);
    m_number->installEventFilter(this);
    m_title->installEventFilter(this);
    m_title->lineEdit()->installEventFilter(this);
}

// Text that is empty or no number converts to 0, which the callers read as no account.
int AccountPair::chosen() const {
    return m_title->boundText().toInt();
}

void AccountPair::numberFromTitle() {
    try {
        const int account = chosen();
        // setText does not raise textEdited, so numberTyped is not called back from here.
        m_number->setText(account > 0 ? GetAccountNo(account) : QString());
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Read."), e.message());
    }
}

// Runs at each edit, so the title follows the number while it is still being typed. Emptying the
// box clears the title without a lookup.
void AccountPair::numberTyped(const QString& text) {
    if (text.isEmpty()) {
        m_title->setBoundText({});
        return;
    }
    const QString spelled = m_options.numberRead == NumberRead::Trimmed
                                ? text.trimmed()
                                : db::plainNumber(db::leadingNumber(text));
    try {
        const int account = FindAccountNo(spelled);
        // When no account has the number the list is bound to nothing, so an earlier title does
        // not stay beside a number it does not belong to.
        m_title->setBoundText(account > 0 ? QVariant(account) : QVariant());
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Read."), e.message());
    }
}

// The pick is read from the main window's search list after the search call. Without that list the
// answer is empty, which the callers treat as nothing chosen.
QString AccountPair::searchAccount(bool numberList) const {
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    searchlist::Zelto_Search* list = services ? services->searchList() : nullptr;
    if (!list)
        return {};
    if (numberList)
        frame::SearchAccountNo(m_options.searchNature, {}, false, {});
    else
        frame::SearchAccountTitle(m_options.searchNature, {}, false, {});
    return list->SelectedValue();
}

bool AccountPair::eventFilter(QObject* watched, QEvent* event) {
    // While the window is torn down the list is no list any more (its last focus change included).
    if (!qobject_cast<ui::DataCombo*>(static_cast<QObject*>(m_title)))
        return false;
    const bool onTitle = watched == m_title || watched == m_title->lineEdit();
    if (event->type() == QEvent::FocusOut && onTitle) {
        // Text that matches no list item is wiped on leaving, so the box does not show a title
        // without an account. An open popup takes the focus itself, and that must not wipe the
        // text.
        if (!m_title->matchedWithList() && !m_title->view()->isVisible())
            m_title->setEditText(QString());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // F1 searches at any time, Enter only while the text matches no item. Enter on a matched title
    // falls through to the final false and stays available to others.
    if (onTitle && (key->key() == Qt::Key_F1 || (enter && !m_title->matchedWithList()))) {
        const QString picked = searchAccount(false);
        if (!picked.isEmpty()) {
            m_title->setBoundText(picked.toInt());
            // Binding from code raises no user signal, so the number box has to be filled by hand.
            numberFromTitle();
        }
        return true;
    }
    // F1 searches only from an empty box, so a number already typed is not replaced.
    if (watched == m_number && key->key() == Qt::Key_F1 && m_number->text().isEmpty()) {
        const QString picked = searchAccount(m_options.numberSearchByNo);
        if (!picked.isEmpty()) {
            m_number->setText(picked);
            numberTyped(picked);
        }
        // With the number list the focus moves on even when nothing was picked; with the title
        // list it stays.
        if (m_options.numberSearchByNo)
            Q_EMIT numberEntered();
        return true;
    }
    if (watched == m_number && enter) {
        Q_EMIT numberEntered();
        return true;
    }
    return false;
}

} // namespace ledger::toolwindows
