/*
 * Sets up the category window on top of frame::MasterForm, which does the browsing, saving and
 * deleting. The constructor hands over the table spec, binds the boxes to columns for display, and
 * fills the checks, duplicate tests and values the form works from when it saves. Those are
 * lambdas that read the boxes when called, so they see the text as it is at that moment. Opening a
 * new entry proposes a code, and the focus then goes to the title.
 */
#include "products/frm_CategoryInfo.h"

#include "frame/UrduKeyboard.h"
#include "platform/db/Numbers.h"
#include "products/core/Catalogue.h"
#include "products/core/MasterRules.h"

#include <QCheckBox>
#include <QLineEdit>

namespace products {

using frame::MessageIcon;

namespace {

frame::MasterSpec categorySpec() {
    frame::MasterSpec m;
    m.table = QStringLiteral("gen_CategoryInfo");
    m.key = QStringLiteral("CategoryID");
    m.columns = {QStringLiteral("CategoryID"), QStringLiteral("CategoryCode"),
                 QStringLiteral("CategoryTitle"), QStringLiteral("Description"),
                 QStringLiteral("Discontinue")};
    // The key column is in the list with width 0, so a row carries its CategoryID without showing
    // it. The fields named here are the ones listQuery() selects.
    m.list = {{QStringLiteral("Category ID "), 0, 1, QStringLiteral("CategoryID")},
              {QStringLiteral("Category Name "), 3000, 1, QStringLiteral("CategoryTitle")},
              {QStringLiteral("Description "), 3000, 1, QStringLiteral("Description")}};
    m.scrollRows = 8;
    m.tableRules = false;
    m.highlightRow = true;
    // A category that products still name may not be deleted; otherwise their CategoryID would
    // point at no row.
    m.usage = {{QStringLiteral("gen_ProductsInfo"),
                QStringLiteral("CategoryID"),
                {QStringLiteral("This Category is Used in Products Information..."),
                 QStringLiteral("Delete Confirmation"),
                 MessageIcon::Critical,
                 {}}}};
    // Carried in the spec as well as in `checks` below, so the rules hold for the write itself and
    // not just for the boxes.
    m.required = products::categoryRequired();
    return m;
}

frame::RecordSpec categoryRecordSpec() {
    frame::RecordSpec r;
    // Changes just this title; the other record settings keep their defaults.
    r.noRowTitle = QStringLiteral("Edit Validation");
    return r;
}

} // namespace

frm_CategoryInfo::frm_CategoryInfo(QWidget* parent)
    : MasterForm({QStringLiteral("frm_CategoryInfo"), QStringLiteral(" Category Informations"), 6465, 6180,
                  frame::FormSpec{}.flags, QStringLiteral("mnuGeneralCategoryInfo"),
                  QStringLiteral("img_Desktop1"), QStringLiteral("formGraphicsMedium3")},
                 categorySpec(), parent, categoryRecordSpec()) {
    makeNavigationButtons();
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("txt_Code"));
    m_code->setMaxLength(9); // room for every code the window proposes
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), this);
    m_discontinue->setObjectName(QStringLiteral("chk_Discontinoue"));
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("txt_Title"));
    // The same limit of 100 applies to the description box.
    m_title->setMaxLength(100);
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("txt_Description"));
    m_description->setMaxLength(100);
    frame::makeUrduBox(m_description);

    // The names bound here have to be among the columns listed in categorySpec(), and they are the
    // same ones `values` writes back.
    bindText(m_code, QStringLiteral("CategoryCode"));
    bindCheck(m_discontinue, QStringLiteral("Discontinue"));
    bindText(m_title, QStringLiteral("CategoryTitle"));
    bindText(m_description, QStringLiteral("Description"));

    // Text without a leading number gives 0. The lambda is copied into the lists below, which
    // outlive the constructor; it holds just the window's pointer, so the copies stay usable.
    const auto code = [this] { return db::leadingKey(m_code->text()).value_or(0); };
    // The order decides which message comes first: with both boxes empty, the user is asked for
    // the code.
    checks = {requiredCheck(QStringLiteral("CategoryCode")), requiredCheck(QStringLiteral("CategoryTitle"))};
    const QString repeated = QStringLiteral("Repetation Discouraged");
    // The compared values are built the same way as those in `values`, so the test looks for
    // exactly what would be stored.
    duplicates = {{QStringLiteral("CategoryCode"),
                   [code] { return QVariant(code()); },
                   false,
                   {QStringLiteral("Category Code Already Exists"), repeated, MessageIcon::Information,
                    QStringLiteral("txt_Code")}},
                  {QStringLiteral("CategoryTitle"),
                   [this] { return QVariant(stored(m_title)); },
                   true,
                   {QStringLiteral("Category Name or Title Already Exists"), repeated,
                    MessageIcon::Information, QStringLiteral("txt_Title")}}};
    // A column missing here would be shown by its binding but not written from its box. The tick
    // box is stored as 1 or 0.
    values = {
        {QStringLiteral("CategoryCode"), [code] { return QVariant(code()); }},
        {QStringLiteral("CategoryTitle"), [this] { return QVariant(stored(m_title)); }},
        {QStringLiteral("Discontinue"), [this] { return QVariant(m_discontinue->isChecked() ? 1 : 0); }},
        {QStringLiteral("Description"), [this] { return QVariant(stored(m_description)); }}};

    layOut(QStringLiteral("Category Informations"),
           {{QStringLiteral("lbl_TerminalCode"), QStringLiteral("Category Title :"), m_title},
            {QStringLiteral("Label1"), QStringLiteral("Description :"), m_description},
            {QStringLiteral("Label2"), QStringLiteral("Category Code :"), m_code, false, true}},
           {m_discontinue}, true);
}

frame::ListQuery frm_CategoryInfo::listQuery() const {
    // Discontinued categories are listed too, so that they can be opened and put back in use; the
    // product window's filter leaves them out.
    return {QStringLiteral("SELECT CategoryID, CategoryTitle, Description FROM gen_CategoryInfo "
                           "ORDER BY CategoryTitle"),
            {}};
}

void frm_CategoryInfo::entryOpened(frame::RecordMode mode) {
    // An edited category keeps its stored code. The proposal reserves nothing: two users may be
    // offered the same code, and the duplicate test on CategoryCode is there for the second one.
    if (mode == frame::RecordMode::New)
        m_code->setText(QString::number(nextCategoryCode()));
}

QWidget* frm_CategoryInfo::entryFocus() const {
    // The code is already proposed for a new entry, so typing starts at the title.
    return m_title;
}

} // namespace products
