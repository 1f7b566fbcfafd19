#pragma once
// The window of a money list with two tabs, a member of the query frame: the pending tab lists
// the rows awaiting audit, the statistics tab the audited rows ("明细表") or their totals
// ("汇总表"). Each tab has its own filter row (its period, the member's own parts, "查询(F2)")
// and its own commands; only the shown tab's commands stand in the command row. The cash and
// bank journal and the expenses and income window are its members: each declares its lists,
// adds its commands and filter parts, and runs its statements.
#include "platform/ui/builders.h"
#include "queries/queryframe.h"
#include "queries/queryview.h"

class QRadioButton;
class QStackedWidget;
class QTabWidget;
namespace qdb {
class Query;
class QueryModel;
}  // namespace qdb

namespace finance {

struct MoneyList {
  qdb::Query* query;
  qdb::QueryModel* model;
  queries::QueryView view;  // its layoutName, when given, is the grid layout kept and loaded
  QString printLayout;      // under report/, printed with the tab's period as date1 and date2
};

struct MoneyLists {
  QString pendingTab, statisticsTab;  // the tabs' captions
  MoneyList pending, detail, totals;
};

class MoneyListWindow : public queries::QueryFrame {
  Q_OBJECT
 public:
  // The search of the shown tab's list.
  virtual void runPending() = 0;
  void runStatistics();

  QTabWidget* cxPage = nullptr;
  qui::PeriodPicker period1, period2;
  QPushButton* btnSearch1 = nullptr;
  QPushButton* btnSearch2 = nullptr;
  qui::DataGrid* cxGrid1 = nullptr;  // pending
  qui::DataGrid* cxGrid2 = nullptr;  // detail
  qui::DataGrid* cxGrid3 = nullptr;  // totals
  QRadioButton* rbMx = nullptr;
  QRadioButton* rbHz = nullptr;
  QStackedWidget* views = nullptr;

 protected:
  explicit MoneyListWindow(QWidget* parent = nullptr);

  // Builds both tabs, after the member's commands; ownFilters adds the member's filter parts
  // of the tab (1 or 2) to the frame's filter row between the period and "查询(F2)".
  void buildTabs(const MoneyLists& lists, const std::function<void(int tab)>& ownFilters);
  void setTabCommands(const QList<QPushButton*>& pending, const QList<QPushButton*>& statistics);
  // The commands and popup items that audit and un-audit, enabled on each opening only while
  // the operator holds the right.
  void setAuditRight(const QString& module, int right, const QList<QPushButton*>& commands,
                     const QList<QAction*>& items);

  virtual void runDetail() = 0;
  virtual void runTotals() = 0;
  // The member's own filters on opening, before the first search.
  virtual void resetFilters() {}

  // Opening: both periods this month, the lists' views applied again and their layouts loaded,
  // the member's filters reset, the statistics tab with the detail shown, the audit right
  // applied, and the detail searched.
  void formActivate() override;
  void formClose() override;

  // Runs the pending list's last statement again with the same row current (the last when
  // fewer); its search when it never ran.
  void reopenPending();
  bool detailShown() const;
  void printList();

  // True while the window sets its controls itself: changing tabs then searches nothing.
  bool settingControls_ = false;

 private:
  QVBoxLayout* addTabPage(int tab, const std::function<void(int tab)>& ownFilters);
  void enterTab(int index);
  void showView();

  MoneyLists lists_;
  QList<QPushButton*> pendingCommands_, statisticsCommands_;
  QString rightModule_;
  int right_ = 0;
  QList<QPushButton*> auditCommands_;
  QList<QAction*> auditItems_;
};

}  // namespace finance
