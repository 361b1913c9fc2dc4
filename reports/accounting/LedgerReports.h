/*
 * Declares the ledger windows as thin layers over the shared criteria form. Each supplies
 * makeReport, and the base filters are enough for two of them. The account ledger adds an account,
 * an amount, remarks and a language switch, and hooks both activations to keep the focus on the
 * account list. The day book adds a style and a switch.
 */
#pragma once
// The account ledger, the all-accounts ledger, the transaction book, and the day book and cash
// book.
#include "frame/forms/CriteriaForm.h"

class QCheckBox;
class QLineEdit;

namespace frame {
class CodePicker;
}

namespace reports::accounting {


class frm_rpt_AccountLedgerReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_AccountLedgerReport(QWidget* parent = nullptr);
    // Gives out the window's own picker, so a choice made through it changes the next report.
    frame::CodePicker* picker() const { return m_picker; }

protected:
    void loadLists() override;
    void firstActivation() override;
    void laterActivation() override;
    std::optional<frame::Refusal> checkShow() const override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    // Shared by the first and later activations.
    void focusAccount();

    frame::CodePicker* m_picker;
    // Text limited to 12 characters, digits and one point.
    QLineEdit* m_amount;
    QLineEdit* m_remarks;
    QCheckBox* m_urdu;
};

// Opened by its key only; no menu item carries it.
class frm_rpt_AccountLedgerOverAllReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_AccountLedgerOverAllReport(QWidget* parent = nullptr);

protected:
    std::unique_ptr<report::Report> makeReport() override;
};

class frm_rpt_DailyTransactionsReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_DailyTransactionsReport(QWidget* parent = nullptr);

protected:
    std::unique_ptr<report::Report> makeReport() override;
};

class frm_rpt_DayBookReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_DayBookReport(QWidget* parent = nullptr);

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    // Its item text, not its index, decides the style.
    QComboBox* m_style;
    QCheckBox* m_cashBook;
};

} // namespace reports::accounting
