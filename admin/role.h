#pragma once
// The role list 角色管理.
#include "platform/ui/forminstance.h"
#include "platform/ui/masterlist.h"

// Opens the data module's Q_Role: every role in id order.
void openRoleQuery();

class TF_Role : public qui::MasterListForm {
  Q_OBJECT
 public:
  explicit TF_Role(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  void formClose() override;
  void onAdd() override;
  void onModify() override;
  void onDelete() override;

 private:
  void runEditor(const QString& mode);
};

QUI_FORM_INSTANCE(TF_Role, F_Role)
