#include "ledger/frm_ChartofAccounts.h"

#include "frame/core/AppSettings.h"
#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "ledger/AccountRecords.h"
#include "ledger/ChartWindows.h"
#include "ledger/LedgerForms.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace ledger {

namespace {

constexpr int kKeyColumn = 0;

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

using forms::reportDbError;

} // namespace

frm_ChartofAccounts::frm_ChartofAccounts(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frm_ChartofAccounts"));
    setWindowTitle(QStringLiteral("CHART OF ACCOUNTS"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_activated = false;
    buildControls();
    frame::MainWindowServices* services = frame::MainWindowServices::instance();
    frame::CenterForm(this, services ? services->mainWindow() : nullptr);
    m_nav.Query = chartwindows::accountsBrowse();
}

void frm_ChartofAccounts::buildControls() {
    setFixedSize(ui::twipsToPixels(10620), ui::twipsToPixels(5625));
    auto* caption = new QLabel(QStringLiteral("CHART OF ACCOUNTS"), this);
    caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont captionFont(QStringLiteral("Arial Black"), 18);
    captionFont.setBold(true);
    captionFont.setItalic(true);
    caption->setFont(captionFont);
    caption->setStyleSheet(QStringLiteral("color: red;"));

    const chartwindows::AccountControls account = chartwindows::makeAccountControls(this);
    m_number = account.number;
    m_discontinue = account.discontinue;
    m_title = account.title;
    m_type = account.type;
    m_nature = account.nature;
    m_parent = new ui::DataCombo(this);
    m_parent->setObjectName(QStringLiteral("dbc_Parent"));
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("txt_Description"));
    m_description->setMaxLength(100);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->verticalHeader()->setVisible(false);
    frame::SetGridHeader(m_grid,
                         {QStringLiteral("AccID "), 0, 1, QStringLiteral("Acc. No "), 900, 4,
                          QStringLiteral("Account Title"), 2300, 1, QStringLiteral("Type"), 1200, 1,
                          QStringLiteral("Natre"), 850, 1, QStringLiteral("Parent Account"), 0, 1, 1});
    QHeaderView* header = m_grid->horizontalHeader();
    header->setFixedHeight(static_cast<int>(std::nearbyint(header->sizeHint().height() * 1.2)));
    m_grid->setWordWrap(true);

    const auto makeButton = [this](const QString& name, const QString& text) {
        return chartwindows::makeButton(this, name, text);
    };
    m_first = makeButton(QStringLiteral("cmd_First"), QStringLiteral("&First"));
    m_previous = makeButton(QStringLiteral("cmd_Previous"), QStringLiteral("Pre&vious"));
    m_next = makeButton(QStringLiteral("cmd_Next"), QStringLiteral("Ne&xt"));
    m_last = makeButton(QStringLiteral("cmd_Last"), QStringLiteral("&Last"));
    const chartwindows::ChartButtons chartButtons = chartwindows::makeChartButtons(this);
    m_new = chartButtons.add;
    m_edit = chartButtons.edit;
    m_delete = chartButtons.remove;
    m_print = chartButtons.print;
    m_close = chartButtons.close;
    m_status = chartButtons.status;
    m_search = makeButton(QStringLiteral("cmd_Search"), QStringLiteral("&Search"));

    QGridLayout* fields = chartwindows::layOutAccountFields(this, account, m_parent,
                                                            QStringLiteral("Description :"), m_description);
    auto* navigation = new QHBoxLayout;
    for (QPushButton* button : {m_first, m_previous, m_next, m_last})
        navigation->addWidget(button);
    fields->addLayout(navigation, 7, 0, 1, 3);

    auto* body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addWidget(m_grid, 1);
    chartwindows::layOutChart(this, caption, body, {m_new, m_edit, m_delete, m_print, m_search, m_close},
                              m_status);

    setTabOrder(m_number, m_title);
    setTabOrder(m_title, m_type);
    setTabOrder(m_type, m_nature);
    setTabOrder(m_nature, m_parent);
    setTabOrder(m_parent, m_description);
    setTabOrder(m_description, m_new);
    // The window sees every key first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(m_first, &QPushButton::clicked, this, [this] { navigate(frame::kNavFirst); });
    connect(m_previous, &QPushButton::clicked, this, [this] { navigate(frame::kNavPrevious); });
    connect(m_next, &QPushButton::clicked, this, [this] { navigate(frame::kNavNext); });
    connect(m_last, &QPushButton::clicked, this, [this] { navigate(frame::kNavLast); });
    connect(m_new, &QPushButton::clicked, this, &frm_ChartofAccounts::newClicked);
    connect(m_edit, &QPushButton::clicked, this, &frm_ChartofAccounts::editClicked);
    connect(m_delete, &QPushButton::clicked, this, &frm_ChartofAccounts::deleteClicked);
    connect(m_print, &QPushButton::clicked, this, &frm_ChartofAccounts::printClicked);
    connect(m_close, &QPushButton::clicked, this, &frm_ChartofAccounts::closeClicked);
    connect(m_grid, &QTableWidget::cellClicked, this, [this] { gridClicked(); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { gridRowChanged(); });
}

void frm_ChartofAccounts::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_activated) {
        LoadFlatChart();
        m_activated = true;
    }
    m_new->setFocus();
}

void frm_ChartofAccounts::closeEvent(QCloseEvent* event) {
    if (!chartwindows::mayClose(m_mode)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool frm_ChartofAccounts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* line = qobject_cast<QLineEdit*>(watched); line && line->parent() == this)
            line->selectAll();
        else if (watched == m_grid)
            MarkGridRow();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut && (watched == m_parent || watched == m_parent->lineEdit())) {
        if (!m_parent->matchedWithList() && !m_parent->view()->isVisible())
            m_parent->setEditText(QString());
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        m_close->click();
        return true;
    }
    if (!isEnter(key) || qobject_cast<QPushButton*>(watched))
        return QWidget::eventFilter(watched, event);
    QWidget* next = nullptr;
    if (watched == m_number)
        next = m_title;
    else if (watched == m_title)
        next = m_type;
    else if (watched == m_type)
        next = m_nature;
    else if (watched == m_nature)
        next = m_parent;
    else if (watched == m_parent || watched == m_parent->lineEdit())
        next = m_description;
    if (next)
        next->setFocus();
    else
        frame::MoveFocus(this, qobject_cast<QWidget*>(watched));
    return true;
}

void frm_ChartofAccounts::SetEntryState(int state) {
    const std::initializer_list<QWidget*> entry{m_number, m_title, m_type, m_nature, m_parent, m_description};
    switch (state) {
    case 0:
        for (QWidget* field : entry)
            field->setEnabled(true);
        m_discontinue->setEnabled(false);
        m_grid->setEnabled(false);
        break;
    case 1:
        for (QWidget* field : entry)
            field->setEnabled(false);
        m_discontinue->setEnabled(false);
        m_grid->setEnabled(true);
        break;
    case 2:
        m_title->clear();
        m_description->clear();
        m_discontinue->setChecked(false);
        break;
    default:
        break;
    }
}

int frm_ChartofAccounts::SetChartButtons(int mode) {
    m_mode = mode;
    const std::initializer_list<QPushButton*> browse{m_first, m_previous, m_next,  m_last,
                                                     m_print, m_edit,     m_delete};
    if (mode == 0) {
        const bool any = m_nav.SetCount > 0;
        for (QPushButton* button : browse)
            button->setEnabled(any);
        if (any)
            m_search->setEnabled(true);
        m_new->setEnabled(true);
        m_close->setEnabled(true);
    } else {
        for (QPushButton* button : browse)
            button->setEnabled(false);
        m_search->setEnabled(false);
    }
    chartwindows::captionButtons(m_new, m_close, mode);
    return mode;
}

bool frm_ChartofAccounts::hasRow() const {
    return chartwindows::hasRow(m_nav);
}

void frm_ChartofAccounts::setStatus(const QString& text) {
    m_status->showMessage(text);
}

void frm_ChartofAccounts::ShowChartAccount() {
    SetEntryState(2);
    setStatus(chartwindows::recordText(m_nav));
    if (!hasRow())
        return;
    const db::Recordset& rs = m_nav.Records;
    const bool system = rs.flag(QStringLiteral("ThroughSystemOnly"));
    m_edit->setEnabled(!system);
    m_delete->setEnabled(!system);
    chartwindows::showAccount({m_number, m_discontinue, m_title, m_type, m_nature}, rs);
    m_parent->setBoundText(rs.value(QStringLiteral("ParentAccount")));
    m_description->setText(chartwindows::descriptionOf(rs));
    m_discontinue->setChecked(rs.flag(QStringLiteral("Discontinue")));
}

void frm_ChartofAccounts::FillParentList() {
    const auto rows =
        db::Recordset::open(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts "
                                           "WHERE AccountNature = 'General' AND Discontinue = 0 "
                                           "ORDER BY AccountTitle"));
    if (rows.isEmpty())
        m_parent->clearRows();
    else
        m_parent->setRows(rows, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"));
}

void frm_ChartofAccounts::FillAccountGrid() {
    const QSignalBlocker block(m_grid);
    m_grid->setRowCount(0);
    m_markedRow = -1;
    const auto rs = frame::OpenBrowseSet(m_nav.Query);
    m_grid->setRowCount(rs.recordCount());
    for (int row = 0; row < rs.recordCount(); ++row) {
        const QString number = QString::number(rs.at(row, QStringLiteral("AccountNo")).toLongLong());
        const QStringList cells{number,
                                number,
                                rs.at(row, QStringLiteral("AccountTitle")).toString(),
                                rs.at(row, QStringLiteral("AccountType")).toString(),
                                rs.at(row, QStringLiteral("AccountNature")).toString(),
                                QString()};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (QTableWidgetItem* head = m_grid->horizontalHeaderItem(column))
                item->setTextAlignment(Qt::Alignment(head->data(Qt::UserRole).toInt()));
            m_grid->setItem(row, column, item);
        }
    }
    // The end of the list stays in view.
    if (m_grid->rowCount() + 1 > 8)
        setTopRow(m_grid->rowCount() - 7);
}

int frm_ChartofAccounts::topRow() const {
    return m_grid->verticalScrollBar()->value();
}

void frm_ChartofAccounts::setTopRow(int row) {
    m_grid->verticalScrollBar()->setValue(std::max(0, row));
}

int frm_ChartofAccounts::rowOfKey(qint64 key) const {
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (m_grid->item(row, kKeyColumn)->text().toLongLong() == key)
            return row;
    return -1;
}

void frm_ChartofAccounts::setCurrentGridRow(int row) {
    const bool handling = m_handlingRowChange;
    m_handlingRowChange = true;
    m_grid->setCurrentCell(row, std::max(1, m_grid->currentColumn()));
    m_handlingRowChange = handling;
}

void frm_ChartofAccounts::paintRow(int row, bool marked) {
    if (row < 0 || row >= m_grid->rowCount())
        return;
    for (int column = 0; column < m_grid->columnCount(); ++column) {
        QTableWidgetItem* item = m_grid->item(row, column);
        if (!item)
            continue;
        QFont font = item->font();
        font.setBold(marked);
        item->setFont(font);
        item->setForeground(marked ? QBrush(Qt::white) : QBrush());
        item->setBackground(marked ? QBrush(QColor(0, 0, 255)) : QBrush());
    }
}

void frm_ChartofAccounts::MarkGridRow() {
    const int current = m_grid->currentRow();
    if (m_marking || current == m_markedRow || m_grid->rowCount() == 0 || current < 0)
        return;
    m_marking = true;
    paintRow(m_markedRow, false);
    paintRow(current, true);
    m_markedRow = current;
    m_marking = false;
}

void frm_ChartofAccounts::LoadFlatChart() {
    setStatus(QStringLiteral("Please Wait while loading Previously Feeded data..."));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        m_nav.Query = chartwindows::accountsBrowse();
        FillParentList();
        frame::NavigateRecord(m_nav, frame::kNavNewest);
        SetChartButtons(0);
        SetEntryState(1);
        ShowChartAccount();
        FillAccountGrid();
        if (m_grid->rowCount() > 0) {
            setCurrentGridRow(m_grid->rowCount() - 1);
            MarkGridRow();
        }
    } catch (const db::DbError& e) {
        SetChartButtons(0);
        SetEntryState(1);
        reportDbError(QStringLiteral("The Chart of Accounts could not be Read."), e.message());
    }
}

void frm_ChartofAccounts::navigate(qint64 code) {
    const qint64 before = m_nav.CurrentKey;
    try {
        frame::ShowNavigationEnd(frame::NavigateRecord(m_nav, code));
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Read."), e.message());
        return;
    }
    const int oldRow = m_grid->currentRow();
    const int row = rowOfKey(m_nav.CurrentKey);
    if (m_nav.CurrentKey != before && row >= 0) {
        setCurrentGridRow(row);
        if (code == frame::kNavFirst) {
            setTopRow(0);
        } else if (code == frame::kNavPrevious) {
            if (row < topRow())
                setTopRow(row);
            if (row - topRow() > 17)
                setTopRow(row - 16);
        } else if (code == frame::kNavNext) {
            if (row - topRow() > 8)
                setTopRow(row - 7);
        } else if (code == frame::kNavLast) {
            if (row - topRow() > 17)
                setTopRow(row - 16);
        }
        if (row != oldRow)
            MarkGridRow();
    }
    ShowChartAccount();
}

void frm_ChartofAccounts::gridClicked() {
    const int row = m_grid->currentRow();
    if (row < 0 || m_grid->rowCount() == 0)
        return;
    try {
        frame::NavigateRecord(m_nav, m_grid->item(row, kKeyColumn)->text().toLongLong());
        ShowChartAccount();
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Read."), e.message());
    }
}

void frm_ChartofAccounts::gridRowChanged() {
    if (m_handlingRowChange)
        return;
    m_handlingRowChange = true;
    MarkGridRow();
    gridClicked();
    m_handlingRowChange = false;
}

void frm_ChartofAccounts::newClicked() {
    switch (m_mode) {
    case 0:
        return prepareNew();
    case 2:
        return saveAccount();
    case 1:
        return updateAccount();
    default:
        return;
    }
}

void frm_ChartofAccounts::prepareNew() {
    const QVariant parent = m_parent->boundText();
    const bool detail = m_nature->currentText() == QStringLiteral("Detail");
    const bool numberShown = !m_number->text().isEmpty();
    SetChartButtons(2);
    SetEntryState(0);
    SetEntryState(2);
    setStatus(QStringLiteral("New Record:") + QString::number(m_nav.SetCount + 1) + QStringLiteral("/") +
              QString::number(m_nav.SetCount + 1));
    try {
        if (!parent.isNull()) {
            const int p = parent.toInt();
            m_number->setText(detail && numberShown ? QString::number(GetNextAccountNo(p))
                                                    : QString::number(GetNextChildAccountNo(p)));
        }
    } catch (const db::DbError&) {
        // No proposal: the user types the number.
    }
    m_number->setFocus();
}

AccountEntry frm_ChartofAccounts::typedEntry() const {
    AccountEntry entry;
    entry.number = m_number->text();
    entry.title = m_title->text();
    entry.type = m_type->currentText();
    entry.nature = m_nature->currentText();
    if (const QVariant parent = m_parent->boundText(); !parent.isNull())
        entry.parent = parent.toInt();
    entry.discontinue = m_discontinue->isChecked();
    entry.urduTitle = m_description->text();
    return entry;
}

void frm_ChartofAccounts::focusField(int field) {
    chartwindows::focusField(static_cast<AccountField>(field), m_number, m_title, m_type, m_nature, m_parent);
}

void frm_ChartofAccounts::saveAccount() {
    try {
        const AccountResult result = ledger::SaveAccount(typedEntry(), AccountShape::Flat);
        if (!result) {
            focusField(static_cast<int>(result.focus));
            return;
        }
        frame::NavigateRecord(m_nav, frame::kNavNewest);
        SetChartButtons(0);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        ShowChartAccount();
        FillAccountGrid();
        if (m_grid->rowCount() > 0) {
            const int last = m_grid->rowCount() - 1;
            setCurrentGridRow(last);
            if (last - topRow() > 17)
                setTopRow(last - 16);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            MarkGridRow();
        }
        SetEntryState(1);
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Saved."), e.message());
    }
}

void frm_ChartofAccounts::updateAccount() {
    try {
        const AccountEntry entry = typedEntry();
        const AccountResult result =
            ledger::UpdateAccount(entry, static_cast<int>(m_nav.CurrentKey), AccountShape::Flat);
        if (!result) {
            focusField(static_cast<int>(result.focus));
            return;
        }
        // The row again, under its number as it now stands.
        frame::NavigateRecord(m_nav, entry.number.trimmed().toLongLong());
        SetChartButtons(0);
        ShowChartAccount();
        FillAccountGrid();
        if (const int row = rowOfKey(m_nav.CurrentKey); row >= 0) {
            setCurrentGridRow(row);
            MarkGridRow();
        }
        SetEntryState(1);
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Saved."), e.message());
    }
}

void frm_ChartofAccounts::editClicked() {
    if (!chartwindows::confirmEdit(hasRow()))
        return;
    try {
        if (!chartwindows::canEditAccount(m_nav.CurrentKey))
            return;
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Read."), e.message());
        return;
    }
    SetChartButtons(1);
    SetEntryState(0);
    m_title->setFocus();
}

void frm_ChartofAccounts::deleteClicked() {
    if (ui::MsgBox(QStringLiteral("Are you sure you want to Delete this Record..."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Critical, QStringLiteral("Delete Confirmation"),
                   ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return;
    const qint64 number = m_nav.CurrentKey;
    try {
        if (!ledger::CanDeleteAccount(static_cast<int>(number), m_nature->currentText(), m_title->text(),
                                      AccountShape::Flat))
            return;
        DeleteAccountRows(static_cast<int>(number));
        const qint64 code = number > m_nav.MinKey    ? frame::kNavPrevious
                            : number >= m_nav.MaxKey ? frame::kNavNewest
                                                     : frame::kNavNext;
        frame::ShowNavigationEnd(frame::NavigateRecord(m_nav, code));
        SetChartButtons(0);
        m_markedRow = -1;
        ShowChartAccount();
        FillAccountGrid();
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Account could not be Deleted."), e.message());
    }
}

void frm_ChartofAccounts::printClicked() {
    m_print->setEnabled(false);
    PrintVoucherCOA();
    m_print->setEnabled(true);
}

void frm_ChartofAccounts::PrintVoucherCOA() {
    chartwindows::printChart(false);
}

void frm_ChartofAccounts::closeClicked() {
    if (!chartwindows::cancelsEntry(this, m_close))
        return;
    try {
        SetChartButtons(0);
        ShowChartAccount();
        FillAccountGrid();
        SetEntryState(1);
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Chart of Accounts could not be Read."), e.message());
    }
}

} // namespace ledger
