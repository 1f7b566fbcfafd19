#pragma once
// The dialogs of the account list: 增加银行账户 (TF_Yhzh_Add), 修改银行账户 (TF_Yhzh_Modi) on the
// list's current account, its opening amount hidden once the account has movements, and
// 期初金额 (TF_Yhzh_Qcjz), the current account's opening amount. "保存(F5)" / "确定(F5)" save,
// "退出(Esc)" closes without saving.
#include "platform/ui/forminstance.h"
#include "platform/ui/recorddialog.h"

class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace finance {

// A column of the account list's current row.
QString currentAccount(const QString& column);

// The type, name and remark fields the add and modify dialogs share.
class AccountDialog : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit AccountDialog(const QString& caption, QWidget* parent = nullptr);

  QLineEdit* tType;
  QLineEdit* tName;
  QDoubleSpinBox* tje;
  QLineEdit* tNote;

 protected:
  // Shows the refusal and keeps the dialog open.
  static bool refused(const QString& text);
};

}  // namespace finance

class TF_Yhzh_Add : public finance::AccountDialog {
  Q_OBJECT
 public:
  explicit TF_Yhzh_Add(QWidget* parent = nullptr);
  // The number of the account the last showing added; empty when it was closed unsaved.
  const QString& savedSn() const { return savedSn_; }

  QDateEdit* tdate;

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  QString savedSn_;
};

class TF_Yhzh_Modi : public finance::AccountDialog {
  Q_OBJECT
 public:
  explicit TF_Yhzh_Modi(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  QString sn_;
  bool openingShown_ = true;
};

class TF_Yhzh_Qcjz : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit TF_Yhzh_Qcjz(QWidget* parent = nullptr);

  QLabel* lblName;
  QDoubleSpinBox* tje;

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  QString sn_;
};

QUI_FORM_INSTANCE(TF_Yhzh_Add, F_Yhzh_Add)
QUI_FORM_INSTANCE(TF_Yhzh_Modi, F_Yhzh_Modi)
QUI_FORM_INSTANCE(TF_Yhzh_Qcjz, F_Yhzh_Qcjz)
