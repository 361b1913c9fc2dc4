#pragma once
// A code box and a list bound to keys, kept in step: a code typed chooses the row it names, a row
// chosen writes its code; F1 opens the search lists and Enter routes the focus. What the list holds
// and how codes and keys map are the caller's: fixed SQL of our own with bound values, and lookups.
// Keys are whole numbers throughout. Changes made through the picker's own calls do not echo.
// Without a code box the picker is a list alone that F1 and Enter search.
#include <QObject>
#include <QVariantList>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace db {
class DbError;
}

namespace ui {
class DataCombo;
}

namespace frame {

class CodePicker : public QObject {
    Q_OBJECT
public:
    // When a change of the list writes the code box.
    enum class Follow {
        UserChoice,  // a row the user picks, or a text typed into the list
        ListFocused, // any change of the list's text while the list holds the focus
        AnyChange,   // any change, unless the code box holds the focus or is being typed into
        Picked,      // a row the user picks, only
        Row,         // any change of the list's row, unless the code box is being typed into
    };
    // What Enter in the code box does.
    enum class Enter {
        Pass,           // nothing: the form's own Enter runs
        Route,          // route() instead of the form's Enter
        RouteAfterForm, // the form's Enter runs, then route()
    };
    // Where the focus goes after a search list closed.
    enum class Then {
        Stay,
        Next,         // to `next`, chosen or not
        Route,        // route()
        RouteOnEnter, // route() when Enter opened the list
        MoveOn,       // on to the control after the code box in tab order
    };
    // What leaving the list does to a text that names none of its rows.
    enum class Leave {
        Keep,  // the list's own rule
        Clear, // emptied unless the list's drop-down is open
        Reset, // emptied and the row unset, even as the drop-down opens
    };

    struct Spec {
        // The key a typed code names, nullopt when none; the code of a key. Either may throw
        // db::DbError, which goes to lookupFailed (by default the form's database error message).
        std::function<std::optional<qint64>(const QString& typed)> keyOf;
        std::function<QString(qint64 key)> codeOf;
        std::function<void(const db::DbError&)> lookupFailed;
        // Configure and show the frame's search list: F1 in the code box (its choice is a code), F1 in
        // the list or Enter while it names nothing (its choice is a key). Empty: none.
        std::function<void()> codeSearch;
        std::function<void()> listSearch;
        bool codeSearchWhenFilled = false; // else F1 searches only from an empty code box
        bool listSearchOnEnter = true;
        bool listSearchWhenChosen = true; // else F1 searches only from a list that names no row
        // A search closed without a choice empties the code box and the list (else leaves them).
        bool emptySearchClears = false;
        // The list's own change signals go out when the picker writes its row (for forms that follow
        // the list's row themselves); else they are held back.
        bool listSignals = false;
        Follow follow = Follow::UserChoice;
        Enter enter = Enter::Pass;
        Then afterCodeSearch = Then::Stay;
        Then afterListSearch = Then::Stay;
        Leave leave = Leave::Keep;
        QWidget* next = nullptr;     // where a code that names a row sends the focus
        QWidget* listNext = nullptr; // where a list search that chose a row routes; none: next
    };

    // `code` may be nullptr: a list alone.
    CodePicker(QLineEdit* code, ui::DataCombo* list, Spec spec, QObject* parent);

    QLineEdit* codeBox() const { return m_code; }
    ui::DataCombo* list() const { return m_list; }

    // Fills the list from fixed SQL and bound values: `listField` shown, `keyField` the key. The code
    // box is left as it is. Throws db::DbError.
    void fill(const QString& sql, const QVariantList& params, const QString& listField,
              const QString& keyField);
    // The chosen row's key, nullopt when the list names none.
    std::optional<qint64> chosen() const;
    // Chooses the row of the key (none when the list lacks it) and writes its code, or empties both.
    // Throws db::DbError from the code lookup.
    void choose(std::optional<qint64> key);
    // The focus to `next` when the list names a row, else to the list.
    void route();

Q_SIGNALS:
    // The choice changed by the user's typing, picking or searching.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void codeTyped(const QString& text);
    void writeCode();
    void listChanged();
    bool codeKey(QKeyEvent* key);
    bool listKey(QKeyEvent* key);
    void then(Then rule, bool byEnter, QWidget* next);
    void routeTo(QWidget* next);
    void setRow(std::optional<qint64> key);
    QString searched(const std::function<void()>& search) const;
    template <typename F> void guarded(F&& work);

    QLineEdit* m_code;
    ui::DataCombo* m_list;
    Spec m_spec;
    bool m_typing = false;
    bool m_writing = false; // the picker writes the list's row itself
};

// The key a list's bound value holds, read as a whole number (keys come back as numbers or texts).
std::optional<qint64> keyOfValue(const QVariant& value);
// The key a code lookup answered; nullopt for its 0 (no such code).
std::optional<qint64> foundKey(qint64 key);

} // namespace frame
