#include "platform/db/Texts.h"

#include <QRegularExpression>

#include <algorithm>

namespace db {

namespace {

// A half of a surrogate pair without its other half: SQLite would merge it with the next character
// and PostgreSQL would be sent a replacement, so neither stores what was given.
bool holdsLoneSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> textProblem(const QString& text, int maxLength, const QString& field) {
    if (text.contains(QChar(u'\0')) || holdsLoneSurrogate(text))
        return QStringLiteral("The %1 holds a character that can't be saved; please type it again.")
            .arg(field);
    // Columns count characters, not UTF-16 units.
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate())
            ++characters;
    if (characters > maxLength)
        return QStringLiteral("The %1 is too long: it can hold at most %2 characters.").arg(field).arg(maxLength);
    return std::nullopt;
}

int compareCodePoints(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        // UTF-16 puts the units of U+E000 to U+FFFF after the surrogates of the planes above.
        if (x >= 0xD800 && y >= 0xD800) {
            x = char16_t(x >= 0xE000 ? x - 0x800 : x + 0x2000);
            y = char16_t(y >= 0xE000 ? y - 0x800 : y + 0x2000);
        }
        return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString changedMeanwhileText(const QString& what, bool deleting) {
    return QStringLiteral(
               "This %1 was changed by another user since you opened it; it has not been %2. It is "
               "shown again as it now stands.")
        .arg(what, deleting ? QStringLiteral("deleted") : QStringLiteral("saved"));
}

QString oneLine(const QString& text) {
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return QString(text).replace(breaks, QStringLiteral(" "));
}

} // namespace db
