#pragma once
// The purchase invoice register 进货发票管理 (TF_Fpcg) and the sales invoice register
// 销售发票管理 (TF_Fpxs): one query-frame form over an InvoiceSide, with two pages.
// - Management (cxTab1): the pending rows — free entries waiting for their audit and document
//   rows excluded from invoicing — as a detail or a per-partner summary; free entries are
//   added for the picked partner, modified and deleted, rows audited one by one or all at once.
// - Statistics (cxTab2): the audited rows with each partner's opening line and running balance,
//   or the per-partner summary; a row is excluded, an invoice registered on a purchase receipt
//   or sale, its document viewed, the balances recomputed.
// The partner last taken in either page's picker is the side's hand-over (curGhsSn /
// passCustomerSn); a page's lists keep to it while its name box is not empty.
#include "accounts/invoiceside.h"
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"

class QAction;
class QLabel;
class QRadioButton;
class QTabWidget;
struct InvoiceRowView;

class TF_InvoiceRegister : public queries::QueryFrame {
  Q_OBJECT
 public:
  TF_InvoiceRegister(const InvoiceSide& side, QWidget* parent = nullptr);

  bool managementShown() const;
  void searchPending();
  void searchStatistics();

  void addClick();
  void modifyClick();
  void deleteClick();
  void auditAllClick();
  void auditItemClick();
  void excludeClick();
  void registerClick();
  void recomputeClick();
  void viewClick();

  QTabWidget* cxPage;
  QWidget* cxTab1;
  QWidget* cxTab2;

  // Management page.
  qui::PeriodPicker period2;
  QLineEdit* tkey21;
  QLineEdit* tkey22;
  queries::PartyPicker* picker2;
  QRadioButton* rMxb2;
  QRadioButton* rHzb2;
  QPushButton* btnSearch2;
  qui::DataGrid* cxGrid3View;  // pending detail (Q_Shdj)
  qui::DataGrid* cxGrid4View;  // pending summary (Q_GhsFP2)
  QPushButton* btn_Add;
  QPushButton* btn_Modi;
  QPushButton* btn_Dele;
  QPushButton* btn_Check;
  QAction* itemAudit;
  QAction* itemAdd;
  QAction* itemModify;
  QAction* itemDelete;
  QLabel* lblNote;

  // Statistics page.
  qui::PeriodPicker period1;
  QLineEdit* tName;  // "tkey" / "tKhName1"
  QLineEdit* tkey2;
  queries::PartyPicker* picker1;
  QRadioButton* rMxb;
  QRadioButton* rHzb;
  QPushButton* btnSearch1;
  qui::DataGrid* cxGrid1View;  // statistics detail (Q_GhsFP)
  qui::DataGrid* cxGrid2View;  // statistics summary (Q_GhsFP2)
  QPushButton* btn_UnChk;
  QPushButton* btn_Cxjs;
  QPushButton* btn_Xgjj;
  QPushButton* btn_ChaKan;
  QAction* itemExclude;

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  QWidget* buildManagementPage();
  QWidget* buildStatisticsPage();
  void enterPage();
  void showViews();
  void printPage();
  bool pendingDetailHasRow() const;
  bool statisticsDetailHasRow() const;
  bool isFreeEntry(const QString& docNo) const;
  InvoiceRowView pendingRow() const;
  InvoiceRowView statisticsRow() const;
  void reopenPending(const QString& docNo = {});
  void reopenStatistics(const QString& docNo = {});

  const InvoiceSide& side_;
};

class TF_Fpcg : public TF_InvoiceRegister {
  Q_OBJECT
 public:
  explicit TF_Fpcg(QWidget* parent = nullptr) : TF_InvoiceRegister(purchaseInvoices(), parent) {}
};
class TF_Fpxs : public TF_InvoiceRegister {
  Q_OBJECT
 public:
  explicit TF_Fpxs(QWidget* parent = nullptr) : TF_InvoiceRegister(salesInvoices(), parent) {}
};

QUI_FORM_INSTANCE(TF_Fpcg, F_Fpcg)
QUI_FORM_INSTANCE(TF_Fpxs, F_Fpxs)
