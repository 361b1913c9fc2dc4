#pragma once
// Passwords are kept only as salted slow hashes, compared in constant time.
#include <QString>

namespace appsystem {

// A self-describing hash string (algorithm, limits, salt, digest) for the password.
QString hashPassword(const QString& password);
// True when the password matches the stored hash; a malformed hash never matches.
bool verifyPassword(const QString& password, const QString& hash);
// Tests hash with the smallest work factors, so suites stay quick; never used by the program.
void useMinimalHashingCost(bool minimal);

} // namespace appsystem
