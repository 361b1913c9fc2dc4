/*
 * Turns stored inventory documents into the in-memory records that postings build their vouchers
 * from. One shared query joins each header to its lines and to the accounts of its party, broker
 * and products, and the two readers at the end differ only in the condition and order they append.
 * The flat result then goes through one grouping step, which folds the repeated header rows back
 * into one record per document. That step depends on the rows arriving sorted by document key, so
 * every reader must order by it. Nothing is written here.
 */
#include "documents/core/DocumentRecord.h"

#include "ledger/core/Posting.h"
#include "platform/db/Recordset.h"
#include "platform/db/Literals.h"

#include <algorithm>
#include <limits>

namespace documents {

namespace {

using db::sql;

// Null and empty text stay apart: a null column gives no value, an empty one gives an empty
// string.
std::optional<QString> optionalText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toString();
}

// Only null means no key; a stored 0 comes back as 0, so callers that treat 0 as none must test
// for it.
std::optional<qint64> optionalKey(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toLongLong();
}

// The left joins keep a document that has no lines, party or broker, and a missing account reads
// as 0. The text ends in a blank so that a WHERE clause can follow directly, and the grouping step
// looks columns up by the names and aliases given here.
const char* kDocumentQuery =
    "SELECT s.SalesID, s.SalesVNo, s.SalesDate, s.SessionID, s.BusinessUnitID, s.PartyID, s.DSRID, "
    "COALESCE(p.AccountNo, 0) AS PartyAccount, COALESCE(b.AccountNo, 0) AS BrokerAccount, s.BillNo, "
    "s.Description, s.VehicleNo, s.Bardana, s.Commission, s.Tulai, s.Expense, s.Dlali, s.Munshiana, "
    "s.Telephone, s.Dara, s.MasjidFund, s.TotalAmount, s.GrossAmount, s.SpecicalDiscount, s.CashReceived, "
    "s.Freight, "
    "s.AccountVoucherID, s.CashVoucherID, d.SalesDetailID, d.ProductID, "
    "COALESCE(pr.AssociatedAccouunt, 0) AS ProductAccount, d.Quantity, d.Weight, d.UnitRate, d.Amount "
    "FROM data_SalesInfo s "
    "LEFT JOIN data_SalesDetailInfo d ON d.SalesID = s.SalesID "
    "LEFT JOIN gen_ProductsInfo pr ON pr.ProductID = d.ProductID "
    "LEFT JOIN gen_PartiesInfo p ON p.PartyID = s.PartyID "
    "LEFT JOIN gen_PartiesInfo b ON b.PartyID = s.BrokerID ";

// The records of the rows, one per SalesID in the order the rows come, lines in order.
QList<DocumentRecord> recordsOf(const db::Recordset& rs) {
    QList<DocumentRecord> records;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const auto at = [&](const char* column) { return rs.at(r, sql(column)); };
        const qint64 salesId = at("SalesID").toLongLong();
        // Only the last record is compared, so a document's rows must be adjacent: keys 7, 7, 9
        // give two records, while 7, 9, 7 would give three and split the lines of 7. Header
        // columns are taken from the first row alone.
        if (records.isEmpty() || records.last().salesId != salesId) {
            DocumentRecord doc;
            doc.salesId = salesId;
            // Read whole: a number beyond what a voucher can take stays beyond it, so the posting
            // refuses it instead of posting a wrapped one.
            doc.salesVNo = static_cast<int>(std::clamp<qint64>(
                at("SalesVNo").toLongLong(), std::numeric_limits<int>::min(), ledger::kHighestNumber + 1));
            doc.date = db::Recordset::toDate(at("SalesDate"));
            doc.sessionId = at("SessionID").toInt();
            if (const auto unit = optionalKey(at("BusinessUnitID")))
                doc.businessUnitId = static_cast<int>(*unit);
            doc.partyId = at("PartyID").toInt();
            doc.partyAccount = at("PartyAccount").toLongLong();
            doc.brokerAccount = at("BrokerAccount").toLongLong();
            doc.dsrId = optionalKey(at("DSRID"));
            doc.billNo = optionalText(at("BillNo"));
            doc.description = optionalText(at("Description"));
            doc.vehicleNo = optionalText(at("VehicleNo"));
            const auto money = [&](const char* column) { return db::Currency::fromVariant(at(column)); };
            doc.bardana = money("Bardana");
            doc.commission = money("Commission");
            doc.tulai = money("Tulai");
            doc.expense = money("Expense");
            doc.dlali = money("Dlali");
            doc.munshiana = money("Munshiana");
            doc.telephone = money("Telephone");
            doc.dara = money("Dara");
            doc.masjidFund = money("MasjidFund");
            doc.total = money("TotalAmount");
            doc.gross = money("GrossAmount");
            doc.discount = money("SpecicalDiscount");
            doc.cash = money("CashReceived");
            doc.freight = money("Freight");
            doc.accountVoucherId = optionalKey(at("AccountVoucherID"));
            doc.cashVoucherId = optionalKey(at("CashVoucherID"));
            records.append(doc);
        }
        // A document without lines still comes back as one row with null line columns; its record
        // is kept with an empty list.
        if (at("SalesDetailID").isNull())
            continue;
        DocumentLine line;
        line.productId = at("ProductID").toInt();
        line.productAccount = at("ProductAccount").toLongLong();
        line.quantity = at("Quantity").toDouble();
        line.weight = at("Weight").toDouble();
        line.rate = at("UnitRate").toDouble();
        line.amount = db::Currency::fromVariant(at("Amount"));
        records.last().lines.append(line);
    }
    return records;
}

} // namespace

// The key is bound twice, once per branch, and a summary whose DSRID is its own key matches both
// yet is read once. The document comes first only while its key is lower than those of the rows
// naming it.
QList<DocumentRecord> readDocument(qint64 salesId, WithRows rows) {
    // Two seeks, not an OR: with DSRID almost always empty, an OR of the two made SQLite read every
    // document.
    if (rows == WithRows::SummaryRows)
        return recordsOf(db::Recordset::open(
            sql(kDocumentQuery) +
                sql("WHERE s.SalesID IN (SELECT SalesID FROM data_SalesInfo WHERE SalesID = ? UNION "
                    "SELECT SalesID FROM data_SalesInfo WHERE DSRID = ?) ORDER BY s.SalesID, "
                    "d.SalesDetailID"),
            {salesId, salesId}));
    return recordsOf(db::Recordset::open(
        sql(kDocumentQuery) + sql("WHERE s.SalesID = ? ORDER BY s.SalesID, d.SalesDetailID"), {salesId}));
}

// The voucher test looks at the master: the row that DSRID names, or the document itself when
// DSRID is null. Row 41 with DSRID 40 is thus left out as soon as document 40 has either voucher,
// whatever row 41 holds itself.
QList<DocumentRecord> readDocumentsOfDay(const QDate& day, const QString& type) {
    return recordsOf(db::Recordset::open(
        sql(kDocumentQuery) +
            sql("WHERE s.Type = ? AND s.SalesDate = ? AND NOT EXISTS (SELECT 1 FROM data_SalesInfo m WHERE "
                "m.SalesID = COALESCE(s.DSRID, s.SalesID) AND (m.AccountVoucherID IS NOT NULL OR "
                "m.CashVoucherID IS NOT NULL)) ORDER BY s.SalesID, d.SalesDetailID"),
        {type, day}));
}

} // namespace documents
