#pragma once
// What the main window offers the forms of every subsystem: they reach it here, never through
// the main window's own header.
#include <QPixmap>
#include <QString>

class QMdiArea;
class QWidget;

namespace searchlist {
class Zelto_Search;
}

namespace frame {

class MainWindowServices {
public:
    // The main window's services; nullptr while there is no main window.
    static MainWindowServices* instance();

    // The main window itself: forms disable it during long work and centre themselves in it.
    virtual QWidget* mainWindow() = 0;
    // The area that holds the child windows.
    virtual QMdiArea* mdiArea() const = 0;
    // The status line (panel 2 of the status bar), where report forms write their progress.
    virtual void setStatusText(const QString& text) = 0;
    // A background picture by list ("img_Desktop", "img_Desktop1") and key ("formGraphicsMedium");
    // a null picture for a list or key that does not exist.
    virtual QPixmap picture(const QString& list, const QString& key) const = 0;
    // Shows a registered form as a child window, one instance per form: an open one is brought to
    // the front. The form's window hints (frameless, no maximise box ...) carry over to its child
    // window, and closing the form closes the child window. nullptr when no subsystem registered it.
    virtual QWidget* openForm(const QString& formName) = 0;
    // The one search-list control that every search list configures and shows; nullptr where the
    // main window has none.
    virtual searchlist::Zelto_Search* searchList() { return nullptr; }

protected:
    MainWindowServices() = default;
    virtual ~MainWindowServices() = default;
    MainWindowServices(const MainWindowServices&) = delete;
    MainWindowServices& operator=(const MainWindowServices&) = delete;
    static void setInstance(MainWindowServices* services);
};

} // namespace frame
