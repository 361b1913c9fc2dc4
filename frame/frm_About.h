#pragma once
// The About window: a borderless child window of the main window with the licensee and version.
#include <QWidget>

class QLabel;
class QPushButton;

namespace frame {

class frm_About : public QWidget {
    Q_OBJECT
public:
    // mainWindow: the window to centre in; the form itself goes into a child window of it.
    explicit frm_About(QWidget* mainWindow = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_mainWindow;
    QPushButton* m_ok = nullptr;
    bool m_centred = false;
};

} // namespace frame
