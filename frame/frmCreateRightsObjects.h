#pragma once
// Maintenance window that rebuilds the rights-object lists from the main window's menus.
#include "frame/core/RightsObjectsBuilder.h"
#include "frame/forms/ToolForm.h"

#include <QPointer>

namespace frame {

class frmCreateRightsObjects : public ToolForm {
    Q_OBJECT
public:
    // mainWindow: the window whose menus are walked; the system component's main window when none.
    explicit frmCreateRightsObjects(QWidget* mainWindow = nullptr);

    void cmdStart_Click();
    void Command1_Click();

protected:
    void actionClicked() override { cmdStart_Click(); }

private:
    void rebuild(RightsTable table, const QList<RightsObject>& objects);

    QPointer<QWidget> m_mainWindow;
};

} // namespace frame
