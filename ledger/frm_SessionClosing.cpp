#include "ledger/frm_SessionClosing.h"

#include "ledger/LedgerForms.h"

#include "frame/core/AppSettings.h"
#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "ledger/core/Sessions.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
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

QDateEdit* makeDateBox(const QString& name, QWidget* parent) {
    auto* box = new QDateEdit(parent);
    box->setObjectName(name);
    box->setDisplayFormat(kDateFormat);
    box->setCalendarPopup(true);
    return box;
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

void showDbError(const QString& what, const db::DbError& e) {
    ui::MsgBox(what + QStringLiteral("\n\n") + e.message(), ui::MsgButtons::OK, ui::MsgIcon::Critical);
}

} // namespace

frm_SessionClosing::frm_SessionClosing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_SessionClosing"));
    setWindowTitle(QStringLiteral(" Sessions Information"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    frame::CenterForm(this, forms::mainWindow());
}

void frm_SessionClosing::buildControls() {
    if (frame::MainWindowServices* services = frame::MainWindowServices::instance()) {
        const QPixmap background =
            services->picture(QStringLiteral("img_Desktop1"), QStringLiteral("formGraphicsLarge"));
        if (!background.isNull()) {
            QPalette palette = this->palette();
            palette.setBrush(QPalette::Window, QBrush(background));
            setPalette(palette);
            setAutoFillBackground(true);
        }
    }
    auto* heading = new QLabel(QStringLiteral("Sessions Information"), this);
    heading->setObjectName(QStringLiteral("lbl_Caption"));

    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("txt_SessionTitle"));
    m_title->setMaxLength(kTitleLength);
    m_dateFrom = makeDateBox(QStringLiteral("dtp_DateFrom"), this);
    m_dateTo = makeDateBox(QStringLiteral("dtp_DateTo"), this);
    m_current = new QCheckBox(QStringLiteral("Current"), this);
    m_current->setObjectName(QStringLiteral("Chk_CurrentSession"));
    m_current->setEnabled(false);
    m_current->setVisible(false);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    frame::SetGridHeader(m_grid, {QStringLiteral("id"), 0, 1, QStringLiteral("Session Title"), 2200, 1,
                                  QStringLiteral("Date From"), 1200, 4, QStringLiteral("Date To"), 1200, 4});
    m_grid->setWordWrap(true);
    m_grid->horizontalHeader()->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() * 6 / 5);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);

    m_new = new QPushButton(QStringLiteral("&New"), this);
    m_new->setObjectName(QStringLiteral("cmd_New"));
    m_edit = new QPushButton(QStringLiteral("&Edit"), this);
    m_edit->setObjectName(QStringLiteral("cmd_Edit"));
    m_delete = new QPushButton(QStringLiteral("&Delete"), this);
    m_delete->setObjectName(QStringLiteral("cmd_Delete"));
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("cmd_Close"));
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("stb_Message"));
    m_status->setSizeGripEnabled(false);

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
    for (QPushButton* button : {m_new, m_edit, m_delete, m_close}) {
        button->setAutoDefault(true);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    resize(ui::twipsToPixels(5400), ui::twipsToPixels(6000));

    setTabOrder(m_title, m_dateFrom);
    setTabOrder(m_dateFrom, m_dateTo);
    setTabOrder(m_dateTo, m_new);
    for (QWidget* field :
         {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_dateFrom), static_cast<QWidget*>(m_dateTo)})
        field->installEventFilter(this);

    connect(m_new, &QPushButton::clicked, this, &frm_SessionClosing::newClicked);
    connect(m_edit, &QPushButton::clicked, this, &frm_SessionClosing::editClicked);
    connect(m_close, &QPushButton::clicked, this, &frm_SessionClosing::closeClicked);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { gridClicked(row); });
}

void frm_SessionClosing::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        m_status->showMessage(QStringLiteral("Please Wait while loading Previously Feeded data..."));
        browseNewest();
    }
    if (m_new->isEnabled())
        m_new->setFocus();
}

void frm_SessionClosing::closeEvent(QCloseEvent* event) {
    if (m_mode != Mode::Browse) {
        ui::MsgBox(QStringLiteral("Current Entry Must be Save or Cancel ? "), ui::MsgButtons::OK,
                   ui::MsgIcon::Information);
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frm_SessionClosing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
        if (watched == m_dateFrom && m_dateTo->isEnabled())
            m_dateTo->setFocus();
        else if (watched == m_dateTo && m_new->isEnabled())
            m_new->setFocus();
        else
            frame::MoveFocus(this, qobject_cast<QWidget*>(watched));
        return true;
    }
    if (event->type() == QEvent::FocusIn && watched == m_title)
        m_title->selectAll();
    return QWidget::eventFilter(watched, event);
}

void frm_SessionClosing::setMode(Mode mode) {
    m_mode = mode;
    const bool browse = mode == Mode::Browse;
    m_new->setText(browse               ? QStringLiteral("&New")
                   : mode == Mode::Edit ? QStringLiteral("&Update")
                                        : QStringLiteral("&Save"));
    m_close->setText(browse ? QStringLiteral("&Close") : QStringLiteral("&Cancel"));
    m_edit->setEnabled(browse && m_count > 0);
    m_delete->setEnabled(browse && m_count > 0);
    m_grid->setEnabled(browse);
    setFieldsOpen(!browse);
}

void frm_SessionClosing::setFieldsOpen(bool open) {
    m_title->setEnabled(open);
    m_dateFrom->setEnabled(open);
    m_dateTo->setEnabled(open);
}

void frm_SessionClosing::clearFields() {
    m_title->clear();
    m_dateFrom->setDate(frame::AppSettings.WorkingDate.addDays(1));
    m_dateTo->setDate(frame::AppSettings.WorkingDate.addDays(365));
    m_current->setChecked(false);
}

void frm_SessionClosing::navigate(int sessionId) {
    m_nav.Query.Table = QStringLiteral("SessionInfo");
    m_nav.Query.Key = QStringLiteral("SessionID");
    m_nav.Query.Columns = {QStringLiteral("SessionID"), QStringLiteral("SessionTitle"),
                           QStringLiteral("SessionFrom"), QStringLiteral("SessionTo"),
                           QStringLiteral("CurrentSession")};
    frame::NavigateRecord(m_nav, sessionId > 0 ? sessionId : frame::kNavNewest);
    db::Recordset& rs = m_nav.Records;
    rs.moveFirst();
    m_count = static_cast<int>(m_nav.SetCount);
    m_position = static_cast<int>(m_nav.Position);
    m_hasRow = !rs.eof();
    m_currentKey = m_hasRow ? static_cast<int>(m_nav.CurrentKey) : 0;
    if (!m_hasRow)
        return;
    m_rowTitle = rs.text(QStringLiteral("SessionTitle"));
    m_rowFrom = rs.date(QStringLiteral("SessionFrom"));
    m_rowTo = rs.date(QStringLiteral("SessionTo"));
    m_rowCurrent = rs.flag(QStringLiteral("CurrentSession"));
}

void frm_SessionClosing::showRecord() {
    clearFields();
    m_status->showMessage(QStringLiteral("Record(s) : ") + QString::number(m_position) + QStringLiteral("/") +
                          QString::number(m_count));
    if (!m_hasRow)
        return;
    m_title->setText(m_rowTitle);
    m_dateFrom->setDate(m_rowFrom.isValid() ? m_rowFrom : db::clock::today());
    m_dateTo->setDate(m_rowTo.isValid() ? m_rowTo : db::clock::today());
    m_current->setChecked(m_rowCurrent);
}

void frm_SessionClosing::fillGrid() {
    m_grid->setRowCount(0);
    auto rs = db::Recordset::open(
        QStringLiteral("SELECT SessionID, SessionTitle, SessionFrom, SessionTo FROM SessionInfo"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        const auto cell = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            if (const QTableWidgetItem* header = m_grid->horizontalHeaderItem(column))
                item->setTextAlignment(Qt::Alignment(header->data(Qt::UserRole).toInt()));
            m_grid->setItem(row, column, item);
        };
        cell(0, QString::number(rs.integer(QStringLiteral("SessionID"))));
        cell(1, rs.text(QStringLiteral("SessionTitle")));
        cell(2, rs.date(QStringLiteral("SessionFrom")).toString(kDateFormat));
        cell(3, rs.date(QStringLiteral("SessionTo")).toString(kDateFormat));
    }
}

void frm_SessionClosing::browseNewest() {
    try {
        navigate(0);
        setMode(Mode::Browse);
        fillGrid();
        showRecord();
    } catch (const db::DbError& e) {
        showDbError(QStringLiteral("The Sessions could not be Read."), e);
    }
}

void frm_SessionClosing::gridClicked(int row) {
    const QTableWidgetItem* key = m_grid->item(row, 0);
    if (!key || m_mode != Mode::Browse)
        return;
    try {
        navigate(key->text().toInt());
        showRecord();
    } catch (const db::DbError& e) {
        showDbError(QStringLiteral("The Session could not be Read."), e);
    }
}

void frm_SessionClosing::newClicked() {
    switch (m_mode) {
    case Mode::Browse:
        return prepareNew();
    case Mode::New:
        return saveNewSession();
    case Mode::Edit:
        return updateSession();
    }
}

void frm_SessionClosing::prepareNew() {
    setMode(Mode::New);
    clearFields();
    m_status->showMessage(QStringLiteral("New Record:") + QString::number(m_count + 1) + QStringLiteral("/") +
                          QString::number(m_count + 1));
    m_title->setFocus();
}

bool frm_SessionClosing::refused(int exceptSessionId) {
    SessionEntryCheck check = SessionEntryCheck::Ok;
    try {
        check = checkSessionEntry(SessionEntry{m_title->text(), m_dateFrom->date(), m_dateTo->date()},
                                  exceptSessionId);
    } catch (const db::DbError& e) {
        showDbError(QStringLiteral("The Session could not be Checked."), e);
        return true;
    }
    switch (check) {
    case SessionEntryCheck::Ok:
        return false;
    case SessionEntryCheck::EmptyTitle:
        ui::MsgBox(QStringLiteral(" Please Enter The Session Title "), ui::MsgButtons::OK,
                   ui::MsgIcon::Information);
        break;
    case SessionEntryCheck::DuplicateTitle:
        ui::MsgBox(QStringLiteral("This Session Title Already Exists"), ui::MsgButtons::OK,
                   ui::MsgIcon::Information, QStringLiteral("Repetation Discouraged"));
        break;
    }
    m_title->setFocus();
    return true;
}

void frm_SessionClosing::saveNewSession() {
    if (refused(0))
        return;
    const SessionEntry entry{m_title->text(), m_dateFrom->date(), m_dateTo->date()};
    QWidget* main = forms::mainWindow();
    if (main) {
        main->setEnabled(false);
        setEnabled(true);
    }
    try {
        SaveNewSession(entry, frame::AppSettings.SessionID,
                       static_cast<qint64>(frame::AppSettings.CashPartyAccountNo));
    } catch (const db::DbError& e) {
        if (main)
            main->setEnabled(true);
        showDbError(QStringLiteral("The New Session could not be Started; nothing has been saved."), e);
        return;
    }
    // Only the committed session may reach the settings.
    try {
        frame::LoadApplicationSettings();
    } catch (const db::DbError& e) {
        showDbError(QStringLiteral("The Session has been Started, but the Settings could not be Reloaded."),
                    e);
    }
    browseNewest();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (main)
        main->setEnabled(true);
    ui::MsgBox(QStringLiteral("Congratulations..., New Accounting Session Has Been Successfully Started..."),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

void frm_SessionClosing::updateSession() {
    if (refused(m_currentKey))
        return;
    try {
        UpdateSession(m_currentKey, SessionEntry{m_title->text(), m_dateFrom->date(), m_dateTo->date()});
        navigate(m_currentKey);
        setMode(Mode::Browse);
        fillGrid();
        showRecord();
    } catch (const db::DbError& e) {
        showDbError(QStringLiteral("The Session could not be Saved."), e);
    }
}

void frm_SessionClosing::editClicked() {
    if (!m_hasRow) {
        ui::MsgBox(QStringLiteral("Please Select The Proper Record."), ui::MsgButtons::OK,
                   ui::MsgIcon::Information, QStringLiteral("Out of Bound"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to Edit this Record..."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Information, QStringLiteral("Edit Confirmation")) != ui::MsgResult::Yes)
        return;
    setMode(Mode::Edit);
    m_title->setFocus();
}

void frm_SessionClosing::closeClicked() {
    if (m_mode == Mode::Browse) {
        close();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to Cancel Current Operation"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Critical, QStringLiteral("Cancel Confirmation")) != ui::MsgResult::Yes)
        return;
    browseNewest();
    m_new->setFocus();
}

} // namespace ledger
