/*
 * Declares one plain record shared by the whole program and the function that refills it in place.
 * Loading copies the database values, so a later change there does not reach the record by itself;
 * LoadApplicationSettings has to run again. The record has no lock of its own.
 */
#pragma once
// The program-wide settings record that the forms read instead of querying each time.
#include "platform/db/Keys.h"

#include <QDate>
#include <QString>

namespace frame {

struct AppSettingsRecord {
    db::AccountNo Cash = 0;
    db::AccountNo BankAccount = 0;
    db::AccountNo BardanaAccount = 0;
    db::AccountNo CommissionAccount = 0;
    db::AccountNo StockAccount = 0;
    db::AccountNo TulaiAccount = 0;
    db::AccountNo DiscountAccount = 0;
    db::AccountNo InventoryExpenseAccount = 0;
    db::AccountNo KrayaAccount = 0;
    db::AccountNo UtraiAccount = 0;
    db::AccountNo MasjidFundAccount = 0;
    db::AccountNo DlaliAccount = 0;
    db::AccountNo MunshianaAccount = 0;
    db::AccountNo TelephoneAccount = 0;
    db::AccountNo DaraAccount = 0;
    db::AccountNo BrokeryAccount = 0;
    db::AccountNo BhrtiAccount = 0;
    db::AccountNo LoadingAccount = 0;
    db::AccountNo SvKrayaAccount = 0;
    // Not a gen_AppConfig column: it is the AccountNo of the party whose PartyID is CashPartyID,
    // or 0 when there is no such party.
    db::AccountNo CashPartyAccountNo = 0;
    qint64 DailyBalancesID = 0;

    bool ShowBUTitleAsCompanyName = false;
    bool AutoPrint = false;
    bool AutoPrintSales = false;
    bool AllowDuplicateInAccountsVouchers = false;
    bool AllowDuplicateInSystemVouchers = false;
    bool AutoProductPurchaseVoucherPost = false;
    bool UseDailyClosingMethod4InvVouchers = false;
    bool UsePartyCodeSectorBase = false;

    // 0 stands for no cash party, which is also what a cleared column gives.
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
    // The DailyDate of the DailyBalances row marked current, which need not be today's date.
    QDate WorkingDate;
};

// The one record; filled by LoadApplicationSettings.
extern AppSettingsRecord AppSettings;

// Refills AppSettings from the shared connection. Database errors reach the caller (db::DbError).
void LoadApplicationSettings();

} // namespace frame
