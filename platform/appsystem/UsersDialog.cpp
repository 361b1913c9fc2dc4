/*
 * Shows one user at a time with its rights letters and passes edits to the user store.
 * loadRecords() fills m_users and m_groups, and the other methods work from these copies: rows are
 * shown from them, groups are taken over from them, and the change count they hold goes along with
 * a save or delete so that a stale copy is refused. The rules themselves are left to saveUser()
 * and deleteUser(), whose exceptions pass through here.
 */
#include "platform/appsystem/UsersDialog.h"

#include "platform/appsystem/RightsGrid.h"
#include "platform/db/Db.h"
#include "platform/ui/Design.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace appsystem {

UsersDialog::UsersDialog(QWidget* parent)
    : ManagementDialog(QStringLiteral("frm_UsersManagement"), QStringLiteral("Users Management"),
                       QStringLiteral("lst_Users"), QStringLiteral("user"), parent) {
    m_loginName = new QLineEdit;
    m_loginName->setObjectName(QStringLiteral("txt_LoginName"));
    // Must agree with the limit in checkedName(). That one counts after trimming, while this box
    // counts blanks as well.
    m_loginName->setMaxLength(50);
    m_employee = new QComboBox;
    m_employee->setObjectName(QStringLiteral("cbo_Employee"));
    m_administrator = new QCheckBox(QStringLiteral("&Administrator"));
    m_administrator->setObjectName(QStringLiteral("chk_Administrator"));
    m_disabled = new QCheckBox(QStringLiteral("&Disabled"));
    m_disabled->setObjectName(QStringLiteral("chk_Disabled"));
    m_password = ui::passwordBox("txt_Password");
    m_password2 = ui::passwordBox("txt_Password2");
    m_group = new QComboBox;
    m_group->setObjectName(QStringLiteral("cbo_Group"));

    auto* flags = new QHBoxLayout;
    flags->addWidget(m_administrator);
    flags->addWidget(m_disabled);
    flags->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Log-in Name :"), m_loginName);
    form->addRow(QStringLiteral("&Employee :"), m_employee);
    form->addRow(QString(), flags);
    form->addRow(QStringLiteral("New &Password :"), m_password);
    form->addRow(QStringLiteral("Password A&gain :"), m_password2);
    form->addRow(QString(),
                 new QLabel(QStringLiteral("Leave both password boxes empty to keep the password.")));
    form->addRow(QStringLiteral("Take Over &Group :"), m_group);

    layOut(form);
    // activated fires for a choice made by the user, not for setCurrentIndex(), so showing a user
    // does not overwrite the letters with those of the group.
    connect(m_group, &QComboBox::activated, this, &UsersDialog::takeOverGroup);
}

// Names and keys are appended in the order of m_users, so a list row is also an index into it, as
// showRecord() expects.
void UsersDialog::loadRecords(QStringList& names, QList<int>& keys) {
    m_users = users();
    m_groups = groups();
    {
        // Clearing and refilling moves the current index, and the blocker keeps those moves from
        // being signalled.
        const QSignalBlocker blockGroups(m_group);
        m_group->clear();
        m_group->addItem(QStringLiteral("(no group)"), 0);
        for (const GroupRecord& g : m_groups)
            m_group->addItem(g.name, g.groupId);
    }
    for (const UserRecord& u : m_users) {
        names << u.loginName;
        keys << u.loginId;
    }
}

// Offers employees who have no log-in yet, plus the one with currentCode, because saveUser()
// allows one log-in per employee. If reading fails, the error is shown and the box stays empty.
void UsersDialog::fillEmployees(int currentCode) {
    QList<EmployeeChoice> choices;
    try {
        choices = employees();
    } catch (const db::DbError& e) {
        showDbError(e);
    }
    QSet<int> taken;
    for (const UserRecord& u : m_users)
        if (u.employeeCode != currentCode)
            taken.insert(u.employeeCode);
    m_employee->clear();
    for (const EmployeeChoice& e : choices)
        if (!taken.contains(e.code))
            m_employee->addItem(QStringLiteral("%1   %2").arg(e.code).arg(e.name), e.code);
    // findData() gives -1 for a code not in the list, such as 0 for a new user, which leaves
    // nothing selected; saveRecord() then sends 0 and saveUser() asks for an employee.
    m_employee->setCurrentIndex(m_employee->findData(currentCode));
}

void UsersDialog::showRecord(int row) {
    const UserRecord& u = m_users[row];
    m_loginName->setText(u.loginName);
    fillEmployees(u.employeeCode);
    m_administrator->setChecked(u.administrator);
    m_disabled->setChecked(u.disabled);
    // The boxes stay empty for a stored user, since there is just a hash to go by; left empty,
    // they keep the password.
    m_password->clear();
    m_password2->clear();
    // A group that is not in the list gives -1, which falls back to the first entry, "(no group)".
    m_group->setCurrentIndex(std::max(0, m_group->findData(u.groupId)));
    grid()->setLetters(u.letters, u.administrator ? kAllRights : kNoRights);
}

void UsersDialog::clearRecord() {
    m_loginName->clear();
    fillEmployees(0);
    m_administrator->setChecked(false);
    m_disabled->setChecked(false);
    m_password->clear();
    m_password2->clear();
    m_group->setCurrentIndex(0);
    grid()->setLetters(QString(), kNoRights);
    m_loginName->setFocus();
}

// "(no group)" carries 0, which matches no stored group, so choosing it leaves the letters in the
// grid as they are.
void UsersDialog::takeOverGroup(int index) {
    const int groupId = m_group->itemData(index).toInt();
    for (const GroupRecord& g : m_groups)
        if (g.groupId == groupId)
            grid()->takeLetters(g.letters, kNoRights);
}

int UsersDialog::saveRecord(int key) {
    UserRecord u;
    u.loginId = key;
    u.changeCount = shownChanges(key);
    u.loginName = m_loginName->text();
    u.employeeCode = m_employee->currentIndex() >= 0 ? m_employee->currentData().toInt() : 0;
    u.administrator = m_administrator->isChecked();
    u.disabled = m_disabled->isChecked();
    u.groupId = m_group->currentData().toInt();
    // The fill follows the check box as it stands now, not the stored flag, so a user just made
    // administrator gets 'Q' where a letter is missing.
    u.letters = grid()->letters(u.administrator ? kAllRights : kNoRights);
    return saveUser(u, m_password->text(), m_password2->text());
}

void UsersDialog::deleteRecord(int key) {
    deleteUser(key, shownChanges(key));
}

// The count is the one read with the list, not a fresh one; a fresh count would hide what another
// workstation changed meanwhile. A key not in the list, such as 0 for a new user, gives 0.
qint64 UsersDialog::shownChanges(int key) const {
    for (const UserRecord& u : m_users)
        if (u.loginId == key)
            return u.changeCount;
    return 0;
}

QString UsersDialog::shownName() const {
    return m_loginName->text();
}

} // namespace appsystem
