#pragma once
// The raw key of an encrypted file, derived from its passphrase as the engine derives it
// (PBKDF2-HMAC-SHA1 over the file's salt, 64,000 rounds, 32 bytes) but with the hash's inner
// and outer keyed states computed once instead of at every round: the same key, and so the
// same strength, at a fraction of the engine's time. The connection hands it to the engine as
// a raw key, which the engine takes without deriving again.
#include <QByteArray>
#include <QString>

namespace qdb {

// The key in the engine's raw-key form ("x'" + 64 hex digits + "'"), or empty when the file
// has no salt yet (missing or new) or the passphrase already is a raw key.
QByteArray rawKeyFor(const QString& path, const QByteArray& passphrase);

// True for a key in the engine's raw-key form.
bool isRawKey(const QByteArray& passphrase);

// PBKDF2-HMAC-SHA1 of the passphrase and salt: `length` bytes after `rounds` rounds.
QByteArray pbkdf2Sha1(const QByteArray& passphrase, const QByteArray& salt, int rounds, int length);

// Overwrites the bytes before they are freed.
void wipe(QByteArray& secret);

}  // namespace qdb
