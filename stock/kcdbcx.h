#pragma once
// "库存调拨高级查询": narrows the transfer queries to one source warehouse, one target
// warehouse and one handler. An operator bound to warehouses (csCgyh "1") has no "all" item in
// the warehouse boxes, so a warehouse filter always applies to them.
#include <QString>
#include <optional>

#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QPushButton;

namespace stock {

// What the dialog confirmed: the keys chosen, empty for "all".
struct TransferFilter {
  QString sourceSn;
  QString targetSn;
  QString handlerSn;
};

}  // namespace stock

class TF_Kcdb_Cx : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Kcdb_Cx(QWidget* parent = nullptr);

  // Shows the dialog modally; the filter when it was confirmed with "确定(F5)".
  std::optional<stock::TransferFilter> run();

  QComboBox* comCk;
  QComboBox* comCk2;
  QComboBox* comUser;
  QPushButton* btnOk;
  QPushButton* btnExit;

 protected:
  void formActivate() override;

 private:
  std::optional<stock::TransferFilter> confirmed_;
};

QUI_FORM_INSTANCE(TF_Kcdb_Cx, F_Kcdb_Cx)
