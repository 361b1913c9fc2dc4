/*
 * Supplies the record form for unit categories as data rather than procedure. A free function
 * builds the specification of table, key, columns and list, and the constructor makes the boxes,
 * binds them to columns and fills in the checks, the duplicate rule and the values to save.
 * Browsing, saving and deleting are left to MasterForm, which works from that data, so a column
 * name must be spelled alike in the specification, the bindings and the values.
 */
#include "products/frm_UnitCategories.h"
#include "products/core/MasterRules.h"

#include <QCheckBox>
#include <QLineEdit>

namespace products {

using frame::MessageIcon;

namespace {

// Runs while the base class is being constructed, before any box exists, so it has to stay a free
// function that touches no member of the form.
frame::MasterSpec unitCategorySpec() {
    frame::MasterSpec m;
    m.table = QStringLiteral("gen_UnitCategoriesInfo");
    m.key = QStringLiteral("UnitCategoryId");
    m.columns = {QStringLiteral("UnitCategoryId"), QStringLiteral("UnitCategory"), QStringLiteral("Remarks"),
                 QStringLiteral("Discontinue")};
    m.list = {{QStringLiteral("id"), 0, 1, QStringLiteral("UnitCategoryId")},
              {QStringLiteral("Unit Category Title"), 3700, 1, QStringLiteral("UnitCategory")},
              {QStringLiteral("Remarks"), 0, 1, QStringLiteral("Remarks")}};
    m.scrollRows = 6;
    m.followRow = false;
    // Units point at their category through this column, so a delete needs the look-up and its
    // message to keep a category that units still name.
    m.usage = {{QStringLiteral("gen_Units"),
                QStringLiteral("UnitCategoryId"),
                {QStringLiteral("This Unit Category Title  is Used in Unit Information..."),
                 QStringLiteral("Delete Confirmation"),
                 MessageIcon::Critical,
                 {}}}};
    m.required = products::unitCategoryRequired();
    return m;
}

} // namespace

frm_UnitCategories::frm_UnitCategories(QWidget* parent)
    : MasterForm({QStringLiteral("frm_UnitCategories"), QStringLiteral(" Unit Categories Information"), 8970,
                  3240, frame::FormSpec{}.flags, QStringLiteral("mnuGeneralUnitCategories"),
                  QStringLiteral("img_Desktop1"), QStringLiteral("formGraphicsMedium3")},
                 unitCategorySpec(), parent) {
    m_name = new QLineEdit(this);
    // The duplicate message below gives this object name as its focus, so the two strings must
    // stay the same.
    m_name->setObjectName(QStringLiteral("txt_Name"));
    m_name->setMaxLength(50);
    m_remarks = new QLineEdit(this);
    m_remarks->setObjectName(QStringLiteral("txt_Remarks"));
    m_remarks->setMaxLength(50);
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), this);
    m_discontinue->setObjectName(QStringLiteral("chk_discontinue"));
    // Hidden from the user, yet still bound to its column and still written as 0 or 1 on save.
    m_discontinue->hide();

    bindText(m_name, QStringLiteral("UnitCategory"));
    bindText(m_remarks, QStringLiteral("Remarks"));
    bindCheck(m_discontinue, QStringLiteral("Discontinue"), true);

    checks = {requiredCheck(QStringLiteral("UnitCategory"))};
    // The look-up compares the same stored() text that is saved below, not the raw contents of the
    // box.
    duplicates = {
        {QStringLiteral("UnitCategory"),
         [this] { return QVariant(stored(m_name)); },
         true,
         {QStringLiteral("Unit Category Title Already Exists"), QStringLiteral("Repetation Discouraged"),
          MessageIcon::Information, QStringLiteral("txt_Name")}}};
    // The lambdas read the boxes when called, so a save takes what stands in them then; the key is
    // not among the values.
    values = {
        {QStringLiteral("UnitCategory"), [this] { return QVariant(stored(m_name)); }},
        {QStringLiteral("Remarks"), [this] { return QVariant(stored(m_remarks)); }},
        {QStringLiteral("Discontinue"), [this] { return QVariant(m_discontinue->isChecked() ? 1 : 0); }}};

    layOut(QStringLiteral("Unit Categories Information"),
           {{QStringLiteral("lbl_ComponentName"), QStringLiteral("M.Unit Title :"), m_name},
            {QStringLiteral("Label1"), QStringLiteral("Remarks :"), m_remarks}},
           {m_discontinue});
}

// There is no filter list to fill again here, so showing the loading state is all that is left to
// do.
void frm_UnitCategories::reloadFilters() {
    showLoading();
}

QWidget* frm_UnitCategories::entryFocus() const {
    return m_name;
}

} // namespace products
