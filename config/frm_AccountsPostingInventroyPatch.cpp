/*
 * Asks for a session and a start date, then runs a re-posting of inventory vouchers. The form
 * opens only after a rights check, which is repeated once the user has confirmed the run. The
 * chosen posting routine then works inside one transaction, and its result decides whether that is
 * committed. A refusal leaves the form open with a message, while success reports and closes it.
 */
#include "config/frm_AccountsPostingInventroyPatch.h"

#include "config/ConfigRights.h"
#include "config/core/InventoryPatch.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MsgBox.h"

namespace config {

namespace {

frame::FormSpec inventoryPatchSpec() {
    frame::FormSpec spec{QStringLiteral("frm_AccountsPostingInventroyPatch"),
                         QStringLiteral("Inventory Accounts Voucher Posting Patch"), 8475, 3330};
    // With CustomizeWindowHint only the hints named here apply, so the window gets a title and a
    // close button but no minimize or maximize button.
    spec.flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    spec.menuKey = QStringLiteral("mnuHelpInventoryPatch");
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("formGraphicsMedium");
    return spec;
}

} // namespace

frm_AccountsPostingInventroyPatch::frm_AccountsPostingInventroyPatch(QWidget* parent)
    : SessionToolForm(inventoryPatchSpec(),
                      {QStringLiteral("Inventory Vouchers Patch"), QStringLiteral("cmd_Transfer"),
                       QStringLiteral("&Start")},
                      QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo "
                                     "WHERE CurrentSession = 1 ORDER BY SessionID DESC"),
                      parent) {}

void frm_AccountsPostingInventroyPatch::firstActivation() {
    if (!allowedOrRefused(*this)) {
        close();
        return;
    }
    setUpSession();
}

void frm_AccountsPostingInventroyPatch::actionClicked() {
    const std::optional<int> sessionId = chosenSession();
    if (!sessionId)
        return;
    // The second button, No, is the default, so pressing Enter by reflex does not start the run.
    if (ui::MsgBox(
            QStringLiteral("Are You Sure..... You Want to Run Auto Inventroy Transaction Posting Patch....."),
            ui::MsgButtons::YesNo, ui::MsgIcon::Question, QString(),
            ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return;
    if (!allowedOrRefused(*this, true))
        return;
    const QDate from = fromDate();
    const PatchProgress shown = progress();
    // Declared outside the lambda so that a refusal, which is not an exception, can still be
    // reported after runAction has returned true.
    documents::RepostResult result = documents::RepostResult::Done;
    if (!runAction(QStringLiteral("The Inventory Vouchers could not be Posted; nothing has been changed."),
                   [&] {
                       db::Transaction transaction;
                       const auto& settings = frame::AppSettings;
                       result = settings.UseDailyClosingMethod4InvVouchers
                                    ? RepostByDate(*sessionId, from, settings.WorkingDate, shown)
                                    : RepostByDocument(*sessionId, from, shown);
                       // Any result but Done skips the commit, so a refused run keeps none of its
                       // postings.
                       if (result == documents::RepostResult::Done)
                           transaction.commit();
                   }))
        return;
    if (result != documents::RepostResult::Done) {
        ui::MsgBox(documents::repostMessage(result), ui::MsgButtons::OK, ui::MsgIcon::Information);
        return;
    }
    ui::MsgBox(
        QStringLiteral(" All The Inventroy Vouchers In Given Criteria Have Been Posted Successfully....."),
        ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace config
