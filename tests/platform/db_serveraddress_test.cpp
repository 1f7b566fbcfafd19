#include "platform/db/serveraddress.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The address reaches libpq with every value quoted, so a name or password holding spaces,
// quotes or an "=" cannot add keywords of its own; the password stays out of a shown text.
TEST(ServerAddress, ConnectionStringQuotesEveryValueAndKeepsThePasswordOutWhenAsked) {
  qdb::ServerAddress a;
  a.host = u"shop-server"_s;
  a.database = u"jxc"_s;
  a.user = u"back office"_s;
  a.password = u"it's a=b \\c"_s;
  a.caFile = u"/etc/quarrow/ca.crt"_s;
  const QString full = a.connectionString();
  EXPECT_TRUE(full.contains(u"user='back office'"_s)) << full.toStdString();
  EXPECT_TRUE(full.contains(u"password='it\\'s a=b \\\\c'"_s)) << full.toStdString();
  EXPECT_TRUE(full.contains(u"sslmode=verify-full"_s));
  EXPECT_TRUE(full.contains(u"sslrootcert='/etc/quarrow/ca.crt'"_s));
  EXPECT_FALSE(a.connectionString(false).contains(u"password"_s));
  a.tls = qdb::ServerAddress::Tls::Off;
  EXPECT_TRUE(a.connectionString().contains(u"sslmode=disable"_s));
  EXPECT_FALSE(a.connectionString().contains(u"sslrootcert"_s));
}
