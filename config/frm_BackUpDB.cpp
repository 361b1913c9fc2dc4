/*
 * Takes a backup password typed twice and hands it, with the file name stored in the configuration
 * row, to the backup service. Opening the window tests the right and shows the stored name in a
 * disabled box. Pressing Ok empties both password boxes, tests the right again, checks name and
 * password in turn and then calls StartBackUp. The window closes after a completed backup or when
 * the right is missing at opening; a refused or failed attempt leaves it open for another try.
 */
#include "config/frm_BackUpDB.h"

#include "config/BackupMessages.h"
#include "config/ConfigRights.h"
#include "config/core/AppConfigStore.h"
#include "config/core/BackupService.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Design.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace config {

namespace {

frame::FormSpec backupSpec() {
    frame::FormSpec spec{QStringLiteral("frm_BackUpDB"), QStringLiteral(" Back Up DataBase"), 6000, 2800};
    spec.menuKey = QStringLiteral("mnuUtilBackupDatabase");
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("formGraphicsSmall");
    return spec;
}

frame::ToolSpec toolSpec() {
    frame::ToolSpec tool{QStringLiteral("Back Up DataBase"), QStringLiteral("cmd_Ok"), QStringLiteral("&Ok")};
    tool.closeName = QStringLiteral("cmd_Cancel");
    tool.closeText = QStringLiteral("&Cancel");
    return tool;
}

// The focus is given by object name, so it has to match the name the constructor hands to
// passwordBox.
frame::Refusal passwordRefusal(const QString& message) {
    frame::Refusal refusal;
    refusal.message = message;
    refusal.focus = QStringLiteral("txt_Password");
    return refusal;
}

} // namespace

frm_BackUpDB::frm_BackUpDB(QWidget* parent) : ToolForm(backupSpec(), toolSpec(), parent) {
    m_device = new QComboBox(this);
    m_device->setObjectName(QStringLiteral("Cbo_BackUpDevice"));
    // The box gets no list items, so the name can only be shown through setEditText, which needs
    // an editable combo box; disabling it keeps the user from changing the name here.
    m_device->setEditable(true);
    m_device->setEnabled(false);
    m_password = ui::passwordBox("txt_Password");
    m_confirm = ui::passwordBox("txt_ConfirmPassword");
    auto* grid = new QGridLayout;
    // The window's height holds the three boxes whole only with the rows set closer together.
    grid->setVerticalSpacing(2);
    addLabelledRow(this, grid, 0, QStringLiteral("lbl_Device"), QStringLiteral("Database Backup File Name"),
                   m_device);
    addLabelledRow(this, grid, 1, QStringLiteral("lbl_Password"), QStringLiteral("Backup Password :"),
                   m_password);
    addLabelledRow(this, grid, 2, QStringLiteral("lbl_ConfirmPassword"), QStringLiteral("Confirm Password :"),
                   m_confirm);
    layOutTool(grid);
    // Enter moves from the password to its confirmation and on to Ok, which Enter then presses. The
    // buttons, made first, move behind the boxes in two steps: Qt leaves the head of the focus chain
    // in place when asked to put it straight after the chain's last control.
    setTabOrder(m_password, m_confirm);
    setTabOrder(m_confirm, closeButton());
    // This second call slips Ok in ahead of Cancel, so the chain ends as password, confirmation,
    // Ok, Cancel.
    setTabOrder(m_confirm, actionButton());
    actionButton()->setDefault(true);
}

void frm_BackUpDB::firstActivation() {
    if (!allowedOrRefused(*this)) {
        close();
        return;
    }
    showStatus(QStringLiteral("Please Select The One of Backup Option."));
    ShowBackUpDevice();
    m_password->setFocus();
}

// A NULL name becomes empty text and a table without a row leaves the box as it was; in both cases
// actionClicked stops at its test for an empty name.
void frm_BackUpDB::ShowBackUpDevice() {
    const db::Recordset rs = db::Recordset::open(
        QStringLiteral("SELECT COALESCE(BackUpAlias, '') AS BackUpAlias FROM gen_AppConfig"));
    if (!rs.isEmpty())
        m_device->setEditText(rs.text(QStringLiteral("BackUpAlias")));
}

void frm_BackUpDB::actionClicked() {
    // The password lives only as long as this attempt.
    const QString password = m_password->text();
    // Compared before the boxes are emptied, but reported only after the right, the name and the
    // empty password have been dealt with.
    const bool confirmed = m_confirm->text() == password;
    m_password->clear();
    m_confirm->clear();
    if (!allowedOrRefused(*this, true))
        return;
    const QString device = m_device->currentText().trimmed();
    if (device.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please. Select A Valid Back Up Device From Combo Box....."),
                   ui::MsgButtons::OK, ui::MsgIcon::Information);
        return;
    }
    // StartBackUp builds a path from this name, so it is checked before any path is made of it.
    if (!isValidBackupAlias(device)) {
        ui::MsgBox(
            QStringLiteral("The Backup File Name may hold only letters, digits, - and _ (at most 16)."),
            ui::MsgButtons::OK, ui::MsgIcon::Information);
        return;
    }
    // Tested before the comparison, so an empty password with a filled confirmation asks for the
    // password instead of reporting a difference.
    if (password.isEmpty()) {
        showRefusal(passwordRefusal(QStringLiteral("Please Type The Backup Password.")));
        return;
    }
    if (!confirmed) {
        showRefusal(passwordRefusal(
            QStringLiteral("The Backup Password and its Confirmation Differ. Please Type Them Again.")));
        return;
    }
    showStatus(QStringLiteral("Please Wait While Taking Backup..."));
    if (!StartBackUp(password)) {
        // Both boxes were emptied at the start of the attempt, so a retry begins with typing the
        // password again.
        m_password->setFocus();
        return;
    }
    close();
}

// The busy scope ends with the try block, before either the error or the success message is shown.
// Only BackupError is turned into false; another exception passes on to the caller.
bool frm_BackUpDB::StartBackUp(const QString& password) {
    try {
        const auto scope = busy({actionButton(), closeButton()});
        backUpBook(backupFilePath(m_device->currentText().trimmed()), password,
                   [this](const QString& text) { showStatus(text); });
    } catch (const BackupError& e) {
        showStatus(QStringLiteral("Please Select The One of Backup Option."));
        showBackupError(e, QStringLiteral("Backup Error"));
        return false;
    }
    ui::MsgBox(QStringLiteral("Backup of Accounts Data Base Completed Successfully"), ui::MsgButtons::OK,
               ui::MsgIcon::Information);
    return true;
}

} // namespace config
