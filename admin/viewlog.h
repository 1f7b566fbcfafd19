#pragma once
// The operation log viewer (TF_ViewLog): the log by period and text, and its clearing.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
namespace qui {
class DataGrid;
}

class TF_ViewLog : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_ViewLog(QWidget* parent = nullptr);
  void btnSearch1Click();
  void btn_DeleClick();

 protected:
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  QDateEdit* tdate11_;
  QDateEdit* tdate12_;
  QLineEdit* tname_;
  qui::DataGrid* grid_;
  QPushButton* btnDele_;
};

QUI_FORM_INSTANCE(TF_ViewLog, F_ViewLog)
