/*
 * Turns an audited purchase receipt or purchase return into its money rows, ledger rows, stock
 * moves and new average costs. Both postings follow one path: read the header and refuse missing
 * goods, book the money, insert the ledger rows, then read those rows back to collect stock moves,
 * cost walks and totals per goods. The two differ in sign and in quantity: a receipt moves what
 * each line warehoused, a return moves the whole negated line. The order matters, because the
 * ledger id taken before the insert marks off the new rows, and the averages are read after the
 * walks have run.
 */
#include "core/posting/postpurchase.h"

#include <QDate>

#include "core/amounts.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingsteps.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;
using namespace posting;
using namespace Qt::StringLiterals;

namespace {

// What a purchase posting does to one goods, summed over its lines.
struct GoodsTotals {
  // Signed change of g_kc: positive for a receipt, and negative for a return because its ledger
  // quantities are negated.
  double physical = 0;
  // Counts document lines, not quantity; g_cgpl moves by this number.
  int lines = 0;
  // Overwritten by each line in ledger order, so goods listed twice at 10 and then 12 keep 12.
  double lastPrice = 0;
};

// g_kc, the purchase counter, the last price and supplier of a received goods, and its average.
const RowWrite& receivedGoodsWrite() {
  using enum qdb::ValueType;
  // The values given to RowBatch::add must follow the order of {1} to {7}: physical quantity,
  // decimals, line count, last price, supplier, average, goods. The types list follows the same
  // order, so a new column means changing the statement, the types and the add call together.
  static const RowWrite w{
      .statements = {u"update jxc_goods set g_kc=round(ifnull(g_kc,0)+{1}, {2}), g_cgpl=ifnull(g_cgpl,0)+{3}, "
                     u"g_scjj={4}, ghs_sn={5}, g_pjjj={6} {from} where g_sn={7}"_s},
      .types = {Real, Integer, Integer, Real, Text, Real, Text},
      .keys = {7}};
  return w;
}

// g_kc, the purchase counter and the average of a returned goods.
const RowWrite& returnedGoodsWrite() {
  using enum qdb::ValueType;
  // The quantity is still added, since a return's total is already negative: g_kc 10 with a total
  // of -3 becomes 7. The line count is positive and is therefore subtracted. The last price and
  // the supplier stay as the latest receipt left them.
  static const RowWrite w{.statements = {u"update jxc_goods set g_kc=round(ifnull(g_kc,0)+{1}, {2}), "
                                         u"g_cgpl=ifnull(g_cgpl,0)-{3}, g_pjjj={4} {from} where g_sn={5}"_s},
                          .types = {Real, Integer, Integer, Real, Text},
                          .keys = {5}};
  return w;
}

// The goods of a posting, each with its totals and its average after the walks
// (averageOverWarehouses), which the updates of the goods leave as they are: g_kc, the purchase
// counter and the average. The last price stands in for the average when the book stock sums to
// 0 or the average falls below 0.
void updatePurchasedGoods(const QStringList& goodsOrder, const QHash<QString, GoodsTotals>& totals,
                          const QString* supplierSn) {
  // One average per goods, matched to goodsOrder by index, so the list must not be reordered
  // between this call and the loop.
  const QList<double> averages = averagesOverWarehouses(goodsOrder);
  RowBatch goods(supplierSn ? receivedGoodsWrite() : returnedGoodsWrite());
  for (int i = 0; i < goodsOrder.size(); ++i) {
    const QString& g = goodsOrder[i];
    const GoodsTotals t = totals.value(g);
    // An average of -1 with a last price of 12.5 stores 12.5; an average of 0 is kept as it is.
    const double newAverage = averages[i] < 0 ? t.lastPrice : averages[i];  // -1: no stock to average
    // A null supplierSn means a return. This choice must agree with the statement picked for the
    // batch above, because the two value lists differ in length and order.
    if (supplierSn)
      goods.add({t.physical, qtyDecimals, t.lines, t.lastPrice, *supplierSn, newAverage, g});
    else
      goods.add({t.physical, qtyDecimals, t.lines, newAverage, g});
    // g_pjjj now holds the new average, which is below 0 only when it is the last price.
    if (newAverage < 0) {
      // The queued rows go out first, so that the update below tests the g_pjjj written for this
      // goods and not the older stored one.
      goods.send();
      run(QStringLiteral("update jxc_goods set g_pjjj=:price where g_sn=:g and g_pjjj<0"),
          {{QStringLiteral("price"), t.lastPrice}, {QStringLiteral("g"), g}});
    }
  }
  goods.send();
}

}  // namespace

// Posts a receipt from its stored header and lines. Goods enter stock by jh_rksl, while the ledger
// and the money keep the amounts of the document.
void postPurchaseReceipt(const QString& docNo) {
  qdb::Transaction tx(db(), qdb::Transaction::Mode::Joined);
  // The audit day goes into gl_chkrq; the document's own date goes into gl_kdrq and starts the
  // cost walk.
  const QString today = todayText();
  // The columns are read by position, so their order is fixed, and the last three tell whether the
  // handler, supplier or warehouse is missing. Where several headers share the number, the one
  // with the highest status is taken, then the one with the lowest id.
  const PostingHeader h = readHeader(
      QStringLiteral(
          "select h.j_jhrq, h.ghs_sn, g.ghs_name, h.u_sn, u.u_name, h.ck_sn, c.ck_name, h.j_yfje, h.j_sfje, h.j_fpje, "
          "h.j_fpno, h.j_yf, h.j_bzf, h.j_yffs, h.j_kmmc, h.j_note, h.j_jsfs, h.j_sn2, u.u_sn is null, "
          "g.ghs_sn is null, c.ck_sn is null from jxc_jhd h left join jxc_user u on u.u_sn=h.u_sn "
          "left join jxc_ghsxx g on g.ghs_sn=h.ghs_sn left join jxc_ckxx c on c.ck_sn=h.ck_sn "
          "where h.j_sn=:n order by h.j_status desc, h.id limit 1"),
      docNo, QStringLiteral("供货商"));
  // The ledger insert uses a left join and would write a nameless row for goods that no longer
  // exist, so this check has to come first. Price-difference lines are exempt.
  refuseMissingGoods(QStringLiteral("select s.g_sn from jxc_jhsp s left join jxc_goods g on g.g_sn=s.g_sn "
                                    "where s.j_sn=:n and s.g_sn<>:diff and g.g_sn is null limit 1"),
                     docNo);

  // With 100 due and 80 paid, mode "0" books 80 as the amount due and leaves the account and the
  // invoice register unchanged. In another mode 100 is due and the account changes by 20; with 30
  // invoiced, the invoice change is 70. The cash is -80 either way.
  const bool byPaid = h.mode == QLatin1String("0");
  bookDocumentMoney(h, {.partner = QStringLiteral("ghs"),
                        .docKind = QStringLiteral("CJ"),
                        .docText = QStringLiteral("采购进货单"),
                        .cashKind = QStringLiteral("采购进货"),
                        .cash = -h.paid,
                        .due = byPaid ? h.paid : h.due,
                        .accountChange = byPaid ? 0 : h.due - h.paid,
                        .invoiceChange = byPaid ? 0 : h.due - h.invoiced,
                        .invoiceDate = h.date});

  bookFreightAndPacking(h, QStringLiteral("采购单"));

  // Must run before the ledger insert: id2 is copied into the ledger rows and later leads each of
  // them back to its line.
  run(QStringLiteral("update jxc_jhsp set id2=id, jh_qxsl=0 where j_sn=:n"), {{QStringLiteral("n"), docNo}});

  // Taken before the insert, so that id > before picks out this posting's rows even if the ledger
  // already holds rows under the same number.
  const qint64 before = lastLedgerId();
  // Inserting in line order gives ascending ledger ids in that order, which later decides the
  // price that counts as a goods' last one.
  run(QStringLiteral(
          "insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, "
          "gl_dj, gl_sl, gl_zje, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_sysl, gl_fdmc, "
          "gl_dqkc, gl_sqsl, gl_sqje, gl_kc, gl_kczje, gl_pjjj, gl_checker, gl_chkrq, gl_bz, gl_note, gl_tax, "
          "gl_taxdj, gl_taxje, gl_je, gl_lsj, id2, gl_djh2, gl_qxsl) "
          "select 'cj', :n, :rq, s.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, s.jh_dj, s.jh_sl, "
          "s.jh_zje, 0, s.jh_dzl, :uname, s.a_name, :ck, :ckname, :ghs, :ghsname, s.jh_sl, '', 0, 0, 0, 0, 0, "
          "ifnull(g.g_pjjj,0), :checker, :today, s.jh_bz, :note, s.jh_tax, s.jh_taxdj, s.jh_taxje, s.jh_je, 0, "
          "s.id2, :sn2, s.jh_qxsl from jxc_jhsp s left join jxc_goods g on g.g_sn=s.g_sn where s.j_sn=:n "
          "order by s.id"),
      {{QStringLiteral("n"), docNo},
       {QStringLiteral("rq"), h.date},
       {QStringLiteral("uname"), h.handlerName},
       {QStringLiteral("ck"), h.warehouseSn},
       {QStringLiteral("ckname"), h.warehouseName},
       {QStringLiteral("ghs"), h.partnerSn},
       {QStringLiteral("ghsname"), h.partnerName},
       {QStringLiteral("checker"), curOperatorName},
       {QStringLiteral("today"), today},
       {QStringLiteral("note"), h.note},
       {QStringLiteral("sn2"), h.partnerDocNo}});

  // Stock moves line by line, each ledger row with the warehoused quantity of its line; the
  // cost walk then runs once per goods, from the receipt's date.
  const QVariantMap p{{QStringLiteral("n"), docNo},
                      {QStringLiteral("before"), before},
                      {QStringLiteral("diff"), kPriceDifferenceGoods}};
  // Keyed by id2; the second column is the quantity that actually entered the warehouse.
  const QMultiHash<QString, Row> lines = linesByLink(
      QStringLiteral("select id2, jh_rksl from jxc_jhsp where j_sn=:n order by id"), p);
  // Price-difference rows stay in the ledger but are left out here, so they move no stock and
  // start no cost walk.
  const QVector<Row> ledgerRows = rows(
      QStringLiteral("select g_sn, gl_sl, gl_dj, id2 from jxc_goodslist where id>:before and gl_djh=:n and "
                     "g_sn<>:diff order by id"),
      p);
  CostWalkPlan walks;
  StockMoves moves;
  QHash<QString, GoodsTotals> totals;
  QStringList goodsOrder;
  int moved = 0;
  for (const Row& r : ledgerRows) {
    const QString g = text(r[0]);
    const double q = num(r[1]), price = num(r[2]);
    // A line of 10 with 6 warehoused passes 6 and 10 to the stock move and adds 6 to the goods'
    // total. A ledger row whose link finds no line moves nothing.
    for (const Row& line : lines.values(lineLinkKey(r[3]))) {
      const double received = num(line[1]);
      moves.add(h.warehouseSn, g, received, q, 0, price);
      walks.add(g, h.warehouseSn, h.date);
      // Tested before totals[g], which would insert the key. The list keeps the order of first
      // appearance, which a QHash does not.
      if (!totals.contains(g)) goodsOrder << g;
      GoodsTotals& t = totals[g];
      t.physical += received;
      ++t.lines;
      t.lastPrice = price;
      ++moved;
    }
  }
  moves.send();
  walks.run();
  // Must follow walks.run(), since the averages are computed from what the walks leave behind.
  // Passing the supplier selects the receipt statement.
  updatePurchasedGoods(goodsOrder, totals, &h.partnerSn);

  writeLog(QStringLiteral("审核采购进货单") + docNo + QStringLiteral("，共") + QString::number(moved) +
           QStringLiteral("种商品"));
  refreshMonthRows(h.warehouseSn, h.date);
  incPurchaseCounter(h.handlerSn);

  beforeCommit(docNo);
  tx.commit();
}

void postPurchaseReturn(const QString& docNo) { postPurchaseReturn(docNo, posting::AuditOccasion::PendingAudited); }

// Differs from the receipt in that its lines carry no link back from the ledger: the negated
// ledger quantity is itself the stock movement.
void postPurchaseReturn(const QString& docNo, posting::AuditOccasion occasion) {
  qdb::Transaction tx(db(), qdb::Transaction::Mode::Joined);
  const QString today = todayText();
  // Zeros and empty strings fill the columns a return does not have, keeping the positions the
  // same as in the receipt's query. The header is not const because its date is rewritten below.
  PostingHeader h = readHeader(
      QStringLiteral(
          "select h.th_thrq, h.ghs_sn, g.ghs_name, h.u_sn, u.u_name, h.ck_sn, c.ck_name, h.th_yfje, h.th_sfje, "
          "h.th_fpje, h.th_fpno, 0, 0, '', h.th_kmmc, h.th_note, h.th_jsfs, '', u.u_sn is null, g.ghs_sn is null, "
          "c.ck_sn is null from jxc_thd h left join jxc_user u on u.u_sn=h.u_sn "
          "left join jxc_ghsxx g on g.ghs_sn=h.ghs_sn left join jxc_ckxx c on c.ck_sn=h.ck_sn "
          "where h.gl_djh=:n order by h.th_status desc, h.id limit 1"),
      docNo, QStringLiteral("供货商"));
  refuseMissingGoods(QStringLiteral("select s.g_sn from jxc_thsp s left join jxc_goods g on g.g_sn=s.g_sn "
                                    "where s.gl_djh=:n and s.g_sn<>:diff and g.g_sn is null limit 1"),
                     docNo);
  // The return's date is read as a date and written "yyyy-MM-dd" into the money rows; the
  // ledger keeps it as stored.
  const QString storedDate = h.date;
  // "2024-03-05 10:20" becomes "2024-03-05"; text that is no date in this form stays as stored.
  const QDate asDate = QDate::fromString(h.date.left(10), QStringLiteral("yyyy-MM-dd"));
  if (asDate.isValid()) h.date = asDate.toString(QStringLiteral("yyyy-MM-dd"));

  incPurchaseCounter(h.handlerSn);
  // A paid amount of -80 becomes cash of +80. The account change is paid less due, the reverse of
  // the receipt, and applies in every mode; the mode decides only the invoice change.
  bookDocumentMoney(h, {.partner = QStringLiteral("ghs"),
                        .docKind = QStringLiteral("CT"),
                        .docText = QStringLiteral("采购退货单"),
                        .cashKind = QStringLiteral("采购退货"),
                        .cash = -h.paid,
                        .due = h.due,
                        .accountChange = h.paid - h.due,
                        .invoiceChange = h.mode != QLatin1String("0") ? h.due - h.invoiced : 0,
                        .invoiceDate = h.date});

  const qint64 before = lastLedgerId();
  // Quantities and amounts are negated while unit prices keep their sign, so a line of 3 at 10 is
  // written as -3 and -30.
  run(QStringLiteral(
          "insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, "
          "gl_dj, gl_sl, gl_zje, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_sysl, gl_fdmc, "
          "gl_dqkc, gl_sqsl, gl_sqje, gl_kc, gl_kczje, gl_pjjj, gl_checker, gl_chkrq, gl_bz, gl_note, gl_tax, "
          "gl_taxdj, gl_taxje, gl_je, gl_lsj) "
          "select 'ct', :n, :rq, s.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, s.th_dj, -s.th_sl, "
          "-s.th_zje, 0, s.th_dzl, :uname, s.a_name, :ck, :ckname, :ghs, :ghsname, -s.th_sl, '', 0, 0, 0, 0, 0, "
          "ifnull(g.g_pjjj,0), :checker, :today, s.th_bz, :note, s.th_tax, s.th_taxdj, -s.th_taxje, -s.th_je, 0 "
          "from jxc_thsp s left join jxc_goods g on g.g_sn=s.g_sn where s.gl_djh=:n order by s.id"),
      {{QStringLiteral("n"), docNo},
       {QStringLiteral("rq"), storedDate},
       {QStringLiteral("uname"), h.handlerName},
       {QStringLiteral("ck"), h.warehouseSn},
       {QStringLiteral("ckname"), h.warehouseName},
       {QStringLiteral("ghs"), h.partnerSn},
       {QStringLiteral("ghsname"), h.partnerName},
       {QStringLiteral("checker"), curOperatorName},
       {QStringLiteral("today"), today},
       {QStringLiteral("note"), h.note}});

  const QVector<Row> moved = rows(
      QStringLiteral("select g_sn, gl_sl, gl_dj from jxc_goodslist where id>:before and gl_djh=:n "
                     "and g_sn<>:diff order by id"),
      {{QStringLiteral("n"), docNo},
       {QStringLiteral("before"), before},
       {QStringLiteral("diff"), kPriceDifferenceGoods}});
  CostWalkPlan walks;
  StockMoves moves;
  QHash<QString, GoodsTotals> totals;
  QStringList goodsOrder;
  for (const Row& r : moved) {
    const QString g = text(r[0]);
    const double q = num(r[1]), p = num(r[2]);
    moves.add(h.warehouseSn, g, q, q, 0, p);
    // The walk starts from the date as the ledger holds it, not from the rewritten one.
    walks.add(g, h.warehouseSn, storedDate);
    if (!totals.contains(g)) goodsOrder << g;
    GoodsTotals& t = totals[g];
    // Two lines of 3 and 2 sum to -5 with a line count of 2, so g_kc falls by 5 and g_cgpl by 2.
    t.physical += q;
    ++t.lines;
    t.lastPrice = p;
  }
  moves.send();
  walks.run();
  // Without a supplier the last price is not stored, though it still stands in when no average can
  // be formed.
  updatePurchasedGoods(goodsOrder, totals, nullptr);

  // A return saved and audited at once is a return added; a pending one is audited.
  writeLog((occasion == posting::AuditOccasion::SavedAudited ? QStringLiteral("增加采购退货单")
                                                             : QStringLiteral("审核采购退货单")) +
           docNo + QStringLiteral("，共") + QString::number(moved.size()) + QStringLiteral("种商品"));
  refreshMonthRows(h.warehouseSn, h.date);

  beforeCommit(docNo);
  tx.commit();
}
