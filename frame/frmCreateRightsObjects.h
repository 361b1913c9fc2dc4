#pragma once
// Maintenance window that rebuilds the rights-object lists from the main window's menus.
#include <QPointer>
#include <QWidget>

namespace frame {

class frmCreateRightsObjects : public QWidget {
    Q_OBJECT
public:
    // mainWindow: the window whose menus are walked; the system component's main window when none.
    explicit frmCreateRightsObjects(QWidget* mainWindow = nullptr);

    void cmdStart_Click();
    void Command1_Click();

private:
    QPointer<QWidget> m_mainWindow;
};

} // namespace frame
