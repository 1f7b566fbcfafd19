#pragma once
// "新增还货" (TF_Khjhgl_Hh): lent goods coming back. Opened from the loan form's query tab on a
// whole loan (openParam "djb", its number in passDjh) or one loan line ("mxb", its id), it
// stages every line still out with the days lent, the rent due and the deposit to refund,
// lets a line be changed in TF_Khjhgl_Hh_Sele or dropped, and saves an audited return
// (posting::saveLoanReturn) that puts the goods back and books the rent as income.
#include "platform/db/query.h"
#include "platform/db/querymodel.h"
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"
#include "relations/returnstaging.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
namespace qui {
class DataGrid;
}

class TF_Khjhgl_Hh : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Khjhgl_Hh(QWidget* parent = nullptr);

  // The staged lines as the grid shows them.
  qdb::Query& stagedLines() { return lines_; }

  QDateEdit* tdate;
  QLabel* gldjh;
  QLabel* kh_name;
  QLabel* ck_name;
  QComboBox* comUser;
  QLineEdit* tnote;
  qui::DataGrid* cxGrid;
  QPushButton* btnModi;
  QPushButton* btnDel;
  QPushButton* btnPrin;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void formActivate() override;

 private:
  void openStaged();
  void dateChanged();
  void modifyLine();
  void deleteLine();
  void printStaged();
  void save();
  // The id of the staged line the grid's current row shows, else 0.
  qint64 currentLineId() const;

  qdb::Query lines_;
  qdb::QueryModel linesModel_;
  relations::ReturnedLoan loan_;
};

QUI_FORM_INSTANCE(TF_Khjhgl_Hh, F_Khjhgl_Hh)
