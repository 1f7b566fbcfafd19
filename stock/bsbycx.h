#pragma once
// "高级查询" of the loss and overflow query (TF_Bsby_Cx): the warehouse, the handler and, for
// the loss summary, whether only the losses a stocktaking booked are listed. Its captions
// follow the kind the query tab lists. F5 confirms (dialogFlag "1"), Esc leaves.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TF_Bsby_Cx : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Bsby_Cx(QWidget* parent = nullptr);

  // What was confirmed: the keys chosen (empty for "all") and the box.
  QString warehouseSn() const;
  QString handlerSn() const;
  bool stocktakeOnly() const;

  // The kind the query lists, set by the opener: the overflow, else the loss.
  bool overflow = false;

  QLabel* lblCk;
  QComboBox* comCk;
  QComboBox* comUser;
  QCheckBox* chkPd;
  QPushButton* btnOk;
  QPushButton* btnExit;

 protected:
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_Bsby_Cx, F_Bsby_Cx)
