/*
 * Turns passwords into salted PBKDF2 texts and checks typed entries against them or against older
 * forms. hashPassword draws a salt, derives a key and writes both with the iteration count;
 * verifyPassword parses that text, derives again with the stored salt and count, and compares the
 * two keys. A value parseHash rejects is compared as older text. Member passwords take their
 * memberPasswordForm first, both when stored and when matched, and then share the same hash.
 */
#include "core/password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QStringList>
#include <stdexcept>

#include "core/textsafety.h"

namespace {

const QString kPrefix = QStringLiteral("$pbkdf2-sha256$");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A stored count above this is refused, so a damaged value cannot stall the login.
constexpr int kMaxIterations = 10000000;

// The result depends on the entry's UTF-8 bytes, the salt and the count together. A library
// failure throws, so the unfilled buffer is not returned as a key.
QByteArray derive(const QString& entry, const QByteArray& salt, int iterations) {
  const QByteArray secret = entry.toUtf8();
  QByteArray key(kKeyBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                        reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                        EVP_sha256(), kKeyBytes, reinterpret_cast<unsigned char*>(key.data())) != 1)
    throw std::runtime_error("password hash failed");
  return key;
}

// CRYPTO_memcmp needs equal lengths. Two keys are both kKeyBytes long, so the early return
// concerns the older text forms.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

struct ParsedHash {
  int iterations = 0;
  QByteArray salt;
  QByteArray key;
};

// After the prefix there must be exactly three parts: count, salt and key. Any defect gives
// nullopt.
std::optional<ParsedHash> parseHash(const QString& stored) {
  if (!stored.startsWith(kPrefix)) return std::nullopt;
  const QStringList parts = stored.mid(kPrefix.size()).split(u'$');
  if (parts.size() != 3) return std::nullopt;
  bool ok = false;
  ParsedHash h;
  h.iterations = parts[0].toInt(&ok);
  if (!ok || h.iterations < 1 || h.iterations > kMaxIterations) return std::nullopt;
  const auto salt = QByteArray::fromBase64Encoding(parts[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto key = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // A key of another length could never equal what derive returns.
  if (!salt || !key || salt.decoded.isEmpty() || key.decoded.size() != kKeyBytes) return std::nullopt;
  h.salt = salt.decoded;
  h.key = key.decoded;
  return h;
}

}  // namespace

QString hashPassword(const QString& trimmedEntry) {
  QByteArray salt(kSaltBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
    throw std::runtime_error("no random bytes for a password salt");
  const QByteArray key = derive(trimmedEntry.trimmed(), salt, kPasswordIterations);
  return kPrefix + QString::number(kPasswordIterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' +
         QString::fromLatin1(key.toBase64());
}

bool isPasswordHash(const QString& stored) { return parseHash(stored).has_value(); }

bool verifyPassword(const QString& entry, const QString& stored) {
  const QString trimmed = entry.trimmed();
  if (const auto h = parseHash(stored)) return sameBytes(derive(trimmed, h->salt, h->iterations), h->key);
  // The older form: safeName of the trimmed password, compared without regard to case.
  const QByteArray typed = safeName(trimmed).toCaseFolded().toUtf8();
  const QByteArray kept = stored.trimmed().toCaseFolded().toUtf8();
  return sameBytes(typed, kept);
}

// The empty entry can be recognised in a hash only by deriving it, so this costs a full PBKDF2 run
// there.
bool isEmptyPassword(const QString& stored) { return stored.trimmed().isEmpty() || verifyPassword(QString(), stored); }

QString memberPasswordForm(const QString& typed) { return safeName(typed.trimmed()); }

// Emptiness is tested on the form, so an entry of blanks is stored as empty text.
QString memberPasswordToStore(const QString& typed) {
  const QString form = memberPasswordForm(typed);
  return form.isEmpty() ? QString() : hashPassword(form);
}

bool memberPasswordMatches(const QString& typed, const QString& stored) {
  const QString form = memberPasswordForm(typed);
  // Only a hash goes to verifyPassword, which would ignore letter case on a clear value; the
  // comparison below keeps it.
  if (isPasswordHash(stored)) return verifyPassword(form, stored);
  // An older file's password in clear: its stored form, compared as text.
  return sameBytes(form.toUtf8(), stored.toUtf8());
}
