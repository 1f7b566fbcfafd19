// The add, modify and copy dialogs of the account-set list.
#include <QButtonGroup>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "admin/accountsetsfile.h"
#include "admin/backupfiles.h"
#include "admin/ztgl.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/schema/drivers.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace {

// The add and modify dialogs write here, not on the main connection to the file in use.
qdb::Database& listConnection() { return F_DataModule->ADOConnZT; }
// The modify and copy dialogs take their set from the current row without testing for an empty
// query, so the list must stand on a row before they open.
qdb::Query& currentSet() { return F_DataModule->QueryXtzt; }

}  // namespace

AccountSetDialog::AccountSetDialog(QWidget* parent) : qui::RecordDialog(QString(), parent) {
  tname = new QLineEdit;
  tname->setMaxLength(32);
  tnote = new QLineEdit;
  tnote->setMaxLength(32);
  addField(u"帐套名称："_s, tname, u"tname"_s);
  addField(u"帐套备注："_s, tnote, u"tnote"_s);
  auto* flags = new QWidget;
  auto* row = new QHBoxLayout(flags);
  row->setContentsMargins(0, 0, 0, 0);
  chkDefault = new QRadioButton(u"默认帐套"_s, flags);
  chkDefault->setObjectName(u"chkDefault"_s);
  chkForbid = new QRadioButton(u"禁用帐套"_s, flags);
  chkForbid->setObjectName(u"chkForbid"_s);
  row->addWidget(chkDefault);
  row->addWidget(chkForbid);
  row->addStretch(1);
  addWideRow(flags);
  resize(380, 200);
}

// A refused name puts the focus back on its field and gives no value, on which both saveValue
// methods return false before writing.
std::optional<QString> AccountSetDialog::checkedName() {
  const QString name = tname->text().trimmed();
  if (name.isEmpty()) {
    qui::info(u"帐套名称必须填写！"_s);
    tname->setFocus();
    return std::nullopt;
  }
  // The name becomes the name of the set's backup files.
  if (!isPlainFileName(name)) {
    qui::info(u"帐套名称不能含有“/”、“\\”、“:”或“..”，也不能以“.”开头！"_s);
    tname->setFocus();
    return std::nullopt;
  }
  return safeText(name);
}

// Default and disabled are one choice, so they are exclusive; a set may also be neither.
static void setChoice(QRadioButton* a, QRadioButton* b, bool aOn, bool bOn) {
  // Qt does not let setChecked(false) clear the checked button of an auto-exclusive group, so the
  // rule is lifted while both are set. Otherwise an earlier choice could not be taken back to
  // neither.
  for (QRadioButton* r : {a, b}) r->setAutoExclusive(false);
  a->setChecked(aOn);
  // Default wins when a row has both flags set.
  b->setChecked(bOn && !aOn);
  for (QRadioButton* r : {a, b}) r->setAutoExclusive(true);
}

TF_Ztgl_Add::TF_Ztgl_Add(QWidget* parent) : AccountSetDialog(parent) {
  setObjectName(u"F_Ztgl_Add"_s);
  setWindowTitle(u"建立新帐套"_s);
}

void TF_Ztgl_Add::formActivate() {
  tname->clear();
  tnote->clear();
  setChoice(chkDefault, chkForbid, false, false);
  okButton()->setEnabled(true);
  tname->setFocus();
}

// The row is inserted, the file built, and only then is the transaction committed. An exception on
// the way leaves this method uncaught and the commit is not reached.
bool TF_Ztgl_Add::saveValue() {
  const std::optional<QString> name = checkedName();
  if (!name) return false;
  okButton()->setEnabled(false);
  // The button is off while the set is built, so it cannot be clicked twice. The destructor turns
  // it on again on every way out from here, an exception included.
  struct Enable {
    QPushButton* b;
    ~Enable() { b->setEnabled(true); }
  } enable{okButton()};
  {
    qdb::Transaction transaction(listConnection());
    const QString sn = nextSnZt(u"jxc_xtzt"_s, u"zt_sn"_s);
    // Number 100002, say, gives the file jxc_100002.mdb.
    const QString fileName = u"jxc_"_s + sn + u".mdb"_s;
    // Stops before the row is inserted when the new file would be the open one. Case is ignored
    // because Windows treats names that differ only in case as the same file.
    if (fileName.compare(curDbFile, Qt::CaseInsensitive) == 0)
      throw qdb::DbError(qdb::DbError::Kind::File, u"the file is in use: "_s + fileName);
    // Must come before the insert: run after it, this would clear the new row's flag too.
    if (chkDefault->isChecked()) listConnection().exec(u"update jxc_xtzt set zt_default = 0"_s);
    // The database password is never written into a database: zt_dbpwd stays empty.
    listConnection().exec(
        u"insert into jxc_xtzt (zt_sn, zt_name, zt_default, zt_forbid, zt_note, zt_dbname, zt_dbpwd) "
        "values (:sn, :name, :isDefault, :forbid, :note, :file, '')"_s,
        {{u"sn"_s, sn},
         {u"name"_s, *name},
         {u"isDefault"_s, chkDefault->isChecked() ? 1 : 0},
         {u"forbid"_s, chkForbid->isChecked() ? 1 : 0},
         {u"note"_s, safeText(tnote->text().trimmed())},
         {u"file"_s, fileName}});
    buildAccountSet(fileName);
    transaction.commit();
  }
  openAccountSetQuery();
  return true;
}

TF_Ztgl_Modi::TF_Ztgl_Modi(QWidget* parent) : AccountSetDialog(parent) {
  setObjectName(u"F_Ztgl_Modi"_s);
  setWindowTitle(u"修改帐套"_s);
}

void TF_Ztgl_Modi::formActivate() {
  const qdb::Query& q = currentSet();
  tname->setText(q.field(u"zt_name"_s).asText());
  tnote->setText(q.field(u"zt_note"_s).asText());
  setChoice(chkDefault, chkForbid, strToBool(q.field(u"zt_default"_s).asText()),
            strToBool(q.field(u"zt_forbid"_s).asText()));
  // setDefaultZT falls back on set 100001, so that one cannot be disabled here. Testing at each
  // opening also turns the button on again for the other sets.
  chkForbid->setEnabled(q.field(u"zt_sn"_s).asText() != u"100001");
  tname->setFocus();
}

bool TF_Ztgl_Modi::saveValue() {
  const std::optional<QString> name = checkedName();
  if (!name) return false;
  // Read before the query is reopened, which loses the current row; the id finds it again at the
  // end.
  const QVariant id = currentSet().field(u"id"_s).value();
  // The built-in set is stored with zt_forbid 0 even if its greyed-out button shows as checked
  // because the row held 1.
  const bool builtIn = currentSet().field(u"zt_sn"_s).asText() == u"100001";
  {
    qdb::Transaction transaction(listConnection());
    listConnection().exec(
        u"update jxc_xtzt set zt_name = :name, zt_note = :note, zt_default = :isDefault, zt_forbid = :forbid "
        "where id = :id"_s,
        {{u"name"_s, *name},
         {u"note"_s, safeText(tnote->text().trimmed())},
         {u"isDefault"_s, chkDefault->isChecked() ? 1 : 0},
         {u"forbid"_s, chkForbid->isChecked() && !builtIn ? 1 : 0},
         {u"id"_s, id}});
    if (chkDefault->isChecked())
      listConnection().exec(u"update jxc_xtzt set zt_default = 0 where id <> :id"_s, {{u"id"_s, id}});
    // If the only default set was just saved as neither, no row is default any more and the
    // built-in set takes over. The call must follow both updates, as it depends on their result.
    setDefaultZT();
    transaction.commit();
  }
  openAccountSetQuery();
  currentSet().locate(u"id"_s, id);
  return true;
}

AccountSetCopyDialog::AccountSetCopyDialog(const QString& emptyPathMessage, QWidget* parent)
    : qui::RecordDialog(u"帐套信息"_s, parent), emptyPathMessage_(emptyPathMessage) {
  setButtonTexts(u"确定(F5)"_s, u"退出(Esc)"_s);
  lblName = new QLabel;
  lblNote = new QLabel;
  addField(u"帐套名称："_s, lblName, u"lblName"_s);
  addField(u"备        注："_s, lblNote, u"lblNote"_s);
  auto* pathRow = new QWidget;
  auto* row = new QHBoxLayout(pathRow);
  row->setContentsMargins(0, 0, 0, 0);
  tpath = new QLineEdit(pathRow);
  tpath->setObjectName(u"tpath"_s);
  tpath->setReadOnly(true);
  auto* choose = new QPushButton(u"…"_s, pathRow);
  choose->setObjectName(u"btnPath"_s);
  // Keeps Enter from pressing the chooser instead of the confirm button.
  choose->setAutoDefault(false);
  choose->setFixedWidth(32);
  row->addWidget(tpath, 1);
  row->addWidget(choose);
  progress = new QProgressBar;
  progress->setRange(0, 100);
  addField(u"备份位置："_s, pathRow);
  addField(u"备份进度："_s, progress, u"progress"_s);
  // An empty answer keeps the path chosen before.
  connect(choose, &QPushButton::clicked, this, [this] {
    const QString chosen = choosePath();
    if (!chosen.isEmpty()) tpath->setText(QDir::toNativeSeparators(chosen));
  });
  resize(460, 240);
}

// The path is emptied at each opening, so one picked for another set is not reused by mistake.
void AccountSetCopyDialog::formActivate() {
  lblName->setText(currentSet().field(u"zt_name"_s).asText());
  lblNote->setText(currentSet().field(u"zt_note"_s).asText());
  tpath->clear();
  progress->setValue(0);
}

// Handles path and bar, while copy() does the work and shows its own failures. The bar has two
// states: 0 during the copy or after a failure, 100 once copy() returned true.
bool AccountSetCopyDialog::saveValue() {
  const QString path = tpath->text().trimmed();
  if (path.isEmpty()) {
    qui::info(emptyPathMessage_);
    return false;
  }
  progress->setValue(0);
  if (!copy(QDir::fromNativeSeparators(path))) return false;
  progress->setValue(100);
  return true;
}

TF_Ztgl_BackUp::TF_Ztgl_BackUp(QWidget* parent) : AccountSetCopyDialog(u"备份路径必须填写！"_s, parent) {
  setObjectName(u"F_Ztgl_BackUp"_s);
  setWindowTitle(u"帐套数据备份到文件"_s);
}

QString TF_Ztgl_BackUp::choosePath() { return qui::chooseFolder(u"选择备份目录"_s); }

// The file name is made of set name, time stamp and .DAT. A DbError from the name test or from the
// copy ends in the same message.
bool TF_Ztgl_BackUp::copy(const QString& folder) {
  const QString backupName = currentSet().field(u"zt_name"_s).asText() + fileTimeStamp() + u".DAT"_s;
  const QString target = QDir(folder).filePath(backupName);
  try {
    // Tested here as well because the name comes from the stored row, not from checkedName.
    if (!isPlainFileName(backupName)) throw qdb::DbError(qdb::DbError::Kind::File, u"not a file name: "_s + backupName);
    backupAccountSet(currentSet().field(u"zt_dbname"_s).asText(), target);
  } catch (const qdb::DbError&) {
    qui::info(u"备份失败，未能写入备份文件：\r\n"_s + QDir::toNativeSeparators(target));
    return false;
  }
  qui::info(u"备份完成！"_s);
  return true;
}

TF_Ztgl_Restore::TF_Ztgl_Restore(QWidget* parent) : AccountSetCopyDialog(u"恢复路径必须填写！"_s, parent) {
  setObjectName(u"F_Ztgl_Restore"_s);
  setWindowTitle(u"从备份文件恢复帐套数据"_s);
}

QString TF_Ztgl_Restore::choosePath() { return qui::chooseOpenFile(u"从备份文件恢复帐套数据"_s); }

// The chosen file is the source and the zt_dbname of the current row the target. The refusals
// below are thrown as DbError so that they end in the same handler as a failed restore.
bool TF_Ztgl_Restore::copy(const QString& file) {
  const QString fileName = currentSet().field(u"zt_dbname"_s).asText();
  core::CleanedTexts cleaned;
  try {
    // The file in use is restored by the backup form only, which takes the connection off it.
    if (fileName.compare(curDbFile, Qt::CaseInsensitive) == 0)
      throw qdb::DbError(qdb::DbError::Kind::File, u"the file is in use: "_s + fileName);
    if (!isPlainFileName(fileName)) throw qdb::DbError(qdb::DbError::Kind::File, u"not a file name: "_s + fileName);
    // Without a key the restore is given up before the set's file is touched, and no message is
    // added here.
    const std::optional<QString> key = keyToRestore(file);
    if (!key) return false;
    cleaned = restoreAccountSet(file, fileName, *key);
  } catch (const qdb::DbError& e) {
    // The operator can do something about a busy file, so it gets its own message and is not
    // logged.
    if (e.cause() == qdb::DbError::Cause::Busy) {
      qui::info(u"该帐套正被其他工作站使用，请先关闭其他工作站的程序再恢复！"_s);
      return false;
    }
    F_DataModule->databaseErrorText(e);  // into the error log, with the engine's words
    qui::info(u"恢复失败，该文件不是可用的帐套备份文件：\r\n"_s + QDir::toNativeSeparators(file));
    return false;
  }
  // What restoreAccountSet reported in cleaned is logged, and its note, if there is one, goes
  // under the completion message.
  const QString note = cleanedTextsNote(cleaned);
  logCleanedTexts(cleaned);
  qui::info(note.isEmpty() ? u"恢复完成！"_s : u"恢复完成！\r\n\r\n"_s + note);
  return true;
}
