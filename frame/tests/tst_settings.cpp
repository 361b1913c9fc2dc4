/*
 * Checks how LoadApplicationSettings fills the process-wide AppSettings record from five tables,
 * and what it falls back to when a row, a current flag or a column value is missing. A test writes
 * rows with SQL, calls the loader and compares fields of the global record. The clock is fixed for
 * the whole run, so a session and working date taken from today have known values. Several tests
 * load twice on purpose, because what a second load keeps, resets or picks up is part of the
 * behaviour they pin down.
 */
#include "frame/core/AppSettings.h"
#include "platform/db/Clock.h"
#include "platform/db/Db.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using frame::AppSettings;
using frame::LoadApplicationSettings;

namespace {

// The year is repeated in the title "2025 - 2026" that two tests expect, so moving this date to
// another year means changing those literals too.
const QDate kToday(2025, 3, 9);

// Column names of gen_AppConfig, pasted into SQL as they stand, so the spelling has to match the
// schema. styles() reads the same eight settings; a new style belongs in both lists.
const char* const kStyles[] = {"DefaultOpeiningPrintStyle",
                               "DefaultPurchasePrintStyle",
                               "DefaultSalesPrintStyle",
                               "DefaultDSRPrintStyle",
                               "DefaultStockOpeiningPrintStyle",
                               "DefaultPurchaseVoucher",
                               "DefaultSalesVoucher",
                               "DefaultDSRVoucher"};

// Copies the current values out of the global record, so it must be called after the load under
// test.
QList<QString> styles() {
    const auto& s = AppSettings;
    return {s.DefaultOpeiningPrintStyle,
            s.DefaultPurchasePrintStyle,
            s.DefaultSalesPrintStyle,
            s.DefaultDSRPrintStyle,
            s.DefaultStockOpeiningPrintStyle,
            s.DefaultPurchaseVoucher,
            s.DefaultSalesVoucher,
            s.DefaultDSRVoucher};
}

// The order matters: defaults() removes the stock account by its index, 2. Cash and BankAccount
// are left out because their defaults are not zero.
QList<db::AccountNo> otherAccounts() {
    const auto& s = AppSettings;
    return {s.BardanaAccount, s.CommissionAccount, s.StockAccount,
            s.TulaiAccount,   s.DiscountAccount,   s.InventoryExpenseAccount,
            s.KrayaAccount,   s.UtraiAccount,      s.MasjidFundAccount,
            s.DlaliAccount,   s.MunshianaAccount,  s.TelephoneAccount,
            s.DaraAccount,    s.BrokeryAccount,    s.BhrtiAccount,
            s.LoadingAccount, s.SvKrayaAccount};
}

QList<bool> flags() {
    const auto& s = AppSettings;
    return {s.ShowBUTitleAsCompanyName,
            s.AutoPrint,
            s.AutoPrintSales,
            s.AllowDuplicateInAccountsVouchers,
            s.AllowDuplicateInSystemVouchers,
            s.AutoProductPurchaseVoucherPost,
            s.UseDailyClosingMethod4InvVouchers,
            s.UsePartyCodeSectorBase};
}

// Rows that carry another table's key go first: DailyBalances with its SessionId before
// SessionInfo, and gen_AppConfig with its CashPartyID before gen_PartiesInfo. The order therefore
// also works where foreign keys are enforced.
void emptyTheFiveTables() {
    for (const char* table :
         {"DailyBalances", "SessionInfo", "gen_AppConfig", "CompanyInfo", "gen_PartiesInfo"})
        db::exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
}

// The session runs one year less a day: from 1 July 2024 it ends on 30 June 2025. The returned id
// is what addWorkingDate needs to attach days to the session.
int addSession(const QString& title, const QDate& from, int current) {
    return static_cast<int>(db::insertReturningId(
        QStringLiteral("INSERT INTO SessionInfo (SessionTitle, SessionFrom, SessionTo, CurrentSession) "
                       "VALUES (?, ?, ?, ?) RETURNING SessionID"),
        {title, from, from.addYears(1).addDays(-1), current}));
}

// Leaves the CurrentDate flag of other rows alone, so a test that wants one current day has to
// clear the old flag itself.
int addWorkingDate(int sessionId, const QDate& date, int current) {
    return static_cast<int>(db::insertReturningId(
        QStringLiteral("INSERT INTO DailyBalances (DailyDate, CurrentDate, SessionId) VALUES (?, ?, ?) "
                       "RETURNING DailyBalancesID"),
        {date, current, sessionId}));
}

// Returns the generated PartyID, not the party code. CashPartyID takes this id, and the loader
// follows it to the party's AccountNo.
int addParty(int code, const QString& title, int accountNo) {
    return static_cast<int>(db::insertReturningId(
        QStringLiteral("INSERT INTO gen_PartiesInfo (PartyCode, PartyTitle, AccountNo) VALUES (?, ?, ?) "
                       "RETURNING PartyID"),
        {code, title, accountNo}));
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Has to come before the first load, since fallback dates are compared with kToday. With the
    // real clock they would differ on any other day.
    void initTestCase() { db::clock::setFixed(QDateTime(kToday, QTime(10, 30))); }
    // Qt Test calls this before each test function and each data row. The second row of defaults()
    // relies on the seed rows being there again after the first row deleted them. The record is
    // blanked because a load can leave earlier values in place, as noCompanyRowKeepsTheUrduTexts
    // shows.
    void init() {
        ACCOUNTS_REQUIRE_DB();
        testsupport::openWithSchema();
        AppSettings = frame::AppSettingsRecord{}; // as before the first load of a run
    }
    void cleanupTestCase() {
        db::clock::setFixed({});
        db::closeShared();
    }

    // An empty database and the seed rows of a new one give the same settings, but for the stock
    // account that a new book comes with.
    void defaults_data() {
        QTest::addColumn<bool>("emptyTables");
        QTest::addColumn<db::AccountNo>("stock");
        QTest::newRow("five tables empty") << true << db::AccountNo(0);
        QTest::newRow("new database's seed rows") << false << db::AccountNo(150000);
    }
    void defaults() {
        QFETCH(bool, emptyTables);
        QFETCH(db::AccountNo, stock);
        if (emptyTables)
            emptyTheFiveTables();
        LoadApplicationSettings();
        // These figures must hold for both data rows, so the loader's own fallbacks and the seed
        // rows have to agree. Changing a default in one place breaks one of the two rows.
        QCOMPARE(AppSettings.Cash, 120001.0);
        QCOMPARE(AppSettings.BankAccount, 120000.0);
        QCOMPARE(AppSettings.StockAccount, stock);
        QList<db::AccountNo> others = otherAccounts();
        others.removeAt(2); // the stock account
        for (db::AccountNo account : others)
            QCOMPARE(account, db::AccountNo(0));
        for (bool flag : flags())
            QVERIFY(!flag);
        QCOMPARE(AppSettings.CashPartyID, 0);
        // 1 is the result for a missing config row; a NULL in an existing row gives 0, as
        // nullAccountMeansNone checks.
        QCOMPARE(AppSettings.CashBusinessUnitID, 1);
        QCOMPARE(AppSettings.CashPartyAccountNo, 0.0);
        // Both ids fall back to 1 even with SessionInfo and DailyBalances empty, so a 1 here does
        // not prove that such a row exists.
        QCOMPARE(AppSettings.SessionID, 1);
        QCOMPARE(AppSettings.DailyBalancesID, 1.0);
        for (const QString& style : styles())
            QCOMPARE(style, QStringLiteral("Style-1"));
        QCOMPARE(AppSettings.CompanyName, QString());
        QCOMPARE(AppSettings.LetterHeadFooter, QString());
        QCOMPARE(AppSettings.CompanyNameUrdu, QString());
        QCOMPARE(AppSettings.LetterHeadFooterUrdu, QString());
        QCOMPARE(AppSettings.SessionTitle, QStringLiteral("2025 - 2026"));
        QCOMPARE(AppSettings.SessionFrom, kToday);
        QCOMPARE(AppSettings.WorkingDate, kToday);
    }

    // The config values written here differ from the defaults, so a fallback cannot pass for a
    // value read. Columns left out of the UPDATE, such as AutoPrintSales and
    // DefaultPurchaseVoucher, must still show their defaults.
    void readsTheRows() {
        const int party = addParty(5, QStringLiteral("Cash Sales"), 210004);
        db::exec(
            QStringLiteral(
                "UPDATE gen_AppConfig SET Cash = ?, StockAccount = ?, SvKrayaAccount = ?, AutoPrint = 1, "
                "UsePartyCodeSectorBase = 1, CashPartyID = ?, CashBusinessUnitID = ?, "
                "DefaultSalesVoucher = ?, DefaultOpeiningPrintStyle = ?"),
            {120002, 140000, 430009, party, 3, QStringLiteral("Style-2"), QStringLiteral("Style-3")});
        // Five Arabic-script letters. The footer gets them twice, so mixing up the two Urdu
        // columns would show.
        const QString urdu = QString::fromUtf16(u"\u0645\u0646\u0627\u0631\u0648");
        db::exec(QStringLiteral("INSERT INTO CompanyInfo (CompanyName, CompanyNameUrdu, LetterHeadFooter, "
                                "LetterHeadFooterUrdu) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("Munaro Traders"), urdu, QStringLiteral("Thank you"), urdu + urdu});
        // The current session is inserted before the other one, but the current day after the
        // other one. Picking the newest session or the oldest day instead of the flagged row would
        // fail.
        const int session = addSession(QStringLiteral("2024 - 2025"), QDate(2024, 7, 1), 1);
        addSession(QStringLiteral("2023 - 2024"), QDate(2023, 7, 1), 0);
        addWorkingDate(session, QDate(2024, 7, 1), 0);
        const int day = addWorkingDate(session, QDate(2024, 7, 2), 1);

        LoadApplicationSettings();
        QCOMPARE(AppSettings.Cash, 120002.0);
        QCOMPARE(AppSettings.StockAccount, 140000.0);
        QCOMPARE(AppSettings.SvKrayaAccount, 430009.0);
        QVERIFY(AppSettings.AutoPrint);
        QVERIFY(AppSettings.UsePartyCodeSectorBase);
        QVERIFY(!AppSettings.AutoPrintSales);
        QCOMPARE(AppSettings.CashPartyID, party);
        QCOMPARE(AppSettings.CashBusinessUnitID, 3);
        QCOMPARE(AppSettings.CashPartyAccountNo, 210004.0);
        QCOMPARE(AppSettings.DefaultSalesVoucher, QStringLiteral("Style-2"));
        QCOMPARE(AppSettings.DefaultOpeiningPrintStyle, QStringLiteral("Style-3"));
        QCOMPARE(AppSettings.DefaultPurchaseVoucher, QStringLiteral("Style-1"));
        QCOMPARE(AppSettings.CompanyName, QStringLiteral("Munaro Traders"));
        QCOMPARE(AppSettings.CompanyNameUrdu, urdu);
        QCOMPARE(AppSettings.LetterHeadFooter, QStringLiteral("Thank you"));
        QCOMPARE(AppSettings.LetterHeadFooterUrdu, urdu + urdu);
        QCOMPARE(AppSettings.SessionID, session);
        QCOMPARE(AppSettings.SessionTitle, QStringLiteral("2024 - 2025"));
        QCOMPARE(AppSettings.SessionFrom, QDate(2024, 7, 1));
        QCOMPARE(AppSettings.DailyBalancesID, double(day));
        QCOMPARE(AppSettings.WorkingDate, QDate(2024, 7, 2));
    }

    // A NULL in an existing row is a value of its own and does not bring back the default: Cash
    // becomes 0, not 120001. The three loads go NULL, number, NULL, so the last one also shows
    // that 120005 is not carried over from the load before.
    void nullAccountMeansNone() {
        db::exec(QStringLiteral("UPDATE gen_AppConfig SET Cash = NULL, TulaiAccount = NULL"));
        LoadApplicationSettings();
        QCOMPARE(AppSettings.Cash, 0.0); // NULL: no cash account
        QCOMPARE(AppSettings.BankAccount, 120000.0);

        db::exec(QStringLiteral("UPDATE gen_AppConfig SET Cash = ?, TulaiAccount = ?"), {120005, 410003});
        LoadApplicationSettings();
        QCOMPARE(AppSettings.Cash, 120005.0);
        QCOMPARE(AppSettings.TulaiAccount, 410003.0);

        db::exec(QStringLiteral(
            "UPDATE gen_AppConfig SET Cash = NULL, TulaiAccount = NULL, CashBusinessUnitID = NULL"));
        LoadApplicationSettings();
        QCOMPARE(AppSettings.Cash, 0.0);
        QCOMPARE(AppSettings.TulaiAccount, 0.0);
        QCOMPARE(AppSettings.CashBusinessUnitID, 0);
    }

    // The fallback "Style-1" belongs to a missing config row; a NULL style column leaves the
    // string empty.
    void nullStylesStayEmptyOnFirstLoad() {
        QString sets;
        // Builds "DefaultOpeiningPrintStyle = NULL, DefaultPurchasePrintStyle = NULL, ..."; the
        // empty check keeps a comma from the front. Column names cannot be bound as parameters, so
        // they are joined into the text.
        for (const char* column : kStyles)
            sets += (sets.isEmpty() ? QString() : QStringLiteral(", ")) + QLatin1String(column) +
                    QStringLiteral(" = NULL");
        db::exec(QStringLiteral("UPDATE gen_AppConfig SET ") + sets);
        LoadApplicationSettings();
        for (const QString& style : styles())
            QVERIFY(style.isEmpty());
    }

    // The first load puts the Urdu texts into the record; the second finds no company row, clears
    // the two other texts and leaves the Urdu ones. Without the first load they would be empty, as
    // in defaults().
    void noCompanyRowKeepsTheUrduTexts() {
        const QString urdu = QString::fromUtf16(u"\u0645\u0646\u0627\u0631\u0648");
        db::exec(QStringLiteral("INSERT INTO CompanyInfo (CompanyName, CompanyNameUrdu, LetterHeadFooter, "
                                "LetterHeadFooterUrdu) VALUES (?, ?, ?, ?)"),
                 {QStringLiteral("Munaro Traders"), urdu, QStringLiteral("Footer"), urdu});
        LoadApplicationSettings();
        db::exec(QStringLiteral("DELETE FROM CompanyInfo"));
        LoadApplicationSettings();
        QCOMPARE(AppSettings.CompanyName, QString());
        QCOMPARE(AppSettings.LetterHeadFooter, QString());
        QCOMPARE(AppSettings.CompanyNameUrdu, urdu);
        QCOMPARE(AppSettings.LetterHeadFooterUrdu, urdu);
    }

    void noConfigRowResetsToDefaults() {
        const int party = addParty(5, QStringLiteral("Cash Sales"), 210004);
        db::exec(
            QStringLiteral(
                "UPDATE gen_AppConfig SET Cash = ?, AutoPrint = 1, CashPartyID = ?, DefaultDSRVoucher = ?"),
            {120009, party, QStringLiteral("Style-2")});
        // This load makes the record differ from the defaults, so that the reset after the DELETE
        // can be seen.
        LoadApplicationSettings();
        QCOMPARE(AppSettings.CashPartyAccountNo, 210004.0);
        // The party row stays in its table. Its account number has to go because no config row
        // names the party any longer.
        db::exec(QStringLiteral("DELETE FROM gen_AppConfig"));
        LoadApplicationSettings();
        QCOMPARE(AppSettings.Cash, 120001.0);
        QVERIFY(!AppSettings.AutoPrint);
        QCOMPARE(AppSettings.CashPartyID, 0);
        QCOMPARE(AppSettings.DefaultDSRVoucher, QStringLiteral("Style-1"));
        QCOMPARE(AppSettings.CashPartyAccountNo, 0.0); // no cash party any more
    }

    void movedWorkingDateShowsOnReload() {
        const int session = addSession(QStringLiteral("2024 - 2025"), QDate(2024, 7, 1), 1);
        const int first = addWorkingDate(session, QDate(2024, 7, 1), 1);
        LoadApplicationSettings();
        QCOMPARE(AppSettings.WorkingDate, QDate(2024, 7, 1));
        QCOMPARE(AppSettings.DailyBalancesID, double(first));

        // As a daily closing does it: the old flag cleared and the next day made current.
        db::exec(QStringLiteral("UPDATE DailyBalances SET CurrentDate = 0 WHERE DailyBalancesID = ?"),
                 {first});
        // Added after the old flag is cleared, so one row is current when the loader looks.
        const int second = addWorkingDate(session, QDate(2024, 7, 2), 1);
        QCOMPARE(AppSettings.WorkingDate, QDate(2024, 7, 1)); // nothing changes until the reload
        LoadApplicationSettings();
        QCOMPARE(AppSettings.WorkingDate, QDate(2024, 7, 2));
        QCOMPARE(AppSettings.DailyBalancesID, double(second));
    }

    // Rows exist but none is flagged as current, which must give the same result as empty tables.
    // The ids are set to 9 beforehand so that the expected 1 has to come from the load itself.
    void noCurrentRowsGiveTodayAgain() {
        const int session = addSession(QStringLiteral("2024 - 2025"), QDate(2024, 7, 1), 0);
        addWorkingDate(session, QDate(2024, 7, 1), 0);
        AppSettings.SessionID = 9;
        AppSettings.DailyBalancesID = 9;
        LoadApplicationSettings();
        QCOMPARE(AppSettings.SessionID, 1);
        QCOMPARE(AppSettings.SessionFrom, kToday);
        QCOMPARE(AppSettings.SessionTitle, QStringLiteral("2025 - 2026"));
        QCOMPARE(AppSettings.DailyBalancesID, 1.0);
        QCOMPARE(AppSettings.WorkingDate, kToday);
    }
};

// The Q_OBJECT class lives in this source file, so its moc output is included after the class;
// without it the meta-object is undefined and the program does not link.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
