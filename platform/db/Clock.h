#pragma once
// "Today" and "now" for the whole program; tests fix them.
#include <QDate>
#include <QDateTime>

namespace db::clock {

QDate today();
QDateTime now();
// Fixes the clock at the given moment; an invalid value returns to the system clock.
void setFixed(const QDateTime& moment);

} // namespace db::clock
