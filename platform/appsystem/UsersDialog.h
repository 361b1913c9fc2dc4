#pragma once
// Users management: log-in name, employee, rights letters (or a group's, taken over), the
// administrator and disabled flags, and a new password entered twice.
#include "platform/appsystem/Users.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace appsystem {

class RightsGrid;

class UsersDialog : public QDialog {
    Q_OBJECT
public:
    explicit UsersDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload(int selectLoginId);
    void showUser(int row);
    void fillEmployees(int currentCode);
    void newUser();
    void save();
    void remove();
    void takeOverGroup(int index);

    QList<UserRecord> m_users;
    QList<GroupRecord> m_groups;
    int m_loginId = 0;

    QListWidget* m_list = nullptr;
    QLineEdit* m_loginName = nullptr;
    QComboBox* m_employee = nullptr;
    QCheckBox* m_administrator = nullptr;
    QCheckBox* m_disabled = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_password2 = nullptr;
    QComboBox* m_group = nullptr;
    RightsGrid* m_grid = nullptr;
    QPushButton* m_delete = nullptr;
};

} // namespace appsystem
