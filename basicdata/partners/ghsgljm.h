#pragma once
// The short-code dialog 修改简码 of the customer and supplier lists: "保存(F5)" sets passDjh to
// "1" for the caller, which then stores code().
#include "basicdata/formparts.h"
#include "platform/ui/forminstance.h"

class QLabel;
class QLineEdit;

class TF_Ghsgl_Jm : public FieldDialog {
  Q_OBJECT
 public:
  explicit TF_Ghsgl_Jm(QWidget* parent = nullptr);
  void setParty(const QString& name, const QString& code);
  QString code() const;

 protected:
  bool saveValue() override;

 private:
  QLabel* lName_;
  QLineEdit* tjm_;
};

QUI_FORM_INSTANCE(TF_Ghsgl_Jm, F_Ghsgl_Jm)
