#pragma once
// Salesman sales statistics 业务员销售统计 (TF_Ywyxstj). Its first page 业务员销售明细 lists what
// the sales staff sold in a period: the sales and customer returns with their gross profit and
// the current one's lines, the goods sold with the current goods' lines, and every line; its
// filter dialog 查询 narrows the documents and lines by warehouse, kind and customer until it is
// confirmed again. The page 业务员业绩统计 computes each salesman's commission in the period,
// summed per salesman and kind (汇总表, the operator's rows of jxc_jxchz) or line by line
// (明细表). The staff form opens it on one salesman (passValue).
#include "platform/ui/forminstance.h"
#include "statistics/commissionqueries.h"
#include "statistics/ledgerfilterdialog.h"
#include "statistics/salesmanstatistics.h"

class QRadioButton;

class TF_Ywyxstj_Cx : public statistics::LedgerFilterDialog {
  Q_OBJECT
 public:
  explicit TF_Ywyxstj_Cx(QWidget* parent = nullptr);
};

class TF_Ywyxstj : public statistics::SalesmanStatistics {
  Q_OBJECT
 public:
  explicit TF_Ywyxstj(QWidget* parent = nullptr);

  // The commission statistic of the chosen view.
  void runCommission();
  statistics::CommissionTerms commissionTerms() const;
  bool commissionShown() const;

  QTabWidget* cxPage;
  QDateEdit* tdate3;
  QDateEdit* tdate4;
  QComboBox* comUser1;
  QComboBox* comTcfs;
  QRadioButton* rBg;
  QRadioButton* rLr;
  QPushButton* btnSearch2;
  qui::DataGrid* cxGrid4;   // Q_Xstj5, the summary
  qui::DataGrid* cxGrid41;  // Q_Ckjth1, the detail

 protected:
  void formActivate() override;
  void formClose() override;
  void resizeEvent(QResizeEvent* event) override;
  void filterWithDialog() override;
  void pageChanged() override;
  void documentCommand() override;

 private:
  QWidget* buildCommissionPage();
  void enterOuterPage();
  void enterCommissionPage();
  void followView();
  void applyRights();
  void printView();
};

QUI_FORM_INSTANCE(TF_Ywyxstj_Cx, F_Ywyxstj_Cx)
QUI_FORM_INSTANCE(TF_Ywyxstj, F_Ywyxstj)
