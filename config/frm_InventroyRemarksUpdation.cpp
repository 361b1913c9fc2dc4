/*
 * Runs the rebuilding of inventory descriptions for a chosen session from a chosen date on. The
 * base class supplies the session, the date and the progress display; this class adds the
 * administrator test, the question and the transaction. The test runs at opening and again after
 * the question, and a failed run leaves the window open.
 */
#include "config/frm_InventroyRemarksUpdation.h"

#include "config/core/DescriptionRebuild.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MsgBox.h"

namespace config {

namespace {

frame::FormSpec remarksUpdateSpec() {
    frame::FormSpec spec{QStringLiteral("frm_InventroyRemarksUpdation"),
                         QStringLiteral("Inventory Description  Patch"), 8475, 3330};
    spec.flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    spec.backgroundList = QStringLiteral("img_Desktop1");
    spec.backgroundKey = QStringLiteral("formGraphicsMedium");
    return spec;
}

} // namespace

// The descending order puts the session with the highest ID first in the list.
frm_InventroyRemarksUpdation::frm_InventroyRemarksUpdation(QWidget* parent)
    : SessionToolForm(remarksUpdateSpec(),
                      {QStringLiteral("Inventory Description Patch"), QStringLiteral("cmd_Transfer"),
                       QStringLiteral("&Start")},
                      QStringLiteral("SELECT SessionID, SessionTitle FROM SessionInfo ORDER BY SessionID DESC"),
                      parent) {}

// Rewriting every description of a session is an administrator's tool.
bool frm_InventroyRemarksUpdation::administrator() const {
    bool allowed = false;
    try {
        allowed = mayRebuildDescriptions(appsystem::AppSystem::instance().LoggedInEmployeeCode());
    } catch (const db::DbError& e) {
        // Rights that could not be read count as no rights, and the "not Allowed" message is
        // skipped because the error has already been reported.
        reportDbError(QStringLiteral("The Rights could not be Read."), e);
        return false;
    }
    if (!allowed)
        ui::MsgBox(QStringLiteral("Sorry, You are not Allowed to Use This Option."), ui::MsgButtons::OK,
                   ui::MsgIcon::Exclamation, QStringLiteral("Access Denied"));
    return allowed;
}

void frm_InventroyRemarksUpdation::firstActivation() {
    if (!administrator()) {
        close();
        return;
    }
    setUpSession();
}

void frm_InventroyRemarksUpdation::actionClicked() {
    const std::optional<int> sessionId = chosenSession();
    if (!sessionId)
        return;
    // The second button, No, is the default, so a stray Enter does not start the rewrite.
    if (ui::MsgBox(QStringLiteral(
                       "Are You Sure..... You Want to Run Auto Inventroy Description Updation Patch....."),
                   ui::MsgButtons::YesNo, ui::MsgIcon::Question, QString(),
                   ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return;
    // Asked again because the rights may have changed since the window was opened.
    if (!administrator())
        return;
    const QDate from = fromDate();
    const PatchProgress shown = progress();
    if (!runAction(QStringLiteral("The Inventory Descriptions could not be Updated; nothing has been changed."),
                   [&] {
                       // The commit is reached only when RebuildDescriptions returns normally. An
                       // exception leaves the block before it, and the failure message's "nothing
                       // has been changed" depends on that.
                       db::Transaction transaction;
                       RebuildDescriptions(*sessionId, from, shown);
                       transaction.commit();
                   }))
        return;
    ui::MsgBox(QStringLiteral(
                   " All The Inventroy Descriptions In Given Criteria Have Been Successfully Updated....."),
               ui::MsgButtons::OK, ui::MsgIcon::Information);
    close();
}

} // namespace config
