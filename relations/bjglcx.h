#pragma once
// 我方报价高级查询 (TF_Bjgl_Cx): the customer, the staff member who quoted ("所有报价人" for
// every one) and a goods text for one search of the customer quotations. "确定(F5)" sets
// dialogFlag; the list reads tKhName, comUser and tGoods afterwards.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace queries {
class PartyPicker;
}

class TF_Bjgl_Cx : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Bjgl_Cx(QWidget* parent = nullptr);

  QLineEdit* tKhName;
  QPushButton* btnKh;
  queries::PartyPicker* customerPanel;
  QComboBox* comUser;
  QLineEdit* tGoods;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;
  void formClose() override;
};

QUI_FORM_INSTANCE(TF_Bjgl_Cx, F_Bjgl_Cx)
