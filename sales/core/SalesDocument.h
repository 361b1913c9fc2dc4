#pragma once
// A sales document as its postings read it back (a sales invoice of either layout, or a daily sales
// summary with its credit-sale rows), the settings that shape the postings, and the vouchers built
// from them. Building needs no database, so the rules are tested on their own.
#include "ledger/core/Posting.h"
#include "platform/db/Currency.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace sales {

struct SalesLine {
    db::AccountNo productAccount = 0; // the product's stock account; 0 when none
    db::Currency amount;              // as stored
};

// One data_SalesInfo row with its lines.
struct SalesRow {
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
    db::Currency bardana, commission, tulai, expense, dlali, munshiana, telephone, dara;
    db::Currency gross, discount, cash, freight;
    std::optional<qint64> accountVoucherId, cashVoucherId;
    QList<SalesLine> lines;

    db::Currency net() const { return gross - discount; }
};

struct SalesSettings {
    db::AccountNo cash = 0, bardana = 0, commission = 0, tulai = 0, discount = 0, inventoryExpense = 0;
    db::AccountNo brokery = 0, bhrti = 0, loading = 0, kraya = 0;
    int cashPartyId = 0;
    db::AccountNo cashPartyAccount = 0;
    int cashBusinessUnitId = 0;
    int sessionId = 0;
};
// The settings as they stand now.
SalesSettings currentSalesSettings();

// The document's rows: its own row first, then a summary's credit-sale rows; empty when it does not exist.
QList<SalesRow> readSalesDocument(qint64 salesId);
// Every sales row dated on the day (plain invoices and the rows of summaries), in key order.
QList<SalesRow> readSalesDay(const QDate& day);

// The sales voucher and the cash receipt voucher of one document; the cash voucher has lines only
// when cash was received. Throws documents::PostingFailed when an account is missing where its line
// is due.
struct SalesVouchers {
    ledger::VoucherDraft posting;
    ledger::VoucherDraft cash;
};
SalesVouchers buildSalesVouchers(const QList<SalesRow>& rows, const SalesSettings& settings);

// The day's sales voucher and cash receipt voucher.
SalesVouchers buildDaySalesVouchers(const QDate& day, const QList<SalesRow>& rows,
                                    const SalesSettings& settings, qint64 dailyBalancesId);

} // namespace sales
