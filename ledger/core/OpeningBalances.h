#pragma once
// The accounts' openings of a session without a window: reading them, writing them back from the
// grid or for one account, and the opening-balance print shared by both opening windows.
#include "frame/core/Refusal.h"
#include "platform/db/Currency.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace report {
class Report;
}

namespace ledger {

// Gives the current session its zero opening rows when SessionBalances holds no row at all, in one
// transaction. True when it did.
bool ensureSessionBalances(int currentSessionId);

// The condition that an opening column holds an opening: a REAL sum's residue
// (-3.5527136788005e-15 for 10.10 + 20.20 - 30.30) is none, a ten-thousandth is one.
QString holdsOpening(const QString& column);
// A balance as it is carried into an opening: to the currency's places, and none (0) when it is 0
// to the cent.
QString storedOpening(const QString& balance);

enum class OpeningOrder { ByAccountNo, ByTitle };

// One Detail account's opening as the grid shows it: the signed opening split into its debit and
// credit part, both zero or positive.
struct OpeningLine {
    db::AccountNo accountNo = 0;
    QString accountTitle;
    db::Currency debit;
    db::Currency credit;
    qint64 changeCount = 0; // the row's ChangeCount as read
};

// The Detail accounts (discontinued ones too) that have a row in the session.
QList<OpeningLine> sessionOpenings(int sessionId, OpeningOrder order);

// The amount a grid cell or amount box holds: empty text is 0, and so is a text that is not plainly a
// number ("1e15", "12abc"), which is never read as the number it begins with.
db::Currency amountFromText(const QString& text);
// To three places, half to the even digit.
db::Currency roundToThousandths(db::Currency value);
// A running total of a column of cells, rounded to three places at each step.
db::Currency columnTotal(const QList<QString>& cells);

// A grid line as typed: the cells' amounts, unrounded.
struct OpeningEntry {
    db::AccountNo accountNo = 0;
    db::Currency debit;
    db::Currency credit;
    std::optional<qint64> seenChanges{}; // the row's count as the grid read it; none: not read
};

// Why an opening can't be set for the account: it is no Detail account (or, unless `discontinuedToo`,
// a discontinued one), so neither opening window lists it: "Sorry, No Data Found to update...".
std::optional<frame::Refusal> openingAccountRefusal(db::AccountNo accountNo, bool discontinuedToo);

// Writes every line into the session's rows in one transaction (amounts rounded to three places;
// a non-zero debit decides the signed opening, else the credit does), after each line's account
// passes openingAccountRefusal() (the grid lists discontinued accounts too) inside it: else that
// refusal (WriteAnswer::refused), with nothing written. A line whose account has no row in the
// session gets one. A line read with its row's count is written only while the row stands as read,
// and left alone when it holds the line's amounts: a row another workstation changed or removed
// since refuses the whole save (WriteAnswer::lost: the record changed or deleted meanwhile),
// nothing written. Throws db::DbError, with nothing written.
frame::WriteAnswer updateSessionOpenings(int sessionId, const QList<OpeningEntry>& lines);

struct AccountChoice {
    db::AccountNo accountNo = 0;
    QString accountTitle;
};
// The accounts an opening is set for one at a time: Detail accounts not discontinued, by title.
QList<AccountChoice> openingAccounts();

// The account's stored opening in the session and its row's change count; 0 and none when it has
// no row there.
struct AccountOpening {
    db::Currency amount;
    std::optional<qint64> changeCount;
};
AccountOpening accountOpeningAsRead(int sessionId, db::AccountNo accountNo);
db::Currency accountOpening(int sessionId, db::AccountNo accountNo);
// Sets the account's opening as typed (negative = credit), inserting its row when the session has
// none, in one transaction, after openingAccountRefusal() (an account in use) inside it: else that
// refusal (WriteAnswer::refused). Given the count read with the row, refused as
// updateSessionOpenings() refuses a line (WriteAnswer::lost). Throws db::DbError, with nothing
// written.
frame::WriteAnswer updateAccountOpening(int sessionId, db::AccountNo accountNo, db::Currency amount,
                                        std::optional<qint64> seenChanges = std::nullopt);

// The system's short date form, as the prints and dated texts show a date.
QString shortDate(const QDate& date);

// The print's report object filled with the session's non-zero openings, debit lines first; nullptr
// when the session has none. Throws db::DbError and report::ReportError.
std::unique_ptr<report::Report> openingBalancesReport(int sessionId, const QString& titleText,
                                                      const QString& datedText);

// Where a filled report goes: the opening windows preview it in a new viewer window.
using ReportSink = std::function<void(std::unique_ptr<report::Report>)>;

// Where both opening windows send a filled print; an empty sink (the default) means the viewer
// window. Tests put their own here.
void setOpeningPrintSink(ReportSink sink);
const ReportSink& openingPrintSink();

// The print step of both opening windows: builds the report and hands it to the sink. Nothing when
// a report was handed over; else what the window shows (no data, or the failure and its reason).
std::optional<frame::Refusal> PrintOpeningBalances(int sessionId, const QString& titleText,
                                                   const QString& datedText, const ReportSink& sink);

} // namespace ledger
