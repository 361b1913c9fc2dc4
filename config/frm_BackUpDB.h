#pragma once
// Backs the book up into the backup file the configuration names.
#include "frame/forms/ToolForm.h"

class QComboBox;
class QLineEdit;

namespace config {

class frm_BackUpDB : public frame::ToolForm {
    Q_OBJECT
public:
    explicit frm_BackUpDB(QWidget* parent = nullptr);

    // Backs the book up into the file of the device shown, sealed with `password`; true when it was
    // written.
    bool StartBackUp(const QString& password);

protected:
    void firstActivation() override;
    void actionClicked() override;

private:
    void ShowBackUpDevice();

    QComboBox* m_device = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirm = nullptr;
};

} // namespace config
