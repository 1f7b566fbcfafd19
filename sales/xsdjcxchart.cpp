/*
 * Draws one sum per day of a searched period as a chart, and can narrow it to a single goods
 * picked from a panel laid over the chart. A search fills Q_ChartXsdjcs with the daily statement,
 * and taking a goods refills the same query with that goods' days, so drawing works on whichever
 * result was opened last. The panel has a query of its own, Q_GoodsCX, reopened for typed text and
 * for clicks on a caption. The period of the last search is kept for both the drawing and the
 * goods statement, so a search has to come before a goods is taken.
 */
#include "sales/xsdjcxchart.h"

#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "queries/chartpart.h"
#include "queries/partypicker.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

namespace {

// The value column of each content of "显示内容：", in the box's order.
const QList<std::pair<QString, QString>>& contents() {
  // draw() finds the column by the box's index, so a new content needs an entry here and a column
  // of that name in both chart statements.
  static const QList<std::pair<QString, QString>> list{
      {u"销售总金额"_s, u"xsje"_s}, {u"销售总数量"_s, u"xssl"_s}, {u"销售总毛利"_s, u"xslr"_s}};
  return list;
}

}  // namespace

SalesChartPage::SalesChartPage(QWidget* parent) : QWidget(parent) {
  setObjectName(u"chartPage"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u"显示内容："_s, this));
  comXs = new QComboBox(this);
  comXs->setObjectName(u"comXs"_s);
  for (const auto& [caption, column] : contents()) comXs->addItem(caption);
  row->addWidget(comXs);
  rBar = new QRadioButton(u"以柱形图显示"_s, this);
  rBar->setObjectName(u"rBar"_s);
  rLine = new QRadioButton(u"以曲线图显示"_s, this);
  rLine->setObjectName(u"rLine"_s);
  // This check and the first item added to the box both change state before the signals are
  // connected below, so building the page does not set off draw().
  rBar->setChecked(true);
  row->addWidget(rBar);
  row->addWidget(rLine);
  row->addSpacing(16);
  row->addWidget(new QLabel(u"统计商品："_s, this));
  tgoods = queries::filterEdit(u"tgoods"_s);
  tgoods->setParent(this);
  tgoods->setMaxLength(64);
  row->addWidget(tgoods, 1);
  btnGoods = qui::chooserButton(this, u"btnGoods"_s);
  row->addWidget(btnGoods);
  layout->addLayout(row);
  chart = new QChartView(this);
  chart->setObjectName(u"DBChart1"_s);
  chart->setRenderHint(QPainter::Antialiasing);
  layout->addWidget(chart, 1);

  // The goods panel lies over the chart under the box.
  goodsPanel = new QFrame(this);
  goodsPanel->setObjectName(u"RzPanel_Goods"_s);
  // The member is declared as a QWidget, so the frame made just above has to be cast back to set
  // its shape.
  static_cast<QFrame*>(goodsPanel)->setFrameShape(QFrame::Box);
  goodsPanel->setAutoFillBackground(true);
  auto* panel = new QVBoxLayout(goodsPanel);
  panel->setContentsMargins(4, 4, 4, 4);
  goodsGrid = new qui::DataGrid(goodsPanel);
  goodsGrid->setObjectName(u"cxGridGoods"_s);
  goodsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  goodsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  goodsGrid->setQueryModel(&F_DataModule->D_GoodsCX);
  panel->addWidget(goodsGrid, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btnGoodsOK = qui::namedButton(goodsPanel, u"btnGoodsOK"_s, u"确定(F5)"_s);
  btnGoodsExit = qui::namedButton(goodsPanel, u"btnGoodsExit"_s, u"退出(Esc)"_s);
  buttons->addWidget(btnGoodsOK);
  buttons->addWidget(btnGoodsExit);
  panel->addLayout(buttons);
  goodsPanel->hide();

  connect(comXs, &QComboBox::currentIndexChanged, this, &SalesChartPage::draw);
  // The two radio buttons share a parent and exclude each other, so choosing either one toggles
  // rBar; a second connection on rLine would draw twice per change.
  connect(rBar, &QRadioButton::toggled, this, &SalesChartPage::draw);
  // textEdited answers to typing only, so the name set by takeGoods() and the clearing in search()
  // do not open the panel again.
  connect(tgoods, &QLineEdit::textEdited, this, &SalesChartPage::showGoods);
  connect(btnGoods, &QPushButton::clicked, this, [this] { showGoods({}); });
  connect(btnGoodsOK, &QPushButton::clicked, this, &SalesChartPage::takeGoods);
  connect(goodsGrid, &QAbstractItemView::doubleClicked, this, &SalesChartPage::takeGoods);
  connect(btnGoodsExit, &QPushButton::clicked, this, [this] {
    goodsPanel->hide();
    tgoods->setFocus();
  });
  // A click on a caption orders the goods by that column, the second click on it descending.
  goodsGrid->horizontalHeader()->setSectionsClickable(true);
  connect(goodsGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const QString column = goodsGrid->columnName(section);
    // Has to be worked out before sortColumn_ is overwritten. Clicks on g_sn, g_sn, g_sn, g_name
    // sort ascending, descending, ascending, ascending.
    sortDescending_ = column == sortColumn_ && !sortDescending_;
    sortColumn_ = column;
    openGoods();
  });
}

void SalesChartPage::search(const xsdjcx::Search& search) {
  search_ = search;
  // The new result covers the goods of the whole search, so a name left in the box would no longer
  // fit the chart.
  tgoods->clear();
  goodsPanel->hide();
  const xsdjcx::Statement st = xsdjcx::dailyChartStatement(search);
  openQuery(F_DataModule->Q_ChartXsdjcs, st.sql, st.params);
  draw();
}

void SalesChartPage::draw() {
  // An index outside the list, such as -1 for no selection, falls back to the first content.
  // value() returns a copy, which the reference keeps alive until the end of the method.
  const auto& [caption, column] = contents().value(comXs->currentIndex(), contents().first());
  queries::showChart(chart, rBar->isChecked() ? queries::ChartKind::Bars : queries::ChartKind::Line,
                     F_DataModule->Q_ChartXsdjcs,
                     {.measure = caption,
                      .unit = {},
                      .from = search_.from,
                      .to = search_.to,
                      .nameColumn = u"ls_xsrq"_s,
                      .valueColumn = column,
                      .title = u"日销售统计图"_s});
}

void SalesChartPage::showGoods(const QString& text) {
  // Kept in a member so that a click on a caption can reopen the same selection in another order.
  goodsKey_ = text.trimmed();
  openGoods();
  queries::placeUnder(goodsPanel, tgoods, 640, 160, 320);
  goodsPanel->show();
  goodsPanel->raise();
}

void SalesChartPage::openGoods() {
  const xsdjcx::Statement st = xsdjcx::chartGoodsStatement(goodsKey_, sortColumn_, sortDescending_);
  openQuery(F_DataModule->Q_GoodsCX, st.sql, st.params);
  for (const auto& [column, caption] : {std::pair{u"g_sn"_s, u"商品编号"_s},
                                        {u"g_name"_s, u"商品名称"_s},
                                        {u"gc_name"_s, u"商品类别"_s},
                                        {u"dw_name"_s, u"单位"_s},
                                        {u"gg_name"_s, u"规格型号"_s},
                                        {u"color_name"_s, u"颜色"_s},
                                        {u"g_bz"_s, u"备注"_s}})
    goodsGrid->setCaption(column, caption);
}

// Works on the current row, or on the first one when no row is current, and does nothing on an
// empty list. The grid's row number is used directly as the row of Q_GoodsCX, which relies on the
// grid showing the rows in the query's order; sorting is therefore done by the statement.
void SalesChartPage::takeGoods() {
  if (!qui::gridHasRows(goodsGrid)) return;
  const QModelIndex current = goodsGrid->currentIndex();
  const int row = current.isValid() ? current.row() : 0;
  const qdb::Query& goods = F_DataModule->Q_GoodsCX;
  tgoods->setText(goods.value(row, u"g_name"_s).toString());
  goodsPanel->hide();
  // The number, not the name shown in the box, selects the goods, so goods of the same name stay
  // apart.
  const xsdjcx::Statement st = xsdjcx::goodsChartStatement(search_, goods.value(row, u"g_sn"_s).toString());
  openQuery(F_DataModule->Q_ChartXsdjcs, st.sql, st.params);
  draw();
}

bool SalesChartPage::handleKey(QKeyEvent* event) {
  // While the panel is hidden both keys are left to the caller.
  if (!goodsPanel->isVisible()) return false;
  if (event->key() == Qt::Key_F5) {
    takeGoods();
    return true;
  }
  if (event->key() == Qt::Key_Escape) {
    // Goes through the button so that hiding the panel and giving the focus back to the box stay
    // in one place.
    btnGoodsExit->click();
    return true;
  }
  return false;
}
