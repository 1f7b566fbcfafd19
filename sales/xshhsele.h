#pragma once
// The exchange's line dialog "商品信息(商品销售)": one line of an exchange with its two sides,
// the quantity and price issued to the customer ("换出") and taken back ("退回"), and a note;
// the goods and their stock in the exchange's warehouse and the customer's history of the
// goods, as on the sales shape of the line dialog family (documents/salelinedialog.h). It
// has no tax, discount, total or cost editors: confirming stores the net amount (issued less
// taken back) and the net cost at the warehouse's current cost.
//
// Where the line goes is the family's (documents/linetarget.h) on the modes "spxs" (the
// exchange being entered), "spxs_add" / "spxs_modi" (the picker's staged rows, the taken-back
// price in ts_taxdj and quantity in ts_lsj) and "spxs_modish" (a pending exchange's line).
#include "documents/linedialogparts.h"
#include "documents/linetarget.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace qui {
class DataGrid;
}

namespace sales {

// The values an exchange line stores: prices rounded to the money decimals, the net amount and
// net cost (to csJews decimals while csZjews is on).
struct ExchangeLineValues {
  double issuedPrice = 0;
  double takenBackPrice = 0;
  double amount = 0;
  double cost = 0;
  double totalCost = 0;
};
ExchangeLineValues exchangeLineValues(double issuedPrice, double issuedQty, double takenBackPrice, double takenBackQty,
                                      double cost);

}  // namespace sales

class TF_Xshh_Sele : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Xshh_Sele(QWidget* parent = nullptr);

  // "确定(F5)": checks, asks and writes by the mode; false when refused or stopped.
  bool confirmLine();

  docs::GoodsLabels goods;
  QDoubleSpinBox* tsl;    // 换出数量
  QDoubleSpinBox* tgsj;   // 换出单价
  QDoubleSpinBox* tsl2;   // 退回数量
  QDoubleSpinBox* tgsj2;  // 退回单价
  QLineEdit* tbz;
  QTabWidget* cxPage;
  qui::DataGrid* historyGrid;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void loadModeFields();
  void takeHistory(int row);

  docs::LineTarget target_;
  QFormLayout* fields_ = nullptr;
  QString warehouseSn_;
  QString customerSn_;
};

QUI_FORM_INSTANCE(TF_Xshh_Sele, F_Xshh_Sele)
