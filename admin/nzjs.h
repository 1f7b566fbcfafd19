/*
 * Declares the form that joins a cut-off date, its warning text and the list of past settlements
 * to one settle action.
 */
#pragma once
// Data settlement (TF_Nzjs): a backup first, then the settlement of admin/settlement.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
namespace qui {
class DataGrid;
}

class TF_Nzjs : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Nzjs(QWidget* parent = nullptr);
  void btnOKClick();

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  void refreshHint();
  void openList();

  QDateEdit* dateCg_;
  QLabel* ldate_;
  qui::DataGrid* grid_;
  // Disabled while btnOKClick() backs up and settles.
  QPushButton* btnOK_;
  QProgressBar* progress_;
};

QUI_FORM_INSTANCE(TF_Nzjs, F_Nzjs)
