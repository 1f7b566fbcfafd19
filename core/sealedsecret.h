#pragma once
// Secrets the shop's settings keep in the database (the FTP password, the text-message
// gateway's password), sealed at rest with AES-256-GCM:
//   "$aes256gcm$" + base64(12-byte random nonce + cipher text + 16-byte tag)
// under a key of its own for each purpose (the column that keeps it), derived from the
// database password: PBKDF2-HMAC-SHA256 stretches a password once per process, HKDF-SHA256
// expands it with the purpose as its label. A sealed value read from another column, or
// changed in any byte, does not open.
//
// A stored value not of the sealed form was written by an older version: the secret as
// typed. It is read as it stands and sealed the next time its settings are saved.
#include <QString>

namespace core {

// The sealed form of the secret for the purpose; an empty secret stays empty.
QString sealSecret(const QString& secret, const QString& purpose);

struct UnsealedSecret {
  QString text;          // the secret, empty when refused
  bool refused = false;  // a sealed value that does not open: damaged, or of another key
};
// The secret of a stored value: a sealed one opened, an older clear one as it stands.
UnsealedSecret unsealSecret(const QString& stored, const QString& purpose);

// The same under a database password given: a reseal opens under the one before and seals
// under the new one (core/sealedsettings).
QString sealSecretUnder(const QString& secret, const QString& purpose, const QString& keyPassword);
UnsealedSecret unsealSecretUnder(const QString& stored, const QString& purpose, const QString& keyPassword);

// True when the stored value is of the sealed form (whether it opens or not).
bool isSealedSecret(const QString& stored);

}  // namespace core
