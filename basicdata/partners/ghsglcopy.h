#pragma once
// 复制客户资料到供货商信息: a customer in use becomes a new supplier with its data as stored.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QLineEdit;

namespace qui {
class DataGrid;
}

// Opens Q_Khxx on the customers in use the operator may see, narrowed by the text.
void openCopyableCustomers(const QString& filter = {});

class TF_Ghsgl_Copy : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Ghsgl_Copy(QWidget* parent = nullptr);
  qui::DataGrid* grid() const { return grid_; }
  // Copies the current customer; false when refused.
  bool copyCurrent();
  void btnOKClick();

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  QLineEdit* tSearch_;
  qui::DataGrid* grid_;
};

QUI_FORM_INSTANCE(TF_Ghsgl_Copy, F_Ghsgl_Copy)
