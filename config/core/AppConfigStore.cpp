/*
 * Loads and saves the settings kept in gen_AppConfig, and checks the form of a backup alias. Three
 * fixed column lists drive both directions: loadAppConfig walks them to fill an AppConfigRow, and
 * saveAppConfig walks them to build its statement, so a column added to a list is read and written
 * without further change here. The load also hands out the row's change count, and the save passes
 * the count its caller saw on to frame::saveOneRow.
 */
#include "config/core/AppConfigStore.h"

#include "frame/core/MasterRecords.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"

#include <QRegularExpression>

namespace config {

// These names go into the SQL text as they stand, so they must be spelled as in the table, odd
// spellings included. The list is built once, on the first call, and the reference stays good
// afterwards.
const QStringList& styleColumns() {
    static const QStringList list{
        QStringLiteral("DefaultOpeiningPrintStyle"), QStringLiteral("DefaultSalesPrintStyle"),
        QStringLiteral("DefaultPurchasePrintStyle"), QStringLiteral("DefaultDSRPrintStyle"),
        QStringLiteral("DefaultPurchaseVoucher"),    QStringLiteral("DefaultSalesVoucher"),
        QStringLiteral("DefaultDSRVoucher")};
    return list;
}

// Columns read as flags and written as 1 or 0; an option missing from the row is saved as 0.
const QStringList& optionColumns() {
    static const QStringList list{QStringLiteral("AutoPrint"),
                                  QStringLiteral("AutoPrintSales"),
                                  QStringLiteral("ShowBUTitleAsCompanyName"),
                                  QStringLiteral("AutoProductPurchaseVoucherPost"),
                                  QStringLiteral("AllowDuplicateInAccountsVouchers"),
                                  QStringLiteral("AllowDuplicateInSystemVouchers"),
                                  QStringLiteral("UseDailyClosingMethod4InvVouchers"),
                                  QStringLiteral("UsePartyCodeSectorBase")};
    return list;
}

// Columns that hold an account number or null.
const QStringList& accountColumns() {
    static const QStringList list{QStringLiteral("Cash"),
                                  QStringLiteral("BardanaAccount"),
                                  QStringLiteral("CommissionAccount"),
                                  QStringLiteral("TulaiAccount"),
                                  QStringLiteral("InventoryExpenseAccount"),
                                  QStringLiteral("DiscountAccount"),
                                  QStringLiteral("StockAccount"),
                                  QStringLiteral("KrayaAccount"),
                                  QStringLiteral("UtraiAccount"),
                                  QStringLiteral("MasjidFundAccount"),
                                  QStringLiteral("DlaliAccount"),
                                  QStringLiteral("MunshianaAccount"),
                                  QStringLiteral("TelephoneAccount"),
                                  QStringLiteral("DaraAccount"),
                                  QStringLiteral("BrokeryAccount"),
                                  QStringLiteral("BhrtiAccount"),
                                  QStringLiteral("LoadingAccount"),
                                  QStringLiteral("SvKrayaAccount")};
    return list;
}

// Nothing means that the table has no row yet, which differs from a row whose fields are blank.
std::optional<AppConfigRow> loadAppConfig() {
    const db::Recordset rs = db::Recordset::open(QStringLiteral("SELECT * FROM gen_AppConfig"));
    if (rs.isEmpty())
        return std::nullopt;
    AppConfigRow row;
    for (const QString& c : styleColumns())
        row.styles.insert(c, rs.text(c));
    row.backUpAlias = rs.text(QStringLiteral("BackUpAlias"));
    for (const QString& c : optionColumns())
        row.options.insert(c, rs.flag(c));
    // A null account gets no entry in the map, and saveAppConfig turns a missing entry back into
    // null, so an unset account survives a load and a save unchanged.
    for (const QString& c : accountColumns())
        if (!rs.isNull(c))
            row.accounts.insert(c, rs.integer(c));
    if (!rs.isNull(QStringLiteral("CashPartyID")))
        row.cashPartyId = static_cast<int>(rs.integer(QStringLiteral("CashPartyID")));
    if (!rs.isNull(QStringLiteral("CashBusinessUnitID")))
        row.cashBusinessUnitId = static_cast<int>(rs.integer(QStringLiteral("CashBusinessUnitID")));
    row.changeCount = rs.integer(frame::kChangeCount);
    return row;
}

std::optional<frame::Refusal> saveAppConfig(const AppConfigRow& row, std::optional<qint64> seenChanges) {
    // The two lists must grow in step, since the statement binds by position: a name added without
    // its value would shift every later value into the wrong column. Together they reach 36
    // entries: 7 styles, the alias, 8 options, 2 ids and 18 accounts.
    QStringList columns;
    QVariantList values;
    for (const QString& c : styleColumns()) {
        columns << c;
        values << row.styles.value(c).trimmed();
    }
    const QString alias = row.backUpAlias.trimmed();
    columns << QStringLiteral("BackUpAlias");
    // An alias of nothing but blanks is stored as null, not as an empty text.
    values << (alias.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(alias));
    for (const QString& c : optionColumns()) {
        columns << c;
        values << (row.options.value(c) ? 1 : 0);
    }
    // A null that still carries its type, so that the database driver knows what kind of parameter
    // it binds.
    const QVariant noId(QMetaType::fromType<int>());
    columns << QStringLiteral("CashPartyID") << QStringLiteral("CashBusinessUnitID");
    values << (row.cashPartyId ? QVariant(*row.cashPartyId) : noId)
           << (row.cashBusinessUnitId ? QVariant(*row.cashBusinessUnitId) : noId);
    for (const QString& c : accountColumns()) {
        columns << c;
        const db::AccountNo no = row.accounts.value(c, 0);
        // Zero and negative numbers count as no account: 0 becomes null, while 1201 is stored as
        // it is.
        values << (no > 0 ? QVariant(static_cast<qint64>(no)) : QVariant(QMetaType::fromType<qint64>()));
    }

    // The lambda is told whether the row exists and picks the statement to match. Both statements
    // list the columns in the same order, so one values list serves either.
    return frame::saveOneRow(
        QStringLiteral("gen_AppConfig"), QStringLiteral("AppConfigID"), seenChanges, [&](bool exists) {
            QString sql;
            if (exists) {
                QStringList sets;
                for (const QString& c : columns)
                    sets << c + QStringLiteral(" = ?");
                // No row is named here, so the statement relies on the table holding just one.
                sql = QStringLiteral("UPDATE gen_AppConfig SET ") + sets.join(QStringLiteral(", "));
            } else {
                QStringList marks;
                for (qsizetype i = 0; i < columns.size(); ++i)
                    marks << QStringLiteral("?");
                // Two columns A and B would give "(A, B) VALUES (?, ?)"; the values themselves
                // never enter the text.
                sql = QStringLiteral("INSERT INTO gen_AppConfig (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            }
            db::exec(sql, values);
        });
}

// Accepts 1 to 16 plain Latin letters, digits, underscores or hyphens: "main-db_1" passes, "main
// db" and an empty alias do not.
bool isValidBackupAlias(const QString& alias) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,16}$"));
    return pattern.match(alias).hasMatch();
}

} // namespace config
