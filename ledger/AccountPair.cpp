/*
 * Wires a number box and a title list into one code picker by filling a spec with callbacks, which
 * the picker can run long after this function has returned.
 */
#include "ledger/AccountPair.h"

#include "frame/SearchLists.h"
#include "frame/forms/EntryForm.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"

namespace ledger {

frame::CodePicker* accountPair(QLineEdit* number, ui::DataCombo* title, const AccountPairOptions& options,
                               QObject* parent) {
    frame::CodePicker::Spec spec;
    // The flag is captured by value because `options` is only a reference and may be gone when the
    // callback runs. With it set, text that begins with no number is looked up as "0". A lookup
    // result of zero or less counts as no account.
    spec.keyOf = [leading = options.leadingNumber](const QString& text) -> std::optional<qint64> {
        const QString spelled = leading ? QString::number(db::leadingKey(text).value_or(0)) : text.trimmed();
        const db::AccountNo account = FindAccountNo(spelled);
        return account > 0 ? std::optional<qint64>(account) : std::nullopt;
    };
    spec.codeOf = [](qint64 account) { return GetAccountNo(account); };
    spec.lookupFailed = [](const db::DbError& e) {
        frame::EntryForm::reportDbError(QStringLiteral("The Account could not be Read."), e.message());
    };
    // Copied out for the same reason, so the search callbacks hold their own value.
    const int nature = options.searchNature;
    spec.listSearch = [nature] { frame::SearchAccountTitle(nature, {}, false, {}); };
    if (options.numberSearchByNo) {
        spec.codeSearch = [nature] { frame::SearchAccountNo(nature, {}, false, {}); };
        spec.afterCodeSearch = frame::CodePicker::Then::Route;
    } else {
        spec.codeSearch = spec.listSearch;
    }
    spec.enter = frame::CodePicker::Enter::Route;
    spec.leave = frame::CodePicker::Leave::Clear;
    spec.next = options.next;
    return new frame::CodePicker(number, title, std::move(spec), parent);
}

} // namespace ledger
