/*
 * Builds the required-value lists of the four catalogue tables. Each entry pairs a column with the
 * kind of value it needs, the message and title of its refusal, and the name of the control that
 * takes the focus. The table specs of the category and product windows carry these lists, and
 * their constructors also ask for single entries by column name, so a renamed column has to change
 * in both places.
 */
#include "products/core/MasterRules.h"

namespace products {

namespace {

using frame::Required;

// A function pointer carries no default arguments, so a call through it has to spell out all five.
constexpr auto rule = &frame::requiredValue;
constexpr const char* kSave = "Save Validation";

} // namespace

QList<frame::RequiredValue> unitCategoryRequired() {
    return {
        rule("UnitCategory", Required::Text, " Please Enter The Unit Category Title ", kSave, "txt_Name")};
}

QList<frame::RequiredValue> categoryRequired() {
    return {rule("CategoryCode", Required::Key, " Please Enter The Category Code ", kSave, "txt_Code"),
            rule("CategoryTitle", Required::Text, " Please Enter The Category Title ", kSave, "txt_Title")};
}

QList<frame::RequiredValue> unitRequired() {
    // The units window asks for its title in the category's words.
    return {rule("UnitTitle", Required::Text, " Please Enter The Category Title ", kSave, "txt_Title"),
            rule("UnitCategoryId", Required::Key, "Please Select a Valid Unit Category",
                 "Repetation Discouraged", "dbc_Group")};
}

QList<frame::RequiredValue> productRequired() {
    return {rule("CategoryID", Required::Key, " Please Select The Category ", kSave, "dbc_Category"),
            rule("UnitID", Required::Key, " Please Select The Unit Title ", kSave, "dbc_Unit"),
            rule("ProductCode", Required::Key, " Please Enter The Product Code ", kSave, "txt_Code"),
            rule("ProductTitle", Required::Text, " Please Enter The Product Title ", kSave, "txt_Title"),
            rule("AssociatedAccouunt", Required::Key,
                 "Please Select a Proper Account No for This Product....", "Saving Validation",
                 "txt_AccountNo")};
}

} // namespace products
