/*
 * Rewrites the Description of a session's documents from a date on, in two passes over one list
 * read at the start. The first pass gives purchases a text built from their first detail line, the
 * second gives sales the number text that the list query has already made. Both write through
 * setDescription() and move one shared progress count. Nothing here opens or commits a
 * transaction, so a failure halfway is undone by the caller's rollback.
 */
#include "config/core/DescriptionRebuild.h"

#include "documents/core/DocumentKinds.h"
#include "platform/appsystem/Users.h"
#include "platform/db/Db.h"
#include "platform/db/Numbers.h"
#include "platform/db/Recordset.h"
#include "platform/db/Literals.h"

namespace config {

namespace {

using db::sql;

// The documents the rebuild rewrites: a summary is listed by its master, never by its credit rows.
db::Recordset listedDocuments(int sessionId, const QDate& from) {
    // A document without a DSRID stands for itself, and one whose DSRID is its own SalesID is a
    // summary's master; rows pointing to another SalesID drop out. SalesRemarks is the finished
    // sales text: SalesVNo 125 gives "SV.No. 125".
    return db::Recordset::open(
        sql("SELECT SalesID, SalesVNo, SalesDate, Type, "
            "'SV.No.' || ' ' || CAST(SalesVNo AS VARCHAR(20)) AS SalesRemarks FROM data_SalesInfo "
            "WHERE (DSRID IS NULL OR SalesID = DSRID) AND SessionID = ? AND SalesDate >= ? "
            "ORDER BY Type, SalesDate, SalesID"),
        {sessionId, from});
}

void report(const PatchProgress& progress, int value, int maximum, const QString& label) {
    if (progress)
        progress(value, maximum, label);
}

void setDescription(qint64 salesId, int sessionId, const QString& description) {
    // ChangeCount rises with the text, so that whoever holds the count read earlier can tell that
    // the row has changed since.
    db::exec(sql("UPDATE data_SalesInfo SET Description = ?, ChangeCount = ChangeCount + 1 WHERE SalesID = ? "
                 "AND SessionID = ?"),
             {description, salesId, sessionId});
}

} // namespace

bool mayRebuildDescriptions(int employeeCode) {
    return appsystem::isAdministrator(employeeCode);
}

QString purchaseDescription(const QString& productTitle, double quantity, double weight, double rate) {
    // The title goes in as it was read; an empty one leaves a text that starts with the comma,
    // such as ", 10 Bag @2500".
    QString text = productTitle + sql(", ") + db::plainNumber(quantity);
    if (weight > 0)
        text += sql(" Bag, ") + db::plainNumber(weight) + sql(" Kg @");
    else
        text += sql(" Bag @");
    return text + db::plainNumber(rate);
}

void RebuildDescriptions(int sessionId, const QDate& from, const PatchProgress& progress) {
    report(progress, 0, 0, {});
    db::Recordset documents = listedDocuments(sessionId, from);
    // Sales and summaries alike are sales to the description.
    const QString salesType = ::documents::kindType(::documents::KindId::Sales);
    // One step per document in the first pass and per sale in the second, so that the bar ends full.
    int maximum = documents.recordCount();
    // With 10 documents of which 6 are sales, maximum becomes 16: 10 steps for the first pass and
    // 6 for the second.
    for (documents.moveFirst(); !documents.eof(); documents.moveNext())
        if (documents.text(sql("Type")) == salesType)
            ++maximum;
    const QString purchaseType = ::documents::kindType(::documents::KindId::Purchase);
    int done = 0;
    // Every listed document is queried, but the Type condition lets a line come back for purchases
    // alone; the others just advance the bar. The LEFT JOIN matters: an inner one would skip a
    // first line whose product no longer exists and describe the purchase by a later line.
    for (documents.moveFirst(); !documents.eof(); documents.moveNext()) {
        const QString day = documents.date(sql("SalesDate")).toString(sql("dd-MMM-yyyy"));
        report(progress, done, maximum, sql("Updation Purchase Description of Date ") + day + sql("..."));
        const qint64 salesId = documents.integer(sql("SalesID"));
        // The first line in the order the lines were written.
        const db::Recordset line = db::Recordset::open(
            sql("SELECT p.ProductTitle, d.Quantity, d.Weight, d.UnitRate FROM data_SalesInfo s "
                "INNER JOIN data_SalesDetailInfo d ON s.SalesID = d.SalesID "
                "LEFT JOIN gen_ProductsInfo p ON d.ProductID = p.ProductID "
                "WHERE s.Type = ? AND d.SalesID = ? ORDER BY d.SalesDetailID LIMIT 1"),
            {purchaseType, salesId});
        // A purchase without detail lines keeps the description it has.
        if (!line.isEmpty())
            setDescription(salesId, sessionId,
                           purchaseDescription(line.text(sql("ProductTitle")), line.number(sql("Quantity")),
                                               line.number(sql("Weight")), line.number(sql("UnitRate"))));
        report(progress, ++done, maximum, {});
    }
    // The first pass left the recordset at its end, so it is rewound here. The count in done
    // carries on from that pass.
    for (documents.moveFirst(); !documents.eof(); documents.moveNext()) {
        if (documents.text(sql("Type")) != salesType)
            continue;
        const QString day = documents.date(sql("SalesDate")).toString(sql("dd-MMM-yyyy"));
        report(progress, done, maximum, sql("Updation Sales Description of Date ") + day + sql("..."));
        setDescription(documents.integer(sql("SalesID")), sessionId, documents.text(sql("SalesRemarks")));
        report(progress, ++done, maximum, {});
    }
}

} // namespace config
