#pragma once
// An account number box beside a title list bound to account numbers, kept in step as the user
// types, chooses or searches (the account tools' pair). Programmatic changes do not echo.
#include "platform/db/Keys.h"

#include <QObject>

class QLineEdit;

namespace ui {
class DataCombo;
}

namespace ledger {

class AccountPair : public QObject {
    Q_OBJECT
public:
    enum class NumberRead {
        Trimmed,       // the box's trimmed text must spell the number
        LeadingNumber, // the number the text begins with
    };
    struct Options {
        int searchNature = 2;          // the search lists' nature: 1 group accounts, else postable ones
        bool numberSearchByNo = false; // F1 in the number box opens the number list (else the title list)
        NumberRead numberRead = NumberRead::Trimmed;
    };
    AccountPair(QLineEdit* number, ui::DataCombo* title, Options options, QObject* parent);

    // The chosen account, 0 when none.
    db::AccountNo chosen() const;
    // Puts the chosen list item's number into the box, or empties it.
    void numberFromTitle();

Q_SIGNALS:
    // Enter in the number box: the form moves the focus on.
    void numberEntered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void numberTyped(const QString& text);
    QString searchAccount(bool numberList) const;

    QLineEdit* m_number;
    ui::DataCombo* m_title;
    Options m_options;
};

} // namespace ledger
