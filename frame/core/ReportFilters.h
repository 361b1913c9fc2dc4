#pragma once
// The filters of a report window as plain values, for the queries and criteria texts that read
// them without a window.
#include <QDate>
#include <QString>

#include <optional>

namespace frame {

struct ReportFilters {
    std::optional<int> sessionId; // the chosen session; none when the list holds no chosen row
    QString sessionTitle;
    std::optional<int> businessUnitId; // none: every unit
    QString businessUnitTitle;
    QDate from; // null when the picker holds no date
    QDate to;
    int decimals = 0;     // 0, 1 or 2
    bool overall = false; // "Show All Accounts" and the like
};

} // namespace frame
