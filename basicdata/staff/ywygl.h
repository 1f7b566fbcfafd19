#pragma once
// Salesmen (业务员管理): for one staff member, the audited purchase and sales documents that
// name him as handler with their lines and his totals, his note and his dated log.
#include "platform/ui/baseform.h"
#include "platform/ui/forminstance.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QDateEdit;

namespace qui {
class DataGrid;
}

// Opens Q_User on the staff the operator may see, narrowed to those whose name, short code or
// number contains the text when one is given.
void openSalesmanPicker(const QString& text = {});
// Opens Q_Ywygl1 on the salesman's audited purchase receipts, purchase returns, sales and
// customer returns, in that order of kinds.
void openSalesmanDocuments(const QString& salesmanSn);
// Opens Q_Ywygl2 on the ledger lines of a document.
void openSalesmanDocumentLines(const QString& docNo);
// The purchase and sales totals of the documents Q_Ywygl1 shows, each net of its returns,
// written "#.##": no digits for zero, at most two decimals.
struct SalesmanTotals {
  QString purchase;
  QString sales;
};
SalesmanTotals salesmanTotals();
// Prints the document of that number as its kind prints it (CJ, CT, XS, XT); other numbers
// print nothing.
void printSalesmanDocument(const QString& docNo);

class TF_Ywygl : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit TF_Ywygl(QWidget* parent = nullptr);

  void btnGhs1OKClick();
  void searchYwy();
  void setYwyDetail();
  void getSumLabel();
  void btnChaKanClick();
  void btnSaveClick();
  void btnAddClick();
  void btnModiClick();
  void btnDeleClick();
  void showPicker(bool shown);
  void showLogPage();
  QMenu* performanceMenu() const { return PopupMenu_Yj; }

 protected:
  void formActivate() override;
  void formClose() override;
  bool formKeyDown(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void openLog();
  bool opening_ = false;  // set from the show until its activation has run
  void showStatistics(const QString& command);

  QLineEdit* tkey_;
  QLabel* labels_[6];  // u_name, u_duty, u_tele, u_address, cgje, xsje
  QTabWidget* cxPage_;
  qui::DataGrid* cxGrid11_;
  qui::DataGrid* cxGrid12_;
  qui::DataGrid* cxGrid21_;
  QPlainTextEdit* tnote_;
  QFrame* RzPanel_Ywy_;
  qui::DataGrid* pickerGrid_;
  QMenu* PopupMenu_Yj;
};

// The log dialogs 业务员日志: the date and text of one entry of the salesman in passDjh.
class SalesmanLogDialog : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit SalesmanLogDialog(QWidget* parent = nullptr);

 protected:
  // Stores the entry: the date as shown and the text already trimmed and made safe.
  virtual void store(const QString& date, const QString& note) = 0;
  void btnOKClick();

  QDateEdit* tdate;
  QPlainTextEdit* tnote;
};

class TF_Ywyrz_Add : public SalesmanLogDialog {
  Q_OBJECT
 public:
  explicit TF_Ywyrz_Add(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  void store(const QString& date, const QString& note) override;
};

class TF_Ywyrz_Modi : public SalesmanLogDialog {
  Q_OBJECT
 public:
  explicit TF_Ywyrz_Modi(QWidget* parent = nullptr);

 protected:
  void formActivate() override;
  void store(const QString& date, const QString& note) override;
};

QUI_FORM_INSTANCE(TF_Ywygl, F_Ywygl)
QUI_FORM_INSTANCE(TF_Ywyrz_Add, F_Ywyrz_Add)
QUI_FORM_INSTANCE(TF_Ywyrz_Modi, F_Ywyrz_Modi)
