#pragma once
// The one way a voucher reaches the ledger. A draft of header and lines is checked (debits equal
// credits, no line zero or negative), its number is drawn under the voucher lock inside the
// transaction, and header and lines are written together. Vouchers entered by hand, the daily
// closing's postings and every document posting are written here and nowhere else.
#include "frame/core/Refusal.h"
#include "ledger/core/LedgerServices.h"
#include "platform/db/Currency.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace ledger {

enum class Side { Dr, Cr };

// The highest number a voucher, or a document whose vouchers carry its number, may take: the
// number column is 32-bit and the series must keep room for the one after it.
inline constexpr qint64 kHighestNumber = 2147483646;

struct DraftLine {
    db::AccountNo accountNo = 0;
    db::Currency amount; // above zero; the side says which way it goes
    Side side = Side::Dr;
    QString description;
};

struct VoucherDraft {
    // The number: `number` while it is free in the series and session, else the next free one;
    // 0 draws the next one. update() keeps the voucher's own number and session and reads none of these.
    VoucherSeries series = VoucherSeries::JV;
    int number = 0;
    int sessionId = 0;
    // The number is its document's: post() refuses it when taken rather than drawing the next.
    bool documentNumber = false;

    QDate date;
    QString description;
    std::optional<int> businessUnitId;   // none: NULL
    std::optional<db::AccountNo> bankId; // none: NULL
    qint64 dailyBalancesId = 0;          // the working-date row; 0 leaves it to the closing's stamp
    bool readOnly = false;               // made by a posting: the voucher forms never change it
    QList<DraftLine> lines;              // written in this order

    // When set, post() passes the header's and every line's description through it with the number
    // saved, so a text that quotes the number shown at entry quotes the number drawn instead.
    std::function<QString(const QString& text, int number)> numberInTexts;

    void debit(db::AccountNo account, db::Currency amount, const QString& text = {});
    void credit(db::AccountNo account, db::Currency amount, const QString& text = {});
};

struct PostedVoucher {
    qint64 voucherId = 0;
    int number = 0;
    QString voucherNo; // prefix and number, as stored
};

// A draft that cannot be written. It is thrown before anything of the voucher is written (a day
// past what a kept sum holds is found after the locks), so nothing was written and no number was
// used; the caller's transaction holds whatever the caller wrote before.
class PostingRefused : public std::runtime_error {
public:
    enum class Reason {
        Unbalanced,
        ZeroLine,
        NegativeLine,
        NumberTooLarge,
        TextNotStorable,
        NumberTaken,
        DayTooLarge
    };
    PostingRefused(Reason reason, frame::Refusal refusal);
    Reason reason() const { return m_reason; }
    // The message to show; the focus is left to the window.
    const frame::Refusal& refusal() const { return m_refusal; }

private:
    Reason m_reason;
    frame::Refusal m_refusal;
};

// Who writes a voucher. The daily closing's vouchers carry its mark, so that reverting the closing
// removes them and nothing else.
enum class PostedBy { Entry, DailyClosing };

class VoucherPoster {
public:
    // sessionId: the session a day posting numbers and files its vouchers in; 0 leaves it to the
    // posting (the settings' current session).
    explicit VoucherPoster(PostedBy by = PostedBy::Entry, int sessionId = 0)
        : m_by(by), m_sessionId(sessionId) {}
    // See ledger::post().
    PostedVoucher post(const VoucherDraft& draft) const;
    PostedBy postedBy() const { return m_by; }
    int sessionId() const { return m_sessionId; }

private:
    PostedBy m_by;
    int m_sessionId = 0;
};

// Writes the draft as a new voucher and answers its key and number. Runs inside the caller's open
// transaction (a db::Transaction of this thread), else in its own, committed before the answer.
// Throws PostingRefused for a draft that does not balance or holds a zero or negative line, or
// would take an account's kept day (its debits or its credits) past what Currency holds, and
// db::DbError when the database refuses (the caller's transaction then rolls back).
PostedVoucher post(const VoucherDraft& draft);

// Rewrites the voucher's date, description, business unit, bank, working-date row and all its
// lines, after the same check as post(). The voucher keeps its key, number, session, read-only flag
// and closing mark. False, with nothing written, when there is no such voucher.
bool update(qint64 voucherId, const VoucherDraft& draft);

// Removes the voucher and its lines; false when there was no such voucher.
bool unpost(qint64 voucherId);

// Inside the caller's transaction, before a window rewrites or removes the voucher it read: takes the
// voucher's row for the rest of the transaction and counts one change (Voucher.ChangeCount), in one
// statement that holds only while the count is still `seenChanges`, the one read with the voucher.
// Missing: the voucher went meanwhile; Changed: another workstation changed it since; nothing was
// written then.
enum class VoucherClaim { Taken, Missing, Changed };
VoucherClaim claimVoucher(qint64 voucherId, qint64 seenChanges);

// The daily closing's vouchers (read-only, with its mark) dated from `from` up to before `until` (no
// end when it is null), of the session, or of every session when it is 0.
struct ClosingVouchers {
    QDate from;
    QDate until;
    int sessionId = 0;
};
// The vouchers that inventory documents link (their posting and cash vouchers): those of the
// data_SalesInfo rows that `documents` selects, a condition of fixed text from our code whose
// values are bound. The links themselves are the documents' to clear.
struct LinkedVouchers {
    QString documents;
    QVariantList values;
};
// Removes every voucher of the range with its lines at once, inside the caller's transaction (else in
// its own); answers how many vouchers went.
int unpost(const ClosingVouchers& range);
int unpost(const LinkedVouchers& range);

// Inside the transaction, before it reads or writes a row: takes the locks of a write that touches
// inventory documents and the vouchers posted from them, in the one order all such writes follow
// (the documents' series, then the vouchers'), so that two workstations never hold one each while
// waiting for the other. Another such write waits until this transaction ends.
void lockDocumentsAndVouchers();

} // namespace ledger
