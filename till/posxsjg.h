#pragma once
// The recall dialog TF_Posxs_Jg "解挂": the suspended sales of a period, found by member
// name or number, with the lines of the chosen one; F5 recalls it into the till window, F3
// deletes it, the print menu lists the period's suspended sales or their lines.
// This file also hands the till window its suspend and recall keys (posGD, posJG) and the
// purge at its start (purgeSuspendedSales).
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TF_PosMainForm;

namespace qui {
class DataGrid;
}

class TF_Posxs_Jg : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Posxs_Jg(QWidget* parent = nullptr);

  QPushButton* btnJg;
  QPushButton* btnDel;
  QPushButton* btnPrint;
  QPushButton* btnExit;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QLineEdit* tcx;
  QPushButton* btnSearch;
  qui::DataGrid* gridJg;
  QLabel* lDetail;
  qui::DataGrid* gridJg2;

  void FormActivate();
  void btnSearchClick();
  void showDetail();
  void btnJgClick();
  void btnDelClick();
  // "汇总表(&Y)" (false) or "明细表(&Z)" (true).
  void printList(bool lines);

 protected:
  void formActivate() override;
  bool formKeyDown(QKeyEvent* event) override;
  void formClose() override;

 private:
  QString currentSaleNo() const;
};

QUI_FORM_INSTANCE(TF_Posxs_Jg, F_Posxs_Jg)

namespace till {
// The suspend key: the open sale is put aside and a new one begins.
void posGD(TF_PosMainForm& till);
// The recall key: refused while the sale has lines, else the recall dialog.
void posJG(TF_PosMainForm& till);
}  // namespace till
