#include "till/tillsale.h"

#include "core/amounts.h"
#include "core/common.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/numbering.h"
#include "core/posting/postsale.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "till/membersettlement.h"
#include "till/saleentry.h"
#include "till/suspendedsales.h"
#include "till/tillstatements.h"
#include "till/tillstocktake.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

// Every till sale is paid at the till in one go.
constexpr int kTillSaleMode = 5;

void completeWorkingLines(const QString& saleNo) {
  cachedExec(
      u"update jxc_lsxssp set ls_cksl = ls_sl, ls_zcb = ls_cbj * ls_sl, ls_je = ls_zje, ls_taxdj = ls_dj, "
      "ls_cbj2 = ls_cbj where gl_djh = :n"_s,
      {{u"n"_s, saleNo}});
}

void copyLinesToTillSale(const QString& saleNo) {
  cachedExec(
      u"insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_sl, pos_zje, pos_dzl, pos_zhje, a_name, pos_cbj, "
      "pos_zcb, pos_lsj, t_zp) select gl_djh, g_sn, ls_dj, ls_sl, ls_zje, ls_dzl, ls_zhje, a_name, ls_cbj, ls_zcb, "
      "ls_lsj, ifnull(t_zp, '') from jxc_lsxssp where gl_djh = :n order by id"_s,
      {{u"n"_s, saleNo}});
}

// The sale's own lines under the number: the cashier's in this till's sale window.
QVariantMap salesOwnLines(const QString& saleNo) {
  return {{u"n"_s, saleNo}, {u"a"_s, curOperatorName}, {u"win"_s, saleWindow().mark()}};
}

// Whether the number holds anything but the sale's own lines: another window's or another
// operator's lines, or a sale the back office saved.
bool sharedWithOthers(const QString& saleNo) {
  const qdb::Dialect& d = sqlDialect();
  return !cachedValue(
              u"select 1 from jxc_lsxssp where gl_djh = :n and (%1 or %2) union all "
              "select 1 from jxc_lsxsd where gl_djh = :n limit 1"_s.arg(d.nullSafeDiffer(u"a_name"_s, u":a"_s),
                                                                        d.nullSafeDiffer(u"a_window"_s, u":win"_s)),
              salesOwnLines(saleNo))
              .isEmpty();
}

// A number no sale, till document or working line holds.
QString freshSaleNo() {
  QString fresh;
  for (const QString& table : {u"jxc_lsxsd"_s, u"jxc_lsxssp"_s, u"jxc_posxsd"_s, u"jxc_posxssp"_s})
    fresh = std::max(fresh, nextDocNo(table, u"gl_djh"_s, u"XS"_s));
  return fresh;
}

double lineDiscounts(const QString& saleNo) {
  return cachedValue(u"select ifnull(sum(ls_dj * ls_sl - ls_zje), 0) from jxc_lsxssp where gl_djh = :n"_s,
                     {{u"n"_s, saleNo}})
      .toDouble();
}

}  // namespace

bool tillSaleCompleted(const QString& saleNo) {
  return !cachedValue(u"select 1 from jxc_posxsd where gl_djh = :n order by id limit 1"_s, {{u"n"_s, saleNo}})
              .isEmpty();
}

QString completeTillSale(const TillPayment& p) {
  const QDateTime now = qos::Clock::now();
  const QString stamp = now.toString(u"yyyy-MM-dd HH:mm:ss"_s);
  const QString today = now.date().toString(u"yyyy-MM-dd"_s);
  const QString salesperson = p.salespersonSn == u"-1"_s ? QString() : p.salespersonSn;
  const double paid = p.due - p.roundOff;
  const QString note = u" "_s + p.note.trimmed();

  qdb::Transaction t(F_DataModule->ADOConn);
  // Under the writers' turn: no other save of this sale is between the look and the writes.
  if (tillSaleCompleted(p.saleNo) || !hasSaleLines(p.saleNo)) return {};
  // The save and the posting take every line of the number: lines another window or operator
  // keeps there would be sold with this sale's. The sale's own move to a number of their own.
  const QString saleNo = sharedWithOthers(p.saleNo) ? freshSaleNo() : p.saleNo;
  if (saleNo != p.saleNo) {
    QVariantMap moved = salesOwnLines(p.saleNo);
    moved.insert(u"new"_s, saleNo);
    cachedExec(u"update jxc_lsxssp set gl_djh = :new where gl_djh = :n and a_name = :a and a_window = :win"_s, moved);
  }
  incSaleCount(salesperson);
  completeWorkingLines(saleNo);
  const QString memberSn = memberSnOfCard(p.cardNo);
  requireStoredValue(memberSn, p.storedValue);
  copyLinesToTillSale(saleNo);
  const QString customer = defaultCustomerSn();
  cachedExec(
      u"insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, kh_sn, ck_sn, pos_yfje, pos_sfje, pos_mlje, a_name, u_sn, "
      "pos_note, pos_zffs, pos_xj, pos_czk, pos_yhk, pos_djq, pos_yhje, pos_yhzkje, pos_wxje, pos_zfbje, pos_rjid, "
      "pos_bcjf, pos_jfye, pos_zlje, pos_zjf) values (:n, :m, :rq, :kh, :ck, :paid, :paid, :ml, :a, :u, :note, "
      ":mode, :xj, :czk, :yhk, :djq, :ml, :yhzk, :wx, :zfb, '', 0, 0, :zl, 0)"_s,
      {{u"n"_s, saleNo},
       {u"m"_s, memberSn},
       {u"rq"_s, stamp},
       {u"kh"_s, customer},
       {u"ck"_s, p.warehouseSn},
       {u"paid"_s, paid},
       {u"ml"_s, p.roundOff},
       {u"a"_s, curOperatorName},
       {u"u"_s, salesperson},
       {u"note"_s, note},
       {u"mode"_s, kTillSaleMode},
       {u"xj"_s, p.cash},
       {u"czk"_s, p.storedValue},
       {u"yhk"_s, p.bankCard},
       {u"djq"_s, p.voucher},
       {u"yhzk"_s, p.roundOff + lineDiscounts(saleNo)},
       {u"wx"_s, p.wechat},
       {u"zfb"_s, p.alipay},
       {u"zl"_s, p.change}});
  if (!memberSn.isEmpty()) settleMemberPos(saleNo, memberSn, SettledDocument::Sale);
  cachedExec(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, ls_yhje, "
      "ls_th, ls_qk, hy_sn, ls_jsfs, ls_kmmc, ls_status, ls_checker, ls_chkrq, ls_dhbz, ls_hkje, ls_fpno, ls_fpje, "
      "ls_yf, ls_bzf) values (:n, :kh, :ck, :rq, :due, :paid, :u, :note, :a, :ml, 0, 0, :m, 0, :km, 1, :a, :today, 1, "
      "0, '', 0, 0, 0)"_s,
      {{u"n"_s, saleNo},
       {u"kh"_s, customer},
       {u"ck"_s, p.warehouseSn},
       {u"rq"_s, strToBool(csCs014) ? stamp : today},
       {u"due"_s, p.due},
       {u"paid"_s, paid},
       {u"u"_s, salesperson},
       {u"note"_s, note},
       {u"a"_s, curOperatorName},
       {u"ml"_s, p.roundOff},
       {u"m"_s, memberSn},
       {u"km"_s, u"现金"_s},
       {u"today"_s, today}});
  if (!isZeroMoney(p.roundOff)) balanceSaleDiscount(saleNo, p.due, paid);
  refuseCountedGoods(saleNo, today, TillMove::Sale);
  postTillSale(saleNo, p.storedValue);
  // The till's statistics know their movements by this mark.
  cachedExec(u"update jxc_goodslist set gl_fdmc = '99' where gl_djh = :n"_s, {{u"n"_s, saleNo}});
  t.commit();
  return saleNo;
}

}  // namespace till
