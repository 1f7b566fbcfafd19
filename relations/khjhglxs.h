#pragma once
// "新增借货转销售" (TF_Khjhgl_Xs): what one loan line (its id in passDjh) still has out is sold
// to the loan's customer from its warehouse in one step (posting::convertLoanLine): a return
// flagged as sold, the rent deducted from the deposit as income unless it is waived (免收租金,
// ticked at opening), and an audited sale at the price and paid amount entered.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TF_Khjhgl_Xs : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Khjhgl_Xs(QWidget* parent = nullptr);

  QDateEdit* tdate;  // "还货日期："
  QLabel* gldjh;
  QComboBox* comUser;
  QLineEdit* tnote;
  QLabel* lblKhName;  // 客户名称
  QLabel* lblCkName;  // 收货仓库
  QLabel* lblGsn;     // 商品编号
  QLabel* lblGname;   // 商品名称
  QLabel* lblJhrq;    // 借货日期
  QLabel* lblXssl;    // 销售数量
  QLabel* lblJhsl;    // 借货数量
  QLabel* lblJhdj;    // 借货单据
  QLabel* lblTs;      // 借用天数
  QDoubleSpinBox* tdj;
  QLabel* lblLsj;
  QDoubleSpinBox* tlsj;
  QDoubleSpinBox* tyfje;
  QDoubleSpinBox* tsfje;
  QDoubleSpinBox* tzj;
  QCheckBox* chkMszj;  // 免收租金
  QDoubleSpinBox* tyj;
  QDoubleSpinBox* tyj2;
  QComboBox* comYhzh;
  QComboBox* comJsfs;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;

 private:
  void priceChanged();
  void rentWaived();
  void dateChanged();
  void save();

  qint64 lineId_ = 0;
  double quantity_ = 0;
  double days_ = 0;
};

QUI_FORM_INSTANCE(TF_Khjhgl_Xs, F_Khjhgl_Xs)
