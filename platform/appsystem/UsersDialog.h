#pragma once
// Users management: log-in name, employee, rights letters (or a group's, taken over), the
// administrator and disabled flags, and a new password entered twice.
#include "platform/appsystem/ManagementDialog.h"
#include "platform/appsystem/Users.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace appsystem {

class UsersDialog : public ManagementDialog {
    Q_OBJECT
public:
    explicit UsersDialog(QWidget* parent = nullptr);

protected:
    void loadRecords(QStringList& names, QList<int>& keys) override;
    void showRecord(int row) override;
    void clearRecord() override;
    int saveRecord(int key) override;
    void deleteRecord(int key) override;
    QString shownName() const override;

private:
    // The change count read with the record of `key`.
    qint64 shownChanges(int key) const;
    void fillEmployees(int currentCode);
    void takeOverGroup(int index);

    QList<UserRecord> m_users;
    QList<GroupRecord> m_groups;

    QLineEdit* m_loginName = nullptr;
    QComboBox* m_employee = nullptr;
    QCheckBox* m_administrator = nullptr;
    QCheckBox* m_disabled = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_password2 = nullptr;
    QComboBox* m_group = nullptr;
};

} // namespace appsystem
