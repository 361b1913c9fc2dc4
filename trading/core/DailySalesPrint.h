#pragma once
// The two prints of a daily sales summary: its posted sales voucher, or the sales summary (the day's
// cash sale with the income and the credit sales beside it). No window: the form previews or prints
// what it gets.
#include <QDate>
#include <QString>
#include <memory>
#include <optional>

namespace report {
class Report;
}

namespace trading {

struct SummaryPrint {
    int styleIndex = -1; // 0: the posted voucher; any other: the sales summary
    QString styleText;   // the print style list's text
    qint64 salesId = 0;
    QDate date;
    std::optional<qint64> sessionId, businessUnitId; // the chosen filters, nothing when none
    QString sessionTitle, businessUnitTitle;
};

// The subtitle of the sales summary: " Dated: " and the date, the session's and the unit's parts
// when chosen, and the date once more.
QString summarySubtitle(const SummaryPrint& print);

// The filled report. The voucher print is null when the summary has no posted voucher (as under
// daily-closing posting). Throws db::DbError and report::ReportError.
std::unique_ptr<report::Report> PrintSummary(const SummaryPrint& print);

} // namespace trading
