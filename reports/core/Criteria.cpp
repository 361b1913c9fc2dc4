/*
 * Turns chosen report filters into SQL clauses with bound values and into the printed criteria
 * line, and turns query results into report rows with exact money text. Clause text and values
 * grow together in a Statement, and both are then handed to the database. The reportRows overloads
 * either rewrite the money cells of a finished recordset or read a query row by row. Nothing here
 * keeps state between calls.
 */
#include "reports/core/Criteria.h"

#include "platform/db/Currency.h"
#include "platform/db/Db.h"
#include "platform/db/Recordset.h"
#include "platform/report/Rows.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

namespace reports {

// Text and values grow in one call, so the nth ? keeps matching the nth value; a clause must bring
// as many values as it has placeholders.
Statement& Statement::add(const QString& clause, const QVariantList& values) {
    text += clause;
    params += values;
    return *this;
}

FilterColumns FilterColumns::of(const QString& source) {
    return {source + QStringLiteral(".SessionID"), source + QStringLiteral(".BusinessUnitID"),
            source + QStringLiteral(".VoucherDate")};
}

// The clauses start with AND, so they must follow a WHERE condition. With session, unit and both
// dates set, four placeholders get four values: session, unit, From, To. BETWEEN takes in both end
// days.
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
    // MIN or MAX over no rows still gives one row holding NULL, so the callers test for null
    // before they compare dates.
    return db::scalar(probe.text, probe.params);
}

} // namespace

bool vouchersBefore(std::optional<int> sessionId, const QDate& day) {
    const QVariant earliest = voucherDateBound("MIN", sessionId);
    // Strictly earlier: with the earliest voucher on 1 July, 1 July gives false and 2 July true.
    // Without vouchers the answer is false.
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
        // The date parts begin with a blank of their own, so two blanks follow the comma:
        // "Session: A,  Dated: 05-Jan-2024".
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

namespace {

// Whether the value is already the text Currency writes ("-1234.5000"), as PostgreSQL hands over
// an amount of four places: rewriting it would give the same text.
bool writtenAsCurrency(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString* text = static_cast<const QString*>(value.constData());
    const qsizetype n = text->size();
    const QChar* p = text->constData();
    qsizetype at = n > 0 && p[0] == QLatin1Char('-') ? 1 : 0;
    // "-1234.5000" has 10 characters and a sign, so whole is 10 - 5 - 1 = 4 and the point must
    // stand at index 5.
    const qsizetype whole = n - 5 - at;
    // Testing whole < 1 first keeps p[n - 5] inside the text. Fourteen whole digits and four
    // decimals make eighteen, which a signed 64-bit count of ten-thousandths can hold; longer text
    // goes through Currency.
    if (whole < 1 || whole > 14 || p[n - 5] != QLatin1Char('.'))
        return false;
    // "0.5000" passes, while "01.5000" is left for Currency to rewrite.
    if (whole > 1 && p[at] == QLatin1Char('0'))
        return false;
    bool nought = true;
    for (qsizetype i = at; i < n; ++i) {
        if (i == n - 5)
            continue;
        const char16_t c = p[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        nought = nought && c == u'0';
    }
    return !(at == 1 && nought); // "-0.0000" is written "0.0000"
}

void readMoney(report::Rows& out, const QList<int>& moneyColumns) {
    // at() reads without detaching the row, so a cell already in the right form is not written
    // again. A column past the row's end is skipped.
    for (QVariantList& row : out.rows)
        for (int column : moneyColumns)
            if (column < row.size() && !writtenAsCurrency(row.at(column)))
                row[column] = db::Currency::fromVariant(row.at(column)).toString();
}

} // namespace

report::Rows reportRows(const db::Recordset& rows, const QList<int>& moneyColumns) {
    report::Rows out = report::Rows::fromRecordset(rows);
    readMoney(out, moneyColumns);
    return out;
}

report::Rows reportRows(db::Recordset&& rows, const QList<int>& moneyColumns) {
    report::Rows out = report::Rows::fromRecordset(std::move(rows));
    readMoney(out, moneyColumns);
    return out;
}

report::Rows reportRows(const Statement& query, const QList<int>& moneyColumns, bool keepNulls) {
    db::ReadNow read(query.text, query.params);
    QSqlQuery& q = read.query();
    report::Rows out;
    const QSqlRecord record = q.record();
    const int n = record.count();
    std::vector<char> money(size_t(n), 0);
    for (int i = 0; i < n; ++i)
        out.columns << record.fieldName(i);
    // One flag per column spares a search of moneyColumns for every cell. Positions outside the
    // result are dropped before they could index the flags.
    for (const int c : moneyColumns)
        if (c >= 0 && c < n)
            money[size_t(c)] = 1;
    while (read.next()) {
        for (int i = 0; i < n; ++i) {
            // An amount already written as Currency writes it reads back the same.
            if (money[size_t(i)] && !(keepNulls && q.isNull(i)))
                out.addAmount(i, db::Currency::fromVariant(q.value(i)));
            else
                out.add(i, q.value(i));
        }
        out.endRow();
    }
    return out;
}

QString moneySql(const QString& expression) {
    // The expression goes in whole, so a sum is rounded after adding: SUM(x) becomes ROUND(SUM(x),
    // 4).
    return QStringLiteral("ROUND(%1, 4)").arg(expression);
}

QVariant amountFormula(db::Currency amount) {
    return amount.toString();
}

} // namespace reports
