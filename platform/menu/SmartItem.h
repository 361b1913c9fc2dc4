#pragma once
// One item of the menu control's tree; plain data, so menu tables need no window.
#include <QList>
#include <QString>

namespace menu {

struct SmartItem {
    QString caption;  // as designed, "&" marks included
    QString key;      // empty for a submenu without a key
    QString shortcut; // "Ctrl+E", "Shift+F12", "Alt+Ctrl+P"; empty for none
    bool bold = false;
    bool separator = false;
    QList<SmartItem> subItems;
};

} // namespace menu
