#pragma once
// A lot's identity, the one rule of every reader of the lot view: a lot is its supplier, its product,
// its vehicle and its number, the two texts compared without regard to case or the blanks around
// them, as the old server compared texts. So "l7 " typed on a sale is lot "L7" of its purchase in the
// look-ups, the Bejak import, the lot lists and the lot-wise stock report alike.
#include <QString>
#include <QVariant>

namespace frame {

// What `column` is compared and grouped by.
QString lotKey(const QString& column);
// A condition: `column` holds the same lot text as the one bound value.
QString sameLot(const QString& column);
// In a group of the lot view's rows, the text of `column` as the group's purchase wrote it, else as
// a sale did (a lot sold and never bought); one bound value, lotPurchaseRows().
QString lotShown(const QString& column);
// The Type of the lot view's purchase rows.
QVariant lotPurchaseRows();

} // namespace frame
