/*
 * Builds documents straight in the tables, without any form, and books them through the posting
 * functions, so stocktaking tests can set a count among other stock movements. Each helper writes
 * the lines and the header of one document, already marked audited unless it is meant to stay
 * pending, then hands its number to the matching posting and returns that number. Costs and book
 * quantities are read from the tables at the moment of the call, so the order of calls decides
 * them, not the date passed in. books() turns the resulting state into text for comparison.
 */
#include "tests/stock/kcpdshop.h"

#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postloan.h"
#include "core/posting/postlossoverflow.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/poststocktake.h"
#include "core/posting/posttransfer.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

// The codes inserted here, handler 001 and customer 300001, are written literally into the SQL of
// the document helpers below, as are supplier 200001 and warehouse 100001. Changing one here means
// changing it there too.
void StocktakeShopTest::SetUp() {
  StockFormTest::SetUp();
  csShdj = u"1"_s;
  csJews = u"2"_s;
  execSql(u"insert into jxc_user (u_sn, u_name, u_kc, u_cg, u_xs, u_jy) values ('001', '小王', 1, 1, 1, 0)"_s);
  execSql(u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_forbid) values ('300001', '顾客甲', 'GKJ', 0)"_s);
  addGoods(kG, u"橙汁"_s, u"1001"_s, 9, 6.25, 13, 0, u"200001"_s);
  addGoods(kH, u"可乐"_s, u"1001"_s, 3, 2, 5, 0, u"200001"_s);
  // Goods, stock rows and opening ledger rows state the same figures and have to be changed
  // together: 13 * 6.25 = 81.25 for G and 5 * 2 = 10 for H. Running balances in the ledger
  // continue from these.
  addStock(kG, kW1, 13, 13, 0, 6.25);
  addStock(kH, kW1, 5, 5, 0, 2);
  // The opening rows the cost walk starts from.
  addLedgerRow(kG, kW1, u"2024-01-01"_s, 13, 81.25, 6.25, u"qc"_s, 13, 81.25);
  addLedgerRow(kH, kW1, u"2024-01-01"_s, 5, 10, 2, u"qc"_s, 5, 10);
  execSql(u"update jxc_goodslist set gl_djh = '' where gl_flag = 'qc'"_s);
}

// Clears the settings so that a value chosen for one test does not reach the next. csZjews is
// cleared too, though SetUp leaves it alone, which lets a test set it freely.
void StocktakeShopTest::TearDown() {
  csShdj.clear();
  csJews.clear();
  csZjews.clear();
  StockFormTest::TearDown();
}

// The book quantity and cost are frozen into the lines at the call, whatever `date` says; stock
// that moves afterwards leaves the sheet as it is. Listing a goods twice gives two lines, each
// against the full book quantity.
QString StocktakeShopTest::pendingSheet(const QString& no, const QString& date, const QList<Count>& counts,
                                        const QString& warehouse) {
  // The left join keeps a goods that has no stock row in this warehouse: its book quantity and
  // cost become 0 through ifnull, so its difference is worth 0. For G, counted 15 against 13 at
  // 6.25, pd_zje is (15 - 13) * 6.25 = 12.5; counted 10 it is -18.75.
  for (const Count& c : counts)
    execSql(
        u"insert into jxc_kcpdsp (gl_djh, g_sn, pd_sl, kc_sl, kc_zsl, pd_dj, pd_zje, a_name) "
        "select :n, :g, :c, ifnull(kc_sl, 0), ifnull(kc_zsl, 0), ifnull(kc_cbj, 0), "
        "(:c - ifnull(kc_sl, 0)) * ifnull(kc_cbj, 0), 'admin' from jxc_goods g left join jxc_kcsp k "
        "on k.g_sn = g.g_sn and k.ck_sn = :w where g.g_sn = :g"_s,
        {{u"n"_s, no}, {u"g"_s, c.goods}, {u"c"_s, c.counted}, {u"w"_s, warehouse}});
  // Has to follow the lines, because the header's totals are summed from them. An aggregate
  // without grouping returns one row even when `counts` is empty, so a header is still attempted
  // then, with null sums.
  execSql(
      u"insert into jxc_kcpd (gl_djh, pd_rq, ck_sn, u_sn, a_name, pd_note, pd_status, pd_checker, pd_chkrq, pd_sl, "
      "kc_sl) select :n, :d, :w, '001', 'admin', '', 0, '', '', sum(pd_sl), sum(kc_sl) from jxc_kcpdsp "
      "where gl_djh = :n"_s,
      {{u"n"_s, no}, {u"d"_s, date}, {u"w"_s, warehouse}});
  return no;
}

// Always a sheet of kW1, since no warehouse is passed on. The audit date stays 2024-04-20 whatever
// the sheet's own date, so a backdated sheet is one audited later than it is dated.
QString StocktakeShopTest::auditedSheet(const QString& no, const QString& date, const QList<Count>& counts) {
  pendingSheet(no, date, counts);
  execSql(u"update jxc_kcpd set pd_status = 1, pd_checker = 'admin', pd_chkrq = '2024-04-20' where gl_djh = :n"_s,
          {{u"n"_s, no}});
  posting::postStocktake(no);
  return no;
}

QString StocktakeShopTest::receipt(const QString& no, const QString& date, const QString& goods, double qty,
                                   double price, bool audited) {
  // One set of values serves both inserts, so the line total and the header amounts cannot drift
  // apart.
  const QVariantMap p{{u"n"_s, no},
                      {u"d"_s, date},
                      {u"g"_s, goods},
                      {u"q"_s, qty},
                      {u"p"_s, price},
                      {u"t"_s, qty * price},
                      {u"s"_s, audited ? 1 : 0},
                      {u"c"_s, audited ? u"admin"_s : QString()},
                      {u"rq"_s, audited ? u"2024-04-20"_s : QString()}};
  execSql(
      u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_dzl, jh_tax, jh_taxdj, jh_taxje, jh_rksl, "
      "jh_bz, a_name) values (:n, :g, :q, :p, :t, :t, 1, 0, :p, 0, :q, '', 'admin')"_s,
      p);
  execSql(
      u"insert into jxc_jhd (j_sn, j_jhrq, ghs_sn, u_sn, ck_sn, j_yfje, j_sfje, j_fpje, j_fpno, j_yf, j_bzf, j_yffs, "
      "j_kmmc, j_note, j_jsfs, j_sn2, j_yhje, j_hkje, j_th, j_qk, j_status, j_checker, j_chkrq, a_name) values "
      "(:n, :d, '200001', '001', '100001', :t, :t, 0, '', 0, 0, '', '现金', '', 1, '', 0, 0, 0, 0, :s, :c, :rq, "
      "'admin')"_s,
      p);
  // A pending receipt stops at its two rows: nothing is posted.
  if (audited) postPurchaseReceipt(no);
  return no;
}

QString StocktakeShopTest::purchaseReturn(const QString& no, const QString& date, const QString& goods, double qty,
                                          double price) {
  const QVariantMap p{{u"n"_s, no},
                      {u"d"_s, date},
                      {u"g"_s, goods},
                      {u"q"_s, qty},
                      {u"p"_s, price},
                      {u"t"_s, qty * price},
                      {u"refund"_s, -qty * price}};
  execSql(
      u"insert into jxc_thsp (gl_djh, g_sn, th_sl, th_dj, th_zje, th_je, th_dzl, th_tax, th_taxdj, th_taxje, th_bz, "
      "a_name) values (:n, :g, :q, :p, :t, :t, 1, 0, :p, 0, '', 'admin')"_s,
      p);
  execSql(
      u"insert into jxc_thd (gl_djh, th_thrq, ghs_sn, u_sn, ck_sn, th_yfje, th_sfje, th_fpje, th_fpno, th_kmmc, "
      "th_note, th_jsfs, th_status, th_checker, th_chkrq, a_name) values (:n, :d, '200001', '001', '100001', :t, :t, "
      "0, '', '现金', '', 1, 1, 'admin', '2024-04-20', 'admin')"_s,
      p);
  postPurchaseReturn(no);
  return no;
}

// `issued` only sets the line's ls_cksl, to the full quantity or to 0; postSale runs in both cases
// and finds the difference there.
QString StocktakeShopTest::sale(const QString& no, const QString& date, const QString& goods, double qty, double price,
                                bool issued) {
  const QVariantMap p{{u"n"_s, no},
                      {u"d"_s, date},
                      {u"g"_s, goods},
                      {u"q"_s, qty},
                      {u"issued"_s, issued ? qty : 0.0},
                      {u"p"_s, price},
                      {u"t"_s, qty * price},
                      {u"refund"_s, -qty * price}};
  // The cost comes from the goods' average before this sale is posted. With the average at 6.25,
  // selling 2 at 9 stores a total of 18 and a cost of 12.5. Because the line is selected from
  // jxc_goods, an unknown goods code gives a header without a line.
  execSql(
      u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_dzl, ls_cksl, ls_tax, ls_taxdj, "
      "ls_taxje, ls_lsj, ls_cbj, ls_zcb, ls_bz, t_zp, a_name) select :n, :g, :q, :p, :t, :t, 1, :issued, 0, :p, 0, :p, "
      "g_pjjj, g_pjjj * :q, '', '', 'admin' from jxc_goods where g_sn = :g"_s,
      p);
  execSql(
      u"insert into jxc_lsxsd (gl_djh, ls_xsrq, kh_sn, u_sn, ck_sn, ls_yfje, ls_sfje, ls_yhje, ls_hkje, ls_fpje, "
      "ls_fpno, ls_yf, ls_bzf, ls_yffs, ls_kmmc, ls_note, ls_jsfs, gl_djh2, ls_status, ls_checker, ls_chkrq, a_name) "
      "values (:n, :d, '300001', '001', '100001', :t, :t, 0, 0, 0, '', 0, 0, '', '现金', '', 1, '', 1, 'admin', "
      "'2024-04-20', 'admin')"_s,
      p);
  postSale(no);
  return no;
}

QString StocktakeShopTest::loss(const QString& no, const QString& date, const QString& goods, double qty) {
  const QVariantMap p{{u"n"_s, no}, {u"d"_s, date}, {u"g"_s, goods}, {u"q"_s, qty}};
  execSql(
      u"insert into jxc_bsd (gl_djh, ck_sn, bs_bsrq, bs_status, bs_checker, bs_chkrq, u_sn, bs_note, a_name) "
      "values (:n, '100001', :d, 1, 'admin', '2024-04-20', '001', '', 'admin')"_s,
      p);
  // There is no price to pass: the loss is valued at the goods' current average, so 3 of G at 6.25
  // come to 18.75.
  execSql(
      u"insert into jxc_bssp (gl_djh, g_sn, bs_sl, bs_dj, bs_zje, bs_note, a_name) select :n, :g, :q, g_pjjj, "
      "g_pjjj * :q, '', 'admin' from jxc_goods where g_sn = :g"_s,
      p);
  postLoss(no);
  return no;
}

QString StocktakeShopTest::loan(const QString& no, const QString& date, const QString& goods, double qty) {
  const QVariantMap p{{u"n"_s, no}, {u"d"_s, date}, {u"g"_s, goods}, {u"q"_s, qty}};
  execSql(
      u"insert into jxc_khjh (gl_djh, kh_sn, ck_sn, jh_rq, u_sn, jh_note, jh_flag, a_name, jh_status, jh_checker, "
      "jh_chkrq) values (:n, '300001', '100001', :d, '001', '', 'jh', 'admin', 1, 'admin', '2024-04-20')"_s,
      p);
  // The quantity goes into both jh_sl and jh_sl2, while jh_hhsl and jh_xssl start at 0.
  execSql(
      u"insert into jxc_khjhsp (gl_djh, g_sn, a_name, jh_flag, jh_dj, jh_zje, jh_sl, jh_sl2, jh_hhsl, jh_xssl, jh_yj, "
      "jh_yj2, jh_zj, jh_kmmc) select :n, :g, 'admin', '借货', g_pjjj, g_pjjj * :q, :q, :q, 0, 0, 0, 0, 0, '现金' "
      "from jxc_goods where g_sn = :g"_s,
      p);
  posting::postCustomerLoan(no);
  return no;
}

QString StocktakeShopTest::transfer(const QString& no, const QString& date, const QString& goods, double qty,
                                    const QString& from, const QString& to) {
  const QVariantMap p{{u"n"_s, no}, {u"d"_s, date}, {u"g"_s, goods}, {u"q"_s, qty}, {u"from"_s, from}, {u"to"_s, to}};
  execSql(
      u"insert into jxc_kcdbd (gl_djh, ck_out, ck_in, db_dbrq, u_sn, db_note, a_name, db_status, db_checker, "
      "db_chkrq) values (:n, :from, :to, :d, '001', '', 'admin', 1, 'admin', '2024-04-20')"_s,
      p);
  // Valued at the average of the goods as a whole, g_pjjj, not at the source warehouse's own
  // kc_cbj, which is what a stocktaking sheet uses.
  execSql(
      u"insert into jxc_dbsp (gl_djh, g_sn, db_sl, db_dj, db_zje, db_sj, a_name) select :n, :g, :q, g_pjjj, "
      "g_pjjj * :q, g_sj, 'admin' from jxc_goods where g_sn = :g"_s,
      p);
  posting::postTransfer(no);
  return no;
}

QString StocktakeShopTest::saleReturn(const QString& no, const QString& date, const QString& goods, double qty,
                                      double price) {
  const QVariantMap p{{u"n"_s, no},
                      {u"d"_s, date},
                      {u"g"_s, goods},
                      {u"q"_s, qty},
                      {u"p"_s, price},
                      {u"t"_s, qty * price},
                      {u"refund"_s, -qty * price}};
  execSql(
      u"insert into jxc_xsthsp (gl_djh, g_sn, th_sl, th_dj, th_zje, th_je, th_dzl, th_tax, th_taxdj, th_taxje, "
      "th_lsj, th_cbj, th_zcb, th_bz, a_name) select :n, :g, :q, :p, :t, :t, 1, 0, :p, 0, :p, g_pjjj, "
      "g_pjjj * :q, '', 'admin' from jxc_goods where g_sn = :g"_s,
      p);
  // The header amounts are negative while the line's total stays positive: 2 returned at 9 give 18
  // on the line and -18 here.
  execSql(
      u"insert into jxc_xsthd (gl_djh, th_xsrq, kh_sn, u_sn, ck_sn, th_yfje, th_sfje, th_hkje, th_fpje, th_fpno, "
      "th_kmmc, th_note, th_jsfs, th_status, th_checker, th_chkrq, a_name) values (:n, :d, '300001', '001', "
      "'100001', :refund, :refund, 0, 0, '', '现金', '', 1, 1, 'admin', '2024-04-20', 'admin')"_s,
      p);
  postSaleReturn(no);
  return no;
}

// Every query but the single-row last one has a fixed order, because the texts are compared as
// strings.
QString StocktakeShopTest::books() {
  QStringList parts;
  const auto rowsOf = [&](const QString& caption, const QString& sql) {
    parts << caption + u":\n"_s + tableText(sql, {}, u" "_s, u"\n"_s);
  };
  // A row a transfer made in its target stays, empty, after the transfer is taken back: an
  // empty row holds no stock.
  rowsOf(u"stock"_s,
         u"select ck_sn, g_sn, kc_sl, kc_zsl, kc_cbj from jxc_kcsp "
         "where g_sn <> '00000000' and (kc_sl <> 0 or kc_zsl <> 0 or kc_xssl <> 0) order by ck_sn, g_sn"_s);
  rowsOf(u"goods"_s, u"select g_sn, g_kc, g_pjjj from jxc_goods order by g_sn"_s);
  // Ordered by id, so ledger rows that are deleted and written again in another sequence show up
  // as a difference, even with equal figures.
  rowsOf(u"ledger"_s,
         u"select gl_flag, gl_djh, g_sn, gl_sl, gl_kc, gl_kczje, gl_pjjj from jxc_goodslist order by id"_s);
  rowsOf(u"months"_s,
         u"select js_rq, ck_sn, js_sl, js_zje from jxc_kcjs "
         "order by js_rq, ck_sn"_s);
  // These tables enter by row count alone; a test that cares about an amount has to read it
  // itself, for example through number().
  rowsOf(
      u"money"_s,
      u"select (select count(*) from jxc_xjyh), (select count(*) from jxc_ysyfk), (select count(*) from jxc_yyfy)"_s);
  return parts.join(u"\n"_s);
}

// A null or non-numeric result converts to 0, so an expected 0 does not prove that a value was
// stored.
double StocktakeShopTest::number(const QString& sql, const QVariantMap& params) {
  return queryValue(sql, params).toDouble();
}
