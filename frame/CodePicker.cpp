/*
 * Keeps a code box and a key-bound list in step and serves their search and Enter keys. A typed
 * code is looked up and binds the list; a change of the list looks up the code and writes it back.
 * Key presses come in through the event filter, which hands them to the code box's or the list's
 * handler; these run a search, take over its value and move the focus. Two flags mark the changes
 * the picker makes itself, so that one direction does not set off the other.
 */
#include "frame/CodePicker.h"

#include "frame/FormHelpers.h"
#include "frame/MainWindowServices.h"
#include "frame/forms/EntryForm.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/searchlist/Zelto_Search.h"
#include "platform/ui/DataCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace frame {

std::optional<qint64> keyOfValue(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return db::leadingKey(value.toString());
}

std::optional<qint64> foundKey(qint64 key) {
    return key != 0 ? std::optional<qint64>(key) : std::nullopt;
}

CodePicker::CodePicker(QLineEdit* code, ui::DataCombo* list, Spec spec, QObject* parent)
    : QObject(parent), m_code(code), m_list(list), m_spec(std::move(spec)) {
    // guarded() calls the handler without testing it, and an empty std::function would throw.
    if (!m_spec.lookupFailed)
        m_spec.lookupFailed = [](const db::DbError& e) { EntryForm::reportDbError(QString(), e); };
    // textEdited comes from the user's typing only, so the setText in writeCode does not lead back
    // to codeTyped.
    if (m_code)
        connect(m_code, &QLineEdit::textEdited, this, &CodePicker::codeTyped);
    switch (m_spec.follow) {
    case Follow::UserChoice:
        connect(m_list, &QComboBox::activated, this, &CodePicker::listChanged);
        connect(m_list->lineEdit(), &QLineEdit::textEdited, this, &CodePicker::listChanged);
        break;
    case Follow::ListFocused:
        connect(m_list, &QComboBox::currentTextChanged, this, [this] {
            // The focus usually sits in the list's inner editor, so a child of the list counts as
            // the list.
            const QWidget* focus = QApplication::focusWidget();
            if (focus && (focus == m_list || m_list->isAncestorOf(focus)))
                listChanged();
        });
        break;
    case Follow::AnyChange:
        connect(m_list, &QComboBox::currentIndexChanged, this, &CodePicker::listChanged);
        connect(m_list, &QComboBox::editTextChanged, this, &CodePicker::listChanged);
        break;
    case Follow::Picked:
        connect(m_list, &QComboBox::activated, this, &CodePicker::listChanged);
        break;
    case Follow::Row:
        connect(m_list, &QComboBox::currentIndexChanged, this, &CodePicker::listChanged);
        break;
    }
    if (m_code)
        m_code->installEventFilter(this);
    m_list->installEventFilter(this);
    // Keys and focus changes can arrive at the editor instead of the list, so both are watched.
    m_list->lineEdit()->installEventFilter(this);
}

// Catches database errors only; others pass through. What the work did before the error stays
// done.
template <typename F> void CodePicker::guarded(F&& work) {
    try {
        work();
    } catch (const db::DbError& e) {
        m_spec.lookupFailed(e);
    }
}

void CodePicker::fill(const QString& sql, const QVariantList& params, const QString& listField,
                      const QString& keyField) {
    m_list->setRows(db::Recordset::open(sql, params), listField, keyField);
}

std::optional<qint64> CodePicker::chosen() const {
    return keyOfValue(m_list->boundText());
}

void CodePicker::setRow(std::optional<qint64> key) {
    std::optional<QSignalBlocker> block;
    // Declared outside the if so that the block lasts until the function ends and covers
    // setBoundText.
    if (!m_spec.listSignals)
        block.emplace(m_list);
    // The earlier value is put back, not false, so a nested call leaves the outer one's mark
    // standing.
    const bool was = m_writing;
    m_writing = true;
    m_list->setBoundText(key ? QVariant(*key) : QVariant());
    m_writing = was;
}

void CodePicker::choose(std::optional<qint64> key) {
    // Not guarded: when the code lookup throws, the row is already set and changed() does not go
    // out.
    setRow(key);
    writeCode();
    Q_EMIT changed();
}

void CodePicker::route() {
    routeTo(m_spec.next);
}

void CodePicker::routeTo(QWidget* next) {
    if (!chosen())
        m_list->setFocus();
    else if (next)
        next->setFocus();
}

void CodePicker::codeTyped(const QString& text) {
    // Binding the list can call listChanged at once. Without the mark, a "1" typed on the way to
    // "12" could be overwritten by the code of the row it names.
    m_typing = true;
    guarded([&] {
        // A blank text skips the lookup and unbinds the list. If the lookup throws, the list keeps
        // its row.
        const std::optional<qint64> key = text.trimmed().isEmpty() ? std::nullopt : m_spec.keyOf(text);
        m_list->setBoundText(key ? QVariant(*key) : QVariant());
    });
    m_typing = false;
    // A list that follows every change then writes the code as it names it, unless the box is in use.
    if (m_spec.follow == Follow::AnyChange)
        listChanged();
    else
        Q_EMIT changed();
}

void CodePicker::writeCode() {
    if (!m_code)
        return;
    const std::optional<qint64> key = chosen();
    m_code->setText(key ? m_spec.codeOf(*key) : QString());
}

void CodePicker::listChanged() {
    // The picker's own writes write the code themselves.
    if (m_writing)
        return;
    // The code box keeps what is being typed into it.
    if (m_spec.follow == Follow::Row && m_typing)
        return;
    // The form still hears of the change; only the writing of the code is left out.
    if (m_spec.follow == Follow::AnyChange && (m_typing || (m_code && m_code->hasFocus()))) {
        Q_EMIT changed();
        return;
    }
    guarded([this] { writeCode(); });
    Q_EMIT changed();
}

QString CodePicker::searched(const std::function<void()>& search) const {
    MainWindowServices* services = MainWindowServices::instance();
    searchlist::Zelto_Search* list = services ? services->searchList() : nullptr;
    if (!list)
        return {};
    // The value is read straight after this call, so the callback must not return before the
    // search list has closed.
    search();
    return list->SelectedValue();
}

void CodePicker::then(Then rule, bool byEnter, QWidget* next) {
    switch (rule) {
    case Then::Stay:
        break;
    case Then::Next:
        if (next)
            next->setFocus();
        break;
    case Then::RouteOnEnter:
        if (!byEnter)
            break;
        [[fallthrough]];
    case Then::Route:
        routeTo(next);
        break;
    case Then::MoveOn:
        // Starts from the list when there is no code box.
        MoveFocus(qobject_cast<QWidget*>(parent()), m_code ? static_cast<QWidget*>(m_code) : m_list);
        break;
    }
}

bool CodePicker::codeKey(QKeyEvent* key) {
    if (key->key() == Qt::Key_F1) {
        // F1 in a filled box is used up here, without a search or a move of the focus.
        if (!m_code->text().isEmpty() && !m_spec.codeSearchWhenFilled)
            return true;
        if (m_spec.codeSearch) {
            const QString picked = searched(m_spec.codeSearch);
            if (!picked.isEmpty() || m_spec.emptySearchClears) {
                // setText does not emit textEdited, so the lookup has to be called by hand.
                m_code->setText(picked);
                codeTyped(picked);
            }
        }
        // Routes from the code box wait for the form as its Enter does.
        if (m_spec.enter == Enter::RouteAfterForm && m_spec.afterCodeSearch == Then::Route)
            QTimer::singleShot(0, this, &CodePicker::route);
        else
            then(m_spec.afterCodeSearch, false, m_spec.next);
        return true;
    }
    if (!isEnter(key))
        return false;
    switch (m_spec.enter) {
    case Enter::Pass:
        return false;
    case Enter::Route:
        route();
        return true;
    case Enter::RouteAfterForm:
        // The timer fires once control is back in the event loop, after the form has handled the
        // Enter that false lets through.
        QTimer::singleShot(0, this, &CodePicker::route);
        return false;
    }
    return false;
}

bool CodePicker::listKey(QKeyEvent* key) {
    const bool enter = isEnter(key);
    const bool named = m_list->matchedWithList();
    const bool f1 = key->key() == Qt::Key_F1 && (m_spec.listSearchWhenChosen || !named);
    // Enter searches only while the list names no row; on a chosen row it goes on to the form.
    if (!m_spec.listSearch || !(f1 || (enter && m_spec.listSearchOnEnter && !named)))
        return false;
    const QString picked = searched(m_spec.listSearch);
    if (!picked.isEmpty() || m_spec.emptySearchClears) {
        // If the code lookup fails the new row stays chosen, and changed() is still sent below.
        guarded([&] {
            setRow(keyOfValue(picked));
            writeCode();
        });
        Q_EMIT changed();
    }
    then(m_spec.afterListSearch, enter, m_spec.listNext ? m_spec.listNext : m_spec.next);
    return true;
}

bool CodePicker::eventFilter(QObject* watched, QEvent* event) {
    // While the window is torn down the list is no list any more (its last focus change included).
    if (!qobject_cast<ui::DataCombo*>(static_cast<QObject*>(m_list)))
        return false;
    const bool onList = watched == m_list || watched == m_list->lineEdit();
    if (onList && event->type() == QEvent::FocusOut && !m_list->matchedWithList()) {
        // Opening the drop-down takes the focus from the editor too, and the text must survive
        // that.
        if (m_spec.leave == Leave::Clear && !m_list->view()->isVisible()) {
            m_list->setEditText(QString());
        } else if (m_spec.leave == Leave::Reset) {
            // With the list's signals held back, the reset neither rewrites the code box nor sends
            // changed().
            const QSignalBlocker block(m_list);
            m_list->setCurrentIndex(-1);
            m_list->setEditText(QString());
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_code)
        return codeKey(key);
    if (onList)
        return listKey(key);
    return false;
}

} // namespace frame
