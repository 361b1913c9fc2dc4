/*
 * Takes the current password and the new one twice, and leaves checking and storing to
 * changePassword. Showing the dialog empties the boxes and turns it away when nobody is logged in.
 * OK closes it on success; on a failure it reports the reason and stays open for another try.
 */
#include "platform/appsystem/ChangePasswordDialog.h"

#include "platform/appsystem/AppSystem.h"
#include "platform/appsystem/Users.h"
#include "platform/db/Db.h"
#include "platform/ui/Design.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace appsystem {

ChangePasswordDialog::ChangePasswordDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_ChangePassword"));
    setWindowTitle(QStringLiteral("Change Password"));
    setModal(true);
    setMinimumWidth(ui::twipsToPixels(5400));

    m_old = ui::passwordBox("txt_OldPassword");
    m_new = ui::passwordBox("txt_NewPassword");
    m_new2 = ui::passwordBox("txt_NewPassword2");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Current Password :"), m_old);
    form->addRow(QStringLiteral("&New Password :"), m_new);
    form->addRow(QStringLiteral("New Password &Again :"), m_new2);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmd_OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cmd_Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &ChangePasswordDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // finished follows accept and reject alike, so no typed password stays in the hidden dialog,
    // which AppSystem keeps for the next use.
    connect(this, &QDialog::finished, this, &ChangePasswordDialog::clearBoxes);
}

void ChangePasswordDialog::clearBoxes() {
    m_old->clear();
    m_new->clear();
    m_new2->clear();
}

void ChangePasswordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    clearBoxes();
    if (AppSystem::instance().LoggedInEmployeeCode() == 0) {
        ui::MsgBox(QStringLiteral("No user is logged in."), ui::MsgButtons::OK, ui::MsgIcon::Exclamation);
        // Queued because the dialog is still being shown here; reject runs once control is back in
        // the event loop.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    m_old->setFocus();
}

void ChangePasswordDialog::onOk() {
    try {
        changePassword(AppSystem::instance().LoggedInEmployeeCode(), m_old->text(), m_new->text(),
                       m_new2->text());
    } catch (const Refusal& e) {
        ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Exclamation);
        // A Refusal is told apart only by its text, so the box is guessed: an empty new password
        // gets the focus, otherwise its repetition does.
        QLineEdit* box = m_new->text().isEmpty() ? m_new : m_new2;
        // Must match changePassword's wording letter for letter, or the focus goes to one of the
        // new-password boxes instead.
        if (e.message() == QLatin1String("The current password is not correct."))
            box = m_old;
        box->setFocus();
        box->selectAll();
        return;
    } catch (const db::DbError& e) {
        ui::MsgBox(e.message(), ui::MsgButtons::OK, ui::MsgIcon::Critical);
        // The dialog stays open with its boxes filled, so OK can be pressed again.
        return;
    }
    ui::MsgBox(QStringLiteral("Your password has been changed."), ui::MsgButtons::OK,
               ui::MsgIcon::Information);
    accept();
}

} // namespace appsystem
