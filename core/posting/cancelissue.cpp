/*
 * Turns the open remainder of an audited sale into an audited customer return and books it in one
 * pass. The return's lines are written first, since their rounded amounts add up to the header's
 * total. The header is then copied from the sale and read back with the names that the money
 * booking and the ledger rows need. The ledger rows are in turn the source of the stock moves and
 * the cost walk, so the order of the steps matters.
 */
#include "core/posting/cancelissue.h"

#include "core/amounts.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/posting/costwalk.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace posting {

QString bookCancelledIssue(const QString& saleNo, const QList<CancelledIssueLine>& lines) {
  qdb::Transaction tx(db());
  const QString today = todayText();
  const QString returnNo = nextDocNo(u"jxc_xsthsp"_s, u"gl_djh"_s, u"XT"_s);
  double total = 0;
  for (const CancelledIssueLine& c : lines) {
    // The line's discount applies to the tax amount as to the net amount and the total.
    const double gross = roundTotal(c.quantity * c.taxPrice * c.discount);
    // Quantities and amounts are positive in the return's lines; the minus appears only in the
    // header and the ledger. For 3 pieces at 10 net and 11.30 with tax, 13 percent tax and a
    // discount factor of 0.9, gross is 30.51, th_je 27 and th_taxje 3.51, each rounded by itself.
    run(u"insert into jxc_xsthsp (gl_djh, th_dj, th_sl, th_zje, th_dzl, th_zhje, g_sn, a_name, th_je, th_tax, "
        "th_taxdj, th_taxje, th_lsj, th_cbj, th_zcb, id2) values (:t, :dj, :sl, :zje, :dzl, :zje, :g, :op, :je, "
        ":tax, :taxdj, :taxje, :lsj, :cbj, :zcb, :id2)"_s,
        {{u"t"_s, returnNo},
         {u"dj"_s, c.price},
         {u"sl"_s, c.quantity},
         {u"zje"_s, gross},
         {u"dzl"_s, c.discount},
         {u"g"_s, c.goods},
         {u"op"_s, c.lineOperator},
         {u"je"_s, roundTotal(c.quantity * c.price * c.discount)},
         {u"tax"_s, c.taxRate},
         {u"taxdj"_s, c.taxPrice},
         {u"taxje"_s, roundTotal(c.quantity * c.price * c.discount * c.taxRate / 100)},
         {u"lsj"_s, c.retail},
         {u"cbj"_s, c.cost},
         {u"zcb"_s, roundTotal(c.quantity * c.cost)},
         {u"id2"_s, c.id2}});
    // Adds the amounts already rounded per line, so the header's due amount equals the sum of the
    // stored lines.
    total += gross;
  }

  const QString note = u"单据"_s + saleNo + u"取消出库"_s;
  // Customer, warehouse and handler come from the sale's audited header row, the lowest id if
  // there are several. Status 1 and the checker are set at once: the return is never pending.
  run(u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_yfje, th_sfje, u_sn, th_note, a_name, th_status, "
      "th_checker, th_chkrq, th_fpno, th_fpje, th_jsfs, th_hkje, th_kmmc, th_qk) "
      "select :t, kh_sn, ck_sn, :today, :due, 0, u_sn, :note, :op, 1, :op, :today, '', 0, 1, 0, ls_kmmc, 0 "
      "from jxc_lsxsd where gl_djh = :s and ls_status = 1 order by id limit 1"_s,
      {{u"t"_s, returnNo},
       {u"today"_s, today},
       {u"due"_s, -total},
       {u"note"_s, note},
       {u"op"_s, curOperatorName},
       {u"s"_s, saleNo}});

  const PostingHeader h = readHeader(
      u"select h.th_xsrq, h.kh_sn, k.kh_name, h.u_sn, u.u_name, h.ck_sn, c.ck_name, h.th_yfje, h.th_sfje, "
      "h.th_fpje, h.th_fpno, 0, 0, '', h.th_kmmc, h.th_note, h.th_jsfs, '', u.u_sn is null, k.kh_sn is null, "
      "c.ck_sn is null from jxc_xsthd h left join jxc_user u on u.u_sn = h.u_sn "
      "left join jxc_khxx k on k.kh_sn = h.kh_sn left join jxc_ckxx c on c.ck_sn = h.ck_sn "
      "where h.gl_djh = :n order by h.th_status desc, h.id limit 1"_s,
      returnNo, u"客户"_s);
  // Booked as the sale's own correction: the receivable row names the sale's kind.
  bookDocumentMoney(h, {.partner = u"kh"_s,
                        .docKind = u"XS"_s,
                        .docText = u"顾客退货"_s,
                        .cashKind = u"顾客退货"_s,
                        .cash = 0,
                        .due = -total,
                        .accountChange = -total,
                        .invoiceChange = -total,
                        .invoiceDate = today});

  // Must be taken before the ledger insert: the rows above this id that carry the return's number
  // are the ones moved below.
  const qint64 before = lastLedgerId();
  // Quantity and amounts change sign here, and gl_lr is cost less net amount: cost 18 against 27
  // net gives -9, reversing the sale's profit. The stock columns are provisional until the cost
  // walk rewrites them.
  run(u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, "
      "gl_dj, gl_sl, gl_zje, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_sysl, gl_fdmc, "
      "gl_dqkc, gl_kc, gl_pjjj, gl_kczje, gl_checker, gl_chkrq, gl_sqsl, gl_sqje, gl_note, gl_tax, gl_taxdj, "
      "gl_taxje, gl_je, gl_lsj, gl_cbj, gl_zcb, id2) "
      "select 'xt', :t, :rq, s.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, s.th_dj, -s.th_sl, "
      "-s.th_zje, ifnull(s.th_zcb, 0) - ifnull(s.th_je, 0), s.th_dzl, :uname, s.a_name, :ck, :ckname, :kh, :khname, "
      "s.th_sl, '', 0, 0, ifnull(g.g_pjjj, 0), 0, :op, :today, 0, 0, :note, s.th_tax, s.th_taxdj, -s.th_taxje, "
      "-s.th_je, s.th_lsj, s.th_cbj, -s.th_zcb, s.id2 "
      "from jxc_xsthsp s left join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :t order by s.id"_s,
      {{u"t"_s, returnNo},
       {u"rq"_s, h.date},
       {u"uname"_s, h.handlerName},
       {u"ck"_s, h.warehouseSn},
       {u"ckname"_s, h.warehouseName},
       {u"kh"_s, h.partnerSn},
       {u"khname"_s, h.partnerName},
       {u"op"_s, curOperatorName},
       {u"today"_s, today},
       {u"note"_s, note}});

  // Only the book side moves: the goods never left the warehouse.
  const QVector<Row> moved = rows(
      u"select g_sn, gl_sl, gl_cbj from jxc_goodslist where id > :before and gl_djh = :t and g_sn <> :pd order by id"_s,
      {{u"before"_s, before}, {u"t"_s, returnNo}, {u"pd"_s, kPriceDifferenceGoods}});
  CostWalkPlan walks;
  StockMoves moves;
  for (const Row& row : moved) {
    const QString goods = text(row[0]);
    // gl_sl is already negative: for 3 cancelled pieces it is -3, so the physical change is 0, the
    // book stock gets +3 and the sold quantity -3. Price-difference rows were filtered out above
    // and move nothing.
    moves.add(h.warehouseSn, goods, 0, -num(row[1]), num(row[1]), num(row[2]));
    // Goods on several lines are walked only once. As "xt" is an outbound kind, the walk subtracts
    // -3 and so raises the running stock by 3, leaving the average as it was.
    walks.add(goods, h.warehouseSn, h.date);
  }
  moves.send();
  walks.run();
  writeLog(u"销售单"_s + saleNo + u"通过审核，共"_s + QString::number(moved.size()) + u"种商品"_s);
  tx.commit();
  return returnNo;
}

}  // namespace posting
