#pragma once
// The base of the windows that browse a table's records and enter or edit one at a time. On top of
// EntryForm it runs the record flows; the window builds its fields, lays out the buttons the base
// makes and fills in the hooks below.
//
//   modes          Browse, New (the New button reads "&Save"), Edit ("&Update"); the Close button
//                  reads "&Cancel" outside Browse. The navigation, Edit and Delete buttons work in
//                  Browse only, and only when the set has a row. The fields are editable outside
//                  Browse (setFieldsEditable()).
//   navigation     First/Previous/Next/Last through the navigator over browseQuery(); Previous at
//                  the first record and Next at the last say so and change nothing.
//   showing        clearFields(), the status "Record(s) : position/count", then showRecord() when
//                  the set stands on a row.
//   New            mayAdd(); New mode, clearFields(), status "New Record:n/n", entryStarted(New).
//   Edit           "Please Select The Proper Record." without a row; mayAskEdit(); the edit question;
//                  mayEdit();
//                  Edit mode, entryStarted(Edit).
//   Save/Update    save(mode): the key to show afterwards (kNavNewest for the newest), or nothing
//                  when the entry stays open (a refusal). Then Browse, refreshList(), the record,
//                  and saved(mode).
//   Delete         mayDelete(key), the delete question (No by default), remove(key); on success
//                  the neighbour below, else the one above, else the newest is shown.
//   Close/Cancel   Browse: closes. Else the cancel question; on Yes cancelled().
//   keyboard       after a save, an update, a delete and a cancel the focus goes to browseFocus()
//                  (New) when it is enabled, else stays inside the window, so the next Alt letter
//                  reaches it.
//   unload guard   closing outside Browse is refused with "Current Entry Must be Save or Cancel ? ".
//   Escape         clicks Close/Cancel.
//   rights         with RecordSpec::followRights, New needs "ADD NEW" (an update "EDIT"), and Edit and
//                  Delete their own words.
//   bindings       a table of controls bound to the browse set's columns: showBindings() fills them
//                  from the current row, clearBindings() empties them, openBindings() opens them for
//                  an entry (the default setFieldsEditable()).
//
// A database error of a flow is reported with the matching RecordSpec text. The questions' texts,
// titles and default answers and the status formats are the RecordSpec's too.
#include "frame/core/Navigator.h"
#include "frame/forms/EntryForm.h"
#include "platform/ui/MsgBox.h"

#include <QDate>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace ui {
class DataCombo;
}

namespace frame {

// The legacy numbers of the modes (0 browse, 1 edit, 2 new) are kept as the values.
enum class RecordMode { Browse = 0, Edit = 1, New = 2 };

// What differs between record windows, given once to the base's constructor.
struct RecordSpec {
    // Title of the unload guard's message; empty: the program's; unset: the base's own (the
    // program's here, "Save Validation" in the master-data windows).
    std::optional<QString> unloadTitle{};
    bool deletes = true; // the Delete button runs the delete flow; false: it does nothing
    QString readFailure = QStringLiteral("The Record could not be Read.");
    QString saveFailure = QStringLiteral("The Record could not be Saved.");
    QString updateFailure{}; // a failed update; empty: saveFailure
    QString deleteFailure = QStringLiteral("The Record could not be Deleted.");
    // The questions: titles, the cancel question's text and icon, and the answer Enter gives.
    QString noRowTitle = QStringLiteral("Out of Bound"); // Edit without a row
    QString editTitle = QStringLiteral("Edit Confirmation");
    ui::MsgDefault editDefault = ui::MsgDefault::First;
    ui::MsgDefault deleteDefault = ui::MsgDefault::Second;
    QString cancelQuestion = QStringLiteral("Do you want to Cancel Current Operation");
    QString cancelTitle = QStringLiteral("Cancel Confirmation");
    ui::MsgIcon cancelIcon = ui::MsgIcon::Critical;
    ui::MsgDefault cancelDefault = ui::MsgDefault::First;
    // The status texts: %1 the position, %2 the count; a new record's %1 is the count after it.
    QString recordStatus = QStringLiteral("Record(s) : %1/%2");
    QString newStatus = QStringLiteral("New Record:%1/%1");
    // The buttons follow the employee's rights on the menu key (see "rights" above).
    bool followRights = false;
    // The column of the browse table that counts the changes written to a record; the base fetches
    // it with the row (seenChanges()), so that a write can tell a record another workstation changed
    // since it was shown. Empty: none.
    QString changeCount{};
};

// The read, save, update and delete failures of a window that writes `what` ("The voucher"): nothing
// is written by a failed save, a failed update or delete leaves the record as it was.
void setFailures(RecordSpec& spec, const QString& what);
// The voucher windows' cancel question: "Cancel the Current Voucher???" under "Voucher
// Cancellation", with the question's icon.
void setVoucherCancelQuestion(RecordSpec& spec);

// When a bound control is open: during an entry (the usual), never, or only while browsing.
enum class Opens { InEntry, Never, InBrowse };

// A control bound to a column of the browse set: how it shows the column's value, how it is emptied
// (unset: clearBindings() leaves it as it is) and when it is open. A binding without a column only
// opens and closes with the mode.
struct FieldBinding {
    QWidget* control = nullptr;
    QString column{};
    std::function<void(const QVariant& value)> show{};
    std::function<void()> clear{};
    Opens opens = Opens::InEntry;
};

class RecordForm : public EntryForm {
    Q_OBJECT
public:
    RecordMode mode() const { return m_mode; }
    // What the New and the Close buttons read in a mode.
    static QString newCaption(RecordMode mode);
    static QString closeCaption(RecordMode mode);
    const NavigationState& navigation() const { return m_nav; }
    // The browse set stands on a row.
    bool hasRow() const;
    // RecordSpec::recordStatus with the position and the count ("Record(s) : position/count").
    QString recordText() const;
    // The shown record's change count as it was read with the record (RecordSpec::changeCount); 0
    // without a row.
    qint64 seenChanges() const;

    // The buttons (nullptr for the navigation buttons until makeNavigationButtons()).
    QPushButton* firstButton() const { return m_first; }
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* lastButton() const { return m_last; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* closeButton() const { return m_close; }
    QStatusBar* statusBar() const { return m_status; }

protected:
    // Makes cmd_New, cmd_Edit, cmd_Delete, cmd_Close and the status bar stb_Message.
    RecordForm(FormSpec spec, RecordSpec record, QWidget* parent);

    // ---- Hooks ----------------------------------------------------------------------------------

    // The set the window browses.
    virtual BrowseQuery browseQuery() const = 0;
    // Shows navigation().Records' row in the fields; called only when hasRow().
    virtual void showRecord() = 0;
    // Empties the fields (before a record is shown and when a new one is started).
    virtual void clearFields() = 0;
    // By default openBindings(editable).
    virtual void setFieldsEditable(bool editable) { openBindings(editable); }
    // Saves the entry of `mode` (New or Edit): the key to show afterwards (kNavNewest: the newest),
    // or nothing when the entry stays open. May throw db::DbError.
    virtual std::optional<qint64> save(RecordMode mode) = 0;
    // After a save was shown in Browse.
    virtual void saved(RecordMode mode) { Q_UNUSED(mode); }
    // Deletes the shown record after the user's yes; false when it was refused (the window said
    // why). May throw db::DbError.
    virtual bool remove(qint64 key) {
        Q_UNUSED(key);
        return false;
    }
    // Whether a new record may be started, the shown one edited, or deleted (before the question);
    // the window says why not. May throw db::DbError.
    virtual bool mayAdd() { return true; }
    virtual bool mayEdit() { return true; }
    // Whether the edit question may be asked at all: a refusal that comes before any question, read
    // from the record shown (no database work).
    virtual bool mayAskEdit() { return true; }
    virtual bool mayDelete(qint64 key) {
        Q_UNUSED(key);
        return true;
    }
    // The entry of `mode` has just started: defaults, focus.
    virtual void entryStarted(RecordMode mode) { Q_UNUSED(mode); }
    // The user cancelled an entry: by default Browse again with the record as it was, then
    // focusBrowse().
    virtual void cancelled();
    // The control that takes the focus once an entry is over; by default New.
    virtual QWidget* browseFocus() const;
    // After the mode changed: the window's own controls (grid, search, print).
    virtual void modeChanged(RecordMode mode) { Q_UNUSED(mode); }
    // After the data may have changed (load, save, delete, cancel): lists and grids.
    virtual void refreshList() {}
    // After a navigation button moved to another record (before it is shown).
    virtual void moved(qint64 code) { Q_UNUSED(code); }
    // fetch() of a key the browse set does not hold: the window may show that record all the same by
    // reading it into state().Records and CurrentKey (the set's numbers stay). By default nothing is
    // shown. May throw db::DbError.
    virtual void fetchUnlisted(qint64 key) { Q_UNUSED(key); }

    // ---- Bindings: what each control shows, empties and opens -----------------------------------

    void bind(FieldBinding binding);
    // A text box shows `column` as text; it is opened in an entry unless `locked`.
    void bindText(QLineEdit* box, const QString& column, bool locked = false);
    void bindText(QLineEdit* box, const QString& column, Opens opens);
    // Text boxes without a column (nullptr passed over): opened in an entry and emptied with the
    // fields.
    void bindBlank(const QList<QLineEdit*>& boxes);
    // A text box shows a money column in its plain form (empty when NULL).
    void bindMoney(QLineEdit* box, const QString& column);
    void bindCheck(QCheckBox* box, const QString& column, bool locked = false);
    void bindComboText(QComboBox* box, const QString& column);
    // A list shows the key `column` holds; with `codeBox`, the box shows the key's code (`code`).
    // Emptied to no choice unless `kept`.
    void bindKey(ui::DataCombo* list, const QString& column, QLineEdit* codeBox = nullptr,
                 QString (*code)(qint64) = nullptr, bool kept = false);
    // A date box shows `column`, or `empty()` when the column holds none; emptied to `cleared()`,
    // or to `empty()` when none is given.
    void bindDate(QDateEdit* box, const QString& column, std::function<QDate()> empty,
                  std::function<QDate()> cleared = {});
    // Controls without a column that open during an entry, or only while browsing (nullptr passed
    // over).
    void openInEntry(const QList<QWidget*>& controls);
    void openInBrowse(const QList<QWidget*>& controls);
    void showBindings();
    void clearBindings();
    void openBindings(bool editable);

    // ---- Services -------------------------------------------------------------------------------

    // Makes cmd_First, cmd_Previous, cmd_Next and cmd_Last (for windows that have them).
    void makeNavigationButtons();
    // A plain button of the window (no auto-default).
    QPushButton* makeButton(const QString& name, const QString& text);
    void setMode(RecordMode mode);
    // Shows the status text (in the status bar's message; a window with a panel of its own puts it
    // there).
    virtual void setStatus(const QString& text);
    // Fetches the record the code names (a navigation code or a key) from browseQuery(), or through
    // fetchUnlisted() a key outside it; the navigator's answer. Throws db::DbError.
    NavResult fetch(qint64 code);
    // Clears the fields, shows the status and the record.
    void displayRecord();
    // The set counted again, fetch(code), Browse, refreshList(), displayRecord(); false after the read
    // failure's message on a database error.
    bool browse(qint64 code = kNavNewest);
    // Navigation by the buttons (or the window's grid, or a key the window found): fetch,
    // moved(code), displayRecord(); at the first or last record, the message that says so.
    void navigate(qint64 code);
    // A write refused after the user's yes (the record went, or may no longer be changed): shows why,
    // then Browse again at the current key (or the navigation code `show`) as the database now holds
    // it; no saved().
    void refusedWrite(const Refusal& refusal, std::optional<qint64> show = std::nullopt);
    // The same for a record another workstation changed or deleted since it was shown; the newest
    // takes the place of one that went.
    void lostWrite(const Refusal& refusal);
    // The delete guard on the shown record: true (after the message) when rows refer to it.
    // Throws db::DbError.
    bool recordInUse(const QString& table, const QString& keyColumn);
    NavigationState& state() { return m_nav; }
    // browseFocus() when it can take the focus, else the keyboard kept inside the window.
    void focusBrowse();
    // Before Save or Update, when the window's entry strip holds a line typed and never added (the
    // write would drop it without a word): asks whether to add it first. Yes runs `add`, which
    // answers whether the line was added (its checks may refuse it: then nothing is written); No
    // writes without it; Cancel writes nothing. True: the write goes on.
    bool addTypedLineFirst(RecordMode mode, const std::function<bool()>& add);

    void escapePressed() override;
    void closeEvent(QCloseEvent* event) override;

    // The buttons' flows (the window's own buttons and tests may run them).
    void newClicked();
    void editClicked();
    void deleteClicked();
    void closeClicked();

private:
    RecordSpec m_record;
    QList<FieldBinding> m_bindings;
    RecordMode m_mode = RecordMode::Browse;
    NavigationState m_nav;
    QPushButton* m_first = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_status = nullptr;
};

} // namespace frame
