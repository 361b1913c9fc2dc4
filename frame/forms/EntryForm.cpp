#include "frame/forms/EntryForm.h"

#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/core/Rights.h"
#include "platform/appsystem/AppSystem.h"
#include "platform/db/Db.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>

namespace frame {

namespace {

ui::MsgIcon msgIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return ui::MsgIcon::None;
    case MessageIcon::Information:
        return ui::MsgIcon::Information;
    case MessageIcon::Exclamation:
        return ui::MsgIcon::Exclamation;
    case MessageIcon::Critical:
        return ui::MsgIcon::Critical;
    case MessageIcon::Question:
        return ui::MsgIcon::Question;
    }
    return ui::MsgIcon::None;
}

bool hasRow(const QString& table) {
    // Only plain names are joined into the statement; the rows name tables of our own schema.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(table).hasMatch())
        return false;
    return db::scalar(
               QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 AS One FROM %1 LIMIT 1) AS Probe").arg(table))
               .toLongLong() > 0;
}

// The widget's own enabled state, whatever its parents' is.
bool ownEnabled(const QWidget* widget) {
    return !widget->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

bool isEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// ---- BusyScope -------------------------------------------------------------------------------------

BusyScope::BusyScope(QWidget* form, const QList<QWidget*>& held) : m_focus(QApplication::focusWidget()) {
    for (QWidget* widget : held)
        if (widget)
            m_held.emplace_back(widget, ownEnabled(widget));
    if (QWidget* main = EntryForm::mainWindow(); main && main != form)
        m_held.emplace_back(main, ownEnabled(main));
    for (auto& [widget, enabled] : m_held)
        widget->setEnabled(false);
    // A child window follows the main window's state; the form shows its own controls' state.
    if (form)
        form->setEnabled(true);
}

BusyScope::~BusyScope() {
    // The main window first, so that the controls come back inside an enabled window.
    for (auto it = m_held.rbegin(); it != m_held.rend(); ++it)
        if (it->first)
            it->first->setEnabled(it->second);
    // Disabling the window took the keyboard away from the control that had it; without it the
    // window's Alt letters go by, and a message box closing hands the keys to another window.
    const QWidget* now = QApplication::focusWidget();
    if (m_focus && m_focus->isEnabled() && m_focus->isVisible() &&
        (!now || !now->isEnabled() || !now->isVisible()))
        m_focus->setFocus(Qt::OtherFocusReason);
}

// ---- Keys ------------------------------------------------------------------------------------------

// Sees the keys of every control of the form (installed on each as it is added, so that a
// control's own filters, installed later, see them first) and of the form's child window.
class EntryForm::KeyRouter : public QObject {
public:
    explicit KeyRouter(EntryForm* form) : QObject(form), m_form(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && !qobject_cast<QMdiSubWindow*>(watched))
                m_form->watch(static_cast<QWidget*>(child));
            return false;
        }
        if (auto* box = textBox(watched))
            selectOnFocus(box, event);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched))
            m_form->followPlacement(sub, event);
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape && !isEnter(key))
            return false;
        auto* control = static_cast<QWidget*>(watched);
        if (qobject_cast<QMdiSubWindow*>(control)) {
            // The child window itself has the focus: nothing in the form has.
            if (key->key() != Qt::Key_Escape)
                return false;
            m_form->escapePressed();
            return true;
        }
        if (!ownsKey(control))
            return false;
        if (key->key() == Qt::Key_Escape) {
            m_form->escapePressed();
            return true;
        }
        if (auto* button = pressedByEnter(control)) {
            button->click();
            return true;
        }
        if (keepsEnter(control))
            return false;
        m_form->enterPressed(outermost(control));
        return true;
    }

private:
    // An editable text box of its own (not the editor inside a list or a date box).
    static QLineEdit* textBox(QObject* watched) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || box->isReadOnly() || box->focusProxy())
            return nullptr;
        if (QWidget* owner = box->parentWidget();
            owner && (owner->focusProxy() == box || qobject_cast<QComboBox*>(owner)))
            return nullptr;
        return box;
    }
    // A text box selects its whole text as it takes the focus (by Tab, by Enter, from the window's
    // own code or by a click), so that what is typed next replaces it rather than adding to it.
    // Coming back from another window (a message box) it keeps what it had. Once the focus change
    // has settled it is selected again, unless a key was typed meanwhile: a handler may have written
    // into the box after focusing it. A click puts the caret where it landed, so the text is selected
    // when the button comes up, unless the press dragged a selection of its own.
    static void selectOnFocus(QLineEdit* box, QEvent* event) {
        static const char* const kClicked = "focusedByClick";
        static const char* const kUntyped = "untypedSinceFocus";
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            box->setProperty(kClicked, reason == Qt::MouseFocusReason);
            if (reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason ||
                reason == Qt::PopupFocusReason)
                break;
            box->selectAll();
            box->setProperty(kUntyped, true);
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus() && box->property(kUntyped).toBool())
                    box->selectAll();
            });
            break;
        }
        case QEvent::KeyPress:
            box->setProperty(kUntyped, false);
            break;
        case QEvent::FocusOut:
            box->setProperty(kClicked, false);
            box->setProperty(kUntyped, false);
            break;
        case QEvent::MouseButtonRelease:
            if (box->property(kClicked).toBool()) {
                box->setProperty(kClicked, false);
                if (!box->hasSelectedText())
                    box->selectAll();
            }
            break;
        default:
            break;
        }
    }
    // A control in an open list or another window of its own, or a grid's cell editor, keeps its
    // keys.
    bool ownsKey(QWidget* control) const {
        for (QWidget* w = control; w && w != m_form; w = w->parentWidget()) {
            if (w->isWindow())
                return false;
            if (w != control && qobject_cast<QAbstractItemView*>(w))
                return false;
        }
        return m_form->isAncestorOf(control);
    }
    // A push button presses on Enter (outside a dialog Qt's own button lets it go by); a check box or
    // an option has no Enter of its own and moves on.
    static QAbstractButton* pressedByEnter(QWidget* control) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (!button || qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))
            return nullptr;
        return button->isEnabled() ? button : nullptr;
    }
    static bool keepsEnter(const QWidget* control) {
        return qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control) ||
               qobject_cast<const QAbstractItemView*>(control);
    }
    // The composite control (date box, list box) whose inner editor has the key.
    QWidget* outermost(QWidget* control) const {
        for (QWidget* parent = control->parentWidget(); parent && parent != m_form;
             parent = control->parentWidget()) {
            auto* combo = qobject_cast<QComboBox*>(parent);
            if (parent->focusProxy() != control && !(combo && combo->lineEdit() == control))
                break;
            control = parent;
        }
        return control;
    }

    EntryForm* m_form;
};

void EntryForm::watch(QWidget* widget) {
    // Installed once: a second install would put the router before the control's own filters.
    static const char* const kWatched = "entryFormKeys";
    if (widget->property(kWatched).toBool())
        return;
    widget->setProperty(kWatched, true);
    widget->installEventFilter(m_router);
    for (QObject* child : widget->children())
        if (child->isWidgetType())
            watch(static_cast<QWidget*>(child));
}

bool EntryForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType() && m_router)
            watch(static_cast<QWidget*>(child));
        break;
    case QEvent::ParentChange:
        // The child window that holds the form: Escape when it has the focus itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub != m_followedSubWindow) {
            sub->installEventFilter(m_router);
            m_followedSubWindow = sub;
            connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] {
                if (m_activated)
                    activate(false);
            });
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

QList<QWidget*> EntryForm::mnemonicTargets(const QKeyEvent* key) const {
    QList<QWidget*> targets;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (isWindow() || !(modifiers & Qt::AltModifier) ||
        (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return targets;
    const auto underlines = [key](const QString& text) {
        const QKeySequence letter = QKeySequence::mnemonic(text);
        return !letter.isEmpty() && letter[0].key() == Qt::Key(key->key());
    };
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && underlines(button->text()))
            targets << button;
        else if (auto* label = qobject_cast<QLabel*>(w);
                 label && label->buddy() && underlines(label->text()) && CanTakeFocus(label->buddy()))
            targets << label->buddy();
    }
    return targets;
}

bool EntryForm::pressMnemonic(const QKeyEvent* key) {
    const QList<QWidget*> targets = mnemonicTargets(key);
    if (targets.isEmpty())
        return false;
    // One control of the letter is pressed; several take the focus in turn, as their shortcuts do.
    if (targets.size() > 1) {
        const qsizetype at = targets.indexOf(QApplication::focusWidget());
        targets.at((at + 1) % targets.size())->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    QWidget* target = targets.first();
    auto* button = qobject_cast<QAbstractButton*>(target);
    if (target->focusPolicy() != Qt::NoFocus)
        target->setFocus(Qt::ShortcutFocusReason);
    // As the button's own shortcut does: pressed and let go on the screen, then clicked.
    if (button)
        button->animateClick();
    return true;
}

void EntryForm::keyPressEvent(QKeyEvent* event) {
    // Here only when nothing in the form has the focus, or a control let its key through.
    if (event->key() == Qt::Key_Escape) {
        escapePressed();
        return;
    }
    if (isEnter(event)) {
        QWidget* focus = focusWidget();
        if (!focus || focus == this) {
            enterPressed(nullptr);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void EntryForm::escapePressed() {
    // A key pressed by mistake never drops a typed entry: No is the default answer.
    if (unsavedEntry() &&
        ui::MsgBox(QStringLiteral("Do you want to Cancel Current Operation"), ui::MsgButtons::YesNo,
                   ui::MsgIcon::Question, QStringLiteral("Cancel Confirmation"),
                   ui::MsgDefault::Second) != ui::MsgResult::Yes) {
        takeActivation();
        return;
    }
    close();
}

void EntryForm::enterPressed(QWidget* control) {
    if (!control)
        return;
    // The route may be kept on the composite control or on the editor it hands its focus to.
    QWidget* target = nullptr;
    for (const QWidget* w = control; w && !target; w = w->focusProxy())
        if (const auto route = m_enterRoutes.constFind(w); route != m_enterRoutes.cend())
            target = (*route)();
    MoveFocus(this, control);
    if (target && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

void EntryForm::routeEnter(QWidget* control, std::function<QWidget*()> target) {
    if (control)
        m_enterRoutes.insert(control, std::move(target));
}

// ---- Construction and activation -------------------------------------------------------------------

EntryForm::EntryForm(FormSpec spec, QWidget* parent) : QWidget(parent, spec.flags), m_spec(std::move(spec)) {
    m_router = new KeyRouter(this);
    setObjectName(m_spec.name);
    setWindowTitle(m_spec.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    if (m_spec.widthTwips > 0)
        setFixedWidth(ui::twipsToPixels(m_spec.widthTwips));
    if (m_spec.heightTwips > 0)
        setFixedHeight(ui::twipsToPixels(m_spec.heightTwips));
    if (!m_spec.backgroundList.isEmpty())
        setBackground(this, m_spec.backgroundList, m_spec.backgroundKey);
    if (!m_spec.menuKey.isEmpty()) {
        try {
            m_rights = readRights();
        } catch (const db::DbError& e) {
            reportDbError(QStringLiteral("The Rights could not be Read."), e);
            m_loadFailed = true;
        }
    }
}

EntryForm::~EntryForm() = default;

void EntryForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_shown)
        return;
    centre();
    m_shown = true;
    takeActivation();
    takeKeyboard();
    // After the show: the first activation may close the window with a message.
    if (!m_activationQueued) {
        m_activationQueued = true;
        QTimer::singleShot(0, this, [this] { activate(true); });
    }
}

void EntryForm::activate(bool first) {
    if (first && m_loadFailed) {
        close();
        return;
    }
    try {
        if (first) {
            if (!startChecksPass()) {
                close();
                return;
            }
            m_activated = true;
            // A loss that a step of the load reported by itself still leaves the window half-built.
            const int losses = db::connectionLosses();
            firstActivation();
            if (db::connectionLosses() != losses) {
                m_loadFailed = true;
                close();
                return;
            }
            // The window just opened is the one in front: its child window the active one (the busy
            // work of a first activation, disabling the main window, may have left none active).
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
                sub && sub->mdiArea() && sub->isVisible() && !sub->mdiArea()->activeSubWindow())
                sub->mdiArea()->setActiveSubWindow(sub);
            // The first activation may have enabled the controls that were off when it showed.
            takeKeyboard();
            // Nor does a window that grew since it was placed (its lists filled, its child window
            // fitted to it) open off the centre; the user has not moved it yet.
            if (const QSize now = centringSize(); now.isValid() && now != m_centredAt && !m_userPlaced)
                centre();
        } else {
            laterActivation();
        }
    } catch (const db::DbError& e) {
        reportDbError(m_spec.openFailure, e);
        m_loadFailed = first;
        close();
    }
}

void EntryForm::followPlacement(QMdiSubWindow* sub, QEvent* event) {
    // Until the user takes the child window in hand, it stays centred however late it grows (a
    // list filled, a text in a taller font shown after the first activation).
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        m_userPlaced = true;
        break;
    case QEvent::Move:
        if (m_shown && !m_placing && sub->pos() != m_centredPos)
            m_userPlaced = true;
        break;
    case QEvent::Resize:
        if (m_shown && !m_userPlaced && !sub->isMaximized() && sub->pos() == m_centredPos)
            centre();
        break;
    default:
        break;
    }
}

void EntryForm::centre() {
    m_placing = true;
    CenterForm(this, mainWindow());
    m_placing = false;
    m_centredAt = centringSize();
    m_centredPos = placedAt();
}

QPoint EntryForm::placedAt() const {
    const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return sub ? sub->pos() : pos();
}

QSize EntryForm::centringSize() const {
    // What CenterForm places: the child window when the form has one, else the form.
    const auto* sub = qobject_cast<const QMdiSubWindow*>(parentWidget());
    if (sub && sub->isMaximized())
        return {};
    return sub ? sub->size() : frameGeometry().size();
}

bool EntryForm::startChecksPass() {
    for (const StartCheck& check : startChecks()) {
        if (!hasRow(check.table)) {
            ui::MsgBox(check.message, ui::MsgButtons::OK, ui::MsgIcon::Information);
            return false;
        }
    }
    return true;
}

// ---- Services --------------------------------------------------------------------------------------

void EntryForm::takeActivation() {
    // A closing message box hands the activation to its parent, which for a window of its own (not
    // a child of the main window) is not this one: the keys would go nowhere.
    if (isWindow() && isVisible() && !isActiveWindow()) {
        raise();
        activateWindow();
    }
}

void EntryForm::takeKeyboard() {
    if (!isVisible())
        return;
    // A control that can keep the focus already has it.
    if (QWidget* current = focusWidget();
        current && current != this && isAncestorOf(current) && current->isEnabled() && current->isVisible())
        return;
    if (QWidget* control = firstFocus(); control && control->isEnabled() && control->isVisible()) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Else, once the first activation has set the controls up, the first control in tab order that
    // can take it; else the form itself, so that its keys (Escape, the buttons' Alt letters) reach it
    // rather than the main window.
    for (QWidget* w = nextInFocusChain(); m_activated && w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && !w->focusProxy() && CanTakeFocus(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

QString EntryForm::readRights() const {
    return GetUserRights(m_spec.menuKey, appsystem::AppSystem::instance().LoggedInEmployeeCode());
}

bool EntryForm::hasRight(const QString& word) const {
    const QStringList words = m_rights.split(QLatin1Char(','));
    for (const QString& w : words)
        if (w.trimmed().compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void EntryForm::showRefusal(const Refusal& refusal) {
    ui::MsgBox(refusal.message, ui::MsgButtons::OK, msgIcon(refusal.icon), refusal.title);
    takeActivation();
    if (refusal.focus.isEmpty())
        return;
    if (auto* control = findChild<QWidget*>(refusal.focus); control && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

QWidget* EntryForm::mainWindow() {
    MainWindowServices* services = MainWindowServices::instance();
    if (QWidget* main = services ? services->mainWindow() : nullptr)
        return main;
    return appsystem::AppSystem::instance().MainWindow();
}

void EntryForm::reportDbError(const QString& what, const QString& message) {
    ui::MsgBox(what.isEmpty() ? message : what + QStringLiteral("\n\n") + message, ui::MsgButtons::OK,
               ui::MsgIcon::Critical);
}

void EntryForm::reportDbError(const QString& what, const db::DbError& error) {
    // A lost server says everything itself; what the window was doing would only mislead. A lock
    // wait that ran out says itself that nothing was saved.
    reportDbError(error.isConnectionLost() || error.isBusy() ? QString() : what, error.message());
}

namespace {

// Keeps a form's background picture stretched over the whole form: a picture smaller than the form
// would repeat from its corner and leave a seam across the window.
class BackgroundFitter : public QObject {
public:
    BackgroundFitter(QWidget* form, QPixmap picture)
        : QObject(form), m_form(form), m_picture(std::move(picture)) {
        form->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_form && event->type() == QEvent::Resize)
            fit();
        return false;
    }

private:
    void fit() {
        if (m_form->size().isEmpty())
            return;
        QPalette palette = m_form->palette();
        palette.setBrush(QPalette::Window,
                         m_picture.scaled(m_form->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_form->setPalette(palette);
    }

    QWidget* m_form;
    QPixmap m_picture;
};

} // namespace

void EntryForm::setBackground(QWidget* form, const QString& list, const QString& key) {
    MainWindowServices* services = MainWindowServices::instance();
    if (!services)
        return;
    const QPixmap background = services->picture(list, key);
    if (background.isNull())
        return;
    new BackgroundFitter(form, background);
    form->setAutoFillBackground(true);
}

StartCheck EntryForm::sessionStarted() {
    return {QStringLiteral("SessionInfo"),
            QStringLiteral("No Accounting Session is Strarted. Please First Strart A New Session.")};
}

StartCheck EntryForm::workingDateStarted() {
    return {QStringLiteral("DailyBalances"),
            QStringLiteral("No Accounting Date is Strarted. Please First Strart A New Date.")};
}

StartCheck EntryForm::accountDefined() {
    return {QStringLiteral("Accounts"),
            QStringLiteral("No Account No is  Defined. Please First Make At least One Account.")};
}

StartCheck EntryForm::businessUnitDefined() {
    return {QStringLiteral("gen_BusinessUnitsInfo"),
            QStringLiteral("No Business Unit is Defined. Please First Make At least one Business Unit.")};
}

} // namespace frame
