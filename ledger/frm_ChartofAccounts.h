#pragma once
// The chart of accounts as a flat list: the fields of one account, the navigation and record
// buttons, and a grid of the accounts in number order. Type, nature and parent are chosen freely;
// the record rules are the chart's own (ledger/AccountRecords.h). No menu item opens it.
#include "frame/core/Navigator.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace ui {
class DataCombo;
}

namespace ledger {

struct AccountEntry;

class frm_ChartofAccounts : public QWidget {
    Q_OBJECT
public:
    explicit frm_ChartofAccounts(QWidget* parent = nullptr);

    int Mode() const { return m_mode; }
    const frame::NavigationState& navigation() const { return m_nav; }
    // The data row last painted as the selected one (0-based), -1 for none.
    int markedRow() const { return m_markedRow; }

    // Previews the whole chart, discontinued accounts too.
    void PrintVoucherCOA();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void SetEntryState(int state);
    int SetChartButtons(int mode);
    void ShowChartAccount();
    void FillAccountGrid();
    void FillParentList();
    void MarkGridRow();
    void LoadFlatChart();

    void navigate(qint64 code);
    void gridClicked();
    void gridRowChanged();
    void newClicked();
    void prepareNew();
    void saveAccount();
    void updateAccount();
    void editClicked();
    void deleteClicked();
    void printClicked();
    void closeClicked();

    AccountEntry typedEntry() const;
    void focusField(int field);
    bool hasRow() const;
    int rowOfKey(qint64 key) const;
    void setCurrentGridRow(int row);
    void setTopRow(int row);
    int topRow() const;
    void paintRow(int row, bool marked);
    void setStatus(const QString& text);

    QLineEdit* m_number = nullptr;
    QCheckBox* m_discontinue = nullptr;
    QLineEdit* m_title = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_nature = nullptr;
    ui::DataCombo* m_parent = nullptr;
    QLineEdit* m_description = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_search = nullptr;
    QStatusBar* m_status = nullptr;

    int m_mode = 0;
    frame::NavigationState m_nav;
    int m_markedRow = -1;
    bool m_marking = false;
    bool m_handlingRowChange = false;
    bool m_activated = false;
};

} // namespace ledger
