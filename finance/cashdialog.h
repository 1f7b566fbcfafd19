#pragma once
// What the pay-in, pay-out and transfer dialogs share: the date, the account boxes (the
// account names of jxc_yhzh in id order), the amount (two decimals, the money format), the
// handler (the staff in service with a name, in id order), the remark, the red hint under
// the fields and "确定(F5)" / "退出(Esc)".
#include "platform/ui/baseform.h"

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace finance {

// An amount of two decimals and at most 10 characters; its money format is set when the form
// opens (setMoneyEditFormat), after the parameters are read.
QDoubleSpinBox* amountEdit(const QString& name);
// The amount as the box holds it (two decimals).
double amountOf(QDoubleSpinBox* edit);
// The handler box: the staff in service with a name (jxc_user), in id order, keyed by u_sn.
void fillHandlerBox(QComboBox* box);

class CashDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  // The account boxes after the date, each (caption, object name).
  CashDialog(const QString& caption, const QList<QPair<QString, QString>>& accountBoxes, const QString& hint,
             QWidget* parent = nullptr);

  // Runs the save as "确定(F5)" does; false keeps the dialog open.
  bool btnOKClick();

  QDateEdit* tdate;
  QDoubleSpinBox* tje;
  QComboBox* comUser;
  QLineEdit* tnote;
  QLabel* lblHint;
  QPushButton* btnOK;
  QPushButton* btnExit;

 protected:
  QComboBox* accountBox(int index) const { return accounts_.at(index); }
  // The row the buttons stand in, for a member's own buttons at its left.
  QHBoxLayout* buttonRow() const { return buttons_; }
  // A member's own field under its caption, in the row above the field `before`.
  void insertField(QWidget* before, const QString& caption, QWidget* field);
  // The caption in front of the field.
  void setCaption(QWidget* field, const QString& caption);
  // Fills the handler and account boxes and gives the amount its format.
  void fillBoxes();
  // Date today, amount 0, every box on its first item, no remark.
  void resetFields();
  QString dateText() const;
  // The amount as the box holds it (two decimals).
  double amount() const;
  bool handlerChosen() const;
  static QString chosenName(const QComboBox* box);

  virtual bool save() = 0;

 private:
  QFormLayout* fields_;
  QHBoxLayout* buttons_;
  QList<QComboBox*> accounts_;
};

}  // namespace finance
