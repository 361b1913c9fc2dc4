#pragma once
// The account tools' number box and title list on the code picker: numbers looked up in the
// chart, F1 opening the account search lists of a nature.
#include "frame/CodePicker.h"

namespace ledger {

struct AccountPairOptions {
    int searchNature = 2; // the search lists' nature: 1 group accounts, else postable ones
    bool numberSearchByNo =
        false; // F1 in the number box opens the number list and moves on (else the title list)
    bool leadingNumber = false; // the number box is read for the number it begins with (else trimmed)
    QWidget* next = nullptr;    // Enter on a number that names an account goes there, else to the list
};

frame::CodePicker* accountPair(QLineEdit* number, ui::DataCombo* title, const AccountPairOptions& options,
                               QObject* parent);

} // namespace ledger
