#pragma once
// A purchase invoice's postings: the settings that shape them and the vouchers built from the invoice
// as read back. Building needs no database, so the rules are tested on their own.
#include "documents/core/DocumentPosting.h"
#include "documents/core/DocumentRecord.h"
#include "documents/core/InvoiceEntry.h"
#include "ledger/core/Posting.h"
#include "platform/db/Currency.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace purchasing {

// A purchase invoice as documents::readDocument reads it.
using Invoice = documents::DocumentRecord;

struct PostingSettings {
    bool autoProductPost = false;
    QString layout; // "Style-1", "Style-2"
    db::AccountNo bardana = 0, commission = 0, tulai = 0, inventoryExpense = 0, discount = 0, cash = 0;
    int cashPartyId = 0;
    db::AccountNo cashPartyAccount = 0;
    int cashBusinessUnitId = 0;
    int sessionId = 0;
};
// The settings as they stand now.
PostingSettings currentSettings();

using documents::commissionOf;
using documents::lineAmount;
using documents::whole;

// The posting voucher and the cash voucher of one invoice. The cash voucher has lines only when
// something was paid in cash.
using InvoiceVouchers = documents::VoucherPair;
// Throws documents::PostingFailed when an account is missing where its line is due.
InvoiceVouchers buildInvoiceVouchers(const Invoice& invoice, const PostingSettings& settings);

// The invoice's posting rehearsed from its entry before anything is written, every account stood
// in: refused with the posting's reason when the rounding of its charges would find no goods line to
// take it (goods lines that all round to nothing); nothing when the amounts can be posted.
std::optional<frame::Refusal> roundingWithoutGoods(const documents::InvoiceEntry& entry,
                                                   PostingSettings settings);

// The day's posting voucher and cash voucher.
using DayVouchers = documents::VoucherPair;
DayVouchers buildDayVouchers(const QDate& day, const QList<Invoice>& invoices,
                             const PostingSettings& settings, qint64 dailyBalancesId);

} // namespace purchasing
