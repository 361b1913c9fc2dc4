/*
 * Turns a plain file into a password-protected backup and back, with libsodium. Sealing writes a
 * fixed clear header, the cipher's own stream header, then length-prefixed encrypted chunks, the
 * last one tagged as final. Opening reads the same layout in the same order and derives the same
 * key from the password and the stored salt. Both sides feed the clear header into each chunk's
 * authentication, so layout, chunk limit and key settings must stay matched between them.
 */
#include "config/core/BackupFile.h"

#include <QFile>
#include <QtEndian>
#include <sodium.h>

#include <array>
#include <vector>

namespace config {

namespace {

constexpr char kMagic[8] = {'M', 'N', 'R', 'B', 'A', 'K', '0', '1'};
// The reader refuses a chunk holding more plain text than this, so lowering the value makes
// existing backups unreadable.
constexpr qsizetype kChunk = 64 * 1024;
// 8 bytes of magic, 1 of kind, 4 of version and 16 of salt make 29; the stream header that follows
// is not counted.
constexpr qsizetype kHeaderSize = sizeof(kMagic) + 1 + 4 + crypto_pwhash_SALTBYTES;

using Key = std::array<unsigned char, crypto_secretstream_xchacha20poly1305_KEYBYTES>;

// The key is wiped when it goes out of scope.
struct KeyHolder {
    Key key{};
    ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

// Repeated calls are harmless: sodium_init answers 1 when the library is already set up, and only
// a negative result is a failure.
void ensureSodium() {
    if (sodium_init() < 0)
        throw BackupError(kFileFailed, QStringLiteral("The encryption library could not be started."));
}

// The limits and the algorithm are not stored in the file, so a change to them here gives another
// key and shuts out every earlier backup.
void deriveKey(KeyHolder& holder, const QString& password, const unsigned char* salt) {
    QByteArray utf8 = password.toUtf8();
    const int rc =
        crypto_pwhash(holder.key.data(), holder.key.size(), utf8.constData(),
                      static_cast<unsigned long long>(utf8.size()), salt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                      crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13);
    // Wiped before the result is checked, so the UTF-8 copy is cleared on failure too.
    sodium_memzero(utf8.data(), static_cast<size_t>(utf8.size()));
    if (rc != 0)
        throw BackupError(kFileFailed, QStringLiteral("Not enough memory to derive the backup key."));
}

// One error covers both causes because failed authentication can't tell a wrong key from altered
// bytes.
BackupError damaged() {
    return BackupError(
        kWrongPassword,
        QStringLiteral("The backup password is wrong, or the backup file is damaged or incomplete."));
}

BackupError fileFailed(const QFile& file) {
    return BackupError(kFileFailed, file.fileName() + QStringLiteral(": ") + file.errorString());
}

} // namespace

BackupError::BackupError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), m_code(code), m_message(message) {}

// Expects out to be open for writing. A failure midway leaves partial output in it, which the
// caller has to discard.
void sealBackup(const QString& plainPath, QIODevice& out, const BackupHeader& header,
                const QString& password) {
    ensureSodium();
    QFile in(plainPath);
    if (!in.open(QIODevice::ReadOnly))
        throw fileFailed(in);

    QByteArray head(kMagic, sizeof(kMagic));
    head.append(static_cast<char>(header.kind));
    unsigned char version[4];
    qToBigEndian<quint32>(static_cast<quint32>(header.schemaVersion), version);
    head.append(reinterpret_cast<const char*>(version), 4);
    unsigned char salt[crypto_pwhash_SALTBYTES];
    // A fresh salt gives each backup its own key, even under the same password.
    randombytes_buf(salt, sizeof salt);
    head.append(reinterpret_cast<const char*>(salt), sizeof salt);

    KeyHolder key;
    deriveKey(key, password, salt);
    crypto_secretstream_xchacha20poly1305_state state;
    unsigned char streamHeader[crypto_secretstream_xchacha20poly1305_HEADERBYTES];
    crypto_secretstream_xchacha20poly1305_init_push(&state, streamHeader, key.key.data());
    // A short write counts as a failure too.
    auto write = [&out](const void* data, qint64 size) {
        if (out.write(static_cast<const char*>(data), size) != size)
            throw BackupError(kFileFailed,
                              QStringLiteral("The backup file could not be written: ") + out.errorString());
    };
    write(head.constData(), head.size());
    write(streamHeader, sizeof streamHeader);

    // Every chunk is bound to the header, so the kind and version can't be altered either.
    std::vector<unsigned char> cipher(kChunk + crypto_secretstream_xchacha20poly1305_ABYTES);
    const auto* ad = reinterpret_cast<const unsigned char*>(head.constData());
    for (;;) {
        const QByteArray plain = in.read(kChunk);
        // An empty read means either the end or an error; an empty source is valid and becomes a
        // single final chunk without text.
        if (plain.isEmpty() && in.error() != QFile::NoError)
            throw fileFailed(in);
        // Asked after the read, so a file of exactly 128 KiB gives two chunks, the second final,
        // with no empty one behind it.
        const bool last = in.atEnd();
        unsigned long long length = 0;
        crypto_secretstream_xchacha20poly1305_push(
            &state, cipher.data(), &length, reinterpret_cast<const unsigned char*>(plain.constData()),
            static_cast<unsigned long long>(plain.size()), ad, static_cast<unsigned long long>(head.size()),
            last ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0);
        unsigned char size[4];
        qToBigEndian<quint32>(static_cast<quint32>(length), size);
        write(size, 4);
        write(cipher.data(), static_cast<qint64>(length));
        if (last)
            break;
    }
}

BackupHeader openBackup(const QString& sealedPath, const QString& plainPath, const QString& password) {
    ensureSodium();
    QFile in(sealedPath);
    if (!in.open(QIODevice::ReadOnly))
        throw fileFailed(in);
    const QByteArray head = in.read(kHeaderSize);
    if (head.size() < kHeaderSize || !head.startsWith(QByteArray(kMagic, sizeof(kMagic))))
        throw BackupError(kForeignFile, QStringLiteral("The file is not a backup of Munaro Accounts."));
    BackupHeader header;
    const auto kind = static_cast<unsigned char>(head.at(sizeof(kMagic)));
    if (kind != static_cast<unsigned char>(BackupKind::SQLite) &&
        kind != static_cast<unsigned char>(BackupKind::PostgreSQL))
        throw BackupError(kForeignFile, QStringLiteral("The file is not a backup of Munaro Accounts."));
    header.kind = static_cast<BackupKind>(kind);
    // The version sits at offset 9 and the salt at 13. Neither is authenticated until the first
    // chunk decrypts.
    header.schemaVersion = static_cast<int>(qFromBigEndian<quint32>(
        reinterpret_cast<const unsigned char*>(head.constData()) + sizeof(kMagic) + 1));
    const auto* salt = reinterpret_cast<const unsigned char*>(head.constData()) + sizeof(kMagic) + 5;

    const QByteArray streamHeader = in.read(crypto_secretstream_xchacha20poly1305_HEADERBYTES);
    if (streamHeader.size() != crypto_secretstream_xchacha20poly1305_HEADERBYTES)
        throw damaged();
    KeyHolder key;
    deriveKey(key, password, salt);
    crypto_secretstream_xchacha20poly1305_state state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(
            &state, reinterpret_cast<const unsigned char*>(streamHeader.constData()), key.key.data()) != 0)
        throw damaged();

    // Opened only after the header checks, so a foreign file leaves whatever is at plainPath
    // untouched.
    QFile out(plainPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileFailed(out);
    try {
        const auto* ad = reinterpret_cast<const unsigned char*>(head.constData());
        std::vector<unsigned char> plain(kChunk);
        bool final = false;
        while (!final) {
            const QByteArray size = in.read(4);
            if (size.size() != 4)
                throw damaged(); // cut off before the last chunk
            const quint32 length =
                qFromBigEndian<quint32>(reinterpret_cast<const unsigned char*>(size.constData()));
            // The length itself is unauthenticated, so it is bounded before use: at most 65536 +
            // 17 = 65553 bytes, which decrypt to no more than the buffer holds.
            if (length < crypto_secretstream_xchacha20poly1305_ABYTES ||
                length > kChunk + crypto_secretstream_xchacha20poly1305_ABYTES)
                throw damaged();
            const QByteArray cipher = in.read(length);
            if (cipher.size() != static_cast<qsizetype>(length))
                throw damaged();
            unsigned long long plainLength = 0;
            unsigned char tag = 0;
            if (crypto_secretstream_xchacha20poly1305_pull(
                    &state, plain.data(), &plainLength, &tag,
                    reinterpret_cast<const unsigned char*>(cipher.constData()), length, ad,
                    static_cast<unsigned long long>(head.size())) != 0)
                throw damaged();
            if (out.write(reinterpret_cast<const char*>(plain.data()), static_cast<qint64>(plainLength)) !=
                static_cast<qint64>(plainLength))
                throw fileFailed(out);
            // Only the authenticated tag ends the loop, so a file cut exactly between two chunks
            // still fails at the next length.
            final = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
        }
        if (!in.atEnd())
            throw damaged(); // something was appended
        // Buffered writes may fail only here, while the cleanup below can still run.
        if (!out.flush())
            throw fileFailed(out);
    } catch (...) {
        // Chunks already decrypted are on disk by now, so the partial copy is removed before the
        // error goes on.
        out.close();
        out.remove();
        throw;
    }
    return header;
}

} // namespace config
