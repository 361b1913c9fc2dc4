#pragma once
// An inventory document as its postings read it back: the header columns of data_SalesInfo and the
// lines every kind's posting needs, read by key or by day. The postings build their vouchers from
// these records without a database, so their rules are tested on records made by hand.
#include "platform/db/Currency.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace documents {

struct DocumentLine {
    int productId = 0;
    db::AccountNo productAccount = 0; // the product's stock account; 0 when none
    double quantity = 0;
    double weight = 0;
    double rate = 0;
    db::Currency amount; // as stored
};

// One data_SalesInfo row with its lines in key order.
struct DocumentRecord {
    qint64 salesId = 0;
    int salesVNo = 0;
    QDate date;
    int sessionId = 0;
    std::optional<int> businessUnitId;
    int partyId = 0;
    db::AccountNo partyAccount = 0;
    db::AccountNo brokerAccount = 0;
    std::optional<qint64> dsrId; // set on a daily sales summary's rows
    std::optional<QString> billNo, description, vehicleNo;
    db::Currency bardana, commission, tulai, expense, dlali, munshiana, telephone, dara, masjidFund;
    db::Currency total; // TotalAmount
    db::Currency gross, discount, cash, freight;
    std::optional<qint64> accountVoucherId, cashVoucherId;
    QList<DocumentLine> lines;

    db::Currency net() const { return gross - discount; }
};

// Which rows a read by key takes besides the document's own.
enum class WithRows {
    Own,        // the document alone
    SummaryRows // and the rows that name it as their summary (DSRID)
};

// The document's row (first) and, as asked, its summary's rows, in key order; empty when it does
// not exist.
QList<DocumentRecord> readDocument(qint64 salesId, WithRows rows = WithRows::Own);

// Every row of the type (data_SalesInfo.Type, e.g. "PURCHASE", "SALES") dated on the day, in key order,
// but for documents posted by vouchers of their own (a summary's rows go with their master): what the
// day's vouchers hold.
QList<DocumentRecord> readDocumentsOfDay(const QDate& day, const QString& type);

} // namespace documents
