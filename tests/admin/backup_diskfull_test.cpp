// A backup that meets a full disk says so in the shop's words, leaves no part of the copy
// behind, and the automatic backup logs the same words.
#include <sys/resource.h>

#include <QDir>
#include <csignal>

#include "admin/backup.h"
#include "admin/backupfiles.h"
#include "core/para.h"
#include "platform/os/clock.h"
#include "platform/ui/modal.h"
#include "tests/support/formtest.h"
#include "tests/support/inchild.h"
#include "tests/support/testserver.h"

using namespace Qt::StringLiterals;

namespace {

class BackupDiskFullTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    productTitle = u"沧朴"_s;
    qos::Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(14, 7, 9)));
    folder = programDir() + u"backups"_s;
    QDir().mkpath(folder);
  }
  void TearDown() override {
    qos::Clock::reset();
    FormTest::TearDown();
  }
  QString folder;
};

// The child's file-size limit stands for the full disk.
TEST_F(BackupDiskFullTest, AFullDiskIsToldAsSuchAndLeavesNoPartOfTheCopy) {
  expectInChild([this]() -> QString {
    signal(SIGXFSZ, SIG_IGN);
    execSql(
        u"insert into jxc_backup (back_auto, back_sj, back_days, back_path, back_exit) "
        "values (0, 1, 7, :p, 0)"_s,
        {{u"p"_s, folder}});
    // The file's log copied back and emptied, so the writes after the limit fit under it (a
    // server writes its database elsewhere).
    if (F_DataModule->ADOConn.engine() == qdb::Engine::Sqlite) execSql(u"pragma wal_checkpoint(truncate)"_s);

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit tight{64 * 1024, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &tight);
    runner.expect<TF_Backup>([&](TF_Backup& f) {
      setText(f, "tPath", folder);
      f.btnOKClick();
    });
    qui::runModal(*F_Backup());
    const QString shown = prompts.shown().isEmpty() ? QString() : prompts.shown().last().text;
    if (!shown.startsWith(u"备份失败：\n磁盘空间不足"_s)) return u"shown: "_s + shown;
    if (shown.contains(u"I/O"_s, Qt::CaseInsensitive)) return u"the engine's words: "_s + shown;
    if (!shown.contains(u"沧朴26_12_15_14_07_09.DAT"_s)) return u"no file named: "_s + shown;
    if (!QDir(folder).entryList(QDir::Files).isEmpty())
      return u"left: "_s + QDir(folder).entryList(QDir::Files).join(u',');
    backupDatabase();
    setrlimit(RLIMIT_FSIZE, &limit);
    const QString logged = value(u"select log_note from jxc_log order by id desc limit 1"_s);
    if (!logged.startsWith(u"自动备份失败：磁盘空间不足"_s)) return u"logged: "_s + logged;
    return {};
  });
}

}  // namespace
