#pragma once
// Puts a backup file back in place of the book, after checking it wholly.
#include "frame/forms/ToolForm.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace config {

class frm_RestoreDB : public frame::ToolForm {
    Q_OBJECT
public:
    explicit frm_RestoreDB(QWidget* parent = nullptr);

protected:
    void firstActivation() override;
    void actionClicked() override;

private:
    void refreshFiles();
    bool closeOtherWindows();

    QComboBox* m_drive = nullptr;
    QLineEdit* m_dir = nullptr;
    QListWidget* m_files = nullptr;
    QLineEdit* m_extension = nullptr;
    QLineEdit* m_password = nullptr;
};

} // namespace config
