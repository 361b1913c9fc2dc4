/*
 * Keeps the carriers, each with a code, a title and the service company it belongs to. The
 * constructor binds the controls and hands MasterForm the checks and values; loadFilters() offers
 * the service companies already known, and entryOpened() proposes a code for a new carrier. The
 * company is stored as text, so a name that isn't in the list can simply be typed. The code passes
 * through one function for both the duplicate check and the saved value, which keeps the two in
 * step.
 */
#include "parties/frm_CarrierInfo.h"

#include "frame/UrduKeyboard.h"
#include "parties/core/Geography.h"
#include "parties/core/MasterRules.h"
#include "platform/db/Numbers.h"

#include <QComboBox>
#include <QLineEdit>

namespace parties {

using frame::MessageIcon;

namespace {

// The key is TransporterID, while CarrierCode is an ordinary column that the user can edit. That
// is why the code needs its own duplicate check in the constructor.
frame::MasterSpec carrierSpec() {
    frame::MasterSpec m;
    m.table = QStringLiteral("gen_CarrierInfo");
    m.key = QStringLiteral("TransporterID");
    m.columns = {QStringLiteral("TransporterID"), QStringLiteral("CarrierCode"),
                 QStringLiteral("CarrierTitle"),  QStringLiteral("ServiceCompany"),
                 QStringLiteral("ContactPerson"), QStringLiteral("PhoneNo"),
                 QStringLiteral("NTNNo"),         QStringLiteral("Description")};
    // Only the ID, the title and the company are listed; the remaining columns are seen in the
    // bound controls.
    m.list = {{QStringLiteral("id"), 0, 1, QStringLiteral("TransporterID")},
              {QStringLiteral("Carrier "), 3100, 1, QStringLiteral("CarrierTitle")},
              {QStringLiteral("Service Company "), 3100, 1, QStringLiteral("ServiceCompany")}};
    m.scrollRows = 7;
    m.askBeforeGuards = true;
    m.highlightRow = true;
    m.required = parties::carrierRequired();
    return m;
}

frame::RecordSpec carrierRecordSpec() {
    frame::RecordSpec r;
    r.noRowTitle = QStringLiteral("Edit Validation");
    return r;
}

} // namespace

frm_CarrierInfo::frm_CarrierInfo(QWidget* parent)
    : MasterForm({QStringLiteral("frm_CarrierInfo"), QStringLiteral(" Carriers (Transporterts) Information"),
                  0, 0, frame::FormSpec{}.flags, QStringLiteral("mnuGeneralTransporters"),
                  QStringLiteral("img_Desktop1"), QStringLiteral("formGraphicsMedium3")},
                 carrierSpec(), parent, carrierRecordSpec()) {
    makeNavigationButtons();
    // Makes a text box owned by the form. The object name matters beyond styling: the duplicate
    // messages give txt_code and txt_carrier as the control to focus.
    const auto box = [this](const char* name, int length) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(length);
        return b;
    };
    m_code = box("txt_code", 10);
    m_carrier = box("txt_carrier", 50);
    m_company = new QComboBox(this);
    m_company->setObjectName(QStringLiteral("dbc_servicecompany"));
    // Editable lets the user type a company that no carrier has yet. NoInsert keeps the typed text
    // from being added to the list on Enter, so half-finished names don't collect there.
    m_company->setEditable(true);
    m_company->setInsertPolicy(QComboBox::NoInsert);
    m_company->lineEdit()->setMaxLength(100);
    m_contact = box("txt_ContactPerson", 50);
    m_ntn = box("txt_NTNNo", 25);
    m_phone = box("txt_PhoneNo", 20);
    m_description = box("txt_Description", 100);
    frame::makeUrduBox(m_description);

    bindText(m_code, QStringLiteral("CarrierCode"), true);
    bindText(m_carrier, QStringLiteral("CarrierTitle"));
    // Bound by its text and not by a key, in line with the value below, which is read from
    // currentText().
    bindComboText(m_company, QStringLiteral("ServiceCompany"));
    bindText(m_contact, QStringLiteral("ContactPerson"));
    bindText(m_ntn, QStringLiteral("NTNNo"));
    bindText(m_phone, QStringLiteral("PhoneNo"));
    bindText(m_description, QStringLiteral("Description"));

    // Text that doesn't yield a number becomes 0, so the callers always get a value. The function
    // is copied into the two lambdas below because this local one is gone when the constructor
    // ends.
    const auto code = [this] { return db::leadingKey(m_code->text()).value_or(0); };
    // Phone, NTN and remarks are not demanded. The checks follow the order of the controls, so the
    // user is led down the form.
    checks = {requiredCheck(QStringLiteral("CarrierCode")), requiredCheck(QStringLiteral("CarrierTitle")),
              requiredCheck(QStringLiteral("ServiceCompany")),
              requiredCheck(QStringLiteral("ContactPerson"))};
    const QString repeated = QStringLiteral("Repetation Discouraged");
    // Code and title are each compared on their own: a free code with a title already in use is a
    // duplicate, and so is the reverse.
    duplicates = {{QStringLiteral("CarrierCode"),
                   [code] { return QVariant(code()); },
                   false,
                   {QStringLiteral("Carrier Code Already Exists"), repeated, MessageIcon::Information,
                    QStringLiteral("txt_code")}},
                  {QStringLiteral("CarrierTitle"),
                   [this] { return QVariant(stored(m_carrier)); },
                   true,
                   {QStringLiteral("Carrier Title Already Exists"), repeated, MessageIcon::Information,
                    QStringLiteral("txt_carrier")}}};
    // The company is trimmed here by hand because stored() is used for the text boxes only.
    // Without it "ABC" and "ABC " would become two companies in the list.
    values = {
        {QStringLiteral("CarrierCode"), [code] { return QVariant(code()); }},
        {QStringLiteral("CarrierTitle"), [this] { return QVariant(stored(m_carrier)); }},
        {QStringLiteral("ServiceCompany"), [this] { return QVariant(m_company->currentText().trimmed()); }},
        {QStringLiteral("ContactPerson"), [this] { return QVariant(stored(m_contact)); }},
        {QStringLiteral("PhoneNo"), [this] { return QVariant(stored(m_phone)); }},
        {QStringLiteral("NTNNo"), [this] { return QVariant(stored(m_ntn)); }},
        {QStringLiteral("Description"), [this] { return QVariant(stored(m_description, true)); }}};

    layOut(QStringLiteral("Carriers Info."),
           {{QStringLiteral("lbl_Code"), QStringLiteral("Carrier Code"), m_code},
            {QStringLiteral("lbl_Carrier"), QStringLiteral("Carrier Name"), m_carrier},
            {QStringLiteral("lbl_ServiceCompany"), QStringLiteral("Service Company"), m_company},
            {QStringLiteral("lbl_ContactPerson"), QStringLiteral("Contact Person"), m_contact},
            {QStringLiteral("lbl_NTNNo"), QStringLiteral("NTN No"), m_ntn},
            {QStringLiteral("lbl_PhoneNo"), QStringLiteral("Phone No"), m_phone},
            {QStringLiteral("lbl_Description"), QStringLiteral("Remarks"), m_description}});
}

bool frm_CarrierInfo::loadFilters() {
    const db::Recordset companies = serviceCompanies();
    // The names are appended to whatever the list holds, so a second call on the same form would
    // show each company twice.
    for (int r = 0; r < companies.recordCount(); ++r)
        m_company->addItem(companies.at(r, QStringLiteral("ServiceCompany")).toString());
    // Qt makes the first item current when one is added to an empty combo box. Clearing the text
    // keeps the first company from looking like the user's choice.
    m_company->setEditText(QString());
    return false;
}

void frm_CarrierInfo::entryOpened(frame::RecordMode mode) {
    // Only a new carrier gets a proposed code. In other modes the box must keep the code of the
    // row, or an edit would renumber the carrier.
    if (mode == frame::RecordMode::New)
        m_code->setText(QString::number(nextCarrierCode()));
}

// Entry starts at the title, since a new carrier's code is already filled in; the user can still
// go back and change it.
QWidget* frm_CarrierInfo::entryFocus() const {
    return m_carrier;
}

} // namespace parties
