#pragma once
// The add and modify dialogs of an operator. Both work on the data module's Q_Admin.
#include "platform/ui/forminstance.h"
#include "platform/ui/recorddialog.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

// The fields shared by both dialogs and their common checks.
class OperatorDialog : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit OperatorDialog(const QString& caption, QWidget* parent = nullptr);

 protected:
  // Fills the role list with every role in id order, each item keyed by its r_sn.
  void fillRoles();
  // The trimmed name mapped through safeName.
  QString mappedName() const;
  double amount() const;
  // Empty name, differing passwords, a role the current operator may not give: shows the
  // refusal and returns false.
  bool checkEntries();
  // True when an operator other than the one of that id (0: none excluded) has the name.
  static bool nameTaken(const QString& name, qint64 exceptId);

  QLineEdit* tname_;
  QComboBox* comRole_;
  QLineEdit* tpwd_;
  QLineEdit* tpwd1_;
  QDoubleSpinBox* tzreoje_;
};

class TF_Admin_Add : public OperatorDialog {
  Q_OBJECT
 public:
  explicit TF_Admin_Add(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;
};

class TF_Admin_Modi : public OperatorDialog {
  Q_OBJECT
 public:
  explicit TF_Admin_Modi(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  qint64 id_ = 0;
  QString sn_;
  QString oldName_;
  QString roleSn_;
};

// The number of a new operator: never one an operator had before, deleted ones included, so
// that nobody inherits the warehouses another was let into. In the insert's transaction.
QString nextOperatorSn();
// Replaces the item oldName by newName in every warehouse's operator-name list.
void renameOperatorInWarehouses(const QString& oldName, const QString& newName);

QUI_FORM_INSTANCE(TF_Admin_Add, F_Admin_Add)
QUI_FORM_INSTANCE(TF_Admin_Modi, F_Admin_Modi)
