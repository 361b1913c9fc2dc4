#pragma once
// Groups management: named sets of rights letters that a user can take over.
#include "platform/appsystem/Users.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace appsystem {

class RightsGrid;

class GroupsDialog : public QDialog {
    Q_OBJECT
public:
    explicit GroupsDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload(int selectGroupId);
    void showGroup(int row);
    void newGroup();
    void save();
    void remove();

    QList<GroupRecord> m_groups;
    int m_groupId = 0;
    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    RightsGrid* m_grid = nullptr;
    QPushButton* m_delete = nullptr;
};

} // namespace appsystem
