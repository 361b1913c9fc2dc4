/*
 * Fills the global AppSettings record from five tables, with one query and one loader for each.
 * LoadApplicationSettings runs the loaders in turn on the same record; the cash party id set by
 * the first selects the row that the last one reads. For gen_AppConfig and CompanyInfo, arrays
 * pair a column name with a pointer to the record's field, so a loop copies a whole group. A query
 * without rows sets fallback values. In a row that exists, a null column leaves its field as it
 * was, except for the accounts and the two integer settings, which become 0.
 */
#include "frame/core/AppSettings.h"

#include "platform/db/Clock.h"
#include "platform/db/Recordset.h"

namespace frame {

// Until the first load the fields hold the initial values from the header: 0, false, empty texts
// and null dates.
AppSettingsRecord AppSettings;

namespace {

using Record = AppSettingsRecord;

// The gen_AppConfig columns carry the fields' names; the third value applies when the table has no row.
struct AccountColumn {
    const char* name;
    db::AccountNo Record::*field;
    // Applies only when there is no row. With a row whose Cash column is null, Cash becomes 0, not
    // 120001.
    db::AccountNo whenNoRow;
};
struct FlagColumn {
    const char* name;
    bool Record::*field;
};
struct IntegerColumn {
    const char* name;
    int Record::*field;
    int whenNoRow;
};
struct StringColumn {
    const char* name;
    QString Record::*field;
};

// Each name is looked up in the row as text at run time, so the compiler does not catch a misspelt
// column. A new account setting needs a field in the record and a line here; both account loops in
// loadAppConfig then cover it.
const AccountColumn kAccountColumns[] = {
    {"Cash", &Record::Cash, 120001},
    {"BankAccount", &Record::BankAccount, 120000},
    {"BardanaAccount", &Record::BardanaAccount, 0},
    {"CommissionAccount", &Record::CommissionAccount, 0},
    {"StockAccount", &Record::StockAccount, 0},
    {"TulaiAccount", &Record::TulaiAccount, 0},
    {"DiscountAccount", &Record::DiscountAccount, 0},
    {"InventoryExpenseAccount", &Record::InventoryExpenseAccount, 0},
    {"KrayaAccount", &Record::KrayaAccount, 0},
    {"UtraiAccount", &Record::UtraiAccount, 0},
    {"MasjidFundAccount", &Record::MasjidFundAccount, 0},
    {"DlaliAccount", &Record::DlaliAccount, 0},
    {"MunshianaAccount", &Record::MunshianaAccount, 0},
    {"TelephoneAccount", &Record::TelephoneAccount, 0},
    {"DaraAccount", &Record::DaraAccount, 0},
    {"BrokeryAccount", &Record::BrokeryAccount, 0},
    {"BhrtiAccount", &Record::BhrtiAccount, 0},
    {"LoadingAccount", &Record::LoadingAccount, 0},
    {"SvKrayaAccount", &Record::SvKrayaAccount, 0},
};

const FlagColumn kFlagColumns[] = {
    {"ShowBUTitleAsCompanyName", &Record::ShowBUTitleAsCompanyName},
    {"AutoPrint", &Record::AutoPrint},
    {"AutoPrintSales", &Record::AutoPrintSales},
    {"AllowDuplicateInAccountsVouchers", &Record::AllowDuplicateInAccountsVouchers},
    {"AllowDuplicateInSystemVouchers", &Record::AllowDuplicateInSystemVouchers},
    {"AutoProductPurchaseVoucherPost", &Record::AutoProductPurchaseVoucherPost},
    {"UseDailyClosingMethod4InvVouchers", &Record::UseDailyClosingMethod4InvVouchers},
    {"UsePartyCodeSectorBase", &Record::UsePartyCodeSectorBase},
};

// CashBusinessUnitID keeps two cases apart: 1 when the table is empty, 0 when the row exists but
// the column is null.
const IntegerColumn kIntegerColumns[] = {
    {"CashPartyID", &Record::CashPartyID, 0},
    {"CashBusinessUnitID", &Record::CashBusinessUnitID, 1},
};

// The spelling of each text, such as "Opeining", has to match the database column, so it cannot be
// changed here alone.
const StringColumn kStyleColumns[] = {
    {"DefaultOpeiningPrintStyle", &Record::DefaultOpeiningPrintStyle},
    {"DefaultPurchasePrintStyle", &Record::DefaultPurchasePrintStyle},
    {"DefaultSalesPrintStyle", &Record::DefaultSalesPrintStyle},
    {"DefaultDSRPrintStyle", &Record::DefaultDSRPrintStyle},
    {"DefaultStockOpeiningPrintStyle", &Record::DefaultStockOpeiningPrintStyle},
    {"DefaultPurchaseVoucher", &Record::DefaultPurchaseVoucher},
    {"DefaultSalesVoucher", &Record::DefaultSalesVoucher},
    {"DefaultDSRVoucher", &Record::DefaultDSRVoucher},
};

const QString kDefaultStyle = QStringLiteral("Style-1");

QString name(const char* column) {
    return QLatin1String(column);
}

void loadAppConfig(Record& s) {
    const db::Recordset rs = db::Recordset::open(QStringLiteral("SELECT * FROM gen_AppConfig"));
    if (rs.recordCount() < 1) {
        for (const auto& c : kAccountColumns)
            s.*c.field = c.whenNoRow;
        for (const auto& c : kFlagColumns)
            s.*c.field = false;
        for (const auto& c : kIntegerColumns)
            s.*c.field = c.whenNoRow;
        for (const auto& c : kStyleColumns)
            s.*c.field = kDefaultStyle;
        return;
    }
    // An account, the cash party or the cash business unit cleared on the configuration form means
    // "none" at once, not "keep the value read before".
    for (const auto& c : kAccountColumns)
        s.*c.field = rs.isNull(name(c.name)) ? 0 : rs.integer(name(c.name));
    // Unlike the accounts above, a null flag or style keeps the value of the previous load; on the
    // first load that is false or an empty text, not "Style-1".
    for (const auto& c : kFlagColumns)
        if (!rs.isNull(name(c.name)))
            s.*c.field = rs.flag(name(c.name));
    for (const auto& c : kIntegerColumns)
        s.*c.field = rs.isNull(name(c.name)) ? 0 : static_cast<int>(rs.integer(name(c.name)));
    for (const auto& c : kStyleColumns)
        if (!rs.isNull(name(c.name)))
            s.*c.field = rs.text(name(c.name));
}

void loadSession(Record& s, const QDate& today) {
    const db::Recordset rs =
        db::Recordset::open(QStringLiteral("SELECT * FROM SessionInfo WHERE CurrentSession = 1 "));
    if (rs.recordCount() < 1) {
        s.SessionID = 1;
        // With today in March 2024 and no current session this gives "2024 - 2025", while
        // SessionFrom becomes today itself, not the first day of a year.
        s.SessionTitle = QStringLiteral("%1 - %2").arg(today.year()).arg(today.year() + 1);
        s.SessionFrom = today;
        return;
    }
    if (!rs.isNull(QStringLiteral("SessionID")))
        s.SessionID = static_cast<int>(rs.integer(QStringLiteral("SessionID")));
    if (!rs.isNull(QStringLiteral("SessionTitle")))
        s.SessionTitle = rs.text(QStringLiteral("SessionTitle"));
    if (!rs.isNull(QStringLiteral("SessionFrom")))
        s.SessionFrom = rs.date(QStringLiteral("SessionFrom"));
}

void loadWorkingDate(Record& s, const QDate& today) {
    const db::Recordset rs =
        db::Recordset::open(QStringLiteral("SELECT * FROM DailyBalances WHERE CurrentDate = 1 "));
    if (rs.recordCount() < 1) {
        s.DailyBalancesID = 1;
        s.WorkingDate = today;
        return;
    }
    if (!rs.isNull(QStringLiteral("DailyBalancesID")))
        s.DailyBalancesID = rs.integer(QStringLiteral("DailyBalancesID"));
    if (!rs.isNull(QStringLiteral("DailyDate")))
        s.WorkingDate = rs.date(QStringLiteral("DailyDate"));
}

void loadCompany(Record& s) {
    const db::Recordset rs = db::Recordset::open(QStringLiteral("SELECT * FROM CompanyInfo"));
    if (rs.recordCount() < 1) {
        // The Urdu texts keep what they had.
        s.CompanyName.clear();
        s.LetterHeadFooter.clear();
        return;
    }
    const StringColumn columns[] = {
        {"CompanyName", &Record::CompanyName},
        {"CompanyNameUrdu", &Record::CompanyNameUrdu},
        {"LetterHeadFooter", &Record::LetterHeadFooter},
        {"LetterHeadFooterUrdu", &Record::LetterHeadFooterUrdu},
    };
    for (const auto& c : columns)
        if (!rs.isNull(name(c.name)))
            s.*c.field = rs.text(name(c.name));
}

// Needs CashPartyID as loadAppConfig has just set it. When no party has that id, the account
// number becomes 0.
void loadCashPartyAccount(Record& s) {
    const db::Recordset rs = db::Recordset::open(
        QStringLiteral("SELECT * FROM gen_PartiesInfo WHERE PartyID = ?"), {s.CashPartyID});
    if (rs.recordCount() < 1) {
        s.CashPartyAccountNo = 0;
        return;
    }
    if (!rs.isNull(QStringLiteral("AccountNo")))
        s.CashPartyAccountNo = rs.integer(QStringLiteral("AccountNo"));
}

} // namespace

// The clock is read once so that the session and working date fallbacks agree even if midnight
// passes between the queries. loadAppConfig has to run before loadCashPartyAccount. Fields are
// written in place, so an error thrown half way leaves the groups already loaded with new values
// and the later ones as before.
void LoadApplicationSettings() {
    const QDate today = db::clock::today();
    loadAppConfig(AppSettings);
    loadSession(AppSettings, today);
    loadWorkingDate(AppSettings, today);
    loadCompany(AppSettings);
    loadCashPartyAccount(AppSettings);
}

} // namespace frame
