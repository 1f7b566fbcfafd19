/*
 * Adds two tabs to the party accounts form: what customers bought, as a summary, a journal or a
 * monthly chart, and an analysis by customer type, by region and of customers without recent
 * business. A search reads the controls, gets a statement from the query builders, opens a query
 * of F_DataModule and shows the grid or chart fed by it; where there is a detail grid, it is then
 * filled from the current row, and again when that row changes. Tabs and pages are addressed by
 * number, so the order in which they are added must stay.
 */
#include "accounts/customeraccounts.h"

#include <QButtonGroup>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounts/accountsparts.h"
#include "accounts/goodscriterion.h"
#include "core/columns.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "coreui/listprint.h"
#include "platform/os/clock.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "queries/chartpart.h"

using namespace Qt::StringLiterals;

namespace {

// makeGrid lays these over the shared captions. On sales rows the ledger's ghs_name is the
// customer, hence its caption here.
const QList<QPair<QString, QString>>& consumptionCaptions() {
  static const QList<QPair<QString, QString>> captions{
      {u"sl"_s, u"数量"_s},          {u"zje"_s, u"总金额"_s},       {u"g_kc"_s, u"库存数量"_s},
      {u"gg_name"_s, u"商品规格"_s}, {u"gl_zje"_s, u"总金额"_s},    {u"ghs_name"_s, u"客户名称"_s},
      {u"gl_kdrq"_s, u"开单日期"_s}, {u"lr"_s, u"毛利"_s},          {u"lrl"_s, u"毛利率"_s},
      {u"kh_name"_s, u"客户名称"_s}, {u"xssl"_s, u"消费数量"_s},    {u"xsje"_s, u"消费总金额"_s},
      {u"kh_lxr"_s, u"联系人"_s},    {u"kh_tele"_s, u"联系电话"_s}, {u"kh_address"_s, u"客户地址"_s},
      {u"kt_name"_s, u"客户类型"_s}, {u"z_name"_s, u"所属地区"_s},
  };
  return captions;
}

// The chart content boxes: what each item plots.
struct ChartMeasure {
  QString caption, column, unit;
};

QComboBox* contentBox(const QString& name, const QList<ChartMeasure>& measures) {
  auto* box = qui::named(new QComboBox, name);
  // Items go in the order of the list, and drawChart finds the measure again by the item's
  // position, so both must be given the same list.
  for (const ChartMeasure& m : measures) box->addItem(m.caption, m.column);
  return box;
}

const QList<ChartMeasure>& monthMeasures() {
  static const QList<ChartMeasure> m{
      {u"销售总金额"_s, u"xsje"_s, u"元"_s}, {u"销售总数量"_s, u"xssl"_s, {}}, {u"销售总毛利"_s, u"xslr"_s, u"元"_s}};
  return m;
}

const QList<ChartMeasure>& groupMeasures() {
  static const QList<ChartMeasure> m{{u"按销售金额显示"_s, u"xsje"_s, u"元"_s},
                                     {u"按销售数量显示"_s, u"xssl"_s, {}},
                                     {u"按销售毛利显示"_s, u"xslr"_s, u"元"_s}};
  return m;
}

void drawChart(QChartView* view, queries::ChartKind kind, const qdb::Query& rows, const QComboBox* content,
               const QString& nameColumn, const QString& from, const QString& to, const QList<ChartMeasure>& measures) {
  // A box without a selection reports -1, which would be out of range; the first measure is taken
  // then.
  const ChartMeasure& m = measures.at(qMax(0, content->currentIndex()));
  queries::showChart(view, kind, rows, {m.caption, m.unit, from, to, nameColumn, m.column});
}

// The detail grid under a main grid follows its current row, by click and by keys.
void followRow(qui::DataGrid* grid, QObject* owner, const std::function<void()>& then) {
  // The grid must have its model by now, since the connection is to the selection model of this
  // moment; a view given another model gets a new one, which this connection would not hear.
  QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, owner, [then] { then(); });
}

QWidget* detailPanel(const QString& name, QLabel* label, qui::DataGrid* grid) {
  auto* area = qui::named(new QWidget, name);
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  layout->addWidget(grid, 1);
  return area;
}

}  // namespace

TF_WlzwKh::TF_WlzwKh(QWidget* parent) : TF_PartyAccounts(accounts::customerAccountsSide(), parent) {
  // Built in a statement of its own because it sets tKhName2, which the next call passes on;
  // inside that call's argument list the order of evaluation would not be fixed.
  QWidget* consumption = buildConsumptionTab();
  addMemberTab(consumption, u"客户消费情况表"_s, tKhName2, [this] { searchConsumption(); });
  // The consumption tab was added first, so it answers to index 1 and this one to index 2 in
  // enterMemberTab and in the focus checks.
  QWidget* analysis = buildAnalysisTab();
  addMemberTab(analysis, u"客户消费分析"_s, nullptr, [this] {
    switch (cxPage6->currentIndex()) {
      case 0:
        return searchGroups(types);
      case 1:
        return searchGroups(regions);
      default:
        return searchLostCustomers();
    }
  });
  // Comes last, as it sizes panels that both build functions create.
  fitMemberAreas(height());
}

// ---- consumption list ----

QWidget* TF_WlzwKh::buildConsumptionTab() {
  accounts::GoodsTabNames names;
  names.tab = u"cxTab2"_s;
  names.partyCaption = u"客户："_s;
  names.box = u"tKhName2"_s;
  names.choose = u"btnKhSele2"_s;
  names.from = u"tdate21"_s;
  names.to = u"tdate22"_s;
  names.menu = u"btnMenu2"_s;
  names.summary = u"rHzb"_s;
  names.journal = u"rLsb"_s;
  names.search = u"btnSearch21"_s;
  names.advanced = u"btn_Search1"_s;
  names.exportButton = u"btn_Export1"_s;
  names.print = u"btn_Prin1"_s;
  names.exit = u"btn_Exit1"_s;
  names.stack = u"stack2"_s;
  names.summaryGrid = u"cxGrid21View"_s;
  names.journalGrid = u"cxGrid23View"_s;
  // The callback is stored now and runs later, on a user's action, when the members copied below
  // are set. The argument true adds the 6 and 12 month items to the period menu.
  const accounts::GoodsTab t = accounts::buildGoodsTab(
      this, names, &F_DataModule->D_GXsHZ3, &F_DataModule->D_GList4, [this] { searchConsumption(); }, true,
      consumptionCaptions());
  tKhName2 = t.box;
  tdate21 = t.from;
  tdate22 = t.to;
  rHzb = t.summary;
  rLsb = t.journal;
  btnSearch21 = t.search;
  btn_Search1 = t.advanced;
  btn_Export1 = t.exportButton;
  btn_Prin1 = t.print;
  secondStack = t.stack;
  cxGrid21 = t.summaryGrid;
  cxGrid23 = t.journalGrid;
  // The third view joins the group made by viewChoice, which connected its own two buttons alone;
  // this one needs its own connection to start a search.
  rTjt = qui::named(new QRadioButton(u"月消费统计图"_s), u"rTjt"_s);
  t.views->addButton(rTjt);
  t.row->addWidget(rTjt);
  connect(rTjt, &QRadioButton::toggled, this, [this](bool on) {
    if (on) searchConsumption();
  });
  t.row->addStretch();

  accounts::moneyColumns(cxGrid21, {"zje", "je", "taxje"}, true);
  accounts::qtyColumns(cxGrid21, {"sl", "g_kc"});
  cxGrid21->setColumnHidden(u"color_name"_s, true);
  cxGrid21->setColumnHidden(u"g_jm"_s, true);
  accounts::moneyColumns(cxGrid23, {"gl_cbj", "gl_lsj"}, false);
  accounts::moneyColumns(cxGrid23, {"gl_zcb", "lr"}, true);
  cxGrid23->setCountColumn(u"gl_djh"_s);
  cxGrid23->setCaption(u"gl_kdrq"_s, u"销售日期"_s);
  cxGrid23->setCaption(u"gg_name"_s, u"规格型号"_s);

  gname = qui::named(new QLabel, u"gname"_s);
  cxGrid22 = accounts::makeGrid(u"cxGrid22View"_s, &F_DataModule->D_GList3, consumptionCaptions());
  accounts::moneyColumns(cxGrid22, {"gl_lsj", "gl_dj", "gl_taxdj"}, false);
  accounts::moneyColumns(cxGrid22, {"gl_je", "gl_taxje", "gl_zje"}, true);
  accounts::qtyColumns(cxGrid22, {"gl_sl"});
  cxGrid22->setCountColumn(u"ghs_name"_s);
  goodsArea = detailPanel(u"goodsArea"_s, gname, cxGrid22);
  auto* summaryPage = new QWidget;
  auto* summaryLayout = new QVBoxLayout(summaryPage);
  summaryLayout->setContentsMargins(0, 0, 0, 0);
  // Taken out of the stack, the grid is left hidden: shown again in its new page.
  secondStack->removeWidget(cxGrid21);
  summaryLayout->addWidget(cxGrid21, 1);
  cxGrid21->show();
  summaryLayout->addWidget(goodsArea);
  // Back at position 0, so the journal is page 1 again and the chart page added below becomes page
  // 2, as searchConsumption expects.
  secondStack->insertWidget(0, summaryPage);
  followRow(cxGrid21, this, [this] { showGoodsLines(); });

  auto* chartPage = new QWidget;
  auto* chartLayout = new QVBoxLayout(chartPage);
  chartLayout->setContentsMargins(0, 0, 0, 0);
  auto* chartRow = new QHBoxLayout;
  rZxt = qui::named(new QRadioButton(u"以柱形图显示"_s), u"rZxt"_s);
  rQxt = qui::named(new QRadioButton(u"以曲线图显示"_s), u"rQxt"_s);
  accounts::viewChoice(chartRow, {rZxt, rQxt}, this, [this] { drawMonthChart(); });
  comNr = contentBox(u"comNr"_s, monthMeasures());
  chartRow->addWidget(comNr);
  chartRow->addStretch();
  // Connected after contentBox has filled the list, because adding the first item already changes
  // the current index.
  connect(comNr, &QComboBox::currentIndexChanged, this, [this] { drawMonthChart(); });
  DBChart_Tjh = qui::named(new QChartView, u"DBChart_Tjh"_s);
  chartLayout->addLayout(chartRow);
  chartLayout->addWidget(DBChart_Tjh, 1);
  secondStack->addWidget(chartPage);

  connect(t.choose, &QToolButton::clicked, this, [this] { showPartyPanel({}); });
  connect(btn_Search1, &QPushButton::clicked, this, &TF_WlzwKh::advancedSearch);
  connect(btn_Export1, &QPushButton::clicked, this, &TF_WlzwKh::exportConsumption);
  connect(btn_Prin1, &QPushButton::clicked, this, &TF_WlzwKh::printConsumption);
  connect(t.exit, &QPushButton::clicked, this, &QDialog::reject);
  return t.tab;
}

accounts::ConsumptionSearch TF_WlzwKh::consumptionSearch() const {
  // goodsKey_ comes from the advanced search and stays in force for later searches until
  // resetMemberTabs clears it. The summary, its detail lines, the journal and the monthly chart
  // take their search values from this one place.
  return {accounts::dateText(tdate21), accounts::dateText(tdate22), partyText(tKhName2), goodsKey_};
}

void TF_WlzwKh::searchConsumption() {
  hidePartyPanel();
  const accounts::ConsumptionSearch s = consumptionSearch();
  // The chart is asked about first, then the journal; the summary is what remains. Each branch
  // switches the page and opens its own query, so the other views keep their old rows until they
  // are chosen again.
  if (rTjt->isChecked()) {
    secondStack->setCurrentIndex(2);
    const accounts::Statement st = accounts::consumptionByMonth(s);
    openQuery(F_DataModule->Q_ChartXS2, st.sql, st.params);
    drawMonthChart();
    return;
  }
  if (rLsb->isChecked()) {
    secondStack->setCurrentWidget(cxGrid23);
    const accounts::Statement st = accounts::consumptionFlow(s);
    openQuery(F_DataModule->Q_Glist4, st.sql, st.params);
    return;
  }
  secondStack->setCurrentIndex(0);
  const accounts::Statement st = accounts::consumptionSummary(s);
  openQuery(F_DataModule->Q_GXsHZ3, st.sql, st.params);
  // Moving to the first row may already fill the detail through followRow. The direct call to
  // showGoodsLines below is still needed: no change is signalled when the grid is empty or the
  // current index stays as it was.
  if (accounts::hasRows(cxGrid21))
    cxGrid21->setCurrentIndex(cxGrid21->model()->index(0, cxGrid21->columnOf(u"g_sn"_s)));
  showGoodsLines();
  if (PageControl1->currentIndex() == 1) cxGrid21->setFocus();
}

void TF_WlzwKh::showGoodsLines() {
  // With no summary rows the detail query is closed and the name cleared, or the lines of an
  // earlier goods would stay on screen.
  if (!accounts::hasRows(cxGrid21)) {
    F_DataModule->Q_GList3.close();
    gname->clear();
    return;
  }
  const qdb::Query& q = *cxGrid21->query();
  const int row = accounts::currentRow(cxGrid21);
  gname->setText(q.value(row, u"g_name"_s).toString());
  // Reads the boxes afresh, so the lines follow the period and customer entered at this moment;
  // the number of the current summary row is added as an exact match.
  const accounts::Statement st = accounts::consumptionOfGoods(consumptionSearch(), q.value(row, u"g_sn"_s).toString());
  openQuery(F_DataModule->Q_GList3, st.sql, st.params);
}

void TF_WlzwKh::drawMonthChart() {
  // The kind and content controls can be used before the first monthly search, when there are no
  // rows to draw.
  if (!F_DataModule->Q_ChartXS2.isOpen()) return;
  drawChart(DBChart_Tjh, rQxt->isChecked() ? queries::ChartKind::Line : queries::ChartKind::Bars,
            F_DataModule->Q_ChartXS2, comNr, u"kdrq"_s, accounts::dateText(tdate21), accounts::dateText(tdate22),
            monthMeasures());
}

void TF_WlzwKh::advancedSearch() {
  if (tKhName2->text().trimmed().isEmpty()) {
    qui::info(u"请选择客户！"_s);
    return;
  }
  if (accounts::askGoodsCriterion(*F_WlzwKh_Cx(), accounts::dateText(tdate21), accounts::dateText(tdate22),
                                  tKhName2->text().trimmed(), goodsKey_))
    searchConsumption();
}

void TF_WlzwKh::printConsumption() {
  const QVariantMap period{{u"date1"_s, accounts::dateText(tdate21)}, {u"date2"_s, accounts::dateText(tdate22)}};
  // The three views print in three ways: the chart through printChart, the summary with the layout
  // khxshzb.fr3 and the journal as a customer statement with khdzmxb.fr3. Without points or rows
  // nothing is printed.
  if (rTjt->isChecked()) {
    if (queries::chartHasPoints(DBChart_Tjh)) queries::printChart(DBChart_Tjh);
    return;
  }
  if (rHzb->isChecked()) return accounts::previewListLayout(*cxGrid21, u"khxshzb.fr3"_s, period, this);
  if (!accounts::hasRows(cxGrid23)) return;
  // The statement's customer is the one the list shows: the customer of exactly the name in
  // the box, or the chosen one when the box names it.
  const QString name = tKhName2->text().trimmed();
  QString customer = accounts::partyNamed(side(), name);
  // Names can repeat between customers. The number chosen earlier wins if its stored name equals
  // the trimmed text in the box; if the text was changed since, the lookup by name stands.
  if (!passCustomerSn.isEmpty() &&
      queryValue(u"select kh_name from jxc_khxx where kh_sn = :sn"_s, {{u"sn"_s, passCustomerSn}}) == name)
    customer = passCustomerSn;
  QVariantMap variables = period;
  variables.insert(u"khName"_s, name);
  // The title is the two-digit month of the start date, so a period from 2024-03-05 gives "03".
  variables.insert(u"title"_s, tdate21->date().toString(u"MM"_s));
  // Set to empty first, so the layout gets the three variables even when no customer is found for
  // the name.
  for (const QString& field : {u"khLxr"_s, u"khTele"_s, u"khAddress"_s}) variables.insert(field, QString());
  if (!customer.isEmpty()) {
    openSelect(u"select kh_lxr, kh_tele, kh_address from jxc_khxx where kh_sn = :sn"_s, {{u"sn"_s, customer}});
    variables.insert(u"khLxr"_s, selectedText(u"kh_lxr"_s));
    variables.insert(u"khTele"_s, selectedText(u"kh_tele"_s));
    variables.insert(u"khAddress"_s, selectedText(u"kh_address"_s));
    F_DataModule->QuerySelect.close();
  }
  coreui::previewTemplate(u"khdzmxb.fr3"_s, &F_DataModule->Q_Glist4, variables, this);
}

void TF_WlzwKh::exportConsumption() {
  if (rTjt->isChecked()) {
    if (queries::chartHasPoints(DBChart_Tjh)) queries::saveChartPicture(DBChart_Tjh, u"月消费统计图.png"_s);
    return;
  }
  accounts::exportGrid(rLsb->isChecked() ? cxGrid23 : cxGrid21, windowTitle());
}

// ---- consumption analysis ----

QWidget* TF_WlzwKh::buildAnalysisTab() {
  auto* tab = qui::named(new QWidget, u"cxTab3"_s);
  cxPage6 = qui::named(new QTabWidget, u"cxPage6"_s);
  // Both must be assigned before a control on them is used, since the handlers made in
  // buildGroupPage point at these two members.
  types = buildGroupPage(accounts::CustomerGroup::Type, 1);
  regions = buildGroupPage(accounts::CustomerGroup::Region, 2);
  // The order gives the page numbers 0, 1 and 2 that the search, print, export and entry code
  // switch on.
  cxPage6->addTab(types.page, u"按客户类型统计"_s);
  cxPage6->addTab(regions.page, u"按所属地区统计"_s);
  cxPage6->addTab(buildLostPage(), u"客户流失分析"_s);
  btn_Prin6 = qui::namedButton(nullptr, u"btn_Prin6"_s, u"打印"_s);
  btn_Export6 = qui::namedButton(nullptr, u"btn_Export6"_s, u"导出"_s);
  auto* exit = qui::namedButton(nullptr, u"btn_Exit6"_s, u"退出"_s);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btn_Prin6);
  buttons->addWidget(btn_Export6);
  buttons->addStretch();
  buttons->addWidget(exit);
  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(buttons);
  layout->addWidget(cxPage6, 1);
  connect(btn_Prin6, &QPushButton::clicked, this, &TF_WlzwKh::printAnalysis);
  connect(btn_Export6, &QPushButton::clicked, this, &TF_WlzwKh::exportAnalysis);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
  // Connected after the pages are in, because adding the first one changes the current page and
  // would run enterAnalysisPage, and with it a search, during construction.
  connect(cxPage6, &QTabWidget::currentChanged, this, &TF_WlzwKh::enterAnalysisPage);
  return tab;
}

// Builds the type page with n 1 and the region page with n 2. The number also goes into the object
// names: the date boxes end in 2n-1 and 2n, so they are tdate61 and tdate62 for 1, tdate63 and
// tdate64 for 2.
GroupAnalysisPage TF_WlzwKh::buildGroupPage(accounts::CustomerGroup group, int n) {
  const bool byType = group == accounts::CustomerGroup::Type;
  const QString k = QString::number(n);
  GroupAnalysisPage p{};
  p.group = group;
  p.page = qui::named(new QWidget, u"cxTab6"_s + k);
  p.from = qui::dateEdit(u"tdate6"_s + QString::number(2 * n - 1));
  p.to = qui::dateEdit(u"tdate6"_s + QString::number(2 * n));
  p.filter = qui::named(new QComboBox, byType ? u"comKhtype61"_s : u"comZone"_s);
  p.table = qui::named(new QRadioButton(u"表格显示"_s), byType ? u"rBg"_s : u"rBg2"_s);
  p.chart = qui::named(new QRadioButton(u"图形显示"_s), byType ? u"rTx"_s : u"rTx2"_s);
  p.content = contentBox(u"comNr6"_s + k, groupMeasures());
  p.search = qui::namedButton(nullptr, u"btnSearch6"_s + k, u"统计"_s);
  // p is a local returned by value, so the handlers must not point at it. They hold the address of
  // the member that receives the copy and lives as long as the form. That member is not filled
  // until buildAnalysisTab assigns it, so nothing in this function may set off a handler.
  GroupAnalysisPage* self = byType ? &types : &regions;

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u"日期："_s));
  row->addWidget(p.from);
  row->addWidget(new QLabel(u"至"_s));
  row->addWidget(p.to);
  row->addWidget(accounts::periodButton(u"btnMenu6"_s + k, p.from, p.to, [this, self] { searchGroups(*self); }));
  row->addWidget(new QLabel(byType ? u"客户类型："_s : u"所属地区："_s));
  row->addWidget(p.filter, 1);
  accounts::viewChoice(row, {p.table, p.chart}, this, [this, self] { searchGroups(*self); });
  row->addWidget(p.content);
  row->addWidget(p.search);
  row->addStretch();
  connect(p.content, &QComboBox::currentIndexChanged, this, [this, self] { drawGroupChart(*self); });
  connect(p.search, &QPushButton::clicked, this, [this, self] { searchGroups(*self); });

  const QString key = byType ? u"客户类型"_s : u"客户所属地区"_s;
  p.groups = accounts::makeGrid(byType ? u"cxGrid61View"_s : u"cxGrid63View"_s,
                                byType ? &F_DataModule->D_Khlxtj : &F_DataModule->D_KhZone, consumptionCaptions());
  p.groups->setCaption(u"khtype"_s, key);
  p.groups->setCountColumn(u"khtype"_s);
  p.label = qui::named(new QLabel, byType ? u"lkhxx"_s : u"lKhZone"_s);
  // The customer grids of both pages sit on the same model, so the page last searched in table
  // view decides its rows. enterAnalysisPage searches on each entry and thereby gives the page its
  // own customers back.
  p.customers = accounts::makeGrid(byType ? u"cxGrid62View"_s : u"cxGrid64View"_s, &F_DataModule->D_Khlxtj2,
                                   consumptionCaptions());
  p.customers->setCountColumn(u"kh_name"_s);
  for (qui::DataGrid* grid : {p.groups, p.customers}) {
    accounts::moneyColumns(grid, {"je", "taxje", "xsje", "xslr"}, true);
    accounts::qtyColumns(grid, {"xssl"});
  }
  p.detail = detailPanel(u"detail6"_s + k, p.label, p.customers);
  auto* tablePage = new QWidget;
  auto* tableLayout = new QVBoxLayout(tablePage);
  tableLayout->setContentsMargins(0, 0, 0, 0);
  tableLayout->addWidget(p.groups, 1);
  tableLayout->addWidget(p.detail);
  p.chartView = qui::named(new QChartView, byType ? u"DBChart61"_s : u"DBChart62"_s);
  p.stack = qui::named(new QStackedWidget, u"stack6"_s + k);
  p.stack->addWidget(tablePage);
  p.stack->addWidget(p.chartView);
  followRow(p.groups, this, [this, self] { showGroupCustomers(*self); });

  auto* layout = new QVBoxLayout(p.page);
  layout->addLayout(row);
  layout->addWidget(p.stack, 1);
  return p;
}

void TF_WlzwKh::searchGroups(GroupAnalysisPage& page) {
  const bool byType = page.group == accounts::CustomerGroup::Type;
  // Item 0 is the entry for all types or regions, and an empty box reports -1; both give an empty
  // filter, which adds no condition.
  QString filter = page.filter->currentIndex() > 0 ? page.filter->currentText() : QString();
  const accounts::Statement st = accounts::consumptionByGroup(page.group, accounts::dateText(page.from),
                                                              accounts::dateText(page.to), filter);
  qdb::Query& groups = byType ? F_DataModule->Q_Khlxtj : F_DataModule->Q_KhZone;
  // The chart is drawn from the rows the table shows.
  openQuery(groups, st.sql, st.params);
  // In chart view the customer grid is not refilled; choosing the table again runs a new search,
  // which does it.
  if (page.chart->isChecked()) {
    page.stack->setCurrentWidget(page.chartView);
    drawGroupChart(page);
    return;
  }
  page.stack->setCurrentIndex(0);
  if (accounts::hasRows(page.groups))
    page.groups->setCurrentIndex(page.groups->model()->index(0, page.groups->columnOf(u"khtype"_s)));
  showGroupCustomers(page);
  if (PageControl1->currentIndex() == 2) page.groups->setFocus();
}

void TF_WlzwKh::showGroupCustomers(GroupAnalysisPage& page) {
  if (!accounts::hasRows(page.groups)) {
    F_DataModule->Q_Khlxtj2.close();
    page.label->clear();
    return;
  }
  // The key is the group text as shown, with '无地区' for an empty region; customersOfGroup compares
  // it with the same expression.
  const QString key = page.groups->query()->value(accounts::currentRow(page.groups), u"khtype"_s).toString();
  page.label->setText(
      u"["_s + key +
      (page.group == accounts::CustomerGroup::Type ? u"]类型客户的详细消费"_s : u"]地区客户的详细消费"_s));
  const accounts::Statement st = accounts::customersOfGroup(page.group, accounts::dateText(page.from),
                                                            accounts::dateText(page.to), key);
  openQuery(F_DataModule->Q_Khlxtj2, st.sql, st.params);
  if (F_DataModule->Q_Khlxtj2.recordCount() == 0) F_DataModule->Q_Khlxtj2.close();
}

void TF_WlzwKh::drawGroupChart(GroupAnalysisPage& page) {
  const qdb::Query& groups = page.group == accounts::CustomerGroup::Type ? F_DataModule->Q_Khlxtj
                                                                         : F_DataModule->Q_KhZone;
  // The measure box can change while the table is showing. Nothing is drawn then, as choosing the
  // chart runs searchGroups, which draws with the measure of that moment.
  if (!groups.isOpen() || !page.chart->isChecked()) return;
  drawChart(page.chartView, queries::ChartKind::Bars, groups, page.content, u"khtype"_s, accounts::dateText(page.from),
            accounts::dateText(page.to), groupMeasures());
}

QWidget* TF_WlzwKh::buildLostPage() {
  auto* page = qui::named(new QWidget, u"cxTab63"_s);
  tlsts = qui::named(new QSpinBox, u"tlsts"_s);
  tlsts->setRange(0, 36500);
  btnSearch63 = qui::namedButton(nullptr, u"btnSearch63"_s, u"统计"_s);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u"查询最近："_s));
  row->addWidget(tlsts);
  row->addWidget(new QLabel(u"天 没有业务往来的客户"_s));
  row->addWidget(btnSearch63);
  row->addStretch();
  cxGrid631 = accounts::makeGrid(u"cxGrid631View"_s, &F_DataModule->D_Khlsfx, consumptionCaptions());
  // Hidden but needed: showCustomerHistory reads the customer number from the query by this name.
  cxGrid631->setColumnHidden(u"kh_sn"_s, true);
  // The sums of lostCustomers are not limited to a period, so the captions are replaced by ones
  // that speak of the whole history.
  cxGrid631->setCaption(u"xssl"_s, u"历史消费总数量"_s);
  cxGrid631->setCaption(u"xsje"_s, u"历史消费总金额"_s);
  cxGrid631->setCaption(u"xslr"_s, u"历史销售毛利总金额"_s);
  cxGrid631->setCountColumn(u"kh_name"_s);
  accounts::moneyColumns(cxGrid631, {"xsje", "xslr"}, true);
  accounts::qtyColumns(cxGrid631, {"xssl"});
  lMsg = qui::named(new QLabel, u"lMsg"_s);
  cxGrid632 = accounts::makeGrid(u"cxGrid632View"_s, &F_DataModule->D_Khlsfx1, consumptionCaptions());
  cxGrid632->setCaption(u"gl_kdrq"_s, u"开单日期"_s);
  cxGrid632->setCaption(u"gg_name"_s, u"规格型号"_s);
  cxGrid632->setCaption(u"gl_tax"_s, u"税金"_s);
  cxGrid632->setCountColumn(u"gl_djh"_s);
  accounts::moneyColumns(cxGrid632, {"gl_dj", "gl_taxdj"}, false);
  accounts::moneyColumns(cxGrid632, {"gl_je", "gl_taxje", "gl_zje"}, true);
  accounts::qtyColumns(cxGrid632, {"gl_sl"});
  historyArea = detailPanel(u"historyArea"_s, lMsg, cxGrid632);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addWidget(cxGrid631, 1);
  layout->addWidget(historyArea);
  connect(btnSearch63, &QPushButton::clicked, this, &TF_WlzwKh::searchLostCustomers);
  followRow(cxGrid631, this, [this] { showCustomerHistory(); });
  return page;
}

void TF_WlzwKh::searchLostCustomers() {
  // Staging must come first, since lostCustomers picks its customers from the scratch rows. A
  // repeated search replaces the rows of the one before.
  accounts::stageLostCustomers(tlsts->value(), qos::Clock::today().toString(u"yyyy-MM-dd"_s));
  const accounts::Statement st = accounts::lostCustomers();
  openQuery(F_DataModule->Q_Khlsfx, st.sql, st.params);
  if (accounts::hasRows(cxGrid631))
    cxGrid631->setCurrentIndex(cxGrid631->model()->index(0, cxGrid631->columnOf(u"kh_name"_s)));
  showCustomerHistory();
  if (PageControl1->currentIndex() == 2 && cxPage6->currentIndex() == 2) cxGrid631->setFocus();
}

void TF_WlzwKh::showCustomerHistory() {
  if (!accounts::hasRows(cxGrid631)) {
    F_DataModule->Q_Khlsfx1.close();
    lMsg->clear();
    return;
  }
  const qdb::Query& q = *cxGrid631->query();
  const int row = accounts::currentRow(cxGrid631);
  lMsg->setText(u"客户："_s + q.value(row, u"kh_name"_s).toString() + u" 历史消费清单"_s);
  // The number and not the name in the label selects the rows, so customers with the same name
  // keep separate histories.
  const accounts::Statement st = accounts::customerHistory(q.value(row, u"kh_sn"_s).toString());
  openQuery(F_DataModule->Q_Khlsfx1, st.sql, st.params);
}

void TF_WlzwKh::printAnalysis() {
  const int index = cxPage6->currentIndex();
  if (index == 2) {
    accounts::previewListLayout(
        *cxGrid631, u"khlsfx.fr3"_s,
        {{u"note"_s, u"最近"_s + tlsts->text().trimmed() + u"天没有发生业务往来的客户信息清单"_s}}, this);
    return;
  }
  GroupAnalysisPage& page = index == 0 ? types : regions;
  if (page.chart->isChecked()) {
    if (queries::chartHasPoints(page.chartView)) queries::printChart(page.chartView);
    return;
  }
  accounts::previewListLayout(*page.groups, u"khlxtj.fr3"_s,
                              {{u"date1"_s, accounts::dateText(page.from)}, {u"date2"_s, accounts::dateText(page.to)}},
                              this);
}

void TF_WlzwKh::exportAnalysis() {
  const int index = cxPage6->currentIndex();
  if (index == 2) return accounts::exportGrid(cxGrid631, windowTitle());
  GroupAnalysisPage& page = index == 0 ? types : regions;
  if (page.chart->isChecked()) {
    if (queries::chartHasPoints(page.chartView))
      queries::saveChartPicture(page.chartView, cxPage6->tabText(index) + u".png"_s);
    return;
  }
  accounts::exportGrid(page.groups, windowTitle());
}

// ---- activation, rights, layout ----

void TF_WlzwKh::resetMemberTabs() { goodsKey_.clear(); }

void TF_WlzwKh::enterMemberTab(int index) {
  if (index == 1) {
    qui::setPeriodDates(qui::Period::ThisMonth, tdate21, tdate22);
    tKhName2->setText(defaultCustomerName());
    // The journal and chart buttons are silenced while the summary is checked. The direct call to
    // searchConsumption is needed because checking rHzb signals nothing when it was checked
    // already.
    const QSignalBlocker block(rLsb);
    const QSignalBlocker block2(rTjt);
    rHzb->setChecked(true);
    searchConsumption();
  } else if (index == 2) {
    // Blocked so that going back to page 0 does not reach enterAnalysisPage through
    // currentChanged; the direct call runs it whether or not the page changed.
    const QSignalBlocker block(cxPage6);
    cxPage6->setCurrentIndex(0);
    enterAnalysisPage(0);
  }
}

void TF_WlzwKh::enterAnalysisPage(int index) {
  if (index == 2) {
    // Each entry starts again at 60 days, so a number typed earlier does not carry over.
    tlsts->setValue(60);
    searchLostCustomers();
    return;
  }
  GroupAnalysisPage& page = index == 0 ? types : regions;
  qui::setPeriodDates(qui::Period::ThisMonth, page.from, page.to);
  const bool byType = page.group == accounts::CustomerGroup::Type;
  {
    const QSignalBlocker block(page.filter);
    page.filter->clear();
    // Must stay the first item, since searchGroups takes index 0 as no filter.
    page.filter->addItem(byType ? u"所有类型"_s : u"所有地区"_s);
    // The list is read afresh on each entry, so types or regions added meanwhile appear. The one
    // result column is the name that later serves as filter text.
    openSelect(byType ? u"select kt_name from jxc_khtype order by id"_s : u"select z_name from jxc_zone order by id"_s);
    const qdb::Query& names = F_DataModule->QuerySelect;
    for (int row = 0; row < names.recordCount(); ++row) page.filter->addItem(names.value(row, 0).toString());
    F_DataModule->QuerySelect.close();
    page.filter->setCurrentIndex(0);
  }
  {
    // An entry begins with the table view. The search below is a direct call because no signal
    // would start one if the table was already checked.
    const QSignalBlocker block(page.chart);
    page.table->setChecked(true);
  }
  searchGroups(page);
}

void TF_WlzwKh::applyMemberRights() {
  const bool tax = canShowPrice(csHs, u"xs"_s);
  // Price and profit together reveal the cost, so profit needs both rights.
  const bool profit = canSeeCost && canSeePrice;
  // The price right is applied first, and the tax block further down just hides. The other way
  // round, these calls would show the tax columns again to a user who may see prices.
  accounts::showColumns(cxGrid21, {"je", "taxje", "zje"}, canSeePrice);
  accounts::showColumns(cxGrid22, {"gl_dj", "gl_je", "gl_tax", "gl_taxdj", "gl_taxje", "gl_zje"}, canSeePrice);
  accounts::showColumns(cxGrid23, {"gl_dj", "gl_je", "gl_tax", "gl_taxdj", "gl_taxje", "gl_zje"}, canSeePrice);
  accounts::showColumns(cxGrid23, {"gl_cbj", "gl_zcb"}, canSeeCost);
  accounts::showColumns(cxGrid23, {"lr", "lrl"}, profit);
  for (qui::DataGrid* grid : {cxGrid22, cxGrid23}) accounts::showColumns(grid, {"gl_lsj"}, strToBool(csLsj));
  for (qui::DataGrid* grid : {types.groups, types.customers, regions.groups, regions.customers}) {
    accounts::showColumns(grid, {"xslr"}, profit);
    accounts::showColumns(grid, {"je", "taxje", "xsje"}, canSeePrice);
  }
  accounts::showColumns(cxGrid631, {"xslr"}, profit);
  accounts::showColumns(cxGrid631, {"xsje"}, canSeePrice);
  accounts::showColumns(cxGrid632, {"gl_dj", "gl_je", "gl_tax", "gl_taxdj", "gl_taxje", "gl_zje"}, canSeePrice);
  // Without the tax right the amounts before tax go too, since with the total in view they would
  // give the tax by subtraction. The totals zje, gl_zje and xsje are left to the price right.
  if (!tax) {
    accounts::showColumns(cxGrid21, {"je", "taxje"}, false);
    for (qui::DataGrid* grid : {cxGrid22, cxGrid23, cxGrid632})
      accounts::showColumns(grid, {"gl_tax", "gl_taxdj", "gl_je", "gl_taxje"}, false);
    for (qui::DataGrid* grid : {types.groups, types.customers, regions.groups, regions.customers})
      accounts::showColumns(grid, {"je", "taxje"}, false);
  }
  // The buttons follow the profit right and not the chosen view, so the charts cannot be printed
  // without it either.
  btn_Prin1->setEnabled(profit);
  btn_Prin6->setEnabled(profit);
}

void TF_WlzwKh::fitMemberAreas(int formHeight) {
  const int lines = detailAreaHeight(formHeight);
  goodsArea->setFixedHeight(lines);
  for (QWidget* panel : {types.detail, regions.detail, historyArea}) panel->setFixedHeight(lines - 30);
}

QList<qdb::Query*> TF_WlzwKh::memberQueries() const {
  // Lists the queries that the searches of the two tabs open; one added for a new grid belongs
  // here too. QuerySelect is left out, as the code here closes it right after reading.
  return {&F_DataModule->Q_GXsHZ3,   &F_DataModule->Q_GList3, &F_DataModule->Q_Glist4,
          &F_DataModule->Q_ChartXS2, &F_DataModule->Q_Khlxtj, &F_DataModule->Q_Khlxtj2,
          &F_DataModule->Q_KhZone,   &F_DataModule->Q_Khlsfx, &F_DataModule->Q_Khlsfx1};
}

// The lost customers' scratch rows go with the form.
void TF_WlzwKh::formClose() {
  TF_PartyAccounts::formClose();
  accounts::clearLostCustomers();
}

QUARROW_COMMAND_FORM(TF_WlzwKh, F_WlzwKh)
