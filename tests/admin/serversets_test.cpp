// The account sets of a shop on a server, through the account-set list as the operator works
// it: a set added is a database of its own beside the one in use, with every table and its
// default rows; it is made the default and back; it is not deleted, backed up over or
// restored while another workstation is connected to it, and once none is, it is deleted
// with its database, or restored to exactly what its backup holds.
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include "admin/ztgl.h"
#include "core/dbpassword.h"
#include "core/serversettings.h"
#include "platform/db/database.h"
#include "platform/db/serverdatabases.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "tests/support/formtest.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/servershop.h"
#include "tests/support/tabletext.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSetInUse = u"该帐套正被其他工作站使用"_s;

class ServerSetsTest : public FormTest {
 protected:
  void SetUp() override {
    if (!testsOnServer()) GTEST_SKIP() << "account sets on a server: on a server only";
    FormTest::SetUp();
    qos::Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    main = *core::configuredServer();
    execSql(u"insert into jxc_goods (g_sn, g_name) values ('00001', '在用商品')"_s);
  }
  void TearDown() override {
    if (!testsOnServer()) return;
    qos::Clock::reset();
    FormTest::TearDown();
    servershop::dropDatabasesBeside(main.database);
  }

  // The body runs in the account-set list, opened as the maintenance window opens it.
  void inList(std::function<void(TF_Ztgl&)> body) {
    runner.expect<TF_Ztgl>(std::move(body));
    qui::runModal(*F_Ztgl());
  }
  // The add dialog, with the name typed and the default chosen or not.
  void addSet(TF_Ztgl& list, const QString& name) {
    runner.expect([&](QDialog& d) {
      auto& f = static_cast<qui::BaseForm&>(d);
      setText(f, "tname", name);
      click(f, "btnOK");
    });
    click(list, "btnAdd");
  }
  // The set's row chosen by a click, and the modify dialog's default switched.
  void makeDefault(TF_Ztgl& list, int row, bool isDefault) {
    FormDriver::clickRow(*list.grid(), row);
    runner.expect([&](QDialog& d) {
      auto& f = static_cast<qui::BaseForm&>(d);
      f.control<QRadioButton>("chkDefault")->setChecked(isDefault);
      click(f, "btnOK");
    });
    click(list, "btnModi");
  }
  static QString zt(const QString& sql) { return queryValueZt(sql); }
  // The address of the set's database on the server.
  qdb::ServerAddress setAddress(const QString& fileName) const {
    qdb::ServerAddress a = main;
    a.database = core::serverDatabaseOf(fileName, main.database);
    return a;
  }
  bool setExists(const QString& fileName) const {
    qdb::Database catalogue;
    catalogue.open(testServerAddress(u"postgres"_s));
    return qdb::serverDatabaseExists(catalogue, setAddress(fileName).database);
  }

  qdb::ServerAddress main;
};

TEST_F(ServerSetsTest, ASetAddedIsADatabaseOfItsOwnMadeDefaultAndBackAndDeletedOnlyWhenNoWorkstationIsOnIt) {
  const QString setFile = u"jxc_100002.mdb"_s;
  inList([&](TF_Ztgl& list) {
    addSet(list, u"分店"_s);
    EXPECT_EQ(list.grid()->recordCount(), 2);
    EXPECT_EQ(zt(u"select zt_dbname from jxc_xtzt where zt_sn = '100002'"_s), setFile);
    ASSERT_TRUE(setExists(setFile));
    {
      qdb::Database set;
      set.open(setAddress(setFile));
      EXPECT_EQ(tableText(set, u"select a_name from jxc_admin order by id"_s), u"admin"_s) << "its default rows";
      EXPECT_EQ(tableText(set, u"select count(*) from jxc_goods where g_sn = '00001'"_s), u"0"_s)
          << "none of the data in use";
    }
    EXPECT_TRUE(F_DataModule->ADOConn.path().endsWith(u"/"_s + main.database))
        << "the main connection is back on the set in use";
    EXPECT_EQ(value(u"select g_name from jxc_goods where g_sn = '00001'"_s), u"在用商品"_s);

    makeDefault(list, 1, true);
    EXPECT_EQ(zt(u"select zt_sn from jxc_xtzt where zt_default = 1 order by id"_s), u"100002"_s);
    FormDriver::clickRow(*list.grid(), 1);
    prompts.strict().expectMessage(u"默认帐套不能删除！"_s);
    click(list, "btnDele");
    prompts.verifyDone();
    makeDefault(list, 0, true);
    EXPECT_EQ(zt(u"select zt_sn from jxc_xtzt where zt_default = 1 order by id"_s), u"100001"_s);

    // Another workstation works in the set: it stays, with its row.
    {
      qdb::Database other;
      other.open(setAddress(setFile));
      FormDriver::clickRow(*list.grid(), 1);
      prompts.answer(u"确定要删除所选的帐套信息吗"_s, true).expectMessage(kSetInUse);
      click(list, "btnDele");
      prompts.verifyDone();
      EXPECT_TRUE(setExists(setFile));
      EXPECT_EQ(list.grid()->recordCount(), 2);
      EXPECT_EQ(tableText(other, u"select a_name from jxc_admin order by id"_s), u"admin"_s);
    }
    FormDriver::clickRow(*list.grid(), 1);
    prompts.answer(u"确定要删除所选的帐套信息吗"_s, true);
    click(list, "btnDele");
    prompts.verifyDone();
    EXPECT_EQ(list.grid()->recordCount(), 1);
    EXPECT_FALSE(setExists(setFile));
  });
  EXPECT_EQ(value(u"select g_name from jxc_goods where g_sn = '00001'"_s), u"在用商品"_s);
}

TEST_F(ServerSetsTest, ASetIsRestoredFromItsBackupOnlyWhenNoWorkstationIsOnItAndThenHoldsWhatTheBackupHolds) {
  const QString setFile = u"jxc_100002.mdb"_s;
  const QString folder = programDir() + u"/backups"_s;
  QDir().mkpath(folder);
  ScriptedFileChooser chooser;
  inList([&](TF_Ztgl& list) {
    addSet(list, u"分店"_s);
    qdb::Database other;  // the set's own workstation
    other.open(setAddress(setFile));
    other.exec(u"insert into jxc_goods (g_sn, g_name) values ('30001', '分店商品')"_s);

    // Backed up while the set's workstation is connected: a backup reads one state of it.
    FormDriver::clickRow(*list.grid(), 1);
    chooser.answerFolder(folder);
    runner.expect([&](QDialog& d) {
      auto& f = static_cast<qui::BaseForm&>(d);
      EXPECT_EQ(f.control<QLabel>("lblName")->text(), u"分店"_s);
      prompts.expectMessage(u"备份完成！"_s);
      click(f, "btnPath");
      click(f, "btnOK");
      prompts.verifyDone();
    });
    list.backupMenu()->actions()[0]->trigger();
    const QString backup = folder + u"/分店26_03_05_14_07_09.DAT"_s;
    ASSERT_TRUE(QFile::exists(backup));
    qdb::Database file;
    file.open(backup, core::databasePassword());
    const QString backedUp = everyTableText(file);
    file.close();
    EXPECT_EQ(everyTableText(other), backedUp);

    other.exec(u"update jxc_goods set g_name = '改名' where g_sn = '30001'"_s);
    other.exec(u"insert into jxc_goods (g_sn, g_name) values ('30002', '后来的')"_s);
    const auto restore = [&](const QString& told) {
      FormDriver::clickRow(*list.grid(), 1);
      chooser.answerOpen(backup);
      runner.expect([&](QDialog& d) {
        auto& f = static_cast<qui::BaseForm&>(d);
        prompts.expectMessage(told);
        click(f, "btnPath");
        click(f, "btnOK");
        prompts.verifyDone();
        if (d.isVisible()) FormDriver::press(f, Qt::Key_Escape);
      });
      list.backupMenu()->actions()[1]->trigger();
    };
    restore(kSetInUse);
    EXPECT_EQ(tableText(other, u"select g_name from jxc_goods where g_sn like '3%' order by g_sn"_s), u"改名,后来的"_s)
        << "the set stays as it was";

    other.close();
    restore(u"恢复完成！"_s);
    other.open(setAddress(setFile));
    EXPECT_EQ(everyTableText(other), backedUp);
    EXPECT_EQ(tableText(other, u"select g_name from jxc_goods where g_sn like '3%' order by g_sn"_s), u"分店商品"_s);
  });
  EXPECT_EQ(value(u"select g_name from jxc_goods where g_sn = '00001'"_s), u"在用商品"_s) << "the set in use untouched";
}

}  // namespace
