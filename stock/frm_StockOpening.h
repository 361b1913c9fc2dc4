#pragma once
// The stock openings of a session: its non-zero openings in a grid with their In and Out totals,
// any session shown, the current one rewritten by editing its list, and printed.
#include "frame/forms/RecordForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace frame {
class CodePicker;
}

namespace ui {
class DataCombo;
}

namespace stock {

class frm_StockOpening : public frame::RecordForm {
    Q_OBJECT
public:
    explicit frm_StockOpening(QWidget* parent = nullptr);

    // Fills the session and product lists.
    void FillCombo();
    // Previews the chosen session's openings.
    void PrintStockOpening();

protected:
    QList<frame::StartCheck> startChecks() const override;
    void firstActivation() override;
    void laterActivation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    frame::BrowseQuery browseQuery() const override;
    void showRecord() override;
    void clearFields() override;
    std::optional<qint64> save(frame::RecordMode mode) override;
    void entryStarted(frame::RecordMode mode) override;
    void modeChanged(frame::RecordMode mode) override;
    void setStatus(const QString& text) override;

private:
    QWidget* buildEntry();
    void layOut(QWidget* entry);
    void sessionChosen();
    void addEntry();
    bool checkLineEntry();
    // The entry row holds something typed or chosen that is not in the list.
    bool entryTyped() const;
    void appendRow(const QStringList& cells, bool coloured);
    void takeBack();
    void computeTotals();
    void clearLineEntry();
    void scrollToEnd();
    void placeGrid();
    QList<QStringList> rows() const;
    std::optional<qint64> chosenSession() const;

    ui::DataCombo* m_session = nullptr;
    QLineEdit* m_code = nullptr;
    ui::DataCombo* m_product = nullptr;
    frame::CodePicker* m_productPicker = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_weight = nullptr;
    QComboBox* m_direction = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_clear = nullptr;
    QTableWidget* m_grid = nullptr;
    QWidget* m_lines = nullptr;
    QLineEdit* m_netIn = nullptr;
    QLineEdit* m_netOut = nullptr;
    QPushButton* m_print = nullptr;
    // The openings as they were read for the shown session: a save compares them with the stored.
    QList<QStringList> m_shown;
};

} // namespace stock
