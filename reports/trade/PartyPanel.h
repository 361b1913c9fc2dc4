#pragma once
// The party filter: region, area and sector lists in cascade, a party type list and the party list
// with its code box (F1 searches, Enter routes). Each change refills the lists below it; the window
// reads the choices as plain values for its conditions and criteria line.
#include "reports/trade/core/PartyFilter.h"

#include <QWidget>

class QGridLayout;
class QLineEdit;

namespace ui {
class DataCombo;
}

namespace frame {
class CodePicker;
}

namespace reports::trade {

struct PartyPanelSpec {
    bool partyType = true;    // the party type list
    bool party = true;        // the party list and its code box
    bool firstSector = false; // each sector refill chooses the first sector
    bool allRegions = false;  // discontinued regions listed too
    bool sectorsByTitle = false;
    bool shortLabels = false; // "Region :", "Area :", "Sector :"
    QWidget* show = nullptr;  // where Enter in the code box goes once a party is chosen
};

class PartyPanel : public QWidget {
    Q_OBJECT
public:
    PartyPanel(PartyPanelSpec spec, QWidget* form);

    ui::DataCombo* region() const { return m_region; }
    ui::DataCombo* area() const { return m_area; }
    ui::DataCombo* sector() const { return m_sector; }
    ui::DataCombo* partyType() const { return m_partyType; } // nullptr when absent
    ui::DataCombo* party() const { return m_party; }         // nullptr when absent
    QLineEdit* code() const { return m_code; }               // nullptr when absent
    QGridLayout* grid() const { return m_grid; }

    // The lists as the window first shows them. Throws db::DbError.
    void firstLoad();
    PartyChoices choices() const;

    void PopulateRegions();
    void PopulateAreas();
    void PopulateSector();
    void PopulatePartyTypes();
    void PopulateParties();

private:
    ui::DataCombo* addList(int row, int column, const char* name, const char* label);
    void cascade(ui::DataCombo* changed);
    void refill(const Statement& query, ui::DataCombo* list, const char* listField, const char* keyField);

    PartyPanelSpec m_spec;
    QGridLayout* m_grid;
    ui::DataCombo* m_region;
    ui::DataCombo* m_area;
    ui::DataCombo* m_sector;
    ui::DataCombo* m_partyType = nullptr;
    ui::DataCombo* m_party = nullptr;
    QLineEdit* m_code = nullptr;
    frame::CodePicker* m_picker = nullptr;
    bool m_filling = false;
};

} // namespace reports::trade
