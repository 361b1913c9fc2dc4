#include "platform/menu/SmartMenu.h"

namespace menu {

SmartMenu::SmartMenu(QWidget* parent) : QMenuBar(parent) { setObjectName(QStringLiteral("SmartMenu")); }

void SmartMenu::setItems(const QList<SmartItem>& items) { m_items = items; }
QAction* SmartMenu::action(const QString& key) const { return m_actions.value(key); }
void SmartMenu::setItemEnabled(const QString&, bool) {}
bool SmartMenu::isItemEnabled(const QString&) const { return false; }
void SmartMenu::choose(const QString&) {}
void SmartMenu::addItems(QMenu*, const QList<SmartItem>&) {}

} // namespace menu
