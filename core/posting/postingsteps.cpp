/*
 * Holds the steps that postings share: reading and checking the header, booking cash, account,
 * invoice and expense rows, moving stock, and filling the month rows. A posting reads its
 * PostingHeader first and passes it to the booking steps, which take partner, date and document
 * number from it. Each book step inserts its row and then has the balances worked out again, while
 * the plain insert functions leave that to their caller. The steps open no transaction of their
 * own, so they belong inside the posting's.
 */
#include "core/posting/postingsteps.h"

#include <cmath>

#include "core/amounts.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "core/posting/balances.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/slotunion.h"
#include "core/posting/stocktotals.h"
#include "core/sysparams.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

using namespace Qt::StringLiterals;

namespace posting {

PostingHeader readHeader(const QString& sql, const QString& docNo, const QString& partnerWord) {
  // The statement must return 21 columns in a fixed order: 0 to 17 are the header's values, and 18
  // to 20 tell whether the handler, the partner and the warehouse are missing. It has to left join
  // those three, because an inner join would lose the row and report the document itself as
  // missing.
  const Row r = firstRow(sql, {{QStringLiteral("n"), docNo}});
  if (r.isEmpty()) throw PostingRefused(QStringLiteral("单据") + docNo + QStringLiteral("不存在，不能审核！"));
  if (r[18].toInt() != 0)
    throw PostingRefused(QStringLiteral("单据") + docNo + QStringLiteral("的经手人不存在，不能审核！"));
  if (r[19].toInt() != 0)
    throw PostingRefused(QStringLiteral("单据") + docNo + QStringLiteral("的") + partnerWord +
                         QStringLiteral("不存在，不能审核！"));
  if (r[20].toInt() != 0)
    throw PostingRefused(QStringLiteral("单据") + docNo + QStringLiteral("的仓库不存在，不能审核！"));
  PostingHeader h;
  h.docNo = docNo;
  h.date = text(r[0]);
  h.partnerSn = text(r[1]);
  h.partnerName = text(r[2]);
  h.handlerSn = text(r[3]);
  h.handlerName = text(r[4]);
  h.warehouseSn = text(r[5]);
  h.warehouseName = text(r[6]);
  h.due = num(r[7]);
  h.paid = num(r[8]);
  h.invoiced = num(r[9]);
  h.invoiceNo = text(r[10]);
  h.freight = num(r[11]);
  h.packing = num(r[12]);
  h.freightPayer = text(r[13]);
  h.account = text(r[14]);
  h.note = text(r[15]);
  h.mode = text(r[16]);
  h.partnerDocNo = text(r[17]);
  return h;
}

void refuseMissingGoods(const QString& sql, const QString& docNo) {
  // The statement returns the number of a goods that is not on file; no row gives an invalid
  // QVariant and the document passes. Both parameters are offered to every statement, though the
  // one for exchanges does not name :diff.
  const QVariant missing = value(sql, {{QStringLiteral("n"), docNo}, {QStringLiteral("diff"), kPriceDifferenceGoods}});
  if (missing.isValid())
    throw PostingRefused(QStringLiteral("单据") + docNo + QStringLiteral("中的商品") + text(missing) +
                         QStringLiteral("不存在，不能审核！"));
}

// The amount is signed: bookExpense passes what is paid out as a negative. The row starts with
// xj_ljje at 0, so the callers follow it with rebalanceCash for the account and date.
void insertCashRow(const PostingHeader& h, const QString& kind, double amount, const QString& note,
                   const QString& operatorName) {
  run(QStringLiteral(
          "insert into jxc_xjyh (xj_rq, gl_djh, xj_dlx, xj_je, u_name, ghs_name, ghs_sn, ck_name, xj_kmmc, xj_note, "
          "a_name, xj_chk, xj_ljje) values (:rq, :djh, :dlx, :je, :uname, :pname, :psn, :ckname, :km, :note, :aname, "
          "'1', 0)"),
      {{QStringLiteral("rq"), h.date},
       {QStringLiteral("djh"), h.docNo},
       {QStringLiteral("dlx"), kind},
       {QStringLiteral("je"), amount},
       {QStringLiteral("uname"), h.handlerName},
       {QStringLiteral("pname"), h.partnerName},
       {QStringLiteral("psn"), h.partnerSn},
       {QStringLiteral("ckname"), h.warehouseName},
       {QStringLiteral("km"), h.account},
       {QStringLiteral("note"), note},
       {QStringLiteral("aname"), operatorName}});
}

// The balance is read before the insert, so the new row can't count itself. With 100 standing, 80
// due and 30 paid, a change of 50 gives the row a balance of 150. Whatever balance the caller put
// in the row is overwritten.
void bookAccount(const PostingHeader& h, AccountRow row, double balanceChange) {
  row.balance = balanceAsOf(h.partnerSn, row.kind, QStringLiteral("0"), h.date).toDouble() + balanceChange;
  insertAccountRow(h, row);
  rebalanceAccount(h.partnerSn, row.kind, h.date);
}

void insertAccountRow(const PostingHeader& h, const AccountRow& row) {
  run(QStringLiteral(
          "insert into jxc_ysyfk (k_ghskh, a_name, u_sn, k_fkfs, k_sfje, k_yhje, k_qcje, k_ljje, k_yfje, k_type, "
          "k_djlx, k_djtxt, k_note, k_flag, k_rq, gl_djh) values (:p, :aname, :usn, :km, :paid, 0, 0, :b, :due, "
          ":kind, :djlx, :djtxt, :note, 1, :rq, :djh)"),
      {{QStringLiteral("p"), h.partnerSn},
       {QStringLiteral("aname"), curOperatorName},
       {QStringLiteral("usn"), h.handlerSn},
       {QStringLiteral("km"), h.account},
       {QStringLiteral("paid"), h.paid},
       {QStringLiteral("b"), row.balance},
       {QStringLiteral("due"), row.due},
       {QStringLiteral("kind"), row.kind},
       {QStringLiteral("djlx"), row.docKind},
       {QStringLiteral("djtxt"), row.docText},
       {QStringLiteral("note"), h.note},
       {QStringLiteral("rq"), h.date},
       {QStringLiteral("djh"), h.docNo}});
}

// Works as bookAccount does, on the invoice balance, and again reads before it inserts.
void bookInvoice(const PostingHeader& h, InvoiceRow row, double balanceChange) {
  row.balance = invoiceBalanceAsOf(h.partnerSn, row.kind, QStringLiteral("0"), h.date).toDouble() + balanceChange;
  insertInvoiceRow(h, row);
  rebalanceInvoices(h.partnerSn, row.kind, h.date);
}

// Cash comes first, then the partner's account. The due amount is what the rows show, while the
// separate change values are what move the balances, so the two may differ.
void bookDocumentMoney(const PostingHeader& h, const DocumentMoney& m) {
  insertCashRow(h, m.cashKind, m.cash, h.note);
  rebalanceCash(h.account, h.date);
  bookAccount(h, AccountRow{m.partner, m.docKind, m.docText, m.due, 0}, m.accountChange);
  // Invoice rows are kept only while this setting is on; the cash and account rows do not depend
  // on it.
  if (strToBool(csKp))
    bookInvoice(h, InvoiceRow{m.partner, m.docKind, m.docText, m.due, 0, m.invoiceDate}, m.invoiceChange);
}

// The row is written as already checked, with the operator at work bound once as :aname for both
// the author and the checker. The paid and invoiced amounts come from the header, the due amount
// and the balance from the row.
void insertInvoiceRow(const PostingHeader& h, const InvoiceRow& row) {
  run(QStringLiteral(
          "insert into jxc_fpdjb (fp_ghskh, a_name, u_sn, fp_sfje, fp_qcje, fp_ljje, fp_yfje, fp_kpje, fp_no, fp_type, "
          "fp_djlx, fp_djtxt, fp_note, fp_flag, fp_rq, gl_djh, fp_check, fp_checker, fp_chkrq) values (:p, :aname, "
          ":usn, :paid, 0, :b, :due, :kp, :no, :kind, :djlx, :djtxt, :note, 1, :rq, :djh, 1, :aname, :chk)"),
      {{QStringLiteral("p"), h.partnerSn},
       {QStringLiteral("aname"), curOperatorName},
       {QStringLiteral("usn"), h.handlerSn},
       {QStringLiteral("paid"), h.paid},
       {QStringLiteral("b"), row.balance},
       {QStringLiteral("due"), row.due},
       {QStringLiteral("kp"), h.invoiced},
       {QStringLiteral("no"), h.invoiceNo},
       {QStringLiteral("kind"), row.kind},
       {QStringLiteral("djlx"), row.docKind},
       {QStringLiteral("djtxt"), row.docText},
       {QStringLiteral("note"), h.note},
       {QStringLiteral("rq"), h.date},
       {QStringLiteral("djh"), h.docNo},
       {QStringLiteral("chk"), row.checkDate}});
}

namespace {

// Takes a positive amount and writes it negated in both tables: a freight of 50 becomes -50 in the
// expense row and in the cash row.
void bookExpense(const PostingHeader& h, const QString& kind, double amount, const QString& note) {
  run(QStringLiteral(
          "insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, u_sn, fy_note, a_name, fy_sc, de_sn, fy_kmmc, fy_chk, "
          "fy_flag) values (:djh, :rq, :lx, :je, :usn, :note, :aname, '费用', '100001', '现金', '1', '1')"),
      {{QStringLiteral("djh"), h.docNo},
       {QStringLiteral("rq"), h.date},
       {QStringLiteral("lx"), kind},
       {QStringLiteral("je"), -amount},
       {QStringLiteral("usn"), h.handlerSn},
       {QStringLiteral("note"), note},
       {QStringLiteral("aname"), curOperatorName}});
  // Works on a copy because the cash row of an expense carries no warehouse name, while the caller
  // still needs the header as it was.
  PostingHeader cash = h;
  cash.warehouseName.clear();
  insertCashRow(cash, QStringLiteral("费用付款"), -amount, note);
}

}  // namespace

void bookFreightAndPacking(const PostingHeader& h, const QString& docWord) {
  // The text must match exactly; with any other payer neither expense is booked.
  if (h.freightPayer != QStringLiteral("我方付运费")) return;
  if (h.freight > 0)
    bookExpense(h, QStringLiteral("运费"), h.freight, docWord + h.docNo + QStringLiteral("产生的运费"));
  if (h.packing > 0)
    bookExpense(h, QStringLiteral("包装费"), h.packing, docWord + h.docNo + QStringLiteral("产生的包装费"));
  // Once is enough for both expenses, since they share the account and the date.
  rebalanceCash(h.account, h.date);
}

namespace {

// The order of the two statements matters: with the insert first, the update would find the new
// row and add the quantity a second time. On a row holding 10, a move of 5 updates it to 15 and
// inserts nothing; with no row, the update changes nothing and the insert writes 5. The cost {7}
// is used by the insert alone, so an existing row keeps its own.
const RowWrite& stockMoveWrite() {
  using enum qdb::ValueType;
  // The row is made only where the update found none; asked of the database and not of the
  // update's count, the two go to the server together without waiting on each other.
  static const RowWrite w{
      .statements = {u"update jxc_kcsp set kc_sl=round(ifnull(kc_sl,0)+{1}, {4}), kc_zsl=round(ifnull(kc_zsl,0)+{2}, "
                     u"{4}), kc_xssl=round(ifnull(kc_xssl,0)+{3}, {4}) {from} where g_sn={5} and ck_sn={6}"_s,
                     u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_cbj, kc_xssl, kc_zsl) select {5}, {6}, {1}, {7}, "
                     u"{3}, {2} {from} where not exists (select 1 from jxc_kcsp where g_sn={5} and ck_sn={6})"_s},
      .types = {Real, Real, Real, Integer, Text, Text, Real},
      .keys = {5, 6}};
  return w;
}

}  // namespace

StockMoves::StockMoves() : batch_(stockMoveWrite()) {}

void StockMoves::add(const QString& warehouseSn, const QString& goodsSn, double physical, double book, double sold,
                     double costOfNewRow) {
  // The order here is that of the placeholders {1} to {7} and of the types listed in
  // stockMoveWrite; a change to one needs the same change in the others.
  batch_.add({physical, book, sold, qtyDecimals, goodsSn, warehouseSn, costOfNewRow});
}

// For a single move; a loop over lines shares one StockMoves and sends it at the end.
void moveStock(const QString& warehouseSn, const QString& goodsSn, double physical, double book, double sold,
               double costOfNewRow) {
  StockMoves move;
  move.add(warehouseSn, goodsSn, physical, book, sold, costOfNewRow);
  move.send();
}

void addToGoodsStock(const QString& goodsSn, double qty) {
  QVariantMap p{{QStringLiteral("g"), goodsSn}, {QStringLiteral("q"), qty}};
  // Supplies :qd, the number of decimals, which the map above does not hold.
  bindStockDecimals(p);
  run(QStringLiteral("update jxc_goods set g_kc=round(ifnull(g_kc,0)+:q, :qd) where g_sn=:g"), p);
}

// Only updates, so the month's row must exist already; refreshMonthRows makes it. Without one the
// call changes nothing.
void addToMonthRow(const QString& warehouseSn, const QString& month, double qty, double value) {
  QVariantMap p{{QStringLiteral("w"), warehouseSn},
                {QStringLiteral("m"), month},
                {QStringLiteral("q"), qty},
                {QStringLiteral("v"), value}};
  bindStockDecimals(p);
  run(QStringLiteral("update jxc_kcjs set js_sl=round(ifnull(js_sl,0)+:q, :qd), js_zje=round(ifnull(js_zje,0)+:v, "
                     ":vd) where js_rq=:m and ck_sn=:w"),
      p);
}

QList<BookStock> bookStockOverWarehouses(const QStringList& goodsSns) {
  QList<QStringList> keys;
  for (const QString& g : goodsSns) keys << QStringList{g};
  // Sized in advance so that the result at each index belongs to the goods at the same index,
  // whatever order the rows arrive in.
  QList<BookStock> stock(goodsSns.size());
  static const SlotQuery sums{.branch = u"select sum(kc_cbj*kc_zsl), sum(kc_zsl){k} from jxc_kcsp where g_sn={1}"_s};
  readBySlots(sums, keys, {}, [&](int key, const qdb::Statement& row) {
    stock[key] = BookStock{row.columnNumber(0), row.columnNumber(1)};
    return false;
  });
  return stock;
}

QList<double> averagesOverWarehouses(const QStringList& goodsSns) {
  QList<double> averages;
  // The average is weighted by quantity: 10 pieces at 5 and 30 at 7 give 260 / 40 = 6.5. A
  // quantity of exactly 0 yields -1, which can't be mistaken for an average because fabs keeps
  // those from being negative.
  for (const BookStock& s : bookStockOverWarehouses(goodsSns))
    averages << (!qnum::exactlyZero(s.quantity) ? std::fabs(roundMoney(s.value / s.quantity)) : -1);
  return averages;
}

double averageOverWarehouses(const QString& goodsSn) { return averagesOverWarehouses({goodsSn}).value(0); }

// Rows are made for every warehouse, but only the named one gets new totals. The inserts come
// first because the update at the end needs a month row to write to; run again, they add nothing.
void refreshMonthRows(const QString& warehouseSn, const QString& date) {
  const QString period = date.left(7);
  run(QStringLiteral("insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_cbj, kc_xssl, kc_zsl) select :diff, c.ck_sn, 0, 0, "
                     "0, 0 from jxc_ckxx c where not exists (select 1 from jxc_kcsp k where k.ck_sn=c.ck_sn and "
                     "k.g_sn=:diff)"),
      {{QStringLiteral("diff"), kPriceDifferenceGoods}});
  run(QStringLiteral("insert into jxc_kcjs (js_rq, js_sl, js_zje, js_xssl, js_xsje, js_cgsl, js_cgje, js_xslr, "
                     "js_xscb, ck_sn) select :m, 0, 0, 0, 0, 0, 0, 0, 0, c.ck_sn from jxc_ckxx c where not exists "
                     "(select 1 from jxc_kcjs j where j.ck_sn=c.ck_sn and j.js_rq=:m)"),
      {{QStringLiteral("m"), period}});
  const WarehouseStock stock = warehouseStockTotals(warehouseSn);
  // Sets the totals instead of adding to them, so repeating the call does no harm and earlier
  // addToMonthRow changes are replaced.
  run(QStringLiteral("update jxc_kcjs set js_sl=:sl, js_zje=:zje where ck_sn=:w and js_rq=:m"),
      {{QStringLiteral("w"), warehouseSn},
       {QStringLiteral("m"), period},
       {QStringLiteral("sl"), roundQty(stock.quantity)},
       {QStringLiteral("zje"), roundStockValue(stock.value)}});
}

// A number may be in use in either table, so the later of the two proposals is taken. They are
// compared as text, which ranks them rightly only while both have the same length.
QString freeSaleNumber(const QString& date) {
  const QString overLines = nextDocNoForDate(QStringLiteral("jxc_lsxssp"), QStringLiteral("gl_djh"),
                                             QStringLiteral("XS"), date);
  const QString overHeaders = nextDocNoForDate(QStringLiteral("jxc_lsxsd"), QStringLiteral("gl_djh"),
                                               QStringLiteral("XS"), date);
  return overLines > overHeaders ? overLines : overHeaders;
}

void incPurchaseCounter(const QString& staffSn) {
  run(QStringLiteral("update jxc_user set u_cgpl=ifnull(u_cgpl,0)+1 where u_sn=:u"), {{QStringLiteral("u"), staffSn}});
}

void incSaleCounter(const QString& staffSn) {
  run(QStringLiteral("update jxc_user set u_xspl=ifnull(u_xspl,0)+1 where u_sn=:u"), {{QStringLiteral("u"), staffSn}});
}

// Integers and reals share one form, so 5 and 5.0 both give "5" and match. Text gets a leading
// quote, so "5" stored as text gives "'5" and stays apart. Null gives an empty key, meaning no
// link.
QString lineLinkKey(const QVariant& id2) {
  if (!id2.isValid() || id2.isNull()) return {};
  switch (id2.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double:
      // 17 significant digits keep two different doubles from sharing a key.
      return QString::number(id2.toDouble(), 'g', 17);
    default:
      return QStringLiteral("'") + id2.toString();
  }
}

// The link must be the statement's first column. Unlinked lines are dropped, and several lines
// with one link are all kept; QMultiHash returns those latest first, not in the order of the
// statement.
QMultiHash<QString, Row> linesByLink(const QString& sql, const QVariantMap& params) {
  QMultiHash<QString, Row> lines;
  for (const Row& r : rows(sql, params)) {
    const QString key = lineLinkKey(r[0]);
    if (!key.isEmpty()) lines.insert(key, r);
  }
  return lines;
}

// The keys are the parameter names used in the ledger insert, so a renamed one must change in both
// places. A posting may add its own entries to the returned map, as postExchange does.
QVariantMap ledgerRowParams(const PostingHeader& h, const QString& today) {
  return {{QStringLiteral("n"), h.docNo},
          {QStringLiteral("rq"), h.date},
          {QStringLiteral("uname"), h.handlerName},
          {QStringLiteral("ck"), h.warehouseSn},
          {QStringLiteral("ckname"), h.warehouseName},
          {QStringLiteral("kh"), h.partnerSn},
          {QStringLiteral("khname"), h.partnerName},
          {QStringLiteral("checker"), curOperatorName},
          {QStringLiteral("today"), today},
          {QStringLiteral("note"), h.note},
          {QStringLiteral("sn2"), h.partnerDocNo}};
}

// Read before the ledger rows are inserted, so that the new ones can be found by a greater id; an
// empty ledger gives 0.
qint64 lastLedgerId() { return value(QStringLiteral("select ifnull(max(id),0) from jxc_goodslist")).toLongLong(); }

void beforeCommit(const QString& docNo) {
  // The test is needed because calling an empty std::function throws.
  if (postingCommitHook) postingCommitHook(docNo);
}

}  // namespace posting
