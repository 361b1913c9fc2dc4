#pragma once
// The purchasing book with sales on top: the brokery account, a broker and two customers, the
// sales rights, and a way to write a sales document as the sales forms write it.
#include "documents/core/DocumentWriter.h"
#include "platform/db/Transaction.h"
#include "purchasing/tests/PurchaseBook.h"

#include <QMap>

namespace salestest {

using namespace purchasetest;

constexpr int kBrokery = 510005, kBroker = 210003, kCustomer1 = 210004, kCustomer2 = 210005;

struct SalesBook : Book {
    int broker = 0, customer1 = 0, customer2 = 0;
};

inline SalesBook makeSalesBook() {
    SalesBook b;
    static_cast<Book&>(b) = makeBook();
    fx::addAccount(kBrokery, str("Brokery"), 510000, false, {b.session});
    b.broker = fx::addParty(3, str("Broker"), kBroker, 210000, b.session);
    b.customer1 = fx::addParty(4, str("Customer One"), kCustomer1, 210000, b.session);
    b.customer2 = fx::addParty(5, str("Customer Two"), kCustomer2, 210000, b.session);
    db::exec(str("UPDATE gen_AppConfig SET BrokeryAccount = ?"), {kBrokery});
    testsupport::rights::addObject(2, str("mnuInvSales"));
    db::exec(str("UPDATE LoginInfo SET RightsString = ? WHERE EmployeeCode = ?"),
             {testsupport::rights::stored(str("QQ")), kUser});
    const bool daily = frame::AppSettings.UseDailyClosingMethod4InvVouchers;
    frame::LoadApplicationSettings();
    frame::AppSettings.UseDailyClosingMethod4InvVouchers = daily;
    return b;
}

// A sale: the purchase entry's columns, and those only sales carry.
struct Sale : Entry {
    int broker = 0;
    double dlali = 0, munshiana = 0, telephone = 0, dara = 0;
};

inline documents::Fields saleHeader(const Sale& e, int session) {
    documents::Fields h = headerOf(e, session);
    h.set("Type", str("SALES")).setKey("BrokerID", e.broker);
    h.set("Dlali", e.dlali).set("Munshiana", e.munshiana).set("Telephone", e.telephone).set("Dara", e.dara);
    return h;
}

inline documents::WriteRequest salesRequest(documents::DocumentPosting* posting, bool daily = false) {
    documents::WriteRequest r;
    r.series = documents::Series::Sales;
    r.menuKey = str("mnuInvSales");
    r.employeeCode = kUser;
    r.workingDate = kWorking;
    r.dailyPosting = daily;
    r.posting = posting;
    r.insertFailed = str("Error Found Posting Sales Account Voucher Transaction....");
    r.updateFailed = str("Error Found Updating Sales Account Voucher Transaction....");
    r.deleteFailed = str("Can't Delte Sales Related Account Voucher...");
    return r;
}

// A daily sales summary: the master (the cash party's row with the lines) and one row per credit sale.
inline qint64 saveSummary(const Sale& master, const QList<Sale>& credits, int session) {
    db::Transaction transaction;
    const qint64 id = documents::insertDocument(documents::Series::DailySales, saleHeader(master, session),
                                                linesOf(master));
    for (const Sale& credit : credits) {
        documents::Fields h = saleHeader(credit, session);
        h.set("DSRID", id).set("SalesVNo", master.number);
        QStringList marks(h.columns().size(), str("?"));
        db::exec(str("INSERT INTO data_SalesInfo (") + h.columns().join(str(", ")) + str(") VALUES (") +
                     marks.join(str(", ")) + str(")"),
                 h.values());
    }
    transaction.commit();
    return id;
}

inline db::Currency accountSum(qint64 accountNo) {
    const db::Recordset rs = db::Recordset::open(
        str("SELECT DrOrCr, Amount FROM VoucherDetails WHERE AccountNo = ?"), {accountNo});
    db::Currency d;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const db::Currency a = db::Currency::fromVariant(rs.at(r, str("Amount")));
        d += rs.at(r, str("DrOrCr")).toString() == str("Dr") ? a : -a;
    }
    return d;
}

// Every account's balance that is not zero ("debits less credits" as plain text), by account.
inline QMap<qint64, QString> accountBalances() {
    QMap<qint64, QString> out;
    const db::Recordset rs = db::Recordset::open(str("SELECT DISTINCT AccountNo FROM VoucherDetails"));
    for (int r = 0; r < rs.recordCount(); ++r) {
        const qint64 account = rs.at(r, str("AccountNo")).toLongLong();
        if (!accountSum(account).isZero())
            out.insert(account, accountSum(account).toPlainString());
    }
    return out;
}

} // namespace salestest
