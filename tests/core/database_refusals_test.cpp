// A value the database refuses, and a statement it can't run, are told in the program's words
// on either engine: the operator reads which table's data (or, with its form on screen, which
// field) and why, never the engine's English or the statement; those go to the error log.
// Nothing of the operation is saved.
#include <gtest/gtest.h>

#include <QFile>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "coreui/application.h"
#include "platform/db/transaction.h"
#include "platform/os/errorlog.h"
#include "tests/core/posting_shop.h"
#include "tests/support/scriptedprompts.h"

using namespace Qt::StringLiterals;

namespace {

class DatabaseRefusalsTest : public PostingShopTest {
 protected:
  void SetUp() override {
    PostingShopTest::SetUp();
    addGoods(u"G1"_s);
  }
  QString errorLog() {
    QFile log(qos::errorLogPath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
  }
  // What the cases could change: the goods, G1's name and note.
  static QString goods() {
    return queryValue(u"select count(*) from jxc_goods"_s) + u"|"_s +
           queryValue(u"select g_name from jxc_goods where g_sn = 'G1'"_s) + u"|"_s +
           queryValue(u"select g_bz from jxc_goods where g_sn = 'G1'"_s);
  }
};

TEST_F(DatabaseRefusalsTest, EachRefusalIsToldInTheProgramsWordsAndTheStatementGoesToTheLog) {
  const QString longName = QString(65, u'长');
  const QString nul = u"备"_s + QChar(0) + u"注"_s;
  const struct {
    const char* what;
    QString sql;
    QVariantMap values;
    QString message;
  } cases[] = {
      {"a goods name too long for its column",
       u"insert into jxc_goods (g_sn, g_name) values ('G2', :name)"_s,
       {{u"name"_s, longName}},
       u"商品资料中有一项文字太长，最多只能有64个字，本次操作未保存！"_s},
      {"the same, changed",
       u"update jxc_goods set g_jj = 1, g_name = :name where g_sn = 'G1'"_s,
       {{u"name"_s, longName}},
       u"商品资料中有一项文字太长，最多只能有64个字，本次操作未保存！"_s},
      {"a NUL in a note",
       u"update jxc_goods set g_bz = :note where g_sn = 'G1'"_s,
       {{u"note"_s, nul}},
       u"商品资料中有一项文字含有不能保存的空字符（NUL），本次操作未保存！"_s},
      {"a row the table holds already",
       u"insert into jxc_goods (id, g_sn) select id, 'G3' from jxc_goods"_s,
       {},
       u"商品资料中已有相同的记录，本次操作未保存！"_s},
      {"a statement the engine can't run",
       u"update jxc_goods set no_such_column = 1"_s,
       {},
       u"数据库操作失败，本次操作未保存！详细原因已记入错误日志。"_s},
  };
  const QString before = goods();
  for (const bool inTransaction : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (inTransaction ? " in a transaction" : ""));
      ScriptedPrompts prompts;
      EXPECT_FALSE(runGuarded([&] {
        if (!inTransaction) {
          execSql(c.sql, c.values);
          return;
        }
        qdb::Transaction transaction(F_DataModule->ADOConn);
        execSql(u"update jxc_goods set g_jj = 9 where g_sn = 'G1'"_s);
        execSql(c.sql, c.values);
        transaction.commit();
      }));
      ASSERT_EQ(prompts.shown().size(), 1);
      EXPECT_EQ(prompts.shown()[0].text.toStdString(), c.message.toStdString());
      EXPECT_EQ(prompts.shown()[0].title, u"系统提示"_s);
      EXPECT_FALSE(dataModule().terminateRequested());
      // As it was sent: a server's numbers its parameters.
      EXPECT_TRUE(errorLog().contains(c.sql.left(c.sql.indexOf(u':')))) << errorLog().toStdString();
      EXPECT_EQ(goods().toStdString(), before.toStdString());
      EXPECT_EQ(queryValue(u"select g_jj from jxc_goods where g_sn = 'G1'"_s).toDouble(), 0);
    }
}

// The operation log is a text the program cuts: a line longer than its column is kept cut to
// the column's width (characters outside the basic plane counting one each, as both engines
// count them), a NUL left out, and the operation it records goes through.
TEST_F(DatabaseRefusalsTest, ALogLineIsCutToItsColumnAndLosesItsNuls) {
  const QString smile = u"😀"_s;
  const struct {
    const char* what;
    QString line, operatorName;
    QString noteKept, nameKept;
  } cases[] = {
      {"a line of 252 characters", QString(252, u'志'), u"admin"_s, QString(200, u'志'), u"admin"_s},
      {"characters outside the basic plane", smile.repeated(201), u"admin"_s, smile.repeated(200), u"admin"_s},
      {"a NUL in the line and the name", u"删除"_s + QChar(0) + u"商品"_s, u"张"_s + QChar(0) + u"三"_s, u"删除商品"_s,
       u"张三"_s},
      {"an operator's name too long", u"登录"_s, QString(40, u'名'), u"登录"_s, QString(32, u'名')},
  };
  const QString loggedIn = curOperatorName;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    execSql(u"delete from jxc_log"_s);
    curOperatorName = c.operatorName;
    ScriptedPrompts prompts;
    EXPECT_TRUE(runGuarded([&] { writeLog(c.line); }));
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(queryValue(u"select log_note from jxc_log"_s).toStdString(), c.noteKept.toStdString());
    EXPECT_EQ(queryValue(u"select a_name from jxc_log"_s).toStdString(), c.nameKept.toStdString());
  }
  curOperatorName = loggedIn;
}

}  // namespace
