#include "admin/backupfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>

#include "admin/accountsetsfile.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/dbpassword.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/para.h"
#include "core/schema/tablesubjects.h"
#include "core/serversets.h"
#include "core/serversettings.h"
#include "core/sysparams.h"
#include "core/upgrade.h"
#include "platform/db/backup.h"
#include "platform/db/dberror.h"
#include "platform/os/clock.h"
#include "platform/os/filecopy.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

const QString kStampFormat = u"yy_MM_dd_hh_mm_ss"_s;

// The main window's timer and its closing call the backup by this name.
const bool registered = [] {
  registerCommandAction(u"backupDatabase"_s, [] { backupDatabase(); });
  return true;
}();

std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

bool renameOver(const QString& from, const QString& to) {
  std::error_code ec;
  std::filesystem::rename(fsPath(from), fsPath(to), ec);
  return !ec;
}

// Keeps the file under a second name: a hard link where the file system has them, else a copy.
bool keepCopy(const QString& from, const QString& to) {
  QFile::remove(to);
  std::error_code ec;
  std::filesystem::create_hard_link(fsPath(from), fsPath(to), ec);
  return !ec || QFile::copy(from, to);
}

void reconnect() { connectDatabase(curDbFile); }

}  // namespace

void logQuietly(const QString& text) {
  try {
    writeLog(text);
  } catch (const qdb::DbError&) {
  }
}

QString backupFileName(const QString& stem, const QDateTime& moment) {
  return stem + moment.toString(kStampFormat) + u".DAT"_s;
}

bool isBackupFileName(const QString& fileName) {
  static const QRegularExpression pattern(u"^(.+)(\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d)\\.DAT$"_s);
  const QRegularExpressionMatch m = pattern.match(fileName);
  return m.hasMatch() && QDateTime::fromString(m.captured(2), kStampFormat).isValid();
}

QString writeBackup(const QString& folder, const QString& stem, const qos::Progress& progress) {
  const QString target = QDir(folder).filePath(backupFileName(stem, qos::Clock::now()));
  if (F_DataModule->ADOConn.engine() == qdb::Engine::Postgres)
    core::writeServerBackup(F_DataModule->ADOConn, target, progress);
  else
    qdb::backupDatabaseTo(F_DataModule->ADOConn, target, core::databasePassword(), progress);
  return QDir::toNativeSeparators(target);
}

QString backupFailureText(const qdb::DbError& e) {
  F_DataModule->databaseErrorText(e);
  const QString file = QDir::toNativeSeparators(e.filePath());
  switch (e.cause()) {
    case qdb::DbError::Cause::DiskFull:
      return u"磁盘空间不足，未能写入备份文件"_s + file;
    case qdb::DbError::Cause::ReadOnly:
    case qdb::DbError::Cause::CantOpen:
      return u"未能写入备份文件"_s + file + u"，请检查备份文件夹是否存在并允许写入！"_s;
    default:
      return u"未能写入备份文件"_s + file + u"，原因已记入错误日志。"_s;
  }
}

void deleteBackupFiles(const QString& folder) {
  const int days = queryValue(u"select back_days from jxc_backup"_s).toInt();
  if (days <= 0) return;
  const QDateTime midnight(qos::Clock::today(), QTime(0, 0));
  const QFileInfoList files = QDir(folder).entryInfoList({u"*.DAT"_s}, QDir::Files);
  for (const QFileInfo& file : files) {
    if (!isBackupFileName(file.fileName())) continue;
    if (file.lastModified().secsTo(midnight) > qint64(days) * 86400) QFile::remove(file.absoluteFilePath());
  }
}

void backupDatabase() {
  const QString folder = queryValue(u"select back_path from jxc_backup"_s).trimmed();
  if (folder.isEmpty()) return;
  try {
    writeBackup(folder, productTitle);
    deleteBackupFiles(folder);
  } catch (const qdb::DbError& e) {
    try {
      writeLog(u"自动备份失败："_s + backupFailureText(e));
    } catch (...) {
      // The log is in the same database: when that can't be written either, nothing can tell it.
    }
  }
}

bool isShopDatabaseFile(const QString& path) { return isShopDatabaseFile(path, core::databasePassword()); }

bool isShopDatabaseFile(const QString& path, const QString& key) {
  try {
    const QStringList tables = qdb::tablesOfDatabaseFile(path, key);
    for (const QString& needed : {u"jxc_xtcs"_s, u"jxc_admin"_s, u"jxc_role"_s, u"jxc_goods"_s, u"jxc_log"_s})
      if (!tables.contains(needed, Qt::CaseInsensitive)) return false;
    return true;
  } catch (const qdb::DbError&) {
    return false;
  }
}

namespace {

// The restore onto the server's database of the set in use: the backup brought up to today's
// schema in a copy, then built into a new database swapped in for the set's (refused while
// another workstation is connected to it).
QString restoreServerDatabase(const QString& backupFile, const QString& backupKey, core::CleanedTexts& cleaned,
                              const qos::Progress& progress) {
  F_DataModule->ADOConn.close();
  const bool zt = F_DataModule->ADOConnZT.isOpen();
  if (zt) F_DataModule->ADOConnZT.close();
  QString failure;
  try {
    // The copy brought up to date is a tenth of the work, the server's rows the rest.
    const QString upgraded = upgradedCopyOf(backupFile, backupKey, qos::progressPart(progress, 0, 10, 100));
    F_DataModule->ADOConn.close();
    try {
      qdb::ServerAddress set = *core::configuredServer();
      set.database = core::serverDatabaseOf(curDbFile, set.database);
      cleaned = core::restoreServerSet(set, upgraded, qos::progressPart(progress, 10, 100, 100));
    } catch (const qdb::DbError& e) {
      failure = e.cause() == qdb::DbError::Cause::Busy
                    ? u"数据库正被其他工作站使用，请先关闭其他工作站的程序再恢复！"_s
                    : u"恢复失败，数据库没有改变："_s + F_DataModule->databaseErrorText(e);
    }
    removeDatabaseFile(upgraded);
  } catch (const qdb::DbError& e) {
    failure = u"恢复失败，数据库没有改变："_s + F_DataModule->databaseErrorText(e);
  }
  reconnect();
  if (zt) connectCodeInfo();
  loadSysParams();
  // Into the database restored: its log tells where it came from, and what of it was changed.
  if (failure.isEmpty()) {
    logQuietly(u"恢复数据库："_s + QDir::toNativeSeparators(backupFile));
    logCleanedTexts(cleaned);
  }
  return failure;
}

}  // namespace

QString cleanedTextsNote(const core::CleanedTexts& cleaned) {
  if (cleaned.columns.isEmpty()) return {};
  QStringList lines{u"备份中有%1个文字数据库服务器不能原样保存，已修改后恢复："_s.arg(cleaned.count())};
  for (const core::CleanedTexts::Column& c : cleaned.columns) {
    QStringList changes;
    if (c.cut > 0) changes << u"%1个超过%2个字，已截短"_s.arg(c.cut).arg(c.width);
    if (c.withoutNuls > 0) changes << u"%1个含有空字符（NUL），已去掉空字符"_s.arg(c.withoutNuls);
    lines << tableSubject(c.table) + u"（"_s + c.table + u'.' + c.column + u"）："_s + changes.join(u"，"_s);
  }
  return lines.join(u"\r\n"_s);
}

void logCleanedTexts(const core::CleanedTexts& cleaned) {
  const QStringList lines = cleanedTextsNote(cleaned).split(u"\r\n"_s, Qt::SkipEmptyParts);
  for (qsizetype i = 1; i < lines.size(); ++i) logQuietly(u"恢复时修改了文字："_s + lines[i]);
}

QString restoreDatabase(const QString& backupFile, const QString& backupKey, const qos::Progress& progress,
                        core::CleanedTexts* cleaned) {
  if (!isShopDatabaseFile(backupFile, backupKey)) return u"所选文件不是本系统的数据库备份，数据库没有改变！"_s;
  if (core::configuredServer()) {
    core::CleanedTexts changed;
    const QString failure = restoreServerDatabase(backupFile, backupKey, changed, progress);
    if (cleaned) *cleaned = changed;
    return failure;
  }
  const QString live = dataFilePath(curDbFile);
  if (QFileInfo(backupFile).canonicalFilePath() == QFileInfo(live).canonicalFilePath())
    return u"所选文件就是正在使用的数据库，数据库没有改变！"_s;
  const QString incoming = live + u".restore"_s;
  const QString previous = live + u".previous"_s;
  QFile::remove(incoming);
  // The copy of the file is most of the work; the reopening and the update the rest.
  if (!qos::copyFileTelling(backupFile, incoming, qos::progressPart(progress, 0, 90, 100)))
    return u"不能复制恢复文件，数据库没有改变！"_s;
  if (backupKey != core::databasePassword()) {
    try {
      rekeyDatabaseCopy(incoming, backupKey, core::databasePassword());
    } catch (const qdb::DbError&) {
      QFile::remove(incoming);
      return u"不能复制恢复文件，数据库没有改变！"_s;
    }
  }

  F_DataModule->ADOConn.close();
  const bool zt = F_DataModule->ADOConnZT.isOpen();
  if (zt) F_DataModule->ADOConnZT.close();
  auto restoreConnections = [&] {
    reconnect();
    if (zt) connectCodeInfo();
  };
  // A write-ahead log left after our close belongs to another program (the till) that
  // has the file open: replacing the file under it would corrupt both.
  if (QFileInfo::exists(live + u"-wal"_s)) {
    QFile::remove(incoming);
    restoreConnections();
    return u"数据库正被其他程序使用，请先关闭收银程序再恢复！"_s;
  }
  if (!keepCopy(live, previous) || !renameOver(incoming, live)) {
    QFile::remove(incoming);
    QFile::remove(previous);
    restoreConnections();
    return u"不能替换数据库文件，数据库没有改变！"_s;
  }
  try {
    restoreConnections();
    qos::tell(progress, 95, 100);
    updateDatabase();
    loadSysParams();
  } catch (const std::exception& e) {
    const auto* dbError = dynamic_cast<const qdb::DbError*>(&e);
    const QString why = dbError ? F_DataModule->databaseErrorText(*dbError) : QString::fromUtf8(e.what());
    F_DataModule->ADOConn.close();
    renameOver(previous, live);
    restoreConnections();
    loadSysParams();
    return u"恢复后的数据库不能打开，已还原原来的数据库："_s + why;
  }
  QFile::remove(previous);
  // Into the database restored: its log tells where it came from.
  logQuietly(u"恢复数据库："_s + QDir::toNativeSeparators(backupFile));
  return {};
}

std::optional<QString> keyToRestore(const QString& backupFile) {
  for (const QString& key : {core::databasePassword(), core::builtInDatabasePassword()}) {
    try {
      qdb::tablesOfDatabaseFile(backupFile, key);
      return key;
    } catch (const qdb::DbError&) {
      // Not this key, or no database.
    }
  }
  // The restore itself names a file that is none of ours.
  if (!qdb::mayBeEncryptedDatabaseFile(backupFile)) return core::databasePassword();
  const std::optional<QString> typed = qui::askSecret(
      u"所选备份文件不能用本机的数据库密码打开，请输入备份文件的数据库密码："_s);
  if (!typed) return std::nullopt;
  if (!isShopDatabaseFile(backupFile, *typed)) {
    qui::info(u"数据库密码不正确，数据库没有改变！"_s);
    return std::nullopt;
  }
  return typed;
}
