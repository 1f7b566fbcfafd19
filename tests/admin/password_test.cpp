#include "core/password.h"

#include <gtest/gtest.h>

TEST(Password, HashIsSaltedOneWayAndVerifiesTheTrimmedEntry) {
  const QString first = hashPassword(QStringLiteral("s3cret"));
  const QString second = hashPassword(QStringLiteral("s3cret"));
  EXPECT_NE(first, second);
  EXPECT_FALSE(first.contains(QStringLiteral("s3cret")));
  EXPECT_TRUE(first.startsWith(QStringLiteral("$pbkdf2-sha256$100000$")));
  EXPECT_TRUE(isPasswordHash(first));
  EXPECT_TRUE(verifyPassword(QStringLiteral("s3cret"), first));
  EXPECT_TRUE(verifyPassword(QStringLiteral("  s3cret "), second));
  EXPECT_FALSE(verifyPassword(QStringLiteral("S3cret"), first));  // hashes keep letter case
  EXPECT_FALSE(verifyPassword(QStringLiteral("s3cre"), first));
  EXPECT_FALSE(verifyPassword(QString(), first));
}

TEST(Password, StoredIterationCountIsUsed) {
  // A hash made with another count still verifies: the count is read from the value.
  const QString h = hashPassword(QStringLiteral("pw"));
  QString lowered = h;
  lowered.replace(QStringLiteral("$100000$"), QStringLiteral("$1000$"));
  EXPECT_FALSE(verifyPassword(QStringLiteral("pw"), lowered));  // same key, other count: no match
  EXPECT_TRUE(verifyPassword(QStringLiteral("pw"), h));
}

TEST(Password, OlderFormComparedThroughSafeNameWithoutCase) {
  struct Case {
    const char* stored;
    const char* entry;
    bool match;
  } cases[] = {
      {"abc", "abc", true},  {"abc", "ABC", true}, {"abc", " abc ", true}, {"a.b-c", "a.b-c", true},
      {"abc", "abd", false}, {"", "", true},       {"", "x", false},       {"x", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(verifyPassword(QString::fromUtf8(c.entry), QString::fromUtf8(c.stored)), c.match)
        << c.stored << " / " << c.entry;
    EXPECT_FALSE(isPasswordHash(QString::fromUtf8(c.stored)));
  }
  // Punctuation that safeName turns into its full-width form: stored that way, typed plainly.
  EXPECT_TRUE(verifyPassword(QStringLiteral("a,b"), QStringLiteral("a，b")));
}

TEST(Password, EmptyPassword) {
  EXPECT_TRUE(isEmptyPassword(QString()));
  EXPECT_TRUE(isEmptyPassword(hashPassword(QString())));
  EXPECT_FALSE(isEmptyPassword(hashPassword(QStringLiteral("x"))));
  EXPECT_FALSE(isEmptyPassword(QStringLiteral("x")));
  // A damaged hash is no password anyone can type, not an empty one.
  EXPECT_FALSE(isEmptyPassword(QStringLiteral("$pbkdf2-sha256$99999999999$AA==$AA==")));
}
