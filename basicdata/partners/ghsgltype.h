#pragma once
// Supplier types (基本资料设置 / 供货商类型设置): suppliers hold their type by name (gt_name),
// so a renamed type is not carried into them. "退出" hands the current type back to the
// supplier dialog that opened the list; Esc closes without.
#include "basicdata/partners/zonelistbase.h"
#include "platform/ui/forminstance.h"

class TF_Ghsgl_Type : public NamedRowListForm {
  Q_OBJECT
 public:
  explicit TF_Ghsgl_Type(QWidget* parent = nullptr);
  void btnExitClick();

 protected:
  void formActivate() override;
};

QUI_FORM_INSTANCE(TF_Ghsgl_Type, F_Ghsgl_Type)
