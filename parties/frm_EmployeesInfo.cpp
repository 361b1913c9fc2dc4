/*
 * The entry window for employees, built on MasterForm. The constructor hands the base a
 * description of the table, then fills its bindings, checks, duplicate tests and written values,
 * so most of the behaviour is declared rather than coded. The overrides add what those tables
 * don't cover: filling the two key lists, the hire date with its time of day, the starting values
 * of a new entry and the marking of a used code. The lists have to be loaded before a record is
 * shown, because showRecord selects their rows by key. Two members carry state between calls:
 * m_hiredAt and m_unitOpen.
 */
#include "parties/frm_EmployeesInfo.h"

#include "frame/core/AppSettings.h"
#include "parties/core/MasterRules.h"
#include "parties/core/PartyRecords.h"
#include "platform/db/Currency.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace parties {

using frame::MessageIcon;
using frame::Refusal;

namespace {

// Each column that the constructor binds or showRecord reads is named in this list, so a new field
// needs its name here as well as its binding and its written value.
frame::MasterSpec employeeSpec() {
    frame::MasterSpec m;
    m.table = QStringLiteral("Employees");
    m.key = QStringLiteral("EmployeeID");
    m.columns = {
        QStringLiteral("EmployeeID"),     QStringLiteral("EmployeeCode"), QStringLiteral("EmployeeName"),
        QStringLiteral("StaffGroupID"),   QStringLiteral("NICNO"),        QStringLiteral("HireDate"),
        QStringLiteral("Address"),        QStringLiteral("City"),         QStringLiteral("Country"),
        QStringLiteral("HomePhone"),      QStringLiteral("MobilePhone"),  QStringLiteral("Email"),
        QStringLiteral("Description"),    QStringLiteral("Discontinue"),  QStringLiteral("Salesman"),
        QStringLiteral("BusinessUnitID"), QStringLiteral("AccountNo"),    QStringLiteral("SalariedEmployee"),
        QStringLiteral("MonthlySalary")};
    m.list = {{QStringLiteral("ID"), 0, 1, QStringLiteral("EmployeeID")},
              {QStringLiteral("Code"), 700, 4, QStringLiteral("EmployeeCode")},
              {QStringLiteral("Employee Name"), 2700, 1, QStringLiteral("EmployeeName")}};
    m.scrollRows = 11;
    // StaffGroupID is among the required columns, so without a single staff group no entry could
    // be completed; the message tells the user which master to fill first.
    m.preconditions = {
        {QStringLiteral("gen_StaffGroups"),
         QStringLiteral("No Staff Group is Defined. Please First Make At least One Staff Group.")}};
    m.tableRules = false;
    m.followRow = false;
    m.lastRowAfterSave = true;
    m.cancelKeepsRecord = true;
    m.texts = employeeTexts();
    m.required = parties::employeeRequired();
    return m;
}

// Starts from the default RecordSpec and changes only the cancel prompt. The second button is the
// preset one, so Enter pressed by reflex doesn't choose the first.
frame::RecordSpec employeeRecordSpec() {
    frame::RecordSpec r;
    r.cancelQuestion = QStringLiteral("Cancel the Current Voucher???");
    r.cancelTitle = QStringLiteral("Voucher Cancellation");
    r.cancelIcon = ui::MsgIcon::Question;
    r.cancelDefault = ui::MsgDefault::Second;
    return r;
}

// A list without a bound key gives a null that still has the type qint64, so the value keeps its
// integer type when it is passed on; a bound key of 7 comes back as the qint64 7.
QVariant keyOrNull(const ui::DataCombo* combo) {
    const QVariant key = combo->boundText();
    return key.isNull() ? QVariant(QMetaType::fromType<qint64>()) : QVariant(key.toLongLong());
}

// Replaces the rows of a list and chooses the first of them. The title and key arguments are
// column names and must exist in the recordset given.
void fill(ui::DataCombo* combo, const db::Recordset& rows, const char* title, const char* key) {
    // The blocker lasts until either return, so whoever listens to the list hears nothing of the
    // refill or of the row chosen by it.
    const QSignalBlocker blocker(combo);
    if (rows.isEmpty()) {
        // Rows and edit text are emptied together, so that no title from an earlier fill stays
        // visible without a key behind it.
        combo->clearRows();
        combo->setEditText(QString());
        return;
    }
    combo->setRows(rows, QString::fromLatin1(title), QString::fromLatin1(key));
    // The order of the recordset decides the choice: with the keys 4, 9 and 12 in that order, 4
    // becomes the bound key.
    combo->setBoundText(rows.at(0, QString::fromLatin1(key)));
}

} // namespace

// The object name is more than a label: the refusals in the constructor name their box by the same
// string, such as txt_Code, so the two must be changed together. The form is the parent and so
// owns the box. The length limit also cuts longer text set by the program.
QLineEdit* frm_EmployeesInfo::box(const char* name, int maxLength) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaxLength(maxLength);
    return b;
}

// Widgets are created before they are bound and laid out, because those calls take the pointers as
// they stand. The lambdas in the tables capture the form and read the widgets only when they run,
// so they see the entry as it is at that moment.
frm_EmployeesInfo::frm_EmployeesInfo(QWidget* parent)
    : MasterForm({QStringLiteral("frm_EmployeesInfo"), QStringLiteral(" Employees Information"), 9840, 6585,
                  frame::FormSpec{}.flags, QStringLiteral("mnuSecurityEmployeeInfo"),
                  QStringLiteral("img_Desktop1"), QStringLiteral("formGraphicsMedium2")},
                 employeeSpec(), parent, employeeRecordSpec()) {
    makeNavigationButtons();
    m_unit = new ui::DataCombo(this);
    m_unit->setObjectName(QStringLiteral("dbc_BusinessUnit"));
    m_group = new ui::DataCombo(this);
    m_group->setObjectName(QStringLiteral("dbc_StaffGroup"));
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), this);
    m_discontinue->setObjectName(QStringLiteral("chk_discontinue"));
    // Eight characters hold a code of at most 99999999, which still fits a 32-bit integer.
    m_code = box("txt_Code", 8);
    m_account = box("txt_AccountNo", 8);
    m_name = box("txt_Title", 50);
    m_address = box("txt_Address", 200);
    m_hired = new ui::DatePicker(this);
    m_hired->setObjectName(QStringLiteral("DTHireDate"));
    m_hired->dateEdit()->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    m_mobile = box("txt_Mobile", 20);
    m_city = box("txt_City", 50);
    m_phone = box("txt_Phone", 20);
    m_country = box("txt_Country", 50);
    m_nic = box("txt_NICNo", 20);
    m_email = box("txt_Email", 30);
    m_notes = box("txt_Notes", 200);
    // The validator set next lets the box be empty and accepts 1500, 1500. and 1500.75 as typed
    // text. It turns away .5 and any sign, so a negative salary can't be typed.
    m_salary = box("txt_MonthlySalary", 10);
    // Digits and one decimal point after a digit.
    m_salary->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^(\\d+\\.?\\d*)?$")), m_salary));
    m_salaried = new QCheckBox(QStringLiteral("Salaried Employee"), this);
    m_salaried->setObjectName(QStringLiteral("Chk_SalariedEmployee"));
    m_salesman = new QCheckBox(QStringLiteral("Salesman"), this);
    m_salesman->setObjectName(QStringLiteral("chk_Salesman"));

    // Only direct pairs of column and widget are bound here. Hire date, staff group and business
    // unit are missing because showRecord moves them by hand and the values table writes them
    // back.
    bindText(m_code, QStringLiteral("EmployeeCode"), true);
    bindText(m_account, QStringLiteral("AccountNo"), true);
    bindText(m_name, QStringLiteral("EmployeeName"));
    bindText(m_address, QStringLiteral("Address"));
    bindText(m_mobile, QStringLiteral("MobilePhone"));
    bindText(m_city, QStringLiteral("City"));
    bindText(m_phone, QStringLiteral("HomePhone"));
    bindText(m_country, QStringLiteral("Country"));
    bindText(m_nic, QStringLiteral("NICNO"));
    bindText(m_email, QStringLiteral("Email"));
    bindText(m_notes, QStringLiteral("Description"));
    bindMoney(m_salary, QStringLiteral("MonthlySalary"));
    bindCheck(m_discontinue, QStringLiteral("Discontinue"));
    bindCheck(m_salaried, QStringLiteral("SalariedEmployee"));
    bindCheck(m_salesman, QStringLiteral("Salesman"));

    const QString save = QStringLiteral("Save Validation");
    // The code has a test and a text of its own, with txt_Code as the box concerned; the other
    // three go through requiredCheck by column name.
    checks = {{[this] { return !stored(m_code).isEmpty(); },
               {QStringLiteral(" Please Enter The Employee Code "), save, MessageIcon::Information,
                QStringLiteral("txt_Code")}},
              requiredCheck(QStringLiteral("EmployeeName")),
              requiredCheck(QStringLiteral("StaffGroupID")),
              requiredCheck(QStringLiteral("BusinessUnitID"))};
    const QString repeated = QStringLiteral("Repetation Discouraged");
    // The name stands here twice on purpose. The entries read the box differently, stored with and
    // without its second argument, and their last two flags are swapped, so each covers a case the
    // other leaves out. The code has just one entry, with the flags of the first name entry.
    duplicates = {{QStringLiteral("EmployeeCode"),
                   [this] { return QVariant(db::leadingKey(m_code->text()).value_or(0)); },
                   false,
                   {QStringLiteral("Employee Code Already Exists"), repeated, MessageIcon::Information,
                    QStringLiteral("txt_Code")},
                   true,
                   false},
                  {QStringLiteral("EmployeeName"),
                   [this] { return QVariant(stored(m_name, true)); },
                   true,
                   {QStringLiteral("Employee Name Already Exists"), repeated, MessageIcon::Information,
                    QStringLiteral("txt_Title")},
                   true,
                   false},
                  {QStringLiteral("EmployeeName"),
                   [this] { return QVariant(stored(m_name)); },
                   true,
                   {QStringLiteral("Employee Name Already Exists "), repeated, MessageIcon::Information,
                    QStringLiteral("txt_Title")},
                   false,
                   true}};
    // These columns need a conversion before they are written. EmployeeCode carries the same two
    // flags as AccountNo further down, so it too is written for a new employee and left as stored
    // by an update.
    values = {
        {QStringLiteral("EmployeeCode"),
         [this] { return QVariant(db::leadingKey(m_code->text()).value_or(0)); }, true, false},
        {QStringLiteral("StaffGroupID"), [this] { return keyOrNull(m_group); }},
        {QStringLiteral("HireDate"),
         [this] {
             // The picker gives only the day, so the remembered time is joined to it again. A
             // record hired on 5 March at 09:30 keeps its 09:30 when just the address is changed.
             // An unticked picker writes a null of type QDateTime.
             return m_hired->isChecked() ? QVariant(QDateTime(m_hired->date(), m_hiredAt))
                                         : QVariant(QMetaType::fromType<QDateTime>());
         }},
        {QStringLiteral("Discontinue"), [this] { return QVariant(m_discontinue->isChecked() ? 1 : 0); }},
        {QStringLiteral("Salesman"), [this] { return QVariant(m_salesman->isChecked() ? 1 : 0); }},
        {QStringLiteral("SalariedEmployee"), [this] { return QVariant(m_salaried->isChecked() ? 1 : 0); }},
        {QStringLiteral("MonthlySalary"),
         [this] { return db::Currency::fromDouble(db::leadingNumber(m_salary->text())).toSql(); }},
        // A new employee has no account; an update keeps the stored one.
        {QStringLiteral("AccountNo"), [] { return QVariant(0); }, true, false},
        {QStringLiteral("BusinessUnitID"), [this] { return keyOrNull(m_unit); }},
        {QStringLiteral("Description"), [this] { return QVariant(stored(m_notes, true)); }}};
    // Plain text columns go from box to column without a lambda. Description is left out because
    // the values table already supplies it.
    writeText(QStringLiteral("EmployeeName"), m_name);
    writeText(QStringLiteral("Address"), m_address);
    writeText(QStringLiteral("City"), m_city);
    writeText(QStringLiteral("Country"), m_country);
    writeText(QStringLiteral("NICNO"), m_nic);
    writeText(QStringLiteral("MobilePhone"), m_mobile);
    writeText(QStringLiteral("Email"), m_email);
    writeText(QStringLiteral("HomePhone"), m_phone);

    // The record is recognised by its title and not by its key. The first refusal answers an edit,
    // the second a delete.
    protectTitle(m_name, QStringLiteral("ADMINISTRATOR"),
                 {QStringLiteral("Can Not Edit the Administrator Account."),
                  QStringLiteral("Edit Validation"),
                  MessageIcon::Information,
                  {}},
                 {QStringLiteral("Can Not Delete the Administrator Account."),
                  QStringLiteral("Delete Validation"),
                  MessageIcon::Information,
                  {}});
    // An entry ending in true stands beside the one before it, as Discontinue does beside the
    // staff group. The check boxes pass an empty label since they show their own text.
    layOut(QStringLiteral("Employees Information"),
           {{QStringLiteral("lbl_BusinessUnit"), QStringLiteral("Business Unit"), m_unit},
            {QStringLiteral("lbl_StaffGroup"), QStringLiteral("Staff Group:"), m_group},
            {QStringLiteral("lbl_Discontinue"), QString(), m_discontinue, true},
            {QStringLiteral("lbl_Code"), QStringLiteral(" Code*"), m_code},
            {QStringLiteral("lbl_AccountNo"), QStringLiteral("A/c # :"), m_account, true},
            {QStringLiteral("lbl_Title"), QStringLiteral("Employee Name*"), m_name},
            {QStringLiteral("lbl_Address"), QStringLiteral("Address :"), m_address},
            {QStringLiteral("lbl_HireDate"), QStringLiteral("Hi&re Date"), m_hired},
            {QStringLiteral("lbl_Mobile"), QStringLiteral("Mobile No :"), m_mobile},
            {QStringLiteral("lbl_City"), QStringLiteral("Ci&ty :"), m_city, true},
            {QStringLiteral("lbl_Phone"), QStringLiteral("Home Phone :"), m_phone},
            {QStringLiteral("lbl_Country"), QStringLiteral("Country :"), m_country, true},
            {QStringLiteral("lbl_NICNo"), QStringLiteral("NIC No :"), m_nic},
            {QStringLiteral("lbl_Email"), QStringLiteral("Email Add :"), m_email, true},
            {QStringLiteral("lbl_Notes"), QStringLiteral("Remarks :"), m_notes},
            {QStringLiteral("lbl_MonthlySalary"), QStringLiteral("Monthly Salary"), m_salary},
            {QStringLiteral("lbl_Salaried"), QString(), m_salaried, true},
            {QStringLiteral("lbl_Salesman"), QString(), m_salesman, true}},
           {}, false,
           {QStringLiteral("FrameDataFields"), QStringLiteral("Frame3"), QStringLiteral("FrameBrowse")},
           true);
    // The Discontinue box beside the group is no stop on the way to the name: the name typed next
    // would tick it.
    routeEnter(m_group, [this] { return mode() != frame::RecordMode::Browse ? m_name : nullptr; });
}

// A refill always goes back to the first active group, whatever was chosen before.
void frm_EmployeesInfo::PopulateStaffGroup() {
    fill(m_group, activeStaffGroups(), "StaffGroupTitle", "StaffGroupID");
}

// Besides filling the list, this decides whether it may be chosen from in Browse: three units open
// it, a single one doesn't because there is nothing to choose. With no units at all the flag keeps
// its earlier value.
void frm_EmployeesInfo::PopulateBusinessUnit() {
    const db::Recordset units = activeBusinessUnits();
    fill(m_unit, units, "BusinessUnitTitle", "BusinessUnitID");
    if (!units.isEmpty())
        m_unitOpen = units.recordCount() > 1;
}

bool frm_EmployeesInfo::loadFilters() {
    PopulateStaffGroup();
    PopulateBusinessUnit();
    return false;
}

// A new entry starts at the staff group, which entryOpened enables for that mode alone. In other
// modes that list is disabled and couldn't take the focus, so the name gets it. The cast gives
// both branches one pointer type.
QWidget* frm_EmployeesInfo::entryFocus() const {
    return mode() == frame::RecordMode::New ? static_cast<QWidget*>(m_group) : m_name;
}

// This counts on setFieldsEditable having run before it: that method switches the staff group off,
// and the group is switched on again here for a new employee. In the opposite order the list would
// stay closed.
void frm_EmployeesInfo::entryOpened(frame::RecordMode mode) {
    // Clearing the flag outlasts this entry. setFieldsEditable tests it on the way back to Browse,
    // so the unit list stays closed until PopulateBusinessUnit opens it again.
    m_unitOpen = false;
    m_unit->setEnabled(false);
    if (mode == frame::RecordMode::New) {
        // The number is a proposal placed in the box. The duplicate test, the written value and
        // the marking in writeWithin all read the box again.
        m_code->setText(QString::number(nextEmployeeCode()));
        m_group->setEnabled(true);
    }
}

// The base clears first; called last, it could wipe the starting values set here. They are
// ordinary text that the user completes or overwrites.
void frm_EmployeesInfo::clearFields() {
    MasterForm::clearFields();
    // Date and time come from one reading of the clock. Two readings around midnight could join
    // the old day to a time of the new one.
    const QDateTime now = QDateTime::currentDateTime();
    m_hired->setChecked(true);
    m_hired->setDate(now.date());
    m_hiredAt = now.time();
    m_city->setText(QString::fromLatin1(kDefaultCity));
    m_country->setText(QStringLiteral("Pakistan"));
    m_nic->setText(QStringLiteral("36302"));
    m_mobile->setText(QStringLiteral("0300"));
    m_email->setText(QString::fromLatin1(kDefaultEmailSuffix));
    m_phone->setText(QStringLiteral("061"));
}

// The base fills the bound widgets; the hire date and the two lists follow from the same current
// row.
void frm_EmployeesInfo::showRecord() {
    MasterForm::showRecord();
    const db::Recordset& row = navigation().Records;
    const QVariant hired = row.value(QStringLiteral("HireDate"));
    // A null date unticks the picker, and an unticked picker is written as null, so a missing hire
    // date survives a save unchanged.
    m_hired->setChecked(!hired.isNull());
    if (!hired.isNull()) {
        const QDateTime at = hired.toDateTime();
        m_hired->setDate(at.date());
        // The picker has no place for the time, so it is kept here for the value written later.
        m_hiredAt = at.time();
    }
    m_group->setBoundText(row.value(QStringLiteral("StaffGroupID")));
    m_unit->setBoundText(row.value(QStringLiteral("BusinessUnitID")));
}

// The base goes first, so that the three settings below have the last word. The staff group is
// closed in both states and opened only by entryOpened. The unit list works the other way round
// from the fields: it is open while they are closed, provided m_unitOpen is set.
void frm_EmployeesInfo::setFieldsEditable(bool editable) {
    MasterForm::setFieldsEditable(editable);
    m_hired->setEnabled(editable);
    m_group->setEnabled(false);
    m_unit->setEnabled(!editable && m_unitOpen);
}

// The name comes from the box and not from the key, so the key has to be that of the record on
// display.
std::optional<Refusal> frm_EmployeesInfo::deleteRefusal(qint64 key) {
    return employeeDeleteRefusal(key, m_name->text());
}

// Only an insert has extra work, since an update leaves the code as it was stored. The code is
// read with the same expression as in the values table, so the number marked as given is the
// number written. Returning nullopt means there is no objection to the save.
frame::WithinWrite frm_EmployeesInfo::writeWithin(frame::MasterWrite write) {
    if (write != frame::MasterWrite::Insert)
        return {};
    return {{}, [this](qint64) -> std::optional<Refusal> {
                markEmployeeCode(db::leadingKey(m_code->text()).value_or(0));
                return std::nullopt;
            }};
}

} // namespace parties
