/*
 * Declares three windows built on CriteriaForm, which override loadLists to fill their controls
 * and makeReport to turn the current choices into a report. The last two take region, area and
 * sector from a PartyPanel and steer the Enter key through enterPressed.
 */
#pragma once
// The lists of master data: transporters, regions with their areas or sectors, parties.
#include "frame/forms/CriteriaForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace reports::trade {

// No filters: the list is made as the window opens and fills the window.
class frm_rpt_Transporter : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_rpt_Transporter(QWidget* parent = nullptr);

    void PrintVoucherTransporter() { showReport(); }

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;
    void keyPressEvent(QKeyEvent* event) override;
};

class PartyPanel;

// Two modes by radio button: regions with areas, where the summary box can be ticked, and areas
// with sectors, where the sector list opens instead.
class frm_Rpt_RegionVsAreaReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_Rpt_RegionVsAreaReport(QWidget* parent = nullptr);
    // The form stays the owner: the panel is its child widget and is deleted with it.
    PartyPanel* panel() const { return m_panel; }

protected:
    void loadLists() override;
    std::unique_ptr<report::Report> makeReport() override;
    void enterPressed(QWidget* control) override;

private:
    void summarizeClicked();
    void regionChosen();
    void areaChosen();
    // True empties that list; false leaves it to its own choice.
    void clearLists(bool region, bool area, bool sector);

    PartyPanel* m_panel;
    QRadioButton* m_region;
    QRadioButton* m_area;
    QCheckBox* m_summarize;
};

class frm_Rpt_PartiesReport : public frame::CriteriaForm {
    Q_OBJECT
public:
    explicit frm_Rpt_PartiesReport(QWidget* parent = nullptr);
    PartyPanel* panel() const { return m_panel; }

protected:
    void loadLists() override;
    void firstActivation() override;
    void laterActivation() override;
    std::optional<frame::Refusal> checkShow() const override;
    std::unique_ptr<report::Report> makeReport() override;
    void enterPressed(QWidget* control) override;

private:
    void focusSector();

    PartyPanel* m_panel;
    QComboBox* m_discontinued;
    QLineEdit* m_counter;
    QComboBox* m_style;
};

} // namespace reports::trade
