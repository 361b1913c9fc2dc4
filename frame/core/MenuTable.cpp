/*
 * Holds the program's main menu as one flat table of rows and answers questions about it. A row's
 * level gives its depth and its position gives its parent, from which menuTree() builds the nested
 * items. menuCommands() and menuCommand() return the rows that do something, tied to the tree's
 * items by their key. formFor() turns such a command into the one form to open, asking the
 * settings where a row offers two, and formsOf() lists the forms it could open.
 */
#include "frame/core/MenuTable.h"

#include <array>

namespace frame {

namespace {

// One menu row. The texts are const char* so that the table can be a compile-time constant. The
// builder functions below fill the members by position, so a new or moved member has to be
// followed in each of them.
struct Row {
    int level; // 1 a top-level menu, 2 its item, 3 an item of a submenu
    const char* caption;
    // Ties a shown item to its command. A row without an action can leave it empty, as the
    // "Products Information" submenu does.
    const char* key;
    const char* shortcut;
    bool bold;
    bool separator;
    // None marks a row that only heads a menu or draws a line; the command functions pass over
    // such rows.
    MenuAction action;
    // In a row with a choice, this is the form opened when the setting does not match.
    const char* form;
    // Fixed means that `form` alone counts, and the two members below stay empty.
    FormChoice choice;
    // Compared with the setting exactly, case and blanks included.
    const char* choiceValue;
    const char* choiceForm;
};

// Names for the `bold` argument, so that a table row reads as words where a bare true or false
// would say little.
constexpr bool Bold = true;
constexpr bool Plain = false;

// Starts a new branch: the rows after it, down to the next top(), belong to this menu.
constexpr Row top(const char* caption, const char* key) {
    return {1, caption, key, "", Bold, false, MenuAction::None, "", FormChoice::Fixed, "", ""};
}
// `level` is the submenu's own; its items follow directly with level + 1. The next row that is no
// deeper than the submenu ends it.
constexpr Row submenu(int level, const char* caption, const char* key, bool bold) {
    return {level, caption, key, "", bold, false, MenuAction::None, "", FormChoice::Fixed, "", ""};
}
// A separator has a key but no caption and no action, so it appears in the tree and never among
// the commands.
constexpr Row line(int level, const char* key) {
    return {level, "", key, "", Plain, true, MenuAction::None, "", FormChoice::Fixed, "", ""};
}
constexpr Row form(int level, const char* caption, const char* key, const char* shortcut, bool bold,
                   const char* formName) {
    return {level,    caption,           key, shortcut, bold, false, MenuAction::OpenForm,
            formName, FormChoice::Fixed, "",  ""};
}
// Opens whenEqual when the setting holds value exactly, otherwise otherwise.
constexpr Row chosen(int level, const char* caption, const char* key, const char* shortcut, bool bold,
                     FormChoice choice, const char* value, const char* whenEqual, const char* otherwise) {
    // The arguments change places here: `otherwise` goes into form and whenEqual into choiceForm.
    // An empty or unknown setting therefore opens the `otherwise` form.
    return {level,     caption, key,   shortcut, bold, false, MenuAction::OpenForm,
            otherwise, choice,  value, whenEqual};
}
constexpr Row command(int level, const char* caption, const char* key, const char* shortcut, bool bold,
                      MenuAction action) {
    // No form is named, so formFor() answers an empty text for such a row and the caller has to go
    // by `action`.
    return {level, caption, key, shortcut, bold, false, action, "", FormChoice::Fixed, "", ""};
}

// clang-format off
constexpr std::array kRows{
    top("&General", "mnu_General"),
    form(2, "Chart of Accounts", "mnuAccCOA", "Ctrl+E", Bold, "frm_HirearichalChartofAccounts"),
    chosen(2, "Account Opening Balances", "mnuAccOpening", "", Plain,
           FormChoice::OpeningStyle, "Style-1", "frm_AccountsOpening", "frm_AccOpening"),
    line(2, "mnuGeneralLine0"),
    form(2, "Regions Information", "mnuGeneralRegion", "", Plain, "frm_RegionInfo"),
    form(2, "Areas Information", "mnuGeneralArea", "", Plain, "frm_AreaInfo"),
    form(2, "Sectors Information", "mnuGeneralSectors", "", Bold, "frm_SectorInfo"),
    line(2, "mnuGeneralLine1"),
    form(2, "Party Types Information", "mnuAccPayables", "", Plain, "frm_PartyTypeInfo"),
    form(2, "Parties Information", "mnuAccReceiveables", "Ctrl+P", Bold, "frm_PartiesInfo"),
    line(2, "mnuGeneralLine2"),
    form(2, "Transporters Information", "mnuGeneralTransporters", "", Plain, "frm_CarrierInfo"),
    line(2, "mnuGeneralLine3"),
    submenu(2, "Products Information", "", Bold),
    form(3, "Units Information", "mnuGeneralUnitsInfo", "", Plain, "frm_UnitsInformation"),
    form(3, "Unit Categories Information", "mnuGeneralUnitCategories", "", Plain, "frm_UnitCategories"),
    line(3, "mnuProductsLine0"),
    form(3, "Category Information", "mnuGeneralCategoryInfo", "", Plain, "frm_CategoryInfo"),
    line(3, "mnuProductsLine1"),
    form(3, "Products Information", "mnuGeneralProducts", "Ctrl+I", Bold, "frm_Product"),
    form(2, "Stock Opening Balances", "mnuInvStockOpening", "Ctrl+O", Plain, "frm_StockOpening"),
    form(2, "Business Units Information", "mnuGeneralBusinessUnits", "", Plain, "frm_BusinessUnitInfo"),
    line(2, "mnuGeneralLine4"),
    command(2, "Log Off", "mnuGeneral_Logoff", "Ctrl+L", Plain, MenuAction::LogOff),
    command(2, "Shut Down", "mnu_General_ShutDown", "Ctrl+W", Plain, MenuAction::ShutDown),

    top("Inventory", "mnuInvSystem"),
    chosen(2, "Purchase Voucher", "mnuInvPurchase", "F7", Bold,
           FormChoice::PurchaseVoucher, "Style-2", "frm_PurchaseStyle2", "frm_PurchaseStyle1"),
    line(2, "mnuInvLine0"),
    chosen(2, "Sales Voucher", "mnuInvSales", "F8", Bold,
           FormChoice::SalesVoucher, "Style-2", "frm_SalesStyle2", "frm_SalesStyle1"),
    line(2, "mnuInvLine1"),
    form(2, "Stock In Out Voucher", "mnuStockInOut", "F9", Plain, "frm_StockInOut"),
    line(2, "mnuInvLine2"),
    form(2, "Daily Purchase Sales Summary", "mnuInvDPSS", "F11", Bold, "frm_DPS"),
    line(2, "mnuInvLine3"),
    form(2, "Daily Sales Summary (DSR)", "mnuInvDSR", "F12", Bold, "frm_DSR"),
    line(2, "mnuInvLine4"),
    form(2, "Supplier Bejak Bill", "mnuBejakBill", "Shift+F12", Plain, "frm_BejakBill"),

    top("Accounts", "mnuAccounts"),
    form(2, "Cash Payment Voucher", "mnuAccCPV", "F2", Bold, "frm_CashPaymentVoucher"),
    form(2, "Bank Payment Voucher", "mnuAccBPV", "Shift+F2", Plain, "frm_BankPaymentVoucher"),
    line(2, "mnuAccLine0"),
    form(2, "Cash Receipt Voucher", "mnuAccCRV", "F3", Bold, "frm_CashReceiptVoucher"),
    form(2, "Bank Receipt Voucher", "mnuAccBRV", "Shift+F3", Plain, "frm_BankReceiptVoucher"),
    line(2, "mnuAccLine1"),
    form(2, "Journal Voucher", "mnuAccJV", "F5", Plain, "frm_JournalVoucher"),

    top("Account Reports", "mnuAccountsRpts"),
    form(2, "Chart Of Accounts", "mnuRptAcc_COA", "", Plain, "frm_rpt_COA"),
    line(2, "mnuRptsAccLine0"),
    form(2, "Cash Book / Day Book", "mnuRptAcc_CashBook", "Ctrl+Shift+D", Bold, "frm_rpt_DayBookReport"),
    line(2, "mnuRptsAccLine1"),
    form(2, "Accounts Ledger Report ", "mnuRptAcc_AccLedgerPartyWise", "Ctrl+Shift+L", Bold,
         "frm_rpt_AccountLedgerReport"),
    line(2, "mnuRptsAccLine2"),
    form(2, "Daily Vouchers Report", "mnuRptAcc_DailyVouchers", "", Plain, "frm_rpt_DailyVouchersReport"),
    form(2, "Transaction Book", "mnuRptAcc_TransactionBook", "", Plain, "frm_rpt_DailyTransactionsReport"),
    line(2, "mnuRptsAccLine3"),
    form(2, "Trial Balance", "mnuRptAcc_TrialBalance", "Ctrl+T", Bold, "frm_rpt_TrialBalanceReport"),
    form(2, "Selected Trial Balance", "mnuRptAcc_SelectedTrial", "Ctrl+Shift+T", Plain,
         "frm_rpt_SubSidiarySheetReport"),
    line(2, "mnuRptsAccLine4"),
    form(2, "Balance Sheet", "mnuRptAcc_BalanceSheet", "Ctrl+Shift+B", Bold, "frm_rpt_BalanceSheetReport"),
    line(2, "mnuRptsAccLine5"),
    form(2, "Parties Current Balances Report", "mnuAccReportPartyWiseCurrentBalance", "Ctrl+Shift+P", Bold,
         "frm_rpt_PartyWiseEndingBalanceReport"),
    line(2, "mnuRptsAccLine6"),
    form(2, "General Account Current Balance Report", "mnuAccRptGeneralAccBalanceReport", "Ctrl+Shift+G",
         Plain, "frm_rpt_ParentAccountReport"),

    top("System Reports", "mnuMiscReport"),
    submenu(2, "General Informations Report", "mnuMiscGeneralReport", Plain),
    form(3, "Regions / Area / Sectors Report", "mnuMiscGeneralRASReport", "", Plain, "frm_Rpt_RegionVsAreaReport"),
    line(3, "mnuRptsGenLine0"),
    form(3, "Parties Information Report", "mnumiscGeneralParties", "", Bold, "frm_Rpt_PartiesReport"),
    line(3, "mnuRptsGenLine1"),
    form(3, "Transporters Information", "mnuMiscGeneralTransporters", "", Plain, "frm_rpt_Transporter"),
    line(2, "mnuRptsLine0"),
    submenu(2, "Party Wise Reports", "mnuMiscPartyWiseReports", Bold),
    form(3, "Parties Summraize Ledger Report", "mnuMiscPartyPaymentReceiptsLedger", "", Plain,
         "frm_rpt_PartyWiseLedgerReport"),
    line(3, "mnuRptsPartyLine0"),
    form(3, "Parties Out Standings Balance Report", "mnuMiscPartyWiseOutStandings", "", Bold,
         "frm_rpt_PartyWiseOutStandingsReport"),
    line(3, "mnuRptsPartyLine1"),
    form(3, "Parties Sales Purchase Bills Report", "mnuSalesPWBilsReport", "", Plain,
         "frm_rpt_PartyWiseDailyBillsReport"),
    line(2, "mnuRptsLine1"),
    submenu(2, "Purchase And Sales Reports", "mnuMisDailyReports", Plain),
    form(3, "Purchases And Sales Summary Report", "mnuDailyActivitReportsMallRokker", "Ctrl+Shift+S", Bold,
         "frm_rpt_MallRokkerReport"),
    line(3, "mnuRptsPSLine0"),
    form(3, "Product Purchases And Sales Report", "mnuProductWiseDailySalesPurchase", "", Plain,
         "frm_rpt_ProductSalePurchaseReport"),
    line(2, "mnuRptsLine2"),
    submenu(2, "Products Stock Reports", "mnuMiscProductWise", Bold),
    form(3, "Product Wise Stock Report", "mnuProductwiseDPLedger", "Alt+Ctrl+P", Plain,
         "frm_rpt_ProductLedgerReport"),
    line(3, "mnuRptsStkLine0"),
    form(3, "All Products Stock Report", "mnuProudctWiseStockReport", "Alt+Ctrl+S", Bold,
         "frm_rpt_ProductWiseStockReport"),
    line(3, "mnuRptsStkLine1"),
    form(3, "Product Wise Purchase Sales Report", "mnuRptPartyWisePurchase", "", Plain,
         "frm_rpt_PartyWisePurchaseReport"),

    top("Utilities", "mnuUtiltities"),
    form(2, "Daily Date Closing", "mnuUtil_Daily", "Ctrl+D", Bold, "FrmDailyClosing"),
    line(2, "mnuUtilLine0"),
    submenu(2, "BackUp Management", "mnuToolsBackUp", Plain),
    form(3, "Daily Backup", "mnuUtilBackupDatabase", "Ctrl+B", Bold, "frm_BackUpDB"),
    line(3, "mnuBackupLine0"),
    form(3, "Restore Database", "mnuUtilRestoreDatabase", "", Plain, "frm_RestoreDB"),
    line(2, "mnuUtilLine1"),
    submenu(2, "Securities Management", "mnuUtilSecurityManagement", Plain),
    command(3, "Change Password", "mnuSecurityChangePassword", "", Bold, MenuAction::ChangePassword),
    line(3, "mnuSecLine0"),
    form(3, "Employees Information", "mnuSecurityEmployeeInfo", "", Plain, "frm_EmployeesInfo"),
    line(3, "mnuSecLine1"),
    command(3, "Groups Management", "mnuSecurityGroupsManagement", "", Bold, MenuAction::GroupsManagement),
    line(3, "mnuSecLine2"),
    command(3, "Users Management", "mnuSecurityLoginInfo", "", Plain, MenuAction::UsersManagement),
    line(2, "mnuUtilLine2"),
    form(2, "Modify Back Date Vouchers", "mnuModifyBackDateVouchers", "Ctrl+Shift+M", Bold,
         "frm_InventoryDateChange"),
    line(2, "mnuUtilLine3"),
    form(2, "Transaction Date Change", "mnuTransDateChange", "", Plain, "frm_AccountDateChange"),
    line(2, "mnuUtilLine4"),
    form(2, "Transfer Account Data", "mnuTransferAccData", "Ctrl+Shift+R", Bold, "frm_AccountTransferData"),
    line(2, "mnuUtilLine5"),
    form(2, "Session Information", "mnuUtil_Session", "", Plain, "frm_SessionClosing"),
    line(2, "mnuUtilLine6"),
    form(2, "Company Informations", "mnuUtil_Company", "", Plain, "frmCompanyInfo"),
    form(2, "Application Configuration", "mnuUtilApplications", "Ctrl+Shift+U", Bold,
         "frm_ApplicationConfiguration"),

    top("Window", "mnuwin"),
    command(2, "Cascade", "mnwincascade", "", Plain, MenuAction::Cascade),
    command(2, "Tile Horizontal", "mnuwinhorizontal", "", Plain, MenuAction::TileHorizontal),
    command(2, "Tile Vertical", "mnuwinvertical", "", Plain, MenuAction::TileVertical),
    command(2, "Arrange Icons", "mnuwinArrange", "", Plain, MenuAction::ArrangeIcons),
    command(2, "New Window", "mnuWinNew", "", Plain, MenuAction::VersionMessage),
    line(2, "mnuWinLine0"),
    command(2, "About This Product", "mnuUtil_frmAbout", "", Bold, MenuAction::About),
    line(2, "mnuWinLine1"),
    form(2, "Updation Of Inventroy Description", "mnuHelpInventoryDescriptionPatch", "", Plain,
         "frm_InventroyRemarksUpdation"),
    form(2, "Posting Inventory Auto Accounts Transactions", "mnuHelpInventoryPatch", "", Plain,
         "frm_AccountsPostingInventroyPatch"),
};
// clang-format on

QString text(const char* s) {
    // The table's literals are read as UTF-8, so a caption may hold letters beyond ASCII if the
    // source is saved that way.
    return QString::fromUtf8(s);
}

MenuCommand commandOf(const Row& row) {
    MenuCommand c;
    c.key = text(row.key);
    c.action = row.action;
    c.form = text(row.form);
    c.choice = row.choice;
    c.choiceValue = text(row.choiceValue);
    c.choiceForm = text(row.choiceForm);
    return c;
}

// There is no default case, so a compiler that warns about unhandled enum values points here when
// a FormChoice is added. Without its own case a new choice would read as an empty setting.
QString settingOf(FormChoice choice, const AppSettingsRecord& settings) {
    switch (choice) {
    case FormChoice::OpeningStyle:
        return settings.DefaultOpeiningPrintStyle;
    case FormChoice::PurchaseVoucher:
        return settings.DefaultPurchaseVoucher;
    case FormChoice::SalesVoucher:
        return settings.DefaultSalesVoucher;
    case FormChoice::Fixed:
        break;
    }
    return {};
}

} // namespace

// Built anew at each call in one pass, with siblings in table order, so a caller may change its
// copy without touching the table.
QList<menu::SmartItem> menuTree() {
    QList<menu::SmartItem> tree;
    for (const Row& row : kRows) {
        menu::SmartItem item;
        item.caption = text(row.caption);
        item.key = text(row.key);
        item.shortcut = text(row.shortcut);
        item.bold = row.bold;
        item.separator = row.separator;
        // Each row hangs under the last item one level up.
        QList<menu::SmartItem>* siblings = &tree;
        // Steps down once for each level below the first. "Units Information" (3) goes to the last
        // menu, "&General", then to its last item, "Products Information", and lands in that
        // submenu's list; "Stock Opening Balances" (2) later steps once and is back under
        // "&General". last() needs an item to be there, so the first row must have level 1 and a
        // level may rise by only one from row to row.
        for (int level = 1; level < row.level; ++level)
            siblings = &siblings->last().subItems;
        // The pointer is worked out afresh for each row, because an append can move the items it
        // led through.
        siblings->append(item);
    }
    return tree;
}

// Gives the commands as a flat list in table order, whichever menu they sit in. Headings and
// separators fall out because their action is None.
QList<MenuCommand> menuCommands() {
    QList<MenuCommand> out;
    for (const Row& row : kRows)
        if (row.action != MenuAction::None)
            out << commandOf(row);
    return out;
}

// Searches from the top, and the first acting row with exactly this key answers. A submenu or
// separator is not found even by its own key.
MenuCommand menuCommand(const QString& key) {
    for (const Row& row : kRows)
        if (row.action != MenuAction::None && text(row.key) == key)
            return commandOf(row);
    // An unknown key gives a command that holds just the key, with the rest at MenuCommand's
    // defaults, so the caller can still say which key it was.
    MenuCommand none;
    none.key = key;
    return none;
}

// An empty answer means that the command opens no form. Nothing is remembered between calls: each
// one answers by the settings handed to it.
QString formFor(const MenuCommand& command, const AppSettingsRecord& settings) {
    if (command.action != MenuAction::OpenForm)
        return {};
    // For "Purchase Voucher" the setting "Style-2" gives frm_PurchaseStyle2, while "Style-1",
    // "style-2" or an empty one falls through to frm_PurchaseStyle1. "Account Opening Balances" is
    // the other way round, with "Style-1" as the value that picks choiceForm.
    if (command.choice != FormChoice::Fixed && settingOf(command.choice, settings) == command.choiceValue)
        return command.choiceForm;
    return command.form;
}

// Asks no settings: where formFor() picks one form, this lists both, the choice form first. "Sales
// Voucher" gives frm_SalesStyle2 and frm_SalesStyle1, "Journal Voucher" just frm_JournalVoucher,
// and "Log Off" an empty list.
QStringList formsOf(const MenuCommand& command) {
    QStringList out;
    if (command.action != MenuAction::OpenForm)
        return out;
    // Without this test a Fixed row would add an empty form name to the list.
    if (command.choice != FormChoice::Fixed)
        out << command.choiceForm;
    out << command.form;
    return out;
}

} // namespace frame
