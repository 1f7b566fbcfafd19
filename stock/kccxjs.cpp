/*
 * Starts the recompute of the ledger balances from a chosen date. Activation presets date and
 * warehouse once the right is held; the button then goes through askAndRun, whose callback passes
 * both to recomputeLedger. updateglist recomputes a single goods from the same date control, but
 * without a question or progress.
 */
#include "stock/kccxjs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/stocktools/ledgerrecompute.h"
#include "coreui/combofill.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kccx_Js, F_Kccx_Js)

TF_Kccx_Js::TF_Kccx_Js(QWidget* parent)
    : stock::ToolDialog(
          u"F_Kccx_Js"_s, u"重新计算结存数据"_s, u"重新计算进销存统计说明"_s,
          {u"说明："_s, u"1、一般情况下不需要使用此功能。"_s,
           u"2、当进销存统计表中的期初数量、入库数量、出库数量、销售数量与结存数量不符时，可以使用此功能重新计算结存数据。"_s,
           u"3、重新计算后，可以使当前库存查询和商品信息中的库存数量与进销存统计表保持一致。"_s},
          u"计算进度："_s, parent) {
  tdate1 = qui::dateEdit(u"tdate1"_s);
  addField(u"开始计算日期："_s, tdate1);
  comCk = qui::named(new QComboBox, u"comCk"_s);
  comCk->setMinimumWidth(180);
  addField(u"当前仓库："_s, comCk);
  connect(btnSave, &QPushButton::clicked, this, &TF_Kccx_Js::btnSaveClick);
}

void TF_Kccx_Js::formActivate() {
  if (!takeShowing() || !holdsRight(16, u"库存核对"_s)) return;
  const QDate today = qos::Clock::today();
  // The start is the first day of the previous month: on 15 March it is 1 February, and in January
  // it is 1 December of the year before.
  tdate1->setDate(QDate(today.year(), today.month(), 1).addMonths(-1));
  queries::fillWarehouseBox(comCk, u"所有仓库"_s);
  progress->setValue(0);
}

void TF_Kccx_Js::updateglist(const QString& goodsSn, const QString& warehouseSn) {
  stocktools::recomputeGoodsLedger(goodsSn, warehouseSn, tdate1->date().toString(u"yyyy-MM-dd"_s));
}

void TF_Kccx_Js::btnSaveClick() {
  askAndRun(
      u"重新计算会修改期末结存及其他数据，\r\n\r\n并且不可恢复。现在是否重新计算？"_s,
      [this](const stocktools::Progress& progress) {
        // The controls are read when the work runs, not when the callback is made. Here progress
        // is the reporter passed in, which hides the dialog's bar of the same name.
        stocktools::recomputeLedger(tdate1->date().toString(u"yyyy-MM-dd"_s), getComboSn(comCk, comCk->currentIndex()),
                                    progress);
      },
      u"重新计算完成！"_s);
}
