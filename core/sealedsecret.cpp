/*
 * Encrypts settings with AES-256-GCM under a key drawn from the database password, and opens them
 * again. The password is stretched with PBKDF2, HKDF then derives a separate key for each purpose,
 * and the result is stored as prefix plus Base64 of nonce, cipher text and tag. Opening needs the
 * same password and purpose as sealing. A value that cannot be opened is reported as refused,
 * while a failed key derivation or sealing throws.
 */
#include "core/sealedsecret.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <memory>
#include <stdexcept>

#include "core/dbpassword.h"

using namespace Qt::StringLiterals;

namespace core {

namespace {

// Tells sealed values from plain ones. If it changed, values already stored would be returned as
// plain text.
const QString kPrefix = u"$aes256gcm$"_s;
// These sizes fix the stored layout. A secret of 8 bytes becomes 12 + 8 + 16 = 36 bytes, 48
// characters in Base64 and 59 with the prefix, which the column must be able to hold.
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
// The stretch of the database password: a sealed value must be no cheaper a way to guess
// the password than the database file itself.
constexpr int kStretchRounds = 100000;
// Part of the key derivation: another salt or round count makes every stored value unreadable.
constexpr char kStretchSalt[] = "quarrow sealed settings";

// Overwrites a secret's bytes before they are freed.
void wipe(QByteArray& bytes) {
  // data() detaches a shared array first, so wiping the master key in purposeKey leaves the entry
  // in kept intact.
  if (!bytes.isEmpty()) OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
  bytes.clear();
}

const unsigned char* bytesOf(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* bytesOf(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }

// The stretched database password, computed once for each password the process meets: a
// reseal from one password to another uses both. A few are kept, keyed by their digests.
QByteArray stretchedPassword(const QString& keyPassword) {
  struct Stretched {
    QByteArray digest, key;
  };
  static QMutex mutex;
  static QList<Stretched> kept;
  constexpr qsizetype kKept = 4;
  QByteArray password = keyPassword.toUtf8();
  const QByteArray digest = QCryptographicHash::hash(password, QCryptographicHash::Sha256);
  // Held during the stretch as well, so a second thread with the same password waits and then
  // finds the finished key.
  QMutexLocker lock(&mutex);
  for (const Stretched& s : kept)
    if (s.digest == digest) {
      wipe(password);
      return s.key;
    }
  QByteArray key(kKeyBytes, '\0');
  const bool derived = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                         reinterpret_cast<const unsigned char*>(kStretchSalt),
                                         int(sizeof kStretchSalt - 1), kStretchRounds, EVP_sha256(), kKeyBytes,
                                         bytesOf(key)) == 1;
  wipe(password);
  if (!derived) throw std::runtime_error("the sealing key could not be derived");
  // Drops the entry added first, even if it was used recently; it would simply be stretched again.
  if (kept.size() == kKept) {
    wipe(kept.first().key);
    kept.removeFirst();
  }
  kept.append({digest, key});
  return key;
}

// HKDF-SHA256 of the stretched password, labelled with the purpose.
QByteArray purposeKey(const QString& purpose, const QString& keyPassword) {
  QByteArray master = stretchedPassword(keyPassword);
  // The purpose enters the key, so a value sealed for one setting is refused when opened as
  // another.
  QByteArray label = "quarrow sealed secret: " + purpose.toUtf8();
  QByteArray key(kKeyBytes, '\0');
  std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr), EVP_KDF_free);
  std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)> ctx(kdf ? EVP_KDF_CTX_new(kdf.get()) : nullptr,
                                                                EVP_KDF_CTX_free);
  char digest[] = "SHA256";
  const OSSL_PARAM params[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, master.data(), size_t(master.size())),
      OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, label.data(), size_t(label.size())),
      OSSL_PARAM_construct_end(),
  };
  const bool derived = ctx && EVP_KDF_derive(ctx.get(), bytesOf(key), size_t(key.size()), params) == 1;
  wipe(master);
  if (!derived) throw std::runtime_error("the sealing key could not be derived");
  return key;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext gcmContext(bool encrypt, const QByteArray& key, const QByteArray& nonce) {
  CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // The order matters: choose the cipher, set the nonce length, then give key and nonce. Any
  // failure yields a null context, which callers test.
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
      EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, bytesOf(key), bytesOf(nonce), encrypt ? 1 : 0) != 1)
    return CipherContext(nullptr, EVP_CIPHER_CTX_free);
  return ctx;
}

}  // namespace

bool isSealedSecret(const QString& stored) { return stored.startsWith(kPrefix); }

QString sealSecret(const QString& secret, const QString& purpose) {
  return sealSecretUnder(secret, purpose, databasePassword());
}

// When the database password changes, open each value under the old password and seal it here
// under the new one.
QString sealSecretUnder(const QString& secret, const QString& purpose, const QString& keyPassword) {
  // An empty secret is stored as empty, which unsealing returns as empty and not refused.
  if (secret.isEmpty()) return {};
  QByteArray key = purposeKey(purpose, keyPassword);
  QByteArray plain = secret.toUtf8();
  QByteArray nonce(kNonceBytes, '\0');
  QByteArray sealed(plain.size() + kTagBytes, '\0');
  int written = 0, last = 0;
  // GCM must not repeat a nonce under one key, so each sealing draws a new one. Sealing the same
  // secret twice thus gives different texts; compare the opened values instead.
  bool ok = RAND_bytes(bytesOf(nonce), kNonceBytes) == 1;
  if (ok) {
    const CipherContext ctx = gcmContext(true, key, nonce);
    ok = ctx && EVP_EncryptUpdate(ctx.get(), bytesOf(sealed), &written, bytesOf(plain), int(plain.size())) == 1 &&
         EVP_EncryptFinal_ex(ctx.get(), bytesOf(sealed) + written, &last) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, bytesOf(sealed) + written + last) == 1;
  }
  wipe(key);
  wipe(plain);
  if (!ok) throw std::runtime_error("the secret could not be sealed");
  sealed.resize(written + last + kTagBytes);
  return kPrefix + QString::fromLatin1((nonce + sealed).toBase64());
}

UnsealedSecret unsealSecret(const QString& stored, const QString& purpose) {
  return unsealSecretUnder(stored, purpose, databasePassword());
}

UnsealedSecret unsealSecretUnder(const QString& stored, const QString& purpose, const QString& keyPassword) {
  // A value without the prefix is returned unchanged, before any key is derived.
  if (!isSealedSecret(stored)) return {stored, false};
  const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  // Fewer than 28 bytes cannot hold nonce and tag, and the lengths below would go wrong.
  if (!decoded || decoded.decoded.size() < kNonceBytes + kTagBytes) return {{}, true};
  const QByteArray& bytes = decoded.decoded;
  const QByteArray nonce = bytes.left(kNonceBytes);
  QByteArray cipher = bytes.mid(kNonceBytes, bytes.size() - kNonceBytes - kTagBytes);
  QByteArray tag = bytes.right(kTagBytes);
  QByteArray key = purposeKey(purpose, keyPassword);
  QByteArray plain(cipher.size() + 1, '\0');  // room for an empty cipher text's pointer
  int written = 0, last = 0;
  const CipherContext ctx = gcmContext(false, key, nonce);
  bool opened = ctx && EVP_DecryptUpdate(ctx.get(), bytesOf(plain), &written, bytesOf(cipher), int(cipher.size())) == 1;
  opened = opened && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1;
  // Only this step checks the tag. Until it succeeds, plain holds unverified bytes, so the text is
  // taken from it only afterwards.
  opened = opened && EVP_DecryptFinal_ex(ctx.get(), bytesOf(plain) + written, &last) == 1;
  wipe(key);
  UnsealedSecret result;
  if (opened)
    result.text = QString::fromUtf8(plain.constData(), written + last);
  else
    result.refused = true;
  wipe(plain);
  return result;
}

}  // namespace core
