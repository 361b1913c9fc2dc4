#pragma once
// The main window: the parent of every form, with the menu, the status bar and the picture lists.
#include "frame/MainWindowServices.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QDialog;
class QLabel;
class QMdiSubWindow;
class QTimer;

namespace menu {
class SmartMenu;
}

namespace frame {

class frm_Main : public QMainWindow, public MainWindowServices {
    Q_OBJECT
public:
    // The load step: menu, status bar, background (the pictures are drawn when first asked for).
    explicit frm_Main(QWidget* parent = nullptr);
    ~frm_Main() override;

    menu::SmartMenu* smartMenu() const { return m_menu; }
    // Reads the application settings before the first activation (while the log-in's password is
    // checked), so that the activation need not; a database error leaves them to the activation.
    void loadSettingsAhead();
    QLabel* statusPanel(int number) const; // 1 to 7

    // MainWindowServices
    QWidget* mainWindow() override { return this; }
    QMdiArea* mdiArea() const override { return m_mdi; }
    void setStatusText(const QString& text) override;
    QPixmap picture(const QString& list, const QString& key) const override;
    QWidget* openForm(const QString& formName) override;
    searchlist::Zelto_Search* searchList() override { return m_search; }

    // The first activation: settings, caption, and the first-session window on an empty database.
    // Every later call does nothing.
    void Form_Activate();
    bool activatedOnce() const { return m_activated; }
    // The menu handler: acts on the chosen item's key.
    void SmartMenu_ItemClick(const QString& key);
    // Disables the items whose forms no subsystem has registered (yet).
    void refreshMenuState();
    // The open child window of a form, or nullptr.
    QMdiSubWindow* subWindowOf(const QString& formName) const;

    // How the program ends (QCoreApplication::exit by default); tests watch it instead.
    using EndProgram = std::function<void(int exitCode)>;
    void setEndProgram(EndProgram endProgram) { m_endProgram = std::move(endProgram); }
    // How the system component's windows are shown modal (QDialog::exec by default).
    using RunModal = std::function<void(QDialog* dialog)>;
    void setRunModal(RunModal runModal) { m_runModal = std::move(runModal); }

protected:
    bool event(QEvent* event) override;
    // The active child window's own Alt letters, before the menus' and before its controls'.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildStatusBar();
    void loadBackground();
    void writeCaption();
    void tick();
    QWidget* openChild(const QString& name, const std::function<QWidget*()>& factory);
    void openSessionWindow();
    bool closeChildWindows();
    void tile(Qt::Orientation orientation);
    void arrangeIcons();
    // The child window leaving the screen hands the activation back to the one worked in before it.
    void bringBackBefore(QMdiSubWindow* leaving);
    void showVersionMessage();
    void showSystemWindow(QDialog* dialog, bool cascadeAfter);
    void logOff();
    void shutDown();
    // Runs a step, showing a database error instead of letting it leave the event handler.
    void guarded(const std::function<void()>& step);

    menu::SmartMenu* m_menu = nullptr;
    searchlist::Zelto_Search* m_search = nullptr;
    QMdiArea* m_mdi = nullptr;
    QList<QLabel*> m_panels;
    QTimer* m_clock = nullptr;
    mutable QHash<QString, QPixmap> m_pictures; // "list/key": drawn when first asked for
    QHash<QString, QPointer<QMdiSubWindow>> m_open;
    QPointer<QWidget> m_sessionWindow;
    QList<QPointer<QMdiSubWindow>> m_worked; // the child windows, the last active first
    bool m_activated = false;
    bool m_settingsAhead = false; // read by loadSettingsAhead, not yet used by an activation
    bool m_activating = false;
    EndProgram m_endProgram;
    RunModal m_runModal;
};

} // namespace frame
