#pragma once
// The program-wide settings record that the forms read instead of querying each time.
#include <QDate>
#include <QString>

namespace frame {

struct AppSettingsRecord {
    double Cash = 0;
    double BankAccount = 0;
    double BardanaAccount = 0;
    double CommissionAccount = 0;
    double StockAccount = 0;
    double TulaiAccount = 0;
    double DiscountAccount = 0;
    double InventoryExpenseAccount = 0;
    double KrayaAccount = 0;
    double UtraiAccount = 0;
    double MasjidFundAccount = 0;
    double DlaliAccount = 0;
    double MunshianaAccount = 0;
    double TelephoneAccount = 0;
    double DaraAccount = 0;
    double BrokeryAccount = 0;
    double BhrtiAccount = 0;
    double LoadingAccount = 0;
    double SvKrayaAccount = 0;
    double CashPartyAccountNo = 0;
    double DailyBalancesID = 0;

    bool ShowBUTitleAsCompanyName = false;
    bool AutoPrint = false;
    bool AutoPrintSales = false;
    bool AllowDuplicateInAccountsVouchers = false;
    bool AllowDuplicateInSystemVouchers = false;
    bool AutoProductPurchaseVoucherPost = false;
    bool UseDailyClosingMethod4InvVouchers = false;
    bool UsePartyCodeSectorBase = false;

    int CashPartyID = 0;
    int CashBusinessUnitID = 0;
    int SessionID = 0;

    QString DefaultOpeiningPrintStyle;
    QString DefaultPurchasePrintStyle;
    QString DefaultSalesPrintStyle;
    QString DefaultDSRPrintStyle;
    QString DefaultStockOpeiningPrintStyle;
    QString DefaultPurchaseVoucher;
    QString DefaultSalesVoucher;
    QString DefaultDSRVoucher;

    QString CompanyName;
    QString CompanyNameUrdu;
    QString LetterHeadFooter;
    QString LetterHeadFooterUrdu;
    QString SessionTitle;
    QDate SessionFrom;
    QDate WorkingDate;
};

// The one record; filled by LoadApplicationSettings.
extern AppSettingsRecord AppSettings;

// Refills AppSettings from the shared connection. Database errors reach the caller (db::DbError).
void LoadApplicationSettings();

} // namespace frame
