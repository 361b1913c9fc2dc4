#pragma once
// The lists the document windows fill and search alike (parties, salesmen, products): their rows,
// and the search lists behind their code boxes, for a code box paired with its list by hand as for
// one on the frame's code picker.
#include "frame/CodePicker.h"

#include <initializer_list>

class QLineEdit;

namespace ui {
class DataCombo;
}

namespace documents {

// Every current party into each list, its first row chosen; `codeBox`, when given, shows the first
// list's code.
void fillParties(std::initializer_list<ui::DataCombo*> lists, QLineEdit* codeBox);
// Every current party but the cash party into each list, none chosen.
void fillOtherParties(std::initializer_list<ui::DataCombo*> lists);
// The salesmen, the first chosen and its code shown.
void fillSalesmen(ui::DataCombo* list, QLineEdit* codeBox);
// The current products, none chosen; the list's signals held meanwhile.
void fillProducts(ui::DataCombo* list);
// The same for a code picker's list: every current party (only of `types`, when any are named) and
// the salesmen, the first chosen through the picker.
void fillParties(frame::CodePicker& picker, const QStringList& types);
void fillSalesmen(frame::CodePicker& picker);
// The current carriers, the first chosen; a code box beside the list is left as it is.
void fillCarriers(ui::DataCombo* list);

// What a code box and its list choose. OtherParty: a party whose name list leaves the cash party out.
enum class Picked { Party, OtherParty, Salesman, Product };

// F1 in an empty code box: the code search list; its choice goes into the box and chooses the row.
void searchCode(Picked kind, QLineEdit* box, ui::DataCombo* list);
// F1 in a list: the name search list; its choice is chosen and its code written into `box` (if any).
void searchName(Picked kind, ui::DataCombo* list, QLineEdit* box);

// The search keys of a code box paired with its list by hand, for a key that is F1 (`f1`) or Enter:
// F1 in the empty code box searches codes, F1 in the list or Enter while it names nothing searches
// names. True when the key was taken, F1 in a code box holding a code included (it does nothing).
bool searchKey(Picked kind, QLineEdit* box, ui::DataCombo* list, const QWidget* control, bool f1);

// A code box paired with its list by hand: a code typed chooses the list's row and, with
// `listWritesCode`, a row the user picks writes its code.
void keepInStep(Picked kind, QLineEdit* box, ui::DataCombo* list, bool listWritesCode = true);

// A code picker's code <-> key lookups and its code and name search lists; the caller sets the rest.
frame::CodePicker::Spec pickerSpec(Picked kind);
// A carrier's code picker: its row written by what the user picks and its signals sent; F1 searches
// the name list only while it names none, and Enter there moves on, chosen or not.
frame::CodePicker::Spec carrierPickerSpec();

} // namespace documents
