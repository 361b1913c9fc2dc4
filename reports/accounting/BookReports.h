#pragma once
// The trial balance, the subsidiary sheet and the chart-of-accounts listing.
#include "frame/forms/CriteriaForm.h"

namespace frame {
class CodePicker;
}

namespace reports::accounting {


class frm_rpt_TrialBalanceReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_TrialBalanceReport(QWidget* parent = nullptr);

protected:
    std::unique_ptr<report::Report> makeReport() override;
};

class frm_rpt_SubSidiarySheetReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_SubSidiarySheetReport(QWidget* parent = nullptr);
    frame::CodePicker* picker() const { return m_picker; }

protected:
    void loadLists() override;
    std::optional<frame::Refusal> checkShow() const override;
    std::unique_ptr<report::Report> makeReport() override;

private:
    frame::CodePicker* m_picker;
};

// No filters: the listing is made once, when the window opens.
class frm_rpt_COA : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_COA(QWidget* parent = nullptr);

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;
};

} // namespace reports::accounting
