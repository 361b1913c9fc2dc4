#pragma once
// The first-session window: starts the first accounting session on a database that has none.
#include <QWidget>
#include <functional>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace ledger {

struct NewSession;

class FrmSessionClosing : public QWidget {
    Q_OBJECT
public:
    explicit FrmSessionClosing(QWidget* parent = nullptr);

    // How Cancel ends the program; tests put their own here. An empty function restores the real exit.
    using ExitHook = std::function<void()>;
    static void setExitHook(ExitHook hook);

    // True when some session starts on the "Date To" day.
    bool CurrentSessionExist() const;
    // True when some session starts after the "Date To" day.
    bool GreaterSessionDateExist() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    NewSession typedSession() const;
    void loadWindow();
    void okClicked();
    void cancelClicked();
    // The start in its transaction, then the settings reload; false when the database refused it.
    bool startSession();

    QComboBox* m_session = nullptr;
    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
    QDateEdit* m_startDate = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_shownOnce = false;
};

} // namespace ledger
