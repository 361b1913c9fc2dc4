#pragma once
// An account chosen two ways that keep in step: its number typed into txt_AccountNo, or its title
// picked in dbc_AccountTitle; F1 opens the search list of either. Each side follows the other only
// on the user's own edits, so neither change loops back.
#include "platform/db/Keys.h"

#include <QObject>

#include <optional>

class QLineEdit;
class QWidget;

namespace ui {
class DataCombo;
}

namespace reports::accounting {

struct Statement;

class AccountPicker : public QObject {
    Q_OBJECT
public:
    // general: the accounts offered are group accounts (the searches follow); `next` takes the
    // focus once an account is chosen.
    AccountPicker(QWidget* form, bool general, QWidget* next);

    QLineEdit* number() const { return m_number; }
    ui::DataCombo* title() const { return m_title; }

    // Fills the list; the box is left as it is. Throws db::DbError.
    void load(const Statement& query);
    // The list's chosen account.
    std::optional<db::AccountNo> chosen() const;
    // Chooses the account (nothing when the list lacks it) and shows its number in the box.
    void choose(std::optional<db::AccountNo> account);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void numberEdited();
    void titleChanged();
    void searchNumber();
    void searchTitle();
    void moveOn();

    QWidget* m_form;
    bool m_general;
    QWidget* m_next;
    QLineEdit* m_number;
    ui::DataCombo* m_title;
};

} // namespace reports::accounting
