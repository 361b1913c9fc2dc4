/*
 * Turns a tree of SmartItem values into Qt menus and actions and reports the chosen one by its
 * key. setItems replaces the tree and addItems recurses into the submenus; both pass each action
 * to remember, which fills the key index that the lookups by key use. A click or shortcut reaches
 * ItemClick through the lambda connected in addItems.
 */
#include "platform/menu/SmartMenu.h"

#include <QAction>
#include <QFont>
#include <QMenu>

namespace menu {

SmartMenu::SmartMenu(QWidget* parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("SmartMenu"));
    setFont(menuFont());
}

QFont SmartMenu::menuFont() {
    QFont font;
    // Verdana where it is installed; the others are common stand-ins of the same width.
    font.setFamilies(
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPointSizeF(9.75);
    return font;
}

void SmartMenu::setItems(const QList<SmartItem>& items) {
    clear(); // deletes the menus and actions of the old tree
    // A key missing from the new items would otherwise still resolve to its old action.
    m_actions.clear();
    m_items = items;
    QFont boldFont = menuFont();
    boldFont.setBold(true);
    // The bar draws its captions in its own font, not the actions'; so it is bold when the
    // top-level items are.
    bool allBold = !m_items.isEmpty();
    // Separators count as bold so that one between bold menus does not turn the bar plain.
    for (const SmartItem& item : m_items)
        allBold = allBold && (item.bold || item.separator);
    setFont(allBold ? boldFont : menuFont());
    for (const SmartItem& item : m_items) {
        if (item.separator) {
            remember(addSeparator(), item);
            continue;
        }
        QMenu* menu = addMenu(item.caption);
        menu->setFont(menuFont());
        QAction* menuAction = menu->menuAction();
        if (item.bold)
            menuAction->setFont(boldFont);
        remember(menuAction, item);
        addItems(menu, item.subItems);
    }
}

void SmartMenu::addItems(QMenu* menu, const QList<SmartItem>& items) {
    QFont boldFont = menuFont();
    boldFont.setBold(true);
    for (const SmartItem& item : items) {
        if (item.separator) {
            remember(menu->addSeparator(), item);
            continue;
        }
        if (!item.subItems.isEmpty()) {
            QMenu* sub = menu->addMenu(item.caption);
            sub->setFont(menuFont());
            if (item.bold)
                sub->menuAction()->setFont(boldFont);
            remember(sub->menuAction(), item);
            addItems(sub, item.subItems);
            // A submenu is not connected, so opening it emits no key and its shortcut is ignored.
            continue;
        }
        QAction* action = menu->addAction(item.caption);
        if (item.bold)
            action->setFont(boldFont);
        if (!item.shortcut.isEmpty())
            action->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
        remember(action, item);
        // The lambda keeps its own copy, since item refers into a list that the next setItems
        // replaces.
        const QString key = item.key;
        connect(action, &QAction::triggered, this, [this, key] { Q_EMIT ItemClick(key); });
    }
}

void SmartMenu::remember(QAction* action, const SmartItem& item) {
    action->setObjectName(item.key);
    // With a key used twice the later action takes the entry; a click on either still emits it.
    if (!item.key.isEmpty())
        m_actions.insert(item.key, action);
}

QAction* SmartMenu::action(const QString& key) const {
    return m_actions.value(key);
}

void SmartMenu::setItemEnabled(const QString& key, bool enabled) {
    if (QAction* a = action(key))
        a->setEnabled(enabled);
}

bool SmartMenu::isItemEnabled(const QString& key) const {
    const QAction* a = action(key);
    return a && a->isEnabled();
}

// Emits directly instead of triggering the action, so the key of a submenu is reported too.
void SmartMenu::choose(const QString& key) {
    if (isItemEnabled(key))
        Q_EMIT ItemClick(key);
}

} // namespace menu
