#include "platform/db/rawkey.h"

// SHA-1's low-level interface lets a keyed state be copied as a plain struct; the digest
// interface that replaces it copies through the provider at every round, the engine's cost.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <QFile>
#include <cstring>

namespace qdb {
namespace {

// The engine's key derivation for files made here: its defaults, which the back office and
// the till both keep.
constexpr int kSaltSize = 16;
constexpr int kRounds = 64000;
constexpr int kKeySize = 32;

// The digest held in the state's five words, most significant byte first.
void stateToDigest(const SHA_CTX& c, unsigned char* out) {
  const SHA_LONG words[] = {c.h0, c.h1, c.h2, c.h3, c.h4};
  for (int w = 0; w < 5; ++w)
    for (int b = 0; b < 4; ++b) out[w * 4 + b] = (words[w] >> (24 - 8 * b)) & 0xff;
}

// HMAC-SHA1 with its key's inner and outer states prepared once.
class HmacSha1 {
 public:
  explicit HmacSha1(const QByteArray& key) {
    unsigned char block[SHA_CBLOCK] = {};
    if (key.size() > SHA_CBLOCK)
      SHA1(reinterpret_cast<const unsigned char*>(key.constData()), size_t(key.size()), block);
    else
      std::memcpy(block, key.constData(), size_t(key.size()));
    unsigned char pad[SHA_CBLOCK];
    for (int i = 0; i < SHA_CBLOCK; ++i) pad[i] = block[i] ^ 0x36;
    SHA1_Init(&inner_);
    SHA1_Update(&inner_, pad, sizeof pad);
    for (int i = 0; i < SHA_CBLOCK; ++i) pad[i] = block[i] ^ 0x5c;
    SHA1_Init(&outer_);
    SHA1_Update(&outer_, pad, sizeof pad);
    OPENSSL_cleanse(block, sizeof block);
    OPENSSL_cleanse(pad, sizeof pad);
  }
  ~HmacSha1() {
    OPENSSL_cleanse(&inner_, sizeof inner_);
    OPENSSL_cleanse(&outer_, sizeof outer_);
  }
  HmacSha1(const HmacSha1&) = delete;
  HmacSha1& operator=(const HmacSha1&) = delete;

  void mac(const unsigned char* data, size_t size, unsigned char* out) const {
    SHA_CTX c = inner_;
    SHA1_Update(&c, data, size);
    SHA1_Final(out, &c);
    c = outer_;
    SHA1_Update(&c, out, SHA_DIGEST_LENGTH);
    SHA1_Final(out, &c);
    OPENSSL_cleanse(&c, sizeof c);
  }

  // The mac of one digest, as every round after the first takes it: the message and its
  // padding fill one block behind the keyed state, so each half is a single compression.
  void macOfDigest(unsigned char* digest) const {
    unsigned char block[SHA_CBLOCK] = {};
    block[SHA_DIGEST_LENGTH] = 0x80;
    // The message's length in bits: the pad's block and the digest.
    constexpr unsigned bits = (SHA_CBLOCK + SHA_DIGEST_LENGTH) * 8;
    block[SHA_CBLOCK - 2] = (bits >> 8) & 0xff;
    block[SHA_CBLOCK - 1] = bits & 0xff;
    SHA_CTX c = inner_;
    std::memcpy(block, digest, SHA_DIGEST_LENGTH);
    SHA1_Transform(&c, block);
    stateToDigest(c, block);
    c = outer_;
    SHA1_Transform(&c, block);
    stateToDigest(c, digest);
    OPENSSL_cleanse(&c, sizeof c);
    OPENSSL_cleanse(block, sizeof block);
  }

 private:
  SHA_CTX inner_;
  SHA_CTX outer_;
};

}  // namespace

bool isRawKey(const QByteArray& passphrase) {
  return passphrase.size() > 3 && (passphrase.startsWith("x'") || passphrase.startsWith("X'")) &&
         passphrase.endsWith('\'');
}

QByteArray pbkdf2Sha1(const QByteArray& passphrase, const QByteArray& salt, int rounds, int length) {
  const HmacSha1 hmac(passphrase);
  QByteArray key(length, Qt::Uninitialized);
  QByteArray first = salt + QByteArray(4, '\0');
  unsigned char u[SHA_DIGEST_LENGTH];
  unsigned char t[SHA_DIGEST_LENGTH];
  for (int block = 1, done = 0; done < length; ++block) {
    first[salt.size()] = char(block >> 24);
    first[salt.size() + 1] = char(block >> 16);
    first[salt.size() + 2] = char(block >> 8);
    first[salt.size() + 3] = char(block);
    hmac.mac(reinterpret_cast<const unsigned char*>(first.constData()), size_t(first.size()), u);
    std::memcpy(t, u, sizeof t);
    for (int r = 1; r < rounds; ++r) {
      hmac.macOfDigest(u);
      for (int i = 0; i < SHA_DIGEST_LENGTH; ++i) t[i] ^= u[i];
    }
    const int take = std::min(length - done, SHA_DIGEST_LENGTH);
    std::memcpy(key.data() + done, t, size_t(take));
    done += take;
  }
  OPENSSL_cleanse(u, sizeof u);
  OPENSSL_cleanse(t, sizeof t);
  return key;
}

QByteArray rawKeyFor(const QString& path, const QByteArray& passphrase) {
  if (isRawKey(passphrase)) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray salt = file.read(kSaltSize);
  if (salt.size() != kSaltSize) return {};
  QByteArray key = pbkdf2Sha1(passphrase, salt, kRounds, kKeySize);
  QByteArray hex = key.toHex();
  wipe(key);
  QByteArray raw = "x'" + hex + "'";
  wipe(hex);
  return raw;
}

void wipe(QByteArray& secret) {
  if (!secret.isEmpty()) OPENSSL_cleanse(secret.data(), size_t(secret.size()));
  secret.clear();
}

}  // namespace qdb
