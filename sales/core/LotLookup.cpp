/*
 * Finds the purchase behind a lot in steps: one function builds the statement, the next runs it
 * and reads its single row, and the last keeps just the lot text.
 */
#include "sales/core/LotLookup.h"

#include "documents/core/DocumentKinds.h"
#include "frame/core/LotIdentity.h"
#include "platform/db/Recordset.h"

namespace sales {

LotPurchaseQuery newestLotPurchaseQuery(const QString& lotNo, std::optional<qint64> productId) {
    // Placeholders and values must grow in the same order: type, then lot, then product. For lot "
    // A1 " and product 5 the values after the type are "A1" and 5.
    LotPurchaseQuery q{QStringLiteral("SELECT PartyID, VehicleNo, LotNo FROM vw_LotNo WHERE Type = ?"),
                       {documents::kindType(documents::KindId::Purchase)}};
    if (!lotNo.trimmed().isEmpty()) {
        q.sql += QStringLiteral(" AND ") + frame::sameLot(QStringLiteral("LotNo"));
        q.values << lotNo.trimmed();
    }
    if (productId) {
        q.sql += QStringLiteral(" AND ProductID = ?");
        q.values << *productId;
    }
    q.sql += QStringLiteral(" ORDER BY SalesID DESC LIMIT 1");
    return q;
}

std::optional<LotPurchase> newestLotPurchase(const QString& lotNo, std::optional<qint64> productId) {
    const LotPurchaseQuery q = newestLotPurchaseQuery(lotNo, productId);
    const db::Recordset rs = db::Recordset::open(q.sql, q.values);
    if (rs.recordCount() == 0)
        return std::nullopt;
    LotPurchase found;
    const QVariant party = rs.at(0, QStringLiteral("PartyID"));
    // A null party is left out, since converting it would give supplier 0.
    if (!party.isNull())
        found.supplierId = party.toLongLong();
    found.vehicleNo = rs.at(0, QStringLiteral("VehicleNo")).toString();
    found.lotNo = rs.at(0, QStringLiteral("LotNo")).toString().trimmed();
    return found;
}

QString storedLotNo(const QString& lotNo, std::optional<qint64> productId) {
    const QString typed = lotNo.trimmed();
    // Without this return, a blank lot would match the newest purchase of any lot.
    if (typed.isEmpty())
        return typed;
    const std::optional<LotPurchase> found = newestLotPurchase(typed, productId);
    return found ? found->lotNo : typed;
}

} // namespace sales
