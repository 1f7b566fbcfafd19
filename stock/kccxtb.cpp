/*
 * Lets the operator choose a sync direction and runs the stock sync behind a confirmation. Each
 * taken showing refills the box, and the save button passes the choice with the stored check terms
 * to syncStock.
 */
#include "stock/kccxtb.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

#include "core/globals.h"
#include "platform/ui/builders.h"
#include "platform/ui/formregistry.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Kccx_Tb, F_Kccx_Tb)

TF_Kccx_Tb::TF_Kccx_Tb(QWidget* parent)
    : stock::ToolDialog(u"F_Kccx_Tb"_s, u"库存同步"_s, u"库存数据同步说明"_s,
                        {u"说明："_s, u"1、当进销存统计表中的结存数量正确时，可以用结存数量替换当前仓库的库存数量。"_s,
                         u"2、当当前库存数量正确时，可以用当前库存数量替换进销存统计表中的结存数量。"_s,
                         u"3、库存同步将修改数据并且不可恢复，同步之前请先备份数据。"_s},
                        u"同步进度："_s, parent) {
  comKctb = qui::named(new QComboBox, u"comKctb"_s);
  addField(u"选择数据同步方式："_s, comKctb);
  connect(btnSave, &QPushButton::clicked, this, &TF_Kccx_Tb::btnSaveClick);
}

void TF_Kccx_Tb::formActivate() {
  // The right is asked only once takeShowing() has agreed; when either fails, box and progress
  // stay as they were.
  if (!takeShowing() || !holdsRight(16, u"库存核对"_s)) return;
  comKctb->clear();
  for (const auto& [direction, caption] : stocktools::syncDirections(stocktools::twoStockMode()))
    comKctb->addItem(caption, int(direction));
  comKctb->setCurrentIndex(0);
  progress->setValue(0);
}

void TF_Kccx_Tb::btnSaveClick() {
  // Read from the item's data, not its position, so the list may omit or reorder directions.
  const auto direction = static_cast<stocktools::SyncDirection>(comKctb->currentData().toInt());
  askAndRun(
      u"库存数据同步将修改商品的库存，\r\n\r\n并且不可恢复。现在是否同步？"_s,
      [this, direction](const stocktools::Progress& progress) {
        // The direction was copied at the click, while terms_ is read when the run starts.
        stocktools::syncStock(terms_, direction, curOperatorName, progress);
      },
      u"同步完成！"_s);
}
