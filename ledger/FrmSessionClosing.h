#pragma once
// The first-session window: starts the first accounting session on a database that has none.
// It holds the main window disabled while it is open; Cancel ends the program.
#include "frame/forms/ToolForm.h"

#include <functional>

class QComboBox;
class QDateEdit;

namespace ledger {

struct NewSession;

class FrmSessionClosing : public frame::ToolForm {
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
    QWidget* firstFocus() const override;
    void actionClicked() override;
    void cancel() override;

private:
    void buildControls();
    NewSession typedSession() const;
    void loadWindow();
    // The start in its transaction, then the settings reload; false when the database refused it.
    bool startSession();

    QComboBox* m_session = nullptr;
    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
    QDateEdit* m_startDate = nullptr;
};

} // namespace ledger
