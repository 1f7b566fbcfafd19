#pragma once
// The export of this branch's data (数据导出): goods, stock rows, the sale and customer-return
// lines of a period and the branch row, one sheet each, in one .xlsx workbook.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "系统数据库" + the time stamp + ".xlsx".
QString branchWorkbookName();
// Writes the workbook of the sheets "1" to "5"; the documents count when the date part of
// their date lies between the two dates ("yyyy-MM-dd"), both included. `progress` gets the
// share done after each sheet. Throws ExcelError naming the file when it can't be written.
void writeBranchWorkbook(const QString& file, const QString& from, const QString& to,
                         const std::function<void(int percent)>& progress = {});

class TF_FdExport : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_FdExport(QWidget* parent = nullptr);

  void btnOK2Click();

 protected:
  void formActivate() override;

 private:
  QDateEdit* tdate1_;
  QDateEdit* tdate2_;
  QLabel* Ldcrq_;
  QLineEdit* tpath_;
  QProgressBar* progress_;
  QPushButton* ok_;
  QPushButton* browse_;
};

QUI_FORM_INSTANCE(TF_FdExport, F_FdExport)
