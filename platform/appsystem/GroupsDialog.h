#pragma once
// Groups management: named sets of rights letters that a user can take over.
#include "platform/appsystem/ManagementDialog.h"
#include "platform/appsystem/Users.h"

class QLineEdit;

namespace appsystem {

class GroupsDialog : public ManagementDialog {
    Q_OBJECT
public:
    explicit GroupsDialog(QWidget* parent = nullptr);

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
    QList<GroupRecord> m_groups;
    QLineEdit* m_name = nullptr;
};

} // namespace appsystem
