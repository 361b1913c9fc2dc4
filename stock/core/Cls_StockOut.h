#pragma once
// Product outflows: one data_ProductOutflows row per product that leaves stock for a source
// document, and their removal with the document. Each call is one statement on the shared
// connection, so it joins the caller's transaction; a database error reaches the caller (db::DbError).
#include <QDate>
#include <QString>

namespace stock {

class Cls_StockOut {
public:
    // A stock holder of 0 is stored as none (NULL). Line breaks (CR LF) are taken out of the source.
    void Add_OutFlow(const QDate& OutFlowDate, qint32 SourceID, const QString& Source, qint32 ProductID,
                     qint32 Qty, qint32 Rate, qint32 SessionID, qint32 BUID, qint32 StockHolderID) const;
    // Changes nothing: outflows are removed and added again.
    void Update_OutFlow(const QDate& OutFlowDate, qint32 SourceID, const QString& Source, qint32 ProductID,
                        qint32 Qty, qint32 Rate, qint32 SessionID, qint32 BUID, qint32 StockHolderID) const;
    // The rows of the source document; the source is matched as given.
    void Delete_OutFlow(qint32 SourceID, const QString& Source) const;
};

} // namespace stock
