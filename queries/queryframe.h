#pragma once
// The query frame: the form the list, ledger and statistics forms are views on. A row of
// commands ending in "导出", "打印" and "退出"; a filter row with the period and its
// quick-pick menu or the month pair, filter fields, party pickers, the goods-class box and
// "查询(F2)"; the body where the member puts its grids (from declarative views,
// queryview.h), detail panels and charts. The frame runs the member's search on F2, on a
// quick-pick and when a party or class is taken, but not while the form is being reset (the
// loading guard), exports and prints the current grid or chart, saves and loads the grid's
// layout, and gives Esc and F5 to an open picker first.
#include <QList>
#include <functional>

#include "platform/ui/baseform.h"
#include "platform/ui/builders.h"
#include "queries/classpicker.h"
#include "queries/partypicker.h"
#include "queries/searchterms.h"

class QChartView;
class QComboBox;
class QHBoxLayout;
class QMenu;
class QVBoxLayout;
namespace qui {
class DataGrid;
}

namespace queries {

class QueryFrame : public qui::BaseForm {
  Q_OBJECT
 public:
  explicit QueryFrame(QWidget* parent = nullptr);

  // The member's search over the current filters.
  std::function<void()> onSearch;
  // Print of the current view; the frame calls it only while the current grid shows rows
  // (whenever "打印" is pressed on a form that acts on empty views).
  // Unset, the current grid prints as a list under the list title (the form's caption unless
  // set), with the first period's dates (else the month pair's) as date1 and date2.
  std::function<void()> onPrint;
  void setListTitle(const QString& title) { listTitle_ = title; }
  // Export and print act on the current view even while it shows no rows (a report that
  // prints an empty period, a page of figures without a grid); by default they need rows.
  void setActsOnEmptyViews(bool on) { actsOnEmpty_ = on; }
  // Runs when a party picker takes a partner, before the search that follows.
  std::function<void(PartyPicker&)> onPartyPicked;

  // Runs the member's search unless the form is being reset.
  void search();
  // While one lives, search() does nothing: resetting dates, boxes and choices on opening
  // runs no search of its own; the member searches once at the end.
  class LoadingGuard {
   public:
    explicit LoadingGuard(QueryFrame& frame) : frame_(frame), was_(frame.loading_) { frame.loading_ = true; }
    ~LoadingGuard() { frame_.loading_ = was_; }

   private:
    QueryFrame& frame_;
    bool was_;
  };

  // Parts, added in the order they stand.
  QPushButton* addCommand(const QString& name, const QString& caption);
  qui::PeriodPicker addPeriod(const QString& caption, const QString& fromName, const QString& toName,
                              const QString& menuName);
  // The month pair of a monthly view: the two years and months under these names, "至"
  // between the bounds.
  MonthPicker addMonths(const QString& caption, const QStringList& names);
  QLineEdit* addFilterField(const QString& caption, const QString& name, int width = 120);
  // The read-only goods-class box with its tree panel; taking a class searches.
  ClassPicker* addClassField(const QString& caption, const QString& boxName);
  QComboBox* addChoice(const QString& caption, const QString& name);
  // A name box with the button that shows the picker of every partner.
  PartyPicker* addPartyField(const PartyList& list, const QString& caption, const QString& boxName,
                             const QString& buttonName);
  // Ends the filter row with "查询(F2)".
  void addSearchButton(const QString& name = QStringLiteral("btnSearch1"));
  // A command of the filter row after its "查询(F2)" ("高级查询", "今日统计(F3)").
  QPushButton* addFilterCommand(const QString& name, const QString& caption);
  QHBoxLayout* filterRow() const { return filters_; }
  // A page of the form's own (a tab's content) named `name`: its layout, whose first row is the
  // page's filter row, where parts go from now on until setFilterRow(nullptr).
  QVBoxLayout* beginFilteredPage(const QString& name);
  // Parts added from now on go into this row, a tab's own filter row, instead of the frame's;
  // nullptr gives them back to the frame's row.
  void setFilterRow(QHBoxLayout* row) { filters_ = row ? row : ownFilters_; }
  QVBoxLayout* body() const { return body_; }

  // The grid export and print act on; its layout name, when given, is the one the layout
  // item saves and the opening loads.
  void setCurrentGrid(qui::DataGrid* grid, const QString& layoutName = {});
  qui::DataGrid* currentGrid() const { return current_; }
  // A chart shown in place of the grid: while it is current "导出" saves it as a picture and
  // "打印" prints it. Setting a grid current again leaves the chart.
  void setCurrentChart(QChartView* chart, const QString& pictureName);
  // The grid's right-click menu with "定义列表布局(&B)" for the current grid's layout.
  QMenu* gridMenu(qui::DataGrid* grid);
  // Loads the saved layout of the current grid (on opening).
  void loadLayout();

  // "导出": the current grid into a workbook, only while it shows rows (or the chart) unless
  // the form acts on empty views.
  void exportCurrent();
  void printCurrent();
  // The current grid's list under the list title, with the first period's dates, else the
  // month pair's.
  void printGridList();

  // Runs a filter dialog ("_Cx"): true when it was confirmed (dialogFlag "1"), which the
  // frame clears again.
  static bool runFilterDialog(QDialog& dialog);

  QPushButton* btnSearch = nullptr;
  QPushButton* btn_Export;
  QPushButton* btn_Prin;
  QPushButton* btn_Exit;

 protected:
  bool formKeyDown(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void layoutItem();

  QHBoxLayout* commands_;
  QHBoxLayout* filters_;
  QHBoxLayout* ownFilters_;
  QVBoxLayout* body_;
  QList<PartyPicker*> pickers_;
  QList<ClassPicker*> classPickers_;
  QList<QPushButton*> searchButtons_;
  qui::DataGrid* current_ = nullptr;
  QChartView* chart_ = nullptr;
  QString pictureName_;
  QString layoutName_;
  QString listTitle_;
  qui::PeriodPicker period_{};
  MonthPicker months_{};
  bool loading_ = false;
  bool actsOnEmpty_ = false;
};

}  // namespace queries
