/*
 * Shows and edits areas one region at a time. The constructor describes the table to MasterForm,
 * binds the controls to columns and supplies the checks and the values to store, while the
 * overrides say which rows belong to the chosen region. The region list is the state they share:
 * browseWhere() limits the records and listQuery() the list by it, and a saved area takes its
 * RegionID from it. loadFilters() therefore has to choose a region before it browses.
 */
#include "parties/frm_AreaInfo.h"

#include "frame/UrduKeyboard.h"
#include "parties/core/Geography.h"
#include "parties/core/MasterRules.h"
#include "platform/ui/DataCombo.h"

#include <QCheckBox>
#include <QLineEdit>

namespace parties {

using frame::MessageIcon;

namespace {

// Describes the table, its list, its guards and its required values to MasterForm. RegionTitle
// appears in the list but not among the table's columns, because it comes from the join in
// listQuery().
frame::MasterSpec areaSpec() {
    frame::MasterSpec m;
    m.table = QStringLiteral("gen_AreaInfo");
    m.key = QStringLiteral("AreaID");
    m.columns = {QStringLiteral("AreaID"), QStringLiteral("AreaTitle"), QStringLiteral("Description"),
                 QStringLiteral("Discontinue"), QStringLiteral("RegionID")};
    // The last value of each entry is a field name that listQuery() has to select. A field added
    // here must be added to that statement as well.
    m.list = {{QStringLiteral("Area ID "), 0, 1, QStringLiteral("AreaID")},
              {QStringLiteral("Area Name "), 3700, 1, QStringLiteral("AreaTitle")},
              {QStringLiteral("Region ID "), 0, 1, QStringLiteral("RegionID")},
              {QStringLiteral("Region Name "), 0, 1, QStringLiteral("RegionTitle")},
              {QStringLiteral("Description "), 0, 1, QStringLiteral("Description")}};
    m.scrollRows = 7;
    m.preconditions = {{QStringLiteral("gen_RegionInfo"),
                        QStringLiteral("No Region is Defined. Please First Make At least One Region.")}};
    // The area's own refusals; a party naming the area keeps it too, with the same kind of message.
    m.tableRules = false;
    // Sectors stand before parties. Each entry carries its own message, so the user learns which
    // kind of row still names the area.
    m.usage = {{QStringLiteral("gen_SectorInfo"),
                QStringLiteral("AreaID"),
                {QStringLiteral("This Area is Used in Sector Information..."),
                 QStringLiteral("Delete Confirmation"),
                 MessageIcon::Critical,
                 {}}},
               {QStringLiteral("gen_PartiesInfo"),
                QStringLiteral("AreaID"),
                {QStringLiteral("This Area is Used in Parties Information..."),
                 QStringLiteral("Delete Confirmation"),
                 MessageIcon::Critical,
                 {}}}};
    m.required = parties::areaRequired();
    return m;
}

} // namespace

frm_AreaInfo::frm_AreaInfo(QWidget* parent)
    : MasterForm({QStringLiteral("frm_AreaInfo"), QStringLiteral("Areas Information"), 9030, 3975,
                  frame::FormSpec{}.flags, QStringLiteral("mnuGeneralArea"), QStringLiteral("img_Desktop1"),
                  QStringLiteral("formGraphicsMedium3")},
                 areaSpec(), parent) {
    // Every control is created with the form as its parent, so Qt deletes them with it and the
    // member pointers don't own them.
    m_region = new ui::DataCombo(this);
    m_region->setObjectName(QStringLiteral("dbc_Region"));
    m_title = new QLineEdit(this);
    // The object name is the one the duplicate message below gives as its focus, so the two have
    // to be changed together.
    m_title->setObjectName(QStringLiteral("txt_Title"));
    m_title->setMaxLength(50);
    m_remarks = new QLineEdit(this);
    m_remarks->setObjectName(QStringLiteral("txt_Remarks"));
    m_remarks->setMaxLength(100);
    frame::makeUrduBox(m_remarks);
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), this);
    m_discontinue->setObjectName(QStringLiteral("chk_Discontinoue"));
    // Hidden but not unused: the box stays bound to its column and still supplies the Discontinue
    // value when a row is saved.
    m_discontinue->hide();

    bindText(m_title, QStringLiteral("AreaTitle"));
    bindText(m_remarks, QStringLiteral("Description"));
    bindCheck(m_discontinue, QStringLiteral("Discontinue"), true);
    addFilter(m_region);

    // The region comes before the title, in the order the controls stand on the form.
    checks = {requiredCheck(QStringLiteral("RegionID")), requiredCheck(QStringLiteral("AreaTitle"))};
    // The comparison names the title alone, without the region the area belongs to.
    duplicates = {
        {QStringLiteral("AreaTitle"),
         [this] { return QVariant(stored(m_title)); },
         true,
         {QStringLiteral("Area Name or Title Already Exists"), QStringLiteral("Repetation Discouraged"),
          MessageIcon::Information, QStringLiteral("txt_Title")}}};
    // Without a chosen region boundText() is null and converts to 0, which names no choice of the
    // user. The RegionID check above is there to catch this before a save.
    values = {
        {QStringLiteral("AreaTitle"), [this] { return QVariant(stored(m_title)); }},
        {QStringLiteral("RegionID"), [this] { return QVariant(m_region->boundText().toLongLong()); }},
        {QStringLiteral("Discontinue"), [this] { return QVariant(m_discontinue->isChecked() ? 1 : 0); }},
        {QStringLiteral("Description"), [this] { return QVariant(stored(m_remarks)); }}};

    layOut(QStringLiteral("Areas Information"),
           {{QStringLiteral("lbl_TerminalName"), QStringLiteral("Region Title :"), m_region},
            {QStringLiteral("lbl_TerminalCode"), QStringLiteral("Area Title :"), m_title},
            {QStringLiteral("Label1"), QStringLiteral("Remarks :"), m_remarks}},
           {m_discontinue});

    // The index also changes while the form is being set up, and the text may match no row of the
    // list. Only a real choice on an activated form reloads the records and the list.
    connect(m_region, &QComboBox::currentIndexChanged, this, [this] {
        if (activated() && m_region->matchedWithList())
            filterChanged();
    });
}

frame::BrowseCondition frm_AreaInfo::browseWhere() const {
    const QVariant region = m_region->boundText();
    // No region gives an empty condition, so the areas of all regions can be browsed. Keep this
    // test the same as the one in listQuery(), or the list and the records would show different
    // areas.
    if (region.isNull())
        return {};
    return {QStringLiteral("RegionID = ?"), {region.toLongLong()}};
}

frame::ListQuery frm_AreaInfo::listQuery() const {
    const QVariant region = m_region->boundText();
    // The left join keeps an area in the list even when its region's row can't be found; its
    // RegionTitle is then NULL.
    QString sql = QStringLiteral("SELECT a.AreaID, a.AreaTitle, a.RegionID, r.RegionTitle, a.Description "
                                 "FROM gen_AreaInfo a LEFT JOIN gen_RegionInfo r ON r.RegionID = a.RegionID");
    QVariantList params;
    if (!region.isNull()) {
        // The condition and its parameter are added together, so the number of placeholders always
        // matches the values. The ORDER BY has to follow, since SQL takes it only after WHERE.
        sql += QStringLiteral(" WHERE a.RegionID = ?");
        params << region.toLongLong();
    }
    sql += QStringLiteral(" ORDER BY r.RegionTitle, a.AreaTitle");
    return {sql, params};
}

bool frm_AreaInfo::loadFilters() {
    const db::Recordset regions = activeRegions();
    {
        // Filling the list and choosing a region would each signal a changed index. The blocker
        // holds the signals back until this block ends, and the single browse() below does the
        // loading.
        const QSignalBlocker blocker(m_region);
        if (regions.isEmpty())
            m_region->clearRows();
        else {
            m_region->setRows(regions, QStringLiteral("RegionTitle"), QStringLiteral("RegionID"));
            // The first region that activeRegions() returns becomes the starting filter; with no
            // regions the list is emptied instead.
            m_region->setBoundText(regions.at(0, QStringLiteral("RegionID")));
        }
    }
    // Has to come after the region is set, because browseWhere() reads it to find the newest area
    // within that region.
    browse(frame::kNavNewest);
    return true;
}

// Entry starts at the title, as the region is already set by the filter; cancelling goes back to
// the region.
QWidget* frm_AreaInfo::entryFocus() const {
    return m_title;
}

QWidget* frm_AreaInfo::cancelFocus() const {
    return m_region;
}

} // namespace parties
