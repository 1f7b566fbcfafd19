/*
 * Takes back goods of one till sale, from drawing a number to the posted documents. startReturn
 * draws the number, loadSaleLines copies in what the sale has left, setReturnQuantity and
 * deleteReturnLine trim it, and completeTillReturn checks, writes and posts. Until then the return
 * exists only as jxc_xsthsp rows told apart by number, cashier and window. Both loadSaleLines and
 * completeTillReturn may switch to another number, so callers must go on with the one returned.
 */
#include "till/tillreturn.h"

#include <QHash>
#include <cmath>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/numbering.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postsale.h"
#include "core/posting/returnablesale.h"
#include "core/sysparams.h"
#include "platform/db/field.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "till/membersettlement.h"
#include "till/tillstatements.h"
#include "till/tillstocktake.h"

using namespace Qt::StringLiterals;

namespace till {

namespace {

const QString kReturnPrefix = u"XT"_s;

// A till return is refunded at the till at once, like the back office's returns settled in cash.
constexpr int kTillReturnMode = 1;
constexpr int kReturnSettlement = 1;

// The return's own lines under its number: the cashier's in this till's return window.
QVariantMap cashiersLines(const QString& returnNo) {
  return {{u"n"_s, returnNo}, {u"a"_s, curOperatorName}, {u"win"_s, returnWindow().mark()}};
}

void deleteCashiersLines(const QString& returnNo) {
  execSql(u"delete from jxc_xsthsp where gl_djh = :n and a_name = :a and a_window = :win"_s, cashiersLines(returnNo));
}

// A number no customer return, till document or return lines hold.
QString freshReturnNo() {
  // Both tables count, since a number can have lines before it has a header. Comparing the texts
  // finds the later one as long as prefix and length are the same.
  const QString afterHeaders = nextDocNo(u"jxc_xsthd"_s, u"gl_djh"_s, kReturnPrefix);
  const QString afterLines = nextDocNo(u"jxc_xsthsp"_s, u"gl_djh"_s, kReturnPrefix);
  return std::max(afterHeaders, afterLines);
}

// A refund's amount as the return stores it: negative, and a plain 0 (not -0) for nothing.
double negated(double amount) { return qnum::exactlyZero(amount) ? 0 : -amount; }

// A quantity or amount above 0 at the precision amounts are stored with.
bool aboveZero(double v) { return qnum::roundHalfAway(v, 6) > 0; }

using posting::SaleLineLeft;
using posting::saleLinesLeft;

// The cashier's returned quantity of each sale line under the return number.
QHash<qint64, double> returnedByLine(const QString& returnNo) {
  // Several return lines of one sale line are summed into one figure. Lines whose id2 is null or 0
  // name no sale line and are left out.
  QHash<qint64, double> returned;
  for (const posting::Row& r : posting::rows(u"select id2, sum(th_sl) from jxc_xsthsp where gl_djh = :n and a_name = "
                                             u":a and a_window = :win and ifnull(id2, 0) <> 0 "
                                             "group by id2"_s,
                                             cashiersLines(returnNo)))
    returned.insert(r[0].toLongLong(), posting::num(r[1]));
  return returned;
}

// Whether the return takes back everything the sale has left.
bool takesBackAllLeft(const QString& returnNo, const QString& saleNo) {
  const QHash<qint64, double> returned = returnedByLine(returnNo);
  // Sold 5 with 2 taken back before leaves 3: returning 3 passes, returning 2 leaves 1 and gives
  // false. A sale line missing from the map counts as 0 returned.
  for (const SaleLineLeft& line : saleLinesLeft(saleNo, returnNo))
    if (aboveZero(line.left() - returned.value(line.id))) return false;
  return true;
}

// A return line beyond what is left of its sale line is refused, naming the goods.
void refuseBeyondWhatIsLeft(const QString& returnNo, const QString& saleNo) {
  posting::refuseBeyondWhatIsLeft(returnedByLine(returnNo), saleNo, returnNo);
}

// Refunds are worked in millionths, the precision amounts are stored with, so a total held as
// 10.560000000001 is not raised by a step. The step of the till's payment decimals in
// millionths: "0" a whole unit, empty counts as 2.
constexpr int kStoredDecimals = 6;
qint64 micros(double amount) { return std::llround(amount * 1e6); }
qint64 decimalStep(const QString& decimals) {
  // "2" gives a step of 10000, "0" gives 1000000, and "8" is clamped to 6 and gives 1. Text that
  // is no number reads as 0, thus whole units.
  const int places = std::clamp(decimals.trimmed().isEmpty() ? 2 : decimals.trimmed().toInt(), 0, kStoredDecimals);
  return static_cast<qint64>(std::pow(10, kStoredDecimals - places));
}

// The amount cut (never raised) to the till's payment decimals.
double cutToDecimals(double amount, const QString& decimals) {
  // Integer division drops what is below a step: 9.666667 with "2" holds 966 whole steps of 10000
  // and comes back as 9.66.
  const qint64 step = decimalStep(decimals);
  return static_cast<double>(micros(amount) / step * step) / 1e6;
}

bool savedAlready(const QString& returnNo) {
  return !queryValue(
              u"select 1 from jxc_xsthd where gl_djh = :n union all select 1 from jxc_posxsd where gl_djh = :n "
              "limit 1"_s,
              {{u"n"_s, returnNo}})
              .isEmpty();
}

}  // namespace

const LineWindow& returnWindow() {
  static const LineWindow window;
  return window;
}

// Drawing a number does not hold it against other tills, which is why loadSaleLines and
// completeTillReturn look again. Clearing the cashier's lines keeps an unfinished earlier return
// from mixing into this one.
QString startReturn() {
  const QString drawn = nextDocNo(u"jxc_xsthd"_s, u"gl_djh"_s, kReturnPrefix);
  qdb::Transaction t(F_DataModule->ADOConn);
  // Another till or the back office may be preparing a return of the cashier's under the
  // number: it keeps it. Another cashier's lines there are left when the sale's lines come.
  const QString returnNo = takeUpLeftLines(u"jxc_xsthsp"_s, u"gl_djh"_s, drawn, returnWindow()) ? drawn
                                                                                                : freshReturnNo();
  deleteCashiersLines(returnNo);
  t.commit();
  return returnNo;
}

bool hasReturnLines(const QString& returnNo) {
  return !queryValue(u"select 1 from jxc_xsthsp where gl_djh = :n and a_name = :a and a_window = :win limit 1"_s,
                     cashiersLines(returnNo))
              .isEmpty();
}

std::optional<ReturnedSale> findReturnableSale(const QString& saleNo) {
  openSelect(
      u"select d.gl_djh, ifnull(d.u_sn, '') as u_sn, ifnull(d.ck_sn, '') as ck_sn, ifnull(d.kh_sn, '') as kh_sn, "
      "ifnull(d.hy_sn, '') as hy_sn, ifnull(h.hy_bh, '') as hy_bh, ifnull(d.pos_xsrq, '') as pos_xsrq "
      "from jxc_posxsd d left join jxc_hyxx h on h.hy_sn = d.hy_sn and ifnull(d.hy_sn, '') <> '' "
      "where d.gl_djh = :n and ifnull(d.pos_note, '') <> 'gd' order by d.id limit 1"_s,
      {{u"n"_s, saleNo}});
  // QuerySelect belongs to the shared data module, so the fields are copied out before it is
  // closed, and it is closed whether or not a sale was found.
  qdb::Query& q = F_DataModule->QuerySelect;
  std::optional<ReturnedSale> sale;
  if (!q.eof())
    sale = ReturnedSale{.saleNo = q.field("gl_djh").asText(),
                        .salespersonSn = q.field("u_sn").asText(),
                        .warehouseSn = q.field("ck_sn").asText(),
                        .customerSn = q.field("kh_sn").asText(),
                        .memberSn = q.field("hy_sn").asText(),
                        .cardNo = q.field("hy_bh").asText(),
                        .saleDate = q.field("pos_xsrq").asText()};
  q.close();
  return sale;
}

bool returnedWhole(const QString& saleNo) {
  // Keeps a sale without lines, or with nothing taken back yet, from counting as returned whole
  // just because no line has anything left.
  bool anyBack = false;
  for (const SaleLineLeft& line : saleLinesLeft(saleNo, u""_s)) {
    if (aboveZero(line.left())) return false;
    anyBack = anyBack || !qnum::exactlyZero(line.back);
  }
  return anyBack;
}

QString loadSaleLines(const QString& returnNo, const QString& saleNo) {
  qdb::Transaction t(F_DataModule->ADOConn);
  const QString number = takeDocNo(u"jxc_xsthsp"_s, u"gl_djh"_s, returnNo, returnWindow())
                             ? returnNo
                             : nextDocNo(u"jxc_xsthsp"_s, u"gl_djh"_s, kReturnPrefix);
  // The cashier's lines under the number go first, so loading again, or loading another sale,
  // replaces the earlier choice instead of adding to it.
  deleteCashiersLines(number);
  // A line partly taken back before comes with what is left of it, its amounts in proportion; a
  // line without a quantity (the sale's price difference) comes with the first return only.
  const auto leftOf = posting::leftOfSaleLine;
  // The fragments from posting use the placeholders :s and :r, so both must stay bound below. s.id
  // goes into id2, the link by which later returns find what is left. th_zhje receives the
  // quantity sold, not an amount. Inserting by s.id makes the new ids, by which returnLinesSql
  // sorts, follow the sale's order.
  const QString takenBack = posting::takenBackOfSaleLines(u":s"_s, u":r"_s);
  execSql(
      u"insert into jxc_xsthsp (gl_djh, g_sn, th_dj, th_sl, th_zje, th_dzl, th_zhje, a_name, a_window, th_je, th_tax, "
      "th_taxdj, th_taxje, th_lsj, th_cbj, th_zcb, id2) select :r, s.g_sn, s.ls_dj, "_s +
          posting::quantityLeftOfSaleLine() + u", "_s + leftOf(u"ls_zje"_s) + u", s.ls_dzl, s.ls_sl, :a, :win, "_s +
          leftOf(u"ls_je"_s) + u", s.ls_tax, s.ls_taxdj, "_s + leftOf(u"ls_taxje"_s) + u", s.ls_lsj, s.ls_cbj, "_s +
          posting::costLeftOfSaleLine() + u", s.id from jxc_lsxssp s left join ("_s + takenBack +
          u") b on b.line = s.id where s.gl_djh = :s and "_s + posting::saleLineHasLeft(takenBack) +
          u" order by s.id"_s,
      {{u"r"_s, number}, {u"a"_s, curOperatorName}, {u"win"_s, returnWindow().mark()}, {u"s"_s, saleNo}});
  t.commit();
  return number;
}

void setReturnQuantity(qint64 lineId, double quantity) {
  qdb::Transaction t(F_DataModule->ADOConn);
  // Amounts are worked anew from price, discount and quantity, replacing the share loaded from the
  // sale: 10 at 0.9 for 2 gives 18. Nothing here compares the quantity with what is left;
  // completeTillReturn refuses an excess.
  execSql(
      u"update jxc_xsthsp set th_sl = :q, th_zje = th_dj * th_dzl * :q, th_je = th_dj * th_dzl * :q, "
      "th_zcb = th_cbj * :q where id = :id"_s,
      {{u"q"_s, quantity}, {u"id"_s, lineId}});
  t.commit();
}

void deleteReturnLine(qint64 lineId) {
  qdb::Transaction t(F_DataModule->ADOConn);
  execSql(u"delete from jxc_xsthsp where id = :id"_s, {{u"id"_s, lineId}});
  t.commit();
}

void abandonReturn(const QString& returnNo) {
  qdb::Transaction t(F_DataModule->ADOConn);
  deleteCashiersLines(returnNo);
  t.commit();
}

double returnTotal(const QString& returnNo) {
  return queryValue(
             u"select ifnull(sum(th_zje), 0) from jxc_xsthsp where gl_djh = :n and a_name = :a and a_window = :win"_s,
             cashiersLines(returnNo))
      .toDouble();
}

double refundOfTotal(double total, const QString& decimals) {
  const qint64 micro = micros(total);
  const qint64 step = decimalStep(decimals);
  // Cut to whole steps, then raised by one if anything was lost: 10.561 with "2" becomes 10.57,
  // with "0" 11, while 10.56 with "2" stays. A negative total needs no step, as the division
  // already cuts it towards zero.
  qint64 cut = micro / step * step;
  if (cut < micro) cut += step;
  return static_cast<double>(cut) / 1e6;
}

double refundOfReturn(const QString& returnNo, const QString& saleNo, const QString& decimals) {
  const double total = returnTotal(returnNo);
  const double raised = refundOfTotal(total, decimals);
  if (!aboveZero(total)) return raised;
  const QVariantMap sale{{u"s"_s, saleNo}, {u"r"_s, returnNo}};
  const double charged = posting::num(posting::value(
      u"select pos_sfje from jxc_posxsd where gl_djh = :s and ifnull(pos_note, '') <> 'gd' order by id limit 1"_s,
      sale));
  // Refunds are stored negative, so the sign is turned here. Testing headers with exists counts
  // each refund once, however many of its lines belong to the sale.
  const double refundedBefore = posting::num(posting::value(
      u"select sum(0 - h.th_sfje) from jxc_xsthd h where h.gl_djh <> :r and exists (select 1 from jxc_xsthsp t "
      "where t.gl_djh = h.gl_djh and t.id2 in (select l.id from jxc_lsxssp l where l.gl_djh = :s))"_s,
      sale));
  // A sale already refunded in full gives a cap of 0, not a negative one; the rounding clears the
  // noise of the subtraction.
  double cap = std::max(qnum::roundHalfAway(charged - refundedBefore, 6), 0.0);
  // With 29 charged for lines of 30 and two decimals, a return of 10 gets 29 * 10 / 30, cut to
  // 9.66. After two such returns the third takes back everything left, skips the share and gets
  // the remaining 9.68, so the cuts do not add up to a loss.
  if (!takesBackAllLeft(returnNo, saleNo)) {
    const double linesTotal = posting::num(
        posting::value(u"select sum(ls_zje) from jxc_lsxssp where gl_djh = :s"_s, sale));
    if (aboveZero(linesTotal)) cap = std::min(cap, cutToDecimals(charged * total / linesTotal, decimals));
  }
  return std::min(raised, cap);
}

QString completeTillReturn(const TillRefund& r) {
  // One reading of the clock serves both texts, so the two documents cannot fall on different days
  // around midnight.
  const QDateTime now = qos::Clock::now();
  const QString stamp = now.toString(u"yyyy-MM-dd HH:mm:ss"_s);
  const QString today = now.date().toString(u"yyyy-MM-dd"_s);

  qdb::Transaction t(F_DataModule->ADOConn);
  QString returnNo = r.returnNo;
  // The posting takes every line of the number: another window's or cashier's lines there
  // would be posted with this return's.
  if (savedAlready(returnNo) || othersLinesUnder(u"jxc_xsthsp"_s, u"gl_djh"_s, returnNo, returnWindow())) {
    // Only this window's lines move, so every later step must use returnNo, not r.returnNo.
    returnNo = freshReturnNo();
    QVariantMap moved = cashiersLines(r.returnNo);
    moved.insert(u"new"_s, returnNo);
    execSql(u"update jxc_xsthsp set gl_djh = :new where gl_djh = :n and a_name = :a and a_window = :win"_s, moved);
  }
  // The limits are checked again inside the transaction, as another return may have been saved
  // since the lines were loaded, and after the move, because they read the lines under the final
  // number.
  refuseBeyondWhatIsLeft(returnNo, r.sale.saleNo);
  if (const double most = refundOfReturn(returnNo, r.sale.saleNo, csPosfkws); aboveZero(r.refund - most))
    throw PostingRefused(u"该销售单最多还能退款"_s + qdb::Field::numberText(most) + u"元，不能退货！"_s);
  const QVariantMap lines = cashiersLines(returnNo);
  // Return lines hold positive quantities, the till's document negative ones: 2 pieces for 18
  // become -2 and -18, while unit prices, discount and unit cost keep their sign.
  execSql(
      u"insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_sl, pos_zje, pos_dzl, pos_zhje, a_name, pos_cbj, pos_zcb, "
      "pos_lsj, t_zp) select gl_djh, g_sn, th_dj, 0 - th_sl, 0 - th_zje, th_dzl, 0 - th_zje, a_name, th_cbj, "
      "0 - th_zcb, th_lsj, '' from jxc_xsthsp where gl_djh = :n and a_name = :a and a_window = :win order by id"_s,
      lines);
  const double discounts =
      queryValue(
          u"select ifnull(sum(th_dj * th_sl - th_zje), 0) from jxc_xsthsp where gl_djh = :n and a_name = :a and a_window = :win"_s,
          lines)
          .toDouble();
  // Each means of payment goes in negated, but the change keeps its sign. pos_czk is 0, as
  // TillRefund carries no stored value.
  execSql(
      u"insert into jxc_posxsd (gl_djh, hy_sn, kh_sn, ck_sn, u_sn, pos_xsrq, pos_yfje, pos_sfje, pos_mlje, pos_yhje, "
      "pos_yhzkje, a_name, pos_note, pos_zffs, pos_xj, pos_yhk, pos_djq, pos_wxje, pos_zfbje, pos_czk, pos_zlje, "
      "pos_zjf, pos_bcjf, pos_jfye) values (:n, :m, :kh, :ck, :u, :rq, :due, :due, 0, 0, :yhzk, :a, :note, :mode, "
      ":xj, :yhk, :djq, :wx, :zfb, 0, :zl, 0, 0, 0)"_s,
      {{u"n"_s, returnNo},
       {u"m"_s, r.sale.memberSn},
       {u"kh"_s, r.sale.customerSn},
       {u"ck"_s, r.sale.warehouseSn},
       {u"u"_s, r.sale.salespersonSn},
       {u"rq"_s, stamp},
       {u"due"_s, negated(r.refund)},
       {u"yhzk"_s, negated(discounts)},
       {u"a"_s, curOperatorName},
       {u"note"_s, r.note.trimmed()},
       {u"mode"_s, kTillReturnMode},
       {u"xj"_s, negated(r.cash)},
       {u"yhk"_s, negated(r.bankCard)},
       {u"djq"_s, negated(r.voucher)},
       {u"wx"_s, negated(r.wechat)},
       {u"zfb"_s, negated(r.alipay)},
       {u"zl"_s, r.change}});
  // th_status 1 with checker and date filled in puts the return on file as already audited. Its
  // negative th_sfje is what refundOfReturn counts as refunded before at the sale's next return.
  execSql(
      u"insert into jxc_xsthd (gl_djh, hy_sn, kh_sn, ck_sn, u_sn, th_xsrq, th_yfje, th_sfje, th_fpje, th_note, a_name, "
      "th_status, th_checker, th_chkrq, th_fpno, th_jsfs, th_hkje, th_kmmc, th_qk) values (:n, :m, :kh, :ck, :u, "
      ":today, :due, :due, :due, '', :a, 1, :a, :today, '', :jsfs, 0, :km, 1)"_s,
      {{u"n"_s, returnNo},
       {u"m"_s, r.sale.memberSn},
       {u"kh"_s, r.sale.customerSn},
       {u"ck"_s, r.sale.warehouseSn},
       {u"u"_s, r.sale.salespersonSn},
       {u"today"_s, today},
       {u"due"_s, negated(r.refund)},
       {u"a"_s, curOperatorName},
       {u"jsfs"_s, kReturnSettlement},
       {u"km"_s, u"现金"_s}});
  if (!r.sale.memberSn.isEmpty()) {
    // The settlement has already run when the shortfall is judged. Throwing leaves the transaction
    // uncommitted, so the documents and any change of number are undone with it, and the same
    // refund can be handed in again with memberShortfallAccepted set.
    const QString shortfall = settleMemberPos(returnNo, r.sale.memberSn, SettledDocument::Return);
    if (!shortfall.isEmpty() && !r.memberShortfallAccepted) throw MemberShortfall(shortfall);
  }
  refuseCountedGoods(returnNo, today, TillMove::Return);
  // Posting comes before the mark, since the update below reaches only ledger rows that already
  // exist under the number.
  postSaleReturn(returnNo);
  // The till's statistics know their movements by this mark.
  execSql(u"update jxc_goodslist set gl_fdmc = '99' where gl_djh = :n"_s, {{u"n"_s, returnNo}});
  t.commit();
  return returnNo;
}

QString returnLinesSql() {
  // The goods' texts are upper-cased for the comparison, so :t should come in upper case with its
  // wildcards in it.
  return u"select s.id, s.g_sn, ifnull(g.g_name, '') as g_name, ifnull(g.dw_name, '') as dw_name, "
         "ifnull(g.gg_name, '') as gg_name, s.th_dj, s.th_zhje, s.th_sl, s.th_zje, s.t_scrq "
         "from jxc_xsthsp s left join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :n and s.a_name = :a and "
         "s.a_window = :win and "
         "(upper(ifnull(g.g_jm, '')) like :t escape '\\' or upper(ifnull(g.g_name, '')) like :t escape '\\' or "
         "upper(s.g_sn) like :t escape '\\' or upper(ifnull(g.gg_name, '')) like :t escape '\\') order by s.id"_s;
}

QString salePickerSql(bool boundToWarehouses) {
  // The warehouse test puts a comma only in front of ck_asn, so each operator listed there must be
  // followed by one: "3,12," matches 12 but not 2. :op stands in the statement only with
  // boundToWarehouses.
  return u"select d.id, d.gl_djh, d.pos_xsrq, ifnull(h.hy_bh, '') as hy_bh, ifnull(h.hy_name, '') as hy_name, "
         "d.pos_yfje, d.pos_xj, d.pos_czk, d.pos_yhk, d.pos_djq, d.pos_mlje, d.pos_yhje, d.pos_wxje, d.pos_zfbje, "
         "d.pos_zlje, u.u_name, c.ck_name, d.a_name, d.pos_note from jxc_posxsd d "
         "join jxc_user u on u.u_sn = d.u_sn join jxc_ckxx c on c.ck_sn = d.ck_sn "
         "left join jxc_hyxx h on h.hy_sn = d.hy_sn and ifnull(d.hy_sn, '') <> '' "
         "where d.pos_xsrq >= :d1 and d.pos_xsrq <= :d2 || ' 23:59:59' and (d.gl_djh like :t escape '\\' or "
         "ifnull(h.hy_name, '') like :t escape '\\' or ifnull(h.hy_bh, '') like :t escape '\\' or "
         "ifnull(d.hy_sn, '') like :t escape '\\') "_s +
         (boundToWarehouses ? u"and instr(',' || ifnull(c.ck_asn, ''), ',' || :op || ',') > 0 "_s : QString()) +
         u"order by d.gl_djh desc"_s;
}

QString salePickerLinesSql() {
  // The left join keeps lines whose goods have no row in jxc_goods, with empty texts for them.
  return u"select s.id, s.g_sn, ifnull(g.g_name, '') || ifnull(s.t_zp, '') as g_name, ifnull(g.dw_name, '') as "
         "dw_name, ifnull(g.gg_name, '') as gg_name, ifnull(g.color_name, '') as color_name, s.pos_dj, s.pos_sl, "
         "s.pos_zje from jxc_posxssp s left join jxc_goods g on g.g_sn = s.g_sn where s.gl_djh = :n order by s.id"_s;
}

}  // namespace till
