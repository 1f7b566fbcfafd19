/*
 * Shows what needs attention today on three tabs: goods reminders, goods below their minimum stock
 * and customers' open balances. Each tab has a search that fills a query of F_DataModule, and the
 * tab's grid, export and print work from that result. On activation all three searches run and
 * fill the counts in the footer, and a tab with rows is brought to the front. Switching tabs later
 * resets that tab's filters and searches again. Closing stores the start-up choice and closes the
 * queries.
 */
#include "admin/sjtx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/sjtxgledit.h"
#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "core/warehousescope.h"
#include "coreui/combofill.h"
#include "coreui/displayformat.h"
#include "platform/db/likepattern.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/builders.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/gridexport.h"
#include "platform/ui/modal.h"
#include "platform/ui/period.h"
#include "platform/ui/prompt.h"
#include "platform/ui/reservedfilter.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Sjtx, F_Sjtx)

namespace {

// Shared by the reminder and stock grids, each of which adds its own columns to a copy. The keys
// are the column names their queries select, so a renamed column must be changed in both places.
const QList<QPair<QString, QString>> kGoodsCaptions{{u"g_sn"_s, u"商品编号"_s},
                                                    {u"g_name"_s, u"商品名称"_s},
                                                    {u"dw_name"_s, u"单位"_s},
                                                    {u"gg_name"_s, u"规格型号"_s},
                                                    {u"color_name"_s, u"颜色"_s}};

// The reminders of goods and target operators that still exist, the target shown by name.
const QString kReminderRows =
    u"select g.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, t.tx_sj, '全体人员' as txdx, t.tx_note, t.id, "
    u"t.tx_tjsj, g.g_jm, t.tx_fs, t.tx_dx from jxc_tx t join jxc_goods g on g.g_sn = t.g_sn "
    u"where t.tx_dx = '-1' "
    u"union all "
    u"select g.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, t.tx_sj, a.a_name as txdx, t.tx_note, t.id, "
    u"t.tx_tjsj, g.g_jm, t.tx_fs, t.tx_dx from jxc_tx t join jxc_goods g on g.g_sn = t.g_sn "
    u"join jxc_admin a on a.a_sn = t.tx_dx"_s;

}  // namespace

TF_Sjtx::TF_Sjtx(QWidget* parent) : qui::BaseForm(parent) {
  setObjectName(u"F_Sjtx"_s);
  setWindowTitle(u"今日事件提醒"_s);
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget;
  pages_->setObjectName(u"cxPage"_s);
  tabReminders_ = buildReminderPage();
  tabStock_ = buildStockPage();
  tabReceivables_ = buildReceivablesPage();
  // The methods below tell the tabs apart by page pointer, not by index, so the order of these
  // calls decides only how the tabs are laid out.
  pages_->addTab(tabReminders_, u"商品事件提醒"_s);
  pages_->addTab(tabStock_, u"商品库存量报警"_s);
  pages_->addTab(tabReceivables_, u"我方收款提醒"_s);
  layout->addWidget(pages_, 1);

  auto* footer = new QHBoxLayout;
  sptx_ = new QLabel;
  sptx_->setObjectName(u"sptx"_s);
  kctx_ = new QLabel;
  kctx_->setObjectName(u"kctx"_s);
  qktx_ = new QLabel;
  qktx_->setObjectName(u"qktx"_s);
  footer->addWidget(new QLabel(u"商品提醒："_s));
  footer->addWidget(sptx_);
  footer->addWidget(new QLabel(u"库存提醒："_s));
  footer->addWidget(kctx_);
  footer->addWidget(new QLabel(u"欠款提醒："_s));
  footer->addWidget(qktx_);
  footer->addStretch();
  chkTc_ = new QCheckBox(u"程序启动时不再弹出本窗口"_s);
  chkTc_->setObjectName(u"chkTc"_s);
  footer->addWidget(chkTc_);
  layout->addLayout(footer);
  // Connected after the tabs are added, because QTabWidget reports a change of current tab when it
  // gets its first one, and pageChanged would then search while the form is being built.
  connect(pages_, &QTabWidget::currentChanged, this, &TF_Sjtx::pageChanged);
  setOpensLarge(true);
}

QWidget* TF_Sjtx::buildReminderPage() {
  auto* page = new QWidget;
  page->setObjectName(u"cxTab2"_s);
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  // The callback searches only while this page is in front. During building the page is not yet in
  // pages_, so the comparison fails and no search runs too early.
  const qui::PeriodPicker period = qui::addPeriodPicker(top, this, u"tdate21"_s, u"tdate22"_s, u"btnMenu1"_s,
                                                        [this, page] {
                                                          if (pages_->currentWidget() == page) btnSearch2Click();
                                                        });
  period.menu->setObjectName(u"PopupMenu_Date"_s);
  tdate21_ = period.from;
  tdate22_ = period.to;
  top->addWidget(new QLabel(u"输入商品或事件信息进行查询："_s));
  tname2_ = new QLineEdit;
  tname2_->setObjectName(u"tname2"_s);
  qui::refuseReservedPunctuation(tname2_);
  top->addWidget(tname2_, 1);
  auto* search = qui::namedButton(nullptr, u"btnSearch2"_s, u"查询(F2)"_s);
  top->addWidget(search);
  layout->addLayout(top);
  auto captions = kGoodsCaptions;
  captions << QPair{u"tx_sj"_s, u"提醒时间"_s} << QPair{u"txdx"_s, u"提醒对象"_s} << QPair{u"tx_note"_s, u"提醒内容"_s};
  grid2_ = qui::captionedGrid(u"cxGrid2"_s, &F_DataModule->D_Sjtx3, captions);
  // Hidden but still selected: deleteClick reads id, and the search in btnSearch2Click filters on
  // g_jm and tx_fs and sorts by tx_tjsj.
  for (const char* hidden : {"id", "tx_tjsj", "g_jm", "tx_fs", "tx_dx"})
    grid2_->setColumnHidden(QString::fromLatin1(hidden), true);
  layout->addWidget(grid2_, 1);
  auto* buttons = new QHBoxLayout;
  const auto made = qui::addButtons(buttons, {{u"增加"_s, u"btnAdd"_s},
                                              {u"修改"_s, u"btnModi"_s},
                                              {u"删除"_s, u"btnDele"_s},
                                              {u"导出"_s, u"btnExport2"_s},
                                              {u"打印"_s, u"btnPrint2"_s},
                                              {u"退出"_s, u"btnExit2"_s}});
  layout->addLayout(buttons);
  auto* menu = new QMenu(this);
  connect(menu->addAction(u"增加(&W)"_s), &QAction::triggered, this, &TF_Sjtx::addClick);
  connect(menu->addAction(u"修改(&X)"_s), &QAction::triggered, this, &TF_Sjtx::modifyClick);
  connect(menu->addAction(u"删除(&Y)"_s), &QAction::triggered, this, &TF_Sjtx::deleteClick);
  connect(menu->addAction(u"导出到Excel(&E)"_s), &QAction::triggered, this, &TF_Sjtx::exportClick);
  connect(menu->addAction(u"打印(&Z)"_s), &QAction::triggered, this, &TF_Sjtx::printClick);
  qui::popupOnRightClick(grid2_, menu);
  connect(search, &QPushButton::clicked, this, &TF_Sjtx::btnSearch2Click);
  // Paired with the buttons by position: index 0 is 增加 with addClick, index 3 is 导出 with
  // exportClick, index 5 is 退出 with reject. The loop runs to made.size(), so a button added or
  // moved above needs the same change here, or it calls the wrong action or reads past the list.
  const QList<void (TF_Sjtx::*)()> actions{&TF_Sjtx::addClick,    &TF_Sjtx::modifyClick, &TF_Sjtx::deleteClick,
                                           &TF_Sjtx::exportClick, &TF_Sjtx::printClick,  &TF_Sjtx::reject};
  for (int i = 0; i < made.size(); ++i) connect(made[i], &QPushButton::clicked, this, actions[i]);
  return page;
}

QWidget* TF_Sjtx::buildStockPage() {
  auto* page = new QWidget;
  page->setObjectName(u"cxTab3"_s);
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(u"当前仓库："_s));
  comCk_ = new QComboBox;
  comCk_->setObjectName(u"comCk"_s);
  top->addWidget(comCk_);
  top->addWidget(new QLabel(u"输入商品相关信息进行查询："_s));
  tkey_ = new QLineEdit;
  tkey_->setObjectName(u"tkey"_s);
  qui::refuseReservedPunctuation(tkey_);
  top->addWidget(tkey_, 1);
  auto* search = qui::namedButton(nullptr, u"btnSearch3"_s, u"查询(F2)"_s);
  top->addWidget(search);
  layout->addLayout(top);
  auto captions = kGoodsCaptions;
  captions << QPair{u"kc"_s, u"当前库存"_s} << QPair{u"g_zdkc"_s, u"最低库存"_s};
  // The grid is tied to its data source, not to a result, so btnSearch3Click only has to reopen
  // the query, whichever of its two statements it uses.
  grid3_ = qui::captionedGrid(u"cxGrid3"_s, &F_DataModule->D_Sjtx2, captions);
  grid3_->setCountCaption(u"商品合计："_s);
  grid3_->setColumnDecimals(u"kc"_s, 2);
  // The minimum the stock fell under, a quantity as the stock beside it.
  grid3_->setColumnDecimals(u"g_zdkc"_s, 2);
  layout->addWidget(grid3_, 1);
  auto* buttons = new QHBoxLayout;
  const auto made = qui::addButtons(
      buttons, {{u"导出"_s, u"btnExport3"_s}, {u"打印"_s, u"btnPrint3"_s}, {u"退出"_s, u"btnExit3"_s}});
  layout->addLayout(buttons);
  auto* menu = new QMenu(this);
  connect(menu->addAction(u"导出到Excel(&E)"_s), &QAction::triggered, this, &TF_Sjtx::exportClick);
  connect(menu->addAction(u"打印(&Z)"_s), &QAction::triggered, this, &TF_Sjtx::printClick);
  qui::popupOnRightClick(grid3_, menu);
  // Filling the box changes its index as well. The flag keeps those changes from searching on a
  // half-filled list; whoever calls fillWarehouses searches afterwards.
  connect(comCk_, &QComboBox::currentIndexChanged, this, [this] {
    if (!fillingWarehouses_) btnSearch3Click();
  });
  connect(search, &QPushButton::clicked, this, &TF_Sjtx::btnSearch3Click);
  connect(made[0], &QPushButton::clicked, this, &TF_Sjtx::exportClick);
  connect(made[1], &QPushButton::clicked, this, &TF_Sjtx::printClick);
  connect(made[2], &QPushButton::clicked, this, &TF_Sjtx::reject);
  return page;
}

QWidget* TF_Sjtx::buildReceivablesPage() {
  auto* page = new QWidget;
  page->setObjectName(u"cxTab1"_s);
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(u"客户名称："_s));
  tKhName_ = new QLineEdit;
  tKhName_->setObjectName(u"tKhName"_s);
  qui::refuseReservedPunctuation(tKhName_);
  top->addWidget(tKhName_, 1);
  auto* pick = new QToolButton;
  pick->setObjectName(u"btnKh"_s);
  pick->setText(u"…"_s);
  top->addWidget(pick);
  auto* search = qui::namedButton(nullptr, u"btnSearch1"_s, u"查询(F2)"_s);
  top->addWidget(search);
  layout->addLayout(top);

  // The customer list is a panel inside the page, not a window of its own. It stays hidden until
  // filterCustomers shows it, which is why formKeyDown has to give it its own F5 and Esc.
  customerPanel_ = new QFrame;
  customerPanel_->setObjectName(u"RzPanel_Kh"_s);
  customerPanel_->setFrameShape(QFrame::StyledPanel);
  auto* panel = new QVBoxLayout(customerPanel_);
  customerGrid_ = qui::captionedGrid(u"cxGridKh"_s, &F_DataModule->D_Khxx,
                                     {{u"kh_sn"_s, u"编号"_s},
                                      {u"kh_name"_s, u"客户名称"_s},
                                      {u"kh_lxr"_s, u"联系人"_s},
                                      {u"kh_tele"_s, u"联系电话"_s},
                                      {u"kh_address"_s, u"联系地址"_s}});
  panel->addWidget(customerGrid_);
  auto* panelButtons = new QHBoxLayout;
  chkAll_ = new QCheckBox(u"查询全部客户"_s);
  chkAll_->setObjectName(u"chkAll"_s);
  panelButtons->addWidget(chkAll_);
  const auto pickButtons = qui::addButtons(panelButtons,
                                           {{u"确定(F5)"_s, u"btnKhOK"_s}, {u"退出(Esc)"_s, u"btnKhExit"_s}});
  QPushButton* ok = pickButtons[0];
  QPushButton* close = pickButtons[1];
  panel->addLayout(panelButtons);
  customerPanel_->hide();
  layout->addWidget(customerPanel_, 1);

  grid1_ = qui::captionedGrid(u"cxGrid1"_s, &F_DataModule->D_Sjtx1,
                              {{u"kh_name"_s, u"客户名称"_s},
                               {u"gl_djh"_s, u"单据号"_s},
                               {u"k_rq"_s, u"开单日期"_s},
                               {u"k_ljje"_s, u"欠款金额"_s},
                               {u"k_fkfs"_s, u"收款方式"_s},
                               {u"u_name"_s, u"经办人"_s},
                               {u"k_djtxt"_s, u"单据类型"_s},
                               {u"k_note"_s, u"备注"_s}});
  for (const char* hidden : {"id", "kh_sn", "kh_tele", "kh_address"})
    grid1_->setColumnHidden(QString::fromLatin1(hidden), true);
  setMoneyColumnFormat(*grid1_, u"k_ljje"_s);
  layout->addWidget(grid1_, 1);
  auto* buttons = new QHBoxLayout;
  // This tab has no print button, and printClick returns at once for its grid.
  const auto made = qui::addButtons(buttons, {{u"导出"_s, u"btnExport1"_s}, {u"退出"_s, u"btnExit1"_s}});
  QPushButton* exp = made[0];
  QPushButton* exit = made[1];
  layout->addLayout(buttons);

  connect(pick, &QToolButton::clicked, this, [this] {
    const QSignalBlocker block(chkAll_);
    // Unticked so that the next tick is a change again: toggled is emitted only on a change, and a
    // box left ticked would need two clicks to list all customers. The empty text then opens the
    // list without narrowing it by name.
    chkAll_->setChecked(false);
    filterCustomers(QString());
  });
  // A name typed and not picked names no customer: the key goes with the edit.
  connect(tKhName_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // textEdited comes from the operator's typing only, not from setText or clear. So pickCustomer
    // can write the chosen name into the box without losing the key it has just stored.
    customerSn_.clear();
    const QSignalBlocker block(chkAll_);
    chkAll_->setChecked(false);
    filterCustomers(text.trimmed());
  });
  // Double-click, the confirm button and F5 in formKeyDown all end in pickCustomer, so the key and
  // the name are set in one place.
  connect(customerGrid_, &qui::DataGrid::doubleClicked, this, &TF_Sjtx::pickCustomer);
  connect(ok, &QPushButton::clicked, this, &TF_Sjtx::pickCustomer);
  connect(close, &QPushButton::clicked, customerPanel_, &QFrame::hide);
  // Works as a command rather than a lasting state: ticking it drops the name and the key, and
  // with an empty name btnSearch1Click adds no customer condition. Unticking does nothing.
  connect(chkAll_, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) return;
    tKhName_->clear();
    customerSn_.clear();
    customerPanel_->hide();
    btnSearch1Click();
  });
  connect(search, &QPushButton::clicked, this, &TF_Sjtx::btnSearch1Click);
  connect(exp, &QPushButton::clicked, this, &TF_Sjtx::exportClick);
  connect(exit, &QPushButton::clicked, this, &TF_Sjtx::reject);
  return page;
}

void TF_Sjtx::formActivate() {
  // The box is ticked only when the stored value is exactly 1; any other value leaves it clear.
  chkTc_->setChecked(queryValue(u"select t_sjtx from jxc_txdisp"_s) == u"1"_s);
  customerSn_.clear();
  customerPanel_->hide();
  {
    // Going back to the first tab would otherwise run pageChanged, which resets and searches a
    // single tab; all three are reset and searched below anyway.
    const QSignalBlocker block(pages_);
    pages_->setCurrentWidget(tabReminders_);
  }
  // Has to come before btnSearch3Click, which takes the warehouse from this box and returns
  // without searching when the box is empty.
  fillWarehouses();
  tkey_->clear();
  tKhName_->clear();
  tname2_->clear();
  tdate21_->setDate(qos::Clock::today());
  tdate22_->setDate(qos::Clock::today());
  // All three run whichever tab ends up in front, since the footer counts and the choice of tab
  // below depend on their results.
  btnSearch2Click();
  btnSearch3Click();
  btnSearch1Click();
  // Start values for when nothing is found. The third count, qktx_, needs none here, as
  // btnSearch1Click writes it itself.
  kctx_->setText(u"0 条"_s);
  sptx_->setText(u"0 条"_s);
  // Blocked again, or bringing a tab forward would run its search a second time.
  const QSignalBlocker block(pages_);
  // Stock is looked at first and reminders after it, so the later one wins. With 4 goods short and
  // 2 reminders the reminders tab is in front; with 4 and 0 it is the stock tab; with none at all
  // the reminders tab set above stays. Open balances show only as a count and do not bring their
  // tab forward.
  if (grid3_->recordCount() > 0) {
    kctx_->setText(u"%1 条"_s.arg(grid3_->recordCount()));
    pages_->setCurrentWidget(tabStock_);
  }
  if (grid2_->recordCount() > 0) {
    sptx_->setText(u"%1 条"_s.arg(grid2_->recordCount()));
    pages_->setCurrentWidget(tabReminders_);
  }
}

void TF_Sjtx::formClose() {
  qdb::Transaction tx(F_DataModule->ADOConn);
  // The statement has no where clause and names no operator, so the choice holds for the table as
  // a whole and not for one person.
  execSql(u"update jxc_txdisp set t_sjtx = :v"_s, {{u"v"_s, chkTc_->isChecked() ? u"1"_s : u"0"_s}});
  tx.commit();
  // The queries live in the data module and outlast this window, so they are closed here; the next
  // activation opens them again through the searches.
  for (qdb::Query* q : {&F_DataModule->Q_Khxx, &F_DataModule->Q_Sjtx1, &F_DataModule->Q_Sjtx2, &F_DataModule->Q_Sjtx3})
    q->close();
}

bool TF_Sjtx::formKeyDown(QKeyEvent* event) {
  // The open customer list takes its keys first. Esc then closes only the list, and returning true
  // keeps the key from being handled further, so the window stays.
  if (customerPanel_->isVisible() && pages_->currentWidget() == tabReceivables_) {
    if (event->key() == Qt::Key_F5) {
      pickCustomer();
      return true;
    }
    if (event->key() == Qt::Key_Escape) {
      customerPanel_->hide();
      return true;
    }
  }
  // F2 runs the search of the tab in front, as the captions of the three search buttons say.
  if (event->key() == Qt::Key_F2) {
    if (pages_->currentWidget() == tabReminders_)
      btnSearch2Click();
    else if (pages_->currentWidget() == tabStock_)
      btnSearch3Click();
    else
      btnSearch1Click();
    return true;
  }
  return false;
}

// Coming to a tab starts it afresh: its filters are emptied and its search runs, so rows changed
// in the meantime show up. The index passed in is not used, as the page pointer decides.
void TF_Sjtx::pageChanged(int) {
  QWidget* page = pages_->currentWidget();
  if (page == tabReceivables_) {
    tKhName_->clear();
    customerSn_.clear();
    btnSearch1Click();
  } else if (page == tabReminders_) {
    tdate21_->setDate(qos::Clock::today());
    tdate22_->setDate(qos::Clock::today());
    tname2_->clear();
    btnSearch2Click();
  } else {
    // Refilled on each visit, which also puts the choice back to the first entry before the search
    // reads it.
    fillWarehouses();
    tkey_->clear();
    btnSearch3Click();
  }
}

void TF_Sjtx::fillWarehouses() {
  fillingWarehouses_ = true;
  // With csCgyh at 1, operators other than the administrator get only warehouses whose ck_asn
  // lists their number, and no 所有仓库 entry. The commas keep numbers whole: for operator 12 the
  // pattern looks for ",12,", which is found in ",3,12," but not in ",112,". Only the leading
  // comma is added here, so the match counts on a comma after each number in ck_asn.
  if (csCgyh != u"1"_s || curRoleSn == kAdministratorRole)
    fillComboKeyed(comCk_, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s, u"所有仓库"_s);
  else
    fillComboKeyedWhere(comCk_, u"jxc_ckxx"_s, u"ck_name"_s, u"ck_sn"_s, u"id"_s,
                        u"(',' || ck_asn) like :own escape '\\'"_s, {},
                        {{u"own"_s, qdb::containsPattern(u","_s + curOperatorSn + u","_s)}});
  // Done while the flag is still set, so picking the first entry starts no search. The list can be
  // empty when no warehouse names the operator.
  if (comCk_->count() > 0) comCk_->setCurrentIndex(0);
  fillingWarehouses_ = false;
}

// Picks reminders by tx_fs: kind 1 by its time within the period, kind 2 regardless of date, kind
// 3 by weekday and kind 4 by day of the month. Kinds 3 and 4 are matched against today, not
// against the dates chosen, unless the period is long enough to take them all.
void TF_Sjtx::btnSearch2Click() {
  const QString from = tdate21_->date().toString(u"yyyy-MM-dd"_s);
  // Times are compared as text, so the end gets 23:59:59 added below. A reminder at "2024-03-05
  // 14:00" sorts after the bare "2024-03-05" and would drop out of its own last day.
  const QString to = tdate22_->date().toString(u"yyyy-MM-dd"_s);
  // The days between the two dates, 0 when both are today. More than 6 lets in all weekly
  // reminders and more than 30 all monthly ones: from 1 January to 8 January is 7, so :week is 1
  // and :month 0; to 1 February it is 31 and both are 1.
  const qint64 span = tdate21_->date().daysTo(tdate22_->date());
  // dayOfWeek counts from 1 for Monday to 7 for Sunday, and the day of the month is searched with
  // two digits, the 5th as "05". tx_sj has to hold its weekdays and days in the same form to be
  // found.
  const QDate today = qos::Clock::today();
  // The search text narrows every kind of reminder, as the box's caption says.
  openQuery(F_DataModule->Q_Sjtx3,
            u"select * from ("_s + kReminderRows +
                u") r where ((r.tx_fs = 1 and r.tx_sj >= :d1 and r.tx_sj <= :d2) or r.tx_fs = 2 "
                u"or (r.tx_fs = 3 and (r.tx_sj like :w escape '\\' or :week = 1)) "
                u"or (r.tx_fs = 4 and (r.tx_sj like :dd escape '\\' or :month = 1))) "
                u"and (r.g_sn like :k escape '\\' or r.g_name like :k escape '\\' or r.g_jm like :k escape '\\' "
                u"or r.tx_note like :k escape '\\') order by r.tx_tjsj"_s,
            {{u"d1"_s, from},
             {u"d2"_s, to + u" 23:59:59"_s},
             {u"w"_s, qdb::containsPattern(QString::number(today.dayOfWeek()))},
             {u"dd"_s, qdb::containsPattern(today.toString(u"dd"_s))},
             {u"week"_s, span > 6 ? 1 : 0},
             {u"month"_s, span > 30 ? 1 : 0},
             {u"k"_s, qdb::containsPattern(safeName(tname2_->text().trimmed()))}});
}

void TF_Sjtx::btnSearch3Click() {
  // An empty box means there is no warehouse to ask about, so the query is left as it is.
  if (comCk_->count() == 0) return;
  const QString key = qui::currentKey(comCk_);
  // One set of values serves both statements below, though only the one for a single warehouse
  // uses :ck.
  const QVariantMap params{{u"k"_s, qdb::containsPattern(safeName(tkey_->text().trimmed()))}, {u"ck"_s, key}};
  // Common to both statements, so the goods left out and the text search are the same for all
  // warehouses and for one. Goods with g_jy other than 0 are not listed.
  const QString matches =
      u"g.g_sn <> '00000000' and g.g_jy = 0 and (g.g_sn like :k escape '\\' or g.g_name like :k escape '\\' "
      u"or g.g_jm like :k escape '\\')"_s;
  // All warehouses together compare the total g_kc on the goods row; a single one compares its own
  // kc_sl in jxc_kcsp. With a minimum of 10, a total of 12 and 4 in the chosen warehouse, the
  // goods are listed for that warehouse but not for all. Stock equal to the minimum is not listed,
  // nor are goods without a row for the chosen warehouse.
  if (key == qui::kAllKey)
    openQuery(F_DataModule->Q_Sjtx2,
              u"select g.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, g.g_kc as kc, g.g_zdkc "
              u"from jxc_goods g where g.g_kc < g.g_zdkc and "_s +
                  matches + u" order by g.g_kc"_s,
              params);
  else
    openQuery(F_DataModule->Q_Sjtx2,
              u"select g.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, s.kc_sl as kc, g.g_zdkc "
              u"from jxc_goods g join jxc_kcsp s on s.g_sn = g.g_sn and s.ck_sn = :ck where s.kc_sl < g.g_zdkc and "_s +
                  matches + u" order by s.kc_sl"_s,
              params);
}

void TF_Sjtx::btnSearch1Click() {
  QString name = tKhName_->text().trimmed();
  // The words 全部客户 in the box count as no name at all, so they list everybody instead of asking
  // for a picked customer.
  if (name == u"全部客户"_s) name.clear();
  QVariantMap params{{u"op"_s, curOperatorSn}};
  bindMoneyDecimals(params);
  // Takes one ledger row for each customer: the greatest id among the rows of the latest k_rq. The
  // date goes first, so with id 7 dated 2 March and id 9 dated 1 March, id 7 is taken; the id
  // decides only between rows of the same date. The left join keeps a row whose u_sn matches no
  // user.
  QString sql =
      u"select k.id, c.kh_sn, c.kh_name, c.kh_tele, c.kh_address, k.gl_djh, k.k_rq, k.k_ljje, k.k_fkfs, u.u_name, "
      u"k.k_djtxt, k.k_note from jxc_ysyfk k join jxc_khxx c on c.kh_sn = k.k_ghskh "
      u"left join jxc_user u on u.u_sn = k.u_sn "
      u"where k.k_type = 'kh' and c.kh_forbid = 0 and "_s +
      moneyNotZeroSql(u"k.k_ljje"_s) +
      u" and k.id = (select max(b.id) from jxc_ysyfk b where b.k_type = 'kh' and b.k_ghskh = k.k_ghskh "
      u"and b.k_rq = (select max(e.k_rq) from jxc_ysyfk e where e.k_type = 'kh' and e.k_ghskh = k.k_ghskh))"_s;
  // The condition is added only for operators bound to warehouses, while :op is bound above in
  // either case. filterCustomers does the same, so the list to pick from and the result follow one
  // scope.
  if (scopedByWarehouse()) sql += u" and "_s + warehouseScopeCondition(u"c.ck_sn"_s, u"op"_s);
  if (!name.isEmpty()) {
    // Only the customer picked in this window: a typed name that was not picked lists nobody.
    sql += u" and c.kh_sn = :kh"_s;
    params.insert(u"kh"_s, customerSn_);
  }
  openQuery(F_DataModule->Q_Sjtx1, sql + u" order by c.kh_sn, k.k_rq, k.id"_s, params);
  // Written on each search, so unlike the other two counts it follows the filter on this tab.
  qktx_->setText(u"%1 条"_s.arg(F_DataModule->Q_Sjtx1.recordCount()));
}

// Fills the customer list from a part of the name, of kh_jm or of the number, leaving out
// forbidden customers. The panel is shown even when nothing matches, so the operator sees an empty
// list and not the old result.
void TF_Sjtx::filterCustomers(const QString& text) {
  QString sql =
      u"select kh_sn, kh_name, kh_lxr, kh_tele, kh_address from jxc_khxx where kh_forbid = 0 "
      u"and (kh_name like :p escape '\\' or kh_jm like :p escape '\\' or kh_sn like :p escape '\\')"_s;
  QVariantMap params{{u"p"_s, qdb::containsPattern(text)}, {u"op"_s, curOperatorSn}};
  if (scopedByWarehouse()) sql += u" and "_s + warehouseScopeCondition(u"ck_sn"_s, u"op"_s);
  openQuery(F_DataModule->Q_Khxx, sql + u" order by id"_s, params);
  customerPanel_->show();
  // Selecting the first row lets F5 or the confirm button take the best-placed match without a
  // click in the grid.
  if (F_DataModule->Q_Khxx.recordCount() > 0) customerGrid_->selectRow(0);
}

void TF_Sjtx::pickCustomer() {
  const qdb::Query& q = F_DataModule->Q_Khxx;
  // Grid rows and query rows share their numbers. Without a current row the first one is meant; on
  // an empty result row 0 is not below the count of 0, so the next line returns and the panel
  // stays open.
  const int row = customerGrid_->currentIndex().isValid() ? customerGrid_->currentIndex().row() : 0;
  if (!q.isOpen() || row >= q.recordCount()) return;
  customerSn_ = qdb::Field(q.value(row, u"kh_sn"_s)).asText();
  tKhName_->setText(qdb::Field(q.value(row, u"kh_name"_s)).asText());
  customerPanel_->hide();
  btnSearch1Click();
}

void TF_Sjtx::addClick() {
  qui::runModal(*F_Sjtxgl_Add());
  // Runs however the dialog was closed, as its result is not looked at.
  F_DataModule->Q_Sjtx3.refresh();
}

void TF_Sjtx::modifyClick() {
  qdb::Query& q = F_DataModule->Q_Sjtx3;
  if (!q.isOpen() || q.isEmpty()) return;
  // The dialog is opened without being told which reminder is meant, so the query is first moved
  // to the row chosen in the grid. Without a current row in the grid the query stays on the record
  // it is on.
  if (grid2_->currentIndex().isValid()) q.moveTo(grid2_->currentIndex().row());
  qui::runModal(*F_Sjtxgl_Modi());
  q.refresh();
}

void TF_Sjtx::deleteClick() {
  qdb::Query& q = F_DataModule->Q_Sjtx3;
  if (!q.isOpen() || q.isEmpty()) return;
  const int row = grid2_->currentIndex().isValid() ? grid2_->currentIndex().row() : 0;
  // Read before the question is asked, so the reminder deleted is the one that was chosen when the
  // button was pressed.
  const QString id = qdb::Field(q.value(row, u"id"_s)).asText();
  if (!qui::question(u"您确定要删除该提醒信息吗！"_s)) return;
  // Opened only after the operator has agreed, so no transaction stays open while the question
  // waits. The refresh comes after the commit and takes the deleted row out of the grid.
  qdb::Transaction tx(F_DataModule->ADOConn);
  execSql(u"delete from jxc_tx where id = :id"_s, {{u"id"_s, id}});
  tx.commit();
  q.refresh();
}

// The one place that ties tabs to grids for export and print; a page that is neither of the first
// two counts as the receivables tab.
qui::DataGrid* TF_Sjtx::shownGrid() const {
  if (pages_->currentWidget() == tabReminders_) return grid2_;
  if (pages_->currentWidget() == tabStock_) return grid3_;
  return grid1_;
}

void TF_Sjtx::exportClick() {
  qui::DataGrid* shown = shownGrid();
  // Nothing to export ends the click without a message. Otherwise the title of the tab goes along
  // to the export dialog.
  if (shown->recordCount() == 0) return;
  qui::exportGridWithDialog(*shown, pages_->tabText(pages_->currentIndex()));
}

void TF_Sjtx::printClick() {
  const bool reminders = pages_->currentWidget() == tabReminders_;
  qui::DataGrid* shown = shownGrid();
  // Receivables have no report here, and an empty list is not printed; both end without a message.
  if (shown == grid1_ || shown->recordCount() == 0) return;
  try {
    qreport::Report report;
    // The template follows the tab. The names given below for variables and datasets have to be
    // those the template uses, so a change on one side needs the other.
    report.load(qos::reportFile(reminders ? u"sjtxsp.fr3"_s : u"sjtxkc.fr3"_s));
    if (reminders) {
      // Taken from the date boxes as they stand at printing, while the rows come from the last
      // search.
      report.setVariable(u"date1"_s, tdate21_->date().toString(u"yyyy-MM-dd"_s));
      report.setVariable(u"date2"_s, tdate22_->date().toString(u"yyyy-MM-dd"_s));
      report.bindDataset(u"sjtxsp"_s, &F_DataModule->Q_Sjtx3);
    } else {
      report.setVariable(u"ckName"_s, comCk_->currentText());
      report.bindDataset(u"sjtxkc"_s, &F_DataModule->Q_Sjtx2);
    }
    // Inside the try, so a ReportError from loading, binding or previewing ends as a warning and
    // the window stays usable.
    report.preview(this);
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
}
