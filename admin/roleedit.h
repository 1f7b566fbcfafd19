#pragma once
// The role editor with its rights tree; openMode "add" adds a role, "modi" changes the
// current row of Q_Role.
#include "platform/ui/forminstance.h"
#include "platform/ui/recorddialog.h"

class QCheckBox;
class QLineEdit;

namespace qui {
class CheckTree;
}

class TF_Role_Add : public qui::RecordDialog {
  Q_OBJECT
 public:
  explicit TF_Role_Add(QWidget* parent = nullptr);

  qui::CheckTree* tree() const { return chkTree_; }
  void chkSeleClick();
  // Rebuilds the tree; in mode "modi" checks the rights of the current role.
  void setChkTree();
  // The rights strings the tree stands for, one per module in module order.
  QStringList rightsStrings() const;

 protected:
  void formActivate() override;
  bool saveValue() override;

 private:
  QLineEdit* tname_;
  qui::CheckTree* chkTree_;
  QCheckBox* chkSele_;
};

QUI_FORM_INSTANCE(TF_Role_Add, F_Role_Add)
