/*
 * Runs the gift management window: one page searches, prints and undoes redeemed lines, the other
 * moves goods onto and off the gift list. The grids show three queries that belong to the shared
 * data module, and the actions work on the current row of those queries. Each showing starts on
 * the records page with this month's period and empty filters, then searches once. A change goes
 * through the functions of giftrecords or a modal dialog, after which the affected lists are
 * queried again. The points dialog learns what to edit from the global openMode and from the
 * current row of the list behind it.
 */
#include "members/gifts/zpgl.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "coreui/application.h"
#include "coreui/listprint.h"
#include "members/cards/dhzp.h"
#include "members/gifts/giftrecords.h"
#include "members/gifts/zpglsele.h"
#include "platform/db/query.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Zpgl, F_Zpgl)
// The maintenance window's hidden "赠品管理" button names the gift items form; the gift items
// are managed on this form's gift list, so that name opens this form.
static const ::detail::CommandFormRegistrar giftItemsForm{"TF_Zpgl2", [] { return static_cast<QDialog*>(F_Zpgl()); }};

namespace {

// These queries live in the data module, not in the form: the points dialog reads the current row
// of the available goods or of the gift list from the same objects. Reopening one of them
// elsewhere would change what this window shows.
qdb::Query& giftRecords() { return F_DataModule->Q_Zpgl; }
qdb::Query& availableGifts() { return F_DataModule->Q_GoodsC; }
qdb::Query& giftList() { return F_DataModule->Q_Goods9; }

queries::QueryView giftRecordsView() {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"gl_djh"_s, u"兑换单据号"_s, true),
               queries::textColumn(u"hy_bh"_s, u"会员编号"_s),
               queries::textColumn(u"hy_name"_s, u"会员姓名"_s),
               queries::textColumn(u"g_sn"_s, u"赠品编号"_s, true),
               queries::textColumn(u"g_name"_s, u"赠品名称"_s),
               queries::numberColumn(u"dh_sl"_s, u"数量"_s, queries::ColumnFormat::Quantity, true),
               queries::numberColumn(u"dh_jf"_s, u"兑换积分"_s, queries::ColumnFormat::Quantity, false),
               queries::textColumn(u"dh_dhrq"_s, u"兑换日期"_s, true),
               queries::textColumn(u"ck_name"_s, u"仓库名称"_s),
               queries::textColumn(u"a_name"_s, u"操作员"_s)};
  // Kept out of sight but in the result, since undoLine reads the line's id from the current row.
  v.hidden = {u"id"_s};
  v.countColumn = u"gl_djh"_s;
  return v;
}

// Both lists select the same columns, so a single view serves them. The points column is either
// shown or hidden through withPoints; a column added to the query belongs in one of the two groups
// here as well.
queries::QueryView giftGoodsView(bool withPoints) {
  queries::QueryView v;
  v.columns = {queries::textColumn(u"g_sn"_s, u"商品编号"_s, true), queries::textColumn(u"g_name"_s, u"商品名称"_s),
               queries::textColumn(u"dw_name"_s, u"单位"_s), queries::textColumn(u"gg_name"_s, u"规格型号"_s),
               queries::textColumn(u"color_name"_s, u"颜色"_s)};
  if (withPoints)
    v.columns.append(queries::numberColumn(u"g_zpjf"_s, u"所需积分"_s, queries::ColumnFormat::Quantity, false));
  v.hidden = {u"g_sccs"_s, u"g_bz"_s, u"g_kc"_s, u"g_jm"_s};
  if (!withPoints) v.hidden.append(u"g_zpjf"_s);
  v.countColumn = u"g_sn"_s;
  return v;
}

// The search compares dates in this form, year first and zero-padded, and it is also what the
// printout receives as its period.
QString zpglDate(const QDateEdit* date) { return date->date().toString(u"yyyy-MM-dd"_s); }

}  // namespace

TF_Zpgl::TF_Zpgl(QWidget* parent) : queries::QueryFrame(parent) {
  setWindowTitle(u"赠品管理"_s);
  btnDhzp = addCommand(u"btnDhzp"_s, u"兑换赠品"_s);
  btnDel = addCommand(u"btnDel"_s, u"删除"_s);
  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  cxPage->addTab(buildRecordsPage(), u"赠品管理"_s);
  cxPage->addTab(buildSettingsPage(), u"赠品设置"_s);
  body()->addWidget(cxPage, 1);
  // A search request counts on the records page alone; the settings page reloads its lists by
  // itself while the filter is typed.
  onSearch = [this] {
    if (cxPage->currentIndex() == 0) searchRecords();
  };
  onPrint = [this] { printRecords(); };
  // Connected after both pages are in: adding the first tab already changes the current index,
  // which would run enterPage before the second page's grids exist.
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Zpgl::enterPage);
  connect(btnDhzp, &QPushButton::clicked, this, &TF_Zpgl::redeem);
  connect(btnDel, &QPushButton::clicked, this, &TF_Zpgl::undoLine);
}

QWidget* TF_Zpgl::buildRecordsPage() {
  auto* widget = qui::named(new QWidget, u"cxTab1"_s);
  auto* layout = new QVBoxLayout(widget);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  // The filter row is set for as long as this page's fields are being added and is released after
  // the last one, before the settings page lays out a filter of its own.
  setFilterRow(row);
  period = addPeriod(u"兑换日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  filterRow()->addWidget(new QLabel(u"会员卡号或姓名："_s));
  // The member key takes every character: it reaches the search only as a bound value.
  tKey = qui::named(new QLineEdit, u"tKey"_s);
  tKey->setMaxLength(64);
  filterRow()->addWidget(tKey);
  tgkey = addFilterField(u"赠品名称或编号："_s, u"tgkey"_s, 120);
  addSearchButton(u"btnSearch"_s);
  filterRow()->addStretch();
  setFilterRow(nullptr);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Zpgl, giftRecordsView());
  layout->addWidget(cxGrid1, 1);
  setCurrentGrid(cxGrid1);
  return widget;
}

// Lays out the available goods on the left, the gift list on the right and the buttons that move
// goods between them in the middle. A double click on a left row does the same as btnAdd, one on a
// right row the same as btnModi.
QWidget* TF_Zpgl::buildSettingsPage() {
  auto* widget = qui::named(new QWidget, u"cxTab2"_s);
  auto* layout = new QHBoxLayout(widget);
  auto* goods = new QGroupBox(u"当前可用商品"_s, widget);
  auto* goodsLayout = new QVBoxLayout(goods);
  auto* filter = new QHBoxLayout;
  filter->addWidget(new QLabel(u"编号或名称："_s, goods));
  tFilter = queries::filterEdit(u"tFilter"_s);
  filter->addWidget(tFilter, 1);
  goodsLayout->addLayout(filter);
  cxGridGoods = queries::viewGrid(u"cxGridGoods"_s, &F_DataModule->D_GoodsC, giftGoodsView(false));
  goodsLayout->addWidget(cxGridGoods, 1);
  layout->addWidget(goods, 1);

  auto* buttons = new QVBoxLayout;
  buttons->addStretch();
  btnAdd = qui::namedButton(widget, u"btnAdd"_s, u"添加"_s);
  btnModi = qui::namedButton(widget, u"btnModi"_s, u"修改"_s);
  btnUndo = qui::namedButton(widget, u"btnUndo"_s, u"撤销赠品"_s);
  for (QPushButton* b : {btnAdd, btnModi, btnUndo}) {
    // In a dialog, Enter presses an auto-default button; with that off, Enter in the filter field
    // does not open the points dialog or start a withdrawal.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  layout->addLayout(buttons);

  auto* gifts = new QGroupBox(u"已选赠品列表"_s, widget);
  auto* giftsLayout = new QVBoxLayout(gifts);
  cxGridGift = queries::viewGrid(u"cxGridGift"_s, &F_DataModule->D_Goods9, giftGoodsView(true));
  giftsLayout->addWidget(cxGridGift, 1);
  layout->addWidget(gifts, 1);

  // Every change of the filter text queries both lists again.
  connect(tFilter, &QLineEdit::textChanged, this, &TF_Zpgl::reloadGiftLists);
  connect(btnAdd, &QPushButton::clicked, this, [this] { editGift(u"add"_s); });
  connect(cxGridGoods, &QAbstractItemView::doubleClicked, this, [this] { editGift(u"add"_s); });
  connect(btnModi, &QPushButton::clicked, this, [this] { editGift(u"modi"_s); });
  connect(cxGridGift, &QAbstractItemView::doubleClicked, this, [this] { editGift(u"modi"_s); });
  connect(btnUndo, &QPushButton::clicked, this, &TF_Zpgl::withdraw);
  return widget;
}

void TF_Zpgl::formActivate() {
  if (!takeShowing()) return;
  {
    // The guard spans the resetting of pages and fields, and the one search that counts runs after
    // it has ended, with all values in place.
    LoadingGuard loading(*this);
    cxPage->setCurrentIndex(0);
    // Called directly because setCurrentIndex gives no signal when page 0 is already the current
    // one, and the buttons and current grid must be right in that case too.
    enterPage(0);
    queries::setThisMonth(period.from, period.to);
    tKey->clear();
    tgkey->clear();
    tFilter->clear();
    passKey.clear();
    queries::applyView(*cxGrid1, giftRecordsView());
  }
  searchRecords();
}

// Redeeming, undoing, printing and exporting concern the records, so their buttons disappear on
// the settings page. The gift lists are queried on each entry to that page, while going back to
// the records keeps the last search result.
void TF_Zpgl::enterPage(int index) {
  const bool records = index == 0;
  for (QPushButton* b : {btnDhzp, btnDel, btn_Prin, btn_Export}) b->setVisible(records);
  setCurrentGrid(records ? cxGrid1 : cxGridGift);
  if (!records) reloadGiftLists();
}

void TF_Zpgl::searchRecords() {
  QVariantMap params;
  // The values are matched by position: from, to, member key, gift key.
  const QString sql = members::giftRecordsSql({zpglDate(period.from), zpglDate(period.to), tKey->text(), tgkey->text()},
                                              params);
  runGuarded([&] { openQuery(giftRecords(), sql, params); });
}

void TF_Zpgl::redeem() {
  // passKey is shared between forms; it is emptied so that no key left by an earlier step is
  // around when the dialog opens.
  passKey.clear();
  qui::runModal(*F_Dhzp());
  // Searches again however the dialog was closed.
  searchRecords();
}

void TF_Zpgl::undoLine() {
  if (!qui::gridHasRows(cxGrid1) || giftRecords().eof()) return;
  if (!qui::question(u"您确定要删除该兑换商品信息吗！"_s)) return;
  // The id is taken by value before the write, so the action no longer depends on the query's
  // position. If the line was undone elsewhere in the meantime, the write changes nothing and the
  // new search drops the line from the grid.
  const qint64 id = giftRecords().field(u"id"_s).asInteger();
  if (runGuarded([id] { members::undoRedeemedLine(id); })) searchRecords();
}

// Prints the records grid in a narrower form: the document number and the points are left out, and
// two captions differ from those on screen.
void TF_Zpgl::printRecords() {
  coreui::ListPrintShape shape;
  shape.columns = {u"hy_bh"_s, u"hy_name"_s, u"g_sn"_s,    u"g_name"_s,
                   u"dh_sl"_s, u"dh_dhrq"_s, u"ck_name"_s, u"a_name"_s};
  shape.captions = {{u"hy_name"_s, u"会员名称"_s}, {u"dh_sl"_s, u"赠品数量"_s}};
  shape.period = true;
  shape.periodCaption = u"统计日期："_s;
  shape.printTimeCaption = u"打印日期："_s;
  coreui::previewGridList(*cxGrid1, u"兑换赠品信息"_s,
                          {{u"date1"_s, zpglDate(period.from)}, {u"date2"_s, zpglDate(period.to)}}, shape);
}

void TF_Zpgl::reloadGiftLists() {
  QVariantMap params;
  const QString sql = members::availableGiftsSql(tFilter->text(), params);
  // Both queries are opened under one guard; if the first fails, the gift list is not reopened
  // either.
  runGuarded([&] {
    openQuery(availableGifts(), sql, params);
    openQuery(giftList(), members::giftListSql());
  });
  queries::applyView(*cxGridGoods, giftGoodsView(false));
  queries::applyView(*cxGridGift, giftGoodsView(true));
  // Both lists stand side by side: the short columns keep to their words.
  for (qui::DataGrid* grid : {cxGridGoods, cxGridGift})
    for (const QString& column : {u"dw_name"_s, u"gg_name"_s, u"color_name"_s, u"g_zpjf"_s})
      grid->setColumnWidth(column, 64);
}

// Any mode other than "add" works on the gift list. openMode has to be set before the dialog is
// shown, because the dialog reads it on activation, and it is cleared afterwards so that it does
// not linger for the next form. The lists are reloaded after a cancel too.
void TF_Zpgl::editGift(const QString& mode) {
  qui::DataGrid* grid = mode == u"add"_s ? cxGridGoods : cxGridGift;
  if (!qui::gridHasRows(grid)) return;
  openMode = mode;
  qui::runModal(*F_Zpgl_Sele());
  openMode.clear();
  reloadGiftLists();
}

void TF_Zpgl::withdraw() {
  if (!qui::gridHasRows(cxGridGift) || giftList().eof()) return;
  if (!qui::question(u"您确定要撤销该赠品信息吗！"_s)) return;
  // The number is copied out of the current row before the write, and the reload that follows
  // moves the query on.
  const QString goods = giftList().field(u"g_sn"_s).asText();
  if (runGuarded([&] { members::withdrawGift(goods); })) reloadGiftLists();
}

// The queries outlive the form, so they are closed here instead of holding their results open.
void TF_Zpgl::formClose() {
  for (qdb::Query* q : {&giftRecords(), &availableGifts(), &giftList()}) q->close();
}
