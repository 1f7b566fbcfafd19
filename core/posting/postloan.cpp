/*
 * Posts goods lent to customers: the loan going out, the return coming back, and the conversion of
 * what is still out into a sale. All three store lines in jxc_khjhsp and go through postLoanRows,
 * which copies them to the ledger and then moves stock, month row, loan line and cost from those
 * ledger rows. The link id2 leads from each row back to the loan line it concerns, so it must be
 * set before the rows are posted. A conversion leaves a return and a sale that name the loan but
 * not each other, so the two lookups pair them by content.
 */
#include "core/posting/postloan.h"

#include <cmath>

#include "core/amounts.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/numbering.h"
#include "core/posting/guards.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/posting/postsale.h"
#include "core/posting/uncheckcommon.h"
#include "core/sysparams.h"
#include "core/textsafety.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace posting {

namespace {

// How the lines of a loan document become ledger rows: the kind of row, the line column of
// its quantity and of what gl_sysl carries, which way the goods move, and what each row does
// to the loan line its id2 names (:q the row's quantity, :r its gl_sysl, :k the line).
struct LoanMovement {
  QString flag;        // gl_flag
  QString fdmc;        // gl_fdmc
  QString qtyColumn;   // jh_sl lent, jh_hhsl returned, jh_xssl sold
  QString sysColumn;   // gl_sysl: the lent quantity, the rent total, the sold quantity
  // Applied to stock and month row only; the ledger row itself keeps the quantity as the line has
  // it.
  double direction;    // -1 out of the warehouse, +1 back into it
  // Runs once per ledger row with the unsigned quantity, so the statement itself decides whether
  // to add or to set.
  QString lineUpdate;  // empty: the loan's own rows
};

// Lending 5 writes a ledger row of 5 and moves the stock by -5. There is no line update, because
// the loan's id2 points to its own line.
const LoanMovement kLent{u"jh"_s, u"jh"_s, u"jh_sl"_s, u"jh_sl"_s, -1, {}};
// A return raises the quantity returned and the deposit used by its rent.
const LoanMovement kReturned{
    u"hh"_s,
    u"hh"_s,
    u"jh_hhsl"_s,
    u"jh_zzj"_s,
    1,
    u"update jxc_khjhsp set jh_hhsl = ifnull(jh_hhsl, 0) + :q, jh_yj2 = ifnull(jh_yj2, 0) + :r where id = :k"_s};
// A conversion sells all that is still out: the quantity sold is set.
const LoanMovement kSold{u"hh"_s,      u"xs"_s, u"jh_xssl"_s,
                         u"jh_xssl"_s, 1,       u"update jxc_khjhsp set jh_xssl = :q where id = :k"_s};

// The zeros and empty strings hold the places of money and invoice columns that a loan lacks,
// since readHeader goes by column order. The left joins keep the header when a party is gone, so
// that the flags can report which one. If a number occurs more than once, the highest status wins,
// then the lowest id.
PostingHeader readLoanHeader(const QString& docNo) {
  return readHeader(
      u"select h.jh_rq, h.kh_sn, k.kh_name, h.u_sn, u.u_name, h.ck_sn, c.ck_name, 0, 0, 0, '', 0, 0, '', '', "
      "h.jh_note, '', '', u.u_sn is null, k.kh_sn is null, c.ck_sn is null from jxc_khjh h "
      "left join jxc_user u on u.u_sn = h.u_sn left join jxc_khxx k on k.kh_sn = h.kh_sn "
      "left join jxc_ckxx c on c.ck_sn = h.ck_sn where h.gl_djh = :n order by h.jh_status desc, h.id limit 1"_s,
      docNo, u"客户"_s);
}

// Must run before postLoanRows: its insert joins the goods table and would silently drop a line
// whose goods are missing.
void refuseMissingLoanGoods(const QString& docNo) {
  refuseMissingGoods(
      u"select s.g_sn from jxc_khjhsp s left join jxc_goods g on g.g_sn = s.g_sn "
      "where s.gl_djh = :n and g.g_sn is null order by s.id limit 1"_s,
      docNo);
}

// The ledger rows of the document's lines, then the stock, goods, month row and loan line each
// row moves, and one cost walk per goods.
void postLoanRows(const PostingHeader& h, const LoanMovement& m) {
  // Read before the insert, so that the loop below handles the new rows only, even if the ledger
  // already holds rows under this number.
  const qint64 before = lastLedgerId();
  QVariantMap p = ledgerRowParams(h, todayText());
  p.insert(u"flag"_s, m.flag);
  p.insert(u"fdmc"_s, m.fdmc);
  // The two column names are put in as text because a bound parameter can't name a column; they
  // come from the LoanMovement constants.
  run(u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, g_name, g_jm, dw_name, gg_name, color_name, "
      "gl_dj, gl_sl, gl_zje, gl_lr, gl_dzl, u_name, a_name, ck_sn, ck_name, ghs_sn, ghs_name, gl_sysl, gl_fdmc, "
      "gl_dqkc, gl_kc, gl_pjjj, gl_kczje, gl_checker, gl_chkrq, gl_sqsl, gl_sqje, gl_note, gl_tax, gl_taxdj, "
      "gl_taxje, gl_je, gl_lsj, id2) "
      "select :flag, :n, :rq, s.g_sn, g.g_name, g.g_jm, g.dw_name, g.gg_name, g.color_name, s.jh_dj, s.%1, s.jh_zje, "
      "0, 1, :uname, s.a_name, :ck, :ckname, :kh, :khname, s.%2, :fdmc, 0, 0, s.jh_dj, 0, :checker, :today, 0, 0, '', "
      "0, s.jh_dj, 0, s.jh_zje, 0, s.id2 from jxc_khjhsp s join jxc_goods g on g.g_sn = s.g_sn "
      "where s.gl_djh = :n order by s.id"_s.arg(m.qtyColumn, m.sysColumn),
      p);
  CostWalkPlan walks;
  const QString month = h.date.left(7);
  StockMoves moves;
  for (const Row& r : rows(u"select g_sn, gl_sl, gl_dj, gl_zje, gl_sysl, id2 from jxc_goodslist "
                           "where id > :before and gl_djh = :n order by id"_s,
                           {{u"n"_s, h.docNo}, {u"before"_s, before}})) {
    const QString goods = text(r[0]);
    // A loan line of 3 worth 60 gives -3 and -60 here, and a return of the same gives 3 and 60.
    const double qty = m.direction * num(r[1]), amount = m.direction * num(r[3]);
    if (!m.lineUpdate.isEmpty())
      run(m.lineUpdate, {{u"q"_s, num(r[1])}, {u"r"_s, num(r[4])}, {u"k"_s, r[5].toLongLong()}});
    addToGoods(goods, qty);
    // Physical and book stock move together and the sold quantity stays 0. The line's price serves
    // as cost if the warehouse has no row for the goods yet.
    moves.add(h.warehouseSn, goods, qty, qty, 0, num(r[2]));
    // A month without its row keeps none: the month rows are made by the stock snapshot.
    addToMonthRow(h.warehouseSn, month, qty, amount);
    walks.add(goods, h.warehouseSn, h.date);
  }
  // The moves are only collected in the loop, so they have to be written before the cost walks
  // start.
  moves.send();
  walks.run();
}

// The rent of the return's lines, one audited income row per account whose rent is not 0.
void bookRentIncome(const PostingHeader& h) {
  // Lines of 10 and 5 on one account become one row of 15. Ordering by the smallest id keeps the
  // accounts in the order the lines name them.
  for (const Row& r : rows(u"select jh_kmmc, sum(jh_zzj) from jxc_khjhsp where gl_djh = :n and jh_zzj <> 0 "
                           "group by jh_kmmc order by min(id)"_s,
                           {{u"n"_s, h.docNo}})) {
    // The query drops single lines without rent, but the sum of an account can still come to
    // nothing, for instance 5 and -5.
    if (isZeroMoney(num(r[1]))) continue;
    run(u"insert into jxc_yyfy (gl_djh, fy_rq, fy_lx, fy_je, u_sn, fy_note, a_name, fy_sc, fy_flag, de_sn, fy_kmmc, "
        "fy_chk) values (:n, :rq, '收入', :je, :usn, :note, :aname, '收入', '2', '100001', :account, '1')"_s,
        {{u"n"_s, h.docNo},
         {u"rq"_s, h.date},
         {u"je"_s, num(r[1])},
         {u"usn"_s, h.handlerSn},
         {u"note"_s, u"还货单"_s + h.docNo + u"产生的借货收入"_s},
         {u"aname"_s, curOperatorName},
         {u"account"_s, text(r[0])}});
  }
}

// The header is written as audited at once, with the operator as checker and the document date as
// audit date, so a return has no pending state. It has to exist before readLoanHeader is called
// for the number.
void insertReturnHeader(const QString& number, const QString& customerSn, const QString& warehouseSn,
                        const QString& date, const QString& handlerSn, const QString& note) {
  run(u"insert into jxc_khjh (gl_djh, kh_sn, ck_sn, jh_rq, u_sn, jh_flag, jh_note, a_name, jh_status, jh_checker, "
      "jh_chkrq) values (:n, :kh, :ck, :rq, :u, 'hh', :note, :op, 1, :op, :rq)"_s,
      {{u"n"_s, number},
       {u"kh"_s, customerSn},
       {u"ck"_s, warehouseSn},
       {u"rq"_s, date},
       {u"u"_s, handlerSn},
       {u"note"_s, note},
       {u"op"_s, curOperatorName}});
}

// One half of a conversion as both halves record it.
struct ConversionHalf {
  QString number;
  QString customer;
  QString date;
  QString goods;
  double quantity = 0;

  // The document number is left out, as the halves have different ones. The small tolerance
  // absorbs floating-point noise: 3 and 3.0000001 match, 3 and 3.01 do not.
  bool matches(const ConversionHalf& other) const {
    return customer == other.customer && date == other.date && goods == other.goods &&
           std::abs(quantity - other.quantity) < 0.0000005;
  }
};

// Keeps the first row of each document. Only the last number is compared, so the statement must
// deliver the rows of one document next to each other.
QList<ConversionHalf> readHalves(const QString& sql, const QString& loanNo) {
  QList<ConversionHalf> halves;
  for (const Row& r : rows(sql, {{u"loan"_s, loanNo}})) {
    if (!halves.isEmpty() && halves.last().number == text(r[0])) continue;
    halves.append({text(r[0]), text(r[1]), text(r[2]), text(r[3]), num(r[4])});
  }
  return halves;
}

// The conversions of the loan as (sale, return) pairs, in the order they were made.
QList<std::pair<QString, QString>> conversionPairs(const QString& loanNo) {
  // The sale names the loan in its header, the return in its line, hence the two different joins.
  // Dates are cut to ten characters so that a time part can't prevent a match.
  const QList<ConversionHalf> sales = readHalves(
      u"select h.gl_djh, h.kh_sn, substr(h.ls_xsrq, 1, 10), l.g_sn, l.ls_sl from jxc_lsxsd h join jxc_lsxssp l on "
      "l.gl_djh = h.gl_djh where h.gl_djh2 = :loan order by h.id, l.id"_s,
      loanNo);
  QList<ConversionHalf> returns = readHalves(
      u"select r.gl_djh, h.kh_sn, substr(h.jh_rq, 1, 10), r.g_sn, r.jh_xssl from jxc_khjhsp r join jxc_khjh h on "
      "h.gl_djh = r.gl_djh and h.jh_flag = 'hh' where r.gl_djh2 = :loan and r.jh_flag = '销售' order by r.id"_s,
      loanNo);
  QList<std::pair<QString, QString>> pairs;
  for (const ConversionHalf& sale : sales) {
    for (qsizetype i = 0; i < returns.size(); ++i) {
      // Each return is used once. If two lines of a loan with the same goods and quantity are
      // converted on one day, the first sale takes the first return and the second sale the
      // second.
      if (!returns[i].matches(sale)) continue;
      pairs.append({sale.number, returns[i].number});
      // Removing shifts the later indexes, so the loop has to end right after it.
      returns.removeAt(i);
      break;
    }
  }
  return pairs;
}

}  // namespace

// Empty unless the sale is audited and its header names a loan number beginning with JH, or when
// no return matches. All pairs of the loan are worked out, because equal conversions can be told
// apart only by their order.
QString conversionReturnOf(const QString& saleNo) {
  const QString loanNo = text(
      value(u"select gl_djh2 from jxc_lsxsd where gl_djh = :n and ls_status = 1 and gl_djh2 like 'JH%' limit 1"_s,
            {{u"n"_s, saleNo}}));
  if (loanNo.isEmpty()) return {};
  for (const auto& [sale, loanReturn] : conversionPairs(loanNo))
    if (sale == saleNo) return loanReturn;
  return {};
}

// The reverse lookup. It starts from the return's line, where the flag 销售 tells a conversion from
// an ordinary return; for the latter the result is empty.
QString conversionSaleOf(const QString& returnNo) {
  const QString loanNo = text(
      value(u"select r.gl_djh2 from jxc_khjhsp r join jxc_khjh h on h.gl_djh = r.gl_djh and h.jh_flag = 'hh' "
            "where r.gl_djh = :n and r.jh_flag = '销售' limit 1"_s,
            {{u"n"_s, returnNo}}));
  if (loanNo.isEmpty()) return {};
  for (const auto& [sale, loanReturn] : conversionPairs(loanNo))
    if (loanReturn == returnNo) return sale;
  return {};
}

void postCustomerLoan(const QString& docNo) {
  qdb::Transaction tx(db());
  const PostingHeader h = readLoanHeader(docNo);
  refuseMissingLoanGoods(docNo);
  // Shortage is tested only while csKc is off, and before the first write.
  if (!strToBool(csKc)) {
    const QString shortage = stockShortageMessage(docNo, h.warehouseSn, u"JH"_s);
    if (!shortage.isEmpty()) throw PostingRefused(shortage);
  }
  // Links each line to itself. postLoanRows copies id2 into the ledger, so this has to come first.
  run(u"update jxc_khjhsp set id2 = id where gl_djh = :n"_s, {{u"n"_s, docNo}});
  postLoanRows(h, kLent);
  beforeCommit(docNo);
  tx.commit();
}

QString saveLoanReturn(const LoanReturn& request) {
  qdb::Transaction tx(db());
  const QVariantMap op{{u"op"_s, curOperatorName}};
  // The operator's name is the key of the draft lines, so an operator has one draft return at a
  // time.
  if (!value(u"select 1 from jxc_khjhsptmp where a_name = :op limit 1"_s, op).isValid())
    throw PostingRefused(u"单据表中没有数据，不能保存！"_s);
  // Read again here: another workstation may have returned, sold or un-audited meanwhile.
  const Row held = firstRow(
      u"select t.g_sn, l.id is null, ifnull(h.jh_status, 0), ifnull(l.jh_sl, 0) - ifnull(l.jh_hhsl, 0) - "
      "ifnull(l.jh_xssl, 0) - t.jh_hhsl from jxc_khjhsptmp t left join jxc_khjhsp l on l.id = t.id2 "
      "left join jxc_khjh h on h.gl_djh = l.gl_djh and h.jh_flag = 'jh' where t.a_name = :op and "
      "(l.id is null or ifnull(h.jh_status, 0) <> 1 or ifnull(l.jh_sl, 0) - ifnull(l.jh_hhsl, 0) - "
      "ifnull(l.jh_xssl, 0) < t.jh_hhsl - 0.0000005 or ifnull(t.jh_hhsl, 0) <= 0) order by t.id limit 1"_s,
      op);
  // The query yields the first draft line that can't be returned: its loan line is gone, the loan
  // is not audited, the quantity is not above 0, or it exceeds what is still out. With 10 lent and
  // 4 returned, 6 passes and 7 is refused.
  if (!held.isEmpty())
    throw PostingRefused(u"商品“"_s + text(held[0]) + u"”的借货已经还货、销售或取消审核，"_s + u"\r\n\r\n"_s +
                         u"还货数量不能超过未还数量，请重新还货！"_s);
  const QString number = nextDocNoForDate(u"jxc_khjhsp"_s, u"gl_djh"_s, u"HH"_s, request.date);
  insertReturnHeader(number, request.customerSn, request.warehouseSn, request.date, request.handlerSn,
                     safeName(request.note.trimmed()));
  // The rent jh_zzj is also stored as the return line's own jh_yj2. The loan line's jh_yj2 rises
  // separately, through the update in kReturned.
  run(u"insert into jxc_khjhsp (gl_djh, a_name, jh_xssl, jh_yj2, jh_sl, g_sn, jh_flag, jh_dj, jh_zje, jh_hhsl, "
      "gl_djh2, jh_sl2, jh_yj, jh_zj, jh_ts, jh_zzj, jh_thyj, jh_kmmc, id2) "
      "select :n, :op, 0, jh_zzj, jh_sl, g_sn, jh_flag, jh_dj, jh_zje, jh_hhsl, gl_djh2, jh_sl2, jh_yj, jh_zj, jh_ts, "
      "jh_zzj, jh_thyj, jh_kmmc, id2 from jxc_khjhsptmp where a_name = :op order by id"_s,
      {{u"n"_s, number}, {u"op"_s, curOperatorName}});
  // Read back from the rows just inserted, which adds the names of the parties. A refusal from
  // here on is thrown before the commit.
  const PostingHeader h = readLoanHeader(number);
  refuseMissingLoanGoods(number);
  // The goods come back into a warehouse a pending count may hold.
  refuseStocktakeHold(number, request.date);
  postLoanRows(h, kReturned);
  bookRentIncome(h);
  // The draft goes in the same transaction as the return it became, so the lines can't be saved
  // twice.
  run(u"delete from jxc_khjhsptmp where a_name = :op"_s, op);
  writeLog(u"增加还货单"_s + number + u"，共1种商品"_s);
  beforeCommit(number);
  tx.commit();
  return number;
}

ConversionNumbers convertLoanLine(const LoanConversion& c) {
  qdb::Transaction tx(db());
  const Row line = firstRow(
      u"select l.g_sn, l.jh_dj, l.jh_sl, ifnull(l.jh_hhsl, 0), ifnull(l.jh_xssl, 0), ifnull(l.jh_yj, 0) - "
      "ifnull(l.jh_yj2, 0), l.jh_zj, h.gl_djh, h.kh_sn, h.ck_sn, ifnull(h.jh_status, 0) from jxc_khjhsp l "
      "left join jxc_khjh h on h.gl_djh = l.gl_djh and h.jh_flag = 'jh' where l.id = :id"_s,
      {{u"id"_s, c.loanLineId}});
  // The header join accepts loans only and a missing header counts as status 0, so a deleted loan
  // and an un-audited one are both refused here.
  if (line.isEmpty() || integer(line[10]) != 1) throw PostingRefused(u"该借货单已经取消审核或删除，不能销售！"_s);
  const double lent = num(line[2]), returned = num(line[3]), sold = num(line[4]);
  // Also stops a second conversion: with 10 lent and 4 returned, the first sets jh_xssl to 6, and
  // 4 + 6 reaches 10.
  if (returned + sold >= lent) throw PostingRefused(u"该商品已经还货结束，不能销售！"_s);
  const double q = lent - returned;
  // Compares with the quantity the caller passed, at the quantity decimals, so a return booked in
  // the meantime is noticed.
  if (!qnum::sameAt(q, c.quantity, qtyDecimals)) throw PostingRefused(u"该商品的未还数量已经改变，请重新打开！"_s);
  const QString goods = text(line[0]), loanNo = text(line[7]), customer = text(line[8]), warehouse = text(line[9]);
  // The loan price values both halves: with 20 and a quantity of 6, the goods come back at 120 and
  // the sale line carries 120 as its cost.
  const double v = num(line[1]);

  const QString returnNo = nextDocNo(u"jxc_khjhsp"_s, u"gl_djh"_s, u"HH"_s);
  insertReturnHeader(returnNo, customer, warehouse, c.date, c.handlerSn,
                     safeName(c.note.trimmed()) + u"还货：借货转销售"_s);
  // The quantity goes into jh_xssl while jh_hhsl stays 0, as kSold reads the former. The flag 销售
  // and the loan number are what the pairing searches for, and the deducted deposit is stored as
  // rent in jh_zzj for bookRentIncome.
  run(u"insert into jxc_khjhsp (gl_djh, g_sn, jh_dj, jh_zje, jh_sl, jh_hhsl, jh_sl2, jh_xssl, gl_djh2, jh_flag, "
      "a_name, jh_kmmc, id2, jh_yj, jh_yj2, jh_ts, jh_zj, jh_zzj, jh_thyj) values (:n, :g, :v, :zje, :lent, 0, :q, :q, "
      ":loan, '销售', :op, :account, :id, :remaining, :deducted, :days, :rent, :deducted, 0)"_s,
      {{u"n"_s, returnNo},
       {u"g"_s, goods},
       {u"v"_s, v},
       {u"zje"_s, v * q},
       {u"lent"_s, lent},
       {u"q"_s, q},
       {u"loan"_s, loanNo},
       {u"op"_s, curOperatorName},
       {u"account"_s, c.account},
       {u"id"_s, c.loanLineId},
       {u"remaining"_s, num(line[5])},
       {u"deducted"_s, c.deductedDeposit},
       {u"days"_s, c.days},
       {u"rent"_s, num(line[6])}});
  const PostingHeader h = readLoanHeader(returnNo);
  refuseMissingLoanGoods(returnNo);
  bookRentIncome(h);
  // The rent deducted raises the deposit used.
  run(u"update jxc_khjhsp set jh_yj2 = ifnull(jh_yj2, 0) + :deducted where id = :id"_s,
      {{u"deducted"_s, c.deductedDeposit}, {u"id"_s, c.loanLineId}});
  // kSold sets the sold quantity but leaves jh_yj2 alone, hence the separate update above. The
  // goods are back in the warehouse before the sale below is posted.
  postLoanRows(h, kSold);
  writeLog(u"增加还货单"_s + returnNo + u"，共1种商品"_s);

  const QString saleNo = freeSaleNumber(c.date);
  const double due = q * c.unitPrice;
  // ls_cksl takes the full quantity, so the line counts as completely issued.
  run(u"insert into jxc_lsxssp (gl_djh, g_sn, a_name, ls_dzl, ls_dj, ls_sl, ls_zje, ls_zhje, ls_je, t_zp, ls_tax, "
      "ls_taxdj, ls_taxje, ls_cksl, ls_lsj, ls_cbj, ls_zcb) values (:n, :g, :op, 1, :price, :q, :due, :due, :due, '', "
      "0, :price, 0, :q, :retail, :v, :cost)"_s,
      {{u"n"_s, saleNo},
       {u"g"_s, goods},
       {u"op"_s, curOperatorName},
       {u"price"_s, c.unitPrice},
       {u"q"_s, q},
       {u"due"_s, due},
       {u"retail"_s, c.retailPrice},
       {u"v"_s, v},
       {u"cost"_s, v * q}});
  // In mode 0 the amount paid becomes the amount due. For 6 at 30 with 170 paid, the header
  // records 170 due; in other modes it records 180 due and 170 paid.
  const bool byPaid = c.settleMode == 0;
  // Stored as audited and with the loan number in gl_djh2, the two things conversionReturnOf looks
  // for.
  run(u"insert into jxc_lsxsd (gl_djh, a_name, kh_sn, ck_sn, u_sn, ls_xsrq, ls_yfje, ls_sfje, ls_note, gl_djh2, "
      "ls_yhje, ls_th, ls_qk, ls_fpje, ls_yf, ls_bzf, ls_hkje, ls_fpno, ls_status, ls_checker, ls_chkrq, ls_jsfs, "
      "ls_kmmc) values (:n, :op, :kh, :ck, :u, :rq, :due, :paid, :note, :loan, 0, 0, 0, 0, 0, 0, 0, '', 1, :op, :rq, "
      ":mode, :account)"_s,
      {{u"n"_s, saleNo},
       {u"op"_s, curOperatorName},
       {u"kh"_s, customer},
       {u"ck"_s, warehouse},
       {u"u"_s, c.handlerSn},
       {u"rq"_s, c.date},
       {u"due"_s, byPaid ? c.paid : due},
       {u"paid"_s, c.paid},
       {u"note"_s, c.note.trimmed() + u"销售：借货转销售"_s},
       {u"loan"_s, loanNo},
       {u"mode"_s, c.settleMode},
       {u"account"_s, c.account}});
  // The lines still add up to the full price while the header holds the paid amount, so the
  // difference is handled before postSale runs.
  if (byPaid && !sameMoney(due, c.paid)) balanceSaleDiscount(saleNo, due, c.paid);
  postSale(saleNo);
  // Return and sale are committed together, so neither half of a conversion is stored alone.
  tx.commit();
  return {returnNo, saleNo};
}

}  // namespace posting
