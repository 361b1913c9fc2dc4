#pragma once
// The lot a sales line names leads back to the purchase that brought it in: its supplier and
// vehicle come from the lot's newest purchase, and the line keeps the lot as that purchase wrote it.
#include <QString>
#include <QVariantList>
#include <optional>

namespace sales {

struct LotPurchase {
    std::optional<qint64> supplierId; // none when the purchase has no party
    QString vehicleNo;
    QString lotNo; // as the purchase wrote it
};

// The statement newestLotPurchase runs, and its bound values.
struct LotPurchaseQuery {
    QString sql;
    QVariantList values;
};
LotPurchaseQuery newestLotPurchaseQuery(const QString& lotNo, std::optional<qint64> productId);

// The newest purchase (largest document key) of the lot `lotNo` (the same lot as the lot view's
// readers tell it; a text of blanks names no lot, so any lot counts) and of `productId` when one is
// given. Nothing when no purchase matches. An empty `lotNo` looks nothing up: the caller does not
// ask then. May throw db::DbError.
std::optional<LotPurchase> newestLotPurchase(const QString& lotNo, std::optional<qint64> productId);

// The lot a sales line stores for the typed `lotNo`: the newest matching purchase's text, else the
// typed text without its surrounding blanks. May throw db::DbError.
QString storedLotNo(const QString& lotNo, std::optional<qint64> productId);

} // namespace sales
