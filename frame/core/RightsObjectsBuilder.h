#pragma once
// Rebuilds the lists of rights objects from the menu: one object per menu item, numbered in menu order.
#include "platform/menu/SmartItem.h"

#include <QList>
#include <QString>

namespace frame {

struct RightsObject {
    int objectId = 0;
    QString objectName; // the item's caption
    QString menuName;   // the item's key (or, for a classic menu control, its name)
};

enum class RightsTable { RightsObjects, SUI2_RightsObjects };

// Appends the items of a menu control's tree depth first, each item before its children, five
// levels deep (the top level and four levels below it); numbering goes on from the objects
// already in the list. Every item counts, separators and submenus included.
void appendSmartItems(QList<RightsObject>& objects, const QList<menu::SmartItem>& items);

// Replaces every row of the table with these objects, in one transaction. Throws db::DbError
// (nothing changed then).
void writeRightsObjects(RightsTable table, const QList<RightsObject>& objects);

} // namespace frame
