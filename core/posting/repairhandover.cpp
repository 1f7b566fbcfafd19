#include "core/posting/repairhandover.h"

#include <algorithm>

#include "core/amounts.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/posting/balances.h"
#include "core/posting/guards.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/posting/postsale.h"
#include "core/posting/uncheck.h"
#include "core/posting/uncheckcommon.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace posting {

namespace {

const QString kRepairText = u"产品维修单"_s;

// The order as the postings read it: its date, customer, clerk, warehouse, repair fee (due),
// received amount (paid), account and settlement mode; refused when a party is gone.
PostingHeader readRepairHeader(const QString& number) {
  return readHeader(
      u"select h.wx_wxrq, h.kh_sn, k.kh_name, h.u_sn, u.u_name, h.ck_sn, c.ck_name, h.wx_wxfy, h.wx_sfje, 0, '0', 0, "
      u"0, "
      "'', h.wx_kmmc, '', ifnull(h.wx_jsfs, 1), '', u.u_sn is null, k.kh_sn is null, c.ck_sn is null from jxc_wxd h "
      "left join jxc_user u on u.u_sn = h.u_sn left join jxc_khxx k on k.kh_sn = h.kh_sn "
      "left join jxc_ckxx c on c.ck_sn = h.ck_sn where h.gl_djh = :n order by h.id limit 1"_s,
      number, u"客户"_s);
}

// What the repair fee brought in: the money received against it, the fee as income and the
// customer's receivable.
void bookRepairFee(const PostingHeader& h) {
  const double fee = h.due, cash = std::min(h.due, h.paid);
  if (cash > 0) {
    insertCashRow(h, kRepairText, cash, kRepairText);
    rebalanceCash(h.account, h.date);
  }
  run(u"insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, u_sn, fy_note, a_name, fy_sc, fy_flag, de_sn, fy_kmmc, "
      "fy_chk) values (:n, :rq, '收入', :je, :usn, :note, :op, '收入', '2', '100001', :account, '1')"_s,
      {{u"n"_s, h.docNo},
       {u"rq"_s, h.date},
       {u"je"_s, fee},
       {u"usn"_s, h.handlerSn},
       {u"note"_s, kRepairText + h.docNo + u"维修收入"_s},
       {u"op"_s, curOperatorName},
       {u"account"_s, h.account}});
  PostingHeader receivable = h;
  receivable.paid = cash;
  bookAccount(receivable, AccountRow{u"kh"_s, u"XS"_s, kRepairText, fee, 0}, fee - cash);
}

// The parts of a quantity above 0 start a sale of every part whose goods has a stock row in
// the order's warehouse, at that row's cost; its due is the whole parts fee and it is paid
// with what the received amount leaves over the repair fee. Returns its number, or empty.
QString sellRepairParts(const PostingHeader& h, double partsFee) {
  const QVariantMap n{{u"n"_s, h.docNo}};
  if (!value(u"select 1 from jxc_wxsp where gl_djh = :n and wx_sl > 0 limit 1"_s, n).isValid()) return {};
  const QString today = todayText();
  const QString sale = freeSaleNumber(today);
  run(u"insert into jxc_lsxssp (gl_djh, g_sn, a_name, ls_dj, ls_dzl, ls_sl, ls_zje, ls_zhje, ls_je, g_xlh, ls_tax, "
      "ls_taxdj, ls_taxje, ls_lsj, ls_cksl, ls_cbj, ls_zcb, t_zp) select :s, w.g_sn, w.a_name, w.wx_dj, w.wx_dzl, "
      "w.wx_sl, w.wx_zje, w.wx_zje, w.wx_zje, w.g_xlh, 0, w.wx_dj, 0, 0, w.wx_sl, k.kc_cbj, k.kc_cbj * w.wx_sl, '' "
      "from jxc_wxsp w join jxc_kcsp k on k.g_sn = w.g_sn and k.ck_sn = :ck where w.gl_djh = :n order by w.id"_s,
      {{u"s"_s, sale}, {u"ck"_s, h.warehouseSn}, {u"n"_s, h.docNo}});
  run(u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, u_sn, a_name, ls_xsrq, ls_yfje, ls_sfje, ls_yhje, ls_note, ls_th, "
      "ls_qk, pos_zffs, hy_sn, pos_xj, pos_czk, pos_yhk, pos_djq, pos_xfcs, ls_lr, ls_fpje, ls_hkje, ls_yf, ls_bzf, "
      "ls_fpno, ls_kmmc, ls_jsfs, ls_status, ls_checker, ls_chkrq, gl_djh2) values (:s, :kh, :ck, :u, :op, :today, "
      ":due, :paid, 0, :note, 0, 0, 1, '', :due, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', :account, :mode, 1, :op, :today, :n)"_s,
      {{u"s"_s, sale},
       {u"kh"_s, h.partnerSn},
       {u"ck"_s, h.warehouseSn},
       {u"u"_s, h.handlerSn},
       {u"op"_s, curOperatorName},
       {u"today"_s, today},
       {u"due"_s, partsFee},
       {u"paid"_s, std::max(h.paid - h.due, 0.0)},
       {u"note"_s, u"维修配件销售："_s + h.docNo},
       {u"account"_s, h.account},
       {u"mode"_s, h.mode},
       {u"n"_s, h.docNo}});
  // The parts leave a warehouse a pending count may hold.
  refuseStocktakeHold(sale, today);
  postSale(sale);
  return sale;
}

// The invoice row of the repair fee, checked on the order's date.
void bookRepairInvoice(const PostingHeader& h, const QString& sale) {
  PostingHeader invoice = h;
  invoice.paid = h.due;
  invoice.invoiced = 0;
  invoice.invoiceNo = u"0"_s;
  invoice.note = u"维修单 "_s + sale;
  bookInvoice(invoice, InvoiceRow{u"kh"_s, u"XS"_s, u"维修单"_s, h.due, 0, h.date}, h.due);
}

}  // namespace

QString handOverRepair(const QString& number, const RepairPickup& pickup) {
  qdb::Transaction tx(db());
  const QVariantMap n{{u"n"_s, number}};
  const Row order = firstRow(
      u"select ifnull(wx_status, 0), ifnull(wx_pjfy, 0) from jxc_wxd where gl_djh = :n order by id limit 1"_s, n);
  if (order.isEmpty() || integer(order[0]) != 0)
    throw PostingRefused(u"维修单"_s + number + u"已经取件或删除，不能取件！"_s);
  const PostingHeader h = readRepairHeader(number);
  run(u"update jxc_wxd set wx_zt = :zt, wx_qz = '已完成', wx_qjrq = :qj, wx_status = 1, wx_checker = :op, "
      "wx_chkrq = :today where gl_djh = :n"_s,
      {{u"n"_s, number},
       {u"zt"_s, pickup.repairState.trimmed()},
       {u"qj"_s, pickup.pickupTime},
       {u"op"_s, curOperatorName},
       {u"today"_s, todayText()}});
  if (!isZeroMoney(h.due)) bookRepairFee(h);
  const QString sale = sellRepairParts(h, num(order[1]));
  // The sale the order made, and none when it made none: a withdrawal takes back only its own.
  run(u"update jxc_wxd set wx_bcxx = :s where gl_djh = :n"_s, {{u"n"_s, number}, {u"s"_s, sale}});
  if (strToBool(csKp)) bookRepairInvoice(h, sale);
  beforeCommit(number);
  tx.commit();
  return sale;
}

Verdict withdrawRepair(const QString& number, const Consent& consent) {
  const QVariantMap n{{u"n"_s, number}};
  const QString handedOver =
      u"select h.wx_bcxx, h.wx_wxrq, h.kh_sn, h.wx_kmmc, s.gl_djh from jxc_wxd h left join jxc_lsxsd s on "
      "s.gl_djh = h.wx_bcxx and s.gl_djh2 = h.gl_djh and s.ls_status = 1 where h.gl_djh = :n and h.wx_status = 1 "
      "order by h.id limit 1"_s;
  if (firstRow(handedOver, n).isEmpty()) return Verdict::untouched(number);
  if (auto question = confirmation(number, u"您的操作将撤回当前选中的维修单据："_s + number + u"，确认吗？"_s, consent))
    return *question;

  qdb::Transaction tx(db());
  // Read again under the write lock: another workstation may have withdrawn it meanwhile.
  const Row order = firstRow(handedOver, n);
  if (order.isEmpty()) return Verdict::untouched(number);
  const QString date = text(order[1]), customer = text(order[2]), account = text(order[3]);
  // The parts sale goes first: when its un-audit refuses, nothing of the order is touched.
  if (const QString sale = text(order[4]); !sale.isEmpty()) {
    const Verdict unaudit = unCheckSale(sale, Consent{Question::Confirmation});
    if (unaudit.isRefused()) return Verdict::refused(number, unaudit.text);
    if (unaudit.isDone()) {
      run(u"delete from jxc_lsxssp where gl_djh = :s"_s, {{u"s"_s, sale}});
      run(u"delete from jxc_lsxsd where gl_djh = :s"_s, {{u"s"_s, sale}});
    }
  }
  writeLog(u"撤回维修单"_s + number);
  run(u"update jxc_wxd set wx_qz = '未取走', wx_status = 0, wx_chkrq = '', wx_checker = '' where gl_djh = :n"_s, n);
  QMap<QString, QString> accounts = deleteCashRows(number, true);
  if (!account.isEmpty() && !accounts.contains(account)) accounts.insert(account, date);
  rebalanceCashAccounts(accounts, date);
  deleteExpenseRows(number, {});
  deleteAccountRows(number, true, customer, u"kh"_s, date);
  run(u"delete from jxc_ysyfk_dj where gl_djh = :n or gl_djh2 = :n"_s, n);
  deleteInvoiceRows(number, customer, u"kh"_s, date);
  beforeCommit(number);
  tx.commit();
  return Verdict::done(number);
}

}  // namespace posting
