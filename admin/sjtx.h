#pragma once
// The reminder window (TF_Sjtx, "今日事件提醒"): goods reminders due in a period, goods below
// their minimum stock, and customers who owe money.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
namespace qui {
class DataGrid;
}

class TF_Sjtx : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Sjtx(QWidget* parent = nullptr);
  void btnSearch1Click();  // receivables
  void btnSearch2Click();  // goods reminders
  void btnSearch3Click();  // stock alerts
  void addClick();
  void modifyClick();
  void deleteClick();
  // Takes the picker's current customer for the receivables.
  void pickCustomer();

 protected:
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent* event) override;

 private:
  QWidget* buildReminderPage();
  QWidget* buildStockPage();
  QWidget* buildReceivablesPage();
  void pageChanged(int index);
  void fillWarehouses();
  void filterCustomers(const QString& text);
  qui::DataGrid* shownGrid() const;
  void exportClick();
  void printClick();

  QTabWidget* pages_;
  QWidget* tabReminders_;
  QWidget* tabStock_;
  QWidget* tabReceivables_;
  QDateEdit* tdate21_;
  QDateEdit* tdate22_;
  QLineEdit* tname2_;
  qui::DataGrid* grid2_;
  QComboBox* comCk_;
  QLineEdit* tkey_;
  qui::DataGrid* grid3_;
  QLineEdit* tKhName_;
  qui::DataGrid* grid1_;
  QFrame* customerPanel_;
  qui::DataGrid* customerGrid_;
  QCheckBox* chkAll_;
  QLabel* sptx_;
  QLabel* kctx_;
  QLabel* qktx_;
  QCheckBox* chkTc_;
  QString customerSn_;  // the customer picked for the receivables, empty when none was picked
  bool fillingWarehouses_ = false;
};

QUI_FORM_INSTANCE(TF_Sjtx, F_Sjtx)
