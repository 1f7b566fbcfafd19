/*
 * Builds the dialog that takes a start date and a warehouse and runs the outbound cost sync with
 * them. Showing it resets both choices and the progress bar; the save button hands a question, the
 * work and a closing message to askAndRun. The work reads the two boxes when it runs, then reloads
 * the shared detail query if that is open.
 */
#include "statistics/jxctjtb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/datamodule.h"
#include "core/stocktools/outboundcostsync.h"
#include "coreui/combofill.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "queries/warehousebox.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Jxctj_Tb, F_Jxctj_Tb)

TF_Jxctj_Tb::TF_Jxctj_Tb(QWidget* parent)
    : stock::ToolDialog(
          u"F_Jxctj_Tb"_s, u"出库成本价同步"_s, u"出库成本价同步说明"_s,
          {u"1、通常情况下不需要做价格同步，只有当销售单先于开单日期更早的采购进货单录入时，才需要同步。"_s,
           u"2、正常的业务顺序是先做采购进货单，再做销售单，这样出库成本价就是正确的。"_s,
           u"3、此功能用于出库成本价与库存结存单价不一致的情况。"_s,
           u"4、价格同步会修改数据，并且不可恢复，同步之前请先备份数据。"_s},
          u"同步进度："_s, parent) {
  tdate1 = qui::dateEdit(u"tdate1"_s);
  addField(u"开始同步日期："_s, tdate1);
  comCk = qui::named(new QComboBox, u"comCk"_s);
  comCk->setMinimumWidth(180);
  addField(u"当前仓库："_s, comCk);
  connect(btnSave, &QPushButton::clicked, this, &TF_Jxctj_Tb::btnSaveClick);
}

void TF_Jxctj_Tb::formActivate() {
  if (!takeShowing()) return;
  const QDate today = qos::Clock::today();
  // Goes back to the first of the previous month: 15 March gives 1 February, and 10 January gives
  // 1 December of the year before.
  tdate1->setDate(QDate(today.year(), today.month(), 1).addMonths(-1));
  queries::fillWarehouseBox(comCk, u"所有仓库"_s);
  progress->setValue(0);
}

void TF_Jxctj_Tb::btnSaveClick() {
  askAndRun(
      u"价格同步会修改数据，\r\n\r\n并且不可恢复。现在是否同步？"_s,
      [this](const stocktools::Progress& progress) {
        // The parameter progress hides the dialog's progress bar of the same name inside this
        // lambda.
        stocktools::syncOutboundCosts(tdate1->date().toString(u"yyyy-MM-dd"_s),
                                      getComboSn(comCk, comCk->currentIndex()), progress);
        // The statistics' detail list shows the new prices.
        if (qdb::Query& detail = F_DataModule->Q_Jxcmx; detail.isOpen()) detail.reload();
      },
      u"单价同步完成！"_s);
}
