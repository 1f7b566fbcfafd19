/*
 * Runs the member window: four tabs for members, purchases, top-ups and birthdays, each with its
 * own filter row, grid and query in F_DataModule. The tab index ties the parts together, choosing
 * the search, the grid, the commands and the printed report. Member commands work on the current
 * row of Q_Hyxx, so they check hasMember first and remember hy_sn to find the row again after a
 * dialog or a fresh search. Dialogs exchange values with this window through shared strings such
 * as openMode, callerForm, passKey and passValue, which are cleared after use. While resetting_ is
 * set, changes to the filters and tabs start no search.
 */
#include "members/list/hygl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "basicdata/goods/picturefiles.h"
#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "coreui/application.h"
#include "coreui/combofill.h"
#include "coreui/gridlayout.h"
#include "coreui/listprint.h"
#include "members/cards/dhzp.h"
#include "members/cards/hygledit.h"
#include "members/cards/hyxf.h"
#include "members/cards/memberrecord.h"
#include "members/list/cardadjustments.h"
#include "members/list/hyglgjcx.h"
#include "members/list/hyglimport.h"
#include "members/list/hyglmobile.h"
#include "members/list/hyglzz.h"
#include "members/list/hyxfpl.h"
#include "members/list/memberlist.h"
#include "members/settings/hyksz.h"
#include "members/sms/sms.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/ui/combokey.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"

using namespace Qt::StringLiterals;

QUARROW_COMMAND_FORM(TF_Hygl, F_Hygl)

namespace {

const QString kMemberListMoneyMask = u"￥,0.00;-￥,0.00"_s;
// These keys appear in the view, in enterPage and in formActivate, so a grid's layout is loaded
// and kept under the same name. The birthday grid has none.
const QString kMembersLayout = u"hygl"_s;
const QString kPurchasesLayout = u"hyglxs"_s;
const QString kTopUpsLayout = u"hyglxf"_s;
const QString kAllLevels = u"所有等级"_s;

queries::ViewColumn listMoney(const QString& name, const QString& caption, bool summed) {
  return queries::maskedColumn(name, caption, kMemberListMoneyMask, summed);
}
queries::ViewColumn listText(const QString& name, const QString& caption, bool fits = false) {
  return queries::textColumn(name, caption, fits);
}

// The hidden columns still matter: the commands read hy_sn and hy_status from the current row
// although the grid does not show them. Of the money columns only hy_zje is summed.
queries::QueryView membersView() {
  queries::QueryView v;
  v.columns = {listText(u"hy_bh"_s, u"会员编号"_s, true),
               listText(u"hy_name"_s, u"会员姓名"_s),
               listText(u"status"_s, u"会员状态"_s),
               listText(u"hy_sex"_s, u"性别"_s),
               listText(u"hy_jrrq"_s, u"加入日期"_s, true),
               listText(u"hh_name"_s, u"优惠方式"_s),
               listText(u"hl_name"_s, u"会员级别"_s),
               queries::numberColumn(u"hy_jf"_s, u"会员积分"_s, queries::ColumnFormat::Quantity, false),
               listMoney(u"hy_zje"_s, u"累计消费"_s, true),
               listMoney(u"hy_zhje"_s, u"卡内金额"_s, false),
               listText(u"jfsj"_s, u"按积分升级"_s),
               queries::numberColumn(u"hy_zjf"_s, u"累计积分"_s, queries::ColumnFormat::Quantity, false),
               listText(u"qx"_s, u"使用期限"_s),
               listText(u"hy_dqrq"_s, u"失效日期"_s, true),
               listText(u"hy_sr"_s, u"会员生日"_s, true),
               listText(u"hy_tele"_s, u"固定电话"_s),
               listText(u"hy_mobile"_s, u"移动电话"_s),
               listText(u"hy_email"_s, u"电子邮件"_s),
               listText(u"hy_zjlx"_s, u"证件类型"_s),
               listText(u"hy_zjhm"_s, u"证件号码"_s),
               listText(u"hy_dwzy"_s, u"单位职务"_s),
               listText(u"hy_address"_s, u"联系地址"_s),
               listText(u"hy_qtxx"_s, u"其他信息"_s),
               listText(u"hy_note"_s, u"备注"_s)};
  v.hidden = {u"id"_s,    u"hy_sn"_s, u"hy_jm"_s, u"hl_sn"_s, u"hh_sn"_s, u"hy_status"_s,
              u"hy_sj"_s, u"hy_qx"_s, u"hy_ye"_s, u"hy_mm"_s, u"hl_zk"_s};
  v.countColumn = u"hy_bh"_s;
  v.layoutName = kMembersLayout;
  return v;
}

queries::QueryView purchasesView() {
  queries::QueryView v;
  v.columns = {listText(u"xsrq"_s, u"消费日期"_s, true),      listText(u"hy_bh"_s, u"会员卡号"_s),
               listText(u"hy_name"_s, u"会员姓名"_s),         listText(u"gl_djh"_s, u"单据号"_s, true),
               listMoney(u"yfje"_s, u"应付金额"_s, true),     listMoney(u"sfje"_s, u"实付金额"_s, true),
               listMoney(u"pos_xj"_s, u"现金"_s, true),       listMoney(u"pos_czk"_s, u"储值卡"_s, true),
               listMoney(u"pos_yhk"_s, u"信用卡"_s, true),    listMoney(u"pos_djq"_s, u"代金券"_s, true),
               listMoney(u"pos_wxje"_s, u"微信金额"_s, true), listMoney(u"pos_zfbje"_s, u"支付宝"_s, true),
               listMoney(u"pos_zlje"_s, u"找零金额"_s, true), listMoney(u"pos_mlje"_s, u"抹零金额"_s, true)};
  v.hidden = {u"hy_sn"_s, u"hy_jm"_s, u"a_name"_s};
  v.countColumn = u"xsrq"_s;
  v.layoutName = kPurchasesLayout;
  return v;
}

// Totals are kept for the amount topped up and the amount credited, not for the single means of
// payment. The hidden id is what viewTopUp uses to fetch the chosen row.
queries::QueryView topUpsView() {
  queries::QueryView v;
  v.columns = {listText(u"xf_rq"_s, u"交费日期"_s, true),
               listText(u"hy_bh"_s, u"会员卡号"_s),
               listText(u"hy_name"_s, u"会员姓名"_s),
               listMoney(u"xf_je"_s, u"续费金额"_s, true),
               listMoney(u"sjje"_s, u"实际存入"_s, true),
               listMoney(u"xf_xj"_s, u"现金"_s, false),
               listMoney(u"xf_xyk"_s, u"银行卡"_s, false),
               listMoney(u"xf_wxje"_s, u"微信"_s, false),
               listMoney(u"xf_zfbje"_s, u"支付宝"_s, false),
               listMoney(u"xf_zlje"_s, u"找零金额"_s, false),
               listText(u"xf_zt"_s, u"续费类别"_s),
               listText(u"gl_djh"_s, u"续费单号"_s, true),
               listText(u"xf_note"_s, u"备注"_s)};
  v.hidden = {u"id"_s, u"hy_sn"_s, u"xf_yhje"_s, u"xf_czk"_s, u"xf_djq"_s, u"a_name"_s, u"hy_jm"_s};
  v.countColumn = u"xf_rq"_s;
  v.layoutName = kTopUpsLayout;
  return v;
}

// No layout name is set here, matching the empty name that enterPage passes for this grid.
queries::QueryView birthdaysView() {
  queries::QueryView v;
  v.columns = {listText(u"hy_bh"_s, u"会员编号"_s, true), listText(u"hy_name"_s, u"会员姓名"_s),
               listText(u"hy_sr"_s, u"出生日期"_s, true), listText(u"hy_sex"_s, u"性别"_s),
               listText(u"hy_tele"_s, u"联系电话"_s),     listText(u"hy_mobile"_s, u"手机"_s),
               listText(u"hy_email"_s, u"Email"_s),       listText(u"hy_address"_s, u"联系地址"_s),
               listText(u"hy_note"_s, u"备注"_s)};
  v.hidden = {u"id"_s, u"hy_sn"_s};
  v.countColumn = u"hy_bh"_s;
  return v;
}

// Each call puts its item directly in front of the same anchor, so items appear in the order of
// the calls. The menu owns the action.
QAction* listMenuItem(QMenu* menu, const QString& caption, QAction* before) {
  auto* action = new QAction(caption, menu);
  menu->insertAction(before, action);
  return action;
}

QString listDate(const QDateEdit* date) { return date->date().toString(u"yyyy-MM-dd"_s); }

}  // namespace

// The pages are built before anything is connected, because the member page creates the buttons
// wired below. Connecting currentChanged after the tabs are added also matters: adding the first
// tab makes it current, which would otherwise run enterPage and a search during construction.
TF_Hygl::TF_Hygl(QWidget* parent) : queries::QueryFrame(parent) {
  setWindowTitle(u"会员管理"_s);
  btnView = addCommand(u"btnView"_s, u"查看单据"_s);

  cxPage = qui::named(new QTabWidget, u"cxPage"_s);
  cxPage->addTab(buildMembersPage(), u"会员基本信息"_s);
  cxPage->addTab(buildPurchasesPage(), u"会员消费情况"_s);
  cxPage->addTab(buildTopUpsPage(), u"会员续费情况"_s);
  cxPage->addTab(buildBirthdaysPage(), u"会员生日提醒"_s);
  body()->addWidget(cxPage, 1);
  showPageCommands(0);

  // The case numbers follow the order in which the tabs were added above; moving a tab means
  // changing this switch, enterPage and printPage together.
  onSearch = [this] {
    switch (cxPage->currentIndex()) {
      case 0:
        return searchMembers();
      case 1:
        return searchPurchases();
      case 2:
        return searchTopUps();
      default:
        return searchBirthdays();
    }
  };
  onPrint = [this] { printPage(); };
  connect(cxPage, &QTabWidget::currentChanged, this, &TF_Hygl::enterPage);
  connect(btnAdd, &QPushButton::clicked, this, &TF_Hygl::addMember);
  connect(btnModi, &QPushButton::clicked, this, &TF_Hygl::modifyMember);
  connect(btnDele, &QPushButton::clicked, this, &TF_Hygl::deleteMember);
  connect(btnSz, &QPushButton::clicked, this, [] { qui::runModal(*F_Hyksz()); });
  connect(btnXf, &QPushButton::clicked, this, &TF_Hygl::topUp);
  connect(btnGjcx, &QPushButton::clicked, this, [this] {
    // Cleared beforehand so that a value left from another dialog is not taken for a confirmation.
    // Only "1" after the dialog closes starts the advanced search.
    openMode.clear();
    qui::runModal(*F_Hygl_Gjcx());
    if (openMode == u"1"_s) searchMembers(F_Hygl_Gjcx()->conditions());
    openMode.clear();
  });
  connect(btnDhzp, &QPushButton::clicked, this, [this] {
    if (!hasMember()) return;
    // Hands the card number to the gift dialog, which is opened for the member on the current row.
    // The list is searched again afterwards whatever the dialog did.
    passKey = memberText(u"hy_bh"_s);
    qui::runModal(*F_Dhzp());
    passKey.clear();
    searchMembers();
  });
  connect(btnImport, &QPushButton::clicked, this, [] { qui::runModal(*F_Hygl_Import()); });
  connect(btnView, &QPushButton::clicked, this, &TF_Hygl::viewTopUp);
  connect(btnSms, &QPushButton::clicked, this, &TF_Hygl::sendMessages);
}

// Starts a tab page and makes its top row the current filter row. Fields added from here on land
// in that row until endFilters lets go of it, so pages have to be built one after the other.
QVBoxLayout* TF_Hygl::pageWithFilters(int page) {
  auto* widget = qui::named(new QWidget, u"cxTab"_s + QString::number(page));
  auto* layout = new QVBoxLayout(widget);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  setFilterRow(row);
  return layout;
}

// Closes the filter row begun by pageWithFilters and returns the page's own search button. The
// caller must keep it, since btnSearch is overwritten by the next page and later set again by
// enterPage.
QPushButton* TF_Hygl::endFilters(const QString& searchName, const QString& caption) {
  addSearchButton(searchName);
  btnSearch->setText(caption);
  filterRow()->addStretch();
  setFilterRow(nullptr);
  return btnSearch;
}

qui::DataGrid* TF_Hygl::pageGrid(QVBoxLayout* layout, const QString& name, qdb::QueryModel* model,
                                 const queries::QueryView& view) {
  qui::DataGrid* grid = queries::viewGrid(name, model, view);
  layout->addWidget(grid, 1);
  return grid;
}

QWidget* TF_Hygl::buildMembersPage() {
  QVBoxLayout* layout = pageWithFilters(1);
  // The member commands stand in a row of their own on this page, so the window fits a small
  // screen.
  auto* commands = new QHBoxLayout;
  // The buttons come back in the order of this list and are picked by position below, so a new
  // entry in the middle shifts the indices that follow it.
  const QList<QPushButton*> made = qui::addButtons(commands,
                                                   {{u"增加会员"_s, u"btnAdd"_s},
                                                    {u"修改会员"_s, u"btnModi"_s},
                                                    {u"删除会员"_s, u"btnDele"_s},
                                                    {u"会员设置"_s, u"btnSz"_s},
                                                    {u"储值续费"_s, u"btnXf"_s},
                                                    {u"高级查询"_s, u"btnGjcx"_s},
                                                    {u"兑换赠品"_s, u"btnDhzp"_s},
                                                    {u"导入会员"_s, u"btnImport"_s},
                                                    {u"发送短信"_s, u"btnSms"_s}},
                                                   false);
  commands->addStretch();
  // An auto-default button in a dialog can be pressed by Enter, the key that starts the search in
  // tKey1.
  for (QPushButton* b : made) b->setAutoDefault(false);
  btnAdd = made[0];
  btnModi = made[1];
  btnDele = made[2];
  btnSz = made[3];
  btnXf = made[4];
  btnGjcx = made[5];
  btnDhzp = made[6];
  btnImport = made[7];
  btnSms = made[8];
  // Placed at index 0 to stand above the filter row, which pageWithFilters has already added.
  layout->insertLayout(0, commands);
  comStatus = addChoice(u"会员状态："_s, u"comStatus"_s);
  comStatus->addItems({u"所有状态"_s, u"可用状态"_s, u"不可用状态"_s});
  comHyfl = addChoice(u"会员等级："_s, u"comHyfl"_s);
  tKey1 = addFilterField(u"会员卡号或姓名或电话："_s, u"tKey1"_s, 180);
  tKey1->setPlaceholderText(u"回车键开始查询"_s);
  // Enter has to stay in this field, because returnPressed starts the member search below.
  setEnterMovesFocus(tKey1, false);
  btnSearch1 = endFilters(u"btnSearch1"_s, u"查询(F2)"_s);
  cxGrid1 = pageGrid(layout, u"cxGrid1"_s, &F_DataModule->D_Hyxx, membersView());
  connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TF_Hygl::modifyMember);
  connect(tKey1, &QLineEdit::returnPressed, this, [this] { searchMembers(); });
  for (QComboBox* box : {comStatus, comHyfl})
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
      // Refilling and resetting the two boxes in formActivate changes their index too; without
      // this check each change would run a search of its own.
      if (!resetting_) searchMembers();
    });
  buildMemberMenu();
  // This is the tab widget made in pageWithFilters, to which the layout belongs.
  return layout->parentWidget();
}

QWidget* TF_Hygl::buildPurchasesPage() {
  QVBoxLayout* layout = pageWithFilters(2);
  period2 = addPeriod(u"查询时间："_s, u"tdate21"_s, u"tdate22"_s, u"btnMenu2"_s);
  filterRow()->addWidget(new QLabel(u"会员卡号或姓名："_s));
  // This key box takes every character: what is typed reaches the search only as a bound value.
  tKey2 = qui::named(new QLineEdit, u"tKey2"_s);
  // Limits the length only; the characters themselves are not restricted.
  tKey2->setMaxLength(64);
  tKey2->setMinimumWidth(150);
  filterRow()->addWidget(tKey2);
  btnSearch2 = endFilters(u"btnSearch2"_s, u"查询(F3)"_s);
  cxGrid2 = pageGrid(layout, u"cxGrid2"_s, &F_DataModule->D_Hyxs, purchasesView());
  gridMenu(cxGrid2);
  return layout->parentWidget();
}

QWidget* TF_Hygl::buildTopUpsPage() {
  QVBoxLayout* layout = pageWithFilters(3);
  period3 = addPeriod(u"查询时间："_s, u"tdate31"_s, u"tdate32"_s, u"btnMenu3"_s);
  tKey3 = addFilterField(u"会员卡号或姓名："_s, u"tKey3"_s, 150);
  btnSearch3 = endFilters(u"btnSearch3"_s, u"查询(F3)"_s);
  cxGrid3 = pageGrid(layout, u"cxGrid3"_s, &F_DataModule->D_Hyxf, topUpsView());
  gridMenu(cxGrid3);
  return layout->parentWidget();
}

QWidget* TF_Hygl::buildBirthdaysPage() {
  QVBoxLayout* layout = pageWithFilters(4);
  filterRow()->addWidget(new QLabel(u"查询还有"_s));
  tDays = qui::named(new QSpinBox, u"tDays"_s);
  // Zero can be typed but is not searched for: searchBirthdays turns it into 10.
  tDays->setRange(0, 999);
  tDays->setButtonSymbols(QAbstractSpinBox::NoButtons);
  filterRow()->addWidget(tDays);
  filterRow()->addWidget(new QLabel(u"天过生日的会员"_s));
  btnSearch4 = endFilters(u"btnSearch4"_s, u"查询(F3)"_s);
  cxGrid4 = pageGrid(layout, u"cxGrid4"_s, &F_DataModule->D_Hysr, birthdaysView());
  return layout->parentWidget();
}

// Extends the grid's standard menu with the member commands. The first standard item serves as the
// anchor, so the new items stand above it in the order written here; were the menu empty, the
// anchor would be null and they would simply be appended.
void TF_Hygl::buildMemberMenu() {
  memberMenu = gridMenu(cxGrid1);
  QAction* layoutItem = memberMenu->actions().value(0);
  mnuHk = listMenuItem(memberMenu, u"会员换卡(&S)"_s, layoutItem);
  mnuZz = listMenuItem(memberMenu, u"会员转账(&T)"_s, layoutItem);
  mnuStatus = listMenuItem(memberMenu, u"设置会员状态为“不可用”(&U)"_s, layoutItem);
  mnuPwd = listMenuItem(memberMenu, u"修改会员密码(&V)"_s, layoutItem);
  QMenu* topUps = new QMenu(u"会员续费(&W)"_s, memberMenu);
  mnuXf = topUps->addAction(u"储值续费(&Y)"_s);
  mnuPlxf = topUps->addAction(u"批量续费(&Z)"_s);
  memberMenu->insertMenu(layoutItem, topUps);
  QMenu* points = new QMenu(u"调整会员积分(&X)"_s, memberMenu);
  mnuJf = points->addAction(u"调整当前会员积分(&Y)"_s);
  mnuClearJf = points->addAction(u"清除所有会员积分(&Z)"_s);
  memberMenu->insertMenu(layoutItem, points);
  QMenu* consumption = new QMenu(u"调整累计消费(&R)"_s, memberMenu);
  mnuJe = consumption->addAction(u"调整当前会员消费金额(&Y)"_s);
  mnuClearJe = consumption->addAction(u"清除所有会员消费金额(&Z)"_s);
  memberMenu->insertMenu(layoutItem, consumption);
  memberMenu->insertSeparator(layoutItem);
  mnuModi = listMenuItem(memberMenu, u"修改会员信息(&Y)"_s, layoutItem);
  mnuDele = listMenuItem(memberMenu, u"删除会员信息(&Z)"_s, layoutItem);
  mnuMobile = listMenuItem(memberMenu, u"导出会员手机号(&E)"_s, layoutItem);
  mnuPhoto = listMenuItem(memberMenu, u"查看照片(&D)"_s, layoutItem);

  // The menu opens only while the list has rows.
  disconnect(cxGrid1, &QWidget::customContextMenuRequested, nullptr, nullptr);
  connect(cxGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (qui::gridHasRows(cxGrid1)) memberMenu->popup(cxGrid1->viewport()->mapToGlobal(at));
  });
  connect(memberMenu, &QMenu::aboutToShow, this, [this] {
    // The item offers the opposite of the current row's state, so its text is set anew at each
    // opening. A value of 0, or no current row, counts as not usable.
    const bool usable = memberText(u"hy_status"_s).toInt() != 0;
    mnuStatus->setText(usable ? u"设置会员状态为“不可用”(&U)"_s : u"设置会员状态为“可用”(&U)"_s);
  });
  connect(mnuHk, &QAction::triggered, this, [this] { onMember(*F_Hygl_Hk()); });
  connect(mnuZz, &QAction::triggered, this, [this] {
    if (!hasMember()) return;
    // Based on the balance the list shows, this spares the operator the dialogs when there is
    // nothing to move. The transfer itself compares with the balance in the table.
    if (const double stored = memberText(u"hy_zhje"_s).toDouble(); !(stored > 0) || isZeroMoney(stored)) {
      qui::info(u"卡内金额为0不能转账！"_s);
      return;
    }
    const QString sn = memberText(u"hy_sn"_s);
    // The prompt answers with "1" to go on to the second dialog; any other value ends the transfer
    // here.
    openMode.clear();
    qui::runModal(*F_Hygl_Zz());
    if (openMode == u"1"_s) {
      // The prompt's closing searched the list anew: the transfer reads the same member.
      findMember(sn);
      qui::runModal(*F_Hygl_Zz2());
      searchMembers();
      findMember(sn);
    }
    openMode.clear();
  });
  connect(mnuStatus, &QAction::triggered, this, [this] {
    if (!hasMember()) return;
    const QString sn = memberText(u"hy_sn"_s);
    // The list is searched again only when the guarded call reports success, and the same member
    // is then selected by key, since its row number may have changed.
    if (runGuarded([&] { members::flipMemberStatus(sn); })) {
      searchMembers();
      findMember(sn);
    }
  });
  connect(mnuPwd, &QAction::triggered, this, [this] { onMember(*F_Hygl_Pwd()); });
  connect(mnuXf, &QAction::triggered, this, &TF_Hygl::topUp);
  connect(mnuPlxf, &QAction::triggered, this, &TF_Hygl::batchTopUp);
  connect(mnuJf, &QAction::triggered, this, [this] { onMember(*F_Hygl_Jf()); });
  connect(mnuClearJf, &QAction::triggered, this, [this] { clearListed(true); });
  connect(mnuJe, &QAction::triggered, this, [this] { onMember(*F_Hygl_Je()); });
  connect(mnuClearJe, &QAction::triggered, this, [this] { clearListed(false); });
  connect(mnuModi, &QAction::triggered, this, &TF_Hygl::modifyMember);
  connect(mnuDele, &QAction::triggered, this, &TF_Hygl::deleteMember);
  connect(mnuMobile, &QAction::triggered, this, [] { qui::runModal(*F_Hygl_Mobile()); });
  connect(mnuPhoto, &QAction::triggered, this, [this] {
    if (!hasMember()) return;
    // The picture form is given a file name built from the member key: key 100023 gives
    // HY100023.jpg.
    passValue = u"HY"_s + memberText(u"hy_sn"_s) + u".jpg"_s;
    showPartForm(u"TF_Spxxgl_Pic2"_s);
    passValue.clear();
  });
}

// Brings the window back to its starting state on each activation: first tab, default periods,
// empty keys and no level or status filter. The block ends before the search, so the loading guard
// and resetting_ are both released and exactly one member search follows the many changes made
// inside.
void TF_Hygl::formActivate() {
  {
    LoadingGuard loading(*this);
    resetting_ = true;
    const QDate today = qos::Clock::today();
    period2.from->setDate(today);
    period2.to->setDate(today);
    queries::setThisMonth(period3.from, period3.to);
    cxPage->setCurrentIndex(0);
    // Called explicitly because setCurrentIndex emits nothing when the first tab is already
    // showing. With resetting_ set, it switches grid and commands without searching.
    enterPage(0);
    btnSms->setEnabled(strToBool(csSms));
    for (QLineEdit* key : {tKey1, tKey2, tKey3}) key->clear();
    passKey.clear();
    // The built-in views are applied first and the saved layouts loaded over them; in the reverse
    // order the defaults would replace what was saved.
    queries::applyView(*cxGrid1, membersView());
    queries::applyView(*cxGrid2, purchasesView());
    queries::applyView(*cxGrid3, topUpsView());
    queries::applyView(*cxGrid4, birthdaysView());
    cxGrid1->setCountNumberColumn(u"hy_name"_s);
    loadGridLayout(kMembersLayout, cxGrid1);
    loadGridLayout(kPurchasesLayout, cxGrid2);
    loadGridLayout(kTopUpsLayout, cxGrid3);
    // The entry for all levels stands first, and searchMembers relies on that: index 0 means no
    // level filter.
    fillComboKeyed(comHyfl, u"jxc_hyfl"_s, u"hl_name"_s, u"hl_sn"_s, u"id"_s, kAllLevels);
    comHyfl->setCurrentIndex(0);
    comStatus->setCurrentIndex(0);
    resetting_ = false;
  }
  searchMembers();
}

// Closing the queries releases their rows; hasMember checks for a closed query, and the next
// activation searches the members again.
void TF_Hygl::formClose() {
  for (qdb::Query* q : {&F_DataModule->Q_Hyxx, &F_DataModule->Q_Hyxs, &F_DataModule->Q_Hyxf, &F_DataModule->Q_Hysr})
    q->close();
}

bool TF_Hygl::formKeyDown(QKeyEvent* event) {
  // F3 runs the search of the page on display; F2 the member search, whichever page shows.
  if (event->key() == Qt::Key_F3 && cxPage->currentIndex() > 0) {
    search();
    return true;
  }
  if (event->key() == Qt::Key_F2 && cxPage->currentIndex() > 0) {
    searchMembers();
    return true;
  }
  return QueryFrame::formKeyDown(event);
}

// Only the top-up page, index 2, has a document to view.
void TF_Hygl::showPageCommands(int index) {
  btnView->setVisible(index == 2);
  btn_Export->setText(index == 0 ? u"导出会员"_s : u"导出"_s);
}

// Points the shared grid and search button at the page now showing, then searches it. Both lists
// below must keep the order of the tabs.
void TF_Hygl::enterPage(int index) {
  showPageCommands(index);
  const QList<std::pair<qui::DataGrid*, QString>> grids{
      {cxGrid1, kMembersLayout}, {cxGrid2, kPurchasesLayout}, {cxGrid3, kTopUpsLayout}, {cxGrid4, QString()}};
  setCurrentGrid(grids[index].first, grids[index].second);
  const QList<QPushButton*> searches{btnSearch1, btnSearch2, btnSearch3, btnSearch4};
  btnSearch = searches[index];
  // During a reset the page is only set up; formActivate does the searching when it has finished.
  if (resetting_) return;
  // Entering the birthday page always starts from 10 days, replacing a number typed on an earlier
  // visit.
  if (index == 3) {
    const bool was = std::exchange(resetting_, true);
    tDays->setValue(10);
    resetting_ = was;
  }
  search();
}

// Searches with the filter bar alone. Refreshes go through here, so they drop the conditions of an
// earlier advanced search.
void TF_Hygl::searchMembers() { searchMembers(std::nullopt); }

// Advanced conditions are passed on together with the key, level and status of the bar; they do
// not replace them.
void TF_Hygl::searchMembers(const std::optional<members::AdvancedSearch>& advanced) {
  members::MemberSearch s;
  s.advanced = advanced;
  s.key = tKey1->text();
  s.levelSn = comHyfl->currentIndex() > 0 ? qui::currentKey(comHyfl) : QString();
  // The index is cast straight to the enum, so the entries of comStatus must keep the enum's
  // order. With nothing selected the index is -1, which becomes 0, the entry for all states.
  s.status = static_cast<members::MemberSearch::Status>(std::max(0, comStatus->currentIndex()));
  QVariantMap params;
  const QString sql = members::memberListSql(s, params);
  openQuery(F_DataModule->Q_Hyxx, sql, params);
}

void TF_Hygl::searchPurchases() {
  QVariantMap params;
  const QString sql = members::purchasesSql({listDate(period2.from), listDate(period2.to), tKey2->text()}, params);
  openQuery(F_DataModule->Q_Hyxs, sql, params);
}

void TF_Hygl::searchTopUps() {
  QVariantMap params;
  const QString sql = members::topUpsSql({listDate(period3.from), listDate(period3.to), tKey3->text()}, params);
  openQuery(F_DataModule->Q_Hyxf, sql, params);
}

void TF_Hygl::searchBirthdays() {
  // Writes the corrected number back into the box, so the operator and the printed title see the
  // value that was searched.
  if (tDays->value() <= 0) tDays->setValue(10);
  QVariantMap params;
  const QString sql = members::birthdaysSql(tDays->value(), params);
  openQuery(F_DataModule->Q_Hysr, sql, params);
}

bool TF_Hygl::hasMember() const {
  const qdb::Query& q = F_DataModule->Q_Hyxx;
  return q.isOpen() && q.recordCount() > 0 && !q.eof();
}

// Without a current member this gives an empty string, which callers converting it to a number
// read as 0.
QString TF_Hygl::memberText(const QString& column) const {
  return hasMember() ? F_DataModule->Q_Hyxx.field(column).asText() : QString();
}

// Runs a dialog on the current member and returns to that member afterwards. The key is taken
// beforehand because the list may be searched anew while the dialog closes, which moves the
// current row.
void TF_Hygl::onMember(QDialog& dialog) {
  if (!hasMember()) return;
  const QString sn = memberText(u"hy_sn"_s);
  qui::runModal(dialog);
  findMember(sn);
}

void TF_Hygl::showPartForm(const QString& formName) {
  // A form that is not registered under this name is passed over silently.
  if (!hasCommandForm(formName)) return;
  showCommandForm(formName);
}

// Scans the loaded rows and moves query and grid together, so commands and highlight agree on the
// member. If the member is no longer listed, for instance because a filter now excludes it, the
// current row stays as it is.
void TF_Hygl::findMember(const QString& memberSn) {
  qdb::Query& q = F_DataModule->Q_Hyxx;
  for (int row = 0; row < q.recordCount(); ++row)
    if (q.value(row, u"hy_sn"_s).toString() == memberSn) {
      q.moveTo(row);
      cxGrid1->selectRow(row);
      return;
    }
}

// Takes the keys of the whole loaded list, not of a selection. A closed query gives an empty list.
QStringList TF_Hygl::listedMembers() const {
  QStringList sns;
  const qdb::Query& q = F_DataModule->Q_Hyxx;
  for (int row = 0; q.isOpen() && row < q.recordCount(); ++row) sns << q.value(row, u"hy_sn"_s).toString();
  return sns;
}

// "会员状态：…，会员等级：…，会员信息：…" as the bar shows them.
QString TF_Hygl::barText() const {
  return u"会员状态："_s + comStatus->currentText() + u"，会员等级："_s + comHyfl->currentText() + u"，会员信息："_s +
         members::storedName(tKey1->text());
}

void TF_Hygl::addMember() {
  callerForm.clear();
  qui::runModal(*F_Hygl_Add());
  // The dialog reports a saved member by setting callerForm to "ok"; otherwise the list is left as
  // it was.
  if (callerForm == u"ok"_s) searchMembers();
  callerForm.clear();
}

void TF_Hygl::modifyMember() {
  if (!hasMember()) return;
  const QString sn = memberText(u"hy_sn"_s);
  // The walk-in member is refused before the dialog opens.
  if (sn == members::kWalkInMember) {
    qui::info(u"该会员为系统默认会员，不能修改！"_s);
    return;
  }
  // The modify dialog edits the current row of the member list: the one chosen here, found
  // again after the activation's fresh search.
  qui::runModal(*F_Hygl_Modi());
  findMember(sn);
}

void TF_Hygl::deleteMember() {
  if (!hasMember()) return;
  const QString sn = memberText(u"hy_sn"_s);
  // Asked before the question so that the operator is not made to confirm a deletion that is
  // refused anyway. The deletion can still return a refusal of its own, which is shown below.
  if (const QString refusal = members::memberDeleteRefusal(sn); !refusal.isEmpty()) {
    qui::info(refusal);
    return;
  }
  if (!qui::question(u"您确定要删除该会员信息吗！"_s)) return;
  QString refusal;
  if (!runGuarded([&] { refusal = members::deleteMember(sn); })) return;
  if (!refusal.isEmpty()) qui::info(refusal);
  searchMembers();
}

void TF_Hygl::topUp() {
  if (!hasMember()) return;
  const QString sn = memberText(u"hy_sn"_s);
  if (sn == members::kWalkInMember) {
    qui::info(u"默认会员不能续费！"_s);
    return;
  }
  // callerForm tells the top-up dialog who opened it and openMode carries the member key. The
  // dialog overwrites callerForm with "ok" on success, so one string serves in both directions,
  // and both are cleared at the end.
  callerForm = u"hygl"_s;
  openMode = sn;
  qui::runModal(*F_Hyxf());
  openMode.clear();
  if (callerForm == u"ok"_s) {
    searchMembers();
    findMember(sn);
  }
  callerForm.clear();
}

void TF_Hygl::batchTopUp() {
  if (!hasMember()) return;
  qui::runModal(*F_Hyxf_pl());
  // The list is refreshed whatever the batch dialog did, and no row is looked for again, since
  // many members may have changed.
  searchMembers();
}

void TF_Hygl::clearListed(bool points) {
  // The keys are collected before the question, so the number confirmed, the number logged and the
  // members cleared come from one snapshot: with 35 rows listed, all three speak of those 35. The
  // menu text says all members, but the filters decide who is listed.
  const QStringList sns = listedMembers();
  const QString count = QString::number(sns.size());
  const QString question = points ? u"您确定要清除当前"_s + count + u"会员的积分吗？"_s
                                  : u"您确定要清除当前"_s + count + u"个会员的消费金额吗？"_s;
  if (!qui::question(question)) return;
  const QString line = u"清除当前"_s + count + (points ? u"个会员的积分。"_s : u"个会员的消费金额。"_s) + barText();
  const auto what = points ? members::MemberClearing::Points : members::MemberClearing::Consumption;
  // The log line is built beforehand and handed over with the keys; the list is searched again
  // only if the guarded call succeeds.
  if (runGuarded([&] { members::clearMembers(what, sns, line); })) searchMembers();
}

void TF_Hygl::sendMessages() {
  if (!hasMember()) return;
  qui::runModal(*F_Sms());
}

void TF_Hygl::viewTopUp() {
  const qdb::Query& rows = F_DataModule->Q_Hyxf;
  if (!rows.isOpen() || rows.eof()) return;
  // The report reads from the shared Q_GoodsPrin, leaving the top-up list on its own row. The
  // query is closed again once the preview returns.
  qdb::Query& print = F_DataModule->Q_GoodsPrin;
  openQuery(print,
            u"select x.*, h.hy_bh, h.hy_name, h.hy_zhje, h.hy_jf from jxc_hyxf x left join jxc_hyxx h on "
            "h.hy_sn = x.hy_sn where x.id = :id"_s,
            {{u"id"_s, rows.field(u"id"_s).asInteger()}});
  coreui::previewTemplate(u"hyxf.fr3"_s, &print, {}, this);
  print.close();
}

void TF_Hygl::printPage() {
  const int page = cxPage->currentIndex();
  // The report variables are given their dates inside single quotes, so they arrive as text
  // literals and not as bare digits and dashes.
  auto quoted = [](const QDateEdit* date) { return u"'"_s + listDate(date) + u"'"_s; };
  switch (page) {
    case 0:
      // Each report is fed by the page's own open query, so it prints the rows last searched,
      // while the dates and the day count are read from the filter fields at the time of printing.
      return coreui::previewTemplate(u"hyxx.fr3"_s, &F_DataModule->Q_Hyxx, {}, this);
    case 1:
      return coreui::previewTemplate(u"hyxs.fr3"_s, &F_DataModule->Q_Hyxs,
                                     {{u"date1"_s, quoted(period2.from)}, {u"date2"_s, quoted(period2.to)}}, this);
    case 2:
      return coreui::previewTemplate(u"hyxfb.fr3"_s, &F_DataModule->Q_Hyxf,
                                     {{u"date1"_s, quoted(period3.from)}, {u"date2"_s, quoted(period3.to)}}, this);
    default:
      return coreui::previewTemplate(
          u"hysr.fr3"_s, &F_DataModule->Q_Hysr,
          {{u"title"_s, u"'还有"_s + QString::number(tDays->value()) + u"要过生日的会员名单'"_s}}, this);
  }
}
