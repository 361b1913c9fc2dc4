#pragma once
// The base of every entry window: what each one does alike, written once. A window describes
// itself in a FormSpec, builds its controls in its constructor and fills in the hooks below; the
// base runs the flows:
//
//   construction   objectName, caption, window flags, fixed size (twips), background picture, the
//                  employee's rights on the menu key (read once; "NOTHING" after a database error).
//   first show     centred in the main window's client area (on the screen when it has none), and
//                  kept centred as its child window grows until the user moves it or presses on it; the
//                  firstFocus() control focused (else the first control that can take the focus,
//                  else the form: the window always has the keyboard); then, once the window is on
//                  the screen, the first activation: startChecks() rows in order (a table without a
//                  row: its message, and the window closes), then firstActivation(), and the
//                  keyboard put in the form again when no control of it has the focus.
//   later          each time the window's child window becomes the active one again:
//                  laterActivation().
//   any activation a db::DbError escaping it is reported with FormSpec::openFailure and the window
//                  closes. A window whose rights could not be read, or whose first activation met
//                  a lost connection, closes too, without another message: it failed to load.
//   keys           Escape anywhere in the window, or with nothing in it focused: escapePressed()
//                  (closes; with an unsavedEntry() only after the cancel question's yes). Enter in
//                  a field or on a check box: enterPressed(field) (the focus moves on in tab order,
//                  then to the field's routeEnter() target where it has one). Enter on a push
//                  button presses it. Multi-line texts, grids and open lists keep their own Enter;
//                  open lists and grid cell editors keep their own Escape. A control's
//                  own event filter sees the key first and may take it. Inside the main window, Alt
//                  and a letter that a button (or a label's buddy) of the window underlines is the
//                  window's, before the menus and before its controls (pressMnemonic()).
//
// Services for the window: showRefusal() for a frame::Refusal, reportDbError() for a database
// failure, BusyScope (busy()) around long work, hasRight() for the menu key's rights.
#include "frame/core/Refusal.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QKeyEvent;
class QMdiSubWindow;

namespace db {
class DbError;
}

namespace frame {

// The one Enter of the program: Return or the keypad's Enter, without Shift, Ctrl or Alt.
bool isEnter(const QKeyEvent* key);

// A child window of the main window with a title, a close box and the system menu, as the document
// windows are.
inline constexpr Qt::WindowFlags kDocumentWindowFlags = Qt::Widget | Qt::CustomizeWindowHint |
                                                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                       Qt::WindowSystemMenuHint;

// What a window is: given once to the base's constructor.
struct FormSpec {
    QString name{};     // objectName: the form registry's and the menu table's name
    QString caption{};  // window title
    int widthTwips = 0; // fixed size in twips; 0 leaves that side free
    int heightTwips = 0;
    // Qt::Window with a title and a close box: what the main window's child windows carry over.
    Qt::WindowFlags flags =
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    QString menuKey{}; // the rights object the window follows; empty: no rights are read
    // The background: picture list and key of the main window's pictures ("img_Desktop1",
    // "formGraphicsMedium"); empty: the window's own colour.
    QString backgroundList{};
    QString backgroundKey{};
    // What could not be done when an activation met a database error ("The Accounts could not be
    // Read.").
    QString openFailure = QStringLiteral("The Window could not be Opened.");
};

// A row the window needs before it opens: `table` (a fixed name from our code) must hold a row,
// else the window shows `message` and closes.
struct StartCheck {
    QString table{};
    QString message{};
};

// Holds the main window (and the given controls) disabled while it lives; on leaving, by return or
// by exception, each gets back the enabled state it had. The form itself keeps showing its state.
class BusyScope {
public:
    explicit BusyScope(QWidget* form, const QList<QWidget*>& held = {});
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::vector<std::pair<QPointer<QWidget>, bool>> m_held; // widget, its own enabled state before
    QPointer<QWidget> m_focus;                              // the control that had the keyboard
};

class EntryForm : public QWidget {
    Q_OBJECT
public:
    ~EntryForm() override;

    const FormSpec& spec() const { return m_spec; }

    // The employee's rights text on the menu key ("ALLOWED, ADD NEW, EDIT"... "NOTHING").
    QString rightsText() const { return m_rights; }
    // True when the rights text holds `word` ("ADD NEW", "EDIT", "DELETE", "PRINT") as one of its
    // comma-separated words.
    bool hasRight(const QString& word) const;
    // Reads the rights again (a write re-checks them); throws db::DbError.
    QString readRights() const;

    // Shows the refusal (title, icon) and focuses the control it names, when that is enabled.
    void showRefusal(const Refusal& refusal);

    // The window's own controls whose underlined letter the key is (Alt and the letter), when the
    // window sits inside another (a child window of the main window, whose menus have letters too).
    QList<QWidget*> mnemonicTargets(const QKeyEvent* key) const;
    // Presses the control of that letter as its own shortcut would; false when the window has none.
    bool pressMnemonic(const QKeyEvent* key);

    // Whether the first activation has run (and not closed the window).
    bool activated() const { return m_activated; }
    // Whether reading what the window needs failed (the failure was reported): the window is not to
    // be shown, and closes at its first activation.
    bool loadFailed() const { return m_loadFailed; }

    // ---- Services for windows of every kind (also used by windows not yet on a base) ----------

    // The main window the forms centre in and disable during long work; nullptr when there is none.
    static QWidget* mainWindow();
    // A database failure: what could not be done, then the database's words (alone when `what` is
    // empty, when the connection to the server was lost, or when a lock wait ran out).
    static void reportDbError(const QString& what, const QString& message);
    static void reportDbError(const QString& what, const db::DbError& error);
    // Sets the form's background to a picture of the main window's lists; nothing when there is none.
    static void setBackground(QWidget* form, const QString& list, const QString& key);
    // The standard start checks.
    static StartCheck sessionStarted();     // SessionInfo
    static StartCheck workingDateStarted(); // DailyBalances
    static StartCheck accountDefined();     // Accounts
    static StartCheck businessUnitDefined(); // gen_BusinessUnitsInfo

protected:
    EntryForm(FormSpec spec, QWidget* parent);

    // ---- Hooks ----------------------------------------------------------------------------------

    // The rows the window needs, checked in order at the first activation.
    virtual QList<StartCheck> startChecks() const { return {}; }
    // Once, after the start checks passed: fill lists, set defaults, status text. May throw
    // db::DbError.
    virtual void firstActivation() {}
    // Each later activation of the window's child window. May throw db::DbError.
    virtual void laterActivation() {}
    // The control that has the focus when the window first shows; nullptr: Qt's choice.
    virtual QWidget* firstFocus() const { return nullptr; }
    // Escape, wherever the focus is: closes the window; over an unsaved entry only after the user
    // said yes to dropping it.
    virtual void escapePressed();
    // The window holds what the user typed and has not saved.
    virtual bool unsavedEntry() const { return false; }
    // Enter in `control` (nullptr when nothing in the window has the focus): the focus moves on.
    virtual void enterPressed(QWidget* control);

    // ---- Services -------------------------------------------------------------------------------

    // A window of its own (not a child window of the main window) takes the keyboard back, as after
    // a message box.
    void takeActivation();
    // Runs the start checks; false, after the failing row's message, when one fails (the caller
    // closes). Throws db::DbError.
    bool startChecksPass();
    // Enter in `control`, once the focus has moved on in tab order: the focus goes on to what
    // `target` answers (asked as the key is pressed) when that is enabled; nullptr leaves it where it
    // moved.
    void routeEnter(QWidget* control, std::function<QWidget*()> target);
    // The busy scope over the main window and these controls.
    [[nodiscard]] BusyScope busy(const QList<QWidget*>& held = {}) { return BusyScope(this, held); }

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Puts the keyboard inside the form: firstFocus(), else its first control that can take the
    // focus, else the form itself; nothing when a control of the form has it.
    void takeKeyboard();

private:
    class KeyRouter;
    friend class KeyRouter;

    void watch(QWidget* widget);
    void activate(bool first);
    QSize centringSize() const;
    QPoint placedAt() const;
    // Centres the window (CenterForm) and notes where and at what size.
    void centre();
    void followPlacement(QMdiSubWindow* sub, QEvent* event);

    FormSpec m_spec;
    QString m_rights = QStringLiteral("NOTHING");
    KeyRouter* m_router = nullptr;
    bool m_shown = false;
    bool m_activated = false;
    bool m_loadFailed = false;
    bool m_activationQueued = false;
    QSize m_centredAt;
    QPoint m_centredPos;
    bool m_userPlaced = false; // the user moved the child window (or pressed on it)
    bool m_placing = false;
    QPointer<QWidget> m_followedSubWindow;
    QHash<const QWidget*, std::function<QWidget*()>> m_enterRoutes;
};

} // namespace frame
