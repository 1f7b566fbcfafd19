/*
 * Shows a supplier's account on three tabs: the documents with the lines of the current one, the
 * goods supplied, and the sales of those goods. A search reads its tab's controls, gets a
 * statement from wlzw and opens a query of F_DataModule, whose model a grid was bound to when the
 * form was built. One floating supplier panel serves all three tabs and writes its choice to
 * curGhsSn and the active tab's box. Activation after a fresh show resets the form, applies the
 * user's column rights and then runs the first search, in that order; closing the form closes the
 * queries.
 */
#include "purchasing/wlzwghs.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/columns.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/partners.h"
#include "core/printsql.h"
#include "core/printvars.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/displayformat.h"
#include "coreui/listprint.h"
#include "coreui/prinsele.h"
#include "platform/os/clock.h"
#include "platform/ui/activation.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"
#include "purchasing/purchasepreview.h"
#include "purchasing/wlzwghsgh.h"

using namespace Qt::StringLiterals;
using wlzw::DocFilter;

namespace {

// The box refuses reserved punctuation while the user types, but text can also arrive through
// setText, so the searches still pass it through safeText.
QLineEdit* supplierBox(const QString& name) {
  auto* box = qui::named(new QLineEdit, name);
  box->setMaxLength(64);
  qui::refuseReservedPunctuation(box);
  return box;
}

// Query bounds and print variables both take dates as text. With the year first and padded parts,
// text order equals date order: 2024-02-01 sorts before 2024-10-01.
QString dateText(const QDateEdit* edit) { return edit->date().toString(u"yyyy-MM-dd"_s); }

// The null and open tests must come before recordCount. Code that reads a row or prints calls this
// first, because a grid has no usable query until its tab has been searched.
bool hasRows(const qui::DataGrid* grid) {
  return grid->query() && grid->query()->isOpen() && grid->query()->recordCount() > 0;
}

// Previews one of the form's list layouts (report/<file>) over the grid's rows; nothing when
// the grid has none.
void previewListLayout(const qui::DataGrid& grid, const QString& file, const QVariantMap& variables, QWidget* parent) {
  if (hasRows(&grid)) coreui::previewTemplate(file, grid.query(), variables, parent);
}

// One caption per column name, shared by every grid of the form.
void setCaptions(qui::DataGrid* grid) {
  static const QList<QPair<QString, QString>> captions{
      {u"djh"_s, u"单据号"_s},
      {u"rq"_s, u"日期"_s},
      {u"yfje"_s, u"应付金额"_s},
      {u"sfje"_s, u"实付金额"_s},
      {u"wfje"_s, u"欠款金额"_s},
      {u"yhje"_s, u"优惠金额"_s},
      {u"hkje"_s, u"付款金额"_s},
      {u"zflx"_s, u"支付类型"_s},
      {u"j_yf"_s, u"运费"_s},
      {u"j_bzf"_s, u"包装费"_s},
      {u"j_yffs"_s, u"付费方式"_s},
      {u"checker"_s, u"审核人"_s},
      {u"chkrq"_s, u"审核日期"_s},
      {u"u_name"_s, u"经办人"_s},
      {u"a_name"_s, u"操作员"_s},
      {u"dnote"_s, u"备注"_s},
      {u"ghs_name"_s, u"供货商名称"_s},
      {u"xfsl"_s, u"消费数量"_s},
      {u"g_sn"_s, u"商品编号"_s},
      {u"g_name"_s, u"商品名称"_s},
      {u"g_jm"_s, u"简码"_s},
      {u"dw_name"_s, u"单位"_s},
      {u"gg_name"_s, u"规格"_s},
      {u"color_name"_s, u"颜色"_s},
      {u"g_sccs"_s, u"生产厂商"_s},
      {u"g_bz"_s, u"备注"_s},
      {u"g_kc"_s, u"库存"_s},
      {u"gkc"_s, u"库存"_s},
      {u"sl"_s, u"数量"_s},
      {u"je"_s, u"金额"_s},
      {u"taxje"_s, u"税额"_s},
      {u"zje"_s, u"价税合计"_s},
      {u"xssl"_s, u"销售数量"_s},
      {u"xsje"_s, u"销售金额"_s},
      {u"xslr"_s, u"毛利"_s},
      {u"lrl"_s, u"毛利率(%)"_s},
      {u"gl_kdrq"_s, u"日期"_s},
      {u"gl_djh"_s, u"单据号"_s},
      {u"gl_dj"_s, u"单价"_s},
      {u"gl_dzl"_s, u"折扣率"_s},
      {u"gl_sl"_s, u"数量"_s},
      {u"gl_je"_s, u"金额"_s},
      {u"gl_tax"_s, u"税率"_s},
      {u"gl_taxdj"_s, u"含税单价"_s},
      {u"gl_taxje"_s, u"税额"_s},
      {u"gl_zje"_s, u"价税合计"_s},
      {u"gl_lr"_s, u"毛利"_s},
      {u"ck_name"_s, u"仓库"_s},
      {u"gl_note"_s, u"备注"_s},
      {u"ghs_jm"_s, u"供货商简码"_s},
  };
  // Runs inside makeGrid, so a grid that needs another word sets it afterwards: cxGridFy turns
  // yfje from 应付金额 into 消费金额.
  for (const auto& [column, caption] : captions) grid->setCaption(column, caption);
}

// Common base of the form's grids: read-only, with one whole row selected at a time. Callers add
// number formats and sums afterwards, since those differ from grid to grid.
qui::DataGrid* makeGrid(const QString& name, qdb::QueryModel* model) {
  auto* grid = qui::named(new qui::DataGrid, name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setQueryModel(model);
  setCaptions(grid);
  for (const char* wide : {"djh", "gl_djh", "rq", "gl_kdrq", "ghs_name", "g_name"})
    grid->setColumnWidth(QString::fromLatin1(wide), 130);
  // Hidden columns stay readable through the query: refreshDetails takes ck_name from a row, and
  // takePanelSupplier takes ghs_sn. A caller can show one again, as the supplier panel does with
  // ghs_sn.
  for (const char* hidden : {"dsort", "ghs_sn", "ck_sn", "u_sn", "ck_name", "ghs_jm", "id"})
    grid->setColumnHidden(QString::fromLatin1(hidden), true);
  return grid;
}

// Unit prices are passed with withSums false, because adding up prices of different goods gives no
// meaningful figure; amounts are passed with true.
void moneyColumns(qui::DataGrid* grid, std::initializer_list<const char*> columns, bool withSums) {
  for (const char* c : columns) {
    setMoneyColumnFormat(*grid, QString::fromLatin1(c));
    if (withSums) setMoneySummaryFormat(*grid, QString::fromLatin1(c));
  }
}

void qtyColumns(qui::DataGrid* grid, std::initializer_list<const char*> columns) {
  for (const char* c : columns) {
    setQtyColumnFormat(*grid, QString::fromLatin1(c));
    setQtySummaryFormat(*grid, QString::fromLatin1(c));
  }
}

void showColumns(qui::DataGrid* grid, std::initializer_list<const char*> columns, bool shown) {
  for (const char* c : columns) grid->setColumnHidden(QString::fromLatin1(c), !shown);
}

// The callback goes to the period menu, so each tab supplies its own search. The position is
// worked out at the click, which places the menu at the button's lower left corner wherever the
// form then stands.
QToolButton* periodButton(const QString& name, QDateEdit* from, QDateEdit* to, std::function<void()> then) {
  auto* b = qui::named(new QToolButton, name);
  b->setText(u"▼"_s);
  QMenu* menu = qui::makePeriodMenu(b, from, to, std::move(then));
  QObject::connect(b, &QToolButton::clicked, b, [b, menu] { menu->popup(b->mapToGlobal(QPoint(0, b->height()))); });
  return b;
}

// A view choice of two radio buttons; switching runs the tab's query.
QHBoxLayout* viewChoice(QRadioButton* first, QRadioButton* second, QObject* owner, std::function<void()> then) {
  auto* group = new QButtonGroup(owner);
  group->addButton(first);
  group->addButton(second);
  first->setChecked(true);
  // Listening to the second button is enough. In an exclusive group each switch, in either
  // direction, toggles it once, so the query runs once per switch; connecting both buttons would
  // run it twice. Code that resets the choice without a query must therefore block the second
  // button's signals.
  QObject::connect(second, &QRadioButton::toggled, owner, [then](bool) { then(); });
  auto* row = new QHBoxLayout;
  row->addWidget(first);
  row->addWidget(second);
  return row;
}

}  // namespace

// The supplier panel must exist before enterTab is connected, because the searches that enterTab
// starts hide it. The first tab must be built before the form gets its size, because resizeEvent
// works on detailArea and cxGridMx.
TF_WlzwGhs::TF_WlzwGhs(QWidget* parent) : qui::BaseForm(parent) {
  setWindowTitle(u"往来账务(供货商)"_s);
  PageControl1 = qui::named(new QTabWidget, u"PageControl1"_s);
  PageControl1->addTab(buildFirstTab(), u"供货商所有单据"_s);
  PageControl1->addTab(buildSecondTab(), u"供货商供货情况"_s);
  PageControl1->addTab(buildThirdTab(), u"供货商商品销售情况"_s);
  auto* main = new QVBoxLayout(this);
  main->addWidget(PageControl1);
  buildSupplierPanel();
  connect(PageControl1, &QTabWidget::currentChanged, this, &TF_WlzwGhs::enterTab);
  resize(1000, 700);
}

QWidget* TF_WlzwGhs::buildFirstTab() {
  auto* tab = qui::named(new QWidget, u"cxTab1"_s);
  tGhs = supplierBox(u"tGhs"_s);
  auto* btnSeleGhs = qui::named(new QToolButton, u"btnSeleGhs"_s);
  btnSeleGhs->setText(u"…"_s);
  tDjh = qui::named(new QLineEdit, u"tDjh"_s);
  tDjh->setMaxLength(32);
  qui::refuseReservedPunctuation(tDjh);
  tdate1 = qui::dateEdit(u"tdate1"_s);
  tdate2 = qui::dateEdit(u"tdate2"_s);
  rDjb = qui::named(new QRadioButton(u"单据表"_s), u"rDjb"_s);
  rFyhzb = qui::named(new QRadioButton(u"费用汇总表"_s), u"rFyhzb"_s);
  rSx = qui::named(new QRadioButton(u"顺序"_s), u"rSx"_s);
  rDx = qui::named(new QRadioButton(u"倒序"_s), u"rDx"_s);
  btnSearch2 = qui::namedButton(nullptr, u"btnSearch2"_s, u"查询(F2)"_s);
  btn_ChaKan = qui::namedButton(nullptr, u"btn_ChaKan"_s, u"查看单据"_s);
  btn_Filter = qui::namedButton(nullptr, u"btn_Filter"_s, u"数据过滤"_s);
  btn_Fukuan = qui::namedButton(nullptr, u"btn_Fukuan"_s, u"采购付款"_s);
  btn_Export = qui::namedButton(nullptr, u"btn_Export"_s, u"导出"_s);
  btn_Prin = qui::namedButton(nullptr, u"btn_Prin"_s, u"打印"_s);
  auto* btnExit = qui::namedButton(nullptr, u"btn_Exit"_s, u"退出"_s);

  auto* filters = qui::named(new QMenu(btn_Filter), u"PopupMenu_Filter"_s);
  const QList<QPair<QString, DocFilter>> filterItems{{u"所有单据(&V)"_s, DocFilter::All},
                                                     {u"进货单"_s, DocFilter::Receipts},
                                                     {u"退货单"_s, DocFilter::Returns},
                                                     {u"欠款单据查询(&Y)"_s, DocFilter::Owing},
                                                     {u"优惠单据查询(&Z)"_s, DocFilter::Discounted}};
  // The lambda takes its own copy, f, of the filter, so each menu entry keeps its value after the
  // loop and the local list are gone.
  for (const auto& [text, filter] : filterItems)
    connect(filters->addAction(text), &QAction::triggered, this, [this, f = filter] { setDocFilter(f); });
  btn_Filter->setMenu(filters);

  auto* row1 = new QHBoxLayout;
  row1->addWidget(new QLabel(u"供货商："_s));
  row1->addWidget(tGhs, 2);
  row1->addWidget(btnSeleGhs);
  row1->addWidget(new QLabel(u"单据号："_s));
  row1->addWidget(tDjh, 1);
  row1->addWidget(new QLabel(u"日期："_s));
  row1->addWidget(tdate1);
  row1->addWidget(new QLabel(u"至"_s));
  row1->addWidget(tdate2);
  row1->addWidget(periodButton(u"btnMenu"_s, tdate1, tdate2, [this] { searchDocuments(); }));
  // Without csKddy both buttons are hidden, and isVisible is also false while the form is not on
  // screen. A change of the choice in those states starts no query.
  auto* views = viewChoice(rDjb, rFyhzb, this, [this] {
    if (rDjb->isVisible() || rFyhzb->isVisible()) searchDocuments();
  });
  row1->addLayout(views);
  row1->addWidget(qui::named(new QLabel(u"日期排列："_s), u"lblOrder"_s));
  row1->addLayout(viewChoice(rSx, rDx, this, [this] { searchDocuments(); }));

  auto* row2 = new QHBoxLayout;
  for (QPushButton* b : {btnSearch2, btn_ChaKan, btn_Filter, btn_Fukuan, btn_Export, btn_Prin}) row2->addWidget(b);
  row2->addStretch();
  row2->addWidget(btnExit);

  // The grid is bound once to its model; searches reopen Q_GhsDJ behind it and never touch the
  // binding. The same pairing of a D_ model with a Q_ query holds for the form's other grids.
  cxGridDj = makeGrid(u"cxGridDj"_s, &F_DataModule->D_GhsDJ);
  moneyColumns(cxGridDj, {"yfje", "sfje", "wfje", "yhje", "hkje", "j_yf", "j_bzf"}, true);
  cxGridDj->setColourRule(u"owed"_s, qui::DataGrid::nonZeroCells(u"wfje"_s), Qt::red);
  cxGridDj->setColourRule(u"paidLater"_s, qui::DataGrid::nonZeroCells(u"hkje"_s), Qt::blue);
  cxGridDj->setCountColumn(u"ghs_name"_s);
  cxGridFy = makeGrid(u"cxGridFy"_s, &F_DataModule->D_KhQk);
  cxGridFy->setCaption(u"yfje"_s, u"消费金额"_s);
  moneyColumns(cxGridFy, {"yfje", "sfje", "yhje", "j_yf", "j_bzf"}, true);
  qtyColumns(cxGridFy, {"xfsl"});
  // One grid is visible at a time. searchDocuments chooses it, and exportShown later asks the
  // stack which one that was.
  firstStack = qui::named(new QStackedWidget, u"firstStack"_s);
  firstStack->addWidget(cxGridDj);
  firstStack->addWidget(cxGridFy);

  lblDjInfo = qui::named(new QLabel, u"lblDjInfo"_s);
  cxGridMx = makeGrid(u"cxGridMx"_s, &F_DataModule->D_GhsDjFk);
  moneyColumns(cxGridMx, {"gl_dj", "gl_taxdj"}, false);
  moneyColumns(cxGridMx, {"gl_je", "gl_taxje", "gl_zje"}, true);
  qtyColumns(cxGridMx, {"gl_sl"});

  detailArea = qui::named(new QWidget, u"detailArea"_s);
  auto* detailRow = new QHBoxLayout;
  detailRow->addWidget(new QLabel(u"单据的详细信息："_s));
  detailRow->addWidget(lblDjInfo, 1);
  auto* detailLayout = new QVBoxLayout(detailArea);
  detailLayout->setContentsMargins(0, 0, 0, 0);
  detailLayout->addLayout(detailRow);
  detailLayout->addStretch();
  detailLayout->addWidget(cxGridMx);
  // Gives the area a first height; resizeEvent repeats the sizing once the form has its real
  // height.
  fitDetailArea();

  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(row1);
  layout->addLayout(row2);
  layout->addWidget(firstStack, 1);
  layout->addWidget(detailArea);

  // An empty filter opens the whole supplier list here, whatever the box holds. The buttons on the
  // other two tabs filter by the text already in their box.
  connect(btnSeleGhs, &QToolButton::clicked, this, [this] { showSupplierPanel({}); });
  // textEdited fires for typing but not for setText. That keeps the panel closed when
  // takePanelSupplier, enterTab or formActivate fills the box; textChanged would open it again.
  connect(tGhs, &QLineEdit::textEdited, this, [this](const QString& text) { showSupplierPanel(text); });
  connect(btnSearch2, &QPushButton::clicked, this, &TF_WlzwGhs::searchDocuments);
  connect(btn_ChaKan, &QPushButton::clicked, this, &TF_WlzwGhs::viewCurrentDocument);
  connect(btn_Fukuan, &QPushButton::clicked, this, &TF_WlzwGhs::payCurrentDocument);
  connect(btn_Prin, &QPushButton::clicked, this, &TF_WlzwGhs::printFirstTab);
  connect(btn_Export, &QPushButton::clicked, this, [this] { exportShown(cxGridDj, cxGridFy, firstStack); });
  connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
  connect(cxGridDj, &QAbstractItemView::doubleClicked, this, &TF_WlzwGhs::viewCurrentDocument);
  // The model must be set before this connection, because setting a model gives a view a new
  // selection model and the old connection would go quiet. makeGrid has done that by now. Moving
  // within a row does not reload the lines.
  connect(cxGridDj->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { refreshDetails(); });

  cxGridDj->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* view = qui::named(new QAction(u"查看单据(&X)"_s, cxGridDj), u"mnuView"_s);
  auto* pay = qui::named(new QAction(u"单据付款(&Y)"_s, cxGridDj), u"mnuPay"_s);
  auto* exportItem = qui::named(new QAction(u"导出为Excel(&E)"_s, cxGridDj), u"mnuExport"_s);
  auto* filterItem = qui::named(new QAction(u"单据过滤(&Z)"_s, cxGridDj), u"mnuFilter"_s);
  // The button and the context menu share one menu object, so both offer the same filters and run
  // the same handlers.
  filterItem->setMenu(filters);
  cxGridDj->addActions({view, pay, filterItem, exportItem});
  connect(view, &QAction::triggered, this, &TF_WlzwGhs::viewCurrentDocument);
  connect(pay, &QAction::triggered, this, &TF_WlzwGhs::payCurrentDocument);
  // Goes through the button instead of calling exportShown, so the menu entry has no effect
  // whenever the button is disabled.
  connect(exportItem, &QAction::triggered, btn_Export, &QPushButton::click);
  return tab;
}

namespace {

// The controls of the supply and sales tabs, which share one layout: the supplier, the
// period, the view choice (汇总表 / 流水表) and a grid for each view.
struct GoodsTab {
  // Plain pointers without ownership. The widgets belong to the tab through its layouts, and the
  // calling builder copies what it needs into the form's members before the struct goes out of
  // scope.
  QWidget* tab;
  QLineEdit* box;
  QToolButton* choose;
  QDateEdit* from;
  QDateEdit* to;
  QRadioButton* summary;
  QRadioButton* journal;
  QPushButton* search;
  QPushButton* advanced;
  QPushButton* exportButton;
  QPushButton* print;
  QPushButton* exit;
  QStackedWidget* stack;
  qui::DataGrid* summaryGrid;
  qui::DataGrid* journalGrid;
};

// Names follow the tab's number: tGhs2, tdate3/tdate4, rHzb2, btnGjcx2 … for n = 2.
GoodsTab buildGoodsTab(QObject* owner, int n, const QString& searchName, const QString& summaryName,
                       qdb::QueryModel* summaryModel, const QString& journalName, qdb::QueryModel* journalModel,
                       const std::function<void()>& runSearch) {
  GoodsTab t;
  const QString k = QString::number(n);
  t.tab = qui::named(new QWidget, u"cxTab"_s + k);
  t.box = supplierBox(u"tGhs"_s + k);
  t.choose = qui::named(new QToolButton, u"btnSeleGhs"_s + k);
  t.choose->setText(u"…"_s);
  // Two date boxes per tab, numbered on from the first tab's tdate1 and tdate2: n = 3 gives 2 * 3
  // - 1 = 5 and 2 * 3 = 6, so tdate5 and tdate6.
  t.from = qui::dateEdit(u"tdate"_s + QString::number(2 * n - 1));
  t.to = qui::dateEdit(u"tdate"_s + QString::number(2 * n));
  t.summary = qui::named(new QRadioButton(u"汇总表"_s), u"rHzb"_s + k);
  t.journal = qui::named(new QRadioButton(u"流水表"_s), u"rLsb"_s + k);
  t.search = qui::namedButton(nullptr, searchName, u"查询(F2)"_s);
  t.advanced = qui::namedButton(nullptr, u"btnGjcx"_s + k, u"高级查询"_s);
  t.exportButton = qui::namedButton(nullptr, u"btn_Export"_s + k, u"导出"_s);
  t.print = qui::namedButton(nullptr, u"btn_Prin"_s + k, u"打印"_s);
  t.exit = qui::namedButton(nullptr, u"btn_Exit"_s + k, u"退出"_s);

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u"供货商："_s));
  row->addWidget(t.box, 2);
  row->addWidget(t.choose);
  row->addWidget(new QLabel(u"日期："_s));
  row->addWidget(t.from);
  row->addWidget(new QLabel(u"至"_s));
  row->addWidget(t.to);
  // The period menu, the view switch and the search button all get the same runSearch, so they end
  // in the same query with whatever the controls hold at that moment.
  row->addWidget(periodButton(u"btnMenu"_s + k, t.from, t.to, runSearch));
  row->addLayout(viewChoice(t.summary, t.journal, owner, runSearch));
  row->addStretch();
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {t.search, t.advanced, t.exportButton, t.print}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(t.exit);

  t.summaryGrid = makeGrid(summaryName, summaryModel);
  // The summary shows "记录数：" under the goods number and the count under its name.
  t.summaryGrid->setCountColumn(u"g_sn"_s);
  t.summaryGrid->setCountNumberColumn(u"g_name"_s);
  // The journal's formats are set here because both tabs show the same gl_ columns. The summary's
  // columns differ, so each calling builder formats those itself.
  t.journalGrid = makeGrid(journalName, journalModel);
  moneyColumns(t.journalGrid, {"gl_dj", "gl_taxdj"}, false);
  moneyColumns(t.journalGrid, {"gl_je", "gl_taxje", "gl_zje"}, true);
  qtyColumns(t.journalGrid, {"gl_sl"});
  t.stack = qui::named(new QStackedWidget, u"stack"_s + k);
  t.stack->addWidget(t.summaryGrid);
  t.stack->addWidget(t.journalGrid);

  auto* layout = new QVBoxLayout(t.tab);
  layout->addLayout(row);
  layout->addLayout(buttons);
  layout->addWidget(t.stack, 1);
  QObject::connect(t.search, &QPushButton::clicked, owner, runSearch);
  return t;
}

}  // namespace

QWidget* TF_WlzwGhs::buildSecondTab() {
  // The names of the search button and the grids are passed in because they do not follow the
  // numbering that the other controls derive from n.
  const GoodsTab t = buildGoodsTab(this, 2, u"btnSearch11"_s, u"cxGridGh"_s, &F_DataModule->D_GhsGh, u"cxGridGhLs"_s,
                                   &F_DataModule->D_GoodsList, [this] { searchSupply(); });
  tGhs2 = t.box;
  tdate3 = t.from;
  tdate4 = t.to;
  rHzb2 = t.summary;
  rLsb2 = t.journal;
  btnSearch11 = t.search;
  btnGjcx2 = t.advanced;
  btn_Export2 = t.exportButton;
  btn_Prin2 = t.print;
  secondStack = t.stack;
  cxGridGh = t.summaryGrid;
  cxGridGhLs = t.journalGrid;
  moneyColumns(cxGridGh, {"je", "taxje", "zje"}, true);
  qtyColumns(cxGridGh, {"sl", "g_kc"});

  connect(t.choose, &QToolButton::clicked, this, [this] { showSupplierPanel(tGhs2->text().trimmed()); });
  connect(tGhs2, &QLineEdit::textEdited, this, [this](const QString& text) { showSupplierPanel(text); });
  connect(btnGjcx2, &QPushButton::clicked, this, &TF_WlzwGhs::advancedSearch);
  connect(btn_Export2, &QPushButton::clicked, this, [this] { exportShown(cxGridGh, cxGridGhLs, secondStack); });
  connect(btn_Prin2, &QPushButton::clicked, this, [this] {
    // The checked view decides both the grid and its layout. The summary layout gets the period as
    // variables, while the journal layout is given none.
    if (rHzb2->isChecked())
      previewListLayout(*cxGridGh, u"ghsghhzb.fr3"_s, {{u"date1"_s, dateText(tdate3)}, {u"date2"_s, dateText(tdate4)}},
                        this);
    else
      previewListLayout(*cxGridGhLs, u"ghsghlsb.fr3"_s, {}, this);
  });
  connect(t.exit, &QPushButton::clicked, this, &QDialog::reject);
  return t.tab;
}

QWidget* TF_WlzwGhs::buildThirdTab() {
  const GoodsTab t = buildGoodsTab(this, 3, u"btnSearch3"_s, u"cxGridXs"_s, &F_DataModule->D_GhsXs, u"cxGridXsLs"_s,
                                   &F_DataModule->D_Glist7, [this] { searchSupplierSales(); });
  tGhs3 = t.box;
  tdate5 = t.from;
  tdate6 = t.to;
  rHzb3 = t.summary;
  rLsb3 = t.journal;
  btnSearch3 = t.search;
  btnGjcx3 = t.advanced;
  btn_Export3 = t.exportButton;
  btn_Prin3 = t.print;
  thirdStack = t.stack;
  cxGridXs = t.summaryGrid;
  cxGridXsLs = t.journalGrid;
  moneyColumns(cxGridXs, {"je", "taxje", "xsje", "xslr"}, true);
  qtyColumns(cxGridXs, {"xssl", "gkc"});
  // Adds the profit column, which the supply tab's journal does not format; the journal columns
  // common to both tabs were formatted in buildGoodsTab.
  moneyColumns(cxGridXsLs, {"gl_lr"}, true);

  connect(t.choose, &QToolButton::clicked, this, [this] { showSupplierPanel(tGhs3->text().trimmed()); });
  connect(tGhs3, &QLineEdit::textEdited, this, [this](const QString& text) { showSupplierPanel(text); });
  connect(btnGjcx3, &QPushButton::clicked, this, &TF_WlzwGhs::advancedSearch);
  connect(btn_Export3, &QPushButton::clicked, this, [this] { exportShown(cxGridXs, cxGridXsLs, thirdStack); });
  connect(btn_Prin3, &QPushButton::clicked, this, [this] {
    const QString supplier = safeText(tGhs3->text().trimmed());
    // The title joins the supplier's name and the view: a supplier 甲 gives 甲商品销售情况 for the summary
    // and 甲商品销售流水表 for the journal.
    const QString title = supplier + (rHzb3->isChecked() ? u"商品销售情况"_s : u"商品销售流水表"_s);
    const QVariantMap variables{{u"title"_s, title}, {u"date1"_s, dateText(tdate5)}, {u"date2"_s, dateText(tdate6)}};
    if (rHzb3->isChecked())
      previewListLayout(*cxGridXs, u"ghsxshzb.fr3"_s, variables, this);
    else
      previewListLayout(*cxGridXsLs, u"ghsxslsb.fr3"_s, variables, this);
  });
  connect(t.exit, &QPushButton::clicked, this, &QDialog::reject);
  return t.tab;
}

void TF_WlzwGhs::buildSupplierPanel() {
  // A direct child of the form that no layout holds, so it can float over the tabs.
  // showSupplierPanel gives it a place and size each time it opens, and the filled background
  // keeps the controls beneath from showing through.
  RzPanelGhs = qui::named(new QFrame(this), u"RzPanelGhs"_s);
  RzPanelGhs->setFrameShape(QFrame::Panel);
  RzPanelGhs->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(RzPanelGhs);
  cxGridGhs = makeGrid(u"cxGridGhs"_s, &F_DataModule->D_Ghsxx);
  for (const char* column : {"ghs_jm", "ghs_note", "ghs_lwje", "ghs_default", "ghs_pl", "ck_sn", "ck_name",
                             "ghs_forbid", "gt_name", "z_name", "id"})
    cxGridGhs->setColumnHidden(QString::fromLatin1(column), true);
  cxGridGhs->setCaption(u"ghs_sn"_s, u"编号"_s);
  // makeGrid hides ghs_sn as an internal key; in this list it is the supplier's number the user
  // looks for, so it is shown again.
  cxGridGhs->setColumnHidden(u"ghs_sn"_s, false);
  cxGridGhs->setCaption(u"ghs_lxr"_s, u"联系人"_s);
  cxGridGhs->setCaption(u"ghs_tele"_s, u"联系电话"_s);
  cxGridGhs->setCaption(u"ghs_address"_s, u"联系地址"_s);
  layout->addWidget(cxGridGhs, 1);
  auto* buttons = new QHBoxLayout;
  btnGhsOK = qui::namedButton(nullptr, u"btnGhsOK"_s, u"确定(F5)"_s);
  btnGhsExit = qui::namedButton(nullptr, u"btnGhsExit"_s, u"退出(Esc)"_s);
  buttons->addStretch();
  buttons->addWidget(btnGhsOK);
  buttons->addWidget(btnGhsExit);
  layout->addLayout(buttons);
  RzPanelGhs->hide();
  connect(btnGhsOK, &QPushButton::clicked, this, &TF_WlzwGhs::takePanelSupplier);
  connect(cxGridGhs, &QAbstractItemView::doubleClicked, this, &TF_WlzwGhs::takePanelSupplier);
  connect(btnGhsExit, &QPushButton::clicked, this, &TF_WlzwGhs::hideSupplierPanel);
}

// ---- activation ----

void TF_WlzwGhs::showEvent(QShowEvent* event) {
  // Set before the base class handles the event, so a formActivate that comes during or after it
  // finds the flag and resets the form.
  freshShow_ = true;
  qui::BaseForm::showEvent(event);
}

// Each showing starts afresh; coming back from a dialog of its own (payment, advanced search,
// preview) keeps the form as it was.
void TF_WlzwGhs::formActivate() {
  if (!freshShow_) return;
  freshShow_ = false;
  tDjh->clear();
  docFilter_ = DocFilter::All;
  {
    // Checking rDjb also unchecks rFyhzb, whose toggled signal runs searchDocuments. With the
    // signals blocked, no query runs before the dates, the supplier and the rights below are in
    // place.
    const QSignalBlocker block(rDjb);
    const QSignalBlocker block2(rFyhzb);
    rDjb->setChecked(true);
  }
  for (auto [from, to] : {std::pair{tdate1, tdate2}, std::pair{tdate3, tdate4}, std::pair{tdate5, tdate6}})
    qui::setPeriodDates(qui::Period::ThisMonth, from, to);
  {
    const QSignalBlocker block(PageControl1);
    PageControl1->setCurrentIndex(0);
  }
  // A caller can preset the supplier's name through passValue; without one, the box keeps its
  // text. The value is cleared at the end so that the next showing does not pick it up again.
  if (!passValue.isEmpty()) tGhs->setText(passValue);
  openSupplierList();
  applyColumnRights();
  searchDocuments();
  passValue.clear();
}

// Sets the visibility both ways, so a right gained since the last showing brings its columns back.
// Cost columns follow canSeeCost, sales columns canSeePrice, and tax columns the result of
// canShowPrice. Visibility is all that changes here: the queries still return the hidden values.
void TF_WlzwGhs::applyColumnRights() {
  const bool price = canShowPrice(csHs, u"cj"_s);
  const bool freight = strToBool(csKddy);
  const bool payments = strToBool(csBarunique);
  showColumns(cxGridDj, {"yfje", "sfje", "wfje", "yhje"}, canSeeCost);
  showColumns(cxGridDj, {"hkje"}, payments);
  showColumns(cxGridDj, {"j_yf", "j_bzf", "j_yffs"}, freight);
  // With freight off there is no way to choose the expense view. formActivate has already checked
  // rDjb, and expenseShown tests csKddy as well, so the form stays on the document list.
  rDjb->setVisible(freight);
  rFyhzb->setVisible(freight);
  btn_Fukuan->setVisible(payments);
  // The action is found by its object name among the grid's children, so the name given in
  // buildFirstTab must stay the same. Hiding btn_Fukuan alone would leave payment open in the
  // context menu.
  if (auto* pay = cxGridDj->findChild<QAction*>(u"mnuPay"_s)) pay->setEnabled(payments);

  showColumns(cxGridMx, {"gl_dj", "gl_zje"}, canSeeCost);
  showColumns(cxGridMx, {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"}, price);
  showColumns(cxGridMx, {"gl_dzl"}, strToBool(csJhzk) && canSeeCost);

  showColumns(cxGridGh, {"zje"}, canSeeCost);
  showColumns(cxGridGh, {"je", "taxje"}, price);
  showColumns(cxGridGhLs, {"gl_dj", "gl_zje"}, canSeeCost);
  showColumns(cxGridGhLs, {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"}, price);
  btn_Prin2->setEnabled(canSeeCost);

  // Profit needs both rights, because it gives away the figure the user may not see: sales of 100
  // with a profit of 20 mean a cost of 80.
  showColumns(cxGridXs, {"xslr", "lrl"}, canSeeCost && canSeePrice);
  showColumns(cxGridXsLs, {"gl_lr", "lrl"}, canSeeCost && canSeePrice);
  showColumns(cxGridXs, {"xsje"}, canSeePrice);
  showColumns(cxGridXsLs, {"gl_dj", "gl_zje"}, canSeePrice);
  showColumns(cxGridXs, {"je", "taxje"}, price);
  showColumns(cxGridXsLs, {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"}, price);
  btn_Prin3->setEnabled(canSeeCost && canSeePrice);
}

// The supply tab keeps a supplier that is already in its box and takes the default when the box is
// empty; the sales tab starts from the default supplier on each entry. The first tab is left as it
// was, with its list and details still loaded.
void TF_WlzwGhs::enterTab(int index) {
  if (index == 1) {
    if (tGhs2->text().trimmed().isEmpty()) {
      tGhs2->setText(defaultSupplierName());
      curGhsSn = defaultSupplierSn();
    }
    // Checking the summary would toggle the journal button and so start a search of its own.
    // Blocked until the end of the branch, it leaves the explicit call below as the single query.
    const QSignalBlocker block(rLsb2);
    rHzb2->setChecked(true);
    searchSupply();
  } else if (index == 2) {
    // The goods key is shared with the supply tab, so a choice made in an advanced search there
    // would otherwise narrow the sales as well.
    goodsKey_.clear();
    tGhs3->setText(defaultSupplierName());
    curGhsSn = defaultSupplierSn();
    const QSignalBlocker block(rLsb3);
    rHzb3->setChecked(true);
    searchSupplierSales();
  }
}

// ---- queries ----

void TF_WlzwGhs::search() {
  // Entry point for F2 and for a supplier taken from the panel: whichever tab is in front runs its
  // own query.
  switch (PageControl1->currentIndex()) {
    case 0:
      searchDocuments();
      break;
    case 1:
      searchSupply();
      break;
    default:
      searchSupplierSales();
      break;
  }
}

// Both conditions count, because hiding the radio buttons does not uncheck them. Searching,
// paying, viewing and printing on the first tab all ask this method which grid is in use.
bool TF_WlzwGhs::expenseShown() const { return strToBool(csKddy) && rFyhzb->isChecked(); }

wlzw::DocumentSearch TF_WlzwGhs::documentSearch() const {
  wlzw::DocumentSearch s;
  s.from = dateText(tdate1);
  s.to = dateText(tdate2);
  // The text in the box decides whether to filter at all, while the value used is curGhsSn, so two
  // suppliers with similar names stay apart. An empty box leaves supplierSn unset and the search
  // covers all suppliers.
  if (!safeText(tGhs->text().trimmed()).isEmpty()) s.supplierSn = curGhsSn;
  s.number = safeText(tDjh->text().trimmed());
  s.descending = rDx->isChecked();
  s.filter = docFilter_;
  return s;
}

void TF_WlzwGhs::searchDocuments() {
  hideSupplierPanel();
  const wlzw::DocumentSearch s = documentSearch();
  // The expense view opens its own query and returns early, since its rows are totals and have no
  // document lines to load below.
  if (expenseShown()) {
    firstStack->setCurrentWidget(cxGridFy);
    const wlzw::Statement st = wlzw::expenseStatement(s);
    openQuery(F_DataModule->Q_KhQk, st.sql, st.params);
    return;
  }
  firstStack->setCurrentWidget(cxGridDj);
  const wlzw::Statement st = wlzw::documentStatement(s);
  openQuery(F_DataModule->Q_GhsDJ, st.sql, st.params);
  if (hasRows(cxGridDj)) cxGridDj->setCurrentIndex(cxGridDj->model()->index(0, cxGridDj->columnOf(u"djh"_s)));
  // Called directly because an empty result makes no row current, so the selection signal would
  // not clear the lines of the previous document.
  refreshDetails();
  // Focus moves to the list only while the first tab is in front, so a search never pulls it away
  // from another tab.
  if (PageControl1->currentIndex() == 0) cxGridDj->setFocus();
}

void TF_WlzwGhs::setDocFilter(DocFilter filter) {
  // Stored before the test, so a filter picked in the expense view is kept and used by the next
  // document search, though no query runs at once.
  docFilter_ = filter;
  if (!expenseShown()) searchDocuments();
}

// Without a current row the first one counts, and an empty list gives an empty number. Callers
// test for that empty number instead of checking the grid themselves.
QString TF_WlzwGhs::currentDocNo() const {
  if (!hasRows(cxGridDj)) return {};
  const int row = cxGridDj->currentIndex().isValid() ? cxGridDj->currentIndex().row() : 0;
  return cxGridDj->query()->value(row, u"djh"_s).toString();
}

void TF_WlzwGhs::refreshDetails() {
  const QString docNo = currentDocNo();
  if (docNo.isEmpty()) {
    F_DataModule->Q_GhsDjFk.close();
    lblDjInfo->clear();
    return;
  }
  // Dereferencing is safe here: a non-empty number means hasRows found an open query with at least
  // one row.
  const qdb::Query& q = *cxGridDj->query();
  const int row = cxGridDj->currentIndex().isValid() ? cxGridDj->currentIndex().row() : 0;
  QString info = docNo + u" "_s + q.value(row, u"ghs_name"_s).toString();
  const QString warehouse = q.value(row, u"ck_name"_s).toString();
  // The prefix of the number decides whether a warehouse is added, and with which label: CJ and CT
  // have one each, and other documents show just the number and the supplier. The grid hides
  // ck_name, so this label is where the user sees it.
  if (docNo.startsWith(u"CJ"_s)) info += u"  出货仓库："_s + warehouse;
  if (docNo.startsWith(u"CT"_s)) info += u"  入货仓库："_s + warehouse;
  lblDjInfo->setText(info);
  const wlzw::Statement st = wlzw::documentLinesStatement(docNo);
  openQuery(F_DataModule->Q_GhsDjFk, st.sql, st.params);
}

void TF_WlzwGhs::searchSupply() {
  hideSupplierPanel();
  const bool summary = rHzb2->isChecked();
  // Grid and query have to switch together: cxGridGh shows Q_GHsGh and cxGridGhLs shows
  // Q_GoodsList. Changing one alone would leave the previous result on screen.
  secondStack->setCurrentWidget(summary ? cxGridGh : cxGridGhLs);
  // Passes the supplier by name, unlike the document search, which uses curGhsSn. An empty name is
  // allowed here, and a goods key from the advanced search still applies.
  const wlzw::Statement st = wlzw::supplyStatement(summary, dateText(tdate3), dateText(tdate4),
                                                   safeText(tGhs2->text().trimmed()), goodsKey_);
  openQuery(summary ? F_DataModule->Q_GHsGh : F_DataModule->Q_GoodsList, st.sql, st.params);
}

void TF_WlzwGhs::searchSupplierSales() {
  hideSupplierPanel();
  const QString supplier = safeText(tGhs3->text().trimmed());
  // Tested after safeText, so input that it reduces to nothing also counts as no supplier. The
  // return comes before the stack changes, which leaves the previous result standing.
  if (supplier.isEmpty()) {
    qui::info(u"请选择供货商！"_s);
    return;
  }
  const bool summary = rHzb3->isChecked();
  thirdStack->setCurrentWidget(summary ? cxGridXs : cxGridXsLs);
  const wlzw::Statement st = wlzw::supplierSalesStatement(summary, dateText(tdate5), dateText(tdate6), supplier,
                                                          goodsKey_);
  openQuery(summary ? F_DataModule->Q_GhsXs : F_DataModule->Q_Glist7, st.sql, st.params);
}

void TF_WlzwGhs::advancedSearch() {
  const bool second = PageControl1->currentIndex() == 1;
  QLineEdit* box = second ? tGhs2 : tGhs3;
  // Demands a supplier on both tabs, though the plain supply search runs without one, because the
  // dialog is given the name as its context.
  if (box->text().trimmed().isEmpty()) {
    qui::info(u"请选择供货商！"_s);
    return;
  }
  TF_WlzwGhs_GhsGh* dialog = F_WlzwGhs_GhsGh();
  dialog->setSearchContext(dateText(second ? tdate3 : tdate5), dateText(second ? tdate4 : tdate6),
                           box->text().trimmed());
  // dialogFlag is shared state through which the dialog reports a confirmed choice. Clearing it
  // before the call keeps an old value from passing as a confirmation, and clearing it afterwards
  // leaves nothing for the next dialog. When it stays empty, goodsKey_ and the shown result are
  // unchanged.
  dialogFlag.clear();
  qui::runModal(*dialog);
  if (dialogFlag.isEmpty()) return;
  dialogFlag.clear();
  // The key stays in the form after this search, so later searches by button, F2 or view switch
  // keep the same goods filter.
  goodsKey_ = dialog->goodsKey();
  if (second)
    searchSupply();
  else
    searchSupplierSales();
}

// ---- supplier panel ----

QLineEdit* TF_WlzwGhs::activeSupplierBox() const {
  // The panel has no box of its own to remember, so opening it, taking a supplier and returning
  // the focus all look up the box of the tab in front.
  switch (PageControl1->currentIndex()) {
    case 0:
      return tGhs;
    case 1:
      return tGhs2;
    default:
      return tGhs3;
  }
}

void TF_WlzwGhs::showSupplierPanel(const QString& filter) {
  QLineEdit* box = activeSupplierBox();
  const QPoint under = box->mapTo(this, QPoint(0, box->height()));
  // Opens right under the box, at most 640 by 320, and keeps 8 pixels from the form's edges. In a
  // form 1000 wide, a box at x = 300 gets the full 640, since 692 is free; at x = 500 the panel
  // shrinks to 492.
  RzPanelGhs->setGeometry(under.x(), under.y(), qMin(640, width() - under.x() - 8),
                          qMin(320, height() - under.y() - 8));
  openSupplierListMatching(filter);
  RzPanelGhs->show();
  RzPanelGhs->raise();
  // The first match becomes current, so F5 takes it without the user moving into the list.
  if (hasRows(cxGridGhs)) cxGridGhs->setCurrentIndex(cxGridGhs->model()->index(0, cxGridGhs->columnOf(u"ghs_name"_s)));
}

void TF_WlzwGhs::hideSupplierPanel() { RzPanelGhs->hide(); }

void TF_WlzwGhs::takePanelSupplier() {
  if (!hasRows(cxGridGhs)) return;
  const int row = cxGridGhs->currentIndex().isValid() ? cxGridGhs->currentIndex().row() : 0;
  const qdb::Query& q = *cxGridGhs->query();
  // The number must be stored before search() runs, because documentSearch reads it from curGhsSn.
  // Number and name come from the same row, so the box and the filter agree.
  curGhsSn = q.value(row, u"ghs_sn"_s).toString();
  QLineEdit* box = activeSupplierBox();
  box->setText(q.value(row, u"ghs_name"_s).toString());
  hideSupplierPanel();
  box->setFocus();
  search();
}

// ---- keys ----

bool TF_WlzwGhs::formKeyDown(QKeyEvent* event) {
  // An open panel gets the keys first. Returning true reports a key as handled; false leaves it to
  // the focused control, so typing still reaches the box and the arrows still move in the list.
  if (RzPanelGhs->isVisible()) {
    switch (event->key()) {
      case Qt::Key_F5:
        takePanelSupplier();
        return true;
      case Qt::Key_Escape:
        hideSupplierPanel();
        activeSupplierBox()->setFocus();
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter picks a supplier only from within the list, but it counts as handled either way,
        // so pressing it in the box cannot set off one of the form's buttons.
        if (cxGridGhs->hasFocus()) takePanelSupplier();
        return true;
      case Qt::Key_Down:
        if (activeSupplierBox()->hasFocus()) {
          cxGridGhs->setFocus();
          return true;
        }
        return false;
      // Swallowed so that no search runs, and closes the panel, while the user is still choosing a
      // supplier.
      case Qt::Key_F2:
        return true;
      default:
        return false;
    }
  }
  if (event->key() == Qt::Key_F2) {
    search();
    return true;
  }
  return false;
}

// ---- payment, views, prints, export ----

void TF_WlzwGhs::payCurrentDocument() {
  if (expenseShown()) {
    qui::info(u"付款只能在单据表进行！"_s);
    return;
  }
  // A second guard behind the hidden button and the disabled menu entry, so payment depends on the
  // setting however this method is reached.
  if (!strToBool(csBarunique)) return;
  const QString docNo = currentDocNo();
  if (docNo.isEmpty()) return;
  QDialog* dialog = commandForm(u"TF_Yfkgl_Fk"_s);
  if (!dialog) return;
  // The two forms talk through shared values: passDjh names the document to pay, and a non-empty
  // returnValue reports a payment. returnValue is emptied before the dialog so an old result
  // cannot count, and both are emptied afterwards.
  passDjh = docNo;
  returnValue.clear();
  qui::runModal(*dialog);
  const bool paid = !returnValue.isEmpty();
  returnValue.clear();
  passDjh.clear();
  if (!paid) return;
  // The row is noted before the refresh, which can lose the current one. A paid document may also
  // drop out of the list: with row 4 current of 5 and 4 rows left, qMin(4, 3) selects row 3, the
  // new last one.
  const int row = cxGridDj->currentIndex().isValid() ? cxGridDj->currentIndex().row() : 0;
  F_DataModule->Q_GhsDJ.refresh();
  if (hasRows(cxGridDj))
    cxGridDj->setCurrentIndex(
        cxGridDj->model()->index(qMin(row, cxGridDj->query()->recordCount() - 1), cxGridDj->columnOf(u"djh"_s)));
  refreshDetails();
}

void TF_WlzwGhs::viewCurrentDocument() {
  // currentDocNo reads cxGridDj, which is out of sight in the expense view, so without this test a
  // document the user cannot see would open.
  if (expenseShown()) return;
  previewPurchaseDocument(currentDocNo(), this);
}

void TF_WlzwGhs::printFirstTab() {
  const QString from = dateText(tdate1);
  const QString to = dateText(tdate2);
  if (expenseShown()) {
    previewListLayout(*cxGridFy, u"ghsxftjb.fr3"_s, {{u"date1"_s, from}, {u"date2"_s, to}}, this);
    return;
  }
  if (!hasRows(cxGridDj)) return;
  const QString supplier = safeText(tGhs->text().trimmed());
  // The balance takes the end date alone, not the start of the period. An empty supplier box
  // passes an empty number, in step with the title, which then reads 所有供货商对账单; with 甲 in the box
  // it reads 甲供货商对账单.
  const QString balance = wlzw::statementBalance(supplier.isEmpty() ? QString() : curGhsSn, to);
  coreui::previewTemplate(u"ghsdzd.fr3"_s, &F_DataModule->Q_GhsDJ,
                          {{u"bTitle"_s, (supplier.isEmpty() ? u"所有"_s : supplier) + u"供货商对账单"_s},
                           {u"sLjjeAll"_s, balance},
                           {u"date1"_s, from},
                           {u"date2"_s, to}},
                          this);
}

void TF_WlzwGhs::exportShown(qui::DataGrid* summary, qui::DataGrid* journal, QStackedWidget* stack) {
  // Goes by the grid on screen, which is the one the last search filled, and not by the radio
  // buttons. An empty grid opens no dialog.
  auto* grid = stack->currentWidget() == journal ? journal : summary;
  if (hasRows(grid)) qui::exportGridWithDialog(*grid, windowTitle());
}

// Up to a form height of 650 the area stays at 230; above that it takes half of what is left after
// 270, in whole pixels. 700 gives 215 and 1000 gives 365.
int TF_WlzwGhs::detailAreaHeight(int formHeight) { return formHeight <= 650 ? 230 : (formHeight - 270) / 2; }

void TF_WlzwGhs::fitDetailArea() {
  const int h = detailAreaHeight(height());
  detailArea->setFixedHeight(h);
  // The 36 pixels left over hold the label row above the grid, so this number has to grow with
  // that row.
  cxGridMx->setFixedHeight(h - 36);
}

void TF_WlzwGhs::resizeEvent(QResizeEvent* event) {
  qui::BaseForm::resizeEvent(event);
  fitDetailArea();
}

void TF_WlzwGhs::formClose() {
  hideSupplierPanel();
  // The queries belong to F_DataModule and not to the form, so destroying or hiding the form would
  // leave their results open. After this the grids have no rows until formActivate and enterTab
  // search again.
  for (qdb::Query* q : {&F_DataModule->Q_GhsDJ, &F_DataModule->Q_Ghsxx, &F_DataModule->Q_GoodsList,
                        &F_DataModule->Q_GhsDjFk, &F_DataModule->Q_GHsGh, &F_DataModule->Q_Xjyh, &F_DataModule->Q_GhsXs,
                        &F_DataModule->Q_Glist7, &F_DataModule->Q_KhQk})
    q->close();
}

QUARROW_COMMAND_FORM(TF_WlzwGhs, F_WlzwGhs)
