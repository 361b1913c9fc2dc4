/*
 * Words the messages for a clash with another user's save as plain values, which the caller has to
 * show.
 */
#include "frame/core/Refusal.h"

#include "platform/db/Texts.h"

namespace frame {

Refusal changedMeanwhile(const QString& what, bool deleting) {
    return {db::changedMeanwhileText(what, deleting), QString(), MessageIcon::Information, QString()};
}

std::optional<Refusal> savedUnderAnotherNumber(qint64 shown, qint64 saved, const QString& what) {
    if (shown <= 0 || saved <= 0 || shown == saved)
        return std::nullopt;
    // Each arg() fills the lowest-numbered marker left, so these calls must stay in order: shown
    // 12, saved 13 reads "V.No 12 … as V.No 13".
    return Refusal{
        QStringLiteral("V.No %1 was saved by another user meanwhile, so this %2 was saved as V.No %3.")
            .arg(shown)
            .arg(what)
            .arg(saved),
        QString(), MessageIcon::Information, QString()};
}

} // namespace frame
