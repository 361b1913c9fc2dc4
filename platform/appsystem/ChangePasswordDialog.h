#pragma once
// Change password for the logged-in user: the current password, the new one twice.
#include <QDialog>

class QLineEdit;

namespace appsystem {

class ChangePasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChangePasswordDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOk();
    void clearBoxes();

    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_new2 = nullptr;
};

} // namespace appsystem
