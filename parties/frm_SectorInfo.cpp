/*
 * Builds the window that keeps sectors, with a region list and an area list that narrow what is
 * browsed. Choosing a region while browsing refills the areas and picks the first, and a change in
 * either list refreshes the view through filterChanged. The navigation condition and the list
 * query both read the two combos directly, so they must apply the same filters. The area combo has
 * a second part: its bound value is saved as the sector's AreaID, while the region is reached
 * through the area and not stored.
 */
#include "parties/frm_SectorInfo.h"

#include "frame/UrduKeyboard.h"
#include "parties/core/Geography.h"
#include "parties/core/MasterRules.h"
#include "platform/ui/DataCombo.h"

#include <QCheckBox>
#include <QLineEdit>

namespace parties {

using frame::MessageIcon;

namespace {

frame::MasterSpec sectorSpec() {
    frame::MasterSpec m;
    m.table = QStringLiteral("gen_SectorInfo");
    m.key = QStringLiteral("SectorID");
    m.columns = {QStringLiteral("SectorID"), QStringLiteral("SectorTitle"), QStringLiteral("AreaID"),
                 QStringLiteral("Description"), QStringLiteral("Discontinue")};
    // These six columns stand in the same order as the fields selected in listQuery; keep the two
    // together when adding or moving one.
    m.list = {{QStringLiteral("SectorID "), 0, 1, QStringLiteral("SectorID")},
              {QStringLiteral("Sector Name "), 3700, 1, QStringLiteral("SectorTitle")},
              {QStringLiteral("Area ID "), 0, 1, QStringLiteral("AreaID")},
              {QStringLiteral("Area Name "), 0, 1, QStringLiteral("AreaTitle")},
              {QStringLiteral("Region ID "), 0, 1, QStringLiteral("RegionID")},
              {QStringLiteral("Region Name "), 0, 1, QStringLiteral("RegionTitle")}};
    m.scrollRows = 9;
    // Region comes before area because an area itself belongs to a region, so a user starting from
    // nothing is told of the first gap first.
    m.preconditions = {{QStringLiteral("gen_RegionInfo"),
                        QStringLiteral("No Region is Defined. Please First Make At least One Region.")},
                       {QStringLiteral("gen_AreaInfo"),
                        QStringLiteral("No Area is Defined. Please First Make At least One Area.")}};
    m.tableRules = false;
    // Parties refer to a sector through SectorID, so one still named in gen_PartiesInfo is to be
    // refused deletion.
    m.usage = {{QStringLiteral("gen_PartiesInfo"),
                QStringLiteral("SectorID"),
                {QStringLiteral("This Sector is Used in Parties Information..."),
                 QStringLiteral("Delete Confirmation"),
                 MessageIcon::Critical,
                 {}}}};
    m.required = parties::sectorRequired();
    return m;
}

} // namespace

frm_SectorInfo::frm_SectorInfo(QWidget* parent)
    : MasterForm({QStringLiteral("frm_SectorInfo"), QStringLiteral("Sectors Information"), 8970, 4500,
                  frame::FormSpec{}.flags, QStringLiteral("mnuGeneralSectors"),
                  QStringLiteral("img_Desktop1"), QStringLiteral("formGraphicsMedium3")},
                 sectorSpec(), parent) {
    m_region = new ui::DataCombo(this);
    m_region->setObjectName(QStringLiteral("dbc_Region"));
    m_area = new ui::DataCombo(this);
    m_area->setObjectName(QStringLiteral("dbc_Area"));
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("txt_Title"));
    m_title->setMaxLength(50);
    m_remarks = new QLineEdit(this);
    m_remarks->setObjectName(QStringLiteral("txt_Remarks"));
    m_remarks->setMaxLength(100);
    frame::makeUrduBox(m_remarks);
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), this);
    m_discontinue->setObjectName(QStringLiteral("chk_Discontinoue"));
    // Out of sight, yet still bound and written with each save as 1 or 0.
    m_discontinue->hide();

    bindText(m_title, QStringLiteral("SectorTitle"));
    bindText(m_remarks, QStringLiteral("Description"));
    bindCheck(m_discontinue, QStringLiteral("Discontinue"), true);
    addFilter(m_region);
    addFilter(m_area);

    const QString repeated = QStringLiteral("Repetation Discouraged");
    // The region needs a check of its own, written out here, because it is not a column of
    // gen_SectorInfo; title and area are columns and use requiredCheck.
    checks = {requiredCheck(QStringLiteral("SectorTitle")),
              {[this] { return !m_region->boundText().isNull(); },
               {QStringLiteral("Please Select a Valid Region"), repeated, MessageIcon::Information, {}}},
              requiredCheck(QStringLiteral("AreaID"))};
    duplicates = {{QStringLiteral("SectorTitle"),
                   [this] { return QVariant(stored(m_title)); },
                   true,
                   {QStringLiteral("Sector Name or Title Already Exists"), repeated, MessageIcon::Information,
                    QStringLiteral("txt_Title")}}};
    values = {
        {QStringLiteral("SectorTitle"), [this] { return QVariant(stored(m_title)); }},
        {QStringLiteral("AreaID"), [this] { return QVariant(m_area->boundText().toLongLong()); }},
        {QStringLiteral("Discontinue"), [this] { return QVariant(m_discontinue->isChecked() ? 1 : 0); }},
        {QStringLiteral("Description"), [this] { return QVariant(stored(m_remarks)); }}};

    layOut(QStringLiteral("Sectors Information"),
           {{QStringLiteral("lbl_Region"), QStringLiteral("Region Title :"), m_region},
            {QStringLiteral("lbl_Area"), QStringLiteral("Area Title :"), m_area},
            {QStringLiteral("lbl_Title"), QStringLiteral("Sector Title :"), m_title},
            {QStringLiteral("Label1"), QStringLiteral("Remarks :"), m_remarks}},
           {m_discontinue});

    // Reacts only once the window is activated, in Browse mode and with text that matches a row,
    // so half-typed text does not reload the areas. fillAreas has to come before filterChanged, or
    // the view would be filtered by an area of the previous region.
    connect(m_region, &QComboBox::currentIndexChanged, this, [this] {
        if (activated() && mode() == frame::RecordMode::Browse && m_region->matchedWithList()) {
            fillAreas();
            filterChanged();
        }
    });
    connect(m_area, &QComboBox::currentIndexChanged, this, [this] {
        if (activated())
            filterChanged();
    });
}

// Loads the active areas of the chosen region and selects the first. Without any, it empties both
// the rows and the visible text, so no area of another region stays on show.
void frm_SectorInfo::fillAreas() {
    const db::Recordset areas = activeAreas(m_region->boundText());
    // Keeps the refill from firing the area handler for each step; the callers refresh the view
    // themselves, once, when the list is complete.
    const QSignalBlocker blocker(m_area);
    if (areas.isEmpty()) {
        m_area->clearRows();
        m_area->setEditText(QString());
        return;
    }
    m_area->setRows(areas, QStringLiteral("AreaTitle"), QStringLiteral("AreaID"));
    m_area->setBoundText(areas.at(0, QStringLiteral("AreaID")));
}

// Each chosen filter adds one condition and one value, in the same order as the question marks.
// With region 3 and area 12 the text ends in RegionID = ?) AND AreaID = ? and the values are 3,
// 12; with neither chosen only Discontinue = 0 remains.
frame::BrowseCondition frm_SectorInfo::browseWhere() const {
    frame::BrowseCondition c{QStringLiteral("Discontinue = 0"), {}};
    const QVariant region = m_region->boundText();
    if (!region.isNull()) {
        c.Text += QStringLiteral(" AND AreaID IN (SELECT AreaID FROM gen_AreaInfo WHERE RegionID = ?)");
        c.Values << region.toLongLong();
    }
    const QVariant area = m_area->boundText();
    if (!area.isNull()) {
        c.Text += QStringLiteral(" AND AreaID = ?");
        c.Values << area.toLongLong();
    }
    return c;
}

// Repeats the filters of browseWhere with table aliases, since AreaID occurs in more than one
// joined table. The inner joins leave out a sector whose area, or whose area's region, has no row.
frame::ListQuery frm_SectorInfo::listQuery() const {
    QString sql =
        QStringLiteral("SELECT s.SectorID, s.SectorTitle, s.AreaID, a.AreaTitle, a.RegionID, r.RegionTitle "
                       "FROM gen_SectorInfo s INNER JOIN gen_AreaInfo a ON a.AreaID = s.AreaID "
                       "INNER JOIN gen_RegionInfo r ON r.RegionID = a.RegionID WHERE s.Discontinue = 0");
    QVariantList params;
    const QVariant region = m_region->boundText();
    if (!region.isNull()) {
        sql += QStringLiteral(" AND a.RegionID = ?");
        params << region.toLongLong();
    }
    const QVariant area = m_area->boundText();
    if (!area.isNull()) {
        sql += QStringLiteral(" AND s.AreaID = ?");
        params << area.toLongLong();
    }
    sql += QStringLiteral(" ORDER BY r.RegionTitle, a.AreaTitle, s.SectorTitle");
    return {sql, params};
}

bool frm_SectorInfo::loadFilters() {
    const db::Recordset regions = activeRegions();
    {
        // Blocked in a scope of its own, so the region combo signals again as soon as its first
        // row has been set.
        const QSignalBlocker blocker(m_region);
        if (regions.isEmpty())
            m_region->clearRows();
        else {
            m_region->setRows(regions, QStringLiteral("RegionTitle"), QStringLiteral("RegionID"));
            m_region->setBoundText(regions.at(0, QStringLiteral("RegionID")));
        }
    }
    // Called directly because the region's change signal was blocked above. The areas must be in
    // place before browse, whose condition is read from both combos.
    fillAreas();
    browse(frame::kNavNewest);
    return true;
}

QWidget* frm_SectorInfo::entryFocus() const {
    return m_title;
}

QWidget* frm_SectorInfo::cancelFocus() const {
    return m_region;
}

} // namespace parties
