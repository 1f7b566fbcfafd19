/*
 * Lists the past settlements and settles the business data up to a chosen date. btnOKClick() goes
 * through fixed stages: it turns away a date that is settled or refused, asks, writes a backup and
 * only then calls settleData(). A stage that fails ends the run, so no settlement starts without a
 * backup from the same click. The list reads the shared F_DataModule->Q_Nzjs, which is opened on
 * activation, reloaded after a completed settlement and closed with the form.
 */
#include "admin/nzjs.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "admin/backupfiles.h"
#include "admin/settlement.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/para.h"
#include "core/posting/postingerror.h"
#include "coreui/displayformat.h"
#include "platform/db/dberror.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/period.h"
#include "platform/ui/progressshow.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Nzjs, F_Nzjs)

TF_Nzjs::TF_Nzjs(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Nzjs"_s);
  setWindowTitle(u"数据结算"_s);
  setConfirmButton(u"btnOK"_s);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(u"结算日期："_s));
  dateCg_ = qui::dateEdit(u"dateCg"_s);
  top->addWidget(dateCg_);
  top->addWidget(new QLabel(u"提示："_s));
  ldate_ = new QLabel;
  ldate_->setObjectName(u"ldate"_s);
  ldate_->setStyleSheet(u"color: red"_s);
  top->addWidget(ldate_, 1);
  layout->addLayout(top);
  layout->addWidget(new QLabel(u"注：库存盘点项的数量为盘点数量，金额为库存数量。"_s));

  grid_ = qui::captionedGrid(u"cxGrid1"_s, &F_DataModule->D_Nzjs,
                             {{u"nj_jsrq"_s, u"结算日期"_s},
                              {u"nj_year"_s, u"年份"_s},
                              {u"nj_xm"_s, u"结算项目"_s},
                              {u"nj_ds"_s, u"单据数"_s},
                              {u"nj_sl"_s, u"数量"_s},
                              {u"nj_je"_s, u"金额"_s}});
  grid_->setColumnHidden(u"id"_s, true);
  setQtyColumnFormat(*grid_, u"nj_sl"_s);
  setMoneyColumnFormat(*grid_, u"nj_je"_s);
  grid_->addSum(u"nj_ds"_s, 0);
  setQtySummaryFormat(*grid_, u"nj_sl"_s);
  setMoneySummaryFormat(*grid_, u"nj_je"_s);
  layout->addWidget(grid_, 1);

  auto* note = new QLabel(
      u"数据结算前一定要备份数据库。结算日期(含)及之前的数据将被删除。\n"
      u"数据结算将结算年份及之前的所有营业数据合并成一条综合数据，并删除营业数据；结算后不能再查询该年及之前的营业数据"
      u"。\n"
      u"进行数据结算可以提高系统运行速度。所有的应收应付款（不分日期）将被删除，结算日期以单据的审核日期为准。"_s);
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(u"提示：结算时需要较长时间，请耐心等待。"_s));
  // The backup and the settlement after it, on one bar.
  progress_ = qui::named(new QProgressBar, u"progress"_s);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  bottom->addWidget(progress_, 1);
  const auto made = qui::addButtons(
      bottom, {{u"确定结算"_s, u"btnOK"_s}, {u"导出"_s, u"btnExport"_s}, {u"退出"_s, u"btnExit"_s}});
  // The indexes follow the order of the captions above, so a button inserted in front shifts them.
  btnOK_ = made[0];
  QPushButton* exportButton = made[1];
  QPushButton* exit = made[2];
  layout->addLayout(bottom);

  connect(dateCg_, &QDateEdit::dateChanged, this, &TF_Nzjs::refreshHint);
  connect(btnOK_, &QPushButton::clicked, this, &TF_Nzjs::btnOKClick);
  connect(exportButton, &QPushButton::clicked, this, [this] { qui::exportGridWithDialog(*grid_, u"数据结算"_s); });
  connect(exit, &QPushButton::clicked, this, &TF_Nzjs::reject);
  resize(820, 600);
}

void TF_Nzjs::formActivate() {
  // Proposes the last day of the previous year: any day in 2024 gives 2023-12-31.
  dateCg_->setDate(QDate(qos::Clock::today().year() - 1, 12, 31));
  // setDate() emits dateChanged only when the date differs, so the hint is refreshed here too in
  // case the edit already held this date.
  refreshHint();
  openList();
}

void TF_Nzjs::formClose() { F_DataModule->Q_Nzjs.close(); }

void TF_Nzjs::refreshHint() {
  ldate_->setText(u"将删除： "_s + dateCg_->date().toString(u"yyyy-MM-dd"_s) + u" 及该日期之前的全部数据！"_s);
}

void TF_Nzjs::openList() { openQuery(F_DataModule->Q_Nzjs, u"select * from jxc_nj order by nj_year desc, id"_s); }

void TF_Nzjs::btnOKClick() {
  const QString cutOff = dateCg_->date().toString(u"yyyy-MM-dd"_s);
  // Both checks come before the question and the backup, so a date that can't be settled costs the
  // operator neither.
  if (settledAlready(cutOff)) {
    qui::info(cutOff + u"日期已经结算过了，不能重复结算！"_s);
    return;
  }
  // An empty string means that nothing stands against the date; any other text is the reason,
  // shown as it is.
  if (const QString refusal = settlementRefusal(cutOff); !refusal.isEmpty()) {
    qui::info(refusal);
    return;
  }
  if (!qui::question(u"数据结算前将备份数据库。\r\n\r\n结算日期【"_s + cutOff + u"】及之前的所有数据将被删除。"_s +
                     u"\r\n\r\n"_s + u"您确定要进行数据结算吗！"_s))
    return;
  btnOK_->setEnabled(false);
  // The guard enables the button on every way out, be it the normal end, a return from a handler
  // or an exception that no handler takes.
  const auto enableAgain = qScopeGuard([this] { btnOK_->setEnabled(true); });
  // Declared outside the try block because the message after it still names the file.
  QString backupFile;
  // On a shop of two years the backup takes about a third of the time the settlement of one
  // takes: the first 30 of the bar and the rest.
  try {
    qui::ProgressShow shown(progress_, 0, 30);
    backupFile = writeBackup(qos::backupDir(), productTitle + u"(数据结算)"_s, shown.progress());
  } catch (const qdb::DbError& e) {
    progress_->setValue(0);
    qui::warning(u"备份失败，数据结算没有进行：\n"_s + backupFailureText(e));
    return;
  }
  qui::info(u"备份成功！备份文件保存在："_s + backupFile);
  try {
    qui::ProgressShow shown(progress_, 30, 100);
    // The cut-off and today's date both go in as "yyyy-MM-dd" text.
    settleData(cutOff, qos::Clock::today().toString(u"yyyy-MM-dd"_s), shown.progress());
    shown.finish();
  } catch (const PostingRefused& refused) {
    // A refusal carries its own message for the operator, so it is shown as information and
    // without the failure text of the handlers below.
    progress_->setValue(0);
    qui::info(refused.message());
    return;
  } catch (const qdb::DbError& e) {
    const QString why = F_DataModule->databaseErrorText(e);
    openList();
    qui::warning(u"数据结算失败，所有数据保持结算前的状态：\n"_s + why);
    return;
  } catch (const std::exception& e) {
    progress_->setValue(0);
    openList();
    qui::warning(u"数据结算失败，所有数据保持结算前的状态：\n"_s + QString::fromUtf8(e.what()));
    return;
  }
  openList();
  qui::info(u"结算完成！"_s);
}
