#pragma once
// The print of one posted voucher, without a window: its rows read from the database and handed to
// the cash or journal layout with its title and formulas. The caller decides between the printer and
// a preview.
#include <QDate>
#include <QString>
#include <memory>

namespace report {
class Report;
}

namespace ledger {

// What tells one voucher print from another.
struct VoucherLayout {
    bool bankHeader = false; // the voucher's business unit where the company name would stand
    bool cashReport = false; // the cash layout without the cash account's lines, else the journal layout
    QString reportTitle{};
    QString criteriaPrefix{}; // before the voucher's date
};

// The journal voucher's title and criteria prefix; documents that post a journal print it so.
inline constexpr const char* kJournalTitle = "JOURNAL VOUCHER";
inline constexpr const char* kJournalCriteria = "Dated: ";
// The journal layout under `title` (the journal voucher's own when empty).
VoucherLayout journalLayout(const QString& title = {});

struct PrintRequest {
    qint64 voucherId = 0;
    QDate date;                // the form's date box, for the criteria text
    bool styleOne = false;     // cash kinds: "Style-1" chosen, the title stands where the criteria would
    QString businessUnitTitle; // bank kinds: the unit the form shows
};

// The criteria text: the layout's prefix and the date as dd-MMM-yyyy.
QString criteriaText(const VoucherLayout& layout, const QDate& date);

// The filled report, or nullptr when the voucher has no line to print. Throws db::DbError.
std::unique_ptr<report::Report> makeVoucherReport(const VoucherLayout& layout, const PrintRequest& request);

} // namespace ledger
