#include "stock/kccxjs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/rights.h"
#include "core/stocktools/ledgerrecompute.h"
#include "coreui/combofill.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "queries/warehousebox.h"
#include "stock/formrefusal.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kccx_Js, F_Kccx_Js)

TF_Kccx_Js::TF_Kccx_Js(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Kccx_Js"_s);
  setWindowTitle(u"重新计算结存数据"_s);
  setConfirmButton(u"btnSave"_s);
  auto* main = new QVBoxLayout(this);
  auto* notes = new QGroupBox(u"重新计算进销存统计说明"_s);
  auto* noteLines = new QVBoxLayout(notes);
  for (
      const QString& line :
      {u"说明："_s, u"1、一般情况下不需要使用此功能。"_s,
       u"2、当进销存统计表中的期初数量、入库数量、出库数量、销售数量与结存数量不符时，可以使用此功能重新计算结存数据。"_s,
       u"3、重新计算后，可以使当前库存查询和商品信息中的库存数量与进销存统计表保持一致。"_s}) {
    auto* label = new QLabel(line);
    label->setWordWrap(true);
    noteLines->addWidget(label);
  }
  main->addWidget(notes);
  auto* fields = new QFormLayout;
  tdate1 = qui::dateEdit(u"tdate1"_s);
  fields->addRow(u"开始计算日期："_s, tdate1);
  comCk = qui::named(new QComboBox, u"comCk"_s);
  comCk->setMinimumWidth(180);
  fields->addRow(u"当前仓库："_s, comCk);
  progress = qui::named(new QProgressBar, u"progress"_s);
  progress->setRange(0, 100);
  fields->addRow(u"计算进度："_s, progress);
  main->addLayout(fields);
  btnSave = qui::namedButton(this, u"btnSave"_s, u"确定(F5)"_s);
  btnExit = qui::namedButton(this, u"btnExit"_s, u"退出(Esc)"_s);
  qui::addDialogButtons(main, btnSave, btnExit);
  setMinimumWidth(460);
  connect(btnSave, &QPushButton::clicked, this, &TF_Kccx_Js::btnSaveClick);
}

void TF_Kccx_Js::formActivate() {
  if (!takeShowing()) return;
  if (!checkRight(u"kcgl"_s, 16)) return stock::refuseAndClose(this, rightRefusalText(u"库存核对"_s));
  const QDate today = qos::Clock::today();
  tdate1->setDate(QDate(today.year(), today.month(), 1).addMonths(-1));
  queries::fillWarehouseBox(comCk, u"所有仓库"_s);
  progress->setValue(0);
}

void TF_Kccx_Js::updateglist(const QString& goodsSn, const QString& warehouseSn) {
  stocktools::recomputeGoodsLedger(goodsSn, warehouseSn, tdate1->date().toString(u"yyyy-MM-dd"_s));
}

void TF_Kccx_Js::btnSaveClick() {
  if (!qui::question(u"重新计算会修改期末结存及其他数据，\r\n\r\n并且不可恢复。现在是否重新计算？"_s)) {
    reject();
    return;
  }
  progress->setValue(0);
  stocktools::recomputeLedger(tdate1->date().toString(u"yyyy-MM-dd"_s), getComboSn(comCk, comCk->currentIndex()),
                              [this](int percent) { progress->setValue(percent); });
  qui::info(u"重新计算完成！"_s);
  accept();
}
