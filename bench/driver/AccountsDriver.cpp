// A user at the keyboard, for timing the whole program: loaded into `Accounts` only when the
// benchmark asks Qt for it (QT_QPA_GENERIC_PLUGINS=accountsdriver), it logs in through the log-in
// window with the user name and password read from its standard input, opens the trial balance,
// shows it, prints it (with no printer the program saves it in its PDF folder) and shuts the
// program down, answering its confirmation. The program itself has no such path: the driver only
// types and clicks. It prints each step's time since the process began on standard error.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <ctime>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

// Milliseconds since the process began (its start time from /proc, in clock ticks since boot).
double sinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - startTicks / double(sysconf(_SC_CLK_TCK))) *
           1000;
}

QWidget* visibleTop(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

template <class T> T* child(QWidget* parent, const QString& name) {
    return parent ? parent->findChild<T*>(name) : nullptr;
}

class Driver final : public QObject {
public:
    Driver(std::string user, std::string password)
        : m_user(QString::fromStdString(user)), m_password(QString::fromStdString(password)) {
        // Qt's event dispatcher is not made yet while plugins load.
        QMetaObject::invokeMethod(
            this, [this] { start(); }, Qt::QueuedConnection);
    }

private:
    void start() {
        connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start(1);
        m_watchdog.start();
    }

    void mark(const char* what) {
        std::cerr << "driver: " << what << " at " << int(sinceProcessStart()) << " ms\n";
    }

    void fail(const char* what) {
        std::cerr << "driver: " << what << "\n";
        QCoreApplication::exit(4);
    }

    void step() {
        if (m_watchdog.elapsed() > 600000)
            return fail("gave up after 10 minutes");
        switch (m_state) {
        case 0: // the log-in window: name, password, OK
            if (QWidget* login = visibleTop(QStringLiteral("frm_SystemLogin"))) {
                auto* name = child<QLineEdit>(login, QStringLiteral("txt_UserName"));
                auto* password = child<QLineEdit>(login, QStringLiteral("txt_Password"));
                auto* ok = child<QAbstractButton>(login, QStringLiteral("cmd_OK"));
                if (!name || !password || !ok || !name->isVisible())
                    return fail("the log-in window asks for something else");
                mark("log-in window shown");
                name->setText(m_user);
                password->setText(m_password);
                m_state = 1;
                press(ok); // a wrong password shows a message box, which fails below
            }
            return;
        case 1: // the main window, up and activated
            if (QWidget* main = visibleTop(QStringLiteral("frm_Main"))) {
                if (QApplication::activeModalWidget())
                    return fail("a message box after the log-in");
                mark("logged in, main window shown");
                auto* trial = main->findChild<QAction*>(QStringLiteral("mnuRptAcc_TrialBalance"));
                if (!trial)
                    return fail("no trial balance in the menu");
                m_state = 2;
                QMetaObject::invokeMethod(trial, &QAction::trigger, Qt::QueuedConnection);
            }
            return;
        case 2: // the trial balance window, its lists filled: Show
            if (QWidget* form = findForm(QStringLiteral("frm_rpt_TrialBalanceReport"))) {
                auto* show = child<QAbstractButton>(form, QStringLiteral("cmd_Show"));
                if (!show || !show->isEnabled())
                    return;
                mark("trial balance window open");
                m_state = 3;
                press(show);
            }
            return;
        case 3: // the report shown: Print
            if (QWidget* form = findForm(QStringLiteral("frm_rpt_TrialBalanceReport"))) {
                if (QApplication::activeModalWidget())
                    return fail("a message box after Show");
                auto* print = child<QAbstractButton>(form, QStringLiteral("cmd_Print"));
                if (!print || !print->isEnabled())
                    return;
                mark("report shown");
                auto* shutDown = visibleTop(QStringLiteral("frm_Main"))
                                     ->findChild<QAction*>(QStringLiteral("mnu_General_ShutDown"));
                if (!shutDown)
                    return fail("no Shut Down in the menu");
                m_state = 5;
                press(print);
                QMetaObject::invokeMethod(shutDown, &QAction::trigger, Qt::QueuedConnection);
            }
            return;
        case 5: // "Are You Sure You Want to Exit": Yes
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                    mark("printed, shut down asked");
                    m_state = 6;
                    press(yes);
                }
            return;
        default:
            return;
        }
    }

    // Later, from the event loop, as a click is: what it opens runs its own loop, and this step's
    // timer goes on meanwhile.
    static void press(QAbstractButton* button) {
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    }

    static QWidget* findForm(const QString& name) {
        QWidget* main = visibleTop(QStringLiteral("frm_Main"));
        QWidget* form = main ? main->findChild<QWidget*>(name) : nullptr;
        return form && form->isVisible() ? form : nullptr;
    }

    QString m_user, m_password;
    QTimer m_timer;
    QElapsedTimer m_watchdog;
    int m_state = 0;
};

class DriverPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "accountsdriver.json")
public:
    QObject* create(const QString& key, const QString&) override {
        if (key.compare(QLatin1String("accountsdriver"), Qt::CaseInsensitive) != 0)
            return nullptr;
        std::string user, password;
        std::getline(std::cin, user);
        std::getline(std::cin, password);
        return new Driver(user, password);
    }
};

} // namespace

#include "AccountsDriver.moc"
