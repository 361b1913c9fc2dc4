#include "ledger/ChartWindows.h"

#include "frame/core/AppSettings.h"
#include "frame/ReportPreview.h"
#include "frame/frm_ReportViewer.h"
#include "ledger/LedgerForms.h"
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

AccountControls makeAccountControls(QWidget* form) {
    AccountControls c;
    c.number = new QLineEdit(form);
    c.number->setObjectName(QStringLiteral("txt_AccountNo"));
    c.number->setMaxLength(6);
    c.number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), c.number));
    c.discontinue = new QCheckBox(QStringLiteral("Discontinue"), form);
    c.discontinue->setObjectName(QStringLiteral("chk_Discontinoue"));
    c.discontinue->setEnabled(false);
    c.title = new QLineEdit(form);
    c.title->setObjectName(QStringLiteral("txt_Title"));
    c.title->setMaxLength(100);
    c.type = new QComboBox(form);
    c.type->setObjectName(QStringLiteral("Cbo_Type"));
    c.type->addItems({QStringLiteral("CAPITAL"), QStringLiteral("LIABILITIES"), QStringLiteral("ASSESTS"),
                      QStringLiteral("REVENUES"), QStringLiteral("EXPENSES")});
    c.nature = new QComboBox(form);
    c.nature->setObjectName(QStringLiteral("Cbo_Nature"));
    c.nature->addItems({QStringLiteral("General"), QStringLiteral("Detail")});
    for (QComboBox* box : {c.type, c.nature})
        box->setCurrentIndex(-1);
    return c;
}

void showAccount(const AccountControls& controls, const db::Recordset& rs) {
    controls.number->setText(QString::number(rs.integer(QStringLiteral("AccountNo"))));
    controls.title->setText(rs.text(QStringLiteral("AccountTitle")));
    controls.type->setCurrentIndex(controls.type->findText(rs.text(QStringLiteral("AccountType"))));
    controls.nature->setCurrentIndex(controls.nature->findText(rs.text(QStringLiteral("AccountNature"))));
}

QString descriptionOf(const db::Recordset& rs) {
    return rs.isNull(QStringLiteral("Description")) ? QString() : rs.text(QStringLiteral("Description"));
}

QGridLayout* layOutAccountFields(QWidget* form, const AccountControls& controls, QWidget* parent,
                                 const QString& descriptionCaption, QWidget* description) {
    auto* fields = new QGridLayout;
    const auto addRow = [&](int row, const QString& name, const QString& text, QWidget* field) {
        forms::addLabelledRow(form, fields, row, name, text, field);
    };
    addRow(0, QStringLiteral("lbl_AccountNo"), QStringLiteral("Account No :"), controls.number);
    fields->addWidget(controls.discontinue, 0, 2);
    addRow(1, QStringLiteral("lbl_Title"), QStringLiteral("Account Title :"), controls.title);
    addRow(2, QStringLiteral("lbl_Type"), QStringLiteral("Account Type :"), controls.type);
    addRow(3, QStringLiteral("lbl_Nature"), QStringLiteral("Account Nature :"), controls.nature);
    addRow(4, QStringLiteral("lbl_Parent"), QStringLiteral("Parent Account :"), parent);
    addRow(5, QStringLiteral("lbl_Description"), descriptionCaption, description);
    fields->setRowStretch(6, 1);
    return fields;
}

QPushButton* makeButton(QWidget* form, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, form);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

ChartButtons makeChartButtons(QWidget* form) {
    ChartButtons b;
    b.add = makeButton(form, QStringLiteral("cmd_New"), QStringLiteral("&New"));
    b.edit = makeButton(form, QStringLiteral("cmd_Edit"), QStringLiteral("&Edit"));
    b.remove = makeButton(form, QStringLiteral("cmd_Delete"), QStringLiteral("&Delete"));
    b.print = makeButton(form, QStringLiteral("Cmd_Print"), QStringLiteral("&Print"));
    b.close = makeButton(form, QStringLiteral("cmd_Close"), QStringLiteral("&Close"));
    b.status = new QStatusBar(form);
    b.status->setObjectName(QStringLiteral("stb_Message"));
    b.status->setSizeGripEnabled(false);
    return b;
}

void layOutChart(QWidget* form, QLabel* caption, QLayout* body, std::initializer_list<QPushButton*> buttons,
                 QStatusBar* status) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    auto* layout = new QVBoxLayout(form);
    layout->addWidget(caption);
    layout->addLayout(body, 1);
    layout->addLayout(row);
    layout->addWidget(status);
}

frame::BrowseQuery accountsBrowse() {
    frame::BrowseQuery query;
    query.Table = QStringLiteral("Accounts");
    query.Key = QStringLiteral("AccountNo");
    query.Where = {QStringLiteral("Discontinue = ?"), {0}};
    return query;
}

bool hasRow(const frame::NavigationState& nav) {
    return !nav.Records.isEmpty() && !nav.Records.eof() && !nav.Records.bof();
}

QString recordText(const frame::NavigationState& nav) {
    return QStringLiteral("Record(s) : ") + QString::number(nav.Position) + QStringLiteral("/") +
           QString::number(nav.SetCount);
}

void captionButtons(QPushButton* add, QPushButton* close, int mode) {
    if (mode == 0) {
        add->setText(QStringLiteral("&New"));
        close->setText(QStringLiteral("&Close"));
        return;
    }
    add->setText(mode == 1 ? QStringLiteral("&Update") : QStringLiteral("&Save"));
    close->setText(QStringLiteral("&Cancel"));
}

void focusField(AccountField field, QWidget* number, QWidget* title, QWidget* type, QWidget* nature,
                QWidget* parent) {
    QWidget* target = nullptr;
    switch (field) {
    case AccountField::Number:
        target = number;
        break;
    case AccountField::Title:
        target = title;
        break;
    case AccountField::Type:
        target = type;
        break;
    case AccountField::Nature:
        target = nature;
        break;
    case AccountField::Parent:
        target = parent;
        break;
    case AccountField::None:
        break;
    }
    if (target && target->isEnabled())
        target->setFocus();
}

bool mayClose(int mode) {
    if (mode == 0)
        return true;
    ui::MsgBox(QStringLiteral("Current Entry Must be Save or Cancel ? "), ui::MsgButtons::OK,
               ui::MsgIcon::Information, QStringLiteral("Save Validation"));
    return false;
}

bool confirmEdit(bool hasRow) {
    if (!hasRow) {
        ui::MsgBox(QStringLiteral("Please Select The Proper Record."), ui::MsgButtons::OK,
                   ui::MsgIcon::Information, QStringLiteral("Out of Bound"));
        return false;
    }
    return ui::MsgBox(QStringLiteral("Are you sure you want to Edit this Record..."), ui::MsgButtons::YesNo,
                      ui::MsgIcon::Information, QStringLiteral("Edit Confirmation")) == ui::MsgResult::Yes;
}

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

bool cancelsEntry(QWidget* form, const QPushButton* close) {
    if (close->text() == QStringLiteral("&Close")) {
        form->close();
        return false;
    }
    return ui::MsgBox(QStringLiteral("Do you want to Cancel Current Operation"), ui::MsgButtons::YesNo,
                      ui::MsgIcon::Critical, QStringLiteral("Cancel Confirmation")) == ui::MsgResult::Yes;
}

void printChart(bool mayPrintDirectly) {
    try {
        const auto rs = db::Recordset::open(QStringLiteral(
            "SELECT AccountNo, AccountNo AS AccountID, AccountTitle, AccountType, AccountNature, "
            "ParentAccount, AccountLevel, Description, Discontinue, ReadOnly "
            "FROM Accounts ORDER BY AccountNo"));
        if (rs.isEmpty()) {
            ui::MsgBox(QStringLiteral("No Data Found To Preview Report...."), ui::MsgButtons::OK,
                       ui::MsgIcon::Information, QStringLiteral("Preview Report"));
            return;
        }
        auto report = ravelko::instance().rpt_COA_Report();
        report->Database().SetDataSource(rs);
        report->ReportTitle(QStringLiteral("Chart Of Accounts"));
        report->FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
        report->FormulaFields().Item(2).Text = QString();
        report->FormulaFields().Item(3).Text = frame::AppSettings.LetterHeadFooter;
        if (mayPrintDirectly && frame::AppSettings.AutoPrint)
            frame::printReport(*report);
        else
            frame::previewReport(std::move(report), kZoomIfWide);
    } catch (const db::DbError& e) {
        forms::reportDbError(QStringLiteral("The Chart of Accounts could not be Read."), e.message());
    } catch (const std::exception& e) {
        forms::reportDbError(QStringLiteral("The Chart of Accounts could not be Printed."),
                             QString::fromUtf8(e.what()));
    }
}

} // namespace ledger::chartwindows
