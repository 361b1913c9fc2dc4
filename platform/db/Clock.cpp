/*
 * The system clock is read afresh on each call unless a valid moment sits in one shared static.
 */
#include "platform/db/Clock.h"

namespace db::clock {

namespace {
QDateTime& fixed() {
    static QDateTime moment;
    return moment;
}
} // namespace

QDate today() { return now().date(); }

QDateTime now() { return fixed().isValid() ? fixed() : QDateTime::currentDateTime(); }

void setFixed(const QDateTime& moment) { fixed() = moment; }

} // namespace db::clock
