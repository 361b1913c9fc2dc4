#pragma once
// A trading voucher's posting: the one "TV-" voucher of a deal, built from the document as stored
// (its purchase line 'In', its sales line 'Out'). The purchase party is credited with the purchase
// value and the sales party debited with the sale value; the freight is charged to the purchase party
// and allowed to the sales party; the product's account takes the difference. Building needs no
// database, so the rules are tested on rows made by hand.
#include "ledger/core/Posting.h"
#include "platform/db/Currency.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace trading {

// One line of the document with its header, as read back.
struct TradingRow {
    qint64 salesId = 0;
    int salesVNo = 0;
    QDate date;
    int sessionId = 0;
    std::optional<int> businessUnitId;
    std::optional<QString> description, vehicleNo;
    db::Currency freight, difference;
    std::optional<qint64> accountVoucherId;
    db::AccountNo productAccount = 0; // the line's product's account; 0 when none
    bool hasLine = false;             // false: a header without lines
    db::AccountNo partyAccount = 0;   // the line party's account; 0 when none
    double quantity = 0, weight = 0, rate = 0;
    db::Currency value; // the line's stored amount
    db::Currency cash;  // cash paid or received on the line (AmountAcc)
    QString inOrOut;
};

// The document's rows, its lines in the order they were written; empty when it does not exist.
// Throws db::DbError.
QList<TradingRow> readTradingVoucher(qint64 salesId);

// The line text of a row: "Wheat, 10 Bag, 400 Kg @950, Veh # TRK-7" when weighed, else
// "Wheat, 10 Bag @950, Veh # TRK-7".
QString lineText(const TradingRow& row);

// The voucher of the document (no lines when nothing is due). Throws documents::PostingFailed when
// an account is missing where its line is due.
ledger::VoucherDraft buildTradingVoucher(const QList<TradingRow>& rows, db::AccountNo cashAccount);

} // namespace trading
