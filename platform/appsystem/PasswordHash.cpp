/*
 * Hashes passwords with libsodium and checks them against stored hashes. Both functions initialise
 * the library first and work on the password's UTF-8 bytes, so the same text has to give the same
 * bytes each time.
 */
#include "platform/appsystem/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace appsystem {

namespace {
bool g_minimal = false;

void ensureSodium() {
    // The static makes this run once, also with several threads; sodium_init() answers 1 when
    // already initialised, so only a negative value is a failure.
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

void useMinimalHashingCost(bool minimal) { g_minimal = minimal; }

QString hashPassword(const QString& password) {
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The limits become part of the hash string, so verifyPassword() needs no knowledge of
    // g_minimal.
    const unsigned long long ops = g_minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = g_minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), ops, mem) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& password, const QString& hash) {
    ensureSodium();
    const QByteArray stored = hash.toLatin1();
    // The size limit leaves room for the terminating null.
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace appsystem
