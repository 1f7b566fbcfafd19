#include "admin/sjql.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "admin/accountsetsfile.h"
#include "admin/commands.h"
#include "admin/guide.h"
#include "admin/xtwh.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/para.h"
#include "core/rights.h"
#include "core/schema/drivers.h"
#include "platform/db/dberror.h"
#include "platform/os/programdir.h"
#include "platform/ui/modal.h"
#include "platform/ui/formbutton.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Sjql, F_Sjql)

bool administratorOnly() {
  if (curRoleSn == kAdministratorRole) return true;
  TF_Xtwh::dispMsg2();
  return false;
}

bool clearDatabase(Clearing kind) {
  if (!administratorOnly()) return false;
  switch (kind) {
    case Clearing::Everything:
      createAllTables();
      break;
    case Clearing::KeepGoods:
      clearAllData();
      break;
    case Clearing::KeepMasterData:
      clearBusinessData();
      break;
  }
  return true;
}

bool backupBeforeClearing() {
  const QString target = qos::programDir() + productTitle + fileTimeStamp() + u".DAT"_s;
  try {
    copyDatabaseFile(dataFilePath(curDbFile), target);
  } catch (const qdb::DbError&) {
    qui::info(u"备份失败！未能写入备份文件"_s + QDir::toNativeSeparators(target));
    return false;
  }
  qui::info(u"备份成功！备份文件保存在"_s + QDir::toNativeSeparators(target));
  return true;
}

namespace {

QRadioButton* makeChoice(QWidget* parent, const QString& name, const QString& caption) {
  auto* r = new QRadioButton(caption, parent);
  r->setObjectName(name);
  return r;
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

  auto* page1 = new QWidget;
  auto* p1 = new QVBoxLayout(page1);
  auto* g1 = new QGroupBox(u"操作方式选择"_s, page1);
  auto* g1l = new QVBoxLayout(g1);
  rSele11_ = makeChoice(g1, u"rSele11"_s, u"我对软件很熟悉，直接进入数据清理界面，手动处理。"_s);
  rSele12_ = makeChoice(g1, u"rSele12"_s, u"我对软件不是特别了解，打开使用向导按步骤进行。"_s);
  g1l->addWidget(rSele11_);
  g1l->addWidget(rSele12_);
  p1->addWidget(g1);
  p1->addWidget(new QLabel(u"说明："_s, page1));
  p1->addWidget(new QLabel(u"该功能用于对软件现有数据库进行清理维护。用户可以\n根据自己的实际情况，选择上面不同的操作方式。"_s, page1));
  auto* b1 = new QHBoxLayout;
  b1->addStretch(1);
  auto* ok = qui::makeFormButton(page1, u"btnOK"_s, u"确定(F5)"_s);
  auto* exit1 = qui::makeFormButton(page1, u"btnExit"_s, u"退出(Esc)"_s);
  b1->addWidget(ok);
  b1->addWidget(exit1);
  p1->addStretch(1);
  p1->addLayout(b1);
  pages_->addWidget(page1);

  auto* page2 = new QWidget;
  auto* p2 = new QVBoxLayout(page2);
  auto* g2 = new QGroupBox(u"操作方式选择"_s, page2);
  auto* g2l = new QVBoxLayout(g2);
  rSele21_ = makeChoice(g2, u"rSele21"_s, u"保留基本信息"_s);
  rSele22_ = makeChoice(g2, u"rSele22"_s, u"删除所有数据(admin密码为空)"_s);
  g2l->addWidget(rSele21_);
  g2l->addWidget(rSele22_);
  p2->addWidget(g2);
  for (const QString& line : {u"提示："_s, u"1：系统初始化将删除所有营业数据；"_s, u"2：数据删除后将不可恢复；"_s,
                              u"3：保留基本信息是指保留商品信息、用户、客户、\n供货商等基本信息，并将库存清零。"_s})
    p2->addWidget(new QLabel(line, page2));
  auto* b2 = new QHBoxLayout;
  b2->addStretch(1);
  auto* ok2 = qui::makeFormButton(page2, u"btnOK2"_s, u"确定(F6)"_s);
  auto* exit2 = qui::makeFormButton(page2, u"btnExit2"_s, u"退出(Esc)"_s);
  b2->addWidget(ok2);
  b2->addWidget(exit2);
  p2->addStretch(1);
  p2->addLayout(b2);
  pages_->addWidget(page2);

  connect(ok, &QPushButton::clicked, this, [this] { btnOkClick(); });
  connect(ok2, &QPushButton::clicked, this, [this] { btnOK2Click(); });
  for (QPushButton* b : {exit1, exit2}) connect(b, &QPushButton::clicked, this, [this] { reject(); });
  resize(460, 300);
}

void TF_Sjql::formActivate() {
  pages_->setCurrentIndex(0);
  rSele12_->setChecked(true);
  rSele21_->setChecked(true);
}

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

void TF_Sjql::btnOK2Click() {
  if (!administratorOnly()) return;
  if (qui::question(u"系统初始化之前建议先备份数据库，现在是否备份数据库？"_s) && !backupBeforeClearing()) return;
  if (!qui::question(u"是否要删除所有营业数据？"_s)) {
    accept();
    return;
  }
  // 保留基本信息 keeps what its note promises: goods, operators, customers and suppliers.
  clearDatabase(rSele21_->isChecked() ? Clearing::KeepMasterData : Clearing::Everything);
  qui::info(u"删除完成！"_s);
  accept();
}
