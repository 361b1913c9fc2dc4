#pragma once
// The chart of accounts as a flat list: the fields of one account, the navigation and record
// buttons, and a grid of the accounts in number order. Type, nature and parent are chosen freely;
// the record rules are the chart's own (ledger/core/AccountRecords.h). No menu item opens it.
#include "frame/forms/RecordForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class DataCombo;
}

namespace ledger {

struct AccountEntry;

class frm_ChartofAccounts : public frame::RecordForm {
    Q_OBJECT
public:
    explicit frm_ChartofAccounts(QWidget* parent = nullptr);

    // The mode as its number: 0 browse, 1 edit, 2 new.
    int Mode() const { return static_cast<int>(mode()); }
    // The data row last painted as the selected one (0-based), -1 for none.
    int markedRow() const { return m_markedRow; }

    // Previews the whole chart, discontinued accounts too.
    void PrintVoucherCOA();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    void firstActivation() override;
    QWidget* firstFocus() const override;
    frame::BrowseQuery browseQuery() const override;
    void showRecord() override;
    void clearFields() override;
    void setFieldsEditable(bool editable) override;
    std::optional<qint64> save(frame::RecordMode mode) override;
    void saved(frame::RecordMode mode) override;
    bool remove(qint64 key) override;
    bool mayEdit() override;
    void entryStarted(frame::RecordMode mode) override;
    void modeChanged(frame::RecordMode mode) override;
    void refreshList() override;
    void moved(qint64 code) override;

private:
    void buildControls();
    void FillParentList();
    void MarkGridRow();

    void gridClicked();
    void gridRowChanged();
    void printClicked();

    AccountEntry typedEntry() const;
    int rowOfKey(qint64 key) const;
    void setCurrentGridRow(int row);
    void setTopRow(int row);
    int topRow() const;
    void paintRow(int row, bool marked);

    QLineEdit* m_number = nullptr;
    QCheckBox* m_discontinue = nullptr;
    QLineEdit* m_title = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_nature = nullptr;
    ui::DataCombo* m_parent = nullptr;
    QLineEdit* m_description = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_search = nullptr;

    int m_markedRow = -1;
    bool m_marking = false;
    bool m_handlingRowChange = false;
};

} // namespace ledger
