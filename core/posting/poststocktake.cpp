#include "core/posting/poststocktake.h"

#include "core/amounts.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace posting {

namespace {

struct SheetHeader {
  QString date, warehouseSn, warehouseName, handlerSn, handlerName, note;
};

SheetHeader readSheet(const QString& docNo) {
  const Row r = firstRow(
      u"select h.pd_rq, h.ck_sn, c.ck_name, h.u_sn, u.u_name, h.pd_note, c.ck_sn is null, u.u_sn is null "
      "from jxc_kcpd h left join jxc_ckxx c on c.ck_sn = h.ck_sn left join jxc_user u on u.u_sn = h.u_sn "
      "where h.gl_djh = :n order by h.pd_status desc, h.id limit 1"_s,
      {{u"n"_s, docNo}});
  if (r.isEmpty()) throw PostingRefused(u"单据"_s + docNo + u"不存在，不能审核！"_s);
  if (r[6].toInt() != 0) throw PostingRefused(u"单据"_s + docNo + u"的仓库不存在，不能审核！"_s);
  if (r[7].toInt() != 0) throw PostingRefused(u"单据"_s + docNo + u"的经手人不存在，不能审核！"_s);
  return {text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4]), text(r[5])};
}

// The value of the differences as one audited row: a loss an expense, a gain an income.
void bookCostDifference(const QString& docNo, const SheetHeader& h, double sum) {
  if (qnum::isZeroAt(sum, 6)) return;
  const bool loss = sum < 0;
  run(u"insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_sc, fy_flag, fy_je, u_sn, fy_note, a_name, de_sn, fy_kmmc, "
      "fy_chk) values (:n, :rq, :lx, :lx, :flag, :je, :u, :note, :op, '100001', '现金', '1')"_s,
      {{u"n"_s, docNo},
       {u"rq"_s, h.date},
       {u"lx"_s, loss ? u"费用"_s : u"收入"_s},
       {u"flag"_s, loss ? u"1"_s : u"2"_s},
       {u"je"_s, sum},
       {u"u"_s, h.handlerSn},
       {u"note"_s, u"商品盘点单"_s + docNo + u"成本差额"_s},
       {u"op"_s, curOperatorName}});
}

// Any movement with a document number of one of the sheet's goods dated after the day.
QString laterMovement(const QString& linesSql, const QVariantMap& params) {
  return text(
      value(u"select gl_djh from jxc_goodslist where ifnull(gl_djh, '') <> '' and gl_kdrq > :end and "
            "g_sn in ("_s +
                linesSql + u") order by id limit 1"_s,
            params));
}

// Each line is counted against the stock row as it stands now, not as it stood when the count
// was entered: the till or another workstation may have moved the goods since, and those
// movements are in the ledger already. What is counted is what is on the shelf, so the
// difference is the count less the physical stock kc_sl: goods sold and not yet issued, or
// received and not yet taken in, are in the book stock kc_zsl and not on the shelf. The line
// keeps the physical and book stock it is booked against, so that the un-audit takes back
// exactly what the audit changes.
void countAgainstStockNow(const QString& docNo, const QString& warehouseSn) {
  const QVector<Row> lines = rows(
      u"select s.id, ifnull(s.pd_sl, 0), ifnull(s.pd_dj, 0), ifnull(k.kc_sl, 0), ifnull(k.kc_zsl, 0) "
      "from jxc_kcpdsp s left join jxc_kcsp k on k.g_sn = s.g_sn and k.ck_sn = :w where s.gl_djh = :n "
      "order by s.id"_s,
      {{u"n"_s, docNo}, {u"w"_s, warehouseSn}});
  for (const Row& line : lines) {
    const double physical = num(line[3]);
    run(u"update jxc_kcpdsp set kc_sl = :sl, kc_zsl = :zsl, pd_zje = :je where id = :id"_s,
        {{u"id"_s, line[0]},
         {u"sl"_s, physical},
         {u"zsl"_s, num(line[4])},
         {u"je"_s, stocktakeAmount(num(line[1]), physical, num(line[2]))}});
  }
}

}  // namespace

double stocktakeAmount(double counted, double stock, double cost) {
  const double amount = (counted - stock) * cost;
  return roundTotal(amount);
}

QString stocktakeAuditBlock(const QString& docNo, const QString& date) {
  const QString later = laterMovement(u"select g_sn from jxc_kcpdsp where gl_djh = :n"_s,
                                      {{u"n"_s, docNo}, {u"end"_s, date.left(10) + u" 23:59:59"_s}});
  if (later.isEmpty()) return {};
  return u"在【"_s + date + u"】日期之后盘点的商品已发生业务，，"_s + u"\r\n\r\n"_s + u"单号为：【"_s + later +
         u"】，"_s + u"\r\n\r\n"_s + u"不能盘点，该盘点单 "_s + docNo + u" 已作废！"_s;
}

QString stocktakeSaveRefusal(const QString& number, const QString& date) {
  if (value(u"select 1 from jxc_kcpd where pd_rq > :d limit 1"_s, {{u"d"_s, date}}).isValid())
    return u"在【"_s + date + u"】日期之后已有盘点单，不能再次盘点！"_s;
  const QString later = laterMovement(
      u"select g_sn from jxc_kcpdsp where gl_djh = :n and a_name = :op"_s,
      {{u"n"_s, number}, {u"op"_s, curOperatorName}, {u"end"_s, date.left(10) + u" 23:59:59"_s}});
  if (!later.isEmpty()) return u"在【"_s + date + u"】日期之后盘点的商品已发生业务，不能盘点！"_s;
  return {};
}

void postStocktake(const QString& docNo) {
  qdb::Transaction tx(db());
  const SheetHeader h = readSheet(docNo);
  refuseMissingGoods(
      u"select s.g_sn from jxc_kcpdsp s left join jxc_goods g on g.g_sn = s.g_sn "
      "where s.gl_djh = :n and g.g_sn is null limit 1"_s,
      docNo);
  const QVariantMap n{{u"n"_s, docNo}};
  run(u"update jxc_kcpdsp set id2 = id where gl_djh = :n"_s, n);
  countAgainstStockNow(docNo, h.warehouseSn);
  // The totals as the lines stand now: they may have changed while the sheet was pending.
  run(u"update jxc_kcpd set pd_sl = (select ifnull(sum(pd_sl), 0) from jxc_kcpdsp where gl_djh = :n), "
      "kc_sl = (select ifnull(sum(kc_sl), 0) from jxc_kcpdsp where gl_djh = :n) where gl_djh = :n"_s,
      n);

  const qint64 before = lastLedgerId();
  run(u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, gl_dj, "
      "gl_sl, gl_zje, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_sysl, gl_fdmc, gl_dqkc, "
      "gl_kc, "
      "gl_pjjj, gl_kczje, gl_checker, gl_chkrq, gl_sqsl, gl_sqje, gl_note, gl_tax, gl_taxdj, gl_taxje, gl_je, gl_lsj, "
      "id2) "
      "select 'pd', :n, :rq, s.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, s.pd_dj, "
      "ifnull(s.pd_sl, 0) - ifnull(s.kc_sl, 0), s.pd_zje, 0, 1, :uname, s.a_name, :ck, :ckname, '', '库存盘点', "
      "s.pd_sl, '', 0, 0, s.pd_dj, 0, :checker, :today, 0, 0, :note, 0, s.pd_dj, 0, s.pd_zje, 0, s.id2 "
      "from jxc_kcpdsp s join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :n order by s.id"_s,
      {{u"n"_s, docNo},
       {u"rq"_s, h.date},
       {u"uname"_s, h.handlerName},
       {u"ck"_s, h.warehouseSn},
       {u"ckname"_s, h.warehouseName},
       {u"checker"_s, curOperatorName},
       {u"today"_s, todayText()},
       {u"note"_s, h.note}});

  const QString month = h.date.left(7);
  ensureStockRows(month);
  // The shelf takes the count; the book stock, the goods' total and the month row move by the
  // ledger row's difference.
  const QVector<Row> ledgerRows = rows(
      u"select g_sn, gl_sl, gl_sysl, gl_zje, gl_dj from jxc_goodslist where id > :before and gl_djh = :n "
      "order by id"_s,
      {{u"n"_s, docNo}, {u"before"_s, before}});
  CostWalkPlan walks;
  double sum = 0;
  // Each stock row's shelf takes the count and its book stock the difference, so what is sold and
  // waiting to be issued stays owed; a goods counted where it had no stock row gets one holding
  // the count at the line's price.
  using enum qdb::ValueType;
  static const RowWrite countedStock{
      .statements =
          {u"update jxc_kcsp set kc_sl = {1}, kc_zsl = ifnull(kc_zsl, 0) + {6} {from} where ck_sn = {2} and "
           u"g_sn = {3}"_s,
           u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_cbj, kc_xssl, kc_zsl) select {3}, {2}, {1}, {4}, {5}, "
           u"{1} {from} where not exists (select 1 from jxc_kcsp where g_sn = {3} and ck_sn = {2})"_s},
      .types = {Real, Text, Text, Real, Real, Real},
      .keys = {2, 3}};
  RowBatch counts(countedStock);
  for (const Row& r : ledgerRows) {
    const QString goods = text(r[0]);
    const double difference = num(r[1]), counted = num(r[2]), amount = num(r[3]);
    counts.add({counted, h.warehouseSn, goods, num(r[4]), 0.0, difference});
    addToGoodsStock(goods, difference);
    addToMonthRow(h.warehouseSn, month, difference, amount);
    walks.add(goods, h.warehouseSn, h.date);
    sum += amount;
  }
  counts.send();
  walks.run();
  writeLog(u"库存盘点单通过"_s + docNo + u"审核，共"_s + QString::number(ledgerRows.size()) + u"个商品"_s);
  bookCostDifference(docNo, h, qnum::roundHalfAway(sum, 6));

  beforeCommit(docNo);
  tx.commit();
}

}  // namespace posting
