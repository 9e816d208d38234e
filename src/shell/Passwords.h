#pragma once

#include <QString>

namespace cellstore {

// Passwords are kept only as libsodium password hashes (Argon2id, the
// "$argon2id$..." text of crypto_pwhash_str). The cost is the interactive
// one, so a login takes a fraction of a second.

// The hash of `password` (its UTF-8 bytes, exactly as typed).
QString HashPassword(const QString& password);
// True when `password` is the one `hash` was made from. Anything that is
// not a password hash (an empty value included) never matches.
bool VerifyPassword(const QString& hash, const QString& password);

} // namespace cellstore
