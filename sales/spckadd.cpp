/*
 * Ties the shared stock-movement picker to the goods-issue form: staging goes to F_Spck's form,
 * and the warehouse's stock decides what may be taken.
 */
#include "sales/spckadd.h"

#include "core/stockrows.h"
#include "platform/ui/formregistry.h"
#include "sales/spck.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Spck_Add, F_Spck_Add)

TF_Spck_Add::TF_Spck_Add(QWidget* parent)
    : docs::MovementPicker(sales::issueForm(), u"增加商品(商品出库)"_s, u"TF_Spck_Sele"_s, u"spck"_s, parent) {
  setObjectName(u"F_Spck_Add"_s);
}

docs::MovementForm* TF_Spck_Add::form() const { return F_Spck(); }

// Staged without the dialog, the whole open quantity must be in stock, whatever csKc allows.
QString TF_Spck_Add::directStageRefusal(const QString& goodsSn, double quantity) const {
  // The 1e-9 forgives rounding: with 5 in stock, 5 passes and 5.01 is refused.
  if (quantity <= stockQty(warehouseSn(), goodsSn).toDouble() + 1e-9) return {};
  return u"出库数量不能大于库存数量，请使用\r\n\r\n“加入所选商品”按钮，调整出库数量！"_s;
}

bool TF_Spck_Add::mayTakeWholeSource(const QString& saleNo) { return sales::wholeSaleMayIssue(saleNo, warehouseSn()); }
