#pragma once
// What the report library's tests share: the hand-over of a print step (rows under the caller's own
// column names, a title, formula values) and the laid-out text of a report.
#include "platform/report/Report.h"
#include "reportlib/Cls_Accounts.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace ravelkotest {

struct Fill {
    QStringList columns;
    QVector<QVariantList> rows;
    QString title;          // a null text leaves the report's own title
    QVariantList formulas;  // from position 1; an invalid QVariant leaves that formula as it is
};

inline void apply(report::Report& r, const Fill& f) {
    r.Database().SetDataSource(report::Rows{f.columns, f.rows});
    if (!f.title.isNull())
        r.ReportTitle(f.title);
    for (int i = 0; i < f.formulas.size(); ++i)
        if (f.formulas[i].isValid())
            r.FormulaFields().Item(i + 1).Text = f.formulas[i];
}

// Every page's text, one after the other.
inline QString allText(report::Report& r) {
    QStringList pages;
    for (int p = 0; p < r.pageCount(); ++p)
        pages << r.pageText(p);
    return pages.join(QLatin1Char('\n'));
}

inline Cls_Accounts::ReportPtr byName(const QString& name) {
    return ravelko::instance().create(int(Cls_Accounts::methodNames().indexOf(name)) + 1);
}

inline const QString kCompany = QStringLiteral("Munaro Rice Traders");
inline const QString kFooter = QStringLiteral("Shop 4, Grain Market, Lahore");

inline QDate day(int d) {
    return QDate(2024, 7, d);
}

} // namespace ravelkotest
