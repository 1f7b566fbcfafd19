/*
 * Builds two forms that copy the database in use into a folder, one of which can also restore a
 * copy over it. Both load their fields from the row of jxc_backup when shown, and on confirming
 * replace that row before the copy starts. The copying goes through backupInto, which reports the
 * outcome itself. The fuller form then prunes old copies by the days just saved, and passes the
 * chosen interval on through globals. A restore first finds a key that opens the file, then hands
 * file and key to restoreDatabase.
 */
#include "admin/backup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/backupfiles.h"
#include "core/databasecopy.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/para.h"
#include "core/sysparams.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/os/programdir.h"
#include "platform/ui/builders.h"
#include "platform/ui/filechooser.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/progressshow.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Backup, F_Backup)
QUARROW_COMMAND_FORM(TF_Backup2, F_Backup2)

namespace {

// Kept as texts so that a stored number can be looked up with indexOf; the position found is also
// the combo box index.
const QStringList kDayItems{u"5"_s, u"7"_s, u"10"_s, u"15"_s};
// The constructors connect these by position: the first to btnOKClick, the second to reject.
const QList<qui::ButtonSpec> kConfirmButtons{{u"确定(F5)"_s, u"btnOK"_s}, {u"退出(Esc)"_s, u"btnExit"_s}};

// A path field with the button that fills it from a chooser.
QWidget* pathRow(QLineEdit* edit, const QString& editName, const QString& buttonName, std::function<QString()> choose) {
  // The row starts without a parent; the form layout it is added to takes it over, together with
  // the edit and the button.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  edit->setObjectName(editName);
  auto* button = new QToolButton;
  button->setObjectName(buttonName);
  button->setText(u"…"_s);
  // With the edit as context object the connection ends when the edit is destroyed. An empty
  // answer from the chooser leaves the field as it was.
  QObject::connect(button, &QToolButton::clicked, edit, [edit, choose] {
    const QString chosen = choose();
    if (!chosen.isEmpty()) edit->setText(QDir::toNativeSeparators(chosen));
  });
  layout->addWidget(edit, 1);
  layout->addWidget(button);
  return row;
}

// With no folder chosen yet, the backups' own folder is proposed.
void proposeBackupFolder(QLineEdit* edit) {
  if (edit->text().trimmed().isEmpty()) edit->setText(QDir::toNativeSeparators(QDir(qos::backupDir()).absolutePath()));
}

QString chooseBackupFolder(QLineEdit* edit) { return qui::chooseFolder(u"选择备份目录"_s, edit->text().trimmed()); }

QProgressBar* progressBar(const QString& name) {
  auto* bar = new QProgressBar;
  bar->setObjectName(name);
  bar->setRange(0, 100);
  bar->setValue(0);
  return bar;
}

// Copies the database into the folder and says how it went; true after a real success.
bool backupInto(const QString& path, QProgressBar* bar) {
  // False for a path that doesn't exist and for one that names a file, so nothing is written in
  // either case.
  if (!QFileInfo(path).isDir()) {
    qui::info(u"备份失败，文件夹不存在！"_s);
    return false;
  }
  QString file;
  try {
    // Declared inside the try so that it is destroyed before the catch block runs; setting the bar
    // back to 0 there comes last.
    qui::ProgressShow shown(bar);
    file = writeBackup(path, productTitle, shown.progress());
    shown.finish();
  } catch (const qdb::DbError& e) {
    bar->setValue(0);
    qui::warning(u"备份失败：\n"_s + backupFailureText(e));
    return false;
  }
  // Logged after the copy is made, so the copy doesn't hold its own log line. A database error
  // while logging is swallowed and the backup still counts as done.
  logQuietly(u"备份数据库："_s + file);
  qui::info(u"备份完成！"_s);
  return true;
}

}  // namespace

TF_Backup::TF_Backup(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Backup"_s);
  setWindowTitle(u"备份/恢复数据库"_s);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  tabs_->setObjectName(u"RzPageControl1"_s);
  layout->addWidget(tabs_);

  auto* backupPage = new QWidget;
  auto* form = new QFormLayout(backupPage);
  tPath_ = new QLineEdit;
  form->addRow(u"备份路径："_s,
               pathRow(tPath_, u"tPath"_s, u"btnPath"_s, [this] { return chooseBackupFolder(tPath_); }));
  bar_ = progressBar(u"ProgressBar1"_s);
  form->addRow(u"备份进度："_s, bar_);
  chkAuto_ = new QCheckBox(u"自动备份"_s);
  chkAuto_->setObjectName(u"chkAuto"_s);
  tsj_ = new QSpinBox;
  tsj_->setObjectName(u"tsj"_s);
  tsj_->setRange(1, 24);
  auto* noteButton = new QToolButton;
  noteButton->setObjectName(u"btnNote"_s);
  noteButton->setText(u"?"_s);
  auto* autoRow = new QHBoxLayout;
  autoRow->addWidget(chkAuto_);
  autoRow->addWidget(new QLabel(u"每隔"_s));
  autoRow->addWidget(tsj_);
  autoRow->addWidget(new QLabel(u"小时备份一次"_s));
  autoRow->addWidget(noteButton);
  autoRow->addStretch();
  form->addRow(autoRow);
  chkExit_ = new QCheckBox(u"系统退出时自动备份"_s);
  chkExit_->setObjectName(u"chkExit"_s);
  form->addRow(chkExit_);
  comDays_ = new QComboBox;
  comDays_->setObjectName(u"comDays"_s);
  comDays_->addItems(kDayItems);
  auto* daysRow = new QHBoxLayout;
  daysRow->addWidget(new QLabel(u"保留最近："_s));
  daysRow->addWidget(comDays_);
  daysRow->addWidget(new QLabel(u"天的备份"_s));
  daysRow->addStretch();
  form->addRow(daysRow);
  notePanel_ = new QFrame;
  notePanel_->setObjectName(u"RzPanel_Note"_s);
  notePanel_->setFrameShape(QFrame::StyledPanel);
  auto* noteLayout = new QVBoxLayout(notePanel_);
  auto* note = new QLabel(
      u"说明：\n自动备份的间隔按程序的运行时间计算，从程序打开时开始计时；"
      u"程序重新打开后，计时从零开始。"_s);
  note->setWordWrap(true);
  noteLayout->addWidget(note);
  auto* closeNote = qui::namedButton(nullptr, u"btnNoteClose"_s, u"关闭(Esc)"_s);
  noteLayout->addWidget(closeNote, 0, Qt::AlignRight);
  notePanel_->hide();
  form->addRow(notePanel_);
  tabs_->addTab(backupPage, u"备份数据"_s);

  auto* restorePage = new QWidget;
  auto* form1 = new QFormLayout(restorePage);
  tPath1_ = new QLineEdit;
  form1->addRow(u"恢复文件："_s, pathRow(tPath1_, u"tPath1"_s, u"btnPath1"_s, [this] {
                  return qui::chooseOpenFile(u"选择恢复文件"_s, {}, u"备份文件 (*.DAT);;所有文件 (*)"_s);
                }));
  bar1_ = progressBar(u"ProgressBar2"_s);
  form1->addRow(u"恢复进度："_s, bar1_);
  tabs_->addTab(restorePage, u"恢复数据"_s);

  auto* buttons = new QHBoxLayout;
  const auto made = qui::addButtons(buttons, kConfirmButtons);
  layout->addLayout(buttons);

  connect(chkAuto_, &QCheckBox::toggled, tsj_, &QSpinBox::setEnabled);
  connect(noteButton, &QToolButton::clicked, notePanel_, &QFrame::show);
  connect(closeNote, &QPushButton::clicked, notePanel_, &QFrame::hide);
  // Page 1 is the restore page. Each switch to it starts with no file chosen, so one picked
  // earlier can't be restored by a stray confirmation.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (index != 1) return;
    tPath1_->clear();
    bar1_->setValue(0);
  });
  connect(made[0], &QPushButton::clicked, this, &TF_Backup::btnOKClick);
  connect(made[1], &QPushButton::clicked, this, &TF_Backup::reject);
  resize(520, 330);
}

// Puts every setting back to its default before reading, so that an empty jxc_backup shows the
// defaults and nothing left from an earlier showing.
void TF_Backup::formActivate() {
  tabs_->setCurrentIndex(0);
  tPath_->clear();
  chkAuto_->setChecked(false);
  chkExit_->setChecked(false);
  tsj_->setEnabled(false);
  bar_->setValue(0);
  notePanel_->hide();
  comDays_->setCurrentIndex(kDayItems.indexOf(u"7"_s));
  openSelect(u"select back_auto, back_sj, back_days, back_path, back_exit from jxc_backup"_s);
  if (!F_DataModule->QuerySelect.isEmpty()) {
    tPath_->setText(selectedText(u"back_path"_s));
    chkAuto_->setChecked(strToBool(selectedText(u"back_auto"_s)));
    chkExit_->setChecked(strToBool(selectedText(u"back_exit"_s)));
    // A text that is no number gives 0, which the spin box raises to its minimum of 1; a stored 30
    // would show as 24.
    tsj_->setValue(selectedText(u"back_sj"_s).toInt());
    // A number outside the list shows as 7 days. After TF_Backup2 has stored 0, for example,
    // indexOf gives -1 and the fallback picks index 1.
    const int days = kDayItems.indexOf(selectedText(u"back_days"_s));
    comDays_->setCurrentIndex(days >= 0 ? days : kDayItems.indexOf(u"7"_s));
  }
  F_DataModule->QuerySelect.close();
  proposeBackupFolder(tPath_);
  // Set explicitly because toggled is emitted only on a change: a box that was unchecked and stays
  // so sends nothing to the spin box.
  tsj_->setEnabled(chkAuto_->isChecked());
}

// While the note is open, Esc closes only the note and the key is reported as handled; otherwise
// the key is left to the caller.
bool TF_Backup::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && notePanel_->isVisible()) {
    notePanel_->hide();
    return true;
  }
  return false;
}

void TF_Backup::btnOKClick() {
  if (tabs_->currentIndex() == 0)
    backupClick();
  else
    restoreClick();
}

// Keeps jxc_backup at a single row by deleting and inserting in one transaction, so that the old
// settings aren't lost without the new ones being stored.
void TF_Backup::saveSettings(const QString& path) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  execSql(u"delete from jxc_backup"_s);
  // A path of more than 128 characters is stored as empty. The backup under way still uses it, but
  // the automatic one finds no folder and does nothing, and the form proposes the default folder
  // next time.
  execSql(
      u"insert into jxc_backup (back_auto, back_sj, back_days, back_path, back_exit) "
      u"values (:auto, :sj, :days, :path, :exit)"_s,
      {{u"auto"_s, chkAuto_->isChecked() ? 1 : 0},
       {u"sj"_s, tsj_->value()},
       {u"days"_s, comDays_->currentText().toInt()},
       {u"path"_s, path.size() <= 128 ? path : QString()},
       {u"exit"_s, chkExit_->isChecked() ? 1 : 0}});
  tx.commit();
}

void TF_Backup::backupClick() {
  const QString path = tPath_->text().trimmed();
  if (path.isEmpty()) {
    qui::info(u"备份路径必须填写！"_s);
    return;
  }
  // Comes before the copy because deleteBackupFiles reads back_days from this row. The settings
  // therefore stay saved even when the copy fails.
  saveSettings(path);
  // The main window applies the interval from these each time it becomes active again.
  backExit = chkExit_->isChecked() ? u"1"_s : u"0"_s;
  backAuto = chkAuto_->isChecked() ? u"1"_s : u"0"_s;
  backSj = tsj_->value();
  // Old copies are pruned only after a new one has been written, so a failed backup never costs an
  // earlier one.
  if (backupInto(path, bar_)) deleteBackupFiles(path);
}

void TF_Backup::restoreClick() {
  const QString file = tPath1_->text().trimmed();
  if (file.isEmpty()) {
    qui::info(u"恢复路径必须填写！"_s);
    return;
  }
  if (!qui::question(u"恢复将用所选备份文件替换当前数据库的全部数据，确定要恢复吗？"_s)) return;
  const std::optional<QString> key = keyToRestore(file);
  // No key means the operator gave up or typed a wrong password, which keyToRestore has already
  // told; nothing has been touched yet.
  if (!key) return;
  core::CleanedTexts cleaned;
  QString failure;
  {
    // The inner block ends the progress display before any message appears, and finish is called
    // only when no failure text came back.
    qui::ProgressShow shown(bar1_);
    failure = restoreDatabase(file, *key, shown.progress(), &cleaned);
    if (failure.isEmpty()) shown.finish();
  }
  if (!failure.isEmpty()) {
    bar1_->setValue(0);
    qui::warning(u"恢复失败："_s + failure);
    return;
  }
  // Texts are changed only by a restore onto a server; for a database file cleaned stays untouched
  // and the plain message is shown.
  const QString note = cleanedTextsNote(cleaned);
  qui::info(note.isEmpty() ? u"恢复完成！"_s : u"恢复完成！\r\n\r\n"_s + note);
}

TF_Backup2::TF_Backup2(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Backup2"_s);
  setWindowTitle(u"备份当前数据库"_s);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  tPath_ = new QLineEdit;
  form->addRow(u"备份路径："_s,
               pathRow(tPath_, u"tPath"_s, u"btnPath"_s, [this] { return chooseBackupFolder(tPath_); }));
  bar_ = progressBar(u"ProgressBar1"_s);
  form->addRow(u"备份进度："_s, bar_);
  chkExit_ = new QCheckBox(u"系统退出时自动备份"_s);
  chkExit_->setObjectName(u"chkExit"_s);
  form->addRow(chkExit_);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  const auto made = qui::addButtons(buttons, kConfirmButtons);
  layout->addLayout(buttons);
  connect(made[0], &QPushButton::clicked, this, &TF_Backup2::btnOKClick);
  connect(made[1], &QPushButton::clicked, this, &TF_Backup2::reject);
  resize(460, 170);
}

// Loads only the path and the exit choice; the interval and the days to keep have no field here.
void TF_Backup2::formActivate() {
  tPath_->clear();
  chkExit_->setChecked(false);
  bar_->setValue(0);
  openSelect(u"select back_path, back_exit from jxc_backup"_s);
  if (!F_DataModule->QuerySelect.isEmpty()) {
    tPath_->setText(selectedText(u"back_path"_s));
    chkExit_->setChecked(strToBool(selectedText(u"back_exit"_s)));
  }
  F_DataModule->QuerySelect.close();
  proposeBackupFolder(tPath_);
}

void TF_Backup2::btnOKClick() {
  const QString path = tPath_->text().trimmed();
  if (path.isEmpty()) {
    qui::info(u"备份路径必须填写！"_s);
    return;
  }
  {
    // The guide's backup keeps every copy and leaves the automatic backup off; the
    // globals follow the row at the next parameter load.
    qdb::Transaction tx(F_DataModule->ADOConn);
    // This also drops the interval, days and automatic choice saved by TF_Backup. With back_days
    // at 0, deleteBackupFiles returns at once, so later automatic runs remove nothing either.
    execSql(u"delete from jxc_backup"_s);
    execSql(u"insert into jxc_backup (back_auto, back_days, back_path, back_exit) values (0, 0, :path, :exit)"_s,
            {{u"path"_s, path.size() <= 128 ? path : QString()}, {u"exit"_s, chkExit_->isChecked() ? 1 : 0}});
    tx.commit();
  }
  // The result isn't needed: backupInto has told the operator how it went, and no pruning follows
  // here.
  backupInto(path, bar_);
}
