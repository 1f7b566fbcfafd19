// Secrets sealed for a purpose under the database password: what is stored holds nothing of
// the secret, opens only for its own purpose and password, and a value changed in any way is
// refused rather than read; a value an older version kept in clear reads as it stands.
#include <gtest/gtest.h>

#include <QByteArray>

#include "core/sealedsecret.h"

using namespace Qt::StringLiterals;

namespace {

const QString kPurpose = u"jxc_test.pwd"_s;

// The database password for one scope, the one before it restored after.
class DatabasePasswordAs {
 public:
  explicit DatabasePasswordAs(const QByteArray& password)
      : had_(qEnvironmentVariableIsSet("QUARROW_DB_PASSWORD")), before_(qgetenv("QUARROW_DB_PASSWORD")) {
    qputenv("QUARROW_DB_PASSWORD", password);
  }
  ~DatabasePasswordAs() {
    if (had_)
      qputenv("QUARROW_DB_PASSWORD", before_);
    else
      qunsetenv("QUARROW_DB_PASSWORD");
  }

 private:
  bool had_;
  QByteArray before_;
};

TEST(SealedSecret, OpensAsTypedAndHoldsNothingOfTheSecret) {
  for (const QString& secret : {u"s3cret!"_s, u"p&ss word"_s, u"密码😀"_s, u"secretsecretsecretsecretsecret32"_s}) {
    const QString sealed = core::sealSecret(secret, kPurpose);
    EXPECT_TRUE(sealed.startsWith(u"$aes256gcm$"_s)) << sealed.toStdString();
    EXPECT_TRUE(core::isSealedSecret(sealed));
    EXPECT_FALSE(sealed.contains(secret));
    EXPECT_LE(sealed.size(), 255) << "fits the widened columns";
    const core::UnsealedSecret opened = core::unsealSecret(sealed, kPurpose);
    EXPECT_FALSE(opened.refused);
    EXPECT_EQ(opened.text, secret);
    EXPECT_NE(core::sealSecret(secret, kPurpose), sealed) << "each seal has a nonce of its own";
  }
  // The longest password a settings form takes, of three-byte characters, still fits.
  EXPECT_LE(core::sealSecret(QString(32, QChar(0x5BC6)), kPurpose).size(), 255);
  EXPECT_EQ(core::sealSecret({}, kPurpose), QString());
}

TEST(SealedSecret, AValueChangedOrOfAnotherPurposeOrPasswordIsRefused) {
  const QString sealed = core::sealSecret(u"s3cret!"_s, kPurpose);
  QString flipped = sealed;
  const qsizetype at = sealed.size() / 2;
  flipped[at] = sealed.at(at) == u'A' ? u'B' : u'A';
  QString otherPassword;
  {
    const DatabasePasswordAs other("another database password");
    otherPassword = core::sealSecret(u"s3cret!"_s, kPurpose);
    EXPECT_TRUE(core::unsealSecret(sealed, kPurpose).refused) << "sealed under the other password";
  }
  const struct {
    const char* what;
    QString stored;
    QString purpose;
  } cases[] = {
      {"one character changed", flipped, kPurpose},     {"cut short", sealed.left(sealed.size() - 4), kPurpose},
      {"only the prefix", u"$aes256gcm$"_s, kPurpose},  {"not base64", u"$aes256gcm$!!!!"_s, kPurpose},
      {"another purpose", sealed, u"jxc_test.other"_s}, {"another database password", otherPassword, kPurpose},
  };
  for (const auto& c : cases) {
    const core::UnsealedSecret opened = core::unsealSecret(c.stored, c.purpose);
    EXPECT_TRUE(opened.refused) << c.what;
    EXPECT_TRUE(opened.text.isEmpty()) << c.what;
  }
}

TEST(SealedSecret, AValueKeptInClearByAnOlderVersionReadsAsItStands) {
  for (const QString& stored : {u"s3cret!"_s, u"$pbkdf2-sha256$x"_s, QString()}) {
    const core::UnsealedSecret opened = core::unsealSecret(stored, kPurpose);
    EXPECT_FALSE(opened.refused);
    EXPECT_EQ(opened.text, stored);
    EXPECT_FALSE(core::isSealedSecret(stored));
  }
}

}  // namespace
