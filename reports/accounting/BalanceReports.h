/*
 * Declares four criteria windows that build on one base form and add their own filter controls to
 * it. When a report is wanted, makeReport turns the current choices into a finished report and
 * passes its ownership to the caller. Windows with lists to fill do so in loadLists, and one can
 * refuse before a report is built through checkShow.
 */
#pragma once
// The balance sheet, the general-head balances, the daily vouchers and the purchase and sales
// summary.
#include "frame/forms/CriteriaForm.h"

// QComboBox needs no declaration here because CriteriaForm.h already brings in that name.
class QCheckBox;

namespace frame {
class CodePicker;
}

namespace reports::accounting {


class frm_rpt_BalanceSheetReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_BalanceSheetReport(QWidget* parent = nullptr);

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    QComboBox* m_style;
};

class frm_rpt_ParentAccountReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_ParentAccountReport(QWidget* parent = nullptr);

protected:
    void loadLists() override;
    // A returned Refusal stops the report; an empty optional lets it go ahead.
    std::optional<frame::Refusal> checkShow() const override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    frame::CodePicker* m_picker;
    QCheckBox* m_urdu;
    QCheckBox* m_zero;
};

class frm_rpt_DailyVouchersReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_DailyVouchersReport(QWidget* parent = nullptr);

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    QComboBox* m_style;
    QComboBox* m_type;
    QComboBox* m_origin;
};

class frm_rpt_MallRokkerReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_MallRokkerReport(QWidget* parent = nullptr);

protected:
    std::unique_ptr<report::Report> makeReport() override;

private:
    QCheckBox* m_purchase;
};

} // namespace reports::accounting
