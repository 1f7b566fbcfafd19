/*
 * Seals a password with AES-256-GCM under a random key kept in a file of the user's configuration
 * folder, and opens it again. Sealing creates the key on first use; opening only reads it. Both
 * answer a failure with an empty string, so a caller that must tell failure from an empty password
 * has to compare with what it passed in.
 */
#include "core/smspassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <memory>

using namespace Qt::StringLiterals;

namespace core {

namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
// Tells sealed values from clear ones; with another mark, values already stored would be returned
// as if they were clear text.
const QString kSealMark = u"qs1:"_s;
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct CipherContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

// Wipes the key bytes however the caller leaves.
struct Key {
  // Must stay the only holder of its buffer: with a shared one, data() would detach and the wipe
  // would reach just the new copy.
  QByteArray bytes;
  ~Key() {
    if (!bytes.isEmpty()) OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
  }
};

QByteArray readKey() {
  QFile file(smsKeyFile());
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Asks for one byte more than a key has, so a longer file shows up as 33 bytes and is refused
  // like a short one.
  const QByteArray key = file.read(kKeySize + 1);
  return key.size() == kKeySize ? key : QByteArray();
}

// The key, made and written with owner-only permissions when there is none yet.
QByteArray keyMadeOnce() {
  if (QByteArray key = readKey(); !key.isEmpty()) return key;
  QByteArray key(kKeySize, Qt::Uninitialized);
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1) return {};
  const QString path = smsKeyFile();
  QDir().mkpath(QFileInfo(path).absolutePath());
  // The key appears under its path only at commit(), complete, and commit() also reports a failed
  // write. Permissions are narrowed before the key bytes go in.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.setPermissions(kOwnerOnly);
  file.write(key);
  if (!file.commit() || !QFile::setPermissions(path, kOwnerOnly)) return {};
  return key;
}

const unsigned char* bytesOf(const QByteArray& a) { return reinterpret_cast<const unsigned char*>(a.constData()); }
unsigned char* bytesOf(QByteArray& a) { return reinterpret_cast<unsigned char*>(a.data()); }

}  // namespace

QString smsKeyFile() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QDir::homePath() + u"/.config"_s;
  return base + u"/quarrow/sms-gateway-key"_s;
}

QString sealSmsPassword(const QString& password) {
  if (password.isEmpty()) return {};
  Key key{keyMadeOnce()};
  if (key.bytes.isEmpty()) return {};
  const QByteArray plain = password.toUtf8();
  // A fresh nonce for each sealing: GCM loses its protection when one repeats under the same key.
  QByteArray nonce(kNonceSize, Qt::Uninitialized);
  if (RAND_bytes(bytesOf(nonce), kNonceSize) != 1) return {};
  QByteArray sealed(plain.size(), Qt::Uninitialized);
  QByteArray tag(kTagSize, Qt::Uninitialized);
  CipherContext c;
  int written = 0, last = 0;
  // The order matters: cipher, nonce length, then key and nonce; the tag exists only after the
  // final step.
  const bool ok = c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                  EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
                  EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, bytesOf(key.bytes), bytesOf(nonce)) == 1 &&
                  EVP_EncryptUpdate(c.ctx, bytesOf(sealed), &written, bytesOf(plain), int(plain.size())) == 1 &&
                  EVP_EncryptFinal_ex(c.ctx, bytesOf(sealed) + written, &last) == 1 &&
                  EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1;
  if (!ok) return {};
  // An 8-byte password gives 12 + 8 + 16 = 36 bytes, 48 characters of base64 after the mark.
  return kSealMark + QString::fromLatin1((nonce + sealed + tag).toBase64());
}

QString unsealSmsPassword(const QString& stored) {
  if (!stored.startsWith(kSealMark)) return stored;
  const QByteArray raw = QByteArray::fromBase64(stored.mid(kSealMark.size()).toLatin1());
  // Anything under 28 bytes cannot hold nonce and tag, and would make the length of the middle
  // part negative.
  if (raw.size() < kNonceSize + kTagSize) return {};
  Key key{readKey()};
  if (key.bytes.isEmpty()) return {};
  const QByteArray nonce = raw.left(kNonceSize);
  QByteArray tag = raw.right(kTagSize);
  const QByteArray sealed = raw.mid(kNonceSize, raw.size() - kNonceSize - kTagSize);
  QByteArray plain(sealed.size(), Qt::Uninitialized);
  CipherContext c;
  int written = 0, last = 0;
  // The final call checks the tag, which must be set before it. Until then the decrypted bytes are
  // unproven, so they are used only when ok is true.
  const bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                  EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
                  EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, bytesOf(key.bytes), bytesOf(nonce)) == 1 &&
                  EVP_DecryptUpdate(c.ctx, bytesOf(plain), &written, bytesOf(sealed), int(sealed.size())) == 1 &&
                  EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
                  EVP_DecryptFinal_ex(c.ctx, bytesOf(plain) + written, &last) == 1;
  const QString password = ok ? QString::fromUtf8(plain.left(written + last)) : QString();
  OPENSSL_cleanse(plain.data(), size_t(plain.size()));
  return password;
}

}  // namespace core
