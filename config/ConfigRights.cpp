/*
 * Decides from the form's rights text whether its window may be used, and tells the user itself
 * when the answer is no.
 */
#include "config/ConfigRights.h"

#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"

namespace config {

bool allowedOrRefused(const frame::EntryForm& form, bool readAgain) {
    bool allowed = false;
    try {
        const QString rights = readAgain ? form.readRights() : form.rightsText();
        // Case counts, and so does only the first part: " ALLOWED ,X" passes, "Allowed" or an
        // empty text does not.
        allowed = rights.split(QLatin1Char(',')).first().trimmed() == QLatin1String("ALLOWED");
    } catch (const db::DbError& e) {
        frame::EntryForm::reportDbError(QStringLiteral("The Rights could not be Read."), e);
        return false;
    }
    if (!allowed)
        ui::MsgBox(QStringLiteral("Sorry, You are not Allowed to Use This Option."), ui::MsgButtons::OK,
                   ui::MsgIcon::Exclamation, QStringLiteral("Access Denied"));
    return allowed;
}

} // namespace config
