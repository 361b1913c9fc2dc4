/*
 * Offers the pieces of a chart of accounts window as free functions that keep no state between
 * calls. A window first makes its controls, then passes them to the field layout and sets the
 * resulting grid, or a layout around it, as the body of the whole form. Later it browses with the
 * shared query, fills the controls from each row and asks whether an account may be edited. Parent
 * list, description and caption belong to the caller throughout, and printing reads the chart
 * afresh from the database.
 */
#include "ledger/ChartWindows.h"

#include "frame/ReportPreview.h"
#include "frame/core/AppSettings.h"
#include "frame/forms/ToolForm.h"
#include "frame/frm_ReportViewer.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/MsgBox.h"
#include "reportlib/Cls_Accounts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QVBoxLayout>

namespace ledger::chartwindows {

namespace {

constexpr int kZoomIfWide = 120;

} // namespace

// The form is the Qt parent of every control and deletes them with itself; the returned struct
// only points to them and must not be used after the form is gone.
AccountControls makeAccountControls(QWidget* form) {
    AccountControls c;
    c.number = new QLineEdit(form);
    c.number->setObjectName(QStringLiteral("txt_AccountNo"));
    c.number->setMaxLength(6);
    // Digits only, and an empty box is accepted too. The length limit above makes 999999 the
    // largest number that can be typed.
    c.number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), c.number));
    c.discontinue = new QCheckBox(QStringLiteral("Discontinue"), form);
    c.discontinue->setObjectName(QStringLiteral("chk_Discontinoue"));
    // Nothing in these functions opens the box again or sets its check mark, so both are up to the
    // window.
    c.discontinue->setEnabled(false);
    c.title = new QLineEdit(form);
    c.title->setObjectName(QStringLiteral("txt_Title"));
    c.title->setMaxLength(100);
    c.type = new QComboBox(form);
    c.type->setObjectName(QStringLiteral("Cbo_Type"));
    // showAccount() matches the stored AccountType against these exact texts, so changing one here
    // without changing the rows would leave the box empty for those accounts.
    c.type->addItems({QStringLiteral("CAPITAL"), QStringLiteral("LIABILITIES"), QStringLiteral("ASSESTS"),
                      QStringLiteral("REVENUES"), QStringLiteral("EXPENSES")});
    c.nature = new QComboBox(form);
    c.nature->setObjectName(QStringLiteral("Cbo_Nature"));
    c.nature->addItems({QStringLiteral("General"), QStringLiteral("Detail")});
    // Undoes the automatic choice of the first item, so that a new form doesn't look as if CAPITAL
    // and General had been picked.
    for (QComboBox* box : {c.type, c.nature})
        box->setCurrentIndex(-1);
    return c;
}

// Fills only number, title, type and nature. The caller shows the parent, the description (see
// descriptionOf()) and the discontinued flag itself. A type or nature not in its list gives index
// -1 and clears the box.
void showAccount(const AccountControls& controls, const db::Recordset& rs) {
    controls.number->setText(QString::number(rs.integer(QStringLiteral("AccountNo"))));
    controls.title->setText(rs.text(QStringLiteral("AccountTitle")));
    controls.type->setCurrentIndex(controls.type->findText(rs.text(QStringLiteral("AccountType"))));
    controls.nature->setCurrentIndex(controls.nature->findText(rs.text(QStringLiteral("AccountNature"))));
}

// A NULL description becomes an empty string, so callers can put the result straight into a
// widget.
QString descriptionOf(const db::Recordset& rs) {
    return rs.isNull(QStringLiteral("Description")) ? QString() : rs.text(QStringLiteral("Description"));
}

// The returned grid has no parent yet; it gets one when it is added to another layout, as
// layOutChart() does with its body.
QGridLayout* layOutAccountFields(QWidget* form, const AccountControls& controls, QWidget* parent,
                                 const QString& descriptionCaption, QWidget* description) {
    auto* fields = new QGridLayout;
    const auto addRow = [&](int row, const QString& name, const QString& text, QWidget* field) {
        frame::ToolForm::addLabelledRow(form, fields, row, name, text, field);
    };
    addRow(0, QStringLiteral("lbl_AccountNo"), QStringLiteral("Account No :"), controls.number);
    // Shares row 0 with the account number, in the third column.
    fields->addWidget(controls.discontinue, 0, 2);
    addRow(1, QStringLiteral("lbl_Title"), QStringLiteral("Account Title :"), controls.title);
    addRow(2, QStringLiteral("lbl_Type"), QStringLiteral("Account Type :"), controls.type);
    addRow(3, QStringLiteral("lbl_Nature"), QStringLiteral("Account Nature :"), controls.nature);
    addRow(4, QStringLiteral("lbl_Parent"), QStringLiteral("Parent Account :"), parent);
    addRow(5, QStringLiteral("lbl_Description"), descriptionCaption, description);
    // Row 6 is empty and takes the spare height, which keeps the six field rows at the top.
    fields->setRowStretch(6, 1);
    return fields;
}

// Installs the layout on the form itself. A widget can have only one layout, so call this once per
// form.
void layOutChart(QWidget* form, QLabel* caption, QLayout* body, std::initializer_list<QPushButton*> buttons,
                 QStatusBar* status) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(caption);
    // The stretch factor makes the body grow with the window, while caption, buttons and status
    // bar keep their height.
    layout->addLayout(body, 1);
    layout->addLayout(row);
    layout->addWidget(status);
}

// The 0 is bound to the placeholder, which limits browsing to accounts in use; printChart() has no
// such limit.
frame::BrowseQuery accountsBrowse() {
    frame::BrowseQuery query;
    query.Table = QStringLiteral("Accounts");
    query.Key = QStringLiteral("AccountNo");
    query.Where = {QStringLiteral("Discontinue = ?"), {0}};
    return query;
}

// Refuses a root account, meaning General, parent 0 and level 1 together. A General account at
// level 2 or one with a parent passes. The message is shown here, so the caller only has to stop
// on false. A number that matches no row counts 0 and is therefore allowed.
bool canEditAccount(qint64 accountNo) {
    const qint64 roots = db::scalar(QStringLiteral("SELECT COUNT(*) FROM Accounts WHERE AccountNo = ? "
                                                   "AND AccountNature = 'General' AND ParentAccount = 0 "
                                                   "AND AccountLevel = 1"),
                                    {accountNo})
                             .toLongLong();
    if (roots == 0)
        return true;
    ui::MsgBox(QStringLiteral("This Account is Read Only. You Can't Edit this Record..."), ui::MsgButtons::OK,
               ui::MsgIcon::Information, QStringLiteral("Edit Confirmation"));
    return false;
}

void printChart(bool mayPrintDirectly) {
    try {
        const auto rs = db::Recordset::open(QStringLiteral(
            "SELECT AccountNo, AccountNo AS AccountID, AccountTitle, AccountType, AccountNature, "
            "ParentAccount, AccountLevel, Description, Discontinue, ReadOnly "
            "FROM Accounts ORDER BY AccountNo"));
        // Leaves before the report is made; the user gets a message in place of a blank page.
        if (rs.isEmpty()) {
            ui::MsgBox(QStringLiteral("No Data Found To Preview Report...."), ui::MsgButtons::OK,
                       ui::MsgIcon::Information, QStringLiteral("Preview Report"));
            return;
        }
        auto report = ravelko::instance().rpt_COA_Report();
        report->Database().SetDataSource(rs);
        report->ReportTitle(QStringLiteral("Chart Of Accounts"));
        // Formula fields are filled by position, so the numbers must stay in step with the
        // report's own order.
        report->FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
        report->FormulaFields().Item(2).Text = QString();
        report->FormulaFields().Item(3).Text = frame::AppSettings.LetterHeadFooter;
        // Both conditions are needed: with AutoPrint on but `mayPrintDirectly` false, the chart is
        // still previewed. Printing only borrows the report, while the preview takes it over, so
        // `report` must not be used after that branch.
        if (mayPrintDirectly && frame::AppSettings.AutoPrint)
            frame::printReport(*report);
        else
            frame::previewReport(std::move(report), kZoomIfWide);
    } catch (const db::DbError& e) {
        // A failed read has its own message; the handler below covers other standard exceptions,
        // such as those from making or printing the report. Neither kind leaves this function.
        frame::EntryForm::reportDbError(QStringLiteral("The Chart of Accounts could not be Read."),
                                        e.message());
    } catch (const std::exception& e) {
        frame::EntryForm::reportDbError(QStringLiteral("The Chart of Accounts could not be Printed."),
                                        QString::fromUtf8(e.what()));
    }
}

} // namespace ledger::chartwindows
