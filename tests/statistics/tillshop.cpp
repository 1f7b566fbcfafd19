/*
 * Adds a till to the statistics shop: cashiers, staff, a member and the tickets they rang up. A
 * finished ticket is written twice, first into the till's own tables and then as an audited sale
 * or customer return that is posted; a suspended one stays in the till's tables. The number's
 * prefix decides the kind, XT being a return, and with it the signs. SetUp fills everything, so a
 * test starts with the tickets in place.
 */
#include "tests/statistics/tillshop.h"

#include <gtest/gtest.h>
#include <QComboBox>

#include "core/dbo.h"
#include "core/posting/postsale.h"
#include "platform/db/query.h"
#include "platform/report/report.h"

using namespace Qt::StringLiterals;

namespace {

// The rate is a factor, not a percentage off: 4 at 5.00 with 0.9 makes 18. A gift counts 0
// whatever its price.
double amountOf(const TillShopTest::TicketLine& l) { return l.gift ? 0 : l.qty * l.price * l.rate; }

// Positive for returns too; the callers apply the sign.
double ticketTotal(const QList<TillShopTest::TicketLine>& lines) {
  double total = 0;
  for (const TillShopTest::TicketLine& l : lines) total += amountOf(l);
  return total;
}

// The sign goes to quantity, amount and total cost, while price, rate and unit cost stay positive.
// A returned 可乐 at 5.00, rate 0.9 and cost 2.2 is stored as -1, -4.5 and -2.2. A gift has its
// prices set to 0 but keeps its cost, so 毛巾 given away still costs 6.
void writeTicketLines(const QString& no, const QString& cashier, const QList<TillShopTest::TicketLine>& lines,
                      double sign) {
  for (const TillShopTest::TicketLine& l : lines)
    execSql(
        u"insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_sl, pos_zje, pos_dzl, pos_zhje, a_name, pos_cbj, "
        "pos_zcb, pos_lsj, t_zp) values (:no, :g, :p, :q, :t, :r, :zh, :a, :c, :zcb, :p, :zp)"_s,
        {{u"no"_s, no},
         {u"g"_s, l.goods},
         {u"p"_s, l.gift ? 0 : l.price},
         {u"q"_s, sign * l.qty},
         {u"t"_s, sign * amountOf(l)},
         {u"r"_s, l.rate},
         {u"zh"_s, l.gift ? 0 : l.price * l.rate},
         {u"a"_s, cashier},
         {u"c"_s, l.cost},
         {u"zcb"_s, sign * l.cost * l.qty},
         {u"zp"_s, l.gift ? u"(赠品)"_s : QString()}});
}

// The audited sale or customer return the till books the ticket as.
void postTicket(const QString& no, const QString& date, const QString& cashier, const QString& handler,
                const QString& warehouse, const QList<TillShopTest::TicketLine>& lines) {
  // Must agree with the same prefix test in tillTicket, or the till's rows and the booked document
  // would differ in kind.
  const bool isReturn = no.startsWith(u"XT"_s);
  const double total = ticketTotal(lines);
  // Holds the total under both signs and each insert names the one it needs: the sale takes t, the
  // return takes refund, -4.5 for the ticket of 17 April.
  const QVariantMap header{{u"no"_s, no},         {u"ck"_s, warehouse}, {u"rq"_s, date},  {u"t"_s, total},
                           {u"refund"_s, -total}, {u"u"_s, handler},    {u"a"_s, cashier}};
  if (isReturn)
    execSql(
        u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_yfje, th_sfje, u_sn, th_note, a_name, th_fpje, "
        "th_fpno, th_status, th_checker, th_chkrq, th_jsfs, th_kmmc) values (:no, '100001', :ck, :rq, :refund, "
        ":refund, :u, "
        "'', :a, 0, '', 1, :a, :rq, '0', '现金')"_s,
        header);
  else
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, ls_fpje, "
        "ls_fpno, ls_yf, ls_bzf, ls_yffs, ls_status, ls_checker, ls_chkrq, ls_jsfs, ls_kmmc) values (:no, '100001', "
        ":ck, :rq, :t, :t, :u, '', :a, 0, '', 0, 0, '', 1, :a, :rq, '0', '现金')"_s,
        header);
  for (const TillShopTest::TicketLine& l : lines) {
    // Quantities and amounts are positive here even for a return, unlike in the till's own lines.
    // A gift also keeps its list price and only its amount is 0.
    const QVariantMap line{{u"no"_s, no},
                           {u"g"_s, l.goods},
                           {u"q"_s, l.qty},
                           {u"p"_s, l.price},
                           {u"t"_s, amountOf(l)},
                           {u"r"_s, l.rate},
                           {u"c"_s, l.cost},
                           {u"zcb"_s, l.cost * l.qty},
                           {u"pr"_s, l.price * l.rate},
                           {u"a"_s, cashier},
                           {u"zp"_s, l.gift ? u"(赠品)"_s : QString()}};
    // The return stores the discounted price as its price, 4.5 for 5.00 at 0.9, with the list
    // price in th_lsj. The sale keeps the list price in ls_dj and puts the discounted one in
    // ls_zhje. Only the sale line has a gift mark.
    if (isReturn)
      execSql(
          u"insert into jxc_xsthsp (gl_djh, g_sn, th_sl, th_dj, th_zje, th_je, th_tax, th_taxdj, th_taxje, th_dzl, "
          "th_lsj, th_cbj, th_zcb, a_name) values (:no, :g, :q, :pr, :t, :t, 0, :pr, 0, :r, :p, :c, :zcb, :a)"_s,
          line);
    else
      execSql(
          u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, "
          "ls_qxsl, ls_dzl, ls_zhje, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values (:no, :g, :q, :p, :t, :t, 0, :p, 0, "
          ":q, 0, :r, :pr, :p, :c, :zcb, :zp, :a)"_s,

          line);
  }
  // Needs the header and all lines in place, as it gets just the number.
  isReturn ? postSaleReturn(no) : postSale(no);
  // Comes after the posting because an update only reaches rows that already exist under this
  // number.
  execSql(u"update jxc_goodslist set gl_fdmc = '99' where gl_djh = :no"_s, {{u"no"_s, no}});
}

}  // namespace

// The base goes first, since the tickets need its goods and warehouses. One cashier's name is the
// beginning of the other's, so a match on the beginning of 李明 would catch both.
void TillShopTest::SetUp() {
  StatisticsTest::SetUp();
  execSql(
      u"insert into jxc_admin (a_sn, a_name, r_sn, a_pwd) values ('100002', '李明', '100001', ''), "
      "('100003', '李明华', '100001', '')"_s);
  execSql(
      u"insert into jxc_user (u_sn, u_name, u_jm, u_jy, u_xs, u_cg, ck_sn) values ('100002', '小周', 'XZ', 0, 1, 0, "
      "'-1'), ('100003', '小王', 'XW', 0, 1, 0, '-1')"_s);
  execSql(
      u"insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hy_jm, hy_mobile, hl_sn, hy_zhje, hy_zjf) values ('000001', "
      "'VIP001', '陈红', 'CH', '13800001234', '100002', 150, 30)"_s);
  // Last, because it writes tickets for the people inserted above and then deletes one of the
  // staff rows.
  fillTills();
}

void TillShopTest::TearDown() {
  qreport::setPreviewHook({});
  StatisticsTest::TearDown();
}

// Amounts in the payment are passed positive and turned negative for a return; the change alone is
// stored as given. The payment is not checked against the total, so the caller must make them fit:
// 20 in cash with 2 change for a ticket of 18.
void TillShopTest::tillTicket(const QString& no, const QString& time, const QString& cashier, const QString& handler,
                              const QString& member, const QString& warehouse, const QList<TicketLine>& lines,
                              const Payment& pay) {
  const double sign = no.startsWith(u"XT"_s) ? -1 : 1;
  // What the rates took off: 4 at 5.00 sold for 18 gives 2. Gifts are left out, otherwise their
  // full price would count as a discount.
  double discounts = 0;
  for (const TicketLine& l : lines)
    if (!l.gift) discounts += l.qty * l.price - amountOf(l);
  const double total = sign * ticketTotal(lines);
  writeTicketLines(no, cashier, lines, sign);
  execSql(
      u"insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, kh_sn, ck_sn, pos_yfje, pos_sfje, pos_mlje, a_name, u_sn, "
      "pos_note, pos_zffs, pos_xj, pos_czk, pos_yhk, pos_djq, pos_yhje, pos_yhzkje, pos_wxje, pos_zfbje, pos_rjid, "
      "pos_bcjf, pos_jfye, pos_zlje, pos_zjf) values (:no, :m, :rq, '100001', :ck, :t, :t, 0, :a, :u, ' ', 5, :xj, "
      ":czk, 0, 0, 0, :yh, :wx, :zfb, '', :jf, 0, :zl, 0)"_s,
      {{u"no"_s, no},
       {u"m"_s, member},
       {u"rq"_s, time},
       {u"ck"_s, warehouse},
       {u"t"_s, total},
       {u"a"_s, cashier},
       {u"u"_s, handler},
       {u"xj"_s, sign * pay.cash},
       {u"czk"_s, sign * pay.card},
       {u"yh"_s, sign * discounts},
       {u"wx"_s, sign * pay.wechat},
       {u"zfb"_s, sign * pay.alipay},
       {u"jf"_s, sign * pay.points},
       {u"zl"_s, pay.change}});
  // The booked document takes only the day, the first ten characters of the time. Member and means
  // of payment stay with the till's ticket.
  postTicket(no, time.left(10), cashier, handler, warehouse, lines);
}

// Marked by 'gd' in pos_note, with the amount due filled in and 0 received. Nothing is posted, so
// it must not show up in stock or ledger figures.
void TillShopTest::suspendedTicket(const QString& no, const QString& date, const QString& cashier,
                                   const QString& member, const QList<TicketLine>& lines) {
  writeTicketLines(no, cashier, lines, 1);
  execSql(
      u"insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, pos_yfje, pos_sfje, pos_note, a_name, u_sn, ck_sn) values "
      "(:no, :m, :rq, :t, 0, 'gd', :a, '100001', '100001')"_s,
      {{u"no"_s, no}, {u"m"_s, member}, {u"rq"_s, date}, {u"t"_s, ticketTotal(lines)}, {u"a"_s, cashier}});
}

// The April tickets come to 18 + 18 - 4.5 + 18 = 49.5, and the one of 31 March lies just outside
// that month. It is posted after the April documents of fillShop, so the order of posting is not
// the order of dates.
void TillShopTest::fillTills() {
  fillShop();
  tillTicket(u"XS24033110001"_s, u"2024-03-31 18:00:00"_s, kLiMing, u"100002"_s, {}, kMain, {{kCola, 1, 5, 1, 2}},
             {.cash = 5});
  tillTicket(u"XS24041510001"_s, u"2024-04-15 09:30:00"_s, kLiMing, u"100002"_s, {}, kMain,
             {{kCola, 2, 5, 1, 2.2}, {kTowel, 1, 8, 1, 6}}, {.cash = 20, .change = 2});
  // Paid in two ways, 10 by card and 8 by WeChat, which together meet 4 * 5 * 0.9 = 18.
  tillTicket(u"XS24041610001"_s, u"2024-04-16 14:05:00"_s, kLiMinghua, u"100003"_s, u"000001"_s, kMain,
             {{kCola, 4, 5, 0.9, 2.2}}, {.card = 10, .wechat = 8, .points = 18});
  tillTicket(u"XT24041710001"_s, u"2024-04-17 11:00:00"_s, kLiMinghua, u"100003"_s, u"000001"_s, kMain,
             {{kCola, 1, 5, 0.9, 2.2}}, {.cash = 4.5, .points = 4});
  // The gift adds nothing, so 3 at 6.00 make the 18 paid. fillShop brings only 可乐 into this
  // warehouse, so both goods are sold here without stock laid in before.
  tillTicket(u"XS24041810001"_s, u"2024-04-18 16:20:00"_s, kLiMing, u"100001"_s, u"000001"_s, kParts,
             {{kJuice, 3, 6, 1, 3}, {kTowel, 1, 8, 1, 6, true}}, {.alipay = 18, .points = 18});
  // 小王 has left since: his staff row is gone, his tickets stay.
  execSql(u"delete from jxc_user where u_sn = '100003'"_s);
  suspendedTicket(u"XS24041910001"_s, u"2024-04-19"_s, kLiMing, u"000001"_s, {{kCola, 5, 5, 1, 2.2}});

  // Both amounts are stored positive; the kind of a row shows in crk_flag and in the number's
  // prefix, not in a sign.
  execSql(
      u"insert into jxc_crk (gl_djh, crk_rq, crk_flag, crk_je, crk_note, a_name, a_name2) values "
      "('RK24041510001', '2024-04-15 08:00:00', 'r', 200, '', '李明', 'admin'), "
      "('CK24041610001', '2024-04-16 20:00:00', 'c', 50, '', '李明华', 'admin')"_s);
  // total_fee is in hundredths of a yuan: 800 and 1800 match the 8 and 18 of the tickets with the
  // same numbers. The third row, 12.34, has no till ticket in this shop.
  execSql(
      u"insert into jxc_wxfk (gl_djh, auth_code, out_trade_no, total_fee, trade_type, wx_flag, mch_create_ip, "
      "wx_time, a_name, err_msg, transaction_id, out_transaction_id) values "
      "('XS24041610001', '134567890123456789', 'XS24041610001', 800, 'pay.weixin.micropay', 'pos', '10.0.0.5', "
      "'2024-04-16 14:05:10', '李明华', 'success', 'T1001', 'W2001'), "
      "('XS24041810001', '284567890123456789', 'XS24041810001', 1800, 'pay.alipay.micropay', 'pos', '10.0.0.6', "
      "'2024-04-18 16:20:05', '李明', 'success', 'T1002', 'A2002'), "
      "('XS24041210001', '134567890123450000', 'XS24041210001', 1234, '', 'spxs', '10.0.0.7', "
      "'2024-04-12 10:00:00', 'admin', '需要查询', '', '')"_s);
}

// Only floating values are reformatted; whole numbers and texts go through as they are. A sum like
// 0.30000000000000004 reads 0.3, and a closed query gives no rows.
QStringList TillShopTest::rowsOf(const qdb::Query& q, const QStringList& columns) {
  QStringList rows;
  for (int r = 0; q.isOpen() && r < q.recordCount(); ++r) {
    QStringList cells;
    for (const QString& c : columns) {
      const QVariant v = q.value(r, c);
      // Sums of amounts carry the float's last bits: twelve digits read as the grid shows them.
      cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 12) : v.toString());
    }
    rows << cells.join(u'|');
  }
  return rows;
}

// findText gives -1 for a missing entry, which would clear the box; the check then fails and names
// the text.
void TillShopTest::chooseItem(QComboBox* box, const QString& text) {
  box->setCurrentIndex(box->findText(text));
  EXPECT_GE(box->currentIndex(), 0) << text.toStdString();
}
