#pragma once
// Purchase-sales-stock statistics 进销存统计 (TF_Jxctj): every movement of the ledger in a
// period as a detail list (明细表) with its inbound, outbound and balance, or one line per goods
// with its opening balance, inbound, outbound and closing balance (汇总表) built through the
// operator's scratch rows. From the detail list a row's document is previewed, its audit taken
// back through its kind's un-audit routine, and the outbound cost sync opened. The stock query
// opens it on one goods (passGoodsSn, matched exactly) under a caption of its own.
#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"
#include "statistics/jxctjqueries.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QRadioButton;
class QStackedWidget;

class TF_Jxctj : public queries::QueryFrame {
  Q_OBJECT
 public:
  explicit TF_Jxctj(QWidget* parent = nullptr);

  // The shown list over the filters.
  void runSearch();
  // "查看单据": the current detail row's document in the preview.
  void viewDocument();
  // "取消审核": the current detail row's document back to pending.
  void unauditDocument();
  // "价格核对": the outbound cost sync.
  void syncCosts();
  // The terms the filters give now.
  statistics::MovementTerms currentTerms() const;

  QDateEdit* tdate1;
  QDateEdit* tdate2;
  queries::ClassPicker* classPicker;
  QLineEdit* tsplb;
  QLineEdit* tname;
  QCheckBox* chkJq;
  QComboBox* comCk;
  QRadioButton* rMxb;
  QRadioButton* rHzb;
  QCheckBox* chkBq;
  QCheckBox* chkCbj;
  QPushButton* btn_Ckdj;
  QPushButton* btn_UnChk;
  QPushButton* btn_Jghd;
  QStackedWidget* views;
  qui::DataGrid* cxGrid1;  // 明细表, Q_Jxcmx
  qui::DataGrid* cxGrid2;  // 汇总表, Q_Jxchz

 protected:
  void formActivate() override;
  void formClose() override;

 private:
  bool showsDetail() const;
  void showView();
  void applyRights();
  void printView();
};

QUI_FORM_INSTANCE(TF_Jxctj, F_Jxctj)
