#pragma once
// The line dialogs of the split and the bundle and the filter dialog of their query tabs:
// "商品信息(商品拆分)" (TF_Cfkb_Sele) edits a result line of a split with its unit cost,
// quantity and the warehouse it enters; "商品信息(商品捆绑)" (TF_Cfkb_Sele2) a component line
// of a bundle with its unit cost and quantity, no more than the goods' whole stock, leaving the
// warehouse it was staged from. Both write by the frame's modes (documents/linetarget.h): the
// line of the entry, a staged row of the picker, or the line of a pending document; a quantity
// not above 0 is refused. "拆分/捆绑查询" (TF_Cfkb_Cx) chooses the warehouse and the handler
// the query tabs keep to.
#include "documents/linedialogparts.h"
#include "documents/linetarget.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace docs {
struct DocumentKind;
}

namespace stock {

// The date a line is costed at: the entry's, else the pending document's own.
QString assemblyLineDate();
// A line's value: unit cost × quantity, rounded to csJews decimals while csZjews is on.
double assemblyLineValue(double cost, double quantity);

}  // namespace stock

// The twins' dialog; `split` gives the split's warehouse box and purchase price.
class CfkbLineDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  CfkbLineDialog(const docs::DocumentKind& kind, bool split, QWidget* parent);

  // "确定(F5)": the checks, then the line written by the mode; false when refused.
  bool confirmLine();

  docs::GoodsLabels goods;
  QLabel* gscjj = nullptr;  // "预设进价：", the split's only
  QDoubleSpinBox* tgpjjj;   // the unit cost
  QDoubleSpinBox* tsl;
  QComboBox* comCk = nullptr;  // the split's only: the warehouse the line enters
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
  bool event(QEvent* event) override;

 private:
  // The warehouse proposed for a new line: the split's default, the bundle picker's choice.
  virtual QString newLineWarehouse() const = 0;
  void proposeCost();

  const docs::DocumentKind& kind_;
  const bool split_;
  docs::LineTarget target_;
  QString warehouseSn_;    // the line's warehouse
  double totalStock_ = 0;  // the goods' stock in every warehouse (g_kc)
  bool loading_ = false;
  bool selectQuantity_ = false;
  QList<QWidget*> costCaptions_;
};

class TF_Cfkb_Sele : public CfkbLineDialog {
  Q_OBJECT
 public:
  explicit TF_Cfkb_Sele(QWidget* parent = nullptr);

 private:
  QString newLineWarehouse() const override;
};

class TF_Cfkb_Sele2 : public CfkbLineDialog {
  Q_OBJECT
 public:
  explicit TF_Cfkb_Sele2(QWidget* parent = nullptr);

 private:
  QString newLineWarehouse() const override;
};

class TF_Cfkb_Cx : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Cfkb_Cx(QWidget* parent = nullptr);

  QLabel* ckname;
  QComboBox* comCk;
  QComboBox* comUser;
  QPushButton* btnOk;
  QPushButton* btnExit;

 protected:
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_Cfkb_Sele, F_Cfkb_Sele)
QUI_FORM_INSTANCE(TF_Cfkb_Sele2, F_Cfkb_Sele2)
QUI_FORM_INSTANCE(TF_Cfkb_Cx, F_Cfkb_Cx)
