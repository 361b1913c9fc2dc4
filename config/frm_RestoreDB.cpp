#include "config/frm_RestoreDB.h"

#include "config/BackupMessages.h"
#include "config/ConfigRights.h"
#include "config/core/BackupService.h"
#include "frame/MainWindowServices.h"
#include "frame/core/AppSettings.h"
#include "platform/db/Db.h"
#include "platform/db/SqliteFiles.h"
#include "platform/ui/Design.h"
#include "platform/ui/FolderList.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <optional>

namespace config {

namespace {

frame::FormSpec restoreSpec() {
    frame::FormSpec spec{QStringLiteral("frm_RestoreDB"),
                         QString(52, QLatin1Char(' ')) + QStringLiteral("- Restore Utility -"), 9000, 6500};
    spec.menuKey = QStringLiteral("mnuUtilRestoreDatabase");
    return spec;
}

frame::ToolSpec toolSpec() {
    frame::ToolSpec tool{QString(), QStringLiteral("cmd_Restore"), QStringLiteral("&Restore")};
    tool.statusLine = true;
    return tool;
}

} // namespace

frm_RestoreDB::frm_RestoreDB(QWidget* parent) : ToolForm(restoreSpec(), toolSpec(), parent) {
    m_drive = new QComboBox(this);
    m_drive->setObjectName(QStringLiteral("Drive"));
    for (const QFileInfo& drive : QDir::drives())
        m_drive->addItem(drive.absoluteFilePath());
    m_dir = new ui::FolderList(this);
    m_dir->setObjectName(QStringLiteral("Dir"));
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File"));
    m_extension = new QLineEdit(QStringLiteral("*.Bak*"), this);
    m_extension->setObjectName(QStringLiteral("txt_extension"));
    m_extension->setMaxLength(20);
    m_password = ui::passwordBox("txt_Password");

    auto* grid = new QGridLayout;
    addLabelledRow(this, grid, 0, QStringLiteral("lbl_Drive"), QStringLiteral("Drives :"), m_drive);
    addLabelledRow(this, grid, 1, QStringLiteral("lbl_Dir"), QStringLiteral("Folders &and Sub Folders  :"),
                   m_dir);
    addLabelledRow(this, grid, 2, QStringLiteral("lbl_File"), QStringLiteral("Select File :"), m_files);
    addLabelledRow(this, grid, 3, QStringLiteral("lbl_Extension"), QStringLiteral("Filter Files:"),
                   m_extension);
    addLabelledRow(this, grid, 4, QStringLiteral("lbl_Password"), QStringLiteral("Backup Password :"),
                   m_password);
    // The folders and the files take the height the window has to spare.
    grid->setRowStretch(1, 1);
    grid->setRowStretch(2, 1);
    layOutTool(grid);
    // Enter in the password moves on to Restore. The buttons, made first, move behind the password in
    // two steps: Qt leaves the head of the focus chain in place when asked to put it straight after
    // the chain's last control.
    setTabOrder(m_extension, m_password);
    setTabOrder(m_password, closeButton());
    setTabOrder(m_password, actionButton());

    connect(m_drive, &QComboBox::activated, this, [this] { m_dir->setPath(m_drive->currentText()); });
    connect(m_dir, &ui::FolderList::pathChanged, this, &frm_RestoreDB::refreshFiles);
    connect(m_extension, &QLineEdit::textChanged, this, &frm_RestoreDB::refreshFiles);
    connect(m_files, &QListWidget::itemDoubleClicked, actionButton(), &QPushButton::click);
    // The lists start at the backup folder, where the backups are written.
    m_dir->setPath(backupFolder());
}

void frm_RestoreDB::firstActivation() {
    if (!allowedOrRefused(*this)) {
        close();
        return;
    }
    refreshFiles();
}

void frm_RestoreDB::refreshFiles() {
    m_files->clear();
    QDir dir(m_dir->path());
    dir.setNameFilters(m_extension->text().split(QLatin1Char(';'), Qt::SkipEmptyParts));
    dir.setFilter(QDir::Files);
    // The open book's own files are no backup, and are never opened outside SQLite.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (!db::isBookFile(dir.filePath(name)))
            m_files->addItem(name);
}

bool frm_RestoreDB::closeOtherWindows() {
    auto* services = frame::MainWindowServices::instance();
    QMdiArea* area = services ? services->mdiArea() : nullptr;
    if (!area)
        return true;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (sub->widget() == this)
            continue;
        if (!sub->close())
            return false; // a window with an open entry keeps it; the restore waits
    }
    return true;
}

bool frm_RestoreDB::restoreStep(const std::function<void()>& step) {
    try {
        const auto scope = busy({actionButton(), closeButton()});
        step();
    } catch (const BackupError& e) {
        showStatus(QString());
        showBackupError(e, QStringLiteral("Restore Error"));
        m_password->setFocus();
        return false;
    }
    return true;
}

void frm_RestoreDB::actionClicked() {
    // The password lives only as long as this attempt.
    const QString password = m_password->text();
    m_password->clear();
    if (!allowedOrRefused(*this, true))
        return;
    QListWidgetItem* item = m_files->currentItem();
    if (!item || !item->isSelected()) {
        ui::MsgBox(QStringLiteral("Please Select Backup File to Restore."), ui::MsgButtons::OK,
                   ui::MsgIcon::Information, QStringLiteral("Backup Validation"));
        return;
    }
    if (password.isEmpty()) {
        showRefusal({QStringLiteral("Please Type The Backup Password."), QStringLiteral("Backup Validation"),
                     frame::MessageIcon::Information, QStringLiteral("txt_Password")});
        return;
    }
    // Before anything is asked or closed: the restore needs the book alone.
    if (!restoreStep(&refuseWhileOthersConnected))
        return;
    const QString path = QDir(m_dir->path()).filePath(item->text());
    const QString question =
        QStringLiteral("Restore the book ") + describeBook() + QStringLiteral(" from the backup ") +
        QDir::toNativeSeparators(path) +
        QStringLiteral(" ?\r\n\r\nEverything in the book now is replaced by the backup.");
    if (ui::MsgBox(question, ui::MsgButtons::YesNo, ui::MsgIcon::Question, QStringLiteral("Restore Database"),
                   ui::MsgDefault::Second) != ui::MsgResult::Yes)
        return;
    const Progress progress = [this](const QString& text) { showStatus(text); };
    // Nothing is closed before the file has opened with the password and holds a book to restore.
    std::optional<CheckedBackup> checked;
    if (!restoreStep([&] {
            checked.emplace(checkBackup(path, password, progress));
            refuseWhileOthersConnected(); // one may have connected while the file was checked
        }))
        return;
    // The other windows show data the restore replaces.
    if (!closeOtherWindows()) {
        showStatus(QString());
        return;
    }
    if (!restoreStep([&] { restoreBook(*checked, progress); }))
        return;
    ui::MsgBox(QStringLiteral("Restore Operation was Successful"), ui::MsgButtons::OK,
               ui::MsgIcon::Information, QStringLiteral("Restore Database"));
    try {
        frame::LoadApplicationSettings();
    } catch (const db::DbError& e) {
        reportDbError(QStringLiteral("The Settings could not be Read."), e);
    }
    close();
}

} // namespace config
