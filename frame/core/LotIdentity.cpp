/*
 * Builds the SQL pieces that compare, group and show a lot's texts; column names are pasted in,
 * while the values stay as ? marks.
 */
#include "frame/core/LotIdentity.h"

namespace frame {

QString lotKey(const QString& column) {
    return QStringLiteral("UPPER(TRIM(%1))").arg(column);
}

QString sameLot(const QString& column) {
    return lotKey(column) + QStringLiteral(" = UPPER(TRIM(?))");
}

QString lotShown(const QString& column) {
    return QStringLiteral("COALESCE(MAX(CASE WHEN Type = ? THEN TRIM(%1) END), MAX(TRIM(%1)))").arg(column);
}

QVariant lotPurchaseRows() {
    return QStringLiteral("PURCHASE");
}

} // namespace frame
