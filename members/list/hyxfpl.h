#pragma once
// The batch top-up TF_Hyxf_pl "批量续费": every ticked member of the list is topped up with
// the same amount paid in cash (members::batchTopUp), without the payment window. The ticks
// are the members' hy_chk, cleared each time the dialog opens.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
namespace qui {
class DataGrid;
}

class TF_Hyxf_pl : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Hyxf_pl(QWidget* parent = nullptr);

  qui::DataGrid* cxGrid;
  QCheckBox* chkAll;
  QDoubleSpinBox* tje;
  QLineEdit* tnote;
  QPushButton* btnOK;
  QPushButton* btnExit;

  void btnOKClick();
  // Ticks or clears the current member.
  void toggleCurrent();

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  void reopen();
  void tickAll(bool ticked);
};

QUI_FORM_INSTANCE(TF_Hyxf_pl, F_Hyxf_pl)
