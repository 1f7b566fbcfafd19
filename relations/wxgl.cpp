/*
 * Runs the repair order window: one tab for open orders, one for handed-over orders, with the
 * grids bound to the Q_Wxd1 to Q_Wxd5 queries of the shared data module. A search fills an order
 * query, selects a row, and the row change loads that order's parts into the grid below. Commands
 * on an open order go through withCurrentOrder, which remembers the number, runs the command and
 * reads the list again on that order. Dialogs learn their task from the shared openMode, passKey
 * and passDjh and from the pick target, so these are set before a dialog is shown and reset
 * afterwards. enterPage keeps the buttons, the search button and the current grid in step with the
 * tab.
 */
#include "relations/wxgl.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/posting/repairhandover.h"
#include "core/repairorders.h"
#include "coreui/verdictprompt.h"
#include "documents/staging.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/lowerpanel.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "relations/repairprint.h"
#include "relations/repairqueries.h"
#include "relations/wxglset.h"

using namespace Qt::StringLiterals;
using queries::maskedColumn;
using queries::numberColumn;
using queries::textColumn;

QUARROW_COMMAND_FORM(TF_Wxgl, F_Wxgl)

namespace {

const QString kWxglMoney = u"￥,0.00;-￥,0.00"_s;

// The order columns both order lists show, with the captions that differ between them.
queries::QueryView wxglOrderView(bool handedOver) {
  queries::QueryView v;
  // The names must be fields of the select in openRepairOrders. handedOver changes three captions:
  // wx_spmc, wx_wxlx and u_name.
  v.columns = {textColumn(u"gl_djh"_s, u"维修单编号"_s, true),
               textColumn(u"kh_name"_s, u"客户名称"_s),
               textColumn(u"wx_spmc"_s, handedOver ? u"商品名称"_s : u"维修产品名称"_s),
               textColumn(u"wx_ggxh"_s, u"品牌型号"_s),
               textColumn(u"wx_lxr"_s, u"联系人"_s),
               textColumn(u"wx_tele"_s, u"联系电话"_s),
               textColumn(u"wx_wxrq"_s, u"维修日期"_s, true),
               maskedColumn(u"wx_wxfy"_s, u"维修费用"_s, kWxglMoney, true),
               maskedColumn(u"wx_pjfy"_s, u"配件费用"_s, kWxglMoney, true),
               maskedColumn(u"wx_hjfy"_s, u"合计费用"_s, kWxglMoney, true),
               maskedColumn(u"wx_sfje"_s, u"实收金额"_s, kWxglMoney, true),
               textColumn(u"wx_address"_s, u"联系地址"_s),
               textColumn(u"wx_bxlx"_s, u"保修类型"_s),
               textColumn(u"wx_wxlx"_s, handedOver ? u"接修方式"_s : u"维修类型"_s),
               textColumn(u"wx_gdlx"_s, u"工单类型"_s),
               textColumn(u"wx_bxqx"_s, u"保修期限"_s),
               maskedColumn(u"wx_wxcs"_s, u"维修次数"_s, u"0.00;-0.00"_s, true),
               textColumn(u"wx_cppz"_s, u"产品配置"_s),
               textColumn(u"wx_sjfj"_s, u"随机附件"_s),
               textColumn(u"wx_gzms"_s, u"故障描述"_s),
               textColumn(u"wx_wxqk"_s, u"维修情况"_s),
               textColumn(u"wx_zt"_s, u"维修状态"_s),
               textColumn(u"wx_qz"_s, u"是否取走"_s),
               textColumn(u"wx_qjrq"_s, u"取机日期"_s, true),
               textColumn(u"ck_name"_s, u"仓库"_s),
               textColumn(u"wx_gmrq"_s, u"购买日期"_s),
               textColumn(u"wx_wxry"_s, u"维修人员"_s),
               textColumn(u"u_name"_s, handedOver ? u"接单员"_s : u"接件员"_s),
               textColumn(u"a_name"_s, u"录入员"_s),
               textColumn(u"wx_note"_s, u"备注"_s),
               textColumn(u"wx_checker"_s, u"审核人"_s),
               textColumn(u"wx_chkrq"_s, u"审核日期"_s)};
  // Hidden fields stay in the query and can still be read there: setPickTarget takes ck_sn and
  // kh_sn from the current order.
  v.hidden = {u"id"_s,    u"wx_checker"_s, u"wx_chkrq"_s, u"kh_sn"_s,   u"wx_khmc"_s, u"u_sn"_s,
              u"ck_sn"_s, u"wx_kmmc"_s,    u"wx_jsfs"_s,  u"wx_bcxx"_s, u"gl_djh2"_s};
  if (!handedOver) v.hidden << u"wx_qjrq"_s;
  v.countColumn = u"gl_djh"_s;
  return v;
}

queries::QueryView wxglPartsView(bool handedOver) {
  queries::QueryView v;
  v.columns = {textColumn(u"gl_djh"_s, u"维修单编号"_s, true),
               textColumn(u"g_sn"_s, u"配件编号"_s, true),
               textColumn(u"g_name"_s, u"配件名称"_s),
               textColumn(u"dw_name"_s, u"单位"_s),
               textColumn(u"gg_name"_s, u"规格型号"_s),
               textColumn(u"color_name"_s, u"颜色"_s),
               numberColumn(u"wx_dj"_s, u"单价"_s, queries::ColumnFormat::Money, false),
               textColumn(u"wx_dzl"_s, u"折扣"_s),
               numberColumn(u"wx_sl"_s, u"数量"_s, queries::ColumnFormat::Quantity, true),
               numberColumn(u"wx_zje"_s, u"总金额"_s, queries::ColumnFormat::Money, true),
               textColumn(u"g_xlh"_s, u"序列号"_s)};
  v.hidden = {u"id"_s, u"wx_zhje"_s, u"a_name"_s};
  // The two lists hide different columns, and the count column follows: the handed-over list hides
  // gl_djh, so it counts on g_sn instead.
  v.hidden << (handedOver ? QStringList{u"gl_djh"_s, u"wx_dzl"_s} : QStringList{u"color_name"_s, u"g_xlh"_s});
  v.countColumn = handedOver ? u"g_sn"_s : u"gl_djh"_s;
  return v;
}

// One row per part, with the order's fields repeated beside it. An order with three parts shows
// its four fees three times, so a total over those columns would count them three times.
queries::QueryView wxglPartsDetailView() {
  queries::QueryView v;
  v.columns = {textColumn(u"wx_wxrq"_s, u"维修日期"_s, true),
               textColumn(u"gl_djh"_s, u"维修单据号"_s, true),
               textColumn(u"kh_name"_s, u"客户名称"_s),
               textColumn(u"g_sn"_s, u"配件编号"_s),
               textColumn(u"g_name"_s, u"配件名称"_s),
               textColumn(u"dw_name"_s, u"单位"_s),
               textColumn(u"gg_name"_s, u"规格型号"_s),
               textColumn(u"color_name"_s, u"颜色"_s),
               numberColumn(u"wx_dj"_s, u"单价"_s, queries::ColumnFormat::Money, false),
               numberColumn(u"wx_sl"_s, u"数量"_s, queries::ColumnFormat::Quantity, true),
               numberColumn(u"wx_zje"_s, u"金额"_s, queries::ColumnFormat::Money, true),
               maskedColumn(u"wx_pjfy"_s, u"配件费用"_s, kWxglMoney, false),
               maskedColumn(u"wx_wxfy"_s, u"维修费用"_s, kWxglMoney, false),
               maskedColumn(u"wx_hjfy"_s, u"合计费用"_s, kWxglMoney, false),
               maskedColumn(u"wx_sfje"_s, u"实收金额"_s, kWxglMoney, false),
               textColumn(u"wx_spmc"_s, u"商品名称"_s),
               textColumn(u"wx_ggxh"_s, u"品牌型号"_s),
               textColumn(u"wx_lxr"_s, u"联系人"_s),
               textColumn(u"wx_tele"_s, u"联系电话"_s),
               textColumn(u"wx_address"_s, u"联系地址"_s),
               textColumn(u"wx_bxlx"_s, u"保修类型"_s),
               textColumn(u"wx_wxlx"_s, u"维修类型"_s),
               textColumn(u"wx_bxqx"_s, u"保修期限"_s),
               maskedColumn(u"wx_wxcs"_s, u"维修次数"_s, u"0.00;-0.00"_s, false),
               textColumn(u"wx_qjrq"_s, u"取机日期"_s, true),
               textColumn(u"wx_gzms"_s, u"故障描述"_s),
               textColumn(u"wx_wxqk"_s, u"维修情况"_s),
               textColumn(u"u_name"_s, u"接单员"_s),
               textColumn(u"ck_name"_s, u"仓库"_s),
               textColumn(u"wx_wxry"_s, u"维修人员"_s),
               textColumn(u"wx_gdlx"_s, u"工单类型"_s),
               textColumn(u"wx_zt"_s, u"维修状态"_s),
               textColumn(u"wx_qz"_s, u"是否取走"_s)};
  v.hidden = {u"id"_s};
  v.countColumn = u"wx_wxrq"_s;
  return v;
}

// Reads the current record of the grid's query, and an empty string means that there is no order.
// The row check comes first because an empty list has no record to read from.
QString wxglNumberOf(const qui::DataGrid* grid) {
  return qui::gridHasRows(grid) ? grid->query()->field(u"gl_djh"_s).asText() : QString();
}

// A refusal of the order's rules is told; the list is read again after it either way.
template <class Write>
void wxglTellRefusal(Write write) {
  // Only PostingRefused is caught here. Another exception passes through and also skips the
  // reopenOpen that withCurrentOrder would run next.
  try {
    write();
  } catch (const PostingRefused& e) {
    qui::info(e.message());
  }
}

}  // namespace

// Builds the command buttons first, then the two pages, then the connections. The order counts:
// the btnPj buttons connected below are created by buildOpenPage, and the pages need cxPage.
TF_Wxgl::TF_Wxgl(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Wxgl"_s);
  setWindowTitle(u"维修管理"_s);
  // Adds a button to the frame's commands and to the list of its page, from which enterPage shows
  // and hides it. A button added without a list would stay visible on both pages.
  const auto command = [this](const QString& name, const QString& caption, QList<QPushButton*>& page) {
    QPushButton* b = addCommand(name, caption);
    page << b;
    return b;
  };
  btnAdd = command(u"btnAdd"_s, u"增加"_s, openCommands_);
  btnModi = command(u"btnModi"_s, u"修改"_s, openCommands_);
  btnDele = command(u"btnDele"_s, u"删除"_s, openCommands_);
  btnChaKan = command(u"btnChaKan"_s, u"查看单据"_s, openCommands_);
  btnZt = command(u"btnZt"_s, u"维修状态"_s, openCommands_);
  btnQj = command(u"btnQj"_s, u"客户取件"_s, openCommands_);
  btnCs = command(u"btnCs"_s, u"维修参数"_s, openCommands_);
  btnChaKan2 = command(u"btnChaKan2"_s, u"查看单据"_s, handedOverCommands_);
  // The frame's own print button joins the second page's list, so it is hidden while the open
  // orders are shown.
  handedOverCommands_ << btn_Prin;
  btnCh = command(u"btnCh"_s, u"撤回"_s, handedOverCommands_);
  // The form opens on its first page: only that page's commands count in the room it needs.
  for (QPushButton* b : handedOverCommands_) b->hide();
  // Must exist before the two build calls, since addPage adds its tab to it. The open orders are
  // built first and so get index 0, which onSearch, enterPage and viewOrder test for.
  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  buildOpenPage();
  buildHandedOverPage();
  body()->addWidget(cxPage, 1);

  onSearch = [this] { cxPage->currentIndex() == 0 ? searchOpen() : searchHandedOver(); };
  // Hands the preview the query of the list chosen by the radio buttons, as last searched, with
  // the dates of the second page's period; no statement is run here.
  onPrint = [this] {
    const bool detail = rbMxb->isChecked();
    relations::previewRepairList(*(detail ? cxGrid5 : cxGrid3)->query(), detail,
                                 period2.from->date().toString(u"yyyy-MM-dd"_s),
                                 period2.to->date().toString(u"yyyy-MM-dd"_s), this);
  };
  connect(btnAdd, &QPushButton::clicked, this, &TF_Wxgl::addOrder);
  connect(btnModi, &QPushButton::clicked, this, &TF_Wxgl::modifyOrder);
  connect(btnDele, &QPushButton::clicked, this, &TF_Wxgl::deleteOrder);
  connect(btnChaKan, &QPushButton::clicked, this, &TF_Wxgl::viewOrder);
  connect(btnZt, &QPushButton::clicked, this, &TF_Wxgl::setState);
  connect(btnQj, &QPushButton::clicked, this, &TF_Wxgl::handOver);
  connect(btnCs, &QPushButton::clicked, this, [this] {
    if (QDialog* lists = commandForm(u"TF_Wxgl_Cs"_s)) qui::runModal(*lists);
  });
  connect(btnChaKan2, &QPushButton::clicked, this, &TF_Wxgl::viewOrder);
  connect(btnCh, &QPushButton::clicked, this, &TF_Wxgl::withdraw);
  connect(btnPjAdd, &QPushButton::clicked, this, &TF_Wxgl::addParts);
  connect(btnPjModi, &QPushButton::clicked, this, &TF_Wxgl::modifyPart);
  connect(btnPjDele, &QPushButton::clicked, this, &TF_Wxgl::deletePart);
  // Connected last on purpose: QTabWidget emits currentChanged when its first tab is added, and
  // enterPage would then run before the grids and radio buttons it uses exist.
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Wxgl::enterPage);
}

// Builds the filter row that both pages have and stores its fields in the members of that page.
// The page number ends up in the object names: page 2 gives cxTab2, tdate21, tdate22, btnMenu2,
// tKey2 and btnSearch2.
QVBoxLayout* TF_Wxgl::addPage(int page, const QString& caption) {
  const QString n = QString::number(page);
  QVBoxLayout* layout = beginFilteredPage(u"cxTab"_s + n);
  (page == 1 ? period1 : period2) = addPeriod(u"日期："_s, u"tdate"_s + n + u"1"_s, u"tdate"_s + n + u"2"_s,
                                              u"btnMenu"_s + n);
  QLineEdit* key = addFilterField(u"维修单号/商品名称/联系人/联系电话/客户名："_s, u"tKey"_s + n, 160);
  key->setPlaceholderText(u"回车键开始查询"_s);
  connect(key, &QLineEdit::returnPressed, this, &QueryFrame::search);
  (page == 1 ? tKey1 : tKey2) = key;
  // The frame has a single btnSearch member, so the button is copied to the page's own member
  // right away; enterPage later points btnSearch at the one of the page shown.
  addSearchButton(u"btnSearch"_s + n);
  (page == 1 ? btnSearch1 : btnSearch2) = btnSearch;
  setFilterRow(nullptr);
  cxPage->addTab(layout->parentWidget(), caption);
  return layout;
}

// Lays out the open orders above and the parts of the current one below. The context menu repeats
// five of the command buttons and calls the same methods, so a change to a command reaches both.
void TF_Wxgl::buildOpenPage() {
  QVBoxLayout* page = addPage(1, u"维修单管理"_s);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Wxd1, wxglOrderView(false));
  page->addWidget(cxGrid1, 1);
  orderMenu = new QMenu(cxGrid1);
  const std::pair<const char*, void (TF_Wxgl::*)()> items[] = {{"修改(&V)", &TF_Wxgl::modifyOrder},
                                                               {"删除(&W)", &TF_Wxgl::deleteOrder},
                                                               {"维修状态(&X)", &TF_Wxgl::setState},
                                                               {"查看单据(&Z)", &TF_Wxgl::viewOrder},
                                                               {"客户取件(&Y)", &TF_Wxgl::handOver}};
  // The captions are plain char literals in UTF-8 and need fromUtf8; the letter after & is the
  // menu's shortcut key.
  for (const auto& [caption, slot] : items)
    connect(orderMenu->addAction(QString::fromUtf8(caption)), &QAction::triggered, this, slot);
  cxGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(cxGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // No menu on an empty list, as its entries work on the current order.
    if (qui::gridHasRows(cxGrid1)) orderMenu->popup(cxGrid1->viewport()->mapToGlobal(at));
  });
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Wxgl::viewOrder);
  // The parts follow the order chosen, by mouse or keys.
  connect(cxGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TF_Wxgl::showOpenParts);

  // The parts, their buttons and the note sit in one widget so that resizeEvent can fit them as a
  // single lower panel.
  openParts_ = new QWidget;
  auto* parts = new QVBoxLayout(openParts_);
  parts->setContentsMargins(0, 0, 0, 0);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel(u"单据配件信息："_s));
  btnPjAdd = qui::namedButton(nullptr, u"btnPjAdd"_s, u"添加配件"_s);
  btnPjModi = qui::namedButton(nullptr, u"btnPjModi"_s, u"修改配件"_s);
  btnPjDele = qui::namedButton(nullptr, u"btnPjDele"_s, u"删除配件"_s);
  for (QPushButton* b : {btnPjAdd, btnPjModi, btnPjDele}) {
    // In a dialog, an auto-default button can be pressed by Enter, which the key field uses to
    // start its search.
    b->setAutoDefault(false);
    head->addWidget(b);
  }
  lblSpmc = qui::namedLabel(nullptr, u"lblSpmc"_s);
  lblSpmc->setStyleSheet(u"color: blue; font-weight: bold"_s);
  head->addWidget(lblSpmc);
  head->addStretch(1);
  parts->addLayout(head);
  auto* lines = new QHBoxLayout;
  cxGrid2 = queries::viewGrid(u"cxGrid2"_s, &F_DataModule->D_Wxd2, wxglPartsView(false));
  lines->addWidget(cxGrid2, 1);
  auto* note = new QLabel(
      u"说明：维修配件放在配件仓库，请检查配件仓库是否有配件\n"
      "如果本次维修无需添加维修配件信息，可直接填写“维修费用”，然后保存。"_s);
  note->setStyleSheet(u"color: red"_s);
  note->setWordWrap(true);
  note->setMaximumWidth(260);
  lines->addWidget(note);
  parts->addLayout(lines, 1);
  page->addWidget(openParts_);
  connect(cxGrid2, &QAbstractItemView::doubleClicked, this, &TF_Wxgl::modifyPart);
}

// Lays out the handed-over orders in two forms that share one filter row: orders with their parts
// below, or one flat list of parts. A stacked widget shows one of them at a time.
void TF_Wxgl::buildHandedOverPage() {
  QVBoxLayout* page = addPage(2, u"维修记录查询"_s);
  auto* choice = new QHBoxLayout;
  rbDjb = qui::named(new QRadioButton(u"单据表"_s), u"rbDjb"_s);
  rbMxb = qui::named(new QRadioButton(u"配件明细表"_s), u"rbMxb"_s);
  choice->addWidget(rbDjb);
  choice->addWidget(rbMxb);
  choice->addStretch(1);
  page->addLayout(choice);

  auto* orders = new QWidget;
  auto* ordersLayout = new QVBoxLayout(orders);
  ordersLayout->setContentsMargins(0, 0, 0, 0);
  cxGrid3 = queries::viewGrid(u"cxGrid3"_s, &F_DataModule->D_Wxd3, wxglOrderView(true));
  ordersLayout->addWidget(cxGrid3, 1);
  handedOverParts_ = new QWidget;
  auto* parts = new QVBoxLayout(handedOverParts_);
  parts->setContentsMargins(0, 0, 0, 0);
  lblDjh = qui::namedLabel(nullptr, u"lblDjh"_s);
  lblDjh->setStyleSheet(u"color: blue; font-weight: bold"_s);
  parts->addWidget(lblDjh);
  cxGrid4 = queries::viewGrid(u"cxGrid4"_s, &F_DataModule->D_Wxd4, wxglPartsView(true));
  parts->addWidget(cxGrid4, 1);
  ordersLayout->addWidget(handedOverParts_);
  cxGrid5 = queries::viewGrid(u"cxGrid5"_s, &F_DataModule->D_Wxd5, wxglPartsDetailView());
  views_ = new QStackedWidget;
  // The order of the two calls is the index showHandedOverView uses: 0 for the orders with their
  // parts, 1 for the list of parts.
  views_->addWidget(orders);
  views_->addWidget(cxGrid5);
  page->addWidget(views_, 1);

  connect(cxGrid3, &QAbstractItemView::doubleClicked, this, &TF_Wxgl::viewOrder);
  connect(cxGrid3->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TF_Wxgl::showHandedOverParts);
  // clicked comes from the user, not from setChecked, so formActivate and enterPage can reset the
  // choice to rbDjb without starting a search here.
  for (QRadioButton* button : {rbDjb, rbMxb})
    connect(button, &QRadioButton::clicked, this, [this] {
      showHandedOverView();
      search();
    });
}

// Puts the form back to its starting state when takeShowing reports a new showing: grid views,
// both periods at this month, empty keys, the order list and the first tab. One search follows at
// the end.
void TF_Wxgl::formActivate() {
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    // Changing the tab below can call enterPage through currentChanged; the flag stops it before
    // its search, so the lists are not read while the fields are half set.
    settingUp_ = true;
    for (const auto& [grid, view] : {std::pair{cxGrid1, wxglOrderView(false)}, std::pair{cxGrid2, wxglPartsView(false)},
                                     std::pair{cxGrid3, wxglOrderView(true)}, std::pair{cxGrid4, wxglPartsView(true)},
                                     std::pair{cxGrid5, wxglPartsDetailView()}})
      queries::applyView(*grid, view);
    queries::setThisMonth(period1.from, period1.to);
    queries::setThisMonth(period2.from, period2.to);
    tKey1->clear();
    tKey2->clear();
    rbDjb->setChecked(true);
    showHandedOverView();
    cxPage->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits nothing when the first tab is already
    // current, and the buttons and current grid must be set in that case too.
    enterPage(0);
    settingUp_ = false;
  }
  // Runs after the block, when the loading guard is gone and settingUp_ is false again.
  searchOpen();
}

// The queries belong to the shared data module and not to this form, so they would stay open after
// it closes. Besides the five lists, Q_GoodsPrin and Q_Khxx are closed as well.
void TF_Wxgl::formClose() {
  for (qdb::Query* q : {&F_DataModule->Q_Wxd1, &F_DataModule->Q_Wxd2, &F_DataModule->Q_Wxd3, &F_DataModule->Q_Wxd4,
                        &F_DataModule->Q_Wxd5, &F_DataModule->Q_GoodsPrin, &F_DataModule->Q_Khxx})
    q->close();
}

// The base class handles the event first; then both lower panels are fitted to the new height,
// including the one on the tab not shown.
void TF_Wxgl::resizeEvent(QResizeEvent* event) {
  queries::QueryFrame::resizeEvent(event);
  queries::fitLowerPanel(*openParts_, *cxGrid2, event->size().height());
  queries::fitLowerPanel(*handedOverParts_, *cxGrid4, event->size().height());
}

// Switches buttons, search button and current grid to the tab, then empties its key and searches.
// Entering the second tab also goes back to the order list, whatever was chosen there before.
void TF_Wxgl::enterPage(int index) {
  const bool open = index == 0;
  // Hidden first: the row never holds both pages' commands, which would widen the form.
  for (QPushButton* b : open ? handedOverCommands_ : openCommands_) b->hide();
  for (QPushButton* b : open ? openCommands_ : handedOverCommands_) b->show();
  btnSearch = open ? btnSearch1 : btnSearch2;
  if (open) {
    setCurrentGrid(cxGrid1);
  } else {
    rbDjb->setChecked(true);
    showHandedOverView();
  }
  // During formActivate the work ends here. Otherwise the key is cleared before the search, so a
  // page just entered lists its whole period.
  if (settingUp_) return;
  (open ? tKey1 : tKey2)->clear();
  search();
}

// rbMxb alone decides the view. The current grid is changed together with it, so that it is the
// grid on screen.
void TF_Wxgl::showHandedOverView() {
  const bool detail = rbMxb->isChecked();
  views_->setCurrentIndex(detail ? 1 : 0);
  setCurrentGrid(detail ? cxGrid5 : cxGrid3);
}

namespace {

// Both searches and reopenOpen take their criteria from here, so a list read again after a command
// keeps the filter that stands in the fields.
relations::RepairCriteria wxglCriteria(const qui::PeriodPicker& period, const QLineEdit* key) {
  const queries::PeriodBounds b = queries::periodBounds(period.from, period.to);
  return {b.from, b.to, queries::filterText(key)};
}

}  // namespace

// Reads the open orders, selects the first and loads its parts.
void TF_Wxgl::searchOpen() {
  relations::openRepairOrders(wxglCriteria(period1, tKey1), false);
  if (qui::gridHasRows(cxGrid1)) cxGrid1->selectRow(0);
  // Called even though selecting a row can trigger it through currentRowChanged: with no rows, or
  // when the row does not change, that signal may not come and the parts of an earlier order would
  // remain.
  showOpenParts();
  // Focus moves to the grid only while it is visible, so a search behind the other tab does not
  // ask for it.
  if (cxGrid1->isVisible()) cxGrid1->setFocus();
}

void TF_Wxgl::searchHandedOver() {
  const relations::RepairCriteria c = wxglCriteria(period2, tKey2);
  if (rbMxb->isChecked()) {
    relations::openRepairPartsDetail(c);
    // The list of parts has no panel below it, so there is no row to select and no parts to load.
    return;
  }
  relations::openRepairOrders(c, true);
  if (qui::gridHasRows(cxGrid3)) cxGrid3->selectRow(0);
  showHandedOverParts();
}

// Brings the lower grid and the product label in line with the current order. Without an order it
// closes Q_Wxd2 and clears the label; otherwise the last order's parts would stay on screen.
void TF_Wxgl::showOpenParts() {
  const QString number = currentOpenNumber();
  if (number.isEmpty()) {
    F_DataModule->Q_Wxd2.close();
    lblSpmc->clear();
    return;
  }
  relations::openRepairParts(number, false);
  lblSpmc->setText(cxGrid1->query()->field(u"wx_spmc"_s).asText());
}

void TF_Wxgl::showHandedOverParts() {
  const QString number = wxglNumberOf(cxGrid3);
  // Set before the check, so with no order the label shows its caption without a number.
  lblDjh->setText(u"维修单编号："_s + number);
  if (number.isEmpty())
    F_DataModule->Q_Wxd4.close();
  else
    relations::openRepairParts(number, true);
}

QString TF_Wxgl::currentOpenNumber() const { return wxglNumberOf(cxGrid1); }

// Used after a command on an order, where searchOpen would jump to the first row. The list is read
// with the current filter, so an order that was deleted or no longer matches is not found and row
// 0 is chosen.
void TF_Wxgl::reopenOpen(const QString& number) {
  relations::openRepairOrders(wxglCriteria(period1, tKey1), false);
  qdb::Query& q = F_DataModule->Q_Wxd1;
  if (!q.isEmpty()) cxGrid1->selectRow(q.locate(u"gl_djh"_s, number) ? q.recNo() : 0);
  showOpenParts();
}

void TF_Wxgl::showWithMode(const QString& formName, const QString& mode, const std::function<void()>& after) {
  // Set before commandForm, so the dialog can already read it when it is fetched and shown.
  openMode = mode;
  if (QDialog* dialog = commandForm(formName)) qui::runModal(*dialog);
  // Runs even if commandForm gave no dialog. openMode then still holds the mode passed in, so
  // handOver finds "wxgl_qz" instead of "ok" and posts nothing.
  if (after) after();
  openMode.clear();
}

// The number is copied before the command runs, because the command may delete the order or change
// the current record. The list is read again even when the user cancelled.
void TF_Wxgl::withCurrentOrder(const std::function<void(const QString& number)>& command) {
  const QString number = currentOpenNumber();
  if (number.isEmpty()) return;
  command(number);
  reopenOpen(number);
}

// Needs no current order, so it bypasses withCurrentOrder and also works on an empty list. The
// search then selects the first row, the matching order with the highest id.
void TF_Wxgl::addOrder() {
  showWithMode(u"TF_Wxgl_Add2"_s, u"wxgl_add"_s);
  searchOpen();
}

// Uses the same form as addOrder; the mode "wxgl_modi" in place of "wxgl_add" tells the two apart.
void TF_Wxgl::modifyOrder() {
  withCurrentOrder([this](const QString&) { showWithMode(u"TF_Wxgl_Add2"_s, u"wxgl_modi"_s); });
}

// Answering no deletes nothing, and a refusal is shown as a message; in both cases the list is
// read again on the same order.
void TF_Wxgl::deleteOrder() {
  withCurrentOrder([](const QString& number) {
    if (qui::question(u"您确定要删除当前选中的单据吗！"_s)) wxglTellRefusal([&] { deleteRepairOrder(number); });
  });
}

// Opens the same form as handOver, here with mode "wxgl_zt" and no step after it, since nothing is
// posted from this side.
void TF_Wxgl::setState() {
  withCurrentOrder([this](const QString&) { showWithMode(u"TF_Wxgl_Set"_s, u"wxgl_zt"_s); });
}

// The posting runs as the `after` step because it must see what the dialog left in openMode before
// showWithMode clears it. The pickup data is read from the dialog's form instance after the dialog
// has closed.
void TF_Wxgl::handOver() {
  withCurrentOrder([this](const QString& number) {
    showWithMode(u"TF_Wxgl_Set"_s, u"wxgl_qz"_s, [&] {
      // The dialog leaves "ok" for a completion, which the hand-over records with its postings.
      if (openMode == u"ok"_s) wxglTellRefusal([&] { posting::handOverRepair(number, F_Wxgl_Set()->pickup()); });
    });
  });
}

// Needs a current record in Q_Wxd1; addParts and modifyPart ensure this by calling it inside
// withCurrentOrder.
void TF_Wxgl::setPickTarget() {
  const qdb::Query& order = F_DataModule->Q_Wxd1;
  docs::PickTarget& target = docs::currentPickTarget();
  // Emptied first, so that fields a previous use of the shared target filled do not carry over.
  target = {};
  target.pendingNumber = order.field(u"gl_djh"_s).asText();
  target.warehouseSn = order.field(u"ck_sn"_s).asText();
  target.partySn = order.field(u"kh_sn"_s).asText();
  // The pending date is today's, not the repair date of the order.
  target.pendingDate = qos::Clock::today().toString(u"yyyy-MM-dd"_s);
}

void TF_Wxgl::addParts() {
  withCurrentOrder([this](const QString&) {
    setPickTarget();
    // passKey is "wxglsh" just while the picker is open and goes back to "wxgl" afterwards. The
    // picker gets an empty openMode.
    passKey = u"wxglsh"_s;
    showWithMode(u"TF_Wxgl_Add"_s, {});
    passKey = u"wxgl"_s;
  });
}

void TF_Wxgl::modifyPart() {
  // Checked before the order, as the part's g_sn is read from the current record of Q_Wxd2 further
  // down.
  if (!qui::gridHasRows(cxGrid2)) return;
  withCurrentOrder([this](const QString&) {
    setPickTarget();
    passKey = u"wxglsh"_s;
    // Despite its name, passDjh carries the goods number of the chosen part here. It is cleared
    // after the dialog so that the value does not reach a later one.
    passDjh = F_DataModule->Q_Wxd2.field(u"g_sn"_s).asText();
    showWithMode(u"TF_Wxgl_Sele"_s, u"wxgl_modish"_s);
    passKey = u"wxgl"_s;
    passDjh.clear();
  });
}

// Deletes by the id of the part line, so another line of the order with the same goods is left
// alone. The id is read once the user has confirmed.
void TF_Wxgl::deletePart() {
  if (!qui::gridHasRows(cxGrid2)) return;
  withCurrentOrder([](const QString&) {
    if (qui::question(u"您确定要删除当前选中的配件吗！"_s))
      wxglTellRefusal([] { deleteRepairPart(F_DataModule->Q_Wxd2.field(u"id"_s).asInteger()); });
  });
}

// Serves both tabs: the view buttons, the double clicks on the two order grids and the context
// menu all end here, and the tab decides which grid gives the number.
void TF_Wxgl::viewOrder() {
  const QString number = wxglNumberOf(cxPage->currentIndex() == 0 ? cxGrid1 : cxGrid3);
  if (!number.isEmpty()) relations::previewRepairOrder(number, this);
}

void TF_Wxgl::withdraw() {
  // The number comes from cxGrid3, which is not on screen while the list of parts is shown; the
  // user could not see which order would be withdrawn.
  if (rbMxb->isChecked()) return qui::info(u"撤回维修单操作只能在“单据表”进行。"_s);
  const QString number = wxglNumberOf(cxGrid3);
  if (number.isEmpty()) return;
  // The withdrawal is passed as a function that takes the consent, so settleWithOperator supplies
  // the operator's consent to withdrawRepair.
  coreui::settleWithOperator([&](const posting::Consent& consent) { return posting::withdrawRepair(number, consent); });
  // Reads the handed-over orders again and selects the first, since a withdrawn order no longer
  // belongs in this list.
  searchHandedOver();
}
