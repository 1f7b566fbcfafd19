#pragma once
// The goods pickers of the split and the bundle, members of the picker family
// (documents/goodspicker.h). "增加商品(拆分商品)" (TF_Cfkb_Add) lists every goods in use but the
// one split, with its stock over all warehouses, most purchased first; a line goes into the
// warehouse of the split unless its dialog chooses another. "增加商品(捆绑商品)" (TF_Cfkb_Add2)
// lists the goods with stock in the warehouse of its box "出库仓库：" but the one made, by
// number, and refuses one with less than a unit there when added at once. Both stage their
// lines with their cost at the document's date and their warehouse (ghs_sn), and copy them
// into the document with it.
#include "documents/goodspicker.h"
#include "platform/ui/forminstance.h"

class QComboBox;

class CfkbPicker : public docs::GoodsPicker {
  Q_OBJECT
 public:
  CfkbPicker(const docs::DocumentKind& kind, QWidget* parent);

 protected:
  void formActivate() override;
  docs::GoodsStatement goodsStatement(const QString& classSn) const override;
  void stageRow(docs::AddAction& action, qdb::Query& q, int row) override;
  QString stagedStatement() const override;
  // On each showing, before the lists are filled: the member's own boxes.
  virtual void prepareLists() {}
  // The warehouse a line staged at once goes into or leaves.
  virtual QString lineWarehouse() const = 0;
  // The goods list before its class condition and order.
  virtual docs::GoodsStatement listStatement() const = 0;
  // The goods of the document's header, which is none of its lines.
  const QString& headerGoods() const { return headerGoods_; }

  const docs::DocumentKind& kind_;

 private:
  QString headerGoods_;
};

class TF_Cfkb_Add : public CfkbPicker {
  Q_OBJECT
 public:
  explicit TF_Cfkb_Add(QWidget* parent = nullptr);

 protected:
  QString lineWarehouse() const override;
  docs::GoodsStatement listStatement() const override;
};

class TF_Cfkb_Add2 : public CfkbPicker {
  Q_OBJECT
 public:
  explicit TF_Cfkb_Add2(QWidget* parent = nullptr);

  // The warehouse chosen in "出库仓库：".
  QString warehouseSn() const;

  QComboBox* comCk;

 protected:
  void prepareLists() override;
  void stageRow(docs::AddAction& action, qdb::Query& q, int row) override;
  QString lineWarehouse() const override;
  docs::GoodsStatement listStatement() const override;

 private:
  bool loading_ = false;
};

QUI_FORM_INSTANCE(TF_Cfkb_Add, F_Cfkb_Add)
QUI_FORM_INSTANCE(TF_Cfkb_Add2, F_Cfkb_Add2)
