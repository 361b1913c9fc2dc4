/*
 * Fills the party, salesman, product and carrier lists from the database and opens the search
 * windows that choose among them. searchOf() is the hub: it turns a Picked kind into a Search
 * record of queries and functions, which the hand-paired functions and pickerSpec() work from. A
 * choice in a code search is a code and goes through the record's find to become a key, while a
 * choice in a name search is bound as the key itself. Carriers stand outside that table, with a
 * fill and a picker spec of their own.
 */
#include "documents/DocumentLists.h"
#include "documents/InvoiceFormHelp.h"

#include "frame/SearchLists.h"
#include "frame/core/AppSettings.h"
#include "frame/core/Lookups.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataCombo.h"

#include <QLineEdit>

namespace documents {

using namespace formhelp;

namespace {

// %1 takes an extra condition that must end in a blank, since ORDER BY follows it directly. An
// empty argument leaves `= 0 ORDER BY`, and the cash party's gives `= 0 AND p.PartyID <> ? ORDER
// BY`. The LEFT JOIN keeps parties that have no type.
const char* const kParties = "SELECT p.PartyID, p.PartyCode, p.PartyTitle, p.Discontinue, t.PartyTypeTitle "
                             "FROM gen_PartiesInfo p LEFT JOIN gen_PartyTypesInfo t "
                             "ON t.PartyTypeID = p.PartyTypeID WHERE p.Discontinue = 0 %1"
                             "ORDER BY p.PartyTitle";

const char* const kSalesmen = "SELECT EmployeeID, EmployeeName FROM Employees WHERE Salesman = 1 "
                              "AND Discontinue = 0 ORDER BY EmployeeName";

void fillPartyLists(std::initializer_list<ui::DataCombo*> lists, bool withCashParty) {
    const db::Recordset parties = withCashParty
                                      ? db::Recordset::open(str(kParties).arg(QString()))
                                      : db::Recordset::open(str(kParties).arg(str("AND p.PartyID <> ? ")),
                                                            {frame::AppSettings.CashPartyID});
    for (ui::DataCombo* list : lists) {
        list->setRows(parties, str("PartyTitle"), str("PartyID"));
        if (withCashParty)
            chooseFirst(list);
        else
            list->setBoundText(QVariant());
    }
}

using Show = void (*)(const QString&, const QVariantList&);

// A kind's search lists; each list finds its columns by the names the search list shows.
struct Search {
    Show code, name;
    const char* codeQuery;
    const char* nameQuery;
    // Tells showNames() that nameQuery has one `?` waiting for the cash party's key; the flag and
    // the placeholder must go together.
    bool nameWithoutCashParty;
    qint64 (*find)(const QString&);
    QString (*codeOf)(qint64);
};

// The query pointers go to string literals, so a copy of the result can be kept in a lambda after
// this returns. Party and OtherParty differ only in the name search: the code search and the code
// lookup still take the cash party for both.
Search searchOf(Picked kind) {
    const char* partyCodes =
        "SELECT PartyCode AS Code, PartyTitle, PartyTypeTitle, PartyID FROM vw_PartiesInfo "
        "WHERE Discontinue = 0";
    switch (kind) {
    case Picked::Party:
    case Picked::OtherParty: {
        const bool other = kind == Picked::OtherParty;
        return {&frame::SearchPartyCode,
                &frame::SearchPartyName,
                partyCodes,
                other ? "SELECT PartyTitle, PartyCode, PartyTypeTitle, PartyID FROM vw_PartiesInfo "
                        "WHERE Discontinue = 0 AND PartyID <> ?"
                      : "SELECT PartyTitle, PartyCode, PartyTypeTitle, PartyID FROM vw_PartiesInfo "
                        "WHERE Discontinue = 0",
                other,
                &frame::GetPartyID,
                &frame::GetPartyCode};
    }
    case Picked::Salesman: {
        const char* salesmen = "SELECT EmployeeCode AS Code, EmployeeName, EmployeeID FROM Employees "
                               "WHERE Discontinue = 0 AND Salesman = 1";
        return {&frame::SearchEmployeeCode, &frame::SearchEmployeeName, salesmen, salesmen, false,
                &frame::GetEmployeeID,      &frame::GetEmployeeCode};
    }
    case Picked::Product:
        break;
    }
    const char* products =
        "SELECT ProductTitle, ProductCode AS Code, UnitTitle, ProductID FROM vw_ProductsInfo "
        "WHERE Discontinue = 0";
    return {&frame::SearchProductCode, &frame::SearchProductTitle, products, products, false,
            &frame::GetProductID,      &frame::GetProductCode};
}

// The cash party's key is read when the search opens, so a spec made earlier still uses the
// current setting.
void showNames(const Search& s) {
    s.name(str(s.nameQuery),
           s.nameWithoutCashParty ? QVariantList{frame::AppSettings.CashPartyID} : QVariantList{});
}

} // namespace

void fillParties(std::initializer_list<ui::DataCombo*> lists, QLineEdit* codeBox) {
    fillPartyLists(lists, true);
    // Reads the first list without a test, so `lists` must hold at least one.
    ui::DataCombo* first = *lists.begin();
    if (codeBox)
        codeBox->setText(chosenKey(first) ? frame::GetPartyCode(*chosenKey(first)) : QString());
}

void fillOtherParties(std::initializer_list<ui::DataCombo*> lists) {
    fillPartyLists(lists, false);
}

void fillSalesmen(ui::DataCombo* list, QLineEdit* codeBox) {
    list->setRows(db::Recordset::open(str(kSalesmen)), str("EmployeeName"), str("EmployeeID"));
    chooseFirst(list);
    codeBox->setText(chosenKey(list) ? frame::GetEmployeeCode(*chosenKey(list)) : QString());
}

void fillProducts(ui::DataCombo* list) {
    // InvoiceForm runs its product handling on this list's currentIndexChanged; the block keeps a
    // refill from setting it off and ends with the function.
    const QSignalBlocker block(list);
    list->setRows(db::Recordset::open(str("SELECT ProductID, ProductTitle FROM gen_ProductsInfo "
                                          "WHERE Discontinue = 0 ORDER BY ProductTitle")),
                  str("ProductTitle"), str("ProductID"));
    list->setBoundText(QVariant());
}

void fillParties(frame::CodePicker& picker, const QStringList& types) {
    // Each type a bound value.
    const QString typed = types.isEmpty()
                              ? QString()
                              : str("AND UPPER(TRIM(t.PartyTypeTitle)) IN (") +
                                    QStringList(types.size(), str("UPPER(?)")).join(str(", ")) + str(") ");
    // Two types give `AND UPPER(TRIM(t.PartyTypeTitle)) IN (UPPER(?), UPPER(?)) `, bound in the
    // same order. Case is ignored, but only the table's side is trimmed, so a type must be named
    // without blanks around it. A party with no type has a null title and drops out once types are
    // named.
    picker.fill(str(kParties).arg(typed), QVariantList(types.begin(), types.end()), str("PartyTitle"),
                str("PartyID"));
    picker.choose(firstKey(picker.list()));
}

void fillSalesmen(frame::CodePicker& picker) {
    picker.fill(str(kSalesmen), {}, str("EmployeeName"), str("EmployeeID"));
    picker.choose(firstKey(picker.list()));
}

void fillCarriers(ui::DataCombo* list) {
    list->setRows(
        db::Recordset::open(str("SELECT TransporterID, CarrierCode, CarrierTitle FROM gen_CarrierInfo "
                                "WHERE Discontinue = 0 ORDER BY CarrierTitle")),
        str("CarrierTitle"), str("TransporterID"));
    chooseFirst(list);
}

void searchCode(Picked kind, QLineEdit* box, ui::DataCombo* list) {
    const Search s = searchOf(kind);
    s.code(str(s.codeQuery), {});
    const QString chosen = searchChoice();
    if (!chosen.isEmpty()) {
        box->setText(chosen);
        // The choice is a code, so its key is looked up here; setText() does not emit textEdited,
        // so the lookup in keepInStep() does not run for it.
        list->setBoundText(s.find(chosen.trimmed()));
    }
}

void searchName(Picked kind, ui::DataCombo* list, QLineEdit* box) {
    const Search s = searchOf(kind);
    showNames(s);
    const QString chosen = searchChoice();
    if (!chosen.isEmpty()) {
        list->setBoundText(chosen);
        // The key is read back from the list, so when the choice leaves no row chosen the code box
        // keeps its text.
        if (const auto k = chosenKey(list); k && box)
            box->setText(s.codeOf(*k));
    }
}

bool searchKey(Picked kind, QLineEdit* box, ui::DataCombo* list, const QWidget* control, bool f1) {
    if (f1 && control == box) {
        if (box->text().trimmed().isEmpty())
            searchCode(kind, box, list);
        return true;
    }
    // Enter in a list with a row chosen fails this test and ends in false, leaving the key to the
    // caller.
    if (control == list && (f1 || !chosenKey(list))) {
        searchName(kind, list, box);
        return true;
    }
    return false;
}

void keepInStep(Picked kind, QLineEdit* box, ui::DataCombo* list, bool listWritesCode) {
    const Search s = searchOf(kind);
    // textEdited comes from the user's typing alone, and activated below from the user's picking,
    // so the two connections do not set each other off. An emptied box clears the list without a
    // lookup.
    QObject::connect(box, &QLineEdit::textEdited, list, [list, find = s.find](const QString& text) {
        const QString code = text.trimmed();
        list->setBoundText(code.isEmpty() ? QVariant() : QVariant(find(code)));
    });
    if (listWritesCode)
        QObject::connect(list, &QComboBox::activated, box, [list, box, codeOf = s.codeOf] {
            const auto key = chosenKey(list);
            box->setText(key ? codeOf(*key) : QString());
        });
}

frame::CodePicker::Spec pickerSpec(Picked kind) {
    const Search s = searchOf(kind);
    frame::CodePicker::Spec spec;
    spec.keyOf = [find = s.find](const QString& typed) -> std::optional<qint64> {
        // The lookup gives a plain number; zero or less counts as not found, so 0 becomes nullopt
        // and 17 stays 17.
        const qint64 key = find(typed.trimmed());
        return key > 0 ? std::optional<qint64>(key) : std::nullopt;
    };
    spec.codeOf = s.codeOf;
    spec.codeSearch = [s] { s.code(str(s.codeQuery), {}); };
    spec.listSearch = [s] { showNames(s); };
    return spec;
}

frame::CodePicker::Spec carrierPickerSpec() {
    // The carrier's search list finds its columns by the names it shows.
    static const QString carriers = str("SELECT CarrierCode AS Code, CarrierTitle, TransporterID "
                                        "FROM gen_CarrierInfo WHERE Discontinue = 0");
    frame::CodePicker::Spec spec;
    spec.keyOf = [](const QString& typed) {
        return frame::foundKey(frame::GetTransporterID(typed.trimmed()));
    };
    spec.codeOf = &frame::GetCarrierCode;
    spec.follow = frame::CodePicker::Follow::Picked;
    spec.listSignals = true;
    spec.codeSearch = [] { frame::SearchTransporterCode(carriers); };
    spec.listSearch = [] { frame::SearchTransporterName(carriers); };
    spec.listSearchOnEnter = false;
    spec.listSearchWhenChosen = false;
    return spec;
}

} // namespace documents
