#pragma once
// The main window's menu control: a tree of items, each with a caption, a key, an optional
// shortcut and a bold mark. It reports the key of the chosen item; shortcuts count as choices.
#include <QKeySequence>
#include <QList>
#include <QMenuBar>
#include <QString>

class QAction;
class QMenu;

namespace menu {

struct SmartItem {
    QString caption;    // as designed, "&" marks included
    QString key;        // empty for a submenu without a key
    QString shortcut;   // "Ctrl+E", "Shift+F12", "Alt+Ctrl+P"; empty for none
    bool bold = false;
    bool separator = false;
    QList<SmartItem> subItems;
};

class SmartMenu : public QMenuBar {
    Q_OBJECT
public:
    explicit SmartMenu(QWidget* parent = nullptr);

    // Replaces the whole tree; the top-level items become the menus of the bar.
    void setItems(const QList<SmartItem>& items);
    const QList<SmartItem>& SmartItems() const { return m_items; }

    // The action of the command with this key, or nullptr.
    QAction* action(const QString& key) const;
    void setItemEnabled(const QString& key, bool enabled);
    bool isItemEnabled(const QString& key) const;
    // Chooses an item as a click would (tests and shortcuts use it): emits ItemClick when it is enabled.
    void choose(const QString& key);

Q_SIGNALS:
    void ItemClick(const QString& key);

private:
    void addItems(QMenu* menu, const QList<SmartItem>& items);
    QList<SmartItem> m_items;
    QHash<QString, QAction*> m_actions;
};

} // namespace menu
