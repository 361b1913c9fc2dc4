#pragma once
// Puts a backup file back in place of the book, after checking it wholly.
#include "frame/forms/ToolForm.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace ui {
class FolderList;
}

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
    // Runs one step of the restore in the busy scope; false after showing its failure.
    bool restoreStep(const std::function<void()>& step);

    QComboBox* m_drive = nullptr;
    ui::FolderList* m_dir = nullptr;
    QListWidget* m_files = nullptr;
    QLineEdit* m_extension = nullptr;
    QLineEdit* m_password = nullptr;
};

} // namespace config
