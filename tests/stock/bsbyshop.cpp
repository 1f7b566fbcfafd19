/*
 * Fills a small stock for the loss and overflow tests and gives them ways to act on it and read it
 * back. SetUp runs the base fixture first, then adds its rows. A test writes a pending document
 * straight into the tables, drives the form, and compares postedRows from before and after.
 */
#include "tests/stock/bsbyshop.h"

#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/stockrows.h"
#include "core/sysparams.h"
#include "stock/bsby.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

void BsbyShopTest::SetUp() {
  StockFormTest::SetUp();
  // The 17 is the sum of the two stock rows of G below, 13 and 4.
  addGoods(u"G"_s, u"矿泉水"_s, u"1001"_s, 5, 3.5, 17, 0, u"200001"_s);
  addGoods(u"H"_s, u"赠品杯"_s, u"1001"_s, 0, 0, 5, 0, u"200001"_s);
  addGoods(u"N"_s, u"新品"_s, u"1001"_s, 9, 0, 0, 0, u"200001"_s);
  addStock(u"G"_s, u"100001"_s, 13, 13, 0, 3.5);
  addStock(u"G"_s, u"100002"_s, 4, 4, 0, 3);
  addStock(u"H"_s, u"100001"_s, 5, 5, 0, 0);
  ensureStockRows(u"2024-04"_s);
  csShdj = u"1"_s;
}

void BsbyShopTest::TearDown() {
  // Both are globals that outlive the test, so they are reset before the base fixture goes down.
  csShdj.clear();
  postingCommitHook = nullptr;
  StockFormTest::TearDown();
}

void BsbyShopTest::inBsby(const std::function<void(TF_Bsby&)>& body) {
  drive.command<TF_Bsby>(u"bsby"_s, [&](TF_Bsby& form) { body(form); });
}

QString BsbyShopTest::pendingDocument(const QString& prefix, const QList<std::pair<QString, double>>& lines) {
  const QString p = prefix.toLower();
  // The row count makes the number: with an empty table "BS" gives BS24041801001, the next
  // document BS24041801002.
  const QString no = prefix + u"2404180"_s + QString::number(1001 + number(u"select count(*) from jxc_%1d"_s.arg(p)));
  execSql(
      u"insert into jxc_%1d (gl_djh, ck_sn, %1_%1rq, %1_status, %1_checker, %1_chkrq, u_sn, %1_note, a_name) "
      "values (:n, '100001', '2024-04-18', 0, '', '', '100001', '', 'admin')"_s.arg(p),
      {{u"n"_s, no}});
  // Cost comes from the stock row, so 2 of G are worth 7.00; goods without a row in 100001 get no
  // line.
  for (const auto& [goods, qty] : lines)
    execSql(
        u"insert into jxc_%1sp (gl_djh, g_sn, %1_sl, %1_dj, %1_zje, %1_note, a_name) select :n, :g, :q, kc_cbj, "
        "round(kc_cbj * :q, 2), '', 'admin' from jxc_kcsp where g_sn = :g and ck_sn = '100001'"_s.arg(p),
        {{u"n"_s, no}, {u"g"_s, goods}, {u"q"_s, qty}});
  return no;
}

// Only the two counts depend on docNo; the other queries read whole tables, so a stray change to
// other goods shows too.
QString BsbyShopTest::postedRows(const QString& docNo) const {
  QStringList rows;
  for (const QString& sql :
       {u"select g_sn, ck_sn, kc_sl, kc_zsl, kc_cbj from jxc_kcsp order by ck_sn, g_sn"_s,
        u"select g_sn, g_kc, g_pjjj from jxc_goods order by g_sn"_s,
        u"select ck_sn, js_rq, js_sl, js_zje from jxc_kcjs order by ck_sn, js_rq"_s,
        u"select count(*) from jxc_goodslist where gl_djh = :n"_s, u"select count(*) from jxc_yyfy where gl_djh = :n"_s,
        u"select gl_djh, bs_status from jxc_bsd where bs_status = 1 order by id"_s,
        u"select gl_djh, by_status from jxc_byd where by_status = 1 order by id"_s})
    rows << tableText(sql, {{u"n"_s, docNo}}, u"/"_s, u" "_s);
  return rows.join(u" | "_s);
}

double BsbyShopTest::number(const QString& sql, const QVariantMap& params) {
  return queryValue(sql, params).toDouble();
}
