/*
 * Sets up the window for the business units' master table, which has no filter: its list holds
 * every unit. The specification names the table, its columns and the rows that block a delete, and
 * the constructor ties each column to a control. On a save the checks, the duplicate rule and the
 * values all work from those same controls, so a new column has to be added in the specification,
 * the bindings and the values alike.
 */
#include "parties/frm_BusinessUnitInfo.h"
#include "parties/core/MasterRules.h"

#include <QCheckBox>
#include <QLineEdit>

namespace parties {

using frame::MessageIcon;

namespace {

frame::MasterSpec unitSpec() {
    frame::MasterSpec m;
    m.table = QStringLiteral("gen_BusinessUnitsInfo");
    m.key = QStringLiteral("BusinessUnitID");
    m.columns = {QStringLiteral("BusinessUnitID"), QStringLiteral("BusinessUnitTitle"),
                 QStringLiteral("BusinessUnitType"), QStringLiteral("Description"),
                 QStringLiteral("Discontinue")};
    // The type is shown before the title although the query selects them the other way round; each
    // entry names its field, so the names must match those in listQuery().
    m.list = {{QStringLiteral("id"), 0, 1, QStringLiteral("BusinessUnitID")},
              {QStringLiteral("Type"), 1500, 4, QStringLiteral("BusinessUnitType")},
              {QStringLiteral("Business Unit"), 2200, 1, QStringLiteral("BusinessUnitTitle")},
              {QStringLiteral("Description"), 2500, 1, QStringLiteral("Description")}};
    m.scrollRows = 19;
    m.followRow = false;
    // One entry on the Voucher table stands behind the whole message, which speaks of system
    // vouchers and accounts vouchers together.
    m.usage = {{QStringLiteral("Voucher"),
                QStringLiteral("BusinessUnitID"),
                {QStringLiteral("This Business Unit is Used in System Vouchers & In Accounts Vouchers..."),
                 QStringLiteral("Delete Confirmation"),
                 MessageIcon::Critical,
                 {}}}};
    m.required = parties::businessUnitRequired();
    return m;
}

// Starts from the defaults of RecordSpec and changes only the two titles, so any other setting
// follows the frame.
frame::RecordSpec unitRecordSpec() {
    frame::RecordSpec r;
    r.noRowTitle.clear(); // the program's title
    r.unloadTitle = QString();
    return r;
}

} // namespace

frm_BusinessUnitInfo::frm_BusinessUnitInfo(QWidget* parent)
    : MasterForm({QStringLiteral("frm_BusinessUnitInfo"), QStringLiteral("  Business Units Informations"),
                  6480, 5640, frame::FormSpec{}.flags, QStringLiteral("mnuGeneralBusinessUnits"),
                  QStringLiteral("img_Desktop"), QStringLiteral("formGraphicsSmall")},
                 unitSpec(), parent, unitRecordSpec()) {
    // The lengths set here limit what can be typed. They have to stay within what the table's
    // columns hold.
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txt_Name"));
    m_name->setMaxLength(100);
    m_type = new QLineEdit(this);
    m_type->setObjectName(QStringLiteral("txt_Type"));
    m_type->setMaxLength(100);
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("txt_Description"));
    m_description->setMaxLength(100);
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), this);
    m_discontinue->setObjectName(QStringLiteral("chk_discontinue"));

    bindText(m_name, QStringLiteral("BusinessUnitTitle"));
    bindText(m_type, QStringLiteral("BusinessUnitType"));
    bindText(m_description, QStringLiteral("Description"));
    // Unlike the areas' box this one is visible, so a unit can be discontinued from here. It then
    // leaves the pick list of activeBusinessUnits(), which takes only rows with Discontinue = 0.
    bindCheck(m_discontinue, QStringLiteral("Discontinue"));

    // Only the title and the type are demanded; the description may stay empty.
    checks = {requiredCheck(QStringLiteral("BusinessUnitTitle")),
              requiredCheck(QStringLiteral("BusinessUnitType"))};
    // The title comes from the same stored() call that supplies the saved value, so what is
    // compared is what would be written. The message sends the user back to txt_Name, the object
    // name given above.
    duplicates = {{QStringLiteral("BusinessUnitTitle"),
                   [this] { return QVariant(stored(m_name)); },
                   true,
                   {QStringLiteral("Business Unit Title Already Exists"),
                    {},
                    MessageIcon::Information,
                    QStringLiteral("txt_Name")}}};
    // The functions run when they are called, not here, so each reads its control's content at
    // that moment. They capture the form itself and must not outlive it.
    values = {
        {QStringLiteral("BusinessUnitTitle"), [this] { return QVariant(stored(m_name)); }},
        {QStringLiteral("BusinessUnitType"), [this] { return QVariant(stored(m_type)); }},
        {QStringLiteral("Description"), [this] { return QVariant(stored(m_description)); }},
        {QStringLiteral("Discontinue"), [this] { return QVariant(m_discontinue->isChecked() ? 1 : 0); }}};

    layOut(QStringLiteral("Business Units"),
           {{QStringLiteral("lbl_Name"), QStringLiteral("Business Unit Title :"), m_name},
            {QStringLiteral("lbl_Type"), QStringLiteral("Business Unit Type :"), m_type},
            {QStringLiteral("lbl_Description"), QStringLiteral("Description :"), m_description}},
           {m_discontinue}, true);
}

// Discontinued units are listed as well, since there is no condition on Discontinue. Leaving them
// out would take away the means to find one and make it active again.
frame::ListQuery frm_BusinessUnitInfo::listQuery() const {
    return {QStringLiteral("SELECT BusinessUnitID, BusinessUnitTitle, BusinessUnitType, Description "
                           "FROM gen_BusinessUnitsInfo ORDER BY BusinessUnitTitle"),
            {}};
}

QWidget* frm_BusinessUnitInfo::entryFocus() const {
    return m_name;
}

} // namespace parties
