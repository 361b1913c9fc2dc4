/*
 * Shows one path as a tree rebuilt from disk on every move. Activating an item passes its stored
 * path to setPath(), which finds a folder that exists, has fill() rebuild the items and then emits
 * pathChanged() if the path differs.
 */
#include "platform/ui/FolderList.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>

namespace ui {

namespace {

constexpr int kPathRole = Qt::UserRole;

} // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // toString() gives a path of its own, which matters because fill() deletes the activated item.
    connect(this, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { setPath(item->data(0, kPathRole).toString()); });
}

void FolderList::setPath(const QString& path) {
    QString open = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Climbs to the nearest folder: with only /srv present, /srv/a/b becomes /srv/a, then /srv. A
    // root is its own parent, which ends the loop even when it is not a folder.
    while (!QFileInfo(open).isDir()) {
        const QString parent = QFileInfo(open).absolutePath();
        if (parent == open)
            break;
        open = parent;
    }
    const bool changed = open != m_path;
    m_path = open;
    fill();
    if (changed)
        Q_EMIT pathChanged(m_path);
}

void FolderList::fill() {
    clear();
    QStringList chain; // the open folder and its parents up to the drive
    for (QDir dir(m_path);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);
    QTreeWidgetItem* parent = nullptr;
    // Each folder hangs under the one before; after the loop, parent is the open folder, which
    // takes the subfolders.
    for (const QString& folder : chain) {
        const QString name =
            QDir(folder).isRoot() ? QDir::toNativeSeparators(folder) : QDir(folder).dirName();
        auto* item = parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(this, {name});
        item->setIcon(0, opened);
        item->setData(0, kPathRole, folder);
        parent = item;
    }
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QDir open(m_path);
    for (const QString& name :
         open.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QTreeWidgetItem(parent, {name});
        item->setIcon(0, closed);
        item->setData(0, kPathRole, open.filePath(name));
    }
    expandAll();
    setCurrentItem(parent);
    if (parent)
        scrollToItem(parent);
}

} // namespace ui
