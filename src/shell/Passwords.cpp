/*
 * Wraps libsodium's crypto_pwhash string functions: hashing a password with the interactive
 * limits, and verifying a typed password against a stored hash. Both functions make sure the
 * library is initialised first. Both also wipe their UTF-8 copy of the password once it has been
 * used.
 */
#include "shell/Passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace cellstore {

namespace {
void ensureSodium() {
    // sodium_init runs only on the first call. A failed start is remembered, so every later call
    // throws as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

QString HashPassword(const QString& password) {
    ensureSodium();
    QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int failed =
        crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    if (failed != 0) throw std::runtime_error("not enough memory to hash a password");
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& hash, const QString& password) {
    ensureSodium();
    const QByteArray stored = hash.toLatin1();
    // Empty or overlong text is turned down before verify is called, since verify expects a
    // terminated string shorter than crypto_pwhash_STRBYTES.
    if (stored.isEmpty() || stored.size() >= static_cast<qsizetype>(crypto_pwhash_STRBYTES))
        return false;
    QByteArray bytes = password.toUtf8();
    const bool match = crypto_pwhash_str_verify(stored.constData(), bytes.constData(),
                                                static_cast<unsigned long long>(bytes.size())) == 0;
    sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    return match;
}

} // namespace cellstore
