/*
 * Flattens a menu's item tree into a numbered list of rights objects and stores such a list as the
 * whole content of one of two tables. appendSmartItems() can run several times on one list before
 * writeRightsObjects() saves it.
 */
#include "frame/core/RightsObjectsBuilder.h"

#include "platform/db/Db.h"
#include "platform/db/Transaction.h"

namespace frame {

namespace {

constexpr int kDepth = 5;

void walk(QList<RightsObject>& objects, const QList<menu::SmartItem>& items, int level) {
    if (level > kDepth)
        return;
    for (const menu::SmartItem& item : items) {
        // The number comes from the list's size before the item goes in: after 12 objects the next
        // one is 13, whatever its level.
        objects.append({static_cast<int>(objects.size()) + 1, item.caption, item.key});
        walk(objects, item.subItems, level + 1);
    }
}

QString tableName(RightsTable table) {
    switch (table) {
    case RightsTable::RightsObjects:
        return QStringLiteral("RightsObjects");
    case RightsTable::SUI2_RightsObjects:
        return QStringLiteral("SUI2_RightsObjects");
    }
    return {};
}

} // namespace

void appendSmartItems(QList<RightsObject>& objects, const QList<menu::SmartItem>& items) {
    walk(objects, items, 1);
}

void writeRightsObjects(RightsTable table, const QList<RightsObject>& objects) {
    const QString name = tableName(table); // from the fixed list above
    db::Transaction tx;
    // A table name cannot be bound as a parameter, so it is joined into the text. An empty list
    // still deletes, leaving the table empty.
    db::exec(QStringLiteral("DELETE FROM ") + name);
    const QString insert = QStringLiteral("INSERT INTO ") + name +
                           QStringLiteral(" (ObjectId, ObjectName, ObjectType, MenuName, ObjectLetters)"
                                          " VALUES (?, ?, ?, ?, ?)");
    for (const RightsObject& object : objects)
        db::exec(insert, {object.objectId, object.objectName, QStringLiteral("Form"), object.menuName,
                          QStringLiteral("NA")});
    tx.commit();
}

} // namespace frame
