#include "platform/appsystem/GroupsDialog.h"

#include "platform/appsystem/RightsGrid.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace appsystem {

namespace {

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

void showDbError(const db::DbError& e) {
    ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Critical);
}

} // namespace

GroupsDialog::GroupsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_GroupsManagement"));
    setWindowTitle(QStringLiteral("Groups Management"));
    setModal(true);
    resize(ui::twipsToPixels(15600), ui::twipsToPixels(8400));

    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("lst_Groups"));
    m_list->setMaximumWidth(ui::twipsToPixels(3300));
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("txt_GroupName"));
    m_name->setMaxLength(50);
    m_grid = new RightsGrid;

    auto* newButton = button("cmd_New", QStringLiteral("&New"));
    auto* saveButton = button("cmd_Save", QStringLiteral("&Save"));
    m_delete = button("cmd_Delete", QStringLiteral("&Delete"));
    auto* closeButton = button("cmd_Close", QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {newButton, saveButton, m_delete, closeButton})
        buttons->addWidget(b);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Group &Name :"), m_name);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(m_grid, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_list);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, &GroupsDialog::showGroup);
    connect(newButton, &QPushButton::clicked, this, &GroupsDialog::newGroup);
    connect(saveButton, &QPushButton::clicked, this, &GroupsDialog::save);
    connect(m_delete, &QPushButton::clicked, this, &GroupsDialog::remove);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void GroupsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (admitAdministratorOnly(this))
        reload(m_groupId != 0 ? m_groupId : -1); // -1: the first in the list
}

void GroupsDialog::reload(int selectGroupId) {
    try {
        m_grid->setObjects(rightsObjects());
        m_groups = groups();
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    int select = -1;
    {
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (int i = 0; i < m_groups.size(); ++i) {
            m_list->addItem(m_groups[i].name);
            if (m_groups[i].groupId == selectGroupId)
                select = i;
        }
        if (select < 0 && selectGroupId == -1 && !m_groups.isEmpty())
            select = 0;
        m_list->setCurrentRow(select);
    }
    if (select >= 0)
        showGroup(select);
    else
        newGroup();
}

void GroupsDialog::showGroup(int row) {
    if (row < 0 || row >= m_groups.size())
        return;
    m_groupId = m_groups[row].groupId;
    m_name->setText(m_groups[row].name);
    m_grid->setLetters(m_groups[row].letters, kNoRights);
    m_delete->setEnabled(true);
}

void GroupsDialog::newGroup() {
    m_groupId = 0;
    {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(-1);
    }
    m_name->clear();
    m_grid->setLetters(QString(), kNoRights);
    m_delete->setEnabled(false);
    m_name->setFocus();
}

void GroupsDialog::save() {
    int groupId = 0;
    try {
        groupId = saveGroup(GroupRecord{m_groupId, m_name->text(), m_grid->letters(kNoRights)});
    } catch (const Refusal& e) {
        ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Exclamation);
        return;
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    ui::MsgBox(QStringLiteral("The group has been saved."), ui::MsgButtons::OK, ui::MsgIcon::Information);
    reload(groupId);
}

void GroupsDialog::remove() {
    if (m_groupId == 0)
        return;
    if (ui::MsgBox(QStringLiteral("Do you want to delete the group \"%1\"?").arg(m_name->text().trimmed()),
                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, QString(),
                   ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return;
    try {
        deleteGroup(m_groupId);
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    ui::MsgBox(QStringLiteral("The group has been deleted."), ui::MsgButtons::OK, ui::MsgIcon::Information);
    reload(0);
}

} // namespace appsystem
