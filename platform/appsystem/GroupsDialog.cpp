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

    const ManagementButtons buttons = makeManagementButtons();
    m_delete = buttons.remove;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Group &Name :"), m_name);
    layOutManagementWindow(this, m_list, form, m_grid, buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, &GroupsDialog::showGroup);
    connect(buttons.newButton, &QPushButton::clicked, this, &GroupsDialog::newGroup);
    connect(buttons.save, &QPushButton::clicked, this, &GroupsDialog::save);
    connect(m_delete, &QPushButton::clicked, this, &GroupsDialog::remove);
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
    QStringList names;
    QList<int> keys;
    for (const GroupRecord& g : m_groups) {
        names << g.name;
        keys << g.groupId;
    }
    const int select = refillList(m_list, names, keys, selectGroupId);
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
