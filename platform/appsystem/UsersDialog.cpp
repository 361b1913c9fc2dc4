#include "platform/appsystem/UsersDialog.h"

#include "platform/appsystem/RightsGrid.h"
#include "platform/db/Db.h"
#include "platform/ui/Design.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace appsystem {

UsersDialog::UsersDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_UsersManagement"));
    setWindowTitle(QStringLiteral("Users Management"));
    setModal(true);
    resize(ui::twipsToPixels(15600), ui::twipsToPixels(8400));

    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("lst_Users"));
    m_list->setMaximumWidth(ui::twipsToPixels(3300));

    m_loginName = new QLineEdit;
    m_loginName->setObjectName(QStringLiteral("txt_LoginName"));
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

    m_grid = new RightsGrid;

    const ManagementButtons buttons = makeManagementButtons();
    m_delete = buttons.remove;
    layOutManagementWindow(this, m_list, form, m_grid, buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, &UsersDialog::showUser);
    connect(m_group, &QComboBox::activated, this, &UsersDialog::takeOverGroup);
    connect(buttons.newButton, &QPushButton::clicked, this, &UsersDialog::newUser);
    connect(buttons.save, &QPushButton::clicked, this, &UsersDialog::save);
    connect(m_delete, &QPushButton::clicked, this, &UsersDialog::remove);
}

void UsersDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (admitAdministratorOnly(this))
        reload(m_loginId != 0 ? m_loginId : -1); // -1: the first in the list
}

void UsersDialog::reload(int selectLoginId) {
    try {
        m_grid->setObjects(rightsObjects());
        m_users = users();
        m_groups = groups();
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    {
        const QSignalBlocker blockGroups(m_group);
        m_group->clear();
        m_group->addItem(QStringLiteral("(no group)"), 0);
        for (const GroupRecord& g : m_groups)
            m_group->addItem(g.name, g.groupId);
    }
    QStringList names;
    QList<int> keys;
    for (const UserRecord& u : m_users) {
        names << u.loginName;
        keys << u.loginId;
    }
    const int select = refillList(m_list, names, keys, selectLoginId);
    if (select >= 0)
        showUser(select);
    else
        newUser();
}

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
    m_employee->setCurrentIndex(m_employee->findData(currentCode));
}

void UsersDialog::showUser(int row) {
    if (row < 0 || row >= m_users.size())
        return;
    const UserRecord& u = m_users[row];
    m_loginId = u.loginId;
    m_loginName->setText(u.loginName);
    fillEmployees(u.employeeCode);
    m_administrator->setChecked(u.administrator);
    m_disabled->setChecked(u.disabled);
    m_password->clear();
    m_password2->clear();
    m_group->setCurrentIndex(std::max(0, m_group->findData(u.groupId)));
    m_grid->setLetters(u.letters, u.administrator ? kAllRights : kNoRights);
    m_delete->setEnabled(true);
}

void UsersDialog::newUser() {
    m_loginId = 0;
    {
        const QSignalBlocker blockList(m_list);
        m_list->setCurrentRow(-1);
    }
    m_loginName->clear();
    fillEmployees(0);
    m_administrator->setChecked(false);
    m_disabled->setChecked(false);
    m_password->clear();
    m_password2->clear();
    m_group->setCurrentIndex(0);
    m_grid->setLetters(QString(), kNoRights);
    m_delete->setEnabled(false);
    m_loginName->setFocus();
}

void UsersDialog::takeOverGroup(int index) {
    const int groupId = m_group->itemData(index).toInt();
    for (const GroupRecord& g : m_groups)
        if (g.groupId == groupId)
            m_grid->setLetters(g.letters, kNoRights);
}

void UsersDialog::save() {
    UserRecord u;
    u.loginId = m_loginId;
    u.loginName = m_loginName->text();
    u.employeeCode = m_employee->currentIndex() >= 0 ? m_employee->currentData().toInt() : 0;
    u.administrator = m_administrator->isChecked();
    u.disabled = m_disabled->isChecked();
    u.groupId = m_group->currentData().toInt();
    u.letters = m_grid->letters(u.administrator ? kAllRights : kNoRights);
    int loginId = 0;
    try {
        loginId = saveUser(u, m_password->text(), m_password2->text());
    } catch (const Refusal& e) {
        ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Exclamation);
        return;
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    ui::MsgBox(QStringLiteral("The user has been saved."), ui::MsgButtons::OK, ui::MsgIcon::Information);
    reload(loginId);
}

void UsersDialog::remove() {
    if (m_loginId == 0)
        return;
    if (ui::MsgBox(
            QStringLiteral("Do you want to delete the user \"%1\"?").arg(m_loginName->text().trimmed()),
            ui::MsgButtons::YesNo, ui::MsgIcon::Question, QString(),
            ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return;
    try {
        deleteUser(m_loginId);
    } catch (const Refusal& e) {
        ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Exclamation);
        return;
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    ui::MsgBox(QStringLiteral("The user has been deleted."), ui::MsgButtons::OK, ui::MsgIcon::Information);
    reload(0);
}

} // namespace appsystem
