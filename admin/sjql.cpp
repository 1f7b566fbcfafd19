/*
 * Clears the program's database for the administrator role, from a form of two pages or through
 * the functions the header shares. The first page leads either to the set-up guide or to the
 * second page, where the operator chooses what is kept. From there the path is fixed: role check,
 * offer of a backup, last confirmation, then clearDatabase, which does its work and its log entry
 * in one transaction. The progress bar on the second page serves both the backup and the clearing.
 */
#include "admin/sjql.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "admin/accountsetsfile.h"
#include "admin/clearingcounts.h"
#include "admin/guide.h"
#include "admin/xtwh.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/para.h"
#include "core/rights.h"
#include "core/schema/drivers.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/os/programdir.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/progressshow.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Sjql, F_Sjql)

bool administratorOnly() {
  // curRoleSn is compared afresh on each call. The refusal has shown its message by the time false
  // comes back, so callers just return.
  if (curRoleSn == kAdministratorRole) return true;
  TF_Xtwh::dispMsg2();
  return false;
}

namespace {

// The clearing as the log names it, in the words of the guide's choices.
QString clearingCaption(Clearing kind) {
  // There is no default, so a compiler can warn when a value is added to Clearing; KeepMasterData
  // leaves the switch for the last return.
  switch (kind) {
    case Clearing::Everything:
      return u"清除所有数据，仅保留admin用户"_s;
    case Clearing::KeepGoods:
      return u"保留商品基本信息和操作员信息"_s;
    case Clearing::KeepMasterData:
      break;
  }
  return u"保留供货商、客户、操作员、员工、仓库信息和会员信息"_s;
}

}  // namespace

bool clearDatabase(Clearing kind, const qos::Progress& progress) {
  // btnOK2Click asks the same before its backup question; this check holds for callers that come
  // here directly.
  if (!administratorOnly()) return false;
  // The counts, the clearing and the log entry share this transaction, so the entry is committed
  // together with the clearing it tells of.
  qdb::Transaction transaction(F_DataModule->ADOConn);
  // Has to be taken before the switch: the log's summary sets these counts against those taken
  // after the clearing.
  const ClearableCounts before = countClearable();
  switch (kind) {
    case Clearing::Everything:
      createAllTables(progress);
      break;
    case Clearing::KeepGoods:
      clearAllData(progress);
      break;
    case Clearing::KeepMasterData:
      clearBusinessData(progress);
      // The documents are gone, so is the stock they made: the per-warehouse rows stay, empty.
      execSql(u"update jxc_kcsp set kc_sl = 0, kc_zsl = 0, kc_xssl = 0"_s);
      // And so are the ledgers: a balance kept on a partner would stand on no row.
      execSql(u"update jxc_khxx set kh_lwje = 0"_s);
      execSql(u"update jxc_ghsxx set ghs_lwje = 0"_s);
      break;
  }
  // Written after the clearing, so a log cleared with everything else still tells of it.
  writeLog(u"数据清理（"_s + clearingCaption(kind) + u"）："_s + clearingSummary(before, countClearable()));
  transaction.commit();
  return true;
}

// Hands the bar back through the reference, while the row owns it as its child; the caller's
// pointer is good only as long as the row lives.
QWidget* clearingProgressRow(QProgressBar*& bar, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(u"清理进度："_s, row));
  bar = qui::named(new QProgressBar(row), u"progress"_s);
  bar->setRange(0, 100);
  bar->setValue(0);
  layout->addWidget(bar, 1);
  return row;
}

// Only a qdb::DbError becomes a message and false; other exceptions pass on to the caller. The bar
// may be null, as the header's default has it.
bool backupBeforeClearing(QProgressBar* bar) {
  const QString target = qos::backupDir() + productTitle + fileTimeStamp() + u".DAT"_s;
  try {
    qui::ProgressShow shown(bar);
    backupAccountSet(curDbFile, target, shown.progress());
    shown.finish();
  } catch (const qdb::DbError&) {
    if (bar) bar->setValue(0);
    qui::info(u"备份失败！未能写入备份文件"_s + QDir::toNativeSeparators(target));
    return false;
  }
  writeLog(u"备份数据库："_s + QDir::toNativeSeparators(target));
  qui::info(u"备份成功！备份文件保存在"_s + QDir::toNativeSeparators(target));
  return true;
}

namespace {

// Plain pointers to what the constructor connects or keeps; the widgets belong to their page in
// the stack.
struct ChoicePage {
  QRadioButton* first;
  QRadioButton* second;
  QPushButton* ok;
};

// One page of the form: the group "操作方式选择" of two choices, the notes, and the confirm
// and exit buttons; the exit button closes the form.
ChoicePage addChoicePage(QStackedWidget* pages, QDialog* form, const QStringList& choiceNames,
                         const QStringList& choiceCaptions, const QStringList& notes, const QString& okName,
                         const QString& okCaption, const QString& exitName, QWidget* below = nullptr) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* group = new QGroupBox(u"操作方式选择"_s, page);
  auto* groupLayout = new QVBoxLayout(group);
  QRadioButton* choices[2];
  // Both lists need two entries, as indexes 0 and 1 are read unchecked. Sharing the group box as
  // parent makes the two radio buttons exclude each other.
  for (int i = 0; i < 2; ++i) {
    choices[i] = new QRadioButton(choiceCaptions[i], group);
    choices[i]->setObjectName(choiceNames[i]);
    groupLayout->addWidget(choices[i]);
  }
  layout->addWidget(group);
  for (const QString& note : notes) layout->addWidget(new QLabel(note, page));
  layout->addStretch(1);
  if (below) layout->addWidget(below);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = qui::namedButton(nullptr, okName, okCaption);
  auto* exit = qui::namedButton(nullptr, exitName, u"退出(Esc)"_s);
  buttons->addWidget(ok);
  buttons->addWidget(exit);
  layout->addLayout(buttons);
  QObject::connect(exit, &QPushButton::clicked, form, [form] { form->reject(); });
  pages->addWidget(page);
  return {choices[0], choices[1], ok};
}

}  // namespace

TF_Sjql::TF_Sjql(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Sjql"_s);
  setWindowTitle(u"软件数据清理(系统初始化)"_s);
  setConfirmButton(u"btnOK"_s);
  auto* layout = new QVBoxLayout(this);
  pages_ = new QStackedWidget(this);
  pages_->setObjectName(u"pages"_s);
  layout->addWidget(pages_);

  // The order of the two addChoicePage calls fixes the page indexes, 0 here and 1 for the
  // clearing, which formActivate, formKeyDown and btnOkClick use as numbers.
  const ChoicePage way = addChoicePage(
      pages_, this, {u"rSele11"_s, u"rSele12"_s},
      {u"我对软件很熟悉，直接进入数据清理界面，手动处理。"_s, u"我对软件不是特别了解，打开使用向导按步骤进行。"_s},
      {u"说明："_s,
       u"该功能用于对软件现有数据库进行清理维护。用户可以\n根据自己的实际情况，选择上面不同的操作方式。"_s},
      u"btnOK"_s, u"确定(F5)"_s, u"btnExit"_s);
  rSele11_ = way.first;
  rSele12_ = way.second;
  // clearingProgressRow sets progress_ while the arguments are evaluated, so the member is valid
  // once this statement is done.
  const ChoicePage clearing = addChoicePage(
      pages_, this, {u"rSele21"_s, u"rSele22"_s}, {u"保留基本信息"_s, u"删除所有数据(admin密码为空)"_s},
      {u"提示："_s, u"1：系统初始化将删除所有营业数据；"_s, u"2：数据删除后将不可恢复；"_s,
       u"3：保留基本信息是指保留商品信息、用户、客户、\n供货商等基本信息，并将库存清零。"_s},
      u"btnOK2"_s, u"确定(F6)"_s, u"btnExit2"_s, clearingProgressRow(progress_, this));
  rSele21_ = clearing.first;
  rSele22_ = clearing.second;
  connect(way.ok, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(clearing.ok, &QPushButton::clicked, this, [this] { btnOK2Click(); });
  resize(460, 300);
}

// Each activation goes back to the first page with the guide and 保留基本信息 chosen, so an earlier
// choice to delete everything is not carried over.
void TF_Sjql::formActivate() {
  pages_->setCurrentIndex(0);
  progress_->setValue(0);
  rSele12_->setChecked(true);
  rSele21_->setChecked(true);
}

// F6 confirms on the second page only. F5 belongs to btnOK on the first page, so on the second it
// is swallowed here and does nothing.
bool TF_Sjql::formKeyDown(QKeyEvent* event) {
  if (event->key() == Qt::Key_F6 && pages_->currentIndex() == 1) {
    btnOK2Click();
    return true;
  }
  if (event->key() == Qt::Key_F5 && pages_->currentIndex() != 0) return true;
  return false;
}

void TF_Sjql::btnOkClick() {
  if (rSele11_->isChecked()) {
    pages_->setCurrentIndex(1);
    return;
  }
  hide();
  qui::runModal(*F_Guide());
  accept();
}

// A failed backup ends the click with the form still open and nothing deleted. Declining the
// backup goes on to the next question, and declining that one closes the form without clearing.
void TF_Sjql::btnOK2Click() {
  if (!administratorOnly()) return;
  if (qui::question(u"系统初始化之前建议先备份数据库，现在是否备份数据库？"_s) && !backupBeforeClearing(progress_))
    return;
  if (!qui::question(u"是否要删除所有营业数据？"_s)) {
    accept();
    return;
  }
  // 保留基本信息 keeps what its note promises: goods, operators, customers and suppliers.
  {
    qui::ProgressShow shown(progress_);
    // The form offers two of the three kinds; KeepGoods is not among them. A refusal leaves the
    // form open, without the closing message.
    if (!clearDatabase(rSele21_->isChecked() ? Clearing::KeepMasterData : Clearing::Everything, shown.progress()))
      return;
    shown.finish();
  }
  qui::info(u"删除完成！"_s);
  accept();
}
