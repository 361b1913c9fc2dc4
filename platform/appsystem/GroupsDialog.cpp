/*
 * Supplies the group-specific hooks for the base window. loadRecords() keeps the records it read
 * in m_groups in the same order as the names and keys it hands over, so a list row is also an
 * index into m_groups. Saving and deleting send along the change count read with the record, so
 * the write refers to the state the user was shown.
 */
#include "platform/appsystem/GroupsDialog.h"

#include "platform/appsystem/RightsGrid.h"

#include <QFormLayout>
#include <QLineEdit>

namespace appsystem {

GroupsDialog::GroupsDialog(QWidget* parent)
    : ManagementDialog(QStringLiteral("frm_GroupsManagement"), QStringLiteral("Groups Management"),
                       QStringLiteral("lst_Groups"), QStringLiteral("group"), parent) {
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("txt_GroupName"));
    m_name->setMaxLength(50);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Group &Name :"), m_name);
    layOut(form);
}

void GroupsDialog::loadRecords(QStringList& names, QList<int>& keys) {
    m_groups = groups();
    for (const GroupRecord& g : m_groups) {
        names << g.name;
        keys << g.groupId;
    }
}

void GroupsDialog::showRecord(int row) {
    m_name->setText(m_groups[row].name);
    grid()->setLetters(m_groups[row].letters, kNoRights);
}

void GroupsDialog::clearRecord() {
    m_name->clear();
    grid()->setLetters(QString(), kNoRights);
    m_name->setFocus();
}

int GroupsDialog::saveRecord(int key) {
    return saveGroup(GroupRecord{key, m_name->text(), grid()->letters(kNoRights), shownChanges(key)});
}

void GroupsDialog::deleteRecord(int key) {
    deleteGroup(key, shownChanges(key));
}

// A key that is not among the records read, such as 0 for a new group, gives 0.
qint64 GroupsDialog::shownChanges(int key) const {
    for (const GroupRecord& g : m_groups)
        if (g.groupId == key)
            return g.changeCount;
    return 0;
}

QString GroupsDialog::shownName() const {
    return m_name->text();
}

} // namespace appsystem
