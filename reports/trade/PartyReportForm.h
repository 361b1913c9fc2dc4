#pragma once
// A report window with the party filter on the report frame: the panel stands where the window's
// filters begin, is loaded at the first activation before the dates, and hands over its choices
// with the period.
#include "frame/forms/CriteriaForm.h"
#include "reports/trade/PartyPanel.h"
#include "reports/trade/core/PartyLedger.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace reports::trade {

class PartyReportForm : public frame::CriteriaForm {
    Q_OBJECT
public:
    PartyPanel* panel() const { return m_panel; }
    PartyPeriod period() const;

protected:
    PartyReportForm(frame::FormSpec spec, frame::CriteriaSpec criteria, PartyPanelSpec panel,
                    QWidget* parent);

    // The column after the panel, where the window's own controls go.
    static constexpr int kOwnColumn = kWindowColumn + 6;

    void loadLists() override;

    // An option or a check box of the window at (row, kOwnColumn + column).
    QRadioButton* addOption(int row, int column, const char* name, const char* text);
    QCheckBox* addCheck(int row, int column, const char* name, const char* text);
    // A labelled list that takes no typed text, at (row, kOwnColumn + column); its label is
    // lbl_ and the list's name without its prefix.
    QComboBox* addStyleList(int row, int column, const char* name, const char* label);

private:
    PartyPanel* m_panel;
};

} // namespace reports::trade
