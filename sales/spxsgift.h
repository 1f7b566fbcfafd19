#pragma once
// Gift goods of a sale: lines tagged "(赠品)" (t_zp) that leave stock at cost but carry no
// price. The gift picker "增加商品(商品赠送)" (a member of the picker family) lists the gift
// goods (g_iszp) with stock in the sale's warehouse; the gift line dialog "商品信息(商品赠送)"
// takes the quantity and remark of a gift staged in the picker, of the sale being entered or
// of a pending sale.
#include "documents/goodspicker.h"
#include "documents/linedialogparts.h"
#include "documents/linetarget.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace sales {

inline const QString kGiftTag = QStringLiteral("(赠品)");

const docs::PickerKind& giftPickerKind();

// The gift line of the quantity as its staging row: no price and no amounts, the cost at the
// target's date and the total cost, the gift tag.
QVariantMap giftStagedLine(const QString& goodsSn, double quantity);

}  // namespace sales

class TF_Spxs_Add2 : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Spxs_Add2(QWidget* parent = nullptr);

 protected:
  // The gift goods with a stock row in the warehouse (stock above 0 while negative stock is
  // forbidden).
  docs::GoodsStatement goodsStatement(const QString& classSn) const override;
};

class TF_Spxs_Sele2 : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Spxs_Sele2(QWidget* parent = nullptr);

  // "确定(F5)": checks the quantity against the stock, then writes by the mode; false when
  // refused or stopped.
  bool confirmLine();

  docs::GoodsLabels goods;
  QDoubleSpinBox* tsl;
  QLineEdit* tnote;
  QTabWidget* cxPage;
  qui::DataGrid* historyGrid;
  qui::DataGrid* quoteGrid;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void openHistory();

  docs::LineTarget target_;
  QString date_;
};

QUI_FORM_INSTANCE(TF_Spxs_Add2, F_Spxs_Add2)
QUI_FORM_INSTANCE(TF_Spxs_Sele2, F_Spxs_Sele2)
