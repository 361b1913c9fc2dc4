/*
 * Searches the documents in data_SalesInfo that fit one document kind, with party and salesman
 * filters added to the filters of the base window. The constructor builds the filter row, ties
 * each code box to its list through a CodePicker and ends with the base's Form_Load. FillCombo
 * gives the lists their rows. A search then takes its SQL and parameters from searchStatement, and
 * resultFields names the columns to show. The kind's filter is the fixed part of each search; the
 * lists add a condition only while a row is chosen in them.
 */
#include "frame/frm_SearchWindowSystem.h"

#include "frame/CodePicker.h"
#include "frame/FormHelpers.h"
#include "frame/core/Lookups.h"
#include "platform/db/Db.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Groups of three values, heading first, one group for each column and in the same order as
// resultFields(): "V.No" is the third group as SalesVNo is the third field. A column added, moved
// or dropped here needs the same change there.
const QVariantList kColumns{QStringLiteral("ID"),         0,    1, QStringLiteral("Session"),       1850, 1,
                            QStringLiteral("V.No"),       1050, 4, QStringLiteral("V.Date"),        1300, 4,
                            QStringLiteral("Amount"),     1300, 4, QStringLiteral("Business Unit"), 2200, 1,
                            QStringLiteral("Party Name"), 2600, 1};

// The carrier is not joined: nothing shows it, and its table belongs to a later part of the schema.
const QString kSelect = QStringLiteral(
    "SELECT DISTINCT data_SalesInfo.SalesID, data_SalesInfo.SalesVNo, data_SalesInfo.SalesDate, "
    "data_SalesInfo.BilityNo, data_SalesInfo.GrossAmount, data_SalesInfo.Description, "
    "SessionInfo.SessionTitle, "
    "gen_BusinessUnitsInfo.BusinessUnitTitle, gen_PartiesInfo.PartyTitle, Employees.EmployeeName "
    "FROM data_SalesInfo "
    "LEFT JOIN Employees ON data_SalesInfo.EmployeeID = Employees.EmployeeID "
    "LEFT JOIN SessionInfo ON data_SalesInfo.SessionID = SessionInfo.SessionID "
    "LEFT JOIN gen_BusinessUnitsInfo ON data_SalesInfo.BusinessUnitID = gen_BusinessUnitsInfo.BusinessUnitID "
    "LEFT JOIN gen_PartiesInfo ON data_SalesInfo.PartyID = gen_PartiesInfo.PartyID "
    "WHERE data_SalesInfo.SalesID > 0 AND ");

// The length limit holds for text set by the program too: Qt cuts it to maxLength, so a code
// longer than the limit would not come back whole from the list.
QLineEdit* codeBox(QWidget* parent, const QString& name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

} // namespace

// A code typed chooses its list's row and a row picked writes its code; a lookup that fails is
// reported and the box keeps what it had.
frame::CodePicker* frm_SearchWindowSystem::codePicker(QLineEdit* box, ui::DataCombo* list,
                                                      qint64 (*keyOf)(const QString&),
                                                      QString (*codeOf)(qint64)) {
    frame::CodePicker::Spec spec;
    // The function pointer is captured by value because the picker calls this after codePicker has
    // returned. Blanks around a typed code are dropped before the lookup.
    spec.keyOf = [keyOf](const QString& code) { return std::optional<qint64>(keyOf(code.trimmed())); };
    spec.codeOf = codeOf;
    spec.lookupFailed = [](const db::DbError& e) {
        ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Critical);
    };
    // The picker keeps this pointer value as it is now, so the base must have made cmd_Show before
    // a picker is built.
    spec.next = cmd_Show;
    return new frame::CodePicker(box, list, std::move(spec), this);
}

frm_SearchWindowSystem::frm_SearchWindowSystem(QWidget* callingObject,
                                               std::optional<frame::DocumentSearchKind> kind, QWidget* parent)
    // The base's numbered kinds are the voucher search's; this window's kind is its own.
    : SearchWindowBase(QStringLiteral("frm_SearchWindowSystem"), callingObject, -1, parent),
      m_searchKind(std::move(kind)) {
    // The code boxes and lists have to exist before the pickers, the event filters and Form_Load
    // below, which all take their pointers.
    txt_PartyCode = codeBox(this, QStringLiteral("txt_PartyCode"), frame::kPartyCodeLength);
    dbc_Party = new ui::DataCombo(this);
    dbc_Party->setObjectName(QStringLiteral("dbc_Party"));
    txt_EmployeeCode = codeBox(this, QStringLiteral("txt_EmployeeCode"), frame::kEmployeeCodeLength);
    dbc_Employee = new ui::DataCombo(this);
    dbc_Employee->setObjectName(QStringLiteral("dbc_Employee"));

    auto* partyLabel = new QLabel(QStringLiteral("Party Name :"), this);
    partyLabel->setObjectName(QStringLiteral("lbl_Party"));
    auto* salesmanLabel = new QLabel(QStringLiteral("Salesman :"), this);
    salesmanLabel->setObjectName(QStringLiteral("lbl_Salesman"));
    // The order of these calls is the order on screen. The stretch factors share spare width one
    // part to a code box and three to its list.
    extraRow()->addWidget(partyLabel);
    extraRow()->addWidget(txt_PartyCode, 1);
    extraRow()->addWidget(dbc_Party, 3);
    extraRow()->addWidget(salesmanLabel);
    extraRow()->addWidget(txt_EmployeeCode, 1);
    extraRow()->addWidget(dbc_Employee, 3);

    m_party = codePicker(txt_PartyCode, dbc_Party, &frame::GetPartyID, &frame::GetPartyCode);
    m_employee = codePicker(txt_EmployeeCode, dbc_Employee, &frame::GetEmployeeID, &frame::GetEmployeeCode);
    // A salesman not in the list is dropped on leaving it; a party not in the list, on going on to
    // the dates.
    dbc_Employee->installEventFilter(this);
    // The date and its tick box can each hold the focus, so both are watched for the key press
    // that eventFilter() waits for.
    dtp_From->dateEdit()->installEventFilter(this);
    dtp_From->checkBox()->installEventFilter(this);

    // The kind is read from m_searchKind because the parameter was moved from in the initialiser
    // list.
    Form_Load(m_searchKind ? std::optional<Kind>(Kind{m_searchKind->caption, m_searchKind->prefix, kColumns})
                           : std::nullopt,
              {txt_PartyCode, dbc_Party, txt_EmployeeCode, dbc_Employee});
}

frm_SearchWindowSystem* frm_SearchWindowSystem::open(QWidget* callingObject,
                                                     std::optional<frame::DocumentSearchKind> kind) {
    // Made without a parent. The caller gets a plain pointer that is good only until the window
    // closes.
    auto* window = new frm_SearchWindowSystem(callingObject, std::move(kind));
    showWindow(window);
    return window;
}

void frm_SearchWindowSystem::FillCombo() {
    // The party types are compared trimmed and in upper case, so " customers" still counts as
    // Customers. A party without a type has NULL there and drops out of the list.
    SearchWindowBase::FillCombo();
    // Purchase documents too are searched among the customers: one list serves every kind.
    dbc_Party->setRows(
        db::Recordset::open(
            QStringLiteral(
                "SELECT gen_PartiesInfo.PartyID, gen_PartiesInfo.PartyCode, gen_PartiesInfo.PartyTitle, "
                "gen_PartyTypesInfo.PartyTypeTitle, gen_PartiesInfo.Discontinue FROM gen_PartiesInfo "
                "LEFT JOIN gen_PartyTypesInfo ON gen_PartyTypesInfo.PartyTypeID = "
                "gen_PartiesInfo.PartyTypeID "
                "WHERE UPPER(TRIM(gen_PartyTypesInfo.PartyTypeTitle)) IN (UPPER(?), UPPER(?)) "
                "AND gen_PartiesInfo.Discontinue = 0 ORDER BY gen_PartiesInfo.PartyTitle"),
            {QStringLiteral("Customers"), QStringLiteral("Both")}),
        QStringLiteral("PartyTitle"), QStringLiteral("PartyID"));
    // The bound column is EmployeeID, the value searchStatement() compares, while the user sees
    // the name.
    dbc_Employee->setRows(db::Recordset::open(QStringLiteral("SELECT EmployeeID, EmployeeName FROM Employees "
                                                             "WHERE Salesman = 1 AND Discontinue = 0 "
                                                             "ORDER BY EmployeeName")),
                          QStringLiteral("EmployeeName"), QStringLiteral("EmployeeID"));
}

// Placeholders are filled by position, so each condition adds its "?" and its value together. With
// number 12 typed and party 5 chosen, the SQL gains "SalesVNo = ?" and then "PartyID = ?", and the
// parameters are the kind's values, 12, 5.
std::optional<frame::SearchWindowBase::Statement> frm_SearchWindowSystem::searchStatement() const {
    if (!m_searchKind)
        return std::nullopt;
    // kSelect ends in "AND ", so the kind's filter must be a complete condition. An OR in it needs
    // its own brackets, since the conditions added later are joined with AND.
    Statement statement{kSelect + m_searchKind->filter, m_searchKind->values};
    if (refNoTyped()) {
        statement.sql += QStringLiteral(" AND data_SalesInfo.SalesVNo = ?");
        statement.params << typedRefNo();
    }
    // A null bound value means no row is chosen, and the search then covers every party.
    if (const QVariant party = dbc_Party->boundText(); !party.isNull()) {
        statement.sql += QStringLiteral(" AND data_SalesInfo.PartyID = ?");
        statement.params << party;
    }
    if (const QVariant salesman = dbc_Employee->boundText(); !salesman.isNull()) {
        statement.sql += QStringLiteral(" AND data_SalesInfo.EmployeeID = ?");
        statement.params << salesman;
    }
    appendCommonConditions(statement, QStringLiteral("data_SalesInfo.SessionID"),
                           QStringLiteral("data_SalesInfo.BusinessUnitID"),
                           QStringLiteral("data_SalesInfo.SalesDate"));
    // The ordering has to come after the last condition, including those appendCommonConditions()
    // adds.
    statement.sql += QStringLiteral(" ORDER BY data_SalesInfo.SalesVNo");
    return statement;
}

// These are column names from kSelect without their table, in the order of kColumns.
QStringList frm_SearchWindowSystem::resultFields() const {
    return {QStringLiteral("SalesID"),   QStringLiteral("SessionTitle"), QStringLiteral("SalesVNo"),
            QStringLiteral("SalesDate"), QStringLiteral("GrossAmount"),  QStringLiteral("BusinessUnitTitle"),
            QStringLiteral("PartyTitle")};
}

QString frm_SearchWindowSystem::businessUnitOrder() const {
    return QStringLiteral("BusinessUnitTitle");
}

void frm_SearchWindowSystem::clearFilters() {
    SearchWindowBase::clearFilters();
    // A null value is what searchStatement() reads as no filter. The code boxes are emptied
    // separately because a code that names nobody has no list row to be cleared with.
    dbc_Party->setBoundText(QVariant());
    dbc_Employee->setBoundText(QVariant());
    txt_PartyCode->clear();
    txt_EmployeeCode->clear();
}

void frm_SearchWindowSystem::enterInBox(QWidget* box) {
    if (box == txt_PartyCode)
        m_party->route();
    else if (box == txt_EmployeeCode)
        m_employee->route();
}

bool frm_SearchWindowSystem::eventFilter(QObject* watched, QEvent* event) {
    // Opening a popup, such as the list's own drop-down, also takes the focus. Without the reason
    // test, half-typed text would be lost at that moment.
    if (watched == dbc_Employee && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
        !dbc_Employee->matchedWithList()) {
        dbc_Employee->setEditText(QString());
        txt_EmployeeCode->clear();
    }
    // Runs before the date control sees the key: with an unknown party typed, the first digit
    // pressed in the date empties the party text and then still reaches the date. A mouse click
    // alone does not do this.
    if (event->type() == QEvent::KeyPress &&
        (watched == dtp_From->dateEdit() || watched == dtp_From->checkBox()) && !dbc_Party->matchedWithList())
        dbc_Party->setEditText(QString());
    // The event is passed on in every case, so clearing a list never swallows a key or a focus
    // change here.
    return SearchWindowBase::eventFilter(watched, event);
}
