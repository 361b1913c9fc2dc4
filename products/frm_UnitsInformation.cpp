/*
 * Edits units of measure within a category picked in a combo that doubles as filter and as entry
 * field. Opening the window fills the combo, then browses; browseWhere and listQuery both read the
 * combo's current choice, so they must be kept in step or the navigator and the list would show
 * different units. The same choice is saved as the unit's category. A later change in the combo
 * goes through filterChanged, while filling it from code is kept silent by blocking its signals.
 */
#include "products/frm_UnitsInformation.h"

#include "frame/UrduKeyboard.h"
#include "platform/db/Numbers.h"
#include "platform/ui/DataCombo.h"
#include "products/core/Catalogue.h"
#include "products/core/MasterRules.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QValidator>

namespace products {

using frame::MessageIcon;

namespace {

// Describes gen_Units for MasterForm. It is evaluated before the form's own members exist, so it
// may not depend on any of them.
frame::MasterSpec unitsSpec() {
    frame::MasterSpec m;
    m.table = QStringLiteral("gen_Units");
    m.key = QStringLiteral("UnitId");
    m.columns = {QStringLiteral("UnitId"), QStringLiteral("UnitTitle"),   QStringLiteral("UnitCategoryId"),
                 QStringLiteral("Scale"),  QStringLiteral("Description"), QStringLiteral("Discontinue")};
    // UnitCategory is not a column of gen_Units; listQuery joins it in, so the names selected
    // there have to match the ones given here.
    m.list = {{QStringLiteral("Unit ID "), 0, 1, QStringLiteral("UnitId")},
              {QStringLiteral("Unit Title "), 2000, 1, QStringLiteral("UnitTitle")},
              {QStringLiteral("UCID "), 0, 1, QStringLiteral("UnitCategoryId")},
              {QStringLiteral("Unit Category "), 1700, 1, QStringLiteral("UnitCategory")}};
    m.scrollRows = 8;
    m.lastRowAfterSave = true;
    m.lastRowAfterUpdate = true;
    // A unit can't be entered without a category, so the category table is named here with the
    // message for when it has no rows.
    m.preconditions = {
        {QStringLiteral("gen_UnitCategoriesInfo"),
         QStringLiteral("No Unit Category is Defined. Please First Make At least One Unit Category.")}};
    // Products refer to a unit by UnitID, so this look-up stands between a delete and products
    // that would name a missing unit.
    m.usage = {{QStringLiteral("gen_ProductsInfo"),
                QStringLiteral("UnitID"),
                {QStringLiteral("This Category is Used in Products Information..."),
                 QStringLiteral("Delete Confirmation"),
                 MessageIcon::Critical,
                 {}}}};
    m.required = products::unitRequired();
    return m;
}

// The scale box takes digits and one decimal point after a digit, key by key.
class ScaleValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Answers Acceptable or Invalid and never Intermediate, so the line edit drops a key at once
    // if the text it would give is refused. Text that is still being typed must therefore pass
    // scaleTextAccepted at each step.
    State validate(QString& input, int&) const override {
        return scaleTextAccepted(input) ? Acceptable : Invalid;
    }
};

} // namespace

frm_UnitsInformation::frm_UnitsInformation(QWidget* parent)
    : MasterForm({QStringLiteral("frm_UnitsInformation"), QStringLiteral(" Units Information          "),
                  8970, 3810, frame::FormSpec{}.flags, QStringLiteral("mnuGeneralUnitsInfo"),
                  QStringLiteral("img_Desktop1"), QStringLiteral("formGraphicsMedium3")},
                 unitsSpec(), parent) {
    m_group = new ui::DataCombo(this);
    m_group->setObjectName(QStringLiteral("dbc_Group"));
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("txt_Title"));
    m_title->setMaxLength(50);
    m_remarks = new QLineEdit(this);
    m_remarks->setObjectName(QStringLiteral("txt_Remarks"));
    m_remarks->setMaxLength(50);
    frame::makeUrduBox(m_remarks);
    m_scale = new QLineEdit(this);
    m_scale->setObjectName(QStringLiteral("txt_Scale"));
    m_scale->setMaxLength(5);
    // The box is the validator's parent, so both are destroyed together.
    m_scale->setValidator(new ScaleValidator(m_scale));
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), this);
    m_discontinue->setObjectName(QStringLiteral("chk_Discontinoue"));
    m_discontinue->hide();

    bindText(m_title, QStringLiteral("UnitTitle"));
    bindText(m_remarks, QStringLiteral("Description"));
    bindText(m_scale, QStringLiteral("Scale"));
    bindCheck(m_discontinue, QStringLiteral("Discontinue"), true);
    addFilter(m_group);

    const QString save = QStringLiteral("Save Validation");
    const QString repeated = QStringLiteral("Repetation Discouraged");
    // The scale is tested as text and not as a number: an empty box is refused, while a typed 0
    // passes this check.
    checks = {requiredCheck(QStringLiteral("UnitTitle")),
              requiredCheck(QStringLiteral("UnitCategoryId")),
              {[this] { return !stored(m_scale).isEmpty(); },
               {QStringLiteral(" Please Enter The Valid Scale No. "), save, MessageIcon::Information,
                QStringLiteral("txt_Scale")}}};
    duplicates = {{QStringLiteral("UnitTitle"),
                   [this] { return QVariant(stored(m_title)); },
                   true,
                   {QStringLiteral("Category Name or Title Already Exists"), repeated,
                    MessageIcon::Information, QStringLiteral("txt_Title")}}};
    // With no category chosen, the bound text converts to 0, so the required check on
    // UnitCategoryId above has to come before these values are used. The scale box is turned into
    // a number here, while the titles go through stored().
    values = {
        {QStringLiteral("UnitTitle"), [this] { return QVariant(stored(m_title)); }},
        {QStringLiteral("UnitCategoryId"), [this] { return QVariant(m_group->boundText().toLongLong()); }},
        {QStringLiteral("Scale"), [this] { return QVariant(db::leadingNumber(m_scale->text())); }},
        {QStringLiteral("Discontinue"), [this] { return QVariant(m_discontinue->isChecked() ? 1 : 0); }},
        {QStringLiteral("Description"), [this] { return QVariant(stored(m_remarks)); }}};

    layOut(QStringLiteral("Units Information"),
           {{QStringLiteral("lbl_TerminalName"), QStringLiteral("M.Unit :"), m_group},
            {QStringLiteral("lbl_TerminalCode"), QStringLiteral("Unit Title :"), m_title},
            {QStringLiteral("Label1"), QStringLiteral("Remarks :"), m_remarks},
            {QStringLiteral("Label5"), QStringLiteral("Scale Size :"), m_scale}},
           {m_discontinue});

    // The index can change while the form is still being set up, or while the text matches no row.
    // Both conditions must hold before the units are filtered again, otherwise a half-made choice
    // would start a browse.
    connect(m_group, &QComboBox::currentIndexChanged, this, [this] {
        if (activated() && m_group->matchedWithList())
            filterChanged();
    });
}

// Loads the active categories and selects the first. It does not browse by itself, so a caller
// that needs the units to follow the new selection must do that afterwards, as loadFilters does.
void frm_UnitsInformation::fillCategories() {
    const db::Recordset categories = activeUnitCategories();
    // Filling the rows and setting the choice would each raise currentIndexChanged and could
    // filter the units midway; the blocker holds until the function returns, early return
    // included.
    const QSignalBlocker blocker(m_group);
    // Old rows and leftover text are both cleared, so browseWhere finds a list count of 0 and
    // holds no unit.
    if (categories.isEmpty()) {
        m_group->clearRows();
        m_group->setEditText(QString());
        return;
    }
    m_group->setRows(categories, QStringLiteral("UnitCategory"), QStringLiteral("UnitCategoryId"));
    m_group->setBoundText(categories.at(0, QStringLiteral("UnitCategoryId")));
}

// With no active category at all the window holds no unit; with no category chosen, every unit.
frame::BrowseCondition frm_UnitsInformation::browseWhere() const {
    // This test must come before the one for a null choice: with an empty list the choice may be
    // null too, and that would otherwise select all units.
    if (m_group->listCount() == 0)
        return {QStringLiteral("0 = 1"), {}};
    const QVariant group = m_group->boundText();
    if (group.isNull())
        return {};
    return {QStringLiteral("UnitCategoryId = ?"), {group.toLongLong()}};
}

// Follows the same three cases as browseWhere: no categories gives no rows, no choice gives all
// units, and a choice gives the units of that category.
frame::ListQuery frm_UnitsInformation::listQuery() const {
    // The left join keeps a unit in the list even if its category row is gone. UnitCategoryId
    // stands in both tables, so it needs its prefix throughout.
    QString sql = QStringLiteral("SELECT u.UnitId, u.UnitTitle, u.UnitCategoryId, c.UnitCategory "
                                 "FROM gen_Units u LEFT JOIN gen_UnitCategoriesInfo c "
                                 "ON c.UnitCategoryId = u.UnitCategoryId");
    QVariantList params;
    const QVariant group = m_group->boundText();
    if (m_group->listCount() == 0) {
        sql += QStringLiteral(" WHERE 0 = 1");
    } else if (!group.isNull()) {
        sql += QStringLiteral(" WHERE u.UnitCategoryId = ?");
        params << group.toLongLong();
    }
    sql += QStringLiteral(" ORDER BY c.UnitCategory, u.UnitTitle");
    return {sql, params};
}

// The combo is filled first because browse depends on the condition that browseWhere builds from
// it.
bool frm_UnitsInformation::loadFilters() {
    fillCategories();
    browse(frame::kNavNewest);
    return true;
}

void frm_UnitsInformation::reloadFilters() {
    showLoading();
    fillCategories();
}

QWidget* frm_UnitsInformation::entryFocus() const {
    return m_title;
}

// After a cancel the focus goes to the category filter, whereas a new entry starts in the title.
QWidget* frm_UnitsInformation::cancelFocus() const {
    return m_group;
}

} // namespace products
