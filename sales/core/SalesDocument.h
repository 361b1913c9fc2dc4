#pragma once
// A sales document's postings (a sales invoice of either layout, or a daily sales summary with its
// credit-sale rows): the settings that shape them and the vouchers built from the rows as read back. Building
// needs no database, so the rules are tested on their own.
#include "documents/core/DocumentPosting.h"
#include "documents/core/DocumentRecord.h"
#include "ledger/core/Posting.h"
#include "platform/db/Currency.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace sales {

// One data_SalesInfo row with its lines, as documents::readDocument reads it.
using SalesRow = documents::DocumentRecord;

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

// The sales voucher and the cash receipt voucher of one document; the cash voucher has lines only
// when cash was received. Throws documents::PostingFailed when an account is missing where its line
// is due.
using SalesVouchers = documents::VoucherPair;
SalesVouchers buildSalesVouchers(const QList<SalesRow>& rows, const SalesSettings& settings);

// The day's sales voucher and cash receipt voucher.
SalesVouchers buildDaySalesVouchers(const QDate& day, const QList<SalesRow>& rows,
                                    const SalesSettings& settings, qint64 dailyBalancesId);

} // namespace sales
