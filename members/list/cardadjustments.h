#pragma once
// The member list's dialogs that change one field group of its current member, each shown
// modally on the list's row and closed after its write: the card change TF_Hygl_Hk
// "会员换卡" (a new card number and password), the password TF_Hygl_Pwd "修改会员密码", the
// points TF_Hygl_Jf "修改会员积分" and the consumption TF_Hygl_Je "修改会员消费金额" moved by
// a signed amount. Their writes are members/list/cardchanges.
#include "members/list/listmember.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

// The frame of the four: the member's labels filled from the list on each showing, the
// buttons "确定(F5)" and "退出(Esc)".
class MemberChangeDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  QPushButton* btnOK;
  QPushButton* btnExit;

 protected:
  MemberChangeDialog(const QString& formName, const QString& caption, QWidget* parent);
  // The member labels of the dialog, (caption, value column) in order; built into the group.
  void addMemberGroup(const QString& title, const QList<QPair<QString, QString>>& rows);
  // The buttons at the foot of the page.
  void addButtons();
  // The page of a signed adjustment: the member's card group with the value it moves, the
  // input row, the hint, the buttons.
  void addAdjustment(const QPair<QString, QString>& shown, const QPair<QString, QWidget*>& input, const QString& hint);
  QVBoxLayout* page() const { return page_; }
  const members::ListMember& member() const { return member_; }

  // The dialog's own reset on each showing, after the labels are filled.
  virtual void clearInput() = 0;
  virtual void confirmChange() = 0;
  void formActivate() override;

 private:
  QString columnText(const QString& column) const;

  QVBoxLayout* page_;
  QList<QPair<QLabel*, QString>> labels_;
  members::ListMember member_;
};

class TF_Hygl_Hk : public MemberChangeDialog {
  Q_OBJECT
 public:
  explicit TF_Hygl_Hk(QWidget* parent = nullptr);
  QLineEdit* tbh;
  QLineEdit* toldmm;
  QLineEdit* tmm;
  QLineEdit* tmm1;

 protected:
  void clearInput() override;
  void confirmChange() override;
};

class TF_Hygl_Pwd : public MemberChangeDialog {
  Q_OBJECT
 public:
  explicit TF_Hygl_Pwd(QWidget* parent = nullptr);
  QLineEdit* hy_mm;
  QLineEdit* hy_mm1;

 protected:
  void clearInput() override;
  void confirmChange() override;
};

class TF_Hygl_Jf : public MemberChangeDialog {
  Q_OBJECT
 public:
  explicit TF_Hygl_Jf(QWidget* parent = nullptr);
  QSpinBox* tjf;

 protected:
  void clearInput() override;
  void confirmChange() override;
};

class TF_Hygl_Je : public MemberChangeDialog {
  Q_OBJECT
 public:
  explicit TF_Hygl_Je(QWidget* parent = nullptr);
  QDoubleSpinBox* tjf;

 protected:
  void clearInput() override;
  void confirmChange() override;
};

QUI_FORM_INSTANCE(TF_Hygl_Hk, F_Hygl_Hk)
QUI_FORM_INSTANCE(TF_Hygl_Pwd, F_Hygl_Pwd)
QUI_FORM_INSTANCE(TF_Hygl_Jf, F_Hygl_Jf)
QUI_FORM_INSTANCE(TF_Hygl_Je, F_Hygl_Je)
