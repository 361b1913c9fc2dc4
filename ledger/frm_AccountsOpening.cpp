/*
 * Shows the openings of one session in a grid and lets those of the current session be typed over
 * and saved together. Choosing a session drives the display: sessionChosen loads m_nav, refresh
 * decides whether editing is allowed, LoadOpeningGrid fills the rows and ComputeOpeningTotals adds
 * them up. m_mode separates Browse from Edit, and setMode switches the buttons with it. In Edit
 * one line editor floats over the clicked Debit or Credit cell; its text reaches the grid through
 * Enter, and UpdateOpeningBalances sends what the cells hold.
 */
#include "ledger/frm_AccountsOpening.h"

#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "ledger/OpeningWindows.h"
#include "ledger/core/OpeningBalances.h"
#include "ledger/core/Sessions.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/TypingLimit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ledger {

namespace {

constexpr int kEditorLength = 18;

// A plain unsigned decimal as the editor accepts it while it is typed ("12", "12.", ".5").
bool isNumberText(const QString& text) {
    // The last alternative accepts a lone point, which is needed because .5 is typed one key at a
    // time. A second point fails: 1.2 matches, 1.2. does not. An empty text doesn't match either.
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+|\\.)$"));
    return number.match(text).hasMatch();
}

QTableWidgetItem* cellItem(const QString& text, const QTableWidget* grid, int column) {
    auto* item = new QTableWidgetItem(text);
    // Cells take their alignment from the number kept under UserRole in the column's header item,
    // so the header has to be set before rows are filled. Without a header item the default
    // alignment stays.
    if (const QTableWidgetItem* header = grid->horizontalHeaderItem(column))
        item->setTextAlignment(Qt::Alignment(header->data(Qt::UserRole).toInt()));
    return item;
}

frame::FormSpec openingBalancesSpec() {
    frame::FormSpec spec{QStringLiteral("frm_AccountsOpening"),
                         QString(60, QLatin1Char(' ')) + QStringLiteral("Accounts Opening Balances"), 9300,
                         7900};
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("formGraphicsMedium");
    spec.openFailure = QStringLiteral("The Opening Balances could not be Loaded.");
    return spec;
}

} // namespace

frm_AccountsOpening::frm_AccountsOpening(QWidget* parent) : EntryForm(openingBalancesSpec(), parent) {
    buildControls();
}

void frm_AccountsOpening::buildControls() {
    QLabel* heading = frame::MakeHeading(this, QStringLiteral("Accounts Opening Balances"));

    m_session = new QComboBox(this);
    m_session->setObjectName(QStringLiteral("dbc_Session"));
    auto* sessionLabel = new QLabel(QStringLiteral("Session :"), this);
    sessionLabel->setBuddy(m_session);
    m_orderBy = new QCheckBox(QStringLiteral("Order By Account No"), this);
    m_orderBy->setObjectName(QStringLiteral("Chk_OrderBy"));

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    // The table's own editing is off; amounts are changed through m_editor, which opens in Edit
    // mode and over two columns only.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setDefaultSectionSize(ui::twipsToPixels(1700));
    m_grid->horizontalHeader()->setMinimumHeight(m_grid->verticalHeader()->defaultSectionSize() * 13 / 10);
    m_grid->setWordWrap(true);
    // The headings have to stand in the order of the Col constants, because the row code reaches
    // its cells through them.
    frame::SetGridHeader(m_grid, {QStringLiteral("ID"), 0, 1, QStringLiteral("Account No"), 1000, 4,
                                  QStringLiteral("Account Title"), 3800, 1, QStringLiteral("Debit"), 1700, 4,
                                  QStringLiteral("Credit"), 1700, 4});

    // A child of the viewport and not of the grid: visualItemRect gives viewport coordinates, so
    // openEditor can use them as they are.
    m_editor = new QLineEdit(m_grid->viewport());
    m_editor->setObjectName(QStringLiteral("txt_Grid"));
    m_editor->setMaxLength(kEditorLength);
    m_editor->setAlignment(Qt::AlignCenter);
    m_editor->setFrame(false);
    m_editor->hide();

    const auto totalBox = [this](const QString& name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    };
    m_netDebit = totalBox(QStringLiteral("txt_NetDebit"));
    m_netCredit = totalBox(QStringLiteral("txt_NetCredit"));

    const auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(true);
        return b;
    };
    m_edit = button(QStringLiteral("cmd_Edit"), QStringLiteral("&Edit"));
    m_update = button(QStringLiteral("cmd_Update"), QStringLiteral("&Update"));
    m_print = button(QStringLiteral("cmd_Print"), QStringLiteral("&Print"));
    m_close = button(QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
    m_update->hide();

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("stb_Message"));
    m_status->setSizeGripEnabled(false);
    m_statusPanel = new QLabel(m_status);
    m_statusPanel->setObjectName(QStringLiteral("stb_Message_Panel1"));
    m_status->addWidget(m_statusPanel, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(sessionLabel);
    top->addWidget(m_session, 1);
    top->addSpacing(ui::twipsToPixels(600));
    top->addWidget(m_orderBy);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Total Debit :"), this));
    totals->addWidget(m_netDebit);
    totals->addWidget(new QLabel(QStringLiteral("Total Credit :"), this));
    totals->addWidget(m_netCredit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_edit, m_update, m_print, m_close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ui::twipsToPixels(180), ui::twipsToPixels(120), ui::twipsToPixels(180), 0);
    layout->addWidget(heading);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    setTabOrder(m_session, m_orderBy);
    setTabOrder(m_orderBy, m_grid);
    setTabOrder(m_grid, m_edit);
    setTabOrder(m_edit, m_update);
    setTabOrder(m_update, m_print);
    setTabOrder(m_print, m_close);

    m_editor->installEventFilter(this);

    connect(m_session, &QComboBox::currentIndexChanged, this, [this] {
        // FillCombo changes the index several times while it builds the list; m_filling keeps
        // those steps from each loading a session.
        if (!m_filling)
            sessionChosen();
    });
    // Connected to clicked, which setChecked doesn't emit, so ticking the box in firstActivation
    // doesn't load the grid before a session is chosen.
    connect(m_orderBy, &QCheckBox::clicked, this, &frm_AccountsOpening::LoadOpeningGrid);
    connect(m_grid, &QTableWidget::cellClicked, this, &frm_AccountsOpening::gridClicked);
    // The editor doesn't move with the cells, so any scrolling closes it; otherwise it would lie
    // over a different row than the one it writes to.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &frm_AccountsOpening::hideEditor);
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &frm_AccountsOpening::hideEditor);
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Text can also arrive without passing the key filter, for instance by a paste from the
        // context menu. A negative amount becomes 0; the signal this sets off finds nothing below
        // zero and ends there.
        if (ledger::amountFromText(text) < db::Currency())
            m_editor->setText(QStringLiteral("0"));
    });
    connect(m_edit, &QPushButton::clicked, this, &frm_AccountsOpening::editClicked);
    connect(m_update, &QPushButton::clicked, this, &frm_AccountsOpening::UpdateOpeningBalances);
    connect(m_print, &QPushButton::clicked, this, &frm_AccountsOpening::printClicked);
    connect(m_close, &QPushButton::clicked, this, &frm_AccountsOpening::closeClicked);
}

QString frm_AccountsOpening::statusText() const {
    return m_statusPanel->text();
}

int frm_AccountsOpening::chosenSession() const {
    // 0 stands for no session chosen, so callers get a number in any case.
    return m_session->currentIndex() < 0 ? 0 : m_session->currentData().toInt();
}

QString frm_AccountsOpening::chosenSessionTitle() const {
    return m_session->currentIndex() < 0 ? QString() : m_session->currentText();
}

// ---- Activation ------------------------------------------------------------------------------

QList<frame::StartCheck> frm_AccountsOpening::startChecks() const {
    return openingwindows::startChecks();
}

void frm_AccountsOpening::firstActivation() {
    // Runs before FillCombo, because choosing the first session there already reads
    // SessionBalances.
    ensureSessionBalances(frame::AppSettings.SessionID);
    m_statusPanel->setText(QStringLiteral("Please wait while loading Accounts Information"));
    // Set before FillCombo, so that the first load already comes sorted by account number.
    m_orderBy->setChecked(true);
    FillCombo();
    setMode(Mode::Browse);
    if (m_edit->isEnabled())
        m_edit->setFocus();
}

void frm_AccountsOpening::laterActivation() {
    if (m_edit->isEnabled() && m_edit->isVisible())
        m_edit->setFocus();
}

// ---- Session choice --------------------------------------------------------------------------

void frm_AccountsOpening::FillCombo() {
    m_filling = true;
    m_session->clear();
    for (const SessionListItem& item : sessionList())
        m_session->addItem(item.title, item.sessionId);
    // Adding to an empty combo box selects the first item by itself. Going back to -1 makes the
    // later step to 0 a real change, and only a real change emits the signal that loads the
    // session.
    m_session->setCurrentIndex(-1);
    m_filling = false;
    if (m_session->count() > 0)
        m_session->setCurrentIndex(0); // runs the session choice
}

void frm_AccountsOpening::sessionChosen() {
    // The session stays fixed while amounts are being edited, and an index of -1 names no session
    // to load.
    if (m_mode != Mode::Browse || m_session->currentIndex() < 0)
        return;
    m_nav = frame::NavigationState{};
    // Every opening refers to its account, so the session's openings are the set; the grid reads
    // the titles itself.
    m_nav.Query.Table = QStringLiteral("SessionBalances");
    m_nav.Query.Key = QStringLiteral("SessionBalancesID");
    m_nav.Query.Columns = {QStringLiteral("SessionBalancesID"), QStringLiteral("SessionID"),
                           QStringLiteral("AccountNo"),         QStringLiteral("OpeningBal"),
                           QStringLiteral("DrAmount"),          QStringLiteral("CrAmount")};
    m_nav.Query.Where = {QStringLiteral("SessionID = ?"), {chosenSession()}};
    try {
        // m_nav only tells whether the session has openings; the amounts on screen come from
        // sessionOpenings. After a failed read it is reset, so the steps below leave Edit disabled
        // and the grid empty.
        frame::NavigateRecord(m_nav, frame::kNavNewest);
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Opening Balances could not be Loaded."), e);
        m_nav = frame::NavigationState{};
    }
    // Has to come before refresh: this sets Edit by whether there are rows, and refresh then
    // narrows it to the current session. The other way round, the openings of another session
    // could be edited.
    setBrowseButtons();
    refresh();
    m_session->setEnabled(true);
}

void frm_AccountsOpening::setBrowseButtons() {
    m_update->hide();
    m_update->setText(QStringLiteral("&Update"));
    const bool rows = m_nav.SetCount > 0;
    m_edit->setEnabled(rows);
    m_update->setEnabled(rows);
    m_print->setEnabled(true);
    m_close->setEnabled(true);
    m_close->setText(QStringLiteral("&Close"));
}

void frm_AccountsOpening::refresh() {
    hideEditor();
    m_netDebit->clear();
    m_netCredit->clear();
    m_grid->setRowCount(0);
    m_statusPanel->setText(chosenSessionTitle());
    if (!m_nav.Records.isEmpty()) {
        // Only the session in AppSettings can be edited. With session 5 current, choosing session
        // 4 fills the grid and keeps Print enabled but turns Edit off.
        const bool current = chosenSession() == frame::AppSettings.SessionID;
        m_edit->setEnabled(current);
        m_update->setEnabled(current);
        LoadOpeningGrid();
    }
}

void frm_AccountsOpening::LoadOpeningGrid() {
    hideEditor();
    // Stays empty when the read fails, so the code below then clears the grid and the totals
    // instead of leaving the rows of an earlier session under a new title.
    QList<OpeningLine> lines;
    try {
        lines = sessionOpenings(chosenSession(),
                                m_orderBy->isChecked() ? OpeningOrder::ByAccountNo : OpeningOrder::ByTitle);
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Opening Balances could not be Loaded."), e);
    }
    m_grid->setRowCount(0);
    // Going through 0 rows first discards the old cells together with the change counts stored in
    // them.
    m_grid->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const OpeningLine& line = lines[row];
        const QString number = QString::number(line.accountNo);
        // The key column repeats the account number: account 1201 has 1201 in both.
        // UpdateOpeningBalances reads the account and its change count from this cell, so the two
        // have to stay together.
        m_grid->setItem(row, ColKey, cellItem(number, m_grid, ColKey));
        m_grid->item(row, ColKey)->setData(Qt::UserRole, line.changeCount); // written only as read
        m_grid->setItem(row, ColAccountNo, cellItem(number, m_grid, ColAccountNo));
        m_grid->setItem(row, ColTitle, cellItem(line.accountTitle, m_grid, ColTitle));
        m_grid->setItem(row, ColDebit, cellItem(line.debit.toPlainString(), m_grid, ColDebit));
        m_grid->setItem(row, ColCredit, cellItem(line.credit.toPlainString(), m_grid, ColCredit));
    }
    // Cash, bank and the first customers lead the chart: the grid starts at its first row.
    m_grid->scrollToTop();
    ComputeOpeningTotals();
}

void frm_AccountsOpening::ComputeOpeningTotals() {
    QList<QString> debits;
    QList<QString> credits;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const QTableWidgetItem* debit = m_grid->item(row, ColDebit);
        const QTableWidgetItem* credit = m_grid->item(row, ColCredit);
        // The totals are taken from the cell texts and not from the database, so amounts confirmed
        // in the editor count before they are saved. A missing cell adds an empty text, which
        // keeps both lists as long as the grid.
        debits << (debit ? debit->text() : QString());
        credits << (credit ? credit->text() : QString());
    }
    try {
        m_netDebit->setText(columnTotal(debits).toPlainString());
        m_netCredit->setText(columnTotal(credits).toPlainString());
    } catch (const db::DbError& e) { // a total past the largest amount
        // Both boxes are emptied, because the debit total may already be set when the credit total
        // fails, and one total alone would look like a finished result.
        m_netDebit->clear();
        m_netCredit->clear();
        reportDbError(QStringLiteral("The Opening Totals could not be Computed."), e);
    }
}

// ---- Modes -----------------------------------------------------------------------------------

void frm_AccountsOpening::setMode(Mode mode) {
    m_mode = mode;
    if (mode == Mode::Browse) {
        // The same narrowing as in refresh: first by whether there are rows, then by whether the
        // session is the current one. Without the second step, returning to Browse could enable
        // Edit for another session.
        setBrowseButtons();
        if (!m_nav.Records.isEmpty()) {
            const bool current = chosenSession() == frame::AppSettings.SessionID;
            m_edit->setEnabled(current);
            m_update->setEnabled(current);
        }
        m_session->setEnabled(true);
        return;
    }
    m_edit->setEnabled(false);
    m_print->setEnabled(false);
    // Locked while editing, because UpdateOpeningBalances saves under chosenSession(); a change of
    // session here would put the typed amounts under the wrong one.
    m_session->setEnabled(false);
    m_update->setText(QStringLiteral("&Update"));
    m_update->setEnabled(true);
    m_update->show();
    m_close->setText(QStringLiteral("&Cancel"));
    m_grid->setFocus();
}

void frm_AccountsOpening::editClicked() {
    if (m_nav.Records.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Select The Proper Record."), ui::MsgButtons::OK,
                   ui::MsgIcon::Information, QStringLiteral("Edit Validation"));
        return;
    }
    // No is the default button, so pressing Enter by habit doesn't start an edit.
    if (ui::MsgBox(QStringLiteral("Are you sure you want to Edit this Record..."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information, {}, ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return;
    setMode(Mode::Edit);
}

void frm_AccountsOpening::closeClicked() {
    // One button serves two purposes: in Browse it closes the window, in Edit it carries the
    // Cancel caption and gives up the changes after a question.
    if (m_mode == Mode::Browse) {
        close();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Cancel the Current Voucher???"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Question, QStringLiteral("Voucher Cancellation"),
                   ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return;
    // The mode goes back first, then refresh reads the stored openings again, which is what
    // removes the typed amounts from the grid.
    setMode(Mode::Browse);
    refresh();
    m_session->setEnabled(true);
    m_close->setFocus();
}

void frm_AccountsOpening::closeEvent(QCloseEvent* event) {
    // Covers the ways of closing that don't go through the Close button. The event is ignored in
    // Edit mode, so unsaved amounts can't be lost by closing the window.
    if (m_mode == Mode::Edit) {
        ui::MsgBox(QStringLiteral("Current Entry Must be Save or Cancel ? "), ui::MsgButtons::OK,
                   ui::MsgIcon::Information);
        event->ignore();
        return;
    }
    EntryForm::closeEvent(event);
}

void frm_AccountsOpening::UpdateOpeningBalances() {
    if (m_mode != Mode::Edit)
        return;
    // Closes the editor without taking over its text: what is saved are the cells, and a cell
    // changes only through Enter.
    hideEditor();
    QList<OpeningEntry> lines;
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const auto text = [&](int column) {
            const QTableWidgetItem* item = m_grid->item(row, column);
            return item ? item->text() : QString();
        };
        const QTableWidgetItem* key = m_grid->item(row, ColKey);
        // The count stored when the row was read goes back with the amounts, so the save can tell
        // whether the opening has changed since. A cell without a count sends nullopt and not 0,
        // which keeps no count apart from a count of zero.
        const QVariant seen = key ? key->data(Qt::UserRole) : QVariant();
        lines << OpeningEntry{text(ColKey).toLongLong(), amountFromText(text(ColDebit)),
                              amountFromText(text(ColCredit)),
                              seen.isValid() ? std::optional<qint64>(seen.toLongLong()) : std::nullopt};
    }
    QString failure;
    bool failed = false;
    frame::WriteAnswer answer;
    {
        // The inner block ends the busy scope before any message is shown. The error is therefore
        // only noted inside, with its text copied, since the exception is gone once the catch
        // block ends.
        const frame::BusyScope scope = busy();
        try {
            answer = updateSessionOpenings(chosenSession(), lines);
        } catch (const db::DbError& e) {
            failed = true;
            failure = e.message();
        }
    }
    if (failed) {
        // The typed values stay in the grid, so the user can try again or cancel.
        reportDbError(QStringLiteral("The Opening Balances could not be Updated; nothing has been saved."),
                      failure);
        return;
    }
    // A refusal leaves the window in Edit with the typed amounts, so they can be corrected and
    // sent again. A lost answer goes on below: it is shown, then the window returns to Browse and
    // reads the openings anew.
    if (answer.refused) {
        showRefusal(*answer.refused);
        return;
    }
    if (answer.lost)
        showRefusal(*answer.lost); // then shown as they now stand
    setMode(Mode::Browse);
    m_session->setEnabled(true);
    refresh();
}

void frm_AccountsOpening::printClicked() {
    // Disabled while the printing call runs, so it can't be started twice. Afterwards the mode
    // decides, because Print is off in Edit.
    m_print->setEnabled(false);
    openingwindows::printOpenings(this, chosenSession(), chosenSessionTitle(),
                                  QStringLiteral("Dated: ") + shortDate(frame::AppSettings.WorkingDate));
    m_print->setEnabled(m_mode == Mode::Browse);
}

// ---- The cell editor -------------------------------------------------------------------------

void frm_AccountsOpening::gridClicked(int row, int column) {
    // Closes the editor over the cell used before, on a click in any column. Text there that was
    // not confirmed with Enter is dropped.
    hideEditor();
    if (m_mode != Mode::Edit || m_grid->rowCount() < 1)
        return;
    if (column == ColDebit || column == ColCredit)
        openEditor(row, column);
}

void frm_AccountsOpening::openEditor(int row, int column) {
    m_grid->setCurrentCell(row, column);
    // Scrolling has to come before the editor is placed and shown: it moves the cells, so the
    // rectangle taken below would be out of date, and a scroll with the editor visible would close
    // it at once.
    m_grid->scrollToItem(m_grid->item(row, column));
    m_editRow = row;
    m_editColumn = column;
    m_editor->setGeometry(m_grid->visualItemRect(m_grid->item(row, column)));
    const QTableWidgetItem* item = m_grid->item(row, column);
    m_editor->setText(item ? item->text() : QString());
    // The whole amount is selected, so typing replaces it.
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus();
}

void frm_AccountsOpening::hideEditor() {
    if (m_editor && m_editor->isVisible()) {
        // -1 marks that no cell is being edited; editorEnter tests for it before it writes. The
        // typed text is not copied to the grid here.
        m_editRow = -1;
        m_editColumn = -1;
        m_editor->hide();
    }
}

void frm_AccountsOpening::editorEnter() {
    if (m_grid->rowCount() < 1 || m_editRow < 0)
        return;
    // Kept in locals, because hideEditor resets the members to -1 and the next cell is worked out
    // after that.
    const int row = m_editRow;
    const int column = m_editColumn;
    if (QTableWidgetItem* item = m_grid->item(row, column))
        item->setText(m_editor->text());
    ComputeOpeningTotals();
    hideEditor();
    // Enter walks through the amounts like a form. With two rows it goes from Debit to Credit in
    // row 0, then Debit and Credit in row 1, and from the last Credit to the Update button.
    if (column == ColDebit) {
        openEditor(row, ColCredit);
    } else if (row + 1 < m_grid->rowCount()) {
        openEditor(row + 1, ColDebit);
    } else if (m_update->isEnabled() && m_update->isVisible()) {
        m_update->setFocus();
    }
}

bool frm_AccountsOpening::editorKeyRefused(const QString& typed) const {
    static const QString alwaysRefused = QStringLiteral(" +,-$");
    // Backspace and other control keys carry no printable character and pass, so the editor can
    // still handle them.
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    if (alwaysRefused.contains(typed))
        return true;
    // Tests the text as it would read with the key added: 12 followed by a point gives 12. and
    // passes, while a second point or a letter breaks the pattern and is refused.
    return !isNumberText(m_editor->text() + typed);
}

bool frm_AccountsOpening::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (frame::isEnter(key)) {
                editorEnter();
                // Returning true ends the key here. Passed on, Enter would reach the editor and
                // the form as well, after the focus has already moved to the next cell.
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // Escape leaves the cell as it was: the editor closes without writing, and the
                // focus goes back to the grid so the keyboard stays usable.
                hideEditor();
                m_grid->setFocus();
                return true;
            }
            if (ui::typesText(key) && editorKeyRefused(key->text()))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the editor in another way, such as by Tab or a click elsewhere, drops the
            // typed text like Escape does. The event still goes on to the base class and the
            // editor.
            hideEditor();
        }
    }
    return EntryForm::eventFilter(watched, event);
}

} // namespace ledger
