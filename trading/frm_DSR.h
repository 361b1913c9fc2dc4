#pragma once
// The daily sales summary: a day's product lines, charges and cash on the first page, the credit
// sales by party on the second, balanced to zero; saved with its credit rows and posted as one sales
// document of the summary kind in one transaction.
#include "documents/KindForm.h"
#include "trading/core/DailySales.h"

#include <memory>

class QDateEdit;
class QLineEdit;
class QTabWidget;

namespace ui {
class DataCombo;
}

namespace documents {
class DocumentPosting;
}

namespace trading {

class frm_DSR : public documents::KindForm {
    Q_OBJECT
public:
    explicit frm_DSR(QWidget* parent = nullptr);

    void FillCombo();
    // Prints (or previews) the shown summary in the chosen style.
    void PrintSummary();
    QTableWidget* creditGrid() const { return m_creditGrid; }

protected:
    void firstActivation() override;
    bool keyPressed(QWidget* control, QKeyEvent* key) override;
    QWidget* placeLines(QWidget* linesFrame) override;

    bool validateLine() override;
    QStringList stripCells() const override;
    QVariant stripValue() const override;
    void clearLine() override;
    bool stripEmpty() const override;
    void takeBackLine(const QStringList& cells) override;
    void takeBack(const frame::GridLine& line) override;
    void totalsRecalculated() override;

    frame::BrowseQuery browseQuery() const override;
    void clearHeader() override;
    void showHeader() override;
    void newRecordDefaults() override;
    void entryStarted(frame::RecordMode mode) override;
    void printDocument() override { PrintSummary(); }

private:
    QWidget* buildHeader();
    QList<frame::StripField> buildStrip();
    QWidget* buildCreditPage();
    QWidget* buildTotals();
    void bindFields();
    void wireSignals();
    void fillLists() override { FillCombo(); }
    // Credit sales.
    void addCreditSale();
    bool validateCreditSale();
    void clearCreditSale();
    void creditGridClicked(int row);
    void appendCredit(const CreditSale& sale);
    QList<CreditSale> credits() const;
    // The strip's line, and the grid's lines as they were added or loaded.
    SummaryLine stripLine() const;
    QList<SummaryLine> gridSummaryLines() const;
    void showInStrip(const SummaryLine& line);
    void computeCreditTotal();
    // Totals and balance.
    void showBalance();
    void chargesEdited();
    void discountChanged();
    void cashEdited();
    bool handleSearchKey(QWidget* control, QKeyEvent* key);
    SummaryEntry entry() const;
    documents::WriteRequest writeRequest() const override;
    std::variant<frame::Refusal, documents::Draft> draft(bool update) const override;

    std::shared_ptr<documents::DocumentPosting> m_posting;

    // Header.
    ui::DataCombo* m_businessUnit = nullptr;
    QDateEdit* m_date = nullptr;
    QDateEdit* m_billDate = nullptr;
    QLineEdit* m_billNo = nullptr;
    QLineEdit* m_employeeCode = nullptr;
    ui::DataCombo* m_employee = nullptr;
    QLineEdit* m_description = nullptr;
    // Product lines (page 0).
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_productCode = nullptr;
    ui::DataCombo* m_product = nullptr;
    QLineEdit* m_quantity = nullptr;
    QLineEdit* m_amount = nullptr;
    // Credit sales (page 1).
    QLineEdit* m_partyCode = nullptr;
    ui::DataCombo* m_party = nullptr;
    QLineEdit* m_csBillNo = nullptr;
    QLineEdit* m_csDescription = nullptr;
    QLineEdit* m_csAmount = nullptr;
    QPushButton* m_addCredit = nullptr;
    QPushButton* m_clearCredit = nullptr;
    QTableWidget* m_creditGrid = nullptr;
    // Totals.
    QLineEdit* m_total = nullptr;
    QLineEdit* m_bardana = nullptr;
    QLineEdit* m_commission = nullptr;
    QLineEdit* m_tulai = nullptr;
    QLineEdit* m_gross = nullptr;
    QLineEdit* m_discount = nullptr;
    QLineEdit* m_net = nullptr;
    QLineEdit* m_cash = nullptr;
    QLineEdit* m_creditTotal = nullptr;
    QLineEdit* m_balance = nullptr;
    // The amounts worked out, as shown and saved.
    db::Currency m_totalValue, m_grossValue, m_netValue, m_creditValue, m_balanceValue;
};

} // namespace trading
