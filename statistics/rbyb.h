#pragma once
// The daily and monthly in and out reports: 入库日报月报 (TF_Rkrbyb), the purchase receipts and
// returns summed per supplier, goods and day or month, and 出库日报月报 (TF_Ckrbyb), the sales
// and customer returns per customer with their cost and gross profit. One form of two tabs
// (日报, 月报) serves both sides: each tab has its party box with the picker, a goods text and
// its search; under its summary grid the ledger rows behind the chosen summary row, and its
// print layout under report/.
#include <QString>

#include "platform/ui/forminstance.h"
#include "queries/queryframe.h"
#include "statistics/rbybqueries.h"

class QDateEdit;
class QLabel;
class QTabWidget;
class TF_DataModule;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

namespace statistics {

// A tab of a side: its caption, the data-module queries of its summary and of the rows under
// it, and its print layout.
struct InOutTabShape {
  QString caption;  // "入库日报"
  qdb::Query TF_DataModule::*summary;
  qdb::QueryModel TF_DataModule::*summaryModel;
  qdb::Query TF_DataModule::*detail;
  qdb::QueryModel TF_DataModule::*detailModel;
  QString layout;  // "rkrb.fr3"
};

// One side of the reports.
struct InOutSide {
  QString caption;  // "入库日报月报"
  const InOutLedger& ledger;
  bool customers;         // the party is the customer (else the supplier)
  QString partyCaption;   // "供货商名称："
  QString detailCaption;  // "当前供货商业务明细："
  InOutTabShape tabs[2];  // daily, monthly
};
const InOutSide& inboundSide();
const InOutSide& outboundSide();

class InOutReport : public queries::QueryFrame {
  Q_OBJECT
 public:
  enum Tab { Daily, Monthly };
  InOutReport(const InOutSide& side, QWidget* parent);

  // The search of the tab in view; each tab's summary and the rows under its chosen row.
  void runSearch();
  void searchTab(Tab tab);
  void showDetail(Tab tab);
  // The terms the tab searches with now.
  InOutTerms termsOf(Tab tab) const;

  // The widgets of a tab.
  struct TabWidgets {
    queries::PartyPicker* picker;
    QLineEdit* party;
    QLineEdit* goods;
    QPushButton* search;
    qui::DataGrid* summary;
    QLabel* partyName;
    QWidget* lower;
    qui::DataGrid* detail;
  };

  QTabWidget* cxPage;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  queries::MonthPicker months;
  TabWidgets tabs[2];

 protected:
  void formActivate() override;
  void formClose() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildTab(Tab tab);
  qdb::Query& summaryOf(Tab tab) const;
  qdb::Query& detailOf(Tab tab) const;
  Tab tabInView() const;
  void applyRights();
  void printView();

  const InOutSide& side_;
};

}  // namespace statistics

class TF_Rkrbyb : public statistics::InOutReport {
  Q_OBJECT
 public:
  explicit TF_Rkrbyb(QWidget* parent = nullptr);
};

class TF_Ckrbyb : public statistics::InOutReport {
  Q_OBJECT
 public:
  explicit TF_Ckrbyb(QWidget* parent = nullptr);
};

QUI_FORM_INSTANCE(TF_Rkrbyb, F_Rkrbyb)
QUI_FORM_INSTANCE(TF_Ckrbyb, F_Ckrbyb)
