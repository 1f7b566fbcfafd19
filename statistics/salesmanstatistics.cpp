/*
 * Drives a statistics form whose pages, captions, statements and queries come from a SalesmanSide
 * description, so one class can serve several forms. The constructor builds a tab with a grid for
 * each page, and a lower list where the page has one. A search gathers the filter fields in terms,
 * has the current page build its SQL and opens the result in a query of F_DataModule; a change of
 * its current row refreshes the lower list. F_DataModule must exist before the form is built, as
 * grids and signals are tied to its members.
 */
#include "statistics/salesmanstatistics.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/combofill.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/gridexport.h"
#include "queries/lowerpanel.h"
#include "queries/searchterms.h"
#include "statistics/ledgersums.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {}  // namespace

void exportOnRightClick(qui::DataGrid* grid) {
  // The grid owns the menu, so the two go together. On a grid without rows the export does
  // nothing.
  auto* menu = new QMenu(grid);
  QObject::connect(menu->addAction(u"导出为Excel(&E)"_s), &QAction::triggered, grid, [grid] {
    if (qui::gridHasRows(grid)) qui::exportGridWithDialog(*grid);
  });
  qui::popupOnRightClick(grid, menu);
}

queries::QueryView documentLinesView(bool purchases) {
  QStringList names{u"g_sn"_s,  u"g_name"_s, u"dw_name"_s,  u"gl_cbj"_s,   u"gl_dj"_s,  u"gl_sl"_s,   u"gl_zcb"_s,
                    u"gl_je"_s, u"gl_tax"_s, u"gl_taxdj"_s, u"gl_taxje"_s, u"gl_zje"_s, u"gg_name"_s, u"color_name"_s};
  // Purchase lines carry no cost columns: purchaseDocumentLinesStatement does not select gl_cbj
  // and gl_zcb, while ledgerDocumentLinesStatement does. The names must keep to what those
  // statements return.
  if (purchases) names.removeIf([](const QString& n) { return n == u"gl_cbj"_s || n == u"gl_zcb"_s; });
  queries::QueryView v;
  v.columns = lineColumns(names, purchases, {{u"gl_dj"_s, u"单价"_s}, {u"gl_sl"_s, u"数量"_s}});
  v.countColumn = u"g_sn"_s;
  return v;
}

SalesmanStatistics::SalesmanStatistics(const SalesmanSide& side, QWidget* parent)
    : queries::QueryFrame(parent), side_(side) {
  btn_Cx = addCommand(u"btn_Cx"_s, side.dialogCommand);
  btn_Ckdj = addCommand(u"btn_Ckdj"_s, u"查看单据"_s);

  QVBoxLayout* layout = beginFilteredPage(u"salesmanPages"_s);
  block_ = layout->parentWidget();
  layout->setContentsMargins(0, 0, 0, 0);
  const qui::PeriodPicker period = addPeriod(side.periodCaption, u"tdate1"_s, u"tdate2"_s, u"btnMenu1"_s);
  tdate1 = period.from;
  tdate2 = period.to;
  comUser = addChoice(side.staffCaption, u"comUser"_s);
  // Without a goods caption there is no search box and tkey stays unset, which is why the other
  // methods test it first.
  if (!side.goodsCaption.isEmpty()) {
    goodsLabel_ = new QLabel(side.goodsCaption);
    filterRow()->addWidget(goodsLabel_);
    tkey = queries::filterEdit(u"tkey"_s);
    tkey->setMinimumWidth(140);
    filterRow()->addWidget(tkey);
    // A goods number typed or scanned is searched at its Enter.
    setEnterMovesFocus(tkey, false);
    connect(tkey, &QLineEdit::returnPressed, this, &SalesmanStatistics::search);
  }
  addSearchButton(u"btnSearch1"_s);
  btnSearch->setText(u"统计(F2)"_s);
  setFilterRow(nullptr);

  pages = qui::named(new QTabWidget, u"cxPage1"_s);
  for (const SalesmanPage& p : side.pages) {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The description holds pointers to members, resolved here against F_DataModule.
    qui::DataGrid* grid = queries::viewGrid(p.gridName, &(F_DataModule->*p.model), p.view);
    grid->setCountCaption(p.countCaption);
    if (!p.countNumberColumn.isEmpty()) grid->setCountNumberColumn(p.countNumberColumn);
    if (p.exportMenu) exportOnRightClick(grid);
    pageLayout->addWidget(grid, 1);
    grids << grid;
    qui::DataGrid* lowerGrid = nullptr;
    QLabel* label = nullptr;
    if (p.lower) {
      auto* panel = new QWidget;
      auto* panelLayout = new QVBoxLayout(panel);
      panelLayout->setContentsMargins(0, 0, 0, 0);
      auto* caption = new QHBoxLayout;
      caption->addWidget(new QLabel(p.lower->caption));
      label = qui::namedLabel(nullptr, p.gridName + u"Label"_s);
      caption->addWidget(label, 1);
      panelLayout->addLayout(caption);
      lowerGrid = queries::viewGrid(p.lower->gridName, &(F_DataModule->*p.lower->model), p.lower->view);
      lowerGrid->setCountCaption(p.lower->countCaption);
      if (p.lower->exportMenu) exportOnRightClick(lowerGrid);
      panelLayout->addWidget(lowerGrid, 1);
      pageLayout->addWidget(panel);
      lowerPanels_ << panel;
      // Moving through the upper rows reloads the lower list each time.
      connect(&(F_DataModule->*p.rows), &qdb::Query::currentRowChanged, this, &SalesmanStatistics::showLower);
      // Both grids may lead to viewDocument, which goes by the page's description and not by the
      // grid that was clicked.
      connect(lowerGrid, &QAbstractItemView::doubleClicked, this, &SalesmanStatistics::viewDocument);
    }
    if (!p.documentColumn.isEmpty())
      connect(grid, &QAbstractItemView::doubleClicked, this, &SalesmanStatistics::viewDocument);
    // Null is added for a page without a lower list, so that grids, lowerGrids and lowerLabels can
    // all be indexed by page number. lowerPanels_ gets no such filler.
    lowerGrids << lowerGrid;
    lowerLabels << label;
    pages->addTab(page, p.caption);
  }
  layout->addWidget(pages, 1);

  // Connected only after the tabs are in, because adding the first tab already emits
  // currentChanged and would start a search on a half-built form.
  connect(pages, &QTabWidget::currentChanged, this, [this] {
    // Comes before the search, so that the current grid and the goods box already fit the new
    // page.
    followPage();
    pageChanged();
    search();
  });
  connect(btn_Cx, &QPushButton::clicked, this, [this] { filterWithDialog(); });
  connect(btn_Ckdj, &QPushButton::clicked, this, [this] { documentCommand(); });
}

// The index also addresses side_.pages and the per-page lists, as tabs are added in that order.
int SalesmanStatistics::currentPage() const { return pages->currentIndex(); }

void SalesmanStatistics::openOnFirstPage() {
  // Period and staff are set before the page is chosen, because switching back from another page
  // starts a search that reads them.
  queries::setThisMonth(tdate1, tdate2);
  fillStaffCombo(comUser, side_.staffFlag, side_.staffAll);
  // The salesman the staff form handed in, by his whole name; else the list's first item.
  const int handed = passValue.isEmpty() ? -1 : comUser->findText(passValue, Qt::MatchExactly);
  // Falls back from the handed-in salesman to item 0, and to -1 if the list is empty, which terms
  // reads as no salesman chosen.
  comUser->setCurrentIndex(handed >= 0 ? handed : (comUser->count() > 0 ? 0 : -1));
  if (tkey) tkey->clear();
  for (QLabel* label : lowerLabels)
    if (label) label->clear();
  pages->setCurrentIndex(0);
  // Needed even after setCurrentIndex(0), which emits nothing when page 0 is already in front.
  followPage();
}

void SalesmanStatistics::followPage() {
  const int page = currentPage();
  setCurrentGrid(grids.value(page));
  if (tkey) {
    // The goods box shows on its own page only; terms ignores its text elsewhere.
    tkey->setVisible(page == side_.goodsPage);
    goodsLabel_->setVisible(page == side_.goodsPage);
  }
}

void SalesmanStatistics::applyViews() {
  for (int i = 0; i < side_.pages.size(); ++i) {
    queries::applyView(*grids[i], side_.pages[i].view);
    if (lowerGrids[i]) queries::applyView(*lowerGrids[i], side_.pages[i].lower->view);
  }
  // printPage relies on this state as its permission check.
  btn_Prin->setEnabled(side_.mayPrint());
}

SalesmanTerms SalesmanStatistics::terms() const {
  // Starts from a copy of the dialog's choices, so the warehouse, kind and dialog salesman carry
  // over, while the period, salesman and partner are always replaced by the form's own.
  SalesmanTerms t = dialogTerms_;
  const queries::PeriodBounds b = queries::periodBounds(tdate1, tdate2);
  t.from = b.from;
  t.to = b.to;
  // The "all" item is keyed -1; any other is a salesman, matched by his whole name.
  const int chosen = comUser->currentIndex();
  // An empty name means every salesman. It results both from the item keyed -1 and from no
  // selection at all.
  t.staff = chosen >= 0 && getComboSn(comUser, chosen) != u"-1"_s ? comUser->currentText() : QString();
  t.partnerSn = partnerSn_;
  if (tkey && currentPage() == side_.goodsPage) t.goodsText = queries::filterText(tkey);
  return t;
}

void SalesmanStatistics::runStatistic() {
  const SalesmanPage& p = side_.pages[currentPage()];
  QVariantMap params;
  const QString sql = p.statement(terms(), params);
  openQuery(F_DataModule->*p.rows, sql, params);
  // Called directly so that an empty result also reaches showLower, which then clears what the
  // last search left below.
  if (p.lower) showLower();
}

// Works on the page in front and does nothing if that page has no lower list.
void SalesmanStatistics::showLower() {
  const int page = currentPage();
  const SalesmanPage& p = side_.pages[page];
  if (!p.lower) return;
  qdb::Query& rows = F_DataModule->*p.rows;
  qdb::Query& lower = F_DataModule->*p.lower->rows;
  QLabel* label = lowerLabels[page];
  // With no upper row there is no key to look up, so the old lines and label must go.
  if (!rows.isOpen() || rows.isEmpty()) {
    lower.close();
    label->clear();
    return;
  }
  label->setText(p.lower->label(rows));
  QVariantMap params;
  // The key is the current upper row's value in keyColumn, such as a document or goods number,
  // narrowed further by the terms if the page's statement uses them.
  const QString sql = p.lower->statement(terms(), rows.field(p.lower->keyColumn).asText(), params);
  // An empty text means the key has no lines to offer, as purchaseDocumentLinesStatement answers
  // for a foreign number; the list is closed and nothing is run.
  if (sql.isEmpty()) return lower.close();
  openQuery(lower, sql, params);
}

void SalesmanStatistics::viewDocument() {
  const int page = currentPage();
  const SalesmanPage& p = side_.pages[page];
  QString docNo;
  // The upper list's document column goes first. On such a page a double-click in the lower grid
  // also opens the upper row's document; the lower column counts only if the upper one is not set.
  if (!p.documentColumn.isEmpty()) {
    if (!qui::gridHasRows(grids[page])) return;
    docNo = (F_DataModule->*p.rows).field(p.documentColumn).asText();
  } else if (p.lower && !p.lower->documentColumn.isEmpty()) {
    if (!qui::gridHasRows(lowerGrids[page])) return;
    docNo = (F_DataModule->*p.lower->rows).field(p.lower->documentColumn).asText();
  } else {
    return;
  }
  queries::previewDocument(docNo, side_.documents, this);
}

void SalesmanStatistics::printPage() {
  // The test stands here too, so a call that does not come from the button still respects
  // mayPrint.
  if (!btn_Prin->isEnabled()) return;
  const SalesmanPage& p = side_.pages[currentPage()];
  const queries::PeriodBounds b = queries::periodBounds(tdate1, tdate2);
  QVariantMap variables = queries::periodVariables(b.from, b.to);
  // Where titleAfterStaff is set, the combo's current text is put in front of the title, including
  // the text of the "all" item.
  variables.insert(u"title"_s, side_.titleAfterStaff ? comUser->currentText() + p.title : p.title);
  coreui::previewTemplate(p.layout, &(F_DataModule->*p.rows), variables, this);
}

void SalesmanStatistics::fitLowerPanels(int formHeight) {
  // Counts panels, not pages. If only pages 0 and 2 had lower lists, their panels would be
  // lowerPanels_[0] and lowerPanels_[1].
  int lower = 0;
  for (int i = 0; i < lowerGrids.size(); ++i)
    if (lowerGrids[i]) queries::fitLowerPanel(*lowerPanels_[lower++], *lowerGrids[i], formHeight, 245, 30);
}

void SalesmanStatistics::closeQueries() {
  // Closes the queries of all pages, not just the one in front, since each page visited may have
  // left its own open in F_DataModule.
  for (const SalesmanPage& p : side_.pages) {
    (F_DataModule->*p.rows).close();
    if (p.lower) (F_DataModule->*p.lower->rows).close();
  }
}

}  // namespace statistics
