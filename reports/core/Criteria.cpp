#include "reports/core/Criteria.h"

#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Rows.h"

#include <QLocale>

namespace reports {

Statement& Statement::add(const QString& clause, const QVariantList& values) {
    text += clause;
    params += values;
    return *this;
}

FilterColumns FilterColumns::of(const QString& source) {
    return {source + QStringLiteral(".SessionID"), source + QStringLiteral(".BusinessUnitID"),
            source + QStringLiteral(".VoucherDate")};
}

Statement filterClauses(const FilterColumns& columns, const frame::ReportFilters& filters) {
    Statement s;
    if (filters.sessionId)
        s.add(QStringLiteral(" AND (%1 = ?)").arg(columns.session), {*filters.sessionId});
    if (filters.businessUnitId && !columns.businessUnit.isEmpty())
        s.add(QStringLiteral(" AND (%1 = ?)").arg(columns.businessUnit), {*filters.businessUnitId});
    if (filters.from.isValid()) {
        if (filters.to.isValid())
            s.add(QStringLiteral(" AND (%1 BETWEEN ? AND ?)").arg(columns.date), {filters.from, filters.to});
        else
            s.add(QStringLiteral(" AND (%1 = ?)").arg(columns.date), {filters.from});
    }
    return s;
}

namespace {

// The earliest or latest voucher date: one step of the session's date index on both databases; a
// probe for any voucher before the day was planned by PostgreSQL as a scan of every voucher, the
// current session's coming last.
QVariant voucherDateBound(const char* aggregate, std::optional<int> sessionId) {
    Statement probe{
        QStringLiteral("SELECT %1(Voucher.VoucherDate) FROM Voucher").arg(QLatin1String(aggregate)), {}};
    if (sessionId)
        probe.add(QStringLiteral(" WHERE (Voucher.SessionID = ?)"), {*sessionId});
    return db::scalar(probe.text, probe.params);
}

} // namespace

bool vouchersBefore(std::optional<int> sessionId, const QDate& day) {
    const QVariant earliest = voucherDateBound("MIN", sessionId);
    return !earliest.isNull() && earliest.toDate() < day;
}

bool vouchersAfter(std::optional<int> sessionId, const QDate& day) {
    const QVariant latest = voucherDateBound("MAX", sessionId);
    return !latest.isNull() && latest.toDate() > day;
}

QString dateText(const QDate& day) {
    return QLocale(QLocale::English).toString(day, QStringLiteral("dd-MMM-yyyy"));
}

QString criteriaText(const frame::ReportFilters& filters, bool withUnit) {
    QString text;
    const auto append = [&text](const QString& part) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += part;
    };
    if (filters.sessionId)
        append(QStringLiteral("Session: ") + filters.sessionTitle);
    if (withUnit && filters.businessUnitId)
        append(QStringLiteral("B-Unit: ") + filters.businessUnitTitle);
    if (filters.from.isValid()) {
        if (filters.to.isValid())
            append(QStringLiteral(" Date From: ") + dateText(filters.from) + QStringLiteral(" To ") +
                   dateText(filters.to));
        else
            append(QStringLiteral(" Dated: ") + dateText(filters.from));
    }
    return text;
}

frame::Refusal noSessionRefusal() {
    return {QStringLiteral("Please Select A Session To View its Report."),
            QStringLiteral("Missing Information"), frame::MessageIcon::Information,
            QStringLiteral("dbc_Session")};
}

report::Rows reportRows(const db::Recordset& rows, const QList<int>& moneyColumns) {
    report::Rows out = report::Rows::fromRecordset(rows);
    for (QVariantList& row : out.rows)
        for (int column : moneyColumns)
            if (column < row.size())
                row[column] = db::Currency::fromVariant(row[column]).toString();
    return out;
}

QString moneySql(const QString& expression) {
    return QStringLiteral("ROUND(%1, 4)").arg(expression);
}

QVariant amountFormula(db::Currency amount) {
    return amount.toString();
}

} // namespace reports
