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

} // namespace testsupport
