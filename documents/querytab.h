#pragma once
// The query tab of a document form and of the query forms (进退货查询 …): the period with its
// quick-pick menu, the list kinds (单据表, 汇总表, 明细表), the list and the rows under its
// current row, export, list print and un-audit of one or all listed documents. The frame lays
// it out and wires the period, export, print, view, "高级查询" and un-audit; the member runs
// the queries through the hooks, adds its filter fields and its own buttons through the
// tab's own calls, and says per list kind what its list print holds.
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "core/posting/verdict.h"
#include "coreui/listprint.h"
#include "queries/searchterms.h"

class QChartView;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace qui {
class DataGrid;
}

namespace docs {

// The list kinds of the tab; Chart is the chart page a member may add (addChartView).
enum class QueryList { Documents, Summary, Detail, Chart };

// What "打印" prints for a list kind: the grid's list under the title with these total lines
// (none: the row "合计" of the footer's sums), or a layout of report/ over the list's rows.
struct QueryListPrint {
  QString title{};
  QList<coreui::ListTotalLine> totals{};
  QString layoutFile{};
  QStringList columns{};  // the list's columns printed, in this order; empty: those shown
};
class DocumentService;

class QueryTab : public QWidget {
  Q_OBJECT
 public:
  QueryTab(const QString& listTitle, QWidget* parent = nullptr);

  // The member's query of the checked list kind over tdate1 … tdate2 (F2, "查询(F2)").
  std::function<void()> search;
  // Entering the tab, before its search: what the member resets (its own filters).
  std::function<void()> entering;
  // The current row of the list moved (the member refreshes the lower list).
  std::function<void()> currentChanged;
  // Previews the saved document of that number: "查看单据" and a double-click in either list,
  // on the number of commandNumber().
  std::function<void(const QString& docNo)> viewDocument;
  // Print of the shown kind; unset, the shown kind's QueryListPrint.
  std::function<void()> print;
  // The refusal of "取消审核" outside "单据表"; a member may give its own wording.
  QString unauditOutsideListText = QStringLiteral("取消审核操作只能在“单据表”进行。");

  // Period of this month, document list checked, query run: what entering the tab does.
  void enter();
  void runSearch();
  // The period as the lists compare it: from "yyyy-MM-dd" to "yyyy-MM-dd 23:59:59".
  queries::PeriodBounds bounds() const;
  QString fromDate() const;
  QString toDate() const;
  QString toDateEnd() const;
  // The trimmed text of the search field.
  QString key() const;
  // Descending order chosen in comSort ("倒序"), and the audit date chosen in comRq.
  bool descending() const;
  bool byAuditDate() const;

  // Shows the search field with its caption, the order and date-column choices, and
  // "全部取消".
  void showKeyField(const QString& caption);
  void showOrderChoices();
  void showUnauditAll();
  // Where members add their buttons: before "打印" in the command row.
  void addCommand(QPushButton* button);
  // A filter field of the member's own (a warehouse box, a search key) with its caption,
  // before "查询(F2)"; Enter in a line field runs the query.
  void addFilterField(const QString& caption, QWidget* field, int stretch = 0);
  // "高级查询" (btn_Cx): shown once the member gives its filter dialog's run, which applies
  // what the dialog confirmed and queries.
  void setAdvancedSearch(std::function<void()> run);
  // The list print of a kind (default: the grid's list under the tab's title).
  void setListPrint(QueryList list, QueryListPrint print);
  // A fourth choice after "明细表" that shows the member's chart page in place of the lists
  // (their rows stay behind it, out of reach of the commands: no number is current there).
  // While it is checked "打印" prints the chart and "导出" saves it as a picture under the
  // proposed name. The choice runs the search as the others do.
  QRadioButton* addChartView(const QString& caption, QWidget* page, QChartView* chart, const QString& pictureName);
  // The list kind checked.
  QueryList shownList() const;
  // The value of the column in the list's current row; null on an empty list.
  QVariant currentValue(const QString& column) const;
  // "打印" as the tab runs it without a print hook.
  void printShownList();

  // The number column of the list (default "djh") and the document number of its current
  // row, else empty.
  void setNumberColumn(const QString& column) { numberColumn_ = column; }
  QString currentNumber() const;
  // The number column of the lower list under "汇总表" (default "gl_djh").
  void setLowerNumberColumn(const QString& column) { lowerNumberColumn_ = column; }
  // The document the commands work on: the current document ("单据表"), the summary's lower
  // list's current row ("汇总表") or the detail row ("明细表"); empty on an empty list.
  QString commandNumber() const;
  // Previews commandNumber() through viewDocument.
  void viewCommandDocument();
  // Every number the list holds, in its order.
  QStringList listedNumbers() const;
  // The kinds whose documents the list holds, by their services: "取消审核" and "全部取消"
  // un-audit a number through the service whose kind's prefix it bears, and the operator
  // answers its questions and sees its refusals.
  void addUnauditKind(DocumentService& service);
  // The same through an un-audit routine of the engine for the numbers with that prefix.
  void addUnauditRoutine(const QString& prefix,
                         std::function<posting::Verdict(const QString&, const posting::Consent&)> routine);
  // "全部取消" shows each refusal and goes on; a tab may pass them over in silence instead.
  bool walkShowsRefusals = true;
  // "取消审核" on the current row and "全部取消" over every listed number (with the operator's
  // Yes given for each document); the list is read again after them.
  void unauditCurrent();
  void unauditAll();
  // The lower list's caption after "单据详细信息：" ("" clears it).
  void setLinesCaption(const QString& text);
  // The heading before that caption, in place of "单据详细信息：".
  void setLinesHeading(const QString& text);
  // The export menu's two items (list, lower list) for the shown kind; an empty text for
  // the lower list exports the list at once.
  void setExportChoices(const QString& listItem, const QString& linesItem);
  void exportList();
  void exportLines();

  QDateEdit* tdate1;
  QDateEdit* tdate2;
  QLabel* keyLabel;
  QLineEdit* tchkKey;
  QPushButton* btnSearch2;
  QRadioButton* rDjb;
  QRadioButton* rHzb;
  QRadioButton* rMxb;
  QRadioButton* rChart = nullptr;  // the chart page's choice, when the member has one
  QLabel* sortLabel;
  QComboBox* comSort;
  QLabel* dateColumnLabel;
  QComboBox* comRq;
  qui::DataGrid* cxGrid2;  // the checked kind's list
  QLabel* linesLabel;
  qui::DataGrid* cxGrid3;  // lines of its current row
  QPushButton* btn_ChaKan;
  QPushButton* btn_Cx;  // "高级查询"
  QPushButton* btn_UnChk;
  QPushButton* btn_UnChkAll;
  QPushButton* btn_Export;
  QMenu* exportMenu;
  QPushButton* btn_Prin3;
  QPushButton* btn_Exit;

 protected:
  // The lower list follows the form's height (documents/lowerpanel.h).
  void resizeEvent(QResizeEvent* event) override;

 private:
  posting::Verdict unauditNumber(const QString& number, posting::Consent given = {}, bool showRefusal = true);
  void showChartPage(bool shown);
  void placeViews();

  struct UnauditKind {
    QString prefix;
    std::function<posting::Verdict(const QString&, const posting::Consent&)> unaudit;
  };
  QList<UnauditKind> unauditKinds_;
  QString listTitle_;
  QString numberColumn_ = QStringLiteral("djh");
  QString lowerNumberColumn_ = QStringLiteral("gl_djh");
  std::function<void()> advancedSearch_;
  QueryListPrint listPrints_[4];
  QString linesTitle_;
  QHBoxLayout* commands_;
  QHBoxLayout* linesRow_ = nullptr;
  QHBoxLayout* filterRow_ = nullptr;
  QWidget* views_ = nullptr;         // the view choices rDjb … rChart
  QHBoxLayout* viewsRow_ = nullptr;  // their row when the filter row has no room
  QLabel* linesCaption_ = nullptr;
  bool orderChoices_ = false;
  QWidget* chartPage_ = nullptr;
  QChartView* chart_ = nullptr;
  QString pictureName_;
  QAction* exportListAction_;
  QAction* exportLinesAction_;
};

}  // namespace docs
