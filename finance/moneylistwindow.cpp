/*
 * Runs a two-tab list window whose statements a subclass supplies: it builds the tabs, decides
 * which of three lists is current and calls runPending, runDetail or runTotals for it. The
 * subclass has to call buildTabs, setTabCommands and setAuditRight before the first activation,
 * because formActivate works on the grids, buttons and rights they leave behind. The tab index (0
 * pending, 1 statistics) and rbHz are the state that searching, showing and printing consult.
 * While settingControls_ is true, a tab change updates the display without searching.
 */
#include "finance/moneylistwindow.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/rights.h"
#include "coreui/gridlayout.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"

using namespace Qt::StringLiterals;

namespace finance {

MoneyListWindow::MoneyListWindow(QWidget* parent) : queries::QueryFrame(parent) {
  // The lambda reads cxPage when a search runs, not here where it is still null, so buildTabs must
  // come before the first search.
  onSearch = [this] { cxPage->currentIndex() == 0 ? runPending() : runStatistics(); };
  onPrint = [this] { printList(); };
}

QVBoxLayout* MoneyListWindow::addTabPage(int tab, const std::function<void(int tab)>& ownFilters) {
  const QString n = QString::number(tab);
  QVBoxLayout* layout = beginFilteredPage(u"cxTab"_s + n);
  (tab == 1 ? period1 : period2) = addPeriod(u"日期："_s, u"tdate"_s + n + u"1"_s, u"tdate"_s + n + u"2"_s,
                                             u"btnMenu"_s + n);
  ownFilters(tab);
  // The frame keeps its newest search button in btnSearch; it is copied per tab below, before the
  // second tab's button replaces it.
  addSearchButton(u"btnSearch"_s + n);
  (tab == 1 ? btnSearch1 : btnSearch2) = btnSearch;
  // Detaches the frame from this page's row, so parts added later do not land in a finished tab.
  setFilterRow(nullptr);
  return layout;
}

void MoneyListWindow::buildTabs(const MoneyLists& lists, const std::function<void(int tab)>& ownFilters) {
  lists_ = lists;
  cxPage = qui::named(new QTabWidget, u"cxPage"_s);

  // Added first to become index 0, the value onSearch, enterTab, detailShown and printList test
  // for.
  QVBoxLayout* pending = addTabPage(1, ownFilters);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, lists.pending.model, lists.pending.view);
  pending->addWidget(cxGrid1, 1);
  cxPage->addTab(pending->parentWidget(), lists.pendingTab);

  QVBoxLayout* statistics = addTabPage(2, ownFilters);
  auto* choice = new QHBoxLayout;
  rbMx = qui::named(new QRadioButton(u"明细表"_s), u"rbMx"_s);
  rbHz = qui::named(new QRadioButton(u"汇总表"_s), u"rbHz"_s);
  choice->addWidget(rbMx);
  choice->addWidget(rbHz);
  choice->addStretch();
  statistics->addLayout(choice);
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, lists.detail.model, lists.detail.view);
  cxGrid3 = queries::viewGrid(u"cxGrid3"_s, lists.totals.model, lists.totals.view);
  views = new QStackedWidget;
  views->addWidget(cxGrid2);
  views->addWidget(cxGrid3);
  statistics->addWidget(views, 1);
  cxPage->addTab(statistics->parentWidget(), lists.statisticsTab);
  body()->addWidget(cxPage, 1);

  // clicked answers the operator alone; the setChecked in formActivate does not emit it and so
  // starts no extra search.
  for (QRadioButton* button : {rbMx, rbHz})
    connect(button, &QRadioButton::clicked, this, [this] {
      showView();
      runStatistics();
    });
  // Connected last, because QTabWidget already emits currentChanged when its first tab is added,
  // and enterTab needs both tabs' grids and buttons.
  connect(cxPage, &QTabWidget::currentChanged, this, &MoneyListWindow::enterTab);
}

void MoneyListWindow::setTabCommands(const QList<QPushButton*>& pending, const QList<QPushButton*>& statistics) {
  pendingCommands_ = pending;
  statisticsCommands_ = statistics;
  // The window opens on the statistics tab: only its commands count in the room it needs.
  for (QPushButton* b : pendingCommands_) b->hide();
}

void MoneyListWindow::setAuditRight(const QString& module, int right, const QList<QPushButton*>& commands,
                                    const QList<QAction*>& items) {
  rightModule_ = module;
  right_ = right;
  auditCommands_ = commands;
  auditItems_ = items;
}

void MoneyListWindow::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    settingControls_ = true;
    queries::setThisMonth(period1.from, period1.to);
    queries::setThisMonth(period2.from, period2.to);
    for (const auto& [grid, list] : {std::pair{cxGrid1, &lists_.pending}, std::pair{cxGrid2, &lists_.detail},
                                     std::pair{cxGrid3, &lists_.totals}}) {
      queries::applyView(*grid, list->view);
      if (!list->view.layoutName.isEmpty()) loadGridLayout(list->view.layoutName, grid);
    }
    // Filters are reset before the final runStatistics reads them, and under settingControls_, so
    // the subclass may change controls freely.
    resetFilters();
    cxPage->setCurrentIndex(1);
    rbMx->setChecked(true);
    const bool mayAudit = checkRight(rightModule_, right_);
    for (QPushButton* b : auditCommands_) b->setEnabled(mayAudit);
    for (QAction* a : auditItems_) a->setEnabled(mayAudit);
    // Called directly because setCurrentIndex emits nothing when the statistics tab is already
    // current. The flag is still set, so this arranges commands and grid without searching, and
    // the one search follows at the end.
    enterTab(1);
    settingControls_ = false;
  }
  runStatistics();
}

void MoneyListWindow::formClose() {
  for (qdb::Query* q : {lists_.pending.query, lists_.detail.query, lists_.totals.query}) q->close();
}

void MoneyListWindow::enterTab(int index) {
  const bool pending = index == 0;
  // Hidden first: the row never holds both tabs' commands, which would widen the window.
  for (QPushButton* b : pending ? statisticsCommands_ : pendingCommands_) b->hide();
  for (QPushButton* b : pending ? pendingCommands_ : statisticsCommands_) b->show();
  // The frame's search button follows the shown tab.
  btnSearch = pending ? btnSearch1 : btnSearch2;
  if (pending)
    setCurrentGrid(cxGrid1, lists_.pending.view.layoutName);
  else
    showView();
  if (!settingControls_) search();
}

void MoneyListWindow::showView() {
  // Tests rbHz rather than rbMx, as runStatistics does, so with neither button checked both the
  // grid and the search fall to the detail.
  const bool detail = !rbHz->isChecked();
  views->setCurrentWidget(detail ? cxGrid2 : cxGrid3);
  setCurrentGrid(detail ? cxGrid2 : cxGrid3, (detail ? lists_.detail : lists_.totals).view.layoutName);
}

bool MoneyListWindow::detailShown() const { return cxPage->currentIndex() == 1 && !rbHz->isChecked(); }

void MoneyListWindow::runStatistics() { rbHz->isChecked() ? runTotals() : runDetail(); }

void MoneyListWindow::reopenPending() {
  qdb::Query& q = *lists_.pending.query;
  if (!q.isOpen() && q.sql().isEmpty()) return runPending();
  // Read before the statement runs again and replaces the rows. With row 7 current of 8 (counted
  // from 0) and one row gone, min(7, 6) selects row 6, now the last; an empty result selects
  // nothing.
  const int row = q.recNo();
  q.open();
  if (q.recordCount() > 0) cxGrid1->selectRow(std::min(row, q.recordCount() - 1));
}

void MoneyListWindow::printList() {
  const bool pending = cxPage->currentIndex() == 0;
  const MoneyList& list = pending ? lists_.pending : rbHz->isChecked() ? lists_.totals : lists_.detail;
  const qui::PeriodPicker& period = pending ? period1 : period2;
  coreui::previewTemplate(list.printLayout, list.query,
                          queries::periodVariables(period.from->date().toString(u"yyyy-MM-dd"_s),
                                                   period.to->date().toString(u"yyyy-MM-dd"_s)),
                          this);
}

}  // namespace finance
