#pragma once
// The shop's backup files: their names (a stem, the moment "yy_MM_dd_hh_mm_ss", ".DAT"), a
// copy of the database in use, the pruning of old copies, the silent automatic backup and
// the restore of a copy over the database in use.
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/os/progress.h"

namespace qdb {
class DbError;
}
namespace core {
struct CleanedTexts;
}

// stem + the moment as "yy_MM_dd_hh_mm_ss" + ".DAT": 沧朴26_12_15_14_07_09.DAT.
QString backupFileName(const QString& stem, const QDateTime& moment);
// True for a name made by backupFileName with any non-empty stem; other .DAT files are not ours.
bool isBackupFileName(const QString& fileName);

// Copies the database in use into the folder under backupFileName(stem, now) and returns the
// full file name. Throws a qdb::DbError naming that file when the copy fails. `progress`
// hears how much of the copy is done.
QString writeBackup(const QString& folder, const QString& stem, const qos::Progress& progress = {});

// Writes the log line of a backup or a restore that is done; a log that cannot be written
// does not make it fail.
void logQuietly(const QString& text);

// Why a backup failed, for the operator: a full disk in the shop's words, naming the file;
// anything else as the copy reported it.
QString backupFailureText(const qdb::DbError& e);

// Removes our backups in the folder that are older than jxc_backup.back_days days (0 or none
// keeps all): those whose last write lies more than that many days before today's midnight.
void deleteBackupFiles(const QString& folder);

// The backup of the main window's timer and of leaving the program: one copy into back_path
// (nothing when it is empty), then the pruning. Nothing is shown; a failure is written to
// the operation log.
void backupDatabase();

// The tables a file must hold to be taken for one of our databases, opened with the database
// password or the key given.
bool isShopDatabaseFile(const QString& path);
bool isShopDatabaseFile(const QString& path, const QString& key);

// Restores a copy over the database in use: the copy is checked first (it opens with the
// key and holds our tables), the connections are closed, the file is replaced in one rename
// while the previous file is kept, the connection reopened, the schema brought up to date and
// the parameters reloaded. When anything fails the previous file is put back and reopened.
// The backup opens with `backupKey`; what is restored has the database password. Returns the
// reason of a failure, empty on success. `progress` hears how much of it is done. Onto a
// server, the texts of the backup that its columns can't hold go in changed
// (core::copyShopRows); `cleaned` gets what was changed, which the operation log of the
// database restored tells too.
QString restoreDatabase(const QString& backupFile, const QString& backupKey, const qos::Progress& progress = {},
                        core::CleanedTexts* cleaned = nullptr);

// What a restore changed of the backup's texts, for the operator after "恢复完成！": how many,
// then a line per column ("商品资料（jxc_goods.g_name）：1个超过64个字，已截短"); empty when
// nothing was changed.
QString cleanedTextsNote(const core::CleanedTexts& cleaned);
// The same into the operation log of the database in use, a line per column.
void logCleanedTexts(const core::CleanedTexts& cleaned);

// The key to restore a backup with, for the restore forms: the database password, else the
// built-in key, which a one-computer shop's files have unless it set its own (a workstation of
// a server has the server's password), whichever opens the file; else the backup's database
// password the operator types (asked only of a file that may be a database; a password that
// doesn't open it is refused). None when nothing is to be restored.
std::optional<QString> keyToRestore(const QString& backupFile);
