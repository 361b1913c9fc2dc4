#pragma once
// Small builders for the system component's tests.
#include "platform/appsystem/Users.h"

#include <QStringList>

namespace fixture {

void addEmployee(int code, const QString& name);
// Stores a user through the store (adding its employee when missing); answers the LoginID.
int addUser(const QString& name, int employeeCode, const QString& password, bool administrator = false,
            bool disabled = false, const QString& letters = {});
// The RightsString column as stored.
QString storedUserRights(int employeeCode);
QString storedGroupRights(int groupId);

// A small menu: two top-level menus, a separator, a submenu without a key, nested items.
QList<menu::SmartItem> sampleMenu();
// The keys sampleMenu() gives rights objects for, in ObjectId order (the products key last).
QStringList sampleKeys();
// The stored keys, un-scrambled, in ObjectId order; and the ObjectId of one key.
QStringList storedKeys();
int objectIdOf(const QString& key);

} // namespace fixture
