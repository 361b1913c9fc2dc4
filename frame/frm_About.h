#pragma once
// The About window: a borderless child window of the main window with the licensee and version.
#include "frame/forms/EntryForm.h"

class QPushButton;

namespace frame {

class frm_About : public EntryForm {
    Q_OBJECT
public:
    frm_About();

protected:
    QWidget* firstFocus() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_ok = nullptr;
};

} // namespace frame
