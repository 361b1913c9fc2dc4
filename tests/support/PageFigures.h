#pragma once
// The figures a laid-out page prints beside its captions, for tests that check a printed bill adds
// up rather than its rows alone.
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace testsupport {

// On each line of the page's text, every amount followed by a caption (how a right-to-left page's
// "amount | caption" cells read), keyed by the caption. A caption printed twice keeps its first amount.
inline QMap<QString, QString> captionedAmounts(const QString& page) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?$"));
    QMap<QString, QString> out;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QStringLiteral(" | "));
        for (qsizetype i = 0; i + 1 < cells.size(); ++i) {
            const QString amount = cells[i].trimmed(), caption = cells[i + 1].trimmed();
            if (number.match(amount).hasMatch() && !number.match(caption).hasMatch() && !caption.isEmpty()) {
                if (!out.contains(caption))
                    out.insert(caption, amount);
                ++i;
            }
        }
    }
    return out;
}

// An amount as the page prints it ("5,129.00") read back as a number.
inline double pageAmount(const QString& printed) {
    QString plain = printed;
    return plain.remove(QLatin1Char(',')).toDouble();
}

// Where an Urdu bill's page does not add up: its charge lines to its total of charges, the goods
// and the charges to its total, less the discount to its net. Empty when it adds up.
inline QString urduBillMismatch(const QString& page, double goods, double net) {
    const QMap<QString, QString> f = captionedAmounts(page);
    const QStringList charges{
        QStringLiteral("کرایہ"),   QStringLiteral("تلائی"),   QStringLiteral("مسجد فنڈ"),
        QStringLiteral("باردانہ"), QStringLiteral("کمیشن"),   QStringLiteral("دلالی"),
        QStringLiteral("منشیانہ"), QStringLiteral("ٹیلیفون"), QStringLiteral("دھڑا")};
    double sum = 0;
    for (const QString& c : charges)
        sum += pageAmount(f.value(c));
    const double expenses = pageAmount(f.value(QStringLiteral("کل اخراجات")));
    const double gross = pageAmount(f.value(QStringLiteral("کل رقم")));
    const double discount = pageAmount(f.value(QStringLiteral("رعایت")));
    const double printedNet = pageAmount(f.value(QStringLiteral("صافی رقم")));
    QStringList wrong;
    if (qAbs(sum - expenses) > 0.005)
        wrong << QStringLiteral("charges %1 against %2").arg(sum).arg(expenses);
    if (qAbs(goods + expenses - gross) > 0.005)
        wrong << QStringLiteral("goods %1 and charges %2 against %3").arg(goods).arg(expenses).arg(gross);
    if (qAbs(gross - discount - net) > 0.005 || qAbs(printedNet - net) > 0.005)
        wrong << QStringLiteral("net %1 against %2").arg(printedNet).arg(net);
    return wrong.isEmpty() ? QString() : wrong.join(QStringLiteral("; ")) + QStringLiteral(" in:\n") + page;
}

} // namespace testsupport
