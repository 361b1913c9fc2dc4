#include "frame/frm_Main.h"

#include "frame/StartUp.h"
#include "frame/core/AppSettings.h"
#include "frame/core/FormRegistry.h"
#include "frame/core/MenuTable.h"
#include "frame/forms/EntryForm.h"
#include "frame/frm_About.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "platform/menu/SmartMenu.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/TempFiles.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <vector>

namespace frame {

namespace {

// A new instance of a registered form, named after its registration when its factory left it unnamed.
QWidget* createRegistered(const QString& formName) {
    QWidget* form = FormRegistry::instance().create(formName, nullptr);
    if (form && form->objectName().isEmpty())
        form->setObjectName(formName);
    return form;
}

const QString kSessionWindow = QStringLiteral("FrmSessionClosing");
const QString kAboutWindow = QStringLiteral("frm_About");

// Dates and times are shown with English names whatever the system's language.
QLocale english() {
    return QLocale(QLocale::English, QLocale::UnitedKingdom);
}

// A form in its child window. Closing the form closes the child window too, once the form's own
// close step has accepted; closing the child window runs the form's close step first.
class FormSubWindow : public QMdiSubWindow {
public:
    explicit FormSubWindow(QWidget* form) {
        setAttribute(Qt::WA_DeleteOnClose);
        setWidget(form);
        form->installEventFilter(this);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        m_closing = true;
        QMdiSubWindow::closeEvent(event);
        m_closing = false;
    }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == widget() && event->type() == QEvent::Close && !m_closing) {
            QTimer::singleShot(0, this, [this] {
                if (!widget() || widget()->isHidden())
                    close();
            });
        }
        return QMdiSubWindow::eventFilter(object, event);
    }

private:
    bool m_closing = false;
};

QPixmap gradientPicture(QSize size, const QColor& from, const QColor& to) {
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(pixmap.rect(), gradient);
    return pixmap;
}

QBrush builtInBackground() {
    // In the area's own coordinates: the area paints its background in pieces around the child
    // windows, and a gradient per piece would show as bands.
    const QScreen* screen = QGuiApplication::primaryScreen();
    QLinearGradient gradient(0, 0, 0, screen ? screen->size().height() : 1080);
    gradient.setColorAt(0, QColor(58, 96, 140));
    gradient.setColorAt(1, QColor(18, 40, 70));
    return QBrush(gradient);
}

} // namespace

frm_Main::frm_Main(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frm_Main"));
    setWindowTitle(QStringLiteral("Munaro"));
    setWindowState(Qt::WindowMaximized);
    m_endProgram = [](int code) { QCoreApplication::exit(code); };
    m_runModal = [](QDialog* dialog) { dialog->exec(); };

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    qApp->installEventFilter(this);
    // A maximised print preview must not leave the fixed-size window under it maximised.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A child window's own Close takes Ctrl+W too on some desktops, which left the menu's Shut Down
    // without its shortcut while a child was open; the child keeps Ctrl+F4.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        m_worked.removeAll(nullptr);
        if (sub) {
            m_worked.removeAll(sub);
            m_worked.prepend(sub);
        }
        if (QMenu* system = sub ? sub->systemMenu() : nullptr)
            for (QAction* action : system->actions()) {
                QList<QKeySequence> keys = action->shortcuts();
                if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
                    action->setShortcuts(keys);
            }
    });
    setCentralWidget(m_mdi);

    m_search = new searchlist::Zelto_Search(this);
    m_menu = new menu::SmartMenu(this);
    m_menu->setItems(menuTree());
    setMenuBar(m_menu);
    connect(m_menu, &menu::SmartMenu::ItemClick, this, &frm_Main::SmartMenu_ItemClick);

    buildStatusBar();
    loadBackground();
    refreshMenuState();
    setInstance(this);
}

void frm_Main::loadSettingsAhead() {
    if (m_activated)
        return;
    try {
        LoadApplicationSettings();
        m_settingsAhead = true;
    } catch (const db::DbError&) {
        // Read again at the first activation, which tells the error.
    }
}

frm_Main::~frm_Main() {
    if (MainWindowServices::instance() == this)
        setInstance(nullptr);
    delete m_sessionWindow; // a top-level window of its own, not our child
    // The child windows go after our members: their last activations are no longer followed.
    disconnect(m_mdi, nullptr, this, nullptr);
}

void frm_Main::buildStatusBar() {
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    bar->setSizeGripEnabled(false);
    setStatusBar(bar);
    const int widths[] = {3633, 5838, 1588, 970, 970, 970, 970};
    for (int i = 0; i < 7; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(ui::twipsToPixels(widths[i]));
        bar->addWidget(panel, i == 1 ? 1 : 0);
        m_panels << panel;
    }
    m_panels[0]->setText(QStringLiteral("Munaro Accounts"));
    m_panels[1]->setText(english().toString(db::clock::today(), QStringLiteral("dddd, dd MMMM, yyyy")));
    // Panels 4 to 7 (Caps, Num, Insert, Scroll) stay blank: the platform does not report the
    // lock keys' states portably.
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &frm_Main::tick);
    m_clock->start();
    tick();
}

void frm_Main::tick() {
    m_panels[2]->setText(english().toString(db::clock::now().time(), QStringLiteral("h:mm AP")));
}

QLabel* frm_Main::statusPanel(int number) const {
    return m_panels.value(number - 1);
}

void frm_Main::setStatusText(const QString& text) {
    m_panels[1]->setText(text);
}

namespace {

struct PictureSpec {
    const char* list;
    const char* key;
    QSize size;
    QColor to;
};

// The two picture lists. Each picture is drawn when a form first asks for it: drawing them all
// took longer than the rest of the main window's load step.
const std::vector<PictureSpec>& pictureSpecs() {
    const QSize small(200, 150), medium(440, 330), large(660, 500);
    const QColor blue(176, 196, 222), paleBlue(190, 210, 230), violet(210, 200, 230), green(200, 225, 210),
        report(200, 220, 200);
    static const std::vector<PictureSpec> specs{
        {"img_Desktop", "formGraphicsSmall", small, blue},
        {"img_Desktop", "formGraphicsMedium", medium, blue},
        {"img_Desktop", "formGraphicsLarge", large, blue},
        {"img_Desktop", "reportGraphics", large, report},
        {"img_Desktop1", "formGraphicsSmall", small, paleBlue},
        {"img_Desktop1", "formGraphicsLarge2", large, violet},
        {"img_Desktop1", "formGraphicsLarge", large, paleBlue},
        {"img_Desktop1", "formGraphicsMedium2", medium, violet},
        {"img_Desktop1", "formGraphicsMedium", medium, paleBlue},
        {"img_Desktop1", "formGraphicsMedium3", medium, green},
        {"img_Desktop1", "reportGraphics", large, report},
    };
    return specs;
}

} // namespace

QPixmap frm_Main::picture(const QString& list, const QString& key) const {
    const QString id = list + QLatin1Char('/') + key;
    if (const auto drawn = m_pictures.constFind(id); drawn != m_pictures.cend())
        return *drawn;
    for (const PictureSpec& spec : pictureSpecs())
        if (list == QLatin1String(spec.list) && key == QLatin1String(spec.key))
            return m_pictures[id] = gradientPicture(spec.size, QColor(235, 235, 235), spec.to);
    return {};
}

void frm_Main::loadBackground() {
    m_mdi->setBackground(builtInBackground());
    const QString name = QStringLiteral("main.jpg");
    if (!FileExists(name))
        return;
    const QPixmap pixmap(QDir(appsystem::AppSystem::instance().ApplicationPath()).filePath(name));
    if (!pixmap.isNull())
        m_mdi->setBackground(QBrush(pixmap));
}

void frm_Main::refreshMenuState() {
    const FormRegistry& registry = FormRegistry::instance();
    for (const MenuCommand& command : menuCommands()) {
        if (command.action != MenuAction::OpenForm)
            continue;
        bool available = false;
        for (const QString& form : formsOf(command))
            available = available || registry.contains(form);
        m_menu->setItemEnabled(command.key, available);
    }
}

bool frm_Main::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    // Some desktops never activate a new window by themselves; the first showing counts then.
    if (event->type() == QEvent::Show && !m_activated)
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                Form_Activate();
        });
    return QMainWindow::event(event);
}

bool frm_Main::eventFilter(QObject* watched, QEvent* event) {
    // A child window, or the form in it, hidden on its own (closing), not with the main window. Seen
    // before the focus leaves it, which would activate whichever child comes next in creation order.
    if (event->type() == QEvent::Hide && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isHidden()) {
        auto* widget = static_cast<QWidget*>(watched);
        auto* sub = qobject_cast<QMdiSubWindow*>(widget);
        if (!sub)
            if (auto* holder = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
                holder && holder->widget() == widget)
                sub = holder;
        if (sub && sub->mdiArea() == m_mdi)
            bringBackBefore(sub);
    }
    // Seen for the whole program, before any control's own filters (a number box would drop the
    // letter, a text box type it): the child window's letter is taken from the menus at the
    // shortcut check and pressed at the key press.
    const bool shortcut = event->type() == QEvent::ShortcutOverride;
    if ((shortcut || event->type() == QEvent::KeyPress) && watched->isWidgetType() &&
        (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        for (QWidget* w = widget; w && w != this && widget->window() == this; w = w->parentWidget()) {
            auto* form = qobject_cast<EntryForm*>(w);
            if (!form)
                continue;
            if (!shortcut)
                return form->pressMnemonic(key);
            if (form->mnemonicTargets(key).isEmpty())
                break;
            event->accept();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frm_Main::keyPressEvent(QKeyEvent* event) {
    // Here only when nothing in the active child window has the focus: its Escape is still its own.
    // Right after a window opened the area may hold none active (the activation went to the main
    // window): the Escape is the one in front, as the person sees it.
    QMdiSubWindow* sub = m_mdi->activeSubWindow();
    if (!sub) {
        const QList<QMdiSubWindow*> stacked = m_mdi->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stacked.rbegin(); it != stacked.rend() && !sub; ++it)
            if ((*it)->isVisible() && !(*it)->isMinimized())
                sub = *it;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && sub && sub->widget()) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(sub->widget(), &escape);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frm_Main::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const db::DbError& error) {
        ui::MsgBox(error.message(), ui::MsgButtons::OK, ui::MsgIcon::Critical);
    }
}

void frm_Main::writeCaption() {
    setWindowTitle(QStringLiteral("Zelto Accounts Server ") + QStringLiteral(" ( Version : ") +
                   QStringLiteral(ACCOUNTS_VERSION) + QStringLiteral(")  - Server :  ") +
                   appsystem::AppSystem::instance().ServerName());
}

void frm_Main::Form_Activate() {
    // The flag is also held while the step runs: a message box inside it activates this window again.
    if (m_activated || m_activating)
        return;
    m_activating = true;
    guarded([this] {
        if (!m_settingsAhead)
            LoadApplicationSettings();
        m_settingsAhead = false;
        writeCaption();
        QCoreApplication::processEvents();
        if (db::scalar(QStringLiteral("SELECT COUNT(*) FROM SessionInfo")).toLongLong() == 0)
            openSessionWindow();
    });
    // Also after a database error: asking again at every activation would repeat the error forever.
    m_activated = true;
    m_activating = false;
}

void frm_Main::openSessionWindow() {
    // A window of its own, not our child: it disables the main window while it is open, which
    // would disable it too.
    QWidget* window = createRegistered(kSessionWindow);
    if (!window)
        return;
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_sessionWindow = window;
    window->show();
}

void frm_Main::SmartMenu_ItemClick(const QString& key) {
    const MenuCommand command = menuCommand(key);
    guarded([&] {
        switch (command.action) {
        case MenuAction::None:
            break;
        case MenuAction::OpenForm:
            openForm(formFor(command, AppSettings));
            break;
        case MenuAction::Cascade:
            m_mdi->cascadeSubWindows();
            break;
        case MenuAction::TileHorizontal:
            tile(Qt::Horizontal);
            break;
        case MenuAction::TileVertical:
            tile(Qt::Vertical);
            break;
        case MenuAction::ArrangeIcons:
            arrangeIcons();
            break;
        case MenuAction::VersionMessage:
            showVersionMessage();
            break;
        case MenuAction::About:
            openChild(kAboutWindow, [this] { return static_cast<QWidget*>(new frm_About); });
            break;
        case MenuAction::LogOff:
            logOff();
            break;
        case MenuAction::ShutDown:
            shutDown();
            break;
        case MenuAction::ChangePassword:
            showSystemWindow(appsystem::AppSystem::instance().ChangePasswordWindow(), false);
            break;
        case MenuAction::GroupsManagement:
            showSystemWindow(appsystem::AppSystem::instance().GroupsManagementWindow(), true);
            break;
        case MenuAction::UsersManagement:
            showSystemWindow(appsystem::AppSystem::instance().UsersManagementWindow(), true);
            break;
        }
    });
}

QWidget* frm_Main::openForm(const QString& formName) {
    if (formName == kAboutWindow)
        return openChild(kAboutWindow, [this] { return static_cast<QWidget*>(new frm_About); });
    return openChild(formName, [&formName] { return createRegistered(formName); });
}

QMdiSubWindow* frm_Main::subWindowOf(const QString& formName) const {
    QMdiSubWindow* sub = m_open.value(formName);
    return sub && !sub->isHidden() ? sub : nullptr;
}

QWidget* frm_Main::openChild(const QString& name, const std::function<QWidget*()>& factory) {
    if (name.isEmpty())
        return nullptr;
    if (QMdiSubWindow* sub = subWindowOf(name)) {
        if (sub->isMinimized())
            sub->showNormal();
        m_mdi->setActiveSubWindow(sub);
        sub->raise();
        return sub->widget();
    }
    QWidget* form = factory();
    if (!form)
        return nullptr;
    // Its failure was told already; a window that could not load is not shown.
    if (auto* entry = qobject_cast<EntryForm*>(form); entry && entry->loadFailed()) {
        delete form;
        return nullptr;
    }
    const Qt::WindowFlags hints = form->windowFlags() & ~Qt::WindowType_Mask;
    auto* sub = new FormSubWindow(form);
    if (hints)
        sub->setWindowFlags(Qt::SubWindow | hints);
    m_mdi->addSubWindow(sub);
    m_open.insert(name, sub);
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    // A window of a fixed size is shown at that size, also where another was left maximised: a
    // larger child window would stand empty around it.
    if (form->maximumWidth() < QWIDGETSIZE_MAX || form->maximumHeight() < QWIDGETSIZE_MAX) {
        if (sub->isMaximized())
            sub->showNormal();
        const QSize frame = sub->size() - sub->contentsRect().size();
        sub->resize(form->size() + frame);
    }
    return form;
}

bool frm_Main::closeChildWindows() {
    // Each child runs its own close step; the first that refuses stops the rest.
    const QList<QMdiSubWindow*> subs = m_mdi->subWindowList();
    for (QMdiSubWindow* sub : subs)
        if (!sub->isHidden() && !sub->close())
            return false;
    return true;
}

void frm_Main::tile(Qt::Orientation orientation) {
    QList<QMdiSubWindow*> subs;
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (!sub->isHidden() && !sub->isMinimized())
            subs << sub;
    if (subs.isEmpty())
        return;
    const QRect area = m_mdi->viewport()->rect();
    const int n = static_cast<int>(subs.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* sub = subs[i];
        if (sub->isMaximized())
            sub->showNormal();
        if (orientation == Qt::Horizontal) { // one strip above another
            const int h = area.height() / n;
            sub->setGeometry(0, i * h, area.width(), h);
        } else { // side by side
            const int w = area.width() / n;
            sub->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void frm_Main::bringBackBefore(QMdiSubWindow* leaving) {
    if (m_mdi->activeSubWindow() != leaving)
        return;
    for (const QPointer<QMdiSubWindow>& sub : std::as_const(m_worked))
        if (sub && sub != leaving && sub->mdiArea() == m_mdi && !sub->isHidden() && !sub->isMinimized() &&
            sub->widget() && !sub->widget()->isHidden()) {
            m_mdi->setActiveSubWindow(sub);
            return;
        }
}

void frm_Main::arrangeIcons() {
    const QRect area = m_mdi->viewport()->rect();
    int x = 0;
    int y = area.bottom();
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (sub->isHidden() || !sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        sub->move(x, y - size.height() + 1);
        x += size.width();
    }
}

void frm_Main::showVersionMessage() {
    const QString text = QStringLiteral("Munaro    ---    Version : ") + QStringLiteral(ACCOUNTS_VERSION) +
                         QStringLiteral(" ") + QStringLiteral("\n") + QStringLiteral(" ") +
                         QStringLiteral("\n") + QStringLiteral(" Current Dated: ") +
                         english().toString(db::clock::today(), QStringLiteral("dddd dd-MMMM-yyyy"));
    ui::MsgBox(text, ui::MsgButtons::OK, ui::MsgIcon::Information, ui::applicationTitle());
}

void frm_Main::showSystemWindow(QDialog* dialog, bool cascadeAfter) {
    if (!dialog)
        return;
    m_runModal(dialog);
    if (cascadeAfter)
        m_mdi->cascadeSubWindows();
}

void frm_Main::logOff() {
    // The open forms were loaded for the user who leaves: each closes with its own close step
    // before anyone logs in again, and one that refuses keeps the user logged in.
    if (!closeChildWindows())
        return;
    auto& system = appsystem::AppSystem::instance();
    if (!system.Connect()) {
        ui::MsgBox(QStringLiteral("Connection Cann't Established with the DB Server"), ui::MsgButtons::OK,
                   ui::MsgIcon::Critical);
        return;
    }
    system.setReLoginFlag(true);
    if (QDialog* login = system.LoginWindow())
        m_runModal(login);
    writeCaption();
    if (system.LoginAbandoned()) {
        m_endProgram(0);
        return;
    }
    LoadApplicationSettings();
}

void frm_Main::shutDown() {
    if (ui::MsgBox(QStringLiteral("Are You Sure You Want to Exit....."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Question, QStringLiteral("Exit Confirmation")) != ui::MsgResult::Yes)
        return;
    ui::ClearTempFiles();
    m_endProgram(0);
}

void frm_Main::closeEvent(QCloseEvent* event) {
    if (!closeChildWindows()) {
        event->ignore();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are You Sure You Want To Exit....."), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Question, QStringLiteral("Exit Confirmation")) != ui::MsgResult::Yes) {
        event->ignore();
        return;
    }
    ui::ClearTempFiles();
    m_endProgram(0);
    event->accept();
}

} // namespace frame
