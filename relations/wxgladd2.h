#pragma once
// "修改维修单" (TF_Wxgl_Add2): a repair order taken in (openMode "wxgl_add") or an open one
// changed ("wxgl_modi", the current row of Q_Wxd1). The customer is taken from the panel under
// its name (name, short code, number, phone or address as typed); the product, accessories,
// fault, result and repairer offer the texts of the repair lists (TF_Wxgl_Cs) and take any
// other; a change of the repair fee sets the total and the received amount. The order's
// number follows its repair date; the save (core/repairorders.h) draws a free one of that
// date when it is taken, and moves an order re-dated to another day with its parts. F5 saves,
// the customer panel shown or not.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace queries {
class PartyPicker;
}

class TF_Wxgl_Add2 : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Wxgl_Add2(QWidget* parent = nullptr);

  // "保存(F5)": false when refused.
  bool save();

  QLabel* lblDjh;
  QDateEdit* tWxrq;  // 接修日期
  QLabel* lblAname;  // 录入员
  QLineEdit* tKhName;
  QPushButton* btnKh;
  QLineEdit* tLxr;
  QLineEdit* tTele;
  QLineEdit* tAddress;
  QComboBox* comSpmc;  // 维修产品
  QLineEdit* tGgxh;
  QDateEdit* tGmrq;  // 购买日期
  QComboBox* comBxlx;
  QComboBox* comWxlx;
  QComboBox* comGdlx;
  QLineEdit* tBxqx;
  QSpinBox* tWxcs;
  QComboBox* comWxry;
  QLineEdit* tCppz;
  QComboBox* comSjfj;
  QComboBox* comGzms;
  QComboBox* comWxqk;
  QLineEdit* tNote;
  QDoubleSpinBox* tPjfy;
  QDoubleSpinBox* tWxfy;
  QDoubleSpinBox* tHjfy;
  QDoubleSpinBox* tSfje;
  QComboBox* comUser;  // 接件员
  QComboBox* comCk;    // 配件仓库
  QLabel* lblYhzh;
  QComboBox* comYhzh;  // 收款账户
  QPushButton* btnSave;
  QPushButton* btnExit;
  queries::PartyPicker* khPanel;

 protected:
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  void fillLists();
  void startNew();
  void startEdit();
  void takeCustomer(const QString& customerSn);
  void feesChanged();
  void dateChanged();

  qint64 editedId_ = 0;
  QString editedNumber_;
};

QUI_FORM_INSTANCE(TF_Wxgl_Add2, F_Wxgl_Add2)
