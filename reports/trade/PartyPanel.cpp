/*
 * Lays out linked lists of regions, areas, sectors, party types and parties, and refills the lower
 * ones when a higher one changes. A user's change reaches cascade, which runs the Populate methods
 * from the top down; their queries for areas, sectors and parties are built from choices(), the
 * current state of the lists. While rows are being set, m_filling keeps the lists' own signals
 * from starting another cascade. The party list and its code box are tied together by a
 * CodePicker.
 */
#include "reports/trade/PartyPanel.h"

#include "frame/CodePicker.h"
#include "frame/SearchLists.h"
#include "frame/core/Lookups.h"
#include "frame/forms/EntryForm.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/db/Literals.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace reports::trade {

namespace {

using db::str;

// A list the spec left out and a text without a key both give an empty choice, so half-typed text
// does not filter.
Choice listChoice(const ui::DataCombo* list) {
    if (!list)
        return {};
    const std::optional<qint64> key = frame::keyOfValue(list->boundText());
    return key ? Choice{key, list->currentText()} : Choice{};
}

} // namespace

PartyPanel::PartyPanel(PartyPanelSpec spec, QWidget* form)
    : QWidget(form), m_spec(spec), m_grid(new QGridLayout(this)) {
    m_grid->setContentsMargins(0, 0, 0, 0);
    const bool brief = m_spec.shortLabels;
    m_region = addList(0, 0, "dbc_Region", brief ? "Region :" : "Region Title :");
    m_area = addList(0, 2, "dbc_Area", brief ? "Area :" : "Area Title :");
    m_sector = addList(0, 4, "dbc_Sector", brief ? "Sector :" : "Sector Title :");
    if (m_spec.partyType)
        m_partyType = addList(1, 0, "dbc_PartyType", "P.Types :");
    if (m_spec.party) {
        // The box is made before the list: the picker watches both, and children go in the order made.
        m_code = new QLineEdit(this);
        m_code->setObjectName(str("txt_PCode"));
        m_code->setAlignment(Qt::AlignCenter);
        m_code->setMaxLength(10);
        m_code->setMaximumWidth(90);
        m_party = addList(1, 2, "dbc_Party", "Party :");
        // addList has put the list into column 3 alone; adding it again moves it to span columns 3
        // and 4, with the code box after it in column 5.
        m_grid->addWidget(m_party, 1, 3, 1, 2);
        m_party->setMinimumWidth(200);
        m_grid->addWidget(m_code, 1, 5);
        QWidget::setTabOrder(m_party, m_code);

        frame::CodePicker::Spec picker;
        picker.keyOf = [](const QString& typed) -> std::optional<qint64> {
            // GetPartyID's 0 stands for no party and is turned into an empty result.
            const qint64 id = frame::GetPartyID(typed.trimmed());
            return id != 0 ? std::optional<qint64>(id) : std::nullopt;
        };
        picker.codeOf = [](qint64 id) { return frame::GetPartyCode(id); };
        // choices() is read when the search starts, not when the picker is built, so the search
        // follows the filters as they then stand.
        picker.codeSearch = [this] {
            const Statement s = partyCodeSearchQuery(choices(), m_spec.partyType);
            frame::SearchPartyCode(s.text, s.params);
        };
        picker.listSearch = [this] {
            const Statement s = partyNameSearchQuery(choices(), m_spec.partyType);
            frame::SearchPartyName(s.text, s.params);
        };
        picker.follow = frame::CodePicker::Follow::ListFocused;
        picker.enter = frame::CodePicker::Enter::Route;
        picker.leave = frame::CodePicker::Leave::Clear;
        picker.next = m_spec.show;
        m_picker = new frame::CodePicker(m_code, m_party, std::move(picker), this);
    }
    // The party list is left out, as no list here depends on it.
    for (ui::DataCombo* list : {m_region, m_area, m_sector, m_partyType}) {
        if (!list)
            continue;
        connect(list, &QComboBox::currentTextChanged, this, [this, list] {
            if (!m_filling)
                cascade(list);
        });
    }
}

ui::DataCombo* PartyPanel::addList(int row, int column, const char* name, const char* label) {
    auto* list = new ui::DataCombo(this);
    list->setObjectName(str(name));
    list->setMinimumWidth(150);
    auto* caption = new QLabel(str(label), this);
    // The name needs a four-character prefix: "dbc_Region" gives the label "lbl_Region".
    caption->setObjectName(QStringLiteral("lbl_") + str(name).mid(4));
    caption->setBuddy(list);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->addWidget(caption, row, column);
    m_grid->addWidget(list, row, column + 1);
    return list;
}

PartyChoices PartyPanel::choices() const {
    return {listChoice(m_region), listChoice(m_area), listChoice(m_sector), listChoice(m_partyType),
            listChoice(m_party)};
}

void PartyPanel::refill(const Statement& query, ui::DataCombo* list, const char* listField,
                        const char* keyField) {
    // The old value is restored rather than false, so that a fill inside another fill does not
    // lift the outer guard.
    const bool was = m_filling;
    m_filling = true;
    try {
        list->setRows(db::Recordset::open(query.text, query.params), str(listField), str(keyField));
    } catch (...) {
        // Without this a failed query would leave the flag up, and later changes would no longer
        // cascade.
        m_filling = was;
        throw;
    }
    m_filling = was;
}

void PartyPanel::PopulateRegions() {
    // Opened by its text alone, so a placeholder added to regionsQuery would go unbound. The query
    // runs before the flag goes up, so its failure leaves m_filling untouched.
    const db::Recordset rows = db::Recordset::open(regionsQuery(m_spec.allRegions).text);
    // The window over every region keeps its list when none comes back.
    if (!(m_spec.allRegions && rows.isEmpty())) {
        const bool was = m_filling;
        m_filling = true;
        m_region->setRows(rows, str("RegionTitle"), str("RegionID"));
        m_filling = was;
    }
}

void PartyPanel::PopulateAreas() {
    refill(areasQuery(choices()), m_area, "AreaTitle", "AreaID");
}

void PartyPanel::PopulateSector() {
    refill(sectorsQuery(choices(), m_spec.sectorsByTitle), m_sector, "SectorTitle", "SectorID");
    if (m_spec.firstSector && m_sector->listCount() > 0) {
        const bool was = m_filling;
        // Choosing the first sector starts no cascade, so the parties must be filled afterwards,
        // as firstLoad and cascade do.
        m_filling = true;
        m_sector->setCurrentIndex(0);
        m_filling = was;
    }
}

void PartyPanel::PopulatePartyTypes() {
    if (!m_partyType)
        return;
    const Statement s = partyTypesQuery();
    const db::Recordset rows = db::Recordset::open(s.text);
    // An empty answer leaves the list as it was.
    if (rows.isEmpty())
        return;
    const bool was = m_filling;
    m_filling = true;
    m_partyType->setRows(rows, str("PartyTypeTitle"), str("PartyTypeID"));
    m_filling = was;
}

void PartyPanel::PopulateParties() {
    if (!m_party)
        return;
    const Statement s = partiesQuery(choices(), m_spec.partyType);
    {
        // The picker watches this list; blocked signals keep it from reacting to the new rows, and
        // the blocker lets go even if the query throws.
        const QSignalBlocker block(m_party);
        m_party->setRows(db::Recordset::open(s.text, s.params), str("PartyTitle"), str("PartyID"));
    }
    // A new list holds no party: the code box follows.
    const QSignalBlocker block(m_code);
    m_code->clear();
}

// Top down, because the lower queries read the choices above them. A database error passes to the
// caller here, unlike in cascade.
void PartyPanel::firstLoad() {
    PopulateRegions();
    PopulateAreas();
    PopulateSector();
    PopulatePartyTypes();
    PopulateParties();
    QApplication::processEvents();
}

void PartyPanel::cascade(ui::DataCombo* changed) {
    // This runs inside a Qt signal, through which an exception should not travel, so a database
    // error is reported here. A new region refills areas, sectors and parties; a new sector or
    // party type only the parties.
    try {
        if (changed == m_region) {
            PopulateAreas();
            PopulateSector();
        } else if (changed == m_area) {
            PopulateSector();
        }
        PopulateParties();
    } catch (const db::DbError& e) {
        frame::EntryForm::reportDbError(QString(), e);
    }
}

} // namespace reports::trade
