#pragma once
// The main window's menu control: a tree of items, each with a caption, a key, an optional
// shortcut and a bold mark. It reports the key of the chosen item; shortcuts count as choices.
#include "platform/menu/SmartItem.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QMenuBar>
#include <QString>

class QAction;
class QMenu;

namespace menu {

class SmartMenu : public QMenuBar {
    Q_OBJECT
public:
    explicit SmartMenu(QWidget* parent = nullptr);

    // Replaces the whole tree; the top-level items become the menus of the bar.
    void setItems(const QList<SmartItem>& items);
    const QList<SmartItem>& SmartItems() const { return m_items; }

    // The action of the item with this key (command, submenu, separator or top-level menu), or nullptr.
    QAction* action(const QString& key) const;
    void setItemEnabled(const QString& key, bool enabled);
    // False for a key the tree does not hold.
    bool isItemEnabled(const QString& key) const;
    // Chooses an item as a click would (tests and shortcuts use it): emits ItemClick when it is enabled.
    void choose(const QString& key);

    // The font the bar and its menus are drawn in.
    static QFont menuFont();

Q_SIGNALS:
    void ItemClick(const QString& key);

private:
    void addItems(QMenu* menu, const QList<SmartItem>& items);
    void remember(QAction* action, const SmartItem& item);
    QList<SmartItem> m_items;
    QHash<QString, QAction*> m_actions;
};

} // namespace menu
