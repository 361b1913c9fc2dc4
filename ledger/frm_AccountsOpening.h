#pragma once
// The opening balances grid: the openings of one session as Detail accounts with a Debit and a
// Credit column; the current session's openings are rewritten here, any session's printed.
#include "frame/core/Navigator.h"
#include "frame/forms/EntryForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace ledger {

class frm_AccountsOpening : public frame::EntryForm {
    Q_OBJECT
public:
    enum class Mode { Browse, Edit };
    enum Column { ColKey = 0, ColAccountNo = 1, ColTitle = 2, ColDebit = 3, ColCredit = 4 };

    explicit frm_AccountsOpening(QWidget* parent = nullptr);

    // Fills the session list, newest first, and chooses the newest session.
    void FillCombo();
    void LoadOpeningGrid();
    void ComputeOpeningTotals();
    void UpdateOpeningBalances();
    Mode mode() const { return m_mode; }
    QString statusText() const;

protected:
    QList<frame::StartCheck> startChecks() const override;
    void firstActivation() override;
    void laterActivation() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void sessionChosen();
    void setBrowseButtons();
    void refresh();
    void setMode(Mode mode);
    void editClicked();
    void closeClicked();
    void printClicked();
    void gridClicked(int row, int column);
    void openEditor(int row, int column);
    void hideEditor();
    void editorEnter();
    bool editorKeyRefused(const QString& typed) const;
    int chosenSession() const;
    QString chosenSessionTitle() const;

    QComboBox* m_session = nullptr;
    QCheckBox* m_orderBy = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_editor = nullptr;
    QLineEdit* m_netDebit = nullptr;
    QLineEdit* m_netCredit = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_update = nullptr;
    QStatusBar* m_status = nullptr;
    QLabel* m_statusPanel = nullptr;

    Mode m_mode = Mode::Browse;
    frame::NavigationState m_nav;
    int m_editRow = -1;
    int m_editColumn = -1;
    bool m_filling = false;
};

} // namespace ledger
