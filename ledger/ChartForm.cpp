/*
 * Runs a record form over the Accounts table and leaves what differs between windows to virtual
 * hooks. A derived window must call makePrintButton(), layOutFields() and layOutChart() before any
 * mode or field change, because those methods use the stored pointers without a null check. A row
 * read from the database goes through showRecord() into the widgets. On saving, typedEntry()
 * gathers the widgets' values again and save() turns the answer of the account functions into a
 * message or the key to show next.
 */
#include "ledger/ChartForm.h"

#include "frame/core/AppSettings.h"
#include "frame/core/MasterRecords.h"
#include "frame/forms/ToolForm.h"
#include "frame/frm_ReportViewer.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/MsgBox.h"
#include "reportlib/Cls_Accounts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

namespace ledger {

namespace {

constexpr int kZoomIfWide = 120;

frame::RecordSpec chartRecordSpec() {
    frame::RecordSpec spec;
    spec.unloadTitle = QStringLiteral("Save Validation");
    spec.readFailure = QStringLiteral("The Account could not be Read.");
    spec.saveFailure = QStringLiteral("The Account could not be Saved.");
    spec.deleteFailure = QStringLiteral("The Account could not be Deleted.");
    spec.changeCount = frame::kChangeCount;
    return spec;
}

} // namespace

// The parent list and description can't be made here: virtual calls in a base constructor don't
// reach the derived class. They stay null until layOutFields() receives them.
ChartForm::ChartForm(frame::FormSpec spec, ChartSpec chart, QWidget* parent)
    : RecordForm(std::move(spec), chartRecordSpec(), parent), m_chart(std::move(chart)) {
    m_caption = new QLabel(QStringLiteral("CHART OF ACCOUNTS"), this);
    m_caption->setObjectName(QStringLiteral("lbl_Caption"));

    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("txt_AccountNo"));
    m_number->setMaxLength(6);
    // The pattern also accepts an empty box. Together with the length limit, the largest number
    // that can be typed is 999999.
    m_number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_number));
    m_discontinue = new QCheckBox(QStringLiteral("Discontinue"), this);
    m_discontinue->setObjectName(QStringLiteral("chk_Discontinoue"));
    m_discontinue->setEnabled(false);
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("txt_Title"));
    m_title->setMaxLength(100);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("Cbo_Type"));
    // These texts are data as well as labels: showRecord() finds the stored AccountType among them
    // and typedEntry() hands the chosen text on for saving. A spelling that differs from the
    // stored rows would leave the box without a choice.
    m_type->addItems({QStringLiteral("CAPITAL"), QStringLiteral("LIABILITIES"), QStringLiteral("ASSESTS"),
                      QStringLiteral("REVENUES"), QStringLiteral("EXPENSES")});
    m_nature = new QComboBox(this);
    m_nature->setObjectName(QStringLiteral("Cbo_Nature"));
    m_nature->addItems({QStringLiteral("General"), QStringLiteral("Detail")});
    // A combo box selects its first item when items are added to an empty one, so the choice is
    // taken back here.
    for (QComboBox* box : {m_type, m_nature})
        box->setCurrentIndex(-1);
}

QPushButton* ChartForm::makePrintButton() {
    m_print = makeButton(QStringLiteral("Cmd_Print"), QStringLiteral("&Print"));
    connect(m_print, &QPushButton::clicked, this, &ChartForm::printClicked);
    return m_print;
}

// Keeps both widgets for setFieldsEditable(), which opens and shuts them with the base's own
// fields. Their first state comes from `choicesOpen` alone, before any mode has been set.
QGridLayout* ChartForm::layOutFields(QWidget* parentList, QWidget* description) {
    m_parentList = parentList;
    m_description = description;
    for (QWidget* choice : {static_cast<QWidget*>(m_type), static_cast<QWidget*>(m_nature), m_parentList})
        choice->setEnabled(m_chart.choicesOpen);

    auto* fields = new QGridLayout;
    const auto addRow = [&](int row, const QString& name, const QString& text, QWidget* field) {
        frame::ToolForm::addLabelledRow(this, fields, row, name, text, field);
    };
    addRow(0, QStringLiteral("lbl_AccountNo"), QStringLiteral("Account No :"), m_number);
    fields->addWidget(m_discontinue, 0, 2);
    addRow(1, QStringLiteral("lbl_Title"), QStringLiteral("Account Title :"), m_title);
    addRow(2, QStringLiteral("lbl_Type"), QStringLiteral("Account Type :"), m_type);
    addRow(3, QStringLiteral("lbl_Nature"), QStringLiteral("Account Nature :"), m_nature);
    addRow(4, QStringLiteral("lbl_Parent"), QStringLiteral("Parent Account :"), m_parentList);
    addRow(5, QStringLiteral("lbl_Description"), m_chart.descriptionCaption, m_description);
    // Rows 0 to 5 hold fields; the empty row 6 takes the spare height, so the fields stay together
    // at the top.
    fields->setRowStretch(6, 1);
    return fields;
}

// Stores the list for setFieldsEditable(). The leading stretch pushes the buttons to the right,
// and the body's stretch factor of 1 gives it the height left over by the other rows.
void ChartForm::layOutChart(QLayout* body, QWidget* list, std::initializer_list<QPushButton*> buttons) {
    m_list = list;
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addLayout(body, 1);
    layout->addLayout(row);
    layout->addWidget(statusBar());
}

// This is a case-sensitive substring search in the rights text, so `right` has to be spelled just
// as the text has it, such as "ADD NEW".
bool ChartForm::offers(const QString& right) const {
    return !m_chart.followsRights || rightsText().contains(right);
}

// Differs only in its first letter from the hook fillParentList(): this one runs the query, the
// hook puts the rows into the window's own widget.
void ChartForm::FillParentList() {
    fillParentList(db::Recordset::open(QStringLiteral("SELECT AccountNo, AccountTitle FROM Accounts "
                                                      "WHERE AccountNature = 'General' AND Discontinue = 0 "
                                                      "ORDER BY AccountTitle")));
}

void ChartForm::firstActivation() {
    setStatus(QStringLiteral("Please Wait while loading Previously Feeded data..."));
    // Lets the status text be painted before the database reads block the event loop. User input
    // is held back so that no click or key reaches the half-loaded window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        // The parent list comes first so that showParent() has rows to choose from. The fetch
        // precedes the mode change because modeChanged() reads the record count, and the record is
        // displayed after it so that showRecord() has the last word on the buttons.
        FillParentList();
        fetch(frame::kNavNewest);
        setMode(frame::RecordMode::Browse);
        displayRecord();
        loadList();
    } catch (const db::DbError& e) {
        // A failed read still leaves the window in Browse, with the buttons set by modeChanged(),
        // before the error is reported.
        setMode(frame::RecordMode::Browse);
        reportDbError(QStringLiteral("The Chart of Accounts could not be Read."), e);
    }
}

frame::BrowseQuery ChartForm::browseQuery() const {
    frame::BrowseQuery query;
    query.Table = QStringLiteral("Accounts");
    query.Key = QStringLiteral("AccountNo");
    query.Where = {QStringLiteral("Discontinue = ?"), {0}};
    return query;
}

void ChartForm::showRecord() {
    const db::Recordset& rs = navigation().Records;
    const bool system = rs.flag(QStringLiteral("ThroughSystemOnly"));
    // modeChanged() enables these two by record count and rights only. The system flag is known
    // only from the row, so it is applied here, each time a record is shown.
    editButton()->setEnabled(!system && offers(QStringLiteral("EDIT")));
    deleteButton()->setEnabled(!system && offers(QStringLiteral("DELETE")));
    m_number->setText(QString::number(rs.integer(QStringLiteral("AccountNo"))));
    m_title->setText(rs.text(QStringLiteral("AccountTitle")));
    // findText() gives -1 for a text that isn't in the list, which shows the box empty instead of
    // keeping the previous account's choice.
    m_type->setCurrentIndex(m_type->findText(rs.text(QStringLiteral("AccountType"))));
    m_nature->setCurrentIndex(m_nature->findText(rs.text(QStringLiteral("AccountNature"))));
    showParent(rs);
    setDescriptionText(rs.isNull(QStringLiteral("Description")) ? QString()
                                                                : rs.text(QStringLiteral("Description")));
    m_discontinue->setChecked(rs.flag(QStringLiteral("Discontinue")));
}

// Number, type, nature and parent keep what they last showed. Where `choicesOpen` is false the
// user can't change the last three, so typedEntry() reads those kept values unless the window sets
// others.
void ChartForm::clearFields() {
    m_title->clear();
    setDescriptionText(QString());
    m_discontinue->setChecked(false);
}

void ChartForm::setFieldsEditable(bool editable) {
    for (QWidget* field : {static_cast<QWidget*>(m_number), static_cast<QWidget*>(m_title), m_description})
        field->setEnabled(editable);
    for (QWidget* choice : {static_cast<QWidget*>(m_type), static_cast<QWidget*>(m_nature), m_parentList})
        choice->setEnabled(editable && m_chart.choicesOpen);
    // Stays shut in every mode; the box only shows the flag, and typedEntry() passes it on as
    // shown.
    m_discontinue->setEnabled(false);
    m_list->setEnabled(!editable);
}

void ChartForm::modeChanged(frame::RecordMode mode) {
    if (mode != frame::RecordMode::Browse) {
        m_print->setEnabled(false);
        return;
    }
    // With no accounts to browse, Edit, Delete and Print are shut, while New depends on the rights
    // alone so that a first account can be entered.
    const bool any = navigation().SetCount > 0;
    editButton()->setEnabled(any && offers(QStringLiteral("EDIT")));
    deleteButton()->setEnabled(any && offers(QStringLiteral("DELETE")));
    m_print->setEnabled(any && offers(QStringLiteral("PRINT")));
    newButton()->setEnabled(offers(QStringLiteral("ADD NEW")));
}

AccountEntry ChartForm::typedEntry() const {
    AccountEntry entry;
    entry.number = m_number->text();
    entry.title = m_title->text();
    entry.type = m_type->currentText();
    entry.nature = m_nature->currentText();
    entry.parent = chosenParent();
    entry.discontinue = m_discontinue->isChecked();
    entry.urduTitle = descriptionText();
    return entry;
}

std::optional<qint64> ChartForm::save(frame::RecordMode mode) {
    const AccountEntry entry = typedEntry();
    // An update gets both numbers. If account 1205 is renumbered to 1210, CurrentKey is still 1205
    // and entry.number is "1210"; the method then returns 1210, the key under which the account
    // can be found again.
    const AccountResult result =
        mode == frame::RecordMode::New
            ? SaveAccount(entry, m_chart.shape)
            : UpdateAccount(entry, navigation().CurrentKey, m_chart.shape, seenChanges());
    // Tested before the general failure so that a lost write goes to lostWrite() and not to the
    // plain refusal message. Either way the empty result tells the caller that nothing was saved.
    if (result.lost) {
        lostWrite(result.refusal);
        return std::nullopt;
    }
    if (!result) {
        showRefusal(result.refusal);
        return std::nullopt;
    }
    // An edited account again, under its number as it now stands.
    return mode == frame::RecordMode::New ? frame::kNavNewest : entry.number.trimmed().toLongLong();
}

// A root is a General account at level 1 with parent 0; all three must hold. The question goes to
// the database, not to the widgets, and the refusal message is shown here.
bool ChartForm::mayEdit() {
    const qint64 roots = db::scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ? "
                                                   "AND AccountNature = 'General' AND ParentAccount = 0 "
                                                   "AND AccountLevel = 1"),
                                    {navigation().CurrentKey})
                             .toLongLong();
    if (roots == 0)
        return true;
    ui::MsgBox(QStringLiteral("This Account is Read Only. You Can't Edit this Record..."), ui::MsgButtons::OK,
               ui::MsgIcon::Information, QStringLiteral("Edit Confirmation"));
    return false;
}

// Nature and title are taken from the widgets, not looked up by `key`, so `key` must be the
// account now on show.
bool ChartForm::deleteRefused(qint64 key) {
    const auto refusal = DeleteRefusal(key, m_nature->currentText(), m_title->text(), m_chart.shape);
    if (refusal)
        showRefusal(*refusal);
    return refusal.has_value();
}

// Hands the delete the same nature, title and shape that deleteRefused() checks, along with the
// changes seen when the record was read. Returns true only if the answer is neither lost nor
// refused, and has already shown the message otherwise.
bool ChartForm::remove(qint64 key) {
    const frame::WriteAnswer answer = DeleteAccountRows(
        key, seenChanges(), AccountDeleteCheck{m_nature->currentText(), m_title->text(), m_chart.shape});
    if (answer.lost)
        lostWrite(*answer.lost);
    else if (answer.refused)
        showRefusal(*answer.refused);
    return !answer.lost && !answer.refused;
}

void ChartForm::printClicked() {
    // Shut during the run so that a second click can't start another report. PrintVoucherCOA()
    // handles database and standard exceptions itself, so the button is opened again after those
    // too.
    m_print->setEnabled(false);
    PrintVoucherCOA();
    m_print->setEnabled(true);
}

void ChartForm::PrintVoucherCOA() {
    try {
        const auto rs = db::Recordset::open(QStringLiteral(
            "SELECT AccountNo, AccountNo AS AccountID, AccountTitle, AccountType, AccountNature, "
            "ParentAccount, AccountLevel, Description, Discontinue, ReadOnly "
            "FROM Accounts ORDER BY AccountNo"));
        // Checked before the report is made, so an empty chart ends with a message and no preview.
        if (rs.isEmpty()) {
            ui::MsgBox(QStringLiteral("No Data Found To Preview Report...."), ui::MsgButtons::OK,
                       ui::MsgIcon::Information, QStringLiteral("Preview Report"));
            return;
        }
        auto report = ravelko::instance().rpt_COA_Report();
        report->Database().SetDataSource(rs);
        report->ReportTitle(QStringLiteral("Chart Of Accounts"));
        // The report's formula fields are addressed by position, so these numbers must follow
        // their order in the report. The second is deliberately set to empty text.
        report->FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
        report->FormulaFields().Item(2).Text = QString();
        report->FormulaFields().Item(3).Text = frame::AppSettings.LetterHeadFooter;
        // Always the preview, as the other prints of the books: Auto Print is for vouchers.
        frame::previewReport(std::move(report), kZoomIfWide);
    } catch (const db::DbError& e) {
        // Database errors are caught ahead of other exceptions so that a failed read is told apart
        // from a failure in building or showing the report.
        reportDbError(QStringLiteral("The Chart of Accounts could not be Read."), e.message());
    } catch (const std::exception& e) {
        reportDbError(QStringLiteral("The Chart of Accounts could not be Printed."),
                      QString::fromUtf8(e.what()));
    }
}

} // namespace ledger
