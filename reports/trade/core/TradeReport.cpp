/*
 * Prepares what a report prints around its rows: the line of filters, the first three formula
 * fields and the fixed Urdu heading. CriteriaLine grows in call order, and its text can be passed
 * to the English setter as the criteria. Row queries go straight through to the shared reports
 * layer.
 */
#include "reports/trade/core/TradeReport.h"

#include "frame/core/AppSettings.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/report/Rows.h"

namespace reports::trade {

void CriteriaLine::add(const QString& label, const QString& text) {
    if (!m_text.isEmpty())
        m_text += QStringLiteral(", ");
    m_text += label + text;
}

void CriteriaLine::addDates(const QDate& from, const QDate& to) {
    // A lone To is dropped too, even when it is valid.
    if (!from.isValid())
        return;
    if (to.isValid())
        add(QStringLiteral(" Date From: "), dateText(from) + QStringLiteral(" To ") + dateText(to));
    else
        add(QStringLiteral(" Dated: "), dateText(from));
}

void CriteriaLine::addPeriod(const QDate& from, const QDate& to) {
    // An equal To is swapped for an invalid QDate, which sends 9 July to 9 July down the Dated
    // branch of addDates.
    addDates(from, to == from ? QDate() : to);
}

void setEnglishFormulas(report::Report& rpt, const QString& criteria) {
    rpt.FormulaFields().Item(1).Text = frame::AppSettings.CompanyName;
    rpt.FormulaFields().Item(2).Text = criteria;
    rpt.FormulaFields().Item(3).Text = frame::AppSettings.LetterHeadFooter;
}

void setUrduFormulas(report::Report& rpt, const QString& heading) {
    rpt.FormulaFields().Item(1).Text = frame::AppSettings.CompanyNameUrdu;
    rpt.FormulaFields().Item(2).Text = heading;
    rpt.FormulaFields().Item(3).Text = frame::AppSettings.LetterHeadFooterUrdu;
}

report::Rows queryRows(const Statement& query, const QList<int>& moneyColumns, bool keepNulls) {
    return reports::reportRows(query, moneyColumns, keepNulls);
}

QString creditListHeading() {
    return QString::fromUtf8("اُدھار كھاتہ جات لسٹ رپورٹ");
}

} // namespace reports::trade
