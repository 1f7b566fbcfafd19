#pragma once
// The filter dialog of the goods and salesman sales and purchase statistics: a warehouse, a
// document kind, a handler (where the shape has one) and a partner picked from its panel as
// typed. Each showing starts afresh (the first item of every box, no partner); "确定(F5)"
// confirms. The partner picked in the panel holds from the pick on, whether the dialog is then
// confirmed or not; the form asks for it afterwards either way.
#include "platform/ui/baseform.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace queries {
class PartyPicker;
}

namespace statistics {

struct LedgerFilterShape {
  QString caption;         // "过滤"
  QStringList kinds;       // "所有单据", "销售单", "退货单"
  QString staffFlag;       // "u_xs": the sales staff
  QString staffAll;        // "所有员工"
  bool customers = true;   // the partner is a customer, else a supplier
  QString partnerCaption;  // "客户名称："
  QString partnerBox;      // "tKh"
  QString warehouseCaption = QStringLiteral("仓        库：");
  QString kindCaption = QStringLiteral("单      据：");
  QString staffCaption = QStringLiteral("经 办 人：");  // empty: no handler box
};

class LedgerFilterDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  LedgerFilterDialog(const LedgerFilterShape& shape, QWidget* parent);

  // The choices, empty for the "all" items: the warehouse's name and key, the kind's text
  // and the handler's name; the partner picked and the partner text as typed (trimmed,
  // through safeText).
  QString warehouseName() const;
  QString warehouseKey() const;
  int warehouseIndex() const;
  QString kindText() const;
  QString handlerName() const;
  bool hasStaff() const;
  QString pickedPartner() const;
  QString partnerText() const;

  QComboBox* comCk;
  QComboBox* comDj;
  QComboBox* comUser;
  QLineEdit* partnerBox;
  QPushButton* btnOK;
  QPushButton* btnExit;
  queries::PartyPicker* picker;

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  LedgerFilterShape shape_;
};

}  // namespace statistics
