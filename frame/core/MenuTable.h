#pragma once
// The main window's menu: the whole item tree and what each key does, in one table, so the
// menu control, the dispatcher and the enabled states all read the same rows.
#include "frame/core/AppSettings.h"
#include "platform/menu/SmartItem.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace frame {

enum class MenuAction {
    None, // top-level menus, submenus, separators and items without an action
    OpenForm,
    Cascade,
    TileHorizontal,
    TileVertical,
    ArrangeIcons,
    VersionMessage,
    About,
    LogOff,
    ShutDown,
    ChangePassword,
    GroupsManagement,
    UsersManagement,
};

// The setting that chooses between two forms of one key.
enum class FormChoice { Fixed, OpeningStyle, PurchaseVoucher, SalesVoucher };

struct MenuCommand {
    QString key;
    MenuAction action = MenuAction::None;
    QString form; // the form opened (for a choice: when the setting does not match)
    FormChoice choice = FormChoice::Fixed;
    QString choiceValue; // the setting's value that opens choiceForm instead
    QString choiceForm;
};

// The whole menu tree in order.
QList<menu::SmartItem> menuTree();
// What a key does; the key is compared exactly (case and blanks count). An unknown key, or one
// with no action, answers MenuAction::None.
MenuCommand menuCommand(const QString& key);
// Every key of the tree that carries an action, in menu order.
QList<MenuCommand> menuCommands();
// The form that an OpenForm command opens with these settings; empty for other actions.
QString formFor(const MenuCommand& command, const AppSettingsRecord& settings);
// Every form a command may open (both of a choice).
QStringList formsOf(const MenuCommand& command);

} // namespace frame
