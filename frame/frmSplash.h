#pragma once
// The splash window the system component shows while it connects.
#include <QWidget>

namespace frame {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    // The load step: fills the labels; the window is not shown here.
    explicit frmSplash(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace frame
