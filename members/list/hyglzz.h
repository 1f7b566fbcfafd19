#pragma once
// The transfer between cards from the member list's current member: the password prompt
// TF_Hygl_Zz "输入密码" (openMode "1" when the card's password was given) and the transfer
// TF_Hygl_Zz2 "会员转账", which picks the receiving card from the candidate list Q_hyplxf and
// the amount, all or part of the card's stored value, and books it through
// members/list/cardtransfer.
#include "members/list/listmember.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace qui {
class DataGrid;
}

class TF_Hygl_Zz : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Hygl_Zz(QWidget* parent = nullptr);

  QLabel* hy_bh;
  QLabel* hy_name;
  QLineEdit* tmm;
  QPushButton* btnOK;
  QPushButton* btnExit;

  void btnOKClick();

 protected:
  void formActivate() override;

 private:
  QString memberSn_;
};

class TF_Hygl_Zz2 : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Hygl_Zz2(QWidget* parent = nullptr);

  // The giving card.
  QLabel* hy_bh;
  QLabel* hy_name;
  QLabel* hy_zhje;
  QLabel* hy_zje;
  QLineEdit* tbh;
  QPushButton* btnCx;
  QRadioButton* rAll;
  QRadioButton* rBfje;
  QDoubleSpinBox* tje;
  // The receiving card.
  QLabel* bh;
  QLabel* name;
  QLabel* zhje;
  QLabel* zje;
  QFrame* RzPanel_Hy;
  qui::DataGrid* cxGrid;
  QPushButton* btnOK;
  QPushButton* btnExit2;
  QPushButton* btnSave;
  QPushButton* btnExit;

  void btnSaveClick();
  // Takes the candidate list's current row as the receiving member.
  void takeCurrent();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  void filterCandidates();
  void amountChoiceChanged();

  members::ListMember giving_;
};

QUI_FORM_INSTANCE(TF_Hygl_Zz, F_Hygl_Zz)
QUI_FORM_INSTANCE(TF_Hygl_Zz2, F_Hygl_Zz2)
