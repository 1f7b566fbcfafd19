/*
 * Exercises the management of account sets: adding, changing, deleting, backing up and restoring
 * them, plus the check of plain file names. The list of sets lives on the connection ADOConnZT,
 * while ADOConn stays on the set in use, and several tests check that the second is left alone.
 * Dialogs are filled by handlers queued on the runner before the click that opens them, and file
 * choices are answered in advance by a scripted chooser. Results are read back through separate
 * connections, either from a local file or from a database on the configured server.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include "admin/accountsetsfile.h"
#include "admin/ztgl.h"
#include "core/dbpassword.h"
#include "core/serversets.h"
#include "core/serversettings.h"
#include "platform/db/database.h"
#include "platform/db/serverdatabases.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "tests/support/formtest.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

// Opens the set list for each test and offers helpers that work the same whether the sets are
// local files or server databases.
class AccountSetsTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // The backup names carry this moment, so the tests can spell them out in full.
    qos::Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    connectCodeInfo();
    openAccountSetQuery();
  }

  // Runs the add dialog with the name, note and choice (0 neither, 1 default, 2 disabled).
  void addSet(const QString& name, int choice = 0, const QString& note = {}) {
    // The handler has to be queued before addClick, which opens the dialog and comes back once it
    // has been dealt with.
    runner.expect([&](QDialog& d) {
      auto& f = static_cast<qui::BaseForm&>(d);
      setText(f, "tname", name);
      setText(f, "tnote", note);
      if (choice == 1) f.control<QRadioButton>("chkDefault")->setChecked(true);
      if (choice == 2) f.control<QRadioButton>("chkForbid")->setChecked(true);
      click(f, "btnOK");
    });
    F_Ztgl()->addClick();
  }
  static QString zt(const QString& sql) { return queryValueZt(sql); }
  // Every row's first column of the set list, in the statement's order.
  static QString ztColumn(const QString& sql) {
    // Reads over the connection of the set list, not over that of the data in use.
    qdb::Query q(&F_DataModule->ADOConnZT);
    q.setSql(sql);
    q.open();
    QStringList values;
    for (q.first(); !q.eof(); q.next()) values << q.field(0).asText();
    return values.join(u',');
  }
  // Moves the list's current row, which backup, restore, change and delete then act on. A failed
  // assertion leaves just this helper, and the test goes on.
  void selectSet(const QString& sn) { ASSERT_TRUE(F_DataModule->QueryXtzt.locate("zt_sn", sn)); }
  // Mirrors the naming of created sets: number 100002 gives jxc_100002.mdb.
  static QString setFile(const QString& sn) { return "jxc_" + sn + ".mdb"; }
  // The set's data as this workstation keeps it: its file of data/, or its database on the
  // server the setting names.
  static void openSet(qdb::Database& db, const QString& fileName) {
    // With a server configured, the file name is turned into a database name and put in place of
    // the one in the address; otherwise the same name is opened as a file with the program's
    // password.
    if (std::optional<qdb::ServerAddress> server = core::configuredServer()) {
      server->database = core::serverDatabaseOf(fileName, server->database);
      db.open(*server);
    } else {
      db.open(dataFilePath(fileName), core::databasePassword());
    }
  }
  static bool setExists(const QString& fileName) {
    if (const std::optional<qdb::ServerAddress> server = core::configuredServer()) {
      // The server is asked through its catalogue, because connecting to the set itself would not
      // work once the set has been deleted.
      qdb::Database catalogue;
      catalogue.open(core::serverCatalogue(*server));
      return qdb::serverDatabaseExists(catalogue, core::serverDatabaseOf(fileName, server->database));
    }
    return QFile::exists(dataFilePath(fileName));
  }
  static QString firstValue(qdb::Database& db, const QString& sql) {
    qdb::Query q(&db);
    q.setSql(sql);
    q.open();
    // No row and an empty first field both give an empty string, so callers compare with a value
    // that is not empty.
    return q.isEmpty() ? QString() : q.field(0).asText();
  }
  // The first value the statement reads in the backup file.
  static QString valueIn(const QString& path, const QString& sql) {
    qdb::Database db;
    db.open(path, core::databasePassword());
    return firstValue(db, sql);
  }
  // The first value the statement reads in the set's data.
  static QString valueInSet(const QString& sn, const QString& sql) {
    qdb::Database db;
    openSet(db, setFile(sn));
    return firstValue(db, sql);
  }
};

}  // namespace

TEST_F(AccountSetsTest, ListOpensOnCodeInfoWhileTheMainConnectionStaysOnTheFileInUse) {
  const QString inUse = F_DataModule->ADOConn.path();
  // Closed on purpose, so that the list has to open the connection by itself; it is expected to be
  // closed again after the window ends.
  F_DataModule->ADOConnZT.close();
  runner.expect([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "帐套管理");
    EXPECT_TRUE(F_DataModule->ADOConn.isOpen());
    EXPECT_TRUE(F_DataModule->ADOConnZT.isOpen());
    EXPECT_EQ(F_Ztgl()->grid()->recordCount(), 1);
    EXPECT_EQ(F_Ztgl()->grid()->countText().left(3), "合计:");
  });
  qui::runModal(*F_Ztgl());
  EXPECT_FALSE(F_DataModule->ADOConnZT.isOpen());
  EXPECT_EQ(F_DataModule->ADOConn.path(), inUse);
  EXPECT_EQ(value("select count(*) from jxc_admin"), "1");
}

TEST_F(AccountSetsTest, CreatedSetGetsAFreshFileAndNoPassword) {
  const QString inUse = F_DataModule->ADOConn.path();
  execSql("insert into jxc_goods (g_sn, g_name) values ('00001', '旧商品')");
  // The blanks around the name must be gone in the stored row. The number follows the built-in
  // 100001, which gives 100002 and from it the file name.
  addSet(" 分店 ", 1, "南门");
  // The joined text ends in a bar because the password field is empty, though not null: a null
  // would make the whole concatenation null.
  EXPECT_EQ(zt("select zt_name || '|' || zt_note || '|' || zt_dbname || '|' || zt_dbpwd from jxc_xtzt "
               "where zt_sn = '100002'"),
            "分店|南门|jxc_100002.mdb|");
  EXPECT_EQ(ztColumn("select zt_sn from jxc_xtzt where zt_default = 1 order by id"), "100002");
  // The new set holds every table with its default rows and none of the data in use.
  EXPECT_EQ(valueInSet("100002", "select a_name from jxc_admin"), "admin");
  // The goods row was written to the set in use, so a count of 0 shows that the new set was not
  // copied from it.
  EXPECT_EQ(valueInSet("100002", "select count(*) from jxc_goods where g_sn = '00001'"), "0");
  EXPECT_EQ(F_DataModule->ADOConn.path(), inUse);
  EXPECT_EQ(value("select g_name from jxc_goods where g_sn = '00001'"), "旧商品");

  // Making this set the default must take the mark from 100002, so the query returns a single
  // number.
  addSet("第三店", 1);
  EXPECT_EQ(ztColumn("select zt_sn from jxc_xtzt where zt_default = 1 order by id"), "100003");
}

TEST_F(AccountSetsTest, NamesThatWouldLeaveTheFolderAreRefused) {
  // Covers both kinds of slash and the leading dots. The last name is blank after trimming and
  // gets the message for a missing name instead.
  for (const QString& name : {u"../x"_s, u"a/b"_s, u"a\\b"_s, u"..店"_s, u"   "_s}) {
    runner.expect([&](QDialog& d) {
      auto& f = static_cast<qui::BaseForm&>(d);
      setText(f, "tname", name);
      click(f, "btnOK");
      // A refusal keeps the dialog open, so the entry can be corrected.
      EXPECT_TRUE(d.isVisible()) << name.toStdString();
    });
    F_Ztgl()->addClick();
    EXPECT_TRUE(prompts.shown().last().text.contains(name.trimmed().isEmpty() ? "必须填写" : "不能含有"))
        << name.toStdString();
  }
  EXPECT_EQ(zt("select count(*) from jxc_xtzt"), "1");
  // The pattern needs the underscore, so jxc.mdb does not count; zero means that no refused name
  // left a file behind.
  EXPECT_EQ(QDir(programDir() + "data").entryList({"jxc_*"}).size(), 0);
}

TEST_F(AccountSetsTest, BackupAndRestoreCopyTheSetsFile) {
  addSet("分店");
  ScriptedFileChooser chooser;
  const QString folder = programDir() + "backups";
  QDir().mkpath(folder);
  selectSet("100002");
  // The answer is stored now and used when the handler clicks btnPath.
  chooser.answerFolder(folder);
  prompts.strict().expectMessage("备份完成！");
  runner.expect([&](QDialog& d) {
    auto& f = static_cast<qui::BaseForm&>(d);
    EXPECT_EQ(f.control<QLabel>("lblName")->text(), "分店");
    click(f, "btnPath");
    click(f, "btnOK");
  });
  F_Ztgl()->backupMenu()->actions()[0]->trigger();
  prompts.verifyDone();
  // The name is the set's name followed by the fixed time as two-digit year, month, day, hour,
  // minute and second: 2026-03-05 14:07:09 becomes 26_03_05_14_07_09.
  const QString backup = folder + "/分店26_03_05_14_07_09.DAT";
  ASSERT_TRUE(QFile::exists(backup));
  EXPECT_EQ(valueIn(backup, "select a_name from jxc_admin"), "admin");

  // A change after the backup is undone by the restore.
  {
    // The block ends the life of this connection before the restore replaces the data beneath it.
    qdb::Database db;
    openSet(db, setFile("100002"));
    db.exec("insert into jxc_fd (fd_sn, fd_name) values ('9', 'later')");
  }
  chooser.answerOpen(backup);
  prompts.expectMessage("恢复完成！");
  runner.expect([&](QDialog& d) {
    auto& f = static_cast<qui::BaseForm&>(d);
    click(f, "btnPath");
    click(f, "btnOK");
  });
  F_Ztgl()->backupMenu()->actions()[1]->trigger();
  prompts.verifyDone();
  // The row was added after the backup, so finding none proves that the data came from the file.
  EXPECT_EQ(valueInSet("100002", "select count(*) from jxc_fd where fd_name = 'later'"), "0");
}

TEST_F(AccountSetsTest, BackupOfTheSetInUseHoldsWhatTheOpenConnectionWrote) {
  // Written through the main connection and still in its write-ahead log.
  execSql("insert into jxc_goods (g_sn, g_name) values ('G9', '在用')");
  ScriptedFileChooser chooser;
  chooser.answerFolder(programDir());
  // 100001 is the set the main connection has open, so the copy is made while that connection
  // stays in use.
  selectSet("100001");
  runner.expect([&](QDialog& d) {
    auto& f = static_cast<qui::BaseForm&>(d);
    click(f, "btnPath");
    click(f, "btnOK");
  });
  F_Ztgl()->backupClick();
  EXPECT_EQ(prompts.shown().last().text, "备份完成！");
  // Read through a connection to the backup file itself, so the row must really have reached that
  // file.
  EXPECT_EQ(valueIn(programDir() + "系统帐套26_03_05_14_07_09.DAT", "select g_name from jxc_goods where g_sn = 'G9'"),
            "在用");
  EXPECT_TRUE(F_DataModule->ADOConn.isOpen());
}

TEST_F(AccountSetsTest, RestoreRefusesTheFileInUseAndFilesThatAreNotOurs) {
  addSet("分店");
  selectSet("100001");
  prompts.strict().expectMessage("该帐套为当前正在使用帐套");
  F_Ztgl()->restoreClick();
  prompts.verifyDone();
  // The refusal comes before the restore dialog is opened, so the count does not grow.
  EXPECT_TRUE(runner.dialogsRun().size() == 1);  // the add dialog only

  // A renamed text file is no backup: the set's file stays as it was.
  const QString text = programDir() + "note.DAT";
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a database at all, just text\n");
  f.close();
  selectSet("100002");
  ScriptedFileChooser chooser;
  chooser.answerOpen(text);
  // The order matches the two clicks on OK: first without a path, then with the text file chosen.
  prompts.expectMessage("恢复路径必须填写！").expectMessage("恢复失败");
  runner.expect([&](QDialog& d) {
    auto& form = static_cast<qui::BaseForm&>(d);
    click(form, "btnOK");  // no path yet
    click(form, "btnPath");
    click(form, "btnOK");
  });
  F_Ztgl()->restoreClick();
  prompts.verifyDone();
  EXPECT_EQ(valueInSet("100002", "select a_name from jxc_admin"), "admin");
}

TEST_F(AccountSetsTest, DeleteKeepsTheDefaultAndTheBuiltInSet) {
  addSet("分店");
  // Choice 1 makes this set, 100003, the default, while 100002 stays an ordinary set that can be
  // deleted.
  addSet("仓库店", 1);
  ASSERT_TRUE(setExists(setFile("100002")));

  selectSet("100003");
  F_Ztgl()->deleteClick();
  EXPECT_EQ(prompts.shown().last().text, "默认帐套不能删除！");
  // Disabling the default leaves none: the built-in set becomes the default again.
  runner.expect([&](QDialog& d) {
    auto& f = static_cast<qui::BaseForm&>(d);
    EXPECT_TRUE(f.control<QRadioButton>("chkDefault")->isChecked());
    // The two choices exclude each other, so disabling the set also takes its default mark away.
    f.control<QRadioButton>("chkForbid")->setChecked(true);
    click(f, "btnOK");
  });
  F_Ztgl()->modifyClick();
  EXPECT_EQ(ztColumn("select zt_sn from jxc_xtzt where zt_default = 1 order by id"), "100001");
  EXPECT_EQ(zt("select zt_forbid from jxc_xtzt where zt_sn = '100003'"), "1");

  selectSet("100001");
  // The built-in set has just become the default again, so it is refused with the same text.
  F_Ztgl()->deleteClick();
  EXPECT_EQ(prompts.shown().last().text, "默认帐套不能删除！");
  runner.expect([&](QDialog& d) {
    auto& f = static_cast<qui::BaseForm&>(d);
    // The built-in set cannot be disabled, since it is the one that takes over when no other
    // default is left.
    EXPECT_FALSE(f.control<QRadioButton>("chkForbid")->isEnabled());
    f.control<QRadioButton>("chkDefault")->setChecked(false);
    click(f, "btnOK");
  });
  F_Ztgl()->modifyClick();

  selectSet("100002");
  // Answering No must leave both the row and the data; the same request is then repeated with Yes.
  prompts.answer("确定要删除所选的帐套信息吗", false);
  F_Ztgl()->deleteClick();
  EXPECT_TRUE(setExists(setFile("100002")));
  prompts.answer("确定要删除所选的帐套信息吗", true);
  selectSet("100002");
  F_Ztgl()->deleteClick();
  // Deleting removes the set's data as well as its row in the list, and the other sets stay.
  EXPECT_FALSE(setExists(setFile("100002")));
  EXPECT_EQ(ztColumn("select zt_sn from jxc_xtzt order by id"), "100001,100003");
  EXPECT_TRUE(setExists(u"jxc.mdb"_s));
}

// Needs no fixture, as the check works on the text alone. Besides slashes, it refuses the empty
// name, a leading dot and a colon, while a dot further in, as before an extension, is accepted.
TEST(AccountSetFileNames, OnlyPlainNamesStayInTheirFolder) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {{"jxc_100002.mdb", true},
               {"分店26_03_05.DAT", true},
               {"", false},
               {"../jxc.mdb", false},
               {"a/b", false},
               {"a\\b", false},
               {"..", false},
               {".hidden", false},
               {"c:x", false}};
  for (const Case& c : cases) EXPECT_EQ(isPlainFileName(QString::fromUtf8(c.name)), c.plain) << c.name;
}
