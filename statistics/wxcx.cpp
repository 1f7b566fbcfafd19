/*
 * Lists the mobile-payment records and lets the user filter, print and delete them. A search turns
 * the filter fields into sql_ and params_ and opens the data module's Q_Xjyh2 with them, which
 * feeds the grid. A deletion opens the same stored pair again, so the list keeps the filters of
 * the last search.
 */
#include "statistics/wxcx.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/builders.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "platform/ui/prompt.h"
#include "queries/queryview.h"
#include "queries/searchterms.h"
#include "queries/viewprint.h"
#include "statistics/poscashqueries.h"
#include "statistics/tillparts.h"

using namespace Qt::StringLiterals;

namespace {

using queries::textColumn;

queries::QueryView mobilePaymentView() {
  queries::QueryView v;
  v.columns = {textColumn(u"gl_djh"_s, u"单据号"_s, true),
               textColumn(u"auth_code"_s, u"授权码"_s),
               statistics::yuanColumn(u"xsje"_s, u"交易额"_s, true),
               textColumn(u"trade_type"_s, u"交易类型"_s),
               textColumn(u"wx_flag"_s, u"业务类型"_s),
               textColumn(u"mch_create_ip"_s, u"操作员IP"_s),
               textColumn(u"wx_time"_s, u"时间"_s, true),
               textColumn(u"a_name"_s, u"操作员"_s),
               textColumn(u"err_msg"_s, u"提示信息"_s),
               textColumn(u"transaction_id"_s, u"机器订单号"_s),
               textColumn(u"out_transaction_id"_s, u"第三方订单号"_s),
               textColumn(u"err_code"_s, u"错误代码"_s)};
  // id stays out of sight but must remain in the statement's result, because deleteRecord finds
  // its record by it.
  v.hidden = {u"id"_s,       u"out_trade_no"_s, u"err_code"_s,      u"service"_s,  u"mch_id"_s,
              u"time_end"_s, u"refund_fee"_s,   u"out_refund_no"_s, u"refund_id"_s};
  v.countColumn = u"gl_djh"_s;
  return v;
}

// Indexed by the position in comZffs, so the order must match the items added there: 0 either
// wallet, 1 WeChat, 2 Alipay.
const statistics::MobileWallet kWallets[] = {statistics::MobileWallet::Any, statistics::MobileWallet::WeChat,
                                             statistics::MobileWallet::Alipay};

}  // namespace

TF_Wxcx::TF_Wxcx(QWidget* parent) : queries::QueryFrame(parent) {
  setObjectName(u"F_Wxcx"_s);
  setWindowTitle(u"微信支付宝业务查询"_s);
  btn_Dele = addCommand(u"btn_Dele"_s, u"删除"_s);
  const qui::PeriodPicker period = addPeriod(u"查询日期："_s, u"tdate1"_s, u"tdate2"_s, u"btnMenu"_s);
  tdate1 = period.from;
  tdate2 = period.to;
  // The number or operator is searched as typed: every character is taken, and bound.
  filterRow()->addWidget(new QLabel(u"单号/操作员："_s));
  tkey = qui::named(new QLineEdit, u"tkey"_s);
  tkey->setMinimumWidth(140);
  filterRow()->addWidget(tkey);
  comZffs = addChoice(u"支付方式："_s, u"comZffs"_s);
  comZffs->addItems({u"全部"_s, u"微信支付"_s, u"支付宝支付"_s});
  addSearchButton(u"btnSearch"_s);
  cxGrid1 = queries::viewGrid(u"cxGrid1"_s, &F_DataModule->D_Xjyh2, mobilePaymentView());
  body()->addWidget(cxGrid1, 1);
  setCurrentGrid(cxGrid1);

  onSearch = [this] { runSearch(); };
  onPrint = [this] { printList(); };
  connect(btn_Dele, &QPushButton::clicked, this, &TF_Wxcx::deleteRecord);
}

void TF_Wxcx::formActivate() {
  // Without a new showing to take, the filters and the list stay as the user left them.
  if (!takeShowing()) return;
  {
    LoadingGuard loading(*this);
    queries::setThisMonth(tdate1, tdate2);
    comZffs->setCurrentIndex(0);
    queries::applyView(*cxGrid1, mobilePaymentView());
  }
  // Stands after the block so that the guard is gone and the fields are all set when the search
  // runs.
  search();
}

// The query belongs to the data module and outlives the form's use of it, so it is closed here.
void TF_Wxcx::formClose() { F_DataModule->Q_Xjyh2.close(); }

void TF_Wxcx::runSearch() {
  params_.clear();
  // A box with nothing chosen reports -1, which qMax lifts to 0, so the search covers either
  // wallet instead of reading before the array.
  sql_ = statistics::mobilePaymentsStatement(queries::periodBounds(tdate1, tdate2), queries::filterText(tkey),
                                             kWallets[qMax(0, comZffs->currentIndex())], params_);
  openList();
}

void TF_Wxcx::openList() { openQuery(F_DataModule->Q_Xjyh2, sql_, params_); }

void TF_Wxcx::deleteRecord() {
  if (!qui::gridHasRows(cxGrid1)) return;
  // Taken before the question, so the deletion goes by the row that was current when the command
  // was given.
  const qint64 id = F_DataModule->Q_Xjyh2.field(u"id"_s).asInteger();
  if (!qui::question(u"您确定要删除该信息吗！"_s)) return;
  {
    // The block ends the transaction before the list is read again.
    qdb::Transaction t(F_DataModule->ADOConn);
    execSql(u"delete from jxc_wxfk where id = :id"_s, {{u"id"_s, id}});
    t.commit();
  }
  // Repeats the last search as stored; filter fields edited since then take effect with the next
  // search.
  openList();
}

void TF_Wxcx::printList() {
  // The printed list has seven of the grid's columns in an order of its own. Two get other
  // captions than on screen, and xsje is totalled at the end.
  coreui::ListPrintShape shape;
  shape.columns = {u"gl_djh"_s, u"xsje"_s,           u"trade_type"_s, u"wx_time"_s,
                   u"a_name"_s, u"transaction_id"_s, u"auth_code"_s};
  shape.captions = {{u"xsje"_s, u"发生金额"_s}, {u"wx_time"_s, u"发生时间"_s}};
  shape.totalLines = {{u"xsje"_s, u"金额合计："_s, {}}};
  shape.printTimeCaption = u"打印日期："_s;
  const queries::PeriodBounds bounds = queries::periodBounds(tdate1, tdate2);
  coreui::previewGridList(*cxGrid1, u"微信支付宝付款信息表"_s, queries::periodVariables(bounds.from, bounds.to), shape);
}

QUARROW_COMMAND_FORM(TF_Wxcx, F_Wxcx)
