#pragma once
// What the two-tab windows of finance (the cash and bank journal, expenses and income) share:
// a tab's page with its own filter row, the command row that holds only the shown tab's
// commands, the statistics tab's choice of its detail or its totals, the pending list reopened
// on its row, and the print of the list shown.
#include <QVariantMap>
#include <functional>

#include "platform/ui/builders.h"

class QObject;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;
namespace qdb {
class Query;
}
namespace queries {
class QueryFrame;
}

namespace finance {

struct FilterPage {
  QVBoxLayout* layout;  // the page's, for its grids
  qui::PeriodPicker period;
  QPushButton* search;
};

// The page "cxTab<n>" of the frame with its filter row: "日期：" (tdate<n>1 … tdate<n>2 with
// the quick-pick btnMenu<n>), the parts `ownParts` adds to the frame's filter row meanwhile,
// and "查询(F2)" (btnSearch<n>).
FilterPage addFilterPage(queries::QueryFrame& frame, int tab, const std::function<void()>& ownParts);

// Hides the commands of the tab not shown before showing the shown tab's, so the row never
// holds both and never widens the window.
void showTabCommands(const QList<QPushButton*>& shown, const QList<QPushButton*>& hidden);

// "明细表" (rbMx) and "汇总表" (rbHz) over a stack of the detail and the totals grid, added to
// the page's layout; a click runs `chosen`, which shows the chosen grid.
struct DetailOrTotals {
  QRadioButton* detail;
  QRadioButton* totals;
  QStackedWidget* views;
};
DetailOrTotals addDetailOrTotals(QVBoxLayout* layout, qui::DataGrid* detail, qui::DataGrid* totals, QObject* context,
                                 const std::function<void()>& chosen);

// Runs the list's last statement again with the same row current (the last when fewer); false
// when it never ran.
bool reopenAtRow(qdb::Query& list, qui::DataGrid* grid);

// A list's layout under report/ over its rows, with the tab's period as date1 and date2.
struct ListPrint {
  QString layout;
  qdb::Query* rows;
};
void previewList(const ListPrint& print, const qui::PeriodPicker& period, QWidget* parent);

}  // namespace finance
