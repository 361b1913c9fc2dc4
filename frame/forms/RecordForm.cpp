/*
 * Runs the life of a one-record window: it loads a record, shows it through bound controls, and
 * moves between Browse, New and Edit. Each control is registered with functions that show and
 * clear it and a rule for when it is enabled. Reads go through fetch() into m_nav, whose row,
 * position and count feed the display, the status text and the button states, so a fetch has to
 * come before the setMode() that relies on it. Click handlers call virtual hooks for permission,
 * saving and deleting, then browse() rereads what the write left. Database errors from those hooks
 * and reads are reported with the texts in m_record.
 */
#include "frame/forms/RecordForm.h"

#include "frame/FormHelpers.h"
#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/CaptionButton.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace frame {

// No hook is called from here, because a virtual call in a constructor would not reach the derived
// window. The window starts its own first load and mode later.
RecordForm::RecordForm(FormSpec spec, RecordSpec record, QWidget* parent)
    : EntryForm(std::move(spec), parent), m_record(std::move(record)) {
    m_new = makeButton(QStringLiteral("cmd_New"), QStringLiteral("&New"));
    m_edit = makeButton(QStringLiteral("cmd_Edit"), QStringLiteral("&Edit"));
    m_delete = makeButton(QStringLiteral("cmd_Delete"), QStringLiteral("&Delete"));
    m_close = makeButton(QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("stb_Message"));
    m_status->setSizeGripEnabled(false);
    connect(m_new, &QPushButton::clicked, this, &RecordForm::newClicked);
    connect(m_edit, &QPushButton::clicked, this, &RecordForm::editClicked);
    connect(m_delete, &QPushButton::clicked, this, &RecordForm::deleteClicked);
    connect(m_close, &QPushButton::clicked, this, &RecordForm::closeClicked);
}

QPushButton* RecordForm::makeButton(const QString& name, const QString& text) {
    auto* button = new ui::CaptionButton(text, this);
    button->setObjectName(name);
    // An auto-default button in a dialog can be pressed by Enter from another control; turning it
    // off keeps Enter from starting a save or a delete.
    button->setAutoDefault(false);
    return button;
}

// Optional: a window that never calls this leaves the four pointers null, and setMode() skips
// them. Next takes X as its Alt letter because cmd_New already uses N.
void RecordForm::makeNavigationButtons() {
    m_first = makeButton(QStringLiteral("cmd_First"), QStringLiteral("&First"));
    m_previous = makeButton(QStringLiteral("cmd_Previous"), QStringLiteral("Pre&vious"));
    m_next = makeButton(QStringLiteral("cmd_Next"), QStringLiteral("Ne&xt"));
    m_last = makeButton(QStringLiteral("cmd_Last"), QStringLiteral("&Last"));
    connect(m_first, &QPushButton::clicked, this, [this] { navigate(kNavFirst); });
    connect(m_previous, &QPushButton::clicked, this, [this] { navigate(kNavPrevious); });
    connect(m_next, &QPushButton::clicked, this, [this] { navigate(kNavNext); });
    connect(m_last, &QPushButton::clicked, this, [this] { navigate(kNavLast); });
}

// Builds the four texts from one subject: "The area" gives "The area could not be read." and so
// on. The update text is separate because newClicked() uses it for a failed edit, falling back to
// the save text when it is empty.
void setFailures(RecordSpec& spec, const QString& what) {
    spec.readFailure = what + QStringLiteral(" could not be read.");
    spec.saveFailure = what + QStringLiteral(" could not be saved; nothing was written.");
    spec.updateFailure = what + QStringLiteral(" could not be saved; it was left as it was.");
    spec.deleteFailure = what + QStringLiteral(" could not be deleted; it was left as it was.");
}

void setVoucherCancelQuestion(RecordSpec& spec) {
    spec.cancelQuestion = QStringLiteral("Cancel the Current Voucher???");
    spec.cancelTitle = QStringLiteral("Voucher Cancellation");
    spec.cancelIcon = ui::MsgIcon::Question;
}

// ---- Bindings --------------------------------------------------------------------------------------

void RecordForm::bind(FieldBinding binding) {
    m_bindings << std::move(binding);
}

void RecordForm::bindText(QLineEdit* box, const QString& column, bool locked) {
    bindText(box, column, locked ? Opens::Never : Opens::InEntry);
}

// NULL shows as an empty box. The box is captured by pointer and used at each show and clear, so
// it must not be null and must live as long as the binding.
void RecordForm::bindText(QLineEdit* box, const QString& column, Opens opens) {
    bind({box, column, [box](const QVariant& v) { box->setText(v.isNull() ? QString() : v.toString()); },
          [box] { box->clear(); }, opens});
}

// For boxes without a column: they are emptied with the others but have no show function, so
// loading a record puts nothing in them.
void RecordForm::bindBlank(const QList<QLineEdit*>& boxes) {
    for (QLineEdit* box : boxes)
        if (box)
            bind({box, QString(), {}, [box] { box->clear(); }});
}

// The value goes through Currency rather than QVariant's own text conversion, and NULL stays an
// empty box instead of reading as a zero amount.
void RecordForm::bindMoney(QLineEdit* box, const QString& column) {
    bind({box, column,
          [box](const QVariant& v) {
              box->setText(v.isNull() ? QString() : db::Currency::fromVariant(v).toPlainString());
          },
          [box] { box->clear(); }});
}

void RecordForm::bindCheck(QCheckBox* box, const QString& column, bool locked) {
    bind({box, column, [box](const QVariant& v) { box->setChecked(db::toFlag(v)); },
          [box] { box->setChecked(false); }, locked ? Opens::Never : Opens::InEntry});
}

void RecordForm::bindComboText(QComboBox* box, const QString& column) {
    bind({box, column, [box](const QVariant& v) { box->setEditText(v.isNull() ? QString() : v.toString()); },
          [box] { box->setEditText(QString()); }});
}

// Two bindings share one column. With `kept` neither gets a clear function, so the choice and its
// code survive clearBindings(), for instance into the next new entry.
void RecordForm::bindKey(ui::DataCombo* list, const QString& column, QLineEdit* codeBox,
                         QString (*code)(qint64), bool kept) {
    if (codeBox)
        bind({codeBox, QString(),
              [codeBox, code, column, this](const QVariant&) {
                  // The code box is bound without a column, so the argument passed in is a null
                  // value; the key is read from the current row instead.
                  const QVariant key = m_nav.Records.value(column);
                  codeBox->setText(key.isNull() ? QString() : code(key.toLongLong()));
              },
              kept ? std::function<void()>() : [codeBox] { codeBox->clear(); }});
    bind({list, column, [list](const QVariant& v) { list->setBoundText(v); },
          kept ? std::function<void()>() : [list] { list->setBoundText(QVariant()); }});
}

// `empty` supplies the date for a NULL or invalid column, `cleared` the date after a clear;
// without `cleared` both use `empty`. They are called each time, not once at binding, so a
// function returning today's date stays current. `empty` must be callable.
void RecordForm::bindDate(QDateEdit* box, const QString& column, std::function<QDate()> empty,
                          std::function<QDate()> cleared) {
    if (!cleared)
        cleared = empty;
    bind({box, column,
          [box, empty](const QVariant& v) {
              const QDate date = db::Recordset::toDate(v);
              box->setDate(date.isValid() ? date : empty());
          },
          [box, cleared] { box->setDate(cleared()); }});
}

// Registers controls for enabling only: with no show or clear function their contents are left
// alone by showBindings() and clearBindings().
void RecordForm::openInEntry(const QList<QWidget*>& controls) {
    for (QWidget* control : controls)
        if (control) // a layout without it
            bind({control, QString(), {}, {}, Opens::InEntry});
}

void RecordForm::openInBrowse(const QList<QWidget*>& controls) {
    for (QWidget* control : controls)
        if (control)
            bind({control, QString(), {}, {}, Opens::InBrowse});
}

void RecordForm::showBindings() {
    for (const FieldBinding& b : std::as_const(m_bindings))
        if (b.show)
            b.show(b.column.isEmpty() ? QVariant() : m_nav.Records.value(b.column));
}

void RecordForm::clearBindings() {
    for (const FieldBinding& b : std::as_const(m_bindings))
        if (b.clear)
            b.clear();
}

// InEntry follows `editable`, InBrowse is its opposite, and any other value gives a disabled
// control in both states. Bindings run in the order they were added, so for a control bound twice
// the last one decides.
void RecordForm::openBindings(bool editable) {
    for (const FieldBinding& b : std::as_const(m_bindings))
        b.control->setEnabled(b.opens == Opens::InEntry ? editable : b.opens == Opens::InBrowse && !editable);
}

bool RecordForm::hasRow() const {
    return !m_nav.Records.isEmpty() && !m_nav.Records.eof() && !m_nav.Records.bof();
}

// arg() fills the lowest-numbered placeholder first, so the position must have the lower number:
// "%1 of %2" at position 3 in a set of 12 reads "3 of 12".
QString RecordForm::recordText() const {
    return m_record.recordStatus.arg(m_nav.Position).arg(m_nav.SetCount);
}

void RecordForm::setStatus(const QString& text) {
    m_status->showMessage(text);
}

QString RecordForm::newCaption(RecordMode mode) {
    return mode == RecordMode::Browse ? QStringLiteral("&New")
           : mode == RecordMode::Edit ? QStringLiteral("&Update")
                                      : QStringLiteral("&Save");
}

QString RecordForm::closeCaption(RecordMode mode) {
    return mode == RecordMode::Browse ? QStringLiteral("&Close") : QStringLiteral("&Cancel");
}

// Only Browse with a non-empty set enables moving, editing and deleting. The mode is stored first
// so that the hooks called at the end already see it.
void RecordForm::setMode(RecordMode mode) {
    m_mode = mode;
    const bool browsing = mode == RecordMode::Browse;
    const bool any = browsing && m_nav.SetCount > 0;
    for (QPushButton* button : {m_first, m_previous, m_next, m_last, m_edit, m_delete})
        if (button)
            button->setEnabled(any);
    m_new->setText(newCaption(mode));
    m_close->setText(closeCaption(mode));
    // Rights narrow what was set above. In New the button keeps its state, since it had to be
    // enabled by the add right to get there.
    if (m_record.followRights) {
        if (browsing) {
            m_new->setEnabled(hasRight(QStringLiteral("ADD NEW")));
            m_edit->setEnabled(any && hasRight(QStringLiteral("EDIT")));
            m_delete->setEnabled(any && hasRight(QStringLiteral("DELETE")));
        } else if (mode == RecordMode::Edit) {
            // A user who may edit but not add can still store the edit.
            m_new->setEnabled(hasRight(QStringLiteral("EDIT")));
        }
    }
    // The fields are switched before modeChanged(), which leaves a window the last word on its
    // controls.
    setFieldsEditable(!browsing);
    modeChanged(mode);
}

// The query is rebuilt on each call so that it follows the window's present filters. An empty
// column list is left alone, as adding the count would make it the only column named.
NavResult RecordForm::fetch(qint64 code) {
    m_nav.Query = browseQuery();
    // The count comes in the same row as what is shown, so it is never newer than the record.
    if (!m_record.changeCount.isEmpty() && !m_nav.Query.Columns.isEmpty() &&
        !m_nav.Query.Columns.contains(m_record.changeCount))
        m_nav.Query.Columns.append(m_record.changeCount);
    const NavResult result = NavigateRecord(m_nav, code);
    // A positive code is a record's key, which may lie outside the filtered set, such as a record
    // just saved under another filter. The result stays Empty even when fetchUnlisted() finds the
    // row, so callers test hasRow().
    if (result == NavResult::Empty && code > 0)
        fetchUnlisted(code);
    return result;
}

// The change count as it was read with the shown row, not as it stands now; 0 when there is no row
// or the window names no count column.
qint64 RecordForm::seenChanges() const {
    return hasRow() && !m_record.changeCount.isEmpty() ? m_nav.Records.integer(m_record.changeCount) : 0;
}

// Clearing first means that without a row the window does not go on showing the previous record.
void RecordForm::displayRecord() {
    clearFields();
    setStatus(recordText());
    if (hasRow())
        showRecord();
}

// Loads and always ends in Browse, whether or not the read succeeds. The fetch precedes setMode(),
// which reads SetCount. False tells the caller that the error has been reported and the fields
// were not reliably refreshed.
bool RecordForm::browse(qint64 code) {
    try {
        m_nav.Recount = true; // after a load, a write or a refresh the set may differ
        fetch(code);
        setMode(RecordMode::Browse);
        refreshList();
        displayRecord();
        return true;
    } catch (const db::DbError& e) {
        setMode(RecordMode::Browse);
        reportDbError(m_record.readFailure, e);
        return false;
    }
}

// At either end the message is shown and the window is left as it is. No recount is requested
// here, unlike in browse().
void RecordForm::navigate(qint64 code) {
    NavResult result = NavResult::Empty;
    try {
        result = fetch(code);
    } catch (const db::DbError& e) {
        reportDbError(m_record.readFailure, e);
        return;
    }
    if (result == NavResult::AtFirst || result == NavResult::AtLast) {
        ShowNavigationEnd(result);
        return;
    }
    moved(code);
    displayRecord();
}

// Checks the current record's key; the message RecordInUse() fills in is dropped, so the caller
// must word the refusal.
bool RecordForm::recordInUse(const QString& table, const QString& keyColumn) {
    QString message;
    return RecordInUse(table, keyColumn, m_nav.CurrentKey, message);
}

// One button, two jobs: in Browse it opens a new entry, otherwise it saves the open one. An empty
// result from save() or a database error leaves the mode and the typed fields as they are, so the
// user can correct and try again.
void RecordForm::newClicked() {
    if (m_mode == RecordMode::Browse) {
        try {
            if (!mayAdd())
                return;
        } catch (const db::DbError& e) {
            reportDbError(m_record.readFailure, e);
            return;
        }
        setMode(RecordMode::New);
        clearFields();
        setStatus(m_record.newStatus.arg(m_nav.SetCount + 1));
        entryStarted(RecordMode::New);
        return;
    }
    // Kept because browse() sets m_mode back to Browse before saved() needs to know which kind of
    // entry it was.
    const RecordMode entry = m_mode;
    std::optional<qint64> shown;
    try {
        shown = save(entry);
    } catch (const db::DbError& e) {
        const bool update = entry == RecordMode::Edit && !m_record.updateFailure.isEmpty();
        reportDbError(update ? m_record.updateFailure : m_record.saveFailure, e);
        return;
    }
    if (!shown)
        return;
    m_nav.Written = *shown;
    // The write has already succeeded at this point; if the reread fails, only the focus and
    // saved() are skipped.
    if (!browse(*shown))
        return;
    // Before saved(): a window that puts the focus elsewhere after a save does so there.
    focusBrowse();
    saved(entry);
}

// mayAskEdit() can refuse before the question, mayEdit() after it. The first runs outside the try,
// so an override that reads the database has to handle its own errors. The fields are not cleared:
// editing starts from the values shown.
void RecordForm::editClicked() {
    if (!hasRow()) {
        ui::MsgBox(QStringLiteral("Please Select The Proper Record."), ui::MsgButtons::OK,
                   ui::MsgIcon::Information, m_record.noRowTitle);
        return;
    }
    if (!mayAskEdit())
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure you want to Edit this Record..."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information, m_record.editTitle, m_record.editDefault) != ui::MsgResult::Yes)
        return;
    try {
        if (!mayEdit())
            return;
    } catch (const db::DbError& e) {
        reportDbError(m_record.readFailure, e);
        return;
    }
    setMode(RecordMode::Edit);
    entryStarted(RecordMode::Edit);
}

void RecordForm::deleteClicked() {
    if (!m_record.deletes)
        return;
    // Taken once, so that the guards, the delete and the choice of the next record all concern the
    // same key. With MinKey 3 and MaxKey 9, deleting 5 moves to the previous record and deleting 3
    // to the next; if 3 was the only key, the newest is requested.
    const qint64 key = m_nav.CurrentKey;
    try {
        if (!mayDelete(key))
            return;
    } catch (const db::DbError& e) {
        reportDbError(m_record.deleteFailure, e);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to Delete this Record..."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Critical, QStringLiteral("Delete Confirmation"),
                   m_record.deleteDefault) != ui::MsgResult::Yes)
        return;
    try {
        if (!remove(key))
            return;
    } catch (const db::DbError& e) {
        reportDbError(m_record.deleteFailure, e);
        return;
    }
    // The neighbour below the deleted key, else the one above, else the newest.
    browse(key > m_nav.MinKey ? kNavPrevious : key >= m_nav.MaxKey ? kNavNewest : kNavNext);
    focusBrowse();
}

// During an entry this is Cancel: the window stays open and only the entry is dropped. In Browse,
// close() leads to closeEvent(), which then lets it pass.
void RecordForm::closeClicked() {
    if (m_mode == RecordMode::Browse) {
        close();
        return;
    }
    if (ui::MsgBox(m_record.cancelQuestion, ui::MsgButtons::YesNo, m_record.cancelIcon, m_record.cancelTitle,
                   m_record.cancelDefault) != ui::MsgResult::Yes)
        return;
    cancelled();
    // A window's own cancelled() may leave the focus on a control that Browse closed.
    if (QWidget* focus = focusWidget(); !focus || !focus->isEnabled() || !focus->isVisible())
        focusBrowse();
}

// The message comes first, then the reread, so the user reads the reason before the fields change.
// Without a `show` key the record current in m_nav is loaded again.
void RecordForm::refusedWrite(const Refusal& refusal, std::optional<qint64> show) {
    showRefusal(refusal);
    browse(show.value_or(m_nav.CurrentKey));
    focusBrowse();
}

// For a record that may be gone: if rereading its key finds no row, the newest record is shown
// instead.
void RecordForm::lostWrite(const Refusal& refusal) {
    refusedWrite(refusal);
    if (!hasRow())
        browse(kNavNewest);
}

// Reads no record again: m_nav still holds the row from before the entry, and displaying it
// overwrites what was typed.
void RecordForm::cancelled() {
    try {
        setMode(RecordMode::Browse);
        refreshList();
        displayRecord();
    } catch (const db::DbError& e) {
        reportDbError(m_record.readFailure, e);
    }
    focusBrowse();
}

// True means the write may go on. Yes passes on the result of add(), so a line that cannot be
// added stops the write; No goes on without the line; Cancel stops it.
bool RecordForm::addTypedLineFirst(RecordMode mode, const std::function<bool()>& add) {
    const QString write = mode == RecordMode::New ? QStringLiteral("Save") : QStringLiteral("Update");
    switch (ui::MsgBox(QStringLiteral("The Entry above is not Added. Do you want to Add it before %1?").arg(write),
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question,
                       QStringLiteral("%1 Confirmation").arg(write))) {
    case ui::MsgResult::Yes:
        return add();
    case ui::MsgResult::No:
        return true;
    default:
        return false;
    }
}

void RecordForm::focusBrowse() {
    // The button that ran the flow may have lost the focus while the window was held disabled, and
    // a child window whose controls have none lets its Alt letters go by.
    if (QWidget* control = browseFocus(); control && control->isEnabled() && control->isVisible())
        control->setFocus(Qt::OtherFocusReason);
    else
        takeKeyboard();
}

// Goes through the button, so Escape asks the same question as a click and does nothing while the
// button is disabled.
void RecordForm::escapePressed() {
    m_close->click();
}

// An open entry blocks every way of closing the window, including its title bar, until it is saved
// or cancelled.
void RecordForm::closeEvent(QCloseEvent* event) {
    if (m_mode != RecordMode::Browse) {
        ui::MsgBox(QStringLiteral("Current Entry Must be Save or Cancel ? "), ui::MsgButtons::OK,
                   ui::MsgIcon::Information, m_record.unloadTitle.value_or(QString()));
        event->ignore();
        return;
    }
    EntryForm::closeEvent(event);
}

QWidget* RecordForm::browseFocus() const {
    return m_new;
}

} // namespace frame
