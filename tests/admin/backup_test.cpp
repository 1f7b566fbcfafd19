/*
 * Checks backup, pruning and restore from two sides: through the dialogs TF_Backup and TF_Backup2,
 * run modally with a scripted action, and through direct calls to writeBackup, backupDatabase,
 * deleteBackupFiles and restoreDatabase. The fixture pins the clock and the product title, so a
 * copy's file name is known beforehand, and puts a marker row into jxc_log. A restore is judged by
 * whether that row comes back after the log was emptied. Answers and messages are queued in
 * prompts before the click that uses them. Where core::configuredServer() gives a server, the
 * second connection and some expectations differ from those of a database file.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSpinBox>
#include <QTabWidget>
#include <atomic>
#include <thread>

#include "admin/backup.h"
#include "admin/backupfiles.h"
#include "core/dbpassword.h"
#include "core/log.h"
#include "core/para.h"
#include "core/sealedsecret.h"
#include "core/serversettings.h"
#include "core/sysparams.h"
#include "platform/db/backup.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "tests/support/formtest.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

// The title and the time 2026-12-15 14:07:09 together give the name 沧朴26_12_15_14_07_09.DAT. As
// the clock stands still, two copies written in one test get the same name.
class BackupTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    productTitle = u"沧朴"_s;
    qos::Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(14, 7, 9)));
    // Plain concatenation works because programDir() ends with a separator. The folder is
    // "backups", not the "backup" that the form proposes by itself, so a test can't pass on the
    // default path.
    folder = programDir() + u"backups"_s;
    QDir().mkpath(folder);
    execSql(u"insert into jxc_log (log_time, a_name, log_note) values ('2026-12-15 10:00:00', 'admin', 'marker')"_s);
  }

  // The action has to be registered before runModal, which runs the form and comes back only when
  // the form is closed; it is the runner that calls the action on the open form.
  void inBackupForm(std::function<void(TF_Backup&)> action) {
    runner.expect<TF_Backup>(std::move(action));
    qui::runModal(*F_Backup());
  }

  // Reads the file through a connection of its own, under the workstation's key, so it sees what
  // is in the file and not what the program's open database holds. Gives the first column of the
  // first row, or an empty string when there is no row.
  static QString scalar(const QString& path, const QString& sql) {
    qdb::Database db;
    db.open(path, core::databasePassword());
    qdb::Statement st(db, sql);
    return st.step() ? st.column(0).toString() : QString();
  }

  // Makes a one-byte file with a chosen age. The time is set after a close and a second open,
  // since writing out the byte would set it to the present again; ReadWrite doesn't truncate, so
  // the byte stays.
  static void touch(const QString& path, const QDateTime& written) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
  }

  QString folder;
};

// The two refusals differ in what they store: a blank path stops before anything is written, while
// a missing folder is found only after the settings went into jxc_backup.
TEST_F(BackupTest, RefusesAnEmptyPathAndAMissingFolderKeepingTheSettings) {
  inBackupForm([&](TF_Backup& f) {
    setText(f, "tPath", u"  "_s);
    prompts.expectMessage(u"备份路径必须填写！"_s);
    f.btnOKClick();
    prompts.verifyDone();
    EXPECT_EQ(value(u"select count(*) from jxc_backup"_s), u"0"_s);

    setText(f, "tPath", programDir() + u"nowhere"_s);
    prompts.expectMessage(u"备份失败，文件夹不存在！"_s);
    f.btnOKClick();
    prompts.verifyDone();
  });
  // The refused path is stored all the same, so the form will show it at the next opening.
  EXPECT_EQ(value(u"select back_path from jxc_backup"_s), programDir() + u"nowhere"_s);
  EXPECT_FALSE(prompts.anyContains(u"备份完成！"_s));
}

TEST_F(BackupTest, OpensWithTheStoredSettings) {
  // Nothing stored yet: the data folder's backup/ is proposed, never the programs' folder.
  inBackupForm([&](TF_Backup& f) {
    EXPECT_EQ(f.control<QLineEdit>(u"tPath"_s)->text(), QDir::toNativeSeparators(programDir() + u"backup"_s));
  });
  // 10 days is a choice of the list and is shown as stored; 9 is not, and the form falls back to
  // 7. The second case also has the automatic backup off, which disables tsj but still loads its
  // value 6.
  struct Case {
    int days;
    int autoOn;
    QString shownDays;
  } cases[] = {{10, 1, u"10"_s}, {9, 0, u"7"_s}};
  for (const Case& c : cases) {
    // Each case must find its own row as the only one, since the form takes its settings from this
    // table.
    execSql(u"delete from jxc_backup"_s);
    execSql(
        u"insert into jxc_backup (back_auto, back_sj, back_days, back_path, back_exit) values (:a, 6, :d, 'D:/bak', 1)"_s,
        {{u"a"_s, c.autoOn}, {u"d"_s, c.days}});
    inBackupForm([&](TF_Backup& f) {
      EXPECT_EQ(f.control<QLineEdit>(u"tPath"_s)->text(), u"D:/bak"_s);
      EXPECT_EQ(f.control<QComboBox>(u"comDays"_s)->currentText(), c.shownDays);
      EXPECT_EQ(f.control<QSpinBox>(u"tsj"_s)->isEnabled(), c.autoOn == 1);
      EXPECT_EQ(f.control<QSpinBox>(u"tsj"_s)->value(), 6);
      EXPECT_TRUE(f.control<QCheckBox>(u"chkExit"_s)->isChecked());
    });
  }
}

TEST_F(BackupTest, WritesANamedCopyThatOpensWithTheKeyAndHoldsTheData) {
  inBackupForm([&](TF_Backup& f) {
    setText(f, "tPath", folder);
    prompts.expectMessage(u"备份完成！"_s);
    f.btnOKClick();
    prompts.verifyDone();
  });
  const QString file = QDir(folder).filePath(u"沧朴26_12_15_14_07_09.DAT"_s);
  ASSERT_TRUE(QFileInfo::exists(file));
  EXPECT_EQ(scalar(file, u"select count(*) from jxc_log where log_note = 'marker'"_s), u"1"_s);
  // Lists the whole folder, so a leftover under whatever name would fail here, not just one with
  // an expected ending.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"沧朴26_12_15_14_07_09.DAT"_s});  // no temporary left
  EXPECT_EQ(value(u"select log_note from jxc_log where id = (select max(id) from jxc_log)"_s),
            u"备份数据库："_s + QDir::toNativeSeparators(file))
      << "the log tells where the copy went";
  // The copy is encrypted like the live database: a wrong key must throw and not give an empty
  // list of tables.
  EXPECT_THROW(qdb::tablesOfDatabaseFile(file, u"another key"_s), qdb::DbError);
}

// A second connection keeps committing pairs of rows while 15 copies are taken. Each copy must
// pass the integrity check and hold both rows of a pair or neither.
TEST_F(BackupTest, ACopyTakenWhileAnotherConnectionWritesIsWhole) {
  std::atomic<bool> stop = false;
  std::atomic<int> written = 0;
  const QString live = dataFilePath(u"jxc.mdb"_s);
  const auto server = core::configuredServer();
  // The thread opens its own connection, to the server or to the live file, so its writes come
  // from outside the connection that the program itself uses.
  std::thread writer([&] {
    qdb::Database till;
    if (server)
      till.open(*server);
    else
      till.open(live, core::databasePassword());
    while (!stop) {
      // Two rows per transaction: a whole copy holds an even number of them.
      qdb::Transaction pair(till);
      till.exec(u"insert into jxc_log (log_time, a_name, log_note) values ('x', 'till', 'pair')"_s);
      till.exec(u"insert into jxc_log (log_time, a_name, log_note) values ('x', 'till', 'pair')"_s);
      // Both rows become visible to others at this point; a copy that showed one row without the
      // other would have caught the transaction half done.
      pair.commit();

      ++written;
    }
  });
  QStringList counts;
  for (int i = 0; i < 15; ++i) {
    // With the clock fixed, all rounds write to the same name, so from the second round on this
    // also replaces an existing backup.
    const QString file = writeBackup(folder, u"沧朴"_s);
    const QString pairs = scalar(file, u"select count(*) from jxc_log where log_note = 'pair'"_s);
    EXPECT_EQ(scalar(file, u"pragma integrity_check"_s), u"ok"_s);
    // For example, 14 rows are seven whole transactions, while 13 would mean that a copy cut one
    // in two.
    EXPECT_EQ(pairs.toInt() % 2, 0) << pairs.toStdString();
    counts << pairs;
  }
  // Has to come before the join: the writer leaves its loop only when it sees this flag, and the
  // join would wait for ever without it.
  stop = true;
  writer.join();
  // Without this check the test could pass with a writer that never wrote, as zero rows are an
  // even number too.
  EXPECT_GT(written.load(), 0);
}

TEST_F(BackupTest, AFailedCopyIsToldWithItsFileNameAndLeavesNoFile) {
  // A folder in the way of the backup's name: the rename can't replace it.
  const QString blocked = QDir(folder).filePath(u"沧朴26_12_15_14_07_09.DAT"_s);
  // The inner folder keeps the blocking one from being empty, so it can't be cleared away as an
  // empty folder either.
  QDir().mkpath(blocked + u"/inside"_s);
  inBackupForm([&](TF_Backup& f) {
    setText(f, "tPath", folder);
    f.btnOKClick();
  });
  // No message was queued for this click, so the text is read afterwards from the list of what was
  // shown.
  ASSERT_FALSE(prompts.shown().isEmpty());
  EXPECT_TRUE(prompts.shown().last().text.startsWith(u"备份失败"_s));
  EXPECT_TRUE(prompts.shown().last().text.contains(u"沧朴26_12_15_14_07_09.DAT"_s));
  EXPECT_FALSE(prompts.anyContains(u"备份完成！"_s));
  EXPECT_FALSE(QFileInfo::exists(blocked + u".part"_s));
}

// A file goes only when its name has the product title, a whole and valid time stamp and the
// ending .DAT, and it is also older than back_days. Each case that stays breaks one of these
// conditions.
TEST_F(BackupTest, PruningRemovesOnlyOurOldBackups) {
  execSql(u"insert into jxc_backup (back_auto, back_sj, back_days, back_path, back_exit) values (0, 1, 7, :p, 0)"_s,
          {{u"p"_s, folder}});
  // Against the fixed 15 December and 7 days, this one is 14 days old and due to go, while the
  // next is about one day old and stays.
  const QDateTime old(QDate(2026, 12, 1), QTime(9, 0));
  const QDateTime recent(QDate(2026, 12, 14), QTime(9, 0));
  struct Case {
    QString name;
    QDateTime written;
    bool stays;
  } cases[] = {
      {u"沧朴26_12_01_09_00_00.DAT"_s, old, false},
      {u"沧朴(数据结算)26_11_30_08_00_00.DAT"_s, old, false},
      {u"notes.DAT"_s, old, true},
      {u"沧朴26_12_01.DAT"_s, old, true},           // no whole time stamp: not ours
      {u"沧朴26_13_01_09_00_00.DAT"_s, old, true},  // no valid month: not ours
      {u"沧朴26_12_14_09_00_00.DAT"_s, recent, true},
      {u"沧朴26_12_01_09_00_00.txt"_s, old, true},
  };
  // All files are made before the single call, so the ones to keep lie beside the ones to delete
  // when the folder is gone through.
  for (const Case& c : cases) touch(QDir(folder).filePath(c.name), c.written);
  deleteBackupFiles(folder);
  for (const Case& c : cases)
    EXPECT_EQ(QFileInfo::exists(QDir(folder).filePath(c.name)), c.stays) << c.name.toStdString();

  // Zero days means keep everything: the next file has one of our names and is 14 days old, and
  // would go under the 7 days used above.
  execSql(u"update jxc_backup set back_days = 0"_s);
  touch(QDir(folder).filePath(u"沧朴26_11_01_09_00_00.DAT"_s), old);
  deleteBackupFiles(folder);
  EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(u"沧朴26_11_01_09_00_00.DAT"_s)));
}

// The path comes from jxc_backup, so changing the row between the two calls is enough to turn a
// success into a failure.
TEST_F(BackupTest, TheAutomaticBackupCopiesSilentlyAndLogsAFailure) {
  execSql(u"insert into jxc_backup (back_auto, back_sj, back_days, back_path, back_exit) values (1, 1, 7, :p, 1)"_s,
          {{u"p"_s, folder}});
  backupDatabase();
  EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(u"沧朴26_12_15_14_07_09.DAT"_s)));
  execSql(u"update jxc_backup set back_path = :p"_s, {{u"p"_s, programDir() + u"gone"_s}});
  backupDatabase();
  // Exactly one row: the second call logged its failure, and the first, which succeeded, logged
  // none.
  EXPECT_EQ(value(u"select count(*) from jxc_log where log_note like '自动备份失败%'"_s), u"1"_s);
  // Covers both calls. Neither the copy nor its failure may open a message, as nobody need be at
  // the screen to close it.
  EXPECT_TRUE(prompts.shown().isEmpty());
}

// Three ways of not being ours: a file that is no database, a database under the right key but
// without the shop's tables, and a file that doesn't exist.
TEST_F(BackupTest, RestoringAFileThatIsNotOursChangesNothing) {
  const QString junk = QDir(folder).filePath(u"notes.DAT"_s);
  touch(junk, QDateTime::currentDateTime());
  const QString foreign = QDir(folder).filePath(u"foreign.DAT"_s);
  {
    // The block closes this connection before the file is chosen for the restore, so the refusal
    // can't come from the file being in use.
    qdb::Database other;
    other.open(foreign, core::databasePassword());
    other.exec(u"create table notes (a text)"_s);
  }
  for (const QString& file : {junk, foreign, QDir(folder).filePath(u"missing.DAT"_s)}) {
    inBackupForm([&](TF_Backup& f) {
      // Index 1 is the restore page. btnOKClick serves both pages and goes by the current one, so
      // without this line the click would start a backup.
      f.control<QTabWidget>(u"RzPageControl1"_s)->setCurrentIndex(1);
      setText(f, "tPath1", file);
      prompts.answer(u"确定要恢复吗"_s, true);
      f.btnOKClick();
    });
    // The question was answered with yes, so it is the check of the file that stops the restore,
    // not the user.
    EXPECT_TRUE(prompts.shown().last().text.contains(u"不是本系统的数据库备份"_s)) << file.toStdString();
    EXPECT_FALSE(prompts.anyContains(u"恢复完成！"_s));
    EXPECT_EQ(value(u"select count(*) from jxc_log where log_note = 'marker'"_s), u"1"_s);
  }
}

TEST_F(BackupTest, RestoringAGoodBackupBringsBackItsDataAndWorkGoesOn) {
  const QString file = writeBackup(folder, u"沧朴"_s);
  // Emptied after the copy was taken, so a marker row found later can only have come out of the
  // backup.
  execSql(u"delete from jxc_log"_s);
  execSql(u"update jxc_backup set back_path = 'changed'"_s);
  inBackupForm([&](TF_Backup& f) {
    f.control<QTabWidget>(u"RzPageControl1"_s)->setCurrentIndex(1);
    setText(f, "tPath1", file);
    prompts.answer(u"确定要恢复吗"_s, false);
    f.btnOKClick();
    EXPECT_EQ(value(u"select count(*) from jxc_log"_s), u"0"_s);  // No: nothing restored
    prompts.answer(u"确定要恢复吗"_s, true).expectMessage(u"恢复完成！"_s);
    f.btnOKClick();
    prompts.verifyDone();
  });
  EXPECT_EQ(value(u"select count(*) from jxc_log where log_note = 'marker'"_s), u"1"_s);
  EXPECT_EQ(value(u"select log_note from jxc_log where id = (select max(id) from jxc_log)"_s), u"恢复数据库："_s + file)
      << "the restored log tells where it came from";
  // Writes through the program's own connection, which must work again after the database beneath
  // it was replaced.
  writeLog(u"after restore"_s);
  // The three rows are the marker from the backup, the entry about the restore and the one just
  // written.
  EXPECT_EQ(value(u"select count(*) from jxc_log"_s), u"3"_s);
  const QString live = dataFilePath(u"jxc.mdb"_s);
  // Neither of the side files may stay beside the live database once the restore is complete.
  EXPECT_FALSE(QFileInfo::exists(live + u".previous"_s));
  EXPECT_FALSE(QFileInfo::exists(live + u".restore"_s));
}

// A one-computer shop's backup has its own key (the built-in one, or the shop's), not this
// workstation's (a server's workstation has the server's password): the built-in key is tried
// by itself, another is asked for, and what is restored opens with the workstation's own.
TEST_F(BackupTest, ABackupUnderAnotherKeyIsRestoredWithThatKey) {
  for (const bool builtIn : {true, false}) {
    SCOPED_TRACE(builtIn ? "the built-in key" : "a key of the shop's own");
    const QString shopKey = builtIn ? core::builtInDatabasePassword() : u"the-shops-own-key"_s;
    // When both keys are the same, the backup opens with the workstation's key and there is no
    // other key to test.
    if (shopKey == core::databasePassword()) continue;
    // A second pass backs up what the first one restored, so the marker is in that copy as well.
    const QString file = writeBackup(folder, u"沧朴"_s);
    qdb::rekeyDatabaseFile(file, core::databasePassword(), shopKey);
    // Makes sure the setup holds: if the file still opened under the workstation's key, the
    // restore would never need another one.
    ASSERT_FALSE(isShopDatabaseFile(file));
    execSql(u"delete from jxc_log"_s);
    inBackupForm([&](TF_Backup& f) {
      f.control<QTabWidget>(u"RzPageControl1"_s)->setCurrentIndex(1);
      setText(f, "tPath1", file);
      // The shop's own key takes three tries: a wrong key, no key at all (std::nullopt) and the
      // right one. After the first two the log must still be empty, so nothing was restored.
      if (!builtIn) {
        prompts.answer(u"确定要恢复吗"_s, true)
            .typeSecret(u"请输入备份文件的数据库密码"_s, u"not-the-key"_s)
            .expectMessage(u"数据库密码不正确，数据库没有改变！"_s);
        f.btnOKClick();
        prompts.verifyDone();
        EXPECT_EQ(value(u"select count(*) from jxc_log"_s), u"0"_s);
        prompts.answer(u"确定要恢复吗"_s, true).typeSecret(u"请输入备份文件的数据库密码"_s, std::nullopt);
        f.btnOKClick();
        prompts.verifyDone();
        EXPECT_EQ(value(u"select count(*) from jxc_log"_s), u"0"_s);
        prompts.answer(u"确定要恢复吗"_s, true)
            .typeSecret(u"请输入备份文件的数据库密码"_s, shopKey)
            .expectMessage(u"恢复完成！"_s);
      } else {
        // No password is queued here, because the built-in key has to be found without asking.
        prompts.answer(u"确定要恢复吗"_s, true).expectMessage(u"恢复完成！"_s);
      }
      f.btnOKClick();
      prompts.verifyDone();
    });
    EXPECT_EQ(value(u"select count(*) from jxc_log where log_note = 'marker'"_s), u"1"_s);
    writeLog(u"after restore"_s);
    if (!core::configuredServer()) {
      // The restored file opens again with the workstation's key, as at the next start.
      EXPECT_EQ(scalar(dataFilePath(u"jxc.mdb"_s), u"select count(*) from jxc_log where log_note = 'marker'"_s),
                u"1"_s);
    }
    // The next pass writes its backup under the same name and starts without this one.
    QFile::remove(file);
  }
}

// The FTP and text-message passwords of a backup are sealed under the key it was made with:
// restored under the workstation's own key, they still open.
TEST_F(BackupTest, TheFtpAndSmsPasswordsOfABackupUnderAnotherKeyStillOpenAfterItsRestore) {
  const QString shopKey = u"the-shops-own-key"_s;
  const QString file = writeBackup(folder, u"沧朴"_s);
  qdb::rekeyDatabaseFile(file, core::databasePassword(), shopKey);
  {
    // The secrets are put into the backup itself, not into the live database, and the block closes
    // the connection before the restore reads the file.
    qdb::Database shop;
    shop.open(file, shopKey);
    // A secret is sealed for a purpose as well as under a key; the same purpose string is given
    // again when it is unsealed below.
    shop.exec(u"insert into jxc_ftpcs (ftp_ip, ftp_user, ftp_pwd) values ('ftp.shop', 'shop', :pwd)"_s,
              {{u"pwd"_s, core::sealSecretUnder(u"ftp-secret"_s, u"jxc_ftpcs.ftp_pwd"_s, shopKey)}});
    shop.exec(u"insert into jxc_smscs (sms_user, sms_pwd) values ('shop', :pwd)"_s,
              {{u"pwd"_s, core::sealSecretUnder(u"sms-secret"_s, kSmsPasswordPurpose, shopKey)}});
  }
  inBackupForm([&](TF_Backup& f) {
    f.control<QTabWidget>(u"RzPageControl1"_s)->setCurrentIndex(1);
    setText(f, "tPath1", file);
    prompts.answer(u"确定要恢复吗"_s, true)
        .typeSecret(u"请输入备份文件的数据库密码"_s, shopKey)
        .expectMessage(u"恢复完成！"_s);
    f.btnOKClick();
    prompts.verifyDone();
  });
  // Opened as the contract forms open it, under the workstation's key.
  const core::UnsealedSecret ftp = core::unsealSecret(value(u"select ftp_pwd from jxc_ftpcs"_s),
                                                      u"jxc_ftpcs.ftp_pwd"_s);
  // No key is passed to unsealSecret, so this passes only if the restore sealed the password anew
  // under the workstation's key.
  EXPECT_FALSE(ftp.refused);
  EXPECT_EQ(ftp.text, u"ftp-secret"_s);
  EXPECT_EQ(smsPwd, u"sms-secret"_s) << "the parameters loaded after the restore";
}

TEST_F(BackupTest, RestoreRefusesWhileAnotherProgramHoldsTheDatabase) {
  const QString file = writeBackup(folder, u"沧朴"_s);
  // Leaves the live log empty while the copy holds the marker, so a restore that went through in
  // spite of the refusal would show in the count at the end.
  execSql(u"delete from jxc_log"_s);
  // Stays open until the test ends; this connection is what the restore has to notice.
  qdb::Database till;
  const auto server = core::configuredServer();
  if (server)
    till.open(*server);  // another workstation on the set's database
  else
    till.open(dataFilePath(u"jxc.mdb"_s), core::databasePassword());
  // Called without the form: the reason for the refusal comes back as text. It names other
  // workstations on a server and the till program on a file.
  const QString failure = restoreDatabase(file, core::databasePassword());
  EXPECT_TRUE(failure.contains(server ? u"其他工作站"_s : u"收银程序"_s)) << failure.toStdString();
  // The set's own file chosen as the backup: only a file has one.
  if (!server)
    EXPECT_TRUE(restoreDatabase(dataFilePath(u"jxc.mdb"_s), core::databasePassword()).contains(u"正在使用的数据库"_s));

  EXPECT_EQ(value(u"select count(*) from jxc_log"_s), u"0"_s);
}

TEST_F(BackupTest, TheGuidesBackupKeepsEveryCopyAndLeavesTheTimerOff) {
  runner.expect<TF_Backup2>([&](TF_Backup2& f) {
    setText(f, "tPath", folder);
    prompts.expectMessage(u"备份完成！"_s);
    f.btnOKClick();
    prompts.verifyDone();
  });
  qui::runModal(*F_Backup2());
  EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(u"沧朴26_12_15_14_07_09.DAT"_s)));
  // Stores automatic backup off and 0 days, and with 0 days pruning deletes nothing.
  EXPECT_EQ(value(u"select back_auto || ',' || back_days from jxc_backup"_s), u"0,0"_s);
}

}  // namespace
