#pragma once
// The goods pickers of the sales-side documents, members of the picker family
// (documents/goodspicker.h): the sale's "TF_Spxs_Add", the customer return's "TF_Xsth_Add" and
// the exchange's "TF_Xshh_Add". Each is its kind (where the staged rows go, the price the
// customer's level proposes, the default line) and its own goods lists. The document forms
// open them by name.
#include "documents/goodspicker.h"
#include "platform/ui/forminstance.h"

namespace sales {
const docs::PickerKind& salePickerKind();
const docs::PickerKind& saleReturnPickerKind();
const docs::PickerKind& exchangePickerKind();

// The sale price proposed for the goods to the picker's customer (docs::currentPickTarget()).
double proposedPriceForTarget(const QString& goodsSn);
// A default sale line of the quantity: the customer's price, the default tax rate csTax, no
// discount, the retail price and the cost at the target's date.
QVariantMap saleDefaultLine(const QString& goodsSn, double quantity);
// A default customer-return line of one unit: the price and tax rate the customer paid at his
// latest sale of the goods (lastPaidPrice), else the customer's price without tax; the cost at
// the target's date.
QVariantMap saleReturnDefaultLine(const QString& goodsSn, double quantity);
}  // namespace sales

class TF_Spxs_Add : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Spxs_Add(QWidget* parent = nullptr);

 protected:
  // By csKc (negative stock allowed), "显示当前仓库的商品" and "显示当前客户的商品".
  docs::GoodsStatement goodsStatement(const QString& classSn) const override;
};

class TF_Xsth_Add : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Xsth_Add(QWidget* parent = nullptr);

 protected:
  // By csXt (only goods sold to the customer from the warehouse).
  docs::GoodsStatement goodsStatement(const QString& classSn) const override;
};

class TF_Xshh_Add : public docs::GoodsPicker {
  Q_OBJECT
 public:
  explicit TF_Xshh_Add(QWidget* parent = nullptr);

 protected:
  // As the sale's with "显示当前仓库的商品" off; "只显示当前客户的商品信息" keeps the goods sold to
  // the customer.
  docs::GoodsStatement goodsStatement(const QString& classSn) const override;
  QString listOrder() const override;
};

QUI_FORM_INSTANCE(TF_Spxs_Add, F_Spxs_Add)
QUI_FORM_INSTANCE(TF_Xsth_Add, F_Xsth_Add)
QUI_FORM_INSTANCE(TF_Xshh_Add, F_Xshh_Add)
