#pragma once
// The chart of accounts as a flat list: the fields of one account, the navigation and record
// buttons, and a grid of the accounts in number order. Type, nature and parent are chosen freely;
// the record rules are the chart's own (ledger/core/AccountRecords.h). No menu item opens it.
#include "ledger/ChartForm.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui {
class DataCombo;
}

namespace ledger {

class frm_ChartofAccounts : public ChartForm {
    Q_OBJECT
public:
    explicit frm_ChartofAccounts(QWidget* parent = nullptr);

    // The data row last painted as the selected one (0-based), -1 for none.
    int markedRow() const { return m_markedRow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* firstFocus() const override;
    void fillParentList(const db::Recordset& rows) override;
    void showParent(const db::Recordset& rs) override;
    std::optional<db::AccountNo> chosenParent() const override;
    QString descriptionText() const override;
    void setDescriptionText(const QString& text) override;
    void loadList() override;
    bool remove(qint64 key) override;
    void saved(frame::RecordMode mode) override;
    void entryStarted(frame::RecordMode mode) override;
    void modeChanged(frame::RecordMode mode) override;
    void refreshList() override;
    void moved(qint64 code) override;

private:
    void fitGridColumns();
    void buildControls();
    void MarkGridRow();

    void gridClicked();
    void gridRowChanged();

    int rowOfKey(qint64 key) const;
    void setCurrentGridRow(int row);
    void setTopRow(int row);
    int topRow() const;
    void paintRow(int row, bool marked);

    ui::DataCombo* m_parent = nullptr;
    QLineEdit* m_description = nullptr;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_search = nullptr;

    int m_markedRow = -1;
    bool m_marking = false;
    bool m_handlingRowChange = false;
};

} // namespace ledger
