/*
 * Asks for a range of dates and has UnlockInventory open the inventory transactions in it for
 * changes. Opening the window tests the right and proposes the day before the working date for
 * both ends. The action checks the range, asks the user, tests the right once more and only then
 * runs the unlock. A refused range or a failed unlock returns with the window still open, so the
 * dates can be corrected; success closes it.
 */
#include "config/frm_InventoryDateChange.h"

#include "config/ConfigRights.h"
#include "config/core/InventoryPatch.h"
#include "frame/FormHelpers.h"
#include "frame/core/AppSettings.h"
#include "platform/ui/MsgBox.h"

#include <QDateEdit>
#include <QGridLayout>

namespace config {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The month is written as a name, so day and month cannot be confused: 1 July 2025 reads
// 01-Jul-2025.
QString shown(const QDate& date) {
    return date.toString(QStringLiteral("dd-MMM-yyyy"));
}

frame::FormSpec inventoryDateChangeSpec() {
    frame::FormSpec spec{QStringLiteral("frm_InventoryDateChange"),
                         QStringLiteral("Modify Back Date Inventory Transactions"), 6420, 3300};
    spec.menuKey = QStringLiteral("mnuModifyBackDateVouchers");
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("formGraphicsMedium");
    spec.openFailure = QStringLiteral("The Accounts could not be Read.");
    return spec;
}

} // namespace

frm_InventoryDateChange::frm_InventoryDateChange(QWidget* parent)
    : ToolForm(inventoryDateChangeSpec(),
               {QStringLiteral("Back Date Modifictaion"), QStringLiteral("cmd_Transfer"),
                QStringLiteral("&Inventory Date")},
               parent) {
    m_from = frame::MakeDateBox(this, QStringLiteral("dtp_From"));
    m_to = frame::MakeDateBox(this, QStringLiteral("dtp_To"));
    auto* grid = new QGridLayout;
    addLabelledRow(this, grid, 0, QStringLiteral("lbl_From"), QStringLiteral("Inventory From Date :"),
                   m_from);
    addLabelledRow(this, grid, 1, QStringLiteral("lbl_To"), QStringLiteral("Inventory To Date :"), m_to);
    layOutTool(grid);
    // The link runs one way: a change of From overwrites To, while a change of To leaves From
    // alone. A range is therefore entered From first.
    connect(m_from, &QDateEdit::dateChanged, m_to, &QDateEdit::setDate);
}

QList<frame::StartCheck> frm_InventoryDateChange::startChecks() const {
    return {accountDefined()};
}

void frm_InventoryDateChange::firstActivation() {
    if (!allowedOrRefused(*this)) {
        close();
        return;
    }
    m_from->setDate(frame::AppSettings.WorkingDate.addDays(-1));
    // Set explicitly as well, because dateChanged is not emitted when From already holds the
    // proposed date, and To would then keep its old value.
    m_to->setDate(frame::AppSettings.WorkingDate.addDays(-1));
    showStatus(QStringLiteral("Change Transactions Date..."));
}

void frm_InventoryDateChange::actionClicked() {
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    // The range is judged against the session's start and the working date before the question, so
    // the user is not asked to confirm dates that are then refused.
    if (const auto refusal =
            checkUnlockRange(from, to, frame::AppSettings.SessionFrom, frame::AppSettings.WorkingDate)) {
        showRefusal(*refusal);
        return;
    }
    const QString question =
        QStringLiteral("Are You Sure..... You Want to Update The Inventory Transaction Of ") + kCrLf +
        QStringLiteral(" ") + kCrLf + QStringLiteral(" Date From: ") + QStringLiteral(" [ ") + shown(from) +
        QStringLiteral("  To  ") + shown(to) + QStringLiteral(" ] ");
    if (ui::MsgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    // The right is tested after the answer, directly before the change, since the question may
    // have stood open for a long time.
    if (!allowedOrRefused(*this, true))
        return;
    // Two outcomes are kept apart: runAction returns false when the action itself failed, while a
    // refusal returned by UnlockInventory comes back through this variable and is shown below.
    std::optional<frame::Refusal> refused;
    if (!runAction(
            QStringLiteral("The Inventory Transactions could not be Unlocked; nothing has been changed."),
            [&] { refused = UnlockInventory(from, to); }))
        return;
    if (refused) {
        showRefusal(*refused);
        return;
    }
    ui::MsgBox(QStringLiteral(" Now You Can Modify The Inventory Transactions Given Critera.....") + kCrLf +
                   QStringLiteral(" ") + kCrLf + QStringLiteral(" Date From :") + QStringLiteral(" [ ") +
                   shown(from) + QStringLiteral(" To Dated: ") + shown(to) + QStringLiteral(" ] ") +
                   QStringLiteral("  ") + kCrLf + QStringLiteral("  ") + kCrLf,
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace config
