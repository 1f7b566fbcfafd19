#pragma once
// What the salesman sales and purchase statistics share: a period, a staff list whose salesman
// (every one, or the one the staff form handed in passValue, by whole name) the statistics take,
// and three pages, each a grid of its own statement with, on some, the rows of its current
// row below (a document's lines, a goods' lines), the document of a row in the preview and the
// page printed through its layout under report/. A side (sales or purchases) is a descriptor of
// its pages; the filter dialog's rules, and which pages it narrows, stay with the form.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "core/datamodule.h"
#include "queries/queryframe.h"
#include "queries/queryview.h"
#include "queries/viewprint.h"
#include "statistics/salesmanqueries.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;

namespace statistics {

using QueryOf = qdb::Query TF_DataModule::*;
using ModelOf = qdb::QueryModel TF_DataModule::*;

// The rows below a page's grid, of its current row.
struct SalesmanLower {
  QString caption;  // "单据的详细信息："
  QString gridName;
  QueryOf rows;
  ModelOf model;
  queries::QueryView view;
  QString keyColumn;                                        // the page row's column the rows are of
  std::function<QString(const qdb::Query& current)> label;  // beside the caption
  std::function<QString(const SalesmanTerms&, const QString& key, QVariantMap&)> statement;
  QString documentColumn{};  // the number 查看单据 takes from these rows; empty: the page row's
  QString countCaption = QStringLiteral("记录数：");
  bool exportMenu = false;  // a right click offers "导出为Excel(&E)" of these rows
};

struct SalesmanPage {
  QString caption;
  QString gridName;
  QueryOf rows;
  ModelOf model;
  queries::QueryView view;
  std::function<QString(const SalesmanTerms&, QVariantMap&)> statement;
  QString documentColumn;  // the number 查看单据 previews; empty: none (or the lower rows')
  QString layout;          // its print under report/
  QString title;           // the print's title
  QString countCaption = QStringLiteral("记录数：");
  QString countNumberColumn{};  // the count apart from its caption, under this column
  std::optional<SalesmanLower> lower{};
  bool exportMenu = false;
};

struct SalesmanSide {
  QString periodCaption;  // "统计日期："
  QString staffCaption;   // "业务员："
  QString staffFlag;      // "u_xs": the staff flagged as salesmen
  QString staffAll;       // "所有员工"
  QString dialogCommand;  // "查询": the filter dialog
  QString goodsCaption;   // the goods box of the page that takes it; empty: none
  int goodsPage = -1;
  QList<SalesmanPage> pages;
  queries::DocumentView documents;
  bool titleAfterStaff = false;    // the print's title follows the staff list's text
  std::function<bool()> mayPrint;  // the figures the prints show are the operator's to see
};

// The lines of one document below the documents: goods, its cost on the sales side, price,
// quantity, amounts and tax, specification and colour.
queries::QueryView documentLinesView(bool purchases);
// A right click on the grid offers "导出为Excel(&E)" of its rows, while it has any.
void exportOnRightClick(qui::DataGrid* grid);

class SalesmanStatistics : public queries::QueryFrame {
  Q_OBJECT
 public:
  SalesmanStatistics(const SalesmanSide& side, QWidget* parent);

  // The statistic of the page in view, then the rows below its current row.
  void runStatistic();
  // The rows below the page's current row, and its label.
  void showLower();
  // "查看单据": the document of the current row of the page in view.
  void viewDocument();
  // The terms the next statistic takes.
  SalesmanTerms terms() const;
  int currentPage() const;

  QPushButton* btn_Cx;  // the filter dialog
  QPushButton* btn_Ckdj;
  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QComboBox* comUser;
  QLineEdit* tkey = nullptr;
  QTabWidget* pages;
  QList<qui::DataGrid*> grids;
  QList<qui::DataGrid*> lowerGrids;  // nullptr on a page without rows below
  QList<QLabel*> lowerLabels;

 protected:
  // The period row and the pages, for the form to place.
  QWidget* salesmanBlock() const { return block_; }
  // The opening's part: this month, the staff list with passValue's salesman chosen (else its
  // first item), the first page; run inside the form's loading guard.
  void openOnFirstPage();
  // The views again under the operator's rights, the print under its right.
  void applyViews();
  // The filter dialog's command, and what the form does when the page changes.
  virtual void filterWithDialog() = 0;
  virtual void pageChanged() {}
  // "查看单据" pressed: the document of the current row, unless the form shows something else.
  virtual void documentCommand() { viewDocument(); }
  void printPage();
  void fitLowerPanels(int formHeight);
  void closeQueries();

  // The filter dialog's terms (its salesman, warehouse, kind) and the partner picked in it.
  SalesmanTerms dialogTerms_;
  QString partnerSn_;

 private:
  void followPage();

  const SalesmanSide& side_;
  QWidget* block_;
  QLabel* goodsLabel_ = nullptr;
  QList<QWidget*> lowerPanels_;
};

}  // namespace statistics
