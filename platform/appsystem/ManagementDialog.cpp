/*
 * Runs the flows that the management windows share and calls their hooks where they differ. The
 * state is m_key, the key of the record shown or 0 for a new one, and m_keys, which turns a list
 * row into a key. reload() refills the grid and the list and then goes through rowChosen() or
 * newRecord(), which set m_key and the entry. Save and delete pass through write(), which reloads
 * after success. A window must call layOut() itself, since the constructor makes the widgets
 * without placing them.
 */
#include "platform/appsystem/ManagementDialog.h"

#include "platform/appsystem/RightsGrid.h"
#include "platform/appsystem/Users.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace appsystem {

namespace {

QPushButton* makeButton(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    // In a QDialog push buttons are auto-default, so Enter in an entry box would otherwise press
    // one of them.
    b->setAutoDefault(false);
    return b;
}

void showRefusal(const Refusal& e) {
    ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Exclamation);
}

} // namespace

ManagementDialog::ManagementDialog(const QString& name, const QString& title, const QString& listName,
                                   const QString& noun, QWidget* parent)
    : QDialog(parent), m_noun(noun) {
    setObjectName(name);
    setWindowTitle(title);
    setModal(true);
    resize(ui::twipsToPixels(15600), ui::twipsToPixels(8400));
    m_list = new QListWidget;
    m_list->setObjectName(listName);
    m_list->setMaximumWidth(ui::twipsToPixels(3300));
    m_grid = new RightsGrid;
    m_new = makeButton("cmd_New", QStringLiteral("&New"));
    m_save = makeButton("cmd_Save", QStringLiteral("&Save"));
    m_delete = makeButton("cmd_Delete", QStringLiteral("&Delete"));
    m_close = makeButton("cmd_Close", QStringLiteral("&Close"));
    connect(m_list, &QListWidget::currentRowChanged, this, &ManagementDialog::rowChosen);
    connect(m_new, &QPushButton::clicked, this, &ManagementDialog::newRecord);
    connect(m_save, &QPushButton::clicked, this, &ManagementDialog::save);
    connect(m_delete, &QPushButton::clicked, this, &ManagementDialog::remove);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

// The list, the grid and the buttons have no parent until the layout set here on the window adopts
// them.
void ManagementDialog::layOut(QLayout* entry) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : {m_new, m_save, m_delete, m_close})
        row->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addLayout(entry);
    right->addWidget(m_grid, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_list);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(row);
}

// The rights check comes first, so no record is read for somebody who is turned away. A window
// shown again returns to the record it last had.
void ManagementDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (admitAdministratorOnly(this))
        reload(m_key != 0 ? m_key : -1); // -1: the first in the list
}

// Chooses the row by key: with keys 4, 7, 9 a selectKey of 7 gives row 1, a missing one such as 5
// or -1 gives row 0, and 0 gives no row, which means a new record. An empty list also ends in a
// new record.
void ManagementDialog::reload(int selectKey) {
    QStringList names;
    QList<int> keys;
    try {
        m_grid->setObjects(rightsObjects());
        loadRecords(names, keys);
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    // Replaced only after both reads succeeded, so after a database error the old list still
    // matches its keys.
    m_keys = keys;
    int select = -1;
    {
        // Clearing and filling the list would otherwise emit currentRowChanged for passing rows;
        // rowChosen() is called by hand below, once, for the final row.
        const QSignalBlocker block(m_list);
        m_list->clear();
        m_list->addItems(names);
        select = int(keys.indexOf(selectKey));
        if (select < 0 && selectKey != 0 && !names.isEmpty())
            select = 0;
        m_list->setCurrentRow(select);
    }
    if (select >= 0)
        rowChosen(select);
    else
        newRecord();
}

void ManagementDialog::rowChosen(int row) {
    // The list reports row -1 when nothing is current.
    if (row < 0 || row >= m_keys.size())
        return;
    m_key = m_keys[row];
    showRecord(row);
    m_delete->setEnabled(true);
}

void ManagementDialog::newRecord() {
    m_key = 0;
    {
        // Only takes the highlight off the list; the entry is emptied by clearRecord() below.
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(-1);
    }
    m_delete->setEnabled(false);
    clearRecord();
}

// Runs a write; after it the outcome is told and the list reloaded with `select` (the key the
// write answered when it is -1). A refusal or a database error is shown and nothing changes; a
// record another workstation changed or removed meanwhile is shown again as it now stands.
void ManagementDialog::write(const std::function<int()>& work, const QString& done, int select) {
    int key = 0;
    try {
        key = work();
    } catch (const Refusal& e) {
        showRefusal(e);
        // Changed or removed by another workstation: shown again as it now stands (the first record
        // when it went).
        if (e.lost())
            reload(m_key);
        return;
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    ui::MsgBox(done.arg(m_noun), ui::MsgButtons::OK, ui::MsgIcon::Information);
    // After a save the list may be sorted differently and a new record has just got its key, so
    // the row is found again by the key returned.
    reload(select == -1 ? key : select);
}

void ManagementDialog::save() {
    write([this] { return saveRecord(m_key); }, QStringLiteral("The %1 has been saved."), -1);
}

void ManagementDialog::remove() {
    // A new record has nothing stored to delete.
    if (m_key == 0)
        return;
    if (ui::MsgBox(QStringLiteral("Do you want to delete the %1 \"%2\"?").arg(m_noun, shownName().trimmed()),
                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, QString(),
                   ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return;
    // The final 0 makes reload() choose no row, so an empty new record follows a deletion.
    write(
        [this] {
            deleteRecord(m_key);
            return 0;
        },
        QStringLiteral("The %1 has been deleted."), 0);
}

} // namespace appsystem
