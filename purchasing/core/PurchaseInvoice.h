#pragma once
// A purchase invoice as its postings read it back, the settings that shape the postings, and the
// vouchers built from them. Building needs no database, so the rules are tested on their own.
#include "ledger/core/Posting.h"
#include "platform/db/Currency.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace purchasing {

struct InvoiceLine {
    int productId = 0;
    db::AccountNo productAccount = 0; // the product's stock account; 0 when none
    double quantity = 0;
    double weight = 0;
    double rate = 0;
    db::Currency amount; // as stored
};

struct Invoice {
    qint64 salesId = 0;
    int salesVNo = 0;
    QDate date;
    int sessionId = 0;
    std::optional<int> businessUnitId;
    int partyId = 0;
    db::AccountNo partyAccount = 0;
    std::optional<QString> billNo;
    std::optional<QString> description;
    std::optional<QString> vehicleNo;
    db::Currency bardana, commission, tulai, expense, gross, discount, cash, freight;
    std::optional<qint64> accountVoucherId;
    std::optional<qint64> cashVoucherId;
    QList<InvoiceLine> lines;
};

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

// An invoice's line amount: weight ÷ 40 × rate when weighed, else quantity × rate, rounded to whole
// units, halves to even.
db::Currency lineAmount(double quantity, double weight, double rate);
// The commission of a total: total ÷ 64 rounded to whole units, halves to even.
db::Currency commissionOf(db::Currency total);
// Rounded to whole units, halves to even.
db::Currency whole(db::Currency amount);

// The invoice with its lines, products and party; nothing when it does not exist.
std::optional<Invoice> readInvoice(qint64 salesId);
// Every purchase invoice dated on the day, in key order.
QList<Invoice> readDay(const QDate& day);

// The posting voucher and the cash voucher of one invoice. The cash voucher has lines only when
// something was paid in cash.
struct InvoiceVouchers {
    ledger::VoucherDraft posting;
    ledger::VoucherDraft cash;
};
// Throws documents::PostingFailed when an account is missing where its line is due.
InvoiceVouchers buildInvoiceVouchers(const Invoice& invoice, const PostingSettings& settings);

// The day's posting voucher and cash voucher.
struct DayVouchers {
    ledger::VoucherDraft posting;
    ledger::VoucherDraft cash;
};
DayVouchers buildDayVouchers(const QDate& day, const QList<Invoice>& invoices,
                             const PostingSettings& settings, qint64 dailyBalancesId);

} // namespace purchasing
