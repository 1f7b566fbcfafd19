// The settings secrets sealed again when the database password they were sealed under gives
// way to another: each opens under the new one as it opened under the old, and nothing that
// does not open under the old one is touched.
#include <gtest/gtest.h>

#include <functional>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/sealedsecret.h"
#include "core/sealedsettings.h"
#include "tests/support/programfolder.h"
#include "tests/support/schematemplate.h"

using namespace Qt::StringLiterals;

namespace {

const QString kOld = u"the password before"_s;
const QString kNew = u"the password after"_s;

class SealedSettingsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    createAllTablesFromTemplate();
  }
};

TEST_F(SealedSettingsTest, EachSecretOpensUnderTheNewPasswordAndNothingElseChanges) {
  const QString ftpPurpose = u"jxc_ftpcs.ftp_pwd"_s, smsPurpose = u"jxc_smscs.sms_pwd"_s;
  const struct {
    const char* what;
    std::function<QString(const QString& purpose)> stored;
    QString afterwards;  // what it opens to under the new password; empty: the stored value stays
  } cases[] = {
      {"sealed under the password before",
       [&](const QString& p) { return core::sealSecretUnder(u"s3cret!"_s, p, kOld); }, u"s3cret!"_s},
      {"kept in clear by an older version", [](const QString&) { return u"clear one"_s; }, u"clear one"_s},
      {"sealed under the new one already",
       [&](const QString& p) { return core::sealSecretUnder(u"moved"_s, p, kNew); },
       {}},
      {"damaged", [](const QString&) { return u"$aes256gcm$AAAA"_s; }, {}},
      {"empty", [](const QString&) { return QString(); }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    execSql(u"delete from jxc_ftpcs"_s);
    execSql(u"delete from jxc_smscs"_s);
    const QString ftpBefore = c.stored(ftpPurpose), smsBefore = c.stored(smsPurpose);
    execSql(u"insert into jxc_ftpcs (ftp_ip, ftp_pwd) values ('ftp.shop', :p)"_s, {{u"p"_s, ftpBefore}});
    execSql(u"insert into jxc_smscs (sms_user, sms_pwd) values ('shop', :p)"_s, {{u"p"_s, smsBefore}});

    core::resealSettingsSecrets(F_DataModule->ADOConn, kOld, kNew);

    const QString ftp = queryValue(u"select ftp_pwd from jxc_ftpcs"_s);
    const QString sms = queryValue(u"select sms_pwd from jxc_smscs"_s);
    if (c.afterwards.isEmpty()) {
      EXPECT_EQ(ftp, ftpBefore);
      EXPECT_EQ(sms, smsBefore);
      continue;
    }
    EXPECT_TRUE(core::isSealedSecret(ftp));
    EXPECT_EQ(core::unsealSecretUnder(ftp, ftpPurpose, kNew).text, c.afterwards);
    EXPECT_EQ(core::unsealSecretUnder(sms, smsPurpose, kNew).text, c.afterwards);
    EXPECT_TRUE(core::unsealSecretUnder(ftp, ftpPurpose, kOld).refused);
  }
}

}  // namespace
