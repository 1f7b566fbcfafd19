/*
 * Posts audited sales and customer returns to the money books, the movement ledger, the stock and
 * the goods counters. Ordinary and till sales share one routine and differ in how much of the
 * payment reaches the cash row; a return has its own. Both routines read their new ledger rows
 * back as outbound rows and hand them to one stock step, where a return's negative quantities
 * bring goods in. Refusals come before the first write, and the last ledger id is taken before the
 * inserts so that just the new rows are read back.
 */
#include "core/posting/postsale.h"

#include "core/amounts.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/posting/returnablesale.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"

using namespace posting;
using namespace Qt::StringLiterals;

namespace {

// Sums per goods, so that goods on several rows get a single update of jxc_goods.
struct SoldGoods {
  double physical = 0;  // taken out of the warehouse
  // Number of outbound rows, by which g_xspl rises; the quantity plays no part in it.
  int rows = 0;
};

// Stock out of the warehouse for the rows, g_kc and the sale counter per goods, and one cost
// walk per goods from the document's date. Each row: goods, signed quantity, physical
// quantity, cost of a new stock row.
struct OutboundRow {
  QString goods;
  // The ledger quantity: positive for a sale, negative for a return.
  double qty = 0;
  // What really leaves the warehouse; it differs from qty when a sale line issued another quantity
  // than it sold.
  double physical = 0;
  double cost = 0;
};

// Quantities are given as seen from the sale and turned round for the stock. A sale of 5 with 3
// issued passes -3, -5 and 5; a return of 2 arrives as -2 and passes 2, 2 and -2.
void moveOutbound(const PostingHeader& h, const QVector<OutboundRow>& out) {
  CostWalkPlan walks;
  QHash<QString, SoldGoods> totals;
  QStringList order;
  StockMoves moves;
  for (const OutboundRow& r : out) {
    moves.add(h.warehouseSn, r.goods, -r.physical, -r.qty, r.qty, r.cost);
    walks.add(r.goods, h.warehouseSn, h.date);
    // Must precede totals[r.goods], which inserts the key; the list preserves the order of the
    // rows.
    if (!totals.contains(r.goods)) order << r.goods;
    SoldGoods& t = totals[r.goods];
    t.physical += r.physical;
    ++t.rows;
  }
  moves.send();
  using enum qdb::ValueType;
  // Subtracting the signed total serves both directions: from g_kc 10, a sale of 3 leaves 7 and a
  // return of 2, held as -2, leaves 12. A null g_kc or g_xspl counts as 0.
  static const RowWrite soldGoods{.statements = {u"update jxc_goods set g_kc=round(ifnull(g_kc,0)-{1}, {2}), "
                                                 u"g_xspl=ifnull(g_xspl,0)+{3} {from} where g_sn={4}"_s},
                                  .types = {Real, Integer, Integer, Text},
                                  .keys = {4}};
  RowBatch goods(soldGoods);
  for (const QString& g : order) goods.add({totals.value(g).physical, qtyDecimals, totals.value(g).rows, g});
  goods.send();
  // Outbound rows leave the average as it is, so g_pjjj is not recomputed.
  walks.run();
}

// A sale is refused, before anything is written, when its paid amount is below 0 or when a
// line could not give its ledger rows: its goods, or a component of its kit goods, is gone.
// The refusal names the line by its place in the document.
void refuseUnpostableSale(const PostingHeader& h) {
  // A paid amount of exactly 0 passes, so a sale wholly on account can be posted.
  if (h.paid < 0)
    throw PostingRefused(QStringLiteral("单据") + h.docNo + QStringLiteral("的实收金额小于0，不能审核！"));
  const QVariantMap p{{QStringLiteral("n"), h.docNo}, {QStringLiteral("diff"), kPriceDifferenceGoods}};
  const Row line = firstRow(
      QStringLiteral("select (select count(*) from jxc_lsxssp o where o.gl_djh=s.gl_djh and o.id<=s.id), s.g_sn, "
                     "g.g_sn is null, (select pl.pl_gsn from jxc_plxx pl left join jxc_goods c on c.g_sn=pl.pl_gsn "
                     "where pl.g_sn=s.g_sn and c.g_sn is null and ifnull(g.g_tssp,0)<>0 and ifnull(s.t_zp,'')='' "
                     "order by pl.id limit 1) from jxc_lsxssp s left join jxc_goods g on g.g_sn=s.g_sn "
                     "where s.gl_djh=:n and s.g_sn<>:diff and (g.g_sn is null or (ifnull(g.g_tssp,0)<>0 and "
                     "ifnull(s.t_zp,'')='' and exists (select 1 from jxc_plxx pl left join jxc_goods c on "
                     "c.g_sn=pl.pl_gsn where pl.g_sn=s.g_sn and c.g_sn is null))) order by s.id limit 1"),
      p);
  if (line.isEmpty()) return;
  const QString where = QStringLiteral("单据") + h.docNo + QStringLiteral("第") + text(line[0]) +
                        QStringLiteral("行的商品") + text(line[1]);
  // Tested first because for missing goods the component column is null; past this point the line
  // is a kit and that column names the missing component.
  if (line[2].toInt() != 0) throw PostingRefused(where + QStringLiteral("不存在，不能审核！"));
  throw PostingRefused(where + QStringLiteral("的组件商品") + text(line[3]) + QStringLiteral("不存在，不能审核！"));
}

// The cash row takes the paid amount less what a member's card paid of it.
void postSaleOf(const QString& docNo, double paidFromStoredValue) {
  // Runs the whole sale in one transaction, so the money, ledger and stock rows stand or fall
  // together.
  qdb::Transaction tx(db(), qdb::Transaction::Mode::Joined);
  const QString today = todayText();
  // The customer takes the positions the supplier has in a purchase header. The left joins keep
  // the header row when a partner, handler or warehouse is gone, and the last three columns report
  // it.
  const PostingHeader h = readHeader(
      QStringLiteral(
          "select h.ls_xsrq, h.kh_sn, k.kh_name, h.u_sn, u.u_name, h.ck_sn, c.ck_name, h.ls_yfje, h.ls_sfje, "
          "h.ls_fpje, h.ls_fpno, h.ls_yf, h.ls_bzf, h.ls_yffs, h.ls_kmmc, h.ls_note, h.ls_jsfs, h.gl_djh2, "
          "u.u_sn is null, k.kh_sn is null, c.ck_sn is null from jxc_lsxsd h left join jxc_user u on u.u_sn=h.u_sn "
          "left join jxc_khxx k on k.kh_sn=h.kh_sn left join jxc_ckxx c on c.ck_sn=h.ck_sn "
          "where h.gl_djh=:n order by h.ls_status desc, h.id limit 1"),
      docNo, QStringLiteral("客户"));
  refuseUnpostableSale(h);

  // From here on the posting writes, so any further refusal belongs above this line.
  incSaleCounter(h.handlerSn);
  // In mode "0" the sale counts as settled by what was paid: with 100 due and 90 paid, 90 is
  // booked as due and the account does not change. In another mode the customer's account changes
  // by 10.
  const bool byPaid = h.mode == QLatin1String("0");
  // With 100 paid, 30 of it by card, the cash is 70, while the due, account and invoice amounts
  // still use the full 100, so the card's share does not become debt. Rounding to 6 decimals
  // removes binary residue, as in 0.3 - 0.1; without a card payment the stored amount is used
  // untouched.
  bookDocumentMoney(
      h,
      {.partner = QStringLiteral("kh"),
       .docKind = QStringLiteral("XS"),
       .docText = QStringLiteral("商品销售单"),
       .cashKind = QStringLiteral("商品销售"),
       .cash = qnum::exactlyZero(paidFromStoredValue) ? h.paid : qnum::roundHalfAway(h.paid - paidFromStoredValue, 6),
       .due = byPaid ? h.paid : h.due,
       .accountChange = byPaid ? 0 : h.due - h.paid,
       .invoiceChange = byPaid ? 0 : h.due - h.invoiced,
       .invoiceDate = h.date.left(10)});

  bookFreightAndPacking(h, QStringLiteral("销售单"));

  // Has to precede the ledger insert, which copies id2 as the link back to the line.
  run(QStringLiteral("update jxc_lsxssp set id2=id, ls_qxsl=0 where gl_djh=:n"), {{QStringLiteral("n"), docNo}});

  const qint64 before = lastLedgerId();
  QVariantMap p = ledgerRowParams(h, today);
  // These rows get gl_sysl 0, which sets them apart from the component rows marked -9. gl_lr is
  // ls_je less ls_zcb, so 100 with a cost of 60 gives 40. Text in t_zp is appended to the goods
  // name.
  run(QStringLiteral(
          "insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, "
          "gl_dj, gl_sl, gl_zje, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_sysl, gl_fdmc, "
          "gl_dqkc, gl_sqsl, gl_sqje, gl_kc, gl_kczje, gl_pjjj, gl_checker, gl_chkrq, gl_bz, gl_note, gl_tax, "
          "gl_taxdj, gl_taxje, gl_je, gl_lsj, gl_cbj, gl_zcb, id2, gl_djh2, gl_qxsl) "
          "select 'xs', :n, :rq, s.g_sn, ifnull(g.g_name,'')||ifnull(s.t_zp,''), g.g_jm, g.dw_name, g.gg_name, "
          "g.color_name, s.ls_dj, s.ls_sl, s.ls_zje, ifnull(s.ls_je,0)-ifnull(s.ls_zcb,0), s.ls_dzl, :uname, "
          "s.a_name, :ck, :ckname, :kh, :khname, 0, '', 0, 0, 0, 0, 0, ifnull(g.g_pjjj,0), :checker, :today, s.ls_bz, "
          ":note, s.ls_tax, s.ls_taxdj, s.ls_taxje, s.ls_je, s.ls_lsj, s.ls_cbj, s.ls_zcb, s.id2, :sn2, s.ls_qxsl "
          "from jxc_lsxssp s left join jxc_goods g on g.g_sn=s.g_sn where s.gl_djh=:n order by s.id"),
      p);

  // Composite goods sold give out their components, valued at the components' own average.
  const bool composite = value(QStringLiteral(
                                   "select 1 from jxc_lsxssp s join jxc_goods g on g.g_sn=s.g_sn where s.gl_djh=:n and "
                                   "ifnull(s.t_zp,'')='' and ifnull(g.g_tssp,0)<>0 limit 1"),
                               p)
                             .isValid();
  // Two kits holding 3 of a component write a row of 6; at an average of 4 its amount and its cost
  // are both 24 and gl_lr is 0. The rows carry id2 0 because no sale line states their issued
  // quantity, so the -9 in gl_sysl has to identify them when they are read back. Lines with text
  // in t_zp give out no components.
  if (composite)
    run(QStringLiteral(
            "insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, "
            "gl_dj, gl_sl, gl_zje, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_sysl, "
            "gl_fdmc, gl_dqkc, gl_sqsl, gl_sqje, gl_kc, gl_kczje, gl_pjjj, gl_checker, gl_chkrq, gl_bz, gl_note, "
            "gl_tax, gl_taxdj, gl_taxje, gl_je, gl_lsj, gl_cbj, gl_zcb, id2, gl_qxsl) "
            "select 'xs', :n, :rq, c.g_sn, c.g_name, c.g_jm, c.dw_name, c.gg_name, c.color_name, "
            "ifnull(c.g_pjjj,0), s.ls_sl*pl.pl_sl, ifnull(c.g_pjjj,0)*s.ls_sl*pl.pl_sl, 0, 1, :uname, s.a_name, "
            ":ck, :ckname, :kh, :khname, -9, '', 0, 0, 0, 0, 0, ifnull(c.g_pjjj,0), :checker, :today, s.ls_bz, '', "
            "0, ifnull(c.g_pjjj,0), 0, ifnull(c.g_pjjj,0)*s.ls_sl*pl.pl_sl, 0, ifnull(c.g_pjjj,0), "
            "ifnull(c.g_pjjj,0)*s.ls_sl*pl.pl_sl, 0, s.ls_qxsl "
            "from jxc_lsxssp s join jxc_goods k on k.g_sn=s.g_sn join jxc_plxx pl on pl.g_sn=s.g_sn "
            "join jxc_goods c on c.g_sn=pl.pl_gsn where s.gl_djh=:n and ifnull(s.t_zp,'')='' and "
            "ifnull(k.g_tssp,0)<>0 order by s.id, pl.id"),
        p);

  p.insert(QStringLiteral("diff"), kPriceDifferenceGoods);
  p.insert(QStringLiteral("before"), before);
  // A price-difference row has no goods behind it, so its whole amount becomes gl_lr. It must
  // follow the insert, which had subtracted ls_zcb.
  run(QStringLiteral("update jxc_goodslist set gl_lr=gl_je where id>:before and gl_djh=:n and g_sn=:diff"), p);

  // A component row (gl_sysl -9) issues its whole quantity; any other row what its line
  // issued.
  const QMultiHash<QString, Row> lines = linesByLink(
      QStringLiteral("select id2, ls_cksl from jxc_lsxssp where gl_djh=:n order by id"), p);
  QVector<OutboundRow> out;
  for (const Row& r : rows(QStringLiteral("select g_sn, gl_sl, gl_cbj, gl_sysl, id2 from jxc_goodslist where "
                                          "id>:before and gl_djh=:n and g_sn<>:diff order by id"),
                           p)) {
    if (r[3].isNull()) continue;  // matches neither kind of row
    // Tested before the link lookup, since a component row's id2 of 0 belongs to no line and the
    // row would otherwise move nothing.
    if (integer(r[3]) == -9) {
      out.push_back({text(r[0]), num(r[1]), num(r[1]), num(r[2])});
      continue;
    }
    // A line that sold 10 and issued 4 gives qty 10 and physical 4, so g_kc falls by 4. The
    // price-difference goods were already left out by the query.
    for (const Row& line : lines.values(lineLinkKey(r[4])))
      out.push_back({text(r[0]), num(r[1]), num(line[1]), num(r[2])});
  }
  moveOutbound(h, out);

  writeLog(QStringLiteral("审核销售单") + docNo + QStringLiteral("，共") + QString::number(out.size()) +
           QStringLiteral("种商品"));
  // Comes after the stock moves and cost walks, so the month rows are refreshed from the finished
  // ledger.
  refreshMonthRows(h.warehouseSn, h.date);

  beforeCommit(docNo);
  tx.commit();
}

}  // namespace

// With 0 from stored value, the cash row takes the paid amount as the header holds it.
void postSale(const QString& docNo) { postSaleOf(docNo, 0); }

// paidFromStoredValue must be the part already contained in the header's paid amount, because it
// is subtracted from the cash and not added to the payment.
void postTillSale(const QString& docNo, double paidFromStoredValue) { postSaleOf(docNo, paidFromStoredValue); }

// Posts a customer's return as a sale with the signs turned round. It has no component step: goods
// come back just as the return's lines name them.
void postSaleReturn(const QString& docNo) {
  qdb::Transaction tx(db(), qdb::Transaction::Mode::Joined);
  const QString today = todayText();
  const PostingHeader h = readHeader(
      QStringLiteral(
          "select h.th_xsrq, h.kh_sn, k.kh_name, h.u_sn, u.u_name, h.ck_sn, c.ck_name, h.th_yfje, h.th_sfje, "
          "h.th_fpje, h.th_fpno, 0, 0, '', h.th_kmmc, h.th_note, h.th_jsfs, '', u.u_sn is null, k.kh_sn is null, "
          "c.ck_sn is null from jxc_xsthd h left join jxc_user u on u.u_sn=h.u_sn "
          "left join jxc_khxx k on k.kh_sn=h.kh_sn left join jxc_ckxx c on c.ck_sn=h.ck_sn "
          "where h.gl_djh=:n order by h.th_status desc, h.id limit 1"),
      docNo, QStringLiteral("客户"));
  refuseMissingGoods(QStringLiteral("select s.g_sn from jxc_xsthsp s left join jxc_goods g on g.g_sn=s.g_sn "
                                    "where s.gl_djh=:n and s.g_sn<>:diff and g.g_sn is null limit 1"),
                     docNo);
  // Stands before the sale counter, the first write, so that a refused return leaves nothing
  // behind.
  refuseReturnBeyondItsSales(docNo);

  incSaleCounter(h.handlerSn);
  // The return's amounts are stored negated: a refund is money out.
  bookDocumentMoney(h, {.partner = QStringLiteral("kh"),
                        .docKind = QStringLiteral("XT"),
                        .docText = QStringLiteral("顾客退货单"),
                        .cashKind = QStringLiteral("顾客退货"),
                        .cash = h.paid,
                        .due = h.due,
                        .accountChange = h.paid - h.due,
                        .invoiceChange = h.mode != QLatin1String("0") ? h.due - h.invoiced : 0,
                        .invoiceDate = h.date});

  // Rows with a higher id under this number are the ones this return inserts.
  const qint64 before = lastLedgerId();
  QVariantMap p = ledgerRowParams(h, today);
  // Line quantities and amounts are negated, but gl_sysl keeps the positive quantity. gl_lr is
  // th_zcb less th_je: a cost of 60 against 100 gives -40, cancelling the 40 that such a sale had
  // booked.
  run(QStringLiteral(
          "insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, "
          "gl_dj, gl_sl, gl_zje, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_sysl, gl_fdmc, "
          "gl_dqkc, gl_sqsl, gl_sqje, gl_kc, gl_kczje, gl_pjjj, gl_checker, gl_chkrq, gl_bz, gl_note, gl_tax, "
          "gl_taxdj, gl_taxje, gl_je, gl_lsj, gl_cbj, gl_zcb) "
          "select 'xt', :n, :rq, s.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, s.th_dj, -s.th_sl, "
          "-s.th_zje, ifnull(s.th_zcb,0)-ifnull(s.th_je,0), s.th_dzl, :uname, s.a_name, :ck, :ckname, :kh, :khname, "
          "s.th_sl, '', 0, 0, 0, 0, 0, ifnull(g.g_pjjj,0), :checker, :today, s.th_bz, :note, s.th_tax, s.th_taxdj, "
          "-s.th_taxje, -s.th_je, s.th_lsj, s.th_cbj, -s.th_zcb "
          "from jxc_xsthsp s left join jxc_goods g on g.g_sn=s.g_sn where s.gl_djh=:n order by s.id"),
      p);

  p.insert(QStringLiteral("diff"), kPriceDifferenceGoods);
  p.insert(QStringLiteral("before"), before);
  QVector<OutboundRow> out;
  // The ledger quantity serves as both qty and physical, so the whole returned quantity goes back
  // into stock: th_sl 2 is read here as -2 and raises g_kc by 2.
  for (const Row& r : rows(QStringLiteral("select g_sn, gl_sl, gl_cbj from jxc_goodslist where id>:before and "
                                          "gl_djh=:n and g_sn<>:diff order by id"),
                           p))
    out.push_back({text(r[0]), num(r[1]), num(r[1]), num(r[2])});
  moveOutbound(h, out);

  writeLog(QStringLiteral("审核顾客退货单") + docNo + QStringLiteral("，共") + QString::number(out.size()) +
           QStringLiteral("种商品"));
  refreshMonthRows(h.warehouseSn, h.date);

  // Kept as the last step before the commit, when every row of the posting has been written.
  beforeCommit(docNo);
  tx.commit();
}
