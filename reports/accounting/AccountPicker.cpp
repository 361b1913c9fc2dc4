/*
 * Builds the two linked controls with which a report window chooses an account, and loads the
 * titles they offer. makeAccountPicker creates the number box and the title list and gives them to
 * a code picker, with callbacks that turn typed text into an account, turn an account back into
 * its number, and open the search windows. fillAccounts is a separate step, so a form can build
 * the picker in its constructor and run the query later.
 */
#include "reports/accounting/AccountPicker.h"

#include "frame/SearchLists.h"
#include "ledger/core/LedgerServices.h"
#include "platform/ui/DataCombo.h"
#include "reports/core/Criteria.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace reports::accounting {

frame::CodePicker* makeAccountPicker(QWidget* form, bool general, QWidget* next) {
    auto* number = new QLineEdit(form);
    number->setObjectName(QStringLiteral("txt_AccountNo"));
    number->setAlignment(Qt::AlignCenter);
    // The limit counts the decimal point too: with a point, at most nine digits fit.
    number->setMaxLength(10);
    // A number, with at most one decimal point: nothing else can be typed.
    number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]*\\.?[0-9]*$")), number));
    auto* title = new ui::DataCombo(form);
    title->setObjectName(QStringLiteral("dbc_AccountTitle"));

    // The search callbacks copy this number, because they run long after this function has
    // returned.
    const int nature = general ? 1 : 0;
    frame::CodePicker::Spec spec;
    // FindAccountNo returning 0 counts as no match, so the picker receives nullopt and not an
    // account numbered 0.
    spec.keyOf = [](const QString& typed) -> std::optional<qint64> {
        const db::AccountNo found = ledger::FindAccountNo(typed.trimmed());
        return found != 0 ? std::optional<qint64>(found) : std::nullopt;
    };
    spec.codeOf = [](qint64 account) { return ledger::GetAccountNo(account); };
    spec.codeSearch = [nature] { frame::SearchAccountNo(nature, {}, false, {}); };
    spec.listSearch = [nature] { frame::SearchAccountTitle(nature, {}, false, {}); };
    spec.follow = frame::CodePicker::Follow::ListFocused;
    spec.enter = frame::CodePicker::Enter::Route;
    spec.afterCodeSearch = frame::CodePicker::Then::Route;
    spec.afterListSearch = frame::CodePicker::Then::Next;
    spec.leave = frame::CodePicker::Leave::Reset;
    spec.next = next;
    return new frame::CodePicker(number, title, std::move(spec), form);
}

void fillAccounts(frame::CodePicker* picker, const Statement& query) {
    picker->fill(query.text, query.params, QStringLiteral("AccountTitle"), QStringLiteral("AccountNo"));
}

} // namespace reports::accounting
