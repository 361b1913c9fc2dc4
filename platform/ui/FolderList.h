#pragma once
// A folder list: the folders from the drive down to the open one, and the open one's subfolders
// below it. Choosing a folder (a double-click, or Enter) opens it.
#include <QString>
#include <QTreeWidget>

namespace ui {

class FolderList : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The open folder, absolute.
    QString path() const { return m_path; }
    // Opens the folder; one that does not exist opens its nearest existing parent.
    void setPath(const QString& path);

Q_SIGNALS:
    // The open folder changed, by the user or by code.
    void pathChanged(const QString& path);

private:
    void fill();

    QString m_path;
};

} // namespace ui
