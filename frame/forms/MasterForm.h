#pragma once
// The base of the master-data lists (regions, areas, carriers, units...): one table-driven window on
// RecordForm. A window builds its controls, binds them to its table's columns and fills in a
// MasterSpec; the base runs every flow:
//
//   opening        no right on the menu key: the window says so and closes. Else the preconditions
//                  (a table without a row: its message, and the window closes), "Please Wait while
//                  loading Previously Feeded data...", the filters (loadFilters()) or the newest
//                  record, the list; the focus to cmd_New.
//   showing        bound controls take their columns (NULL: empty; check boxes: the flag); the list
//                  row of the shown record is current (painted white on blue in bold with
//                  MasterSpec::highlightRow).
//   list           a click shows the row's record; with MasterSpec::followRow every change of the
//                  current row does. Disabled during an entry unless MasterSpec::listDuringEntry.
//   New/Save       the validation list in order (message, title, focus), the duplicate rules, then
//                  entryRefusal(), then the insert in one transaction that re-checks the right and
//                  the duplicates; the new record shown (or, with MasterSpec::lastRowAfterSave, the
//                  list's last row's).
//   Edit/Update    the same with the update's columns for the shown key; the edited record shown (or,
//                  with MasterSpec::lastRowAfterUpdate, the list's last row's). A protected record
//                  (protectTitle()) is refused before the edit question.
//   stale writes   an update or delete of a record that another workstation changed or deleted since
//                  it was shown (its ChangeCount, read with the row) is refused inside the write; the
//                  window says so and shows the record as it now stands (the newest when it went).
//   Delete         the TableRelationships rules (MasterSpec::tableRules) and the usage rules, then
//                  the question (MasterSpec::askBeforeGuards: the question first); the delete
//                  re-checks right and rules in its transaction.
//   Cancel         Browse on the newest record of the filter (reloadFilters() first), or with
//                  MasterSpec::cancelKeepsRecord on the record shown before the entry.
//   rows that go   writeWithin() gives rows written in the same transaction as the record (a party's
//   with a record  account); deleteRefusal() guards a delete before the question and again inside it;
//                  answerRefusal() may ask about a refusal met inside a write and try it again.
// No question is asked while a transaction is open: a refusal found inside rolls back, then shows.
#include "frame/core/MasterRecords.h"
#include "frame/forms/RecordForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace frame {

// A list column: caption, width in twips (0 hides it), alignment code (1 left, 4 centred) and the
// field of the list query it shows.
struct ListColumn {
    QString caption;
    int widthTwips = 0;
    int alignment = 1;
    QString field;
};

// A check the entry must pass before it is saved: `passes` false shows the refusal.
struct EntryCheck {
    std::function<bool()> passes;
    Refusal refusal;
};

// A duplicate rule whose value is read from the entry when it is saved.
struct EntryDuplicate {
    QString column;
    std::function<QVariant()> value;
    bool text = true;
    Refusal refusal;
    bool onInsert = true;
    bool onUpdate = true;
};

// A value written by the insert and/or the update.
struct EntryValue {
    QString column;
    std::function<QVariant()> value;
    bool onInsert = true;
    bool onUpdate = true;
};

// The list's rows: a statement of our own with its bound values.
struct ListQuery {
    QString sql;
    QVariantList params;
};

struct MasterSpec {
    QString table; // plain identifiers
    QString key;
    QStringList columns; // fetched with the record
    QList<ListColumn> list;
    int scrollRows = 9; // the list keeps the shown row within this many rows of its top
    QList<StartCheck> preconditions;
    QList<UsageRule> usage; // the window's own delete guards, in order
    bool tableRules = true; // the TableRelationships rules guard deletes too
    bool askBeforeGuards = false;
    bool followRow = true; // false: only a click shows a row
    bool highlightRow = false;
    bool listDuringEntry = false;
    bool lastRowAfterSave = false;   // after an insert the list's last row (and its record) is current
    bool lastRowAfterUpdate = false; // the same after an update
    bool cancelKeepsRecord = false;  // Cancel shows the record shown before the entry
    QList<TextColumn> texts;         // what the table's text columns can take
    // The table's validation list from its core: the window's checks take its rules in their place
    // (requiredCheck()), and every insert and update checks it again inside its transaction.
    QList<RequiredValue> required;
};

// The names of a master-data window's frames, where a window's own differ from the pattern's.
struct FrameNames {
    QString entry = QStringLiteral("Frame1");
    QString buttons = QStringLiteral("Frame2");
    QString list = QStringLiteral("Frame3");
};

enum class MasterWrite { Insert, Update, Delete };

// What the window does about a refusal met inside a write (after its rollback).
enum class RefusalAnswer { Show, Retry, Quiet };

class MasterForm : public RecordForm {
    Q_OBJECT
public:
    QTableWidget* grid() const { return m_grid; }

protected:
    MasterForm(FormSpec form, MasterSpec master, QWidget* parent, RecordSpec record = {});

    // ---- Bindings: what each control shows (RecordForm's bindText, bindCheck, ...) and writes -------
    // A record whose box reads `title` (case ignored) may be neither edited nor deleted.
    void protectTitle(QLineEdit* box, const QString& title, const Refusal& edit, const Refusal& remove);
    // Pick lists that filter the list in Browse; locked during an entry.
    void addFilter(QWidget* filter) { m_filters << filter; }
    QList<EntryCheck> checks;
    // The table's required value of `column` (MasterSpec::required) as a check of the list above, so
    // that the list keeps its order; the rule is the one every write checks again.
    EntryCheck requiredCheck(const QString& column) const;
    QList<EntryDuplicate> duplicates;
    QList<EntryValue> values;

    // A text box's text as stored: trimmed, each CR LF pair removed (or, with `blank`, a blank).
    static QString stored(const QLineEdit* box, bool blank = false);
    // Writes the box's text to the column: a line break becomes a blank in a new record and goes in
    // an update.
    void writeText(const QString& column, QLineEdit* box);

    // ---- Hooks -----------------------------------------------------------------------------------
    // The filters' condition on the table (fixed text, bound values).
    virtual BrowseCondition browseWhere() const { return {}; }
    // The list's rows; by default the list fields of every row in key order.
    virtual ListQuery listQuery() const;
    // Fills the filters at the first activation; true when that already loaded the records.
    virtual bool loadFilters() { return false; }
    // Before Cancel shows the newest record again.
    virtual void reloadFilters() {}
    // The control that takes the focus when an entry starts, and after Cancel.
    virtual QWidget* entryFocus() const = 0;
    virtual QWidget* cancelFocus() const { return nullptr; }
    // After the pattern's start of an entry (a proposed code, a focus of its own).
    virtual void entryOpened(RecordMode mode) { Q_UNUSED(mode); }
    // A refusal whose text depends on the entry, met after the duplicate rules and before the
    // write; the window checks it again within the write.
    virtual std::optional<Refusal> entryRefusal(RecordMode mode) {
        Q_UNUSED(mode);
        return std::nullopt;
    }
    // The rows written in the record's own transaction.
    virtual WithinWrite writeWithin(MasterWrite write) {
        Q_UNUSED(write);
        return {};
    }
    // The window's own delete guards beyond the usage rules: why the record may not go.
    virtual std::optional<Refusal> deleteRefusal(qint64 key) {
        Q_UNUSED(key);
        return std::nullopt;
    }
    // A refusal met inside a save, after the rollback: shown by default; the window may ask and
    // have the save tried again, or stop without a word.
    virtual RefusalAnswer answerRefusal(const Refusal& refused) {
        Q_UNUSED(refused);
        return RefusalAnswer::Show;
    }

    // ---- Services --------------------------------------------------------------------------------
    // Lays the window out: heading lbl_Caption, the labelled rows in Frame1, the buttons in Frame2,
    // the list in Frame3 (or the frames named by `frames`) and the status bar. Each row is a label
    // (name, text) and its control; a row `beside` the one before goes on its line, to the right of
    // its control. The buttons sit under the entry (across the whole window with `buttonsAcross`)
    // and never shrink below their captions. Tab and Enter take the rows' controls in order, then
    // the extras (a check box among them after the list), the buttons and the list; a row
    // `afterList` comes after the list. A date picker is one stop, at its date; its tick box is for
    // the mouse.
    struct Row {
        QString labelName;
        QString labelText;
        QWidget* field;
        bool beside = false;
        bool afterList = false;
    };
    void layOut(const QString& heading, const QList<Row>& rows, const QList<QWidget*>& extras = {},
                bool listBelow = false, const FrameNames& frames = {}, bool buttonsAcross = false);
    // A filter's choice changed in Browse: the newest record of the new filter, and the list.
    void filterChanged();
    // Shows the loading text and lets it paint.
    void showLoading();
    // What the main window's search list returned last (empty when nothing was chosen).
    static QString searchedValue();

    QList<StartCheck> startChecks() const override { return m_master.preconditions; }
    void firstActivation() override;

    BrowseQuery browseQuery() const override;
    void showRecord() override;
    void clearFields() override;
    void setFieldsEditable(bool editable) override;
    std::optional<qint64> save(RecordMode mode) override;
    void saved(RecordMode mode) override;
    bool mayAskEdit() override;
    bool mayDelete(qint64 key) override;
    bool remove(qint64 key) override;
    void entryStarted(RecordMode mode) override;
    void cancelled() override;
    void refreshList() override;
    void moved(qint64 code) override;
    void modeChanged(RecordMode mode) override;

private:
    // The buttons in Frame2: on one line, or the record buttons on a line above the others.
    void layOutButtons(QFrame* frame, bool fullWidth);
    MasterTable masterTable() const;
    QList<MasterValue> valuesFor(RecordMode mode) const;
    QList<DuplicateRule> duplicatesFor(RecordMode mode) const;
    void rowChanged(int row);
    void rowClicked(int row);
    void showListRow(int row);
    void selectKey(qint64 key);
    void selectRow(int row);
    void paintRow(int row, bool painted);

    struct ProtectedTitle {
        QLineEdit* box = nullptr;
        QString title;
        Refusal edit;
        Refusal remove;
    };
    bool isProtected() const;

    MasterSpec m_master;
    ProtectedTitle m_protected;
    QList<QWidget*> m_filters;
    QTableWidget* m_grid = nullptr;
    QLabel* m_caption = nullptr;
    int m_painted = -1;
    bool m_selecting = false;
};

} // namespace frame
