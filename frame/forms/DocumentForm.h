#pragma once
// The base of the document windows: a header, a line strip (the controls where one line is typed,
// then Add), a grid of the lines and their totals, over a store that loads and writes the document.
// The record flows (modes, New/Save, Edit/Update, Delete, Close/Cancel, navigation, the questions
// and the unload guard) are RecordForm's; a document adds:
//
//   layout         layOutDocument(): the window's header above the lines frame (strip, grid) and
//                  the totals, then New, Edit, Delete, Print, the print options, the navigation
//                  buttons, Search and Close, and the status panel. Tab order runs the same way.
//   lines          Add (or Enter in the strip's last field): validateLine(), stripCells() into the
//                  grid, the totals, clearLine(). A double click on a line during an entry takes it
//                  back into the strip (takeBackLine()), once the strip is empty.
//   showing        clearHeader() with the grid and totals emptied; showHeader(), the buttons by the
//                  rights and recordEditable(), then the store's lines.
//   writes         the store's insert, update and remove; a refusal before the write keeps the
//                  entry open, one inside it browses again (RecordForm::refusedWrite()).
//   the grid       stands where the DocumentSpec places it for the mode; the strip shows only in an
//                  entry.
//   browse strip   the pieces the DocumentSpec's BrowseStrip switches on: the session list
//                  (dbc_Session; with `sessionBrowses`, choosing a session browses its documents), the
//                  number box (txt_VNo) and Go (cmd_GO: findByNumber(), then the document or "Sorry..
//                  Voucher No Not Found..."), the print style list (cbo_PrintStyle) and the auto-print
//                  check (chk_AutoPrint) beside Print or before the totals. Search opens
//                  openSearchWindow() and shows its choice once the window has gone. The window places
//                  the session list, the number box and Go in its header.
#include "frame/forms/RecordForm.h"
#include "platform/db/Currency.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace report {
class Report;
}

namespace db {
class Recordset;
}

namespace ui {
class DataCombo;
}

namespace frame {

enum class Sessions; // FormHelpers.h

// A grid column: caption, width in twips (0 hides it) and alignment in the grid's codes (1 left,
// 4 centre, 7 right).
struct GridColumn {
    QString caption{};
    int widthTwips = 0;
    int align = 1;
};

// A field of the line strip: its caption above it and its share of the strip's spare width.
struct StripField {
    QString caption{};
    QWidget* control = nullptr;
    int stretch = 0;
};

// A total under the grid: a disabled box named `name` that sums the amounts of `column` over the
// lines `counts` accepts (every line when it is empty).
struct LineTotal {
    QString name{};
    QString caption{};
    int column = 0;
    std::function<bool(const QStringList& cells)> counts{};
};

// With at least `from` grid rows (header row included), the row `rows - back` goes to the top of
// the view; `from` 0: the grid stays where it is.
struct GridScroll {
    int from = 0;
    int back = 0;
};

// Where the grid stands inside the lines frame, in twips, and how it scrolls when it is placed.
struct LinesPlace {
    int top = 0;
    int height = 0;
    GridScroll scroll{};
};

// When the auto-print check is open: always, only while browsing, or only while browsing a set that
// holds a document.
enum class AutoPrintOpens { Always, InBrowse, InBrowseWithDocument };

// The browse strip's pieces the base makes (see above).
struct BrowseStrip {
    bool session = false;
    bool sessionBrowses = false;
    bool number = false; // the number box and Go
    bool printStyle = false;
    QString printStyleCaption{}; // a caption before the list; empty: none
    bool autoPrint = false;
    bool autoPrintByTotals = false; // the check at the head of the totals' row instead of beside Print
    AutoPrintOpens autoPrintOpens = AutoPrintOpens::Always;
    QString findFailure{}; // a failed look-up's message; empty: RecordSpec::readFailure
};

class SearchWindowBase;

struct DocumentSpec {
    BrowseStrip strip{};
    QList<GridColumn> columns{};
    QList<LineTotal> totals{};
    int gridHeaderScale = 130; // the header row's height, in percent of its natural height
    int linesFrameTwips = 6260;
    int stripHeightTwips = 700;
    LinesPlace browsing{}; // the strip is hidden and the grid takes its place
    LinesPlace entering{};
    GridScroll appended{};  // after any line came into the grid (loaded or added)
    GridScroll added{};     // after Add
    GridScroll takenBack{}; // after a line was taken back into the strip
    // Search works in Browse also when the set is empty (it finds documents outside the set).
    bool searchesOutsideSet = false;
    // Taking a line back: a single click instead of a double click, and what a strip still holding
    // an entry answers.
    bool takeBackOnClick = false;
    QString takeBackRefusal = QStringLiteral("First Clear the above entry....");
    // The strip field in which Enter adds the line; -1: the last one.
    int addOnEnterField = -1;
    // A cancelled entry goes back to the newest document of the browse set, not the one shown before.
    bool cancelShowsNewest = false;
    // False for a document whose lines come from elsewhere (an import) and are edited in the grid:
    // the strip with Add and Clear never shows.
    bool hasLineStrip = true;
    // A document of fixed fields in its header and no lines: the lines frame and the totals are not
    // shown, and the header takes their room.
    bool lineGrid = true;
};

// A line of the grid: the texts its cells show, and the window's own line as values (empty for a
// window that reads its lines from the texts). A window with values saves and takes back those.
struct GridLine {
    QStringList cells{};
    QVariant value{};
};

// Lines as a grid shows them (`cells` of each), each kept with its values.
template <typename Line, typename Cells> QList<GridLine> gridLinesOf(const QList<Line>& lines, Cells cells) {
    QList<GridLine> out;
    for (const Line& line : lines)
        out.append({cells(line), QVariant::fromValue(line)});
    return out;
}

// The documents a form shows and writes. It reads the entry from its form; every call may throw
// db::DbError, after the rollback. An update and a delete get the change count the document was
// shown with, and refuse one that another workstation changed or deleted since (WriteAnswer::lost,
// with changedMeanwhile() for a change).
class DocumentStore {
public:
    virtual ~DocumentStore() = default;
    // The document's lines as grid rows.
    virtual QList<QStringList> load(qint64 id) = 0;
    // The same with their values; by default load()'s rows without values.
    virtual QList<GridLine> loadLines(qint64 id);
    virtual WriteAnswer insert() = 0;
    virtual WriteAnswer update(qint64 id, qint64 seenChanges) = 0;
    // Why the document was not deleted; nothing when it was.
    virtual std::optional<Refusal> remove(qint64 id, qint64 seenChanges) = 0;
};

// A store of the window's own calls (each may throw db::DbError, as the store's).
class CallStore : public DocumentStore {
public:
    struct Calls {
        std::function<QList<QStringList>(qint64 id)> load;
        std::function<WriteAnswer()> insert;
        std::function<WriteAnswer(qint64 id, qint64 seenChanges)> update;
        std::function<std::optional<Refusal>(qint64 id, qint64 seenChanges)> remove;
    };
    explicit CallStore(Calls calls) : m_calls(std::move(calls)) {}
    QList<QStringList> load(qint64 id) override { return m_calls.load(id); }
    WriteAnswer insert() override { return m_calls.insert(); }
    WriteAnswer update(qint64 id, qint64 seenChanges) override { return m_calls.update(id, seenChanges); }
    std::optional<Refusal> remove(qint64 id, qint64 seenChanges) override {
        return m_calls.remove(id, seenChanges);
    }

private:
    Calls m_calls;
};

// ---- What a document window starts from -------------------------------------------------------------

// The three specs of a document window.
struct DocumentWindow {
    FormSpec form;
    RecordSpec record;
    DocumentSpec document;
};
// The document windows' common start: the rights key, the width, flags and background, the record
// texts (no title on the edit question, "Record:n/m"), the change count every document and voucher
// header keeps (ChangeCount), and the session list, the number with Go and auto print in the browse
// strip.
DocumentWindow documentWindow(const QString& menuKey, int widthTwips);

class DocumentForm : public RecordForm {
    Q_OBJECT
public:
    QTableWidget* grid() const { return m_grid; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* clearLineButton() const { return m_clearLine; }
    // The browse strip's pieces (nullptr when the DocumentSpec leaves them out).
    ui::DataCombo* sessionList() const { return m_session; }
    QLineEdit* numberBox() const { return m_number; }
    QPushButton* goButton() const { return m_go; }
    QComboBox* printStyleList() const { return m_printStyle; }
    QCheckBox* autoPrintCheck() const { return m_autoPrint; }
    // The chosen document of the search window; shown once the window has gone, in Browse only.
    virtual void searchChoiceMade(qint64 id);
    // The grid's cells of line `row`, and every line.
    QStringList lineCells(int row) const;
    // The values line `row` was added or loaded with (empty when it has none), and every line's as
    // `Line` (one without values reads as Line{}).
    QVariant lineValue(int row) const;
    int lineCount() const;
    template <typename Line> QList<Line> lineValues() const {
        QList<Line> out;
        for (int r = 0; r < lineCount(); ++r)
            out << lineValue(r).template value<Line>();
        return out;
    }
    QList<QStringList> lines() const;

    // A number box refuses the key: a character after which the text would not read as a number,
    // and always the blank, '+', ',', '-' and '$'; Backspace, Enter, navigation keys and the editing
    // keys (Ctrl+A, C, V, X, Z) pass.
    static bool refusesNumberKey(const QLineEdit* box, const QKeyEvent* key);

protected:
    // Makes cmd_Print, cmd_Search, the navigation buttons and the status panel. The buttons follow
    // the rights on the window's menu key (FormSpec::menuKey).
    DocumentForm(FormSpec spec, RecordSpec record, DocumentSpec document, QWidget* parent);
    DocumentForm(DocumentWindow window, QWidget* parent);

    // ---- Building -------------------------------------------------------------------------------

    // The parent of the strip's fields; create them on it, after the header's controls.
    QWidget* lineStrip() const { return m_strip; }
    QGridLayout* stripLayout() const { return m_stripLayout; }
    // Lays the window out (see above). Call once, when the header, the strip's fields and the print
    // options (shown beside Print) exist.
    // `charges`, when given, stands under the line totals (a document's charges and net amounts).
    void layOutDocument(QWidget* header, const QList<StripField>& strip, const QList<QWidget*>& printOptions,
                        QWidget* charges = nullptr);

    // Where the lines frame (strip and grid) stands: by default the frame itself; a window may put
    // it on a page of its own beside other pages and answer what holds them.
    virtual QWidget* placeLines(QWidget* linesFrame) { return linesFrame; }

    // ---- Hooks: lines ---------------------------------------------------------------------------

    // The strip's line is complete and allowed; false after saying why.
    virtual bool validateLine() = 0;
    virtual QStringList stripCells() const = 0;
    // The strip's line as values, kept with its row; by default none.
    virtual QVariant stripValue() const { return {}; }
    virtual void clearLine() = 0;
    // Whether the strip holds nothing typed.
    virtual bool stripEmpty() const = 0;
    // Puts a line's cells back into the strip.
    virtual void takeBackLine(const QStringList& cells) = 0;
    // Puts a line back into the strip; by default its cells (takeBackLine()).
    virtual void takeBack(const GridLine& line) { takeBackLine(line.cells); }
    // The amount a cell's text stands for, in the totals.
    virtual db::Currency cellAmount(const QString& text) const;
    // After the line totals were summed again: the totals the window derives from them.
    virtual void totalsRecalculated() {}
    // A double click on a line (a single click with takeBackOnClick); by default, during an entry,
    // the line goes back into the strip once the strip is empty.
    virtual void lineDoubleClicked();

    // ---- Hooks: records -------------------------------------------------------------------------

    virtual DocumentStore& store() = 0;
    // Empties the header and the strip (the base empties the grid and the totals).
    virtual void clearHeader() = 0;
    // Shows navigation().Records' row in the header (the base loads the lines); by default the
    // bindings.
    virtual void showHeader() { showBindings(); }
    // Whether the shown document may be edited and deleted.
    virtual bool recordEditable() const { return true; }
    // A new entry's defaults, after the fields were emptied and opened.
    virtual void newRecordDefaults() {}
    // The control a new entry starts in; nullptr: the strip's first field.
    virtual QWidget* newRecordFocus() const { return nullptr; }
    // After a write was shown in Browse; by default a new document is printed when Auto Print is
    // ticked (autoPrintNew() with printDocument()).
    virtual void written(RecordMode mode);
    // By default Print prints the shown document with the button held off (printWithButtonHeld()).
    virtual void printClicked();
    // The shown document's print, in the chosen style; by default none.
    virtual void printDocument() {}
    // By default opens openSearchWindow() and takes its choice (searchChoiceMade()).
    virtual void searchClicked();
    virtual SearchWindowBase* openSearchWindow() { return nullptr; }
    // Go: the document numbered `number` in the browse strip's session; nothing when there is none.
    // `number` is whole and positive: Go refuses any other before asking. May throw db::DbError.
    virtual std::optional<qint64> findByNumber(double number) {
        Q_UNUSED(number);
        return std::nullopt;
    }

    // ---- Keys of the window's own controls -------------------------------------------------------

    // The form sees the events of `controls` (nullptr passed over): a number box among them refuses
    // a key that would not make a number (refusesNumberKey()), then keyPressed() may take the key
    // (and with it the control's routeEnter()); a list left with nothing chosen forgets what was
    // typed into it. A window overriding eventFilter() calls the base's.
    void watchKeys(const QList<QWidget*>& controls);
    void refuseNonNumbers(const QList<QLineEdit*>& boxes);
    // A key pressed in a watched control, after the number boxes' check: true takes it.
    virtual bool keyPressed(QWidget* control, QKeyEvent* key) {
        Q_UNUSED(control);
        Q_UNUSED(key);
        return false;
    }
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- Services -------------------------------------------------------------------------------

    // The session the browse set is filtered on (null: none), and taking it from the session list.
    QVariant browseSession() const { return m_browseSession; }
    void followSessionList();
    // Fills the session list (SessionID, SessionTitle) without its signals and chooses its first row.
    void fillSessions(const db::Recordset& rows);
    // The same with every session, the newest first, or with the sessions given.
    void fillSessions();
    void fillSessions(Sessions sessions);
    // A window's first showing: says it is loading, runs `fillLists`, then browses the chosen
    // session's documents from the newest.
    void showNewestAfter(const std::function<void()>& fillLists);
    // A new entry's number: the current session chosen, the newest document fetched and `next` of the
    // session written into the number box. Nothing when it could not be read (reported with `failure`).
    std::optional<QString>
    newNumber(const std::function<qint64(int sessionId)>& next,
              const QString& failure = QStringLiteral("The next voucher number could not be read."));
    // Chooses the session in the list without its signals and browses by it from now on.
    void chooseSession(const QVariant& sessionId);
    // Print's flow: the button held off while `print` runs, then on as Browse, a row and the rights
    // allow.
    void printWithButtonHeld(const std::function<void()>& print);
    // After a save shown in Browse: `print` for a new document when Auto Print is ticked and the rights
    // allow it.
    void autoPrintNew(RecordMode mode, const std::function<void()>& print);
    // Fills the print style list, chooses `preferred` (else the first) and sets the auto-print check.
    void setPrintOptions(const QStringList& styles, const QString& preferred, bool autoPrint);
    // Go (what cmd_GO does).
    void goClicked();
    QLineEdit* totalBox(int index) const { return m_totalBoxes.value(index); }
    void appendLine(const QStringList& cells, const QVariant& value = {});
    // Line `row` shows `cells` and keeps `value` from now on (a line edited in place in the grid).
    void replaceLine(int row, const QStringList& cells, const QVariant& value);
    void recalcTotals();
    // Places the grid for the mode and shows the strip only in an entry.
    void arrangeForMode();
    // Adds the strip's line (what Add does).
    void addLine();
    // The document's print: the report `make` answers (null: no rows, "No Data Found To Preview
    // Report...."), printed at once or shown in a new viewer; a failure to make it is reported with
    // `failure`.
    void printOrPreview(const std::function<std::unique_ptr<report::Report>()>& make, bool atOnce,
                        int zoomPercentIfWide, const QString& failure);
    // The same, printed at once when Auto Print is ticked.
    void printOrPreview(const std::function<std::unique_ptr<report::Report>()>& make, int zoomPercentIfWide,
                        const QString& failure);

    // ---- Services: a first showing that a database error ends -------------------------------------

    // As showNewestAfter(), but a database error reaches the caller: the first activation then closes
    // the window with FormSpec::openFailure.
    void openNewestAfter(const std::function<void()>& fillLists);
    // The number box takes `next` of the session chosen in the list, as newNumber() does without
    // choosing the current session or fetching.
    std::optional<QString>
    nextNumber(const std::function<qint64(int sessionId)>& next,
               const QString& failure = QStringLiteral("The next voucher number could not be read."));
    // The session list shows the document's session, keeps it when the fields are emptied and never
    // opens.
    void bindSessionShown();

    // ---- EntryForm: a document window coming to the front takes the focus to New, when it may ------

    void laterActivation() override;
    void showEvent(QShowEvent* event) override;

    // ---- RecordForm ------------------------------------------------------------------------------

    void setStatus(const QString& text) override;
    void clearFields() final;
    void showRecord() final;
    std::optional<qint64> save(RecordMode mode) final;
    void saved(RecordMode mode) final;
    bool remove(qint64 key) final;
    void entryStarted(RecordMode mode) override;
    void cancelled() override;
    // A window that overrides it calls the base first.
    void modeChanged(RecordMode mode) override;
    void enterPressed(QWidget* control) override;

private:
    QWidget* buildTotals(QWidget* charges);
    QWidget* buildButtonStrip(const QList<QWidget*>& printOptions);
    void setTabChain(QWidget* charges);
    QList<QWidget*> buttonChain() const;
    // The grid rows counted with its header row, as the scroll rules count them.
    int gridRows() const;
    void scroll(const GridScroll& rule);
    void buildBrowseStrip();
    void sessionChanged();

    DocumentSpec m_document;
    QString m_readFailure;
    QList<StripField> m_fields;
    QWidget* m_strip = nullptr;
    QGridLayout* m_stripLayout = nullptr;
    QFrame* m_linesFrame = nullptr;
    QTableWidget* m_grid = nullptr;
    QList<QLineEdit*> m_totalBoxes;
    QList<QWidget*> m_printOptions;
    QPushButton* m_add = nullptr;
    QPushButton* m_clearLine = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_search = nullptr;
    QLabel* m_statusPanel = nullptr;
    ui::DataCombo* m_session = nullptr;
    QLineEdit* m_number = nullptr;
    QPushButton* m_go = nullptr;
    QComboBox* m_printStyle = nullptr;
    QCheckBox* m_autoPrint = nullptr;
    QLabel* m_printStyleCaption = nullptr;
    QVariant m_browseSession;
    QPointer<QWidget> m_searchWindow;
    QSet<QObject*> m_keyControls;
    QSet<QObject*> m_numberBoxes;
    QPointer<QWidget> m_lastBeforeButtons; // the last box of the lines, the totals and the charges
    bool m_buttonsChained = false;
};

} // namespace frame
