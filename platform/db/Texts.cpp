#include "platform/db/Texts.h"

namespace db {

std::optional<QString> textProblem(const QString& text, int maxLength, const QString& field) {
    if (text.contains(QChar(u'\0')))
        return QStringLiteral("The %1 holds a character that can't be saved; please type it again.").arg(field);
    // Columns count characters, not UTF-16 units.
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate())
            ++characters;
    if (characters > maxLength)
        return QStringLiteral("The %1 is too long: it can hold at most %2 characters.").arg(field).arg(maxLength);
    return std::nullopt;
}

} // namespace db
