#pragma once
// The report windows' account: its number typed into txt_AccountNo or its title picked in
// dbc_AccountTitle, kept in step by the code picker; F1 opens the search list of either.
#include "frame/CodePicker.h"

namespace reports {
struct Statement;
}

namespace reports::accounting {

// general: the accounts offered are group accounts (the searches follow); `next` takes the focus
// once an account is chosen.
frame::CodePicker* makeAccountPicker(QWidget* form, bool general, QWidget* next);

// Fills the picker's list from the query's AccountNo and AccountTitle; the box is left as it is.
// Throws db::DbError.
void fillAccounts(frame::CodePicker* picker, const Statement& query);

} // namespace reports::accounting
