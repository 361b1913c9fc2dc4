/*
 * Lets the user browse sessions, correct one, or start a new one, on top of the record handling in
 * RecordForm. The grid and the entry fields are filled separately: refreshList reads the whole
 * table into the grid, while showRecord copies the record held by navigation() into the fields. A
 * click in the grid takes the id from its first column and fetches that record. Saving checks the
 * entry first, then either updates the shown session or starts a new one; a new session also
 * reloads the application settings and ends with the window closing. Database errors on the click,
 * the check, the new session and the reload are reported here.
 */
#include "ledger/frm_SessionClosing.h"

#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "frame/core/MasterRecords.h"
#include "ledger/core/Sessions.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ledger {

namespace {

constexpr int kTitleLength = 50; // SessionInfo.SessionTitle
const QString kDateFormat = QStringLiteral("dd-MMM-yyyy");

frame::FormSpec sessionsSpec() {
    frame::FormSpec spec{QStringLiteral("frm_SessionClosing"), QStringLiteral(" Sessions Information")};
    spec.flags = Qt::WindowFlags();
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("formGraphicsLarge");
    spec.openFailure = QStringLiteral("The Sessions could not be Read.");
    return spec;
}

frame::RecordSpec sessionsRecords() {
    frame::RecordSpec spec;
    spec.deletes = false; // sessions are not deleted here
    spec.readFailure = QStringLiteral("The Sessions could not be Read.");
    spec.saveFailure = QStringLiteral("The Session could not be Saved.");
    spec.changeCount = frame::kChangeCount;
    return spec;
}

} // namespace

frm_SessionClosing::frm_SessionClosing(QWidget* parent)
    : RecordForm(sessionsSpec(), sessionsRecords(), parent) {
    buildControls();
}

void frm_SessionClosing::buildControls() {
    auto* heading = new QLabel(QStringLiteral("Sessions Information"), this);
    heading->setObjectName(QStringLiteral("lbl_Caption"));

    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("txt_SessionTitle"));
    m_title->setMaxLength(kTitleLength);
    m_dateFrom = frame::MakeDateBox(this, QStringLiteral("dtp_DateFrom"), true);
    m_dateTo = frame::MakeDateBox(this, QStringLiteral("dtp_DateTo"), true);
    m_current = new QCheckBox(QStringLiteral("Current"), this);
    m_current->setObjectName(QStringLiteral("Chk_CurrentSession"));
    // The box just mirrors CurrentSession: it is hidden and disabled here, and setFieldsEditable
    // leaves it out, so an entry cannot change the flag through it.
    m_current->setEnabled(false);
    m_current->setVisible(false);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    // The id must stay in column 0, because gridClicked reads the key to fetch from there. The
    // order here must also match the column numbers refreshList writes to.
    frame::SetGridHeader(m_grid, {QStringLiteral("id"), 0, 1, QStringLiteral("Session Title"), 2200, 1,
                                  QStringLiteral("Date From"), 1200, 4, QStringLiteral("Date To"), 1200, 4});
    m_grid->setWordWrap(true);
    // Multiplying before dividing keeps the integer arithmetic right: a hint of 25 pixels gives
    // 30, whereas 6 / 5 worked out first would be 1 and add nothing.
    m_grid->horizontalHeader()->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() * 6 / 5);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* fields = new QGridLayout;
    const auto addRow = [&](int row, const QString& name, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(name);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
    };
    addRow(0, QStringLiteral("lbl_SessionTitle"), QStringLiteral("Session Title :"), m_title);
    addRow(1, QStringLiteral("lbl_DateFrom"), QStringLiteral("Starting Date :"), m_dateFrom);
    addRow(2, QStringLiteral("lbl_DateTo"), QStringLiteral("Ending Date :"), m_dateTo);
    fields->addWidget(m_current, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {newButton(), editButton(), deleteButton(), closeButton()}) {
        button->setAutoDefault(true);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar());
    resize(ui::twipsToPixels(5400), ui::twipsToPixels(6000));

    // Every call links one pair, so the pairs must follow on from one another to give the chain
    // title, starting date, ending date, New.
    setTabOrder(m_title, m_dateFrom);
    setTabOrder(m_dateFrom, m_dateTo);
    setTabOrder(m_dateTo, newButton());
    m_title->installEventFilter(this);

    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { gridClicked(row); });
}

QWidget* frm_SessionClosing::firstFocus() const {
    return newButton();
}

void frm_SessionClosing::firstActivation() {
    setStatus(QStringLiteral("Please Wait while loading Previously Feeded data..."));
    browse(frame::kNavNewest);
    // A disabled button cannot take the focus, so it is tested after browse has run.
    if (newButton()->isEnabled())
        newButton()->setFocus();
}

bool frm_SessionClosing::eventFilter(QObject* watched, QEvent* event) {
    // Selecting the old title on entry lets typing replace it. The event still goes on to the base
    // class, so the field gets its normal focus handling.
    if (event->type() == QEvent::FocusIn && watched == m_title)
        m_title->selectAll();
    return RecordForm::eventFilter(watched, event);
}

void frm_SessionClosing::modeChanged(frame::RecordMode mode) {
    // While an entry is open the grid is locked, so a click cannot replace the fields being typed;
    // gridClicked tests the mode as well.
    m_grid->setEnabled(mode == frame::RecordMode::Browse);
}

void frm_SessionClosing::setFieldsEditable(bool editable) {
    m_title->setEnabled(editable);
    m_dateFrom->setEnabled(editable);
    m_dateTo->setEnabled(editable);
}

void frm_SessionClosing::clearFields() {
    m_title->clear();
    // Proposes a session that starts the day after the working date and runs 365 days, both ends
    // counted: a working date of 30 June 2025 gives 1 July 2025 to 30 June 2026.
    m_dateFrom->setDate(frame::AppSettings.WorkingDate.addDays(1));
    m_dateTo->setDate(frame::AppSettings.WorkingDate.addDays(365));
    m_current->setChecked(false);
}

frame::BrowseQuery frm_SessionClosing::browseQuery() const {
    frame::BrowseQuery query;
    query.Table = QStringLiteral("SessionInfo");
    query.Key = QStringLiteral("SessionID");
    // showRecord reads its values by these names, so a column it needs must be listed here.
    query.Columns = {QStringLiteral("SessionID"), QStringLiteral("SessionTitle"),
                     QStringLiteral("SessionFrom"), QStringLiteral("SessionTo"),
                     QStringLiteral("CurrentSession")};
    return query;
}

void frm_SessionClosing::showRecord() {
    const db::Recordset& rs = navigation().Records;
    const QDate from = rs.date(QStringLiteral("SessionFrom"));
    const QDate to = rs.date(QStringLiteral("SessionTo"));
    m_title->setText(rs.text(QStringLiteral("SessionTitle")));
    // QDateEdit ignores an invalid date and would go on showing the previous record's, so a
    // missing date is replaced by today's.
    m_dateFrom->setDate(from.isValid() ? from : db::clock::today());
    m_dateTo->setDate(to.isValid() ? to : db::clock::today());
    m_current->setChecked(rs.flag(QStringLiteral("CurrentSession")));
}

void frm_SessionClosing::refreshList() {
    // Emptied first, so that a repeated refresh does not list the sessions twice.
    m_grid->setRowCount(0);
    auto rs = db::Recordset::open(
        QStringLiteral("SELECT SessionID, SessionTitle, SessionFrom, SessionTo FROM SessionInfo"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        const auto cell = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            // The alignment is taken from the number kept in the header's UserRole, so cells line
            // up with their heading; without a header item the default alignment stays.
            if (const QTableWidgetItem* header = m_grid->horizontalHeaderItem(column))
                item->setTextAlignment(Qt::Alignment(header->data(Qt::UserRole).toInt()));
            m_grid->setItem(row, column, item);
        };
        cell(0, QString::number(rs.integer(QStringLiteral("SessionID"))));
        cell(1, rs.text(QStringLiteral("SessionTitle")));
        // A missing date gives an empty text, so the cell stays blank where the date box for the
        // same record would show today.
        cell(2, rs.date(QStringLiteral("SessionFrom")).toString(kDateFormat));
        cell(3, rs.date(QStringLiteral("SessionTo")).toString(kDateFormat));
    }
}

void frm_SessionClosing::gridClicked(int row) {
    const QTableWidgetItem* key = m_grid->item(row, 0);
    if (!key || mode() != Mode::Browse)
        return;
    // Caught here because an exception must not leave a slot and pass through Qt's event loop.
    try {
        fetch(key->text().toInt());
        displayRecord();
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Session could not be Read."), e);
    }
}

void frm_SessionClosing::entryStarted(frame::RecordMode) {
    m_title->setFocus();
}

// Returns true when the entry must not be saved, after telling the user why. A check that fails
// with a database error counts as a refusal too, so save never goes on with an unchecked entry.
// The argument is the session being edited, or 0 for a new one.
bool frm_SessionClosing::refused(qint64 exceptSessionId) {
    std::optional<frame::Refusal> refusal;
    try {
        refusal = sessionEntryRefusal(SessionEntry{m_title->text(), m_dateFrom->date(), m_dateTo->date()},
                                      static_cast<int>(exceptSessionId));
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Session could not be Checked."), e);
        return true;
    }
    if (refusal)
        showRefusal(*refusal);
    return refusal.has_value();
}

// An empty result means nothing was saved and the user has been told; otherwise it names the
// record to go to, the same key after an edit or the newest after a new session.
std::optional<qint64> frm_SessionClosing::save(frame::RecordMode mode) {
    const qint64 shown = navigation().CurrentKey;
    if (refused(mode == Mode::Edit ? shown : 0))
        return std::nullopt;
    const SessionEntry entry{m_title->text(), m_dateFrom->date(), m_dateTo->date()};
    if (mode == Mode::Edit) {
        const frame::WriteAnswer answer = UpdateSession(static_cast<int>(shown), entry, seenChanges());
        if (answer.lost || answer.refused) {
            // A lost write is tested first, so if both answers were set just that one would be
            // shown.
            if (answer.lost)
                lostWrite(*answer.lost);
            else
                showRefusal(*answer.refused);
            return std::nullopt;
        }
        return shown;
    }
    {
        // The busy state lasts to the end of this block, so it covers the write and its messages
        // but is over before the settings are reloaded.
        const frame::BusyScope hold = busy();
        SessionWrite written;
        try {
            // The session id and cash account come from the settings as loaded before this write,
            // so the reload below has to come after it.
            written = SaveNewSession(entry, frame::AppSettings.SessionID,
                                     static_cast<qint64>(frame::AppSettings.CashPartyAccountNo),
                                     ledger::registeredStockCarryForward());
        } catch (const db::DbError& e) {
            reportDbError(QStringLiteral("The New Session could not be Started; nothing has been saved."), e);
            return std::nullopt;
        }
        if (written.refused) {
            showRefusal(*written.refused);
            return std::nullopt;
        }
    }
    // Only the committed session may reach the settings.
    try {
        frame::LoadApplicationSettings();
    } catch (const db::DbError& e) {
        // The session is already committed at this point, so a failed reload is reported but the
        // save still counts as done; returning empty here would present it as unsaved.
        reportDbError(QStringLiteral("The Session has been Started, but the Settings could not be Reloaded."),
                      e);
    }
    return frame::kNavNewest;
}

void frm_SessionClosing::saved(frame::RecordMode mode) {
    if (mode != Mode::New)
        return;
    // Lets pending repaints finish before the message appears. Clicks and keys are held back
    // meanwhile, so they cannot act on the window between the save and its closing.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ui::MsgBox(QStringLiteral("Congratulations..., New Accounting Session Has Been Successfully Started..."),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

void frm_SessionClosing::cancelled() {
    // Goes back to the newest session, which need not be the one shown before the entry began.
    browse(frame::kNavNewest);
    newButton()->setFocus();
}

} // namespace ledger
