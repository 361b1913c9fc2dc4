/*
 * Fills the form registry with one factory per window, keyed by the window's name as text. The
 * factories capture nothing: each builds its window under the parent it is handed and returns it
 * as a plain QWidget, so whoever asks the registry needs no concrete class. A window comes into
 * being only when its factory is called.
 */
#include "config/Config.h"

#include "config/frmCompanyInfo.h"
#include "config/frm_AccountsPostingInventroyPatch.h"
#include "config/frm_ApplicationConfiguration.h"
#include "config/frm_BackUpDB.h"
#include "config/frm_InventoryDateChange.h"
#include "config/frm_InventroyRemarksUpdation.h"
#include "config/frm_RestoreDB.h"
#include "documents/frm_AccountsPostingInventroyVouchers.h"
#include "frame/core/FormRegistry.h"

namespace config {

// The compiler cannot check the keys against the class names, so a renamed window needs its text
// changed too.
void registerForms(frame::FormRegistry& registry) {
    registry.add(QStringLiteral("frm_ApplicationConfiguration"),
                 [](QWidget* parent) -> QWidget* { return new frm_ApplicationConfiguration(parent); });
    registry.add(QStringLiteral("frmCompanyInfo"),
                 [](QWidget* parent) -> QWidget* { return new frmCompanyInfo(parent); });
    registry.add(QStringLiteral("frm_BackUpDB"),
                 [](QWidget* parent) -> QWidget* { return new frm_BackUpDB(parent); });
    registry.add(QStringLiteral("frm_RestoreDB"),
                 [](QWidget* parent) -> QWidget* { return new frm_RestoreDB(parent); });
    registry.add(QStringLiteral("frm_AccountsPostingInventroyPatch"),
                 [](QWidget* parent) -> QWidget* { return new frm_AccountsPostingInventroyPatch(parent); });
    // This class comes from the documents namespace, and its key differs from the one above only
    // in the ending.
    registry.add(QStringLiteral("frm_AccountsPostingInventroyVouchers"), [](QWidget* parent) -> QWidget* {
        return new documents::frm_AccountsPostingInventroyVouchers(parent);
    });
    registry.add(QStringLiteral("frm_InventoryDateChange"),
                 [](QWidget* parent) -> QWidget* { return new frm_InventoryDateChange(parent); });
    registry.add(QStringLiteral("frm_InventroyRemarksUpdation"),
                 [](QWidget* parent) -> QWidget* { return new frm_InventroyRemarksUpdation(parent); });
}

} // namespace config
