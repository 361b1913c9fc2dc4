/*
 * Builds the window that keeps regions, almost entirely by configuring MasterForm. The table
 * description goes to the base constructor; the body then creates the controls, binds them to
 * columns and supplies the checks, the duplicate test and the values to save. Those are lambdas
 * that read the controls when called, so they see what is entered at that moment.
 */
#include "parties/frm_RegionInfo.h"

#include "frame/UrduKeyboard.h"
#include "parties/core/MasterRules.h"

#include <QCheckBox>
#include <QLineEdit>

namespace parties {

using frame::MessageIcon;
using frame::Refusal;

namespace {

frame::MasterSpec regionSpec() {
    frame::MasterSpec m;
    m.table = QStringLiteral("gen_RegionInfo");
    m.key = QStringLiteral("RegionID");
    m.columns = {QStringLiteral("RegionID"), QStringLiteral("RegionTitle"), QStringLiteral("Description"),
                 QStringLiteral("Discontinue")};
    m.list = {{QStringLiteral("id"), 0, 1, QStringLiteral("RegionID")},
              {QStringLiteral("Region Title"), 3700, 1, QStringLiteral("RegionTitle")},
              {QStringLiteral("Description"), 0, 1, QStringLiteral("Description")}};
    m.scrollRows = 9;
    // Areas refer to a region through RegionID, so a region still named by a row of gen_AreaInfo
    // is to be refused deletion with this message.
    m.usage = {{QStringLiteral("gen_AreaInfo"),
                QStringLiteral("RegionID"),
                {QStringLiteral("This Region is Used in Area Information..."),
                 QStringLiteral("Delete Confirmation"),
                 MessageIcon::Critical,
                 {}}}};
    m.required = parties::regionRequired();
    return m;
}

} // namespace

frm_RegionInfo::frm_RegionInfo(QWidget* parent)
    : MasterForm({QStringLiteral("frm_RegionInfo"), QStringLiteral("Regions Information"), 9030, 3540,
                  frame::FormSpec{}.flags, QStringLiteral("mnuGeneralRegion"), QStringLiteral("img_Desktop1"),
                  QStringLiteral("formGraphicsMedium3")},
                 regionSpec(), parent) {
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txt_Name"));
    m_name->setMaxLength(50);
    m_remarks = new QLineEdit(this);
    m_remarks->setObjectName(QStringLiteral("txt_Remarks"));
    m_remarks->setMaxLength(100);
    frame::makeUrduBox(m_remarks);
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), this);
    m_discontinue->setObjectName(QStringLiteral("chk_discontinue"));
    // Hidden but not idle: the box stays bound to its column below and is still read for each
    // save, so removing it would also mean changing the binding and the values.
    m_discontinue->hide();

    bindText(m_name, QStringLiteral("RegionTitle"));
    bindText(m_remarks, QStringLiteral("Description"));
    bindCheck(m_discontinue, QStringLiteral("Discontinue"), true);

    checks = {requiredCheck(QStringLiteral("RegionTitle"))};
    // Compares the same stored(m_name) that is written below, so the duplicate test and the saved
    // title cannot differ in form.
    duplicates = {{QStringLiteral("RegionTitle"),
                   [this] { return QVariant(stored(m_name)); },
                   true,
                   {QStringLiteral("Region Title Already Exists"), QStringLiteral("Repetation Discouraged"),
                    MessageIcon::Information, QStringLiteral("txt_Name")}}};
    // The key is left out, as it is not something the user enters; the tick is written as 1 or 0.
    values = {
        {QStringLiteral("RegionTitle"), [this] { return QVariant(stored(m_name)); }},
        {QStringLiteral("Description"), [this] { return QVariant(stored(m_remarks)); }},
        {QStringLiteral("Discontinue"), [this] { return QVariant(m_discontinue->isChecked() ? 1 : 0); }}};

    layOut(QStringLiteral("Region Information"),
           {{QStringLiteral("lbl_ComponentName"), QStringLiteral("Region Title :"), m_name},
            {QStringLiteral("Label1"), QStringLiteral("Remarks :"), m_remarks}},
           {m_discontinue});
}

QWidget* frm_RegionInfo::entryFocus() const {
    return m_name;
}

} // namespace parties
