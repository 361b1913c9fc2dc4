/*
 * Writes and removes the product outflow rows of a source document, which are found again by the
 * pair of source id and source text. A changed document is handled by deleting its rows and adding
 * them anew, both within the caller's transaction.
 */
#include "stock/core/Cls_StockOut.h"

#include "platform/db/Db.h"

#include <QVariant>

namespace stock {

void Cls_StockOut::Add_OutFlow(const QDate& OutFlowDate, qint32 SourceID, const QString& Source,
                               qint32 ProductID, qint32 Qty, qint32 Rate, qint32 SessionID, qint32 BUID,
                               qint32 StockHolderID) const {
    QString source = Source;
    // Only the CR LF pair is taken out, and nothing is put in its place: "A", CR LF, "B" is stored
    // as "AB", while a lone LF stays.
    source.remove(QStringLiteral("\r\n"));
    // The null carries an integer type, so the column is bound as a number either way.
    const QVariant holder = StockHolderID == 0 ? QVariant(QMetaType::fromType<qint32>()) : QVariant(StockHolderID);
    db::exec(QStringLiteral("INSERT INTO data_ProductOutflows (OutflowDate, SourceId, Source, ProductId, Qty, "
                            "Rate, SessionID, BusinessUnitID, StockHolderID, IsDeleted) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
             {OutFlowDate, SourceID, source, ProductID, Qty, Rate, SessionID, BUID, holder});
}

void Cls_StockOut::Update_OutFlow(const QDate&, qint32, const QString&, qint32, qint32, qint32, qint32, qint32,
                                  qint32) const {}

void Cls_StockOut::Delete_OutFlow(qint32 SourceID, const QString& Source) const {
    db::exec(QStringLiteral("DELETE FROM data_ProductOutflows WHERE SourceId = ? AND Source = ?"),
             {SourceID, Source});
}

} // namespace stock
