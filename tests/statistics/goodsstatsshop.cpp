/*
 * Builds a small shop of goods movements for statistics tests by inserting documents straight into
 * the database and then running the program's own posting on them. A document passes through
 * write, which fills a pair of SQL statements by named parameters, one header row and one row per
 * line; the posting routine for its kind then finds it by its number. SetUp lays suppliers,
 * customers and a second handler over the base fixture's data before any document is written, and
 * the tests then read the resulting set of receipts, sales and returns.
 */
#include "tests/statistics/goodsstatsshop.h"

#include "core/dbo.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/sysparams.h"
#include "platform/report/report.h"

using namespace Qt::StringLiterals;

namespace {

// A document's header and its lines, as one kind of document stores them.
struct Tables {
  const char* header;
  const char* lines;
};

// The header total is derived from the lines, so the two agree: 10 at 2.6 and 4 at 6 give 50.
double totalOf(const GoodsStatsTest::Document& d) {
  double total = 0;
  for (const auto& l : d.lines) total += l.qty * l.price;
  return total;
}

// The names are shared by the headers of all kinds, so a new header statement must use these. In a
// header :t is the document's total, in a line statement that line's amount.
QVariantMap valuesOf(const GoodsStatsTest::Document& d, double total) {
  return {{u"no"_s, d.no},     {u"rq"_s, d.date},   {u"ck"_s, d.warehouse},
          {u"p"_s, d.partner}, {u"u"_s, d.handler}, {u"t"_s, total}};
}

// The sign turns only the header's total; quantities and amounts in the lines stay positive. A
// sale return of 2 at 5 stores -10 in its header and 2, 5 and 10 in its line.
void write(const GoodsStatsTest::Document& d, const Tables& t, double sign = 1) {
  execSql(QString::fromUtf8(t.header), valuesOf(d, sign * totalOf(d)));
  // One parameter map serves every kind. The receipt and purchase return statements name neither
  // :c nor :zcb, so a line's cost is stored for sales and sale returns only.
  for (const auto& l : d.lines)
    execSql(QString::fromUtf8(t.lines), {{u"no"_s, d.no},
                                         {u"g"_s, l.goods},
                                         {u"q"_s, l.qty},
                                         {u"p"_s, l.price},
                                         {u"t"_s, l.qty * l.price},
                                         {u"c"_s, l.cost},
                                         {u"zcb"_s, l.qty * l.cost}});
}

// Both header amounts take :t, so the receipt counts as paid in full, and its status is already 1
// when posting runs.
const Tables kReceipt{
    "insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, u_sn, j_note, a_name, j_fpje, j_fpno, j_yf, "
    "j_bzf, j_yffs, j_status, j_checker, j_chkrq, j_jsfs, j_kmmc, j_sn2) values (:no, :p, :ck, :rq, :t, :t, :u, '', "
    "'admin', 0, '', 0, 0, '', 1, 'admin', :rq, '1', '现金', '')",
    "insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_rksl, jh_qxsl, "
    "jh_dzl, a_name) values (:no, :g, :q, :p, :t, :t, 0, :p, 0, :q, 0, 1, 'admin')"};

const Tables kPurchaseReturn{
    "insert into jxc_thd (gl_djh, ghs_sn, ck_sn, th_thrq, th_yfje, th_sfje, u_sn, th_note, a_name, th_fpje, th_fpno, "
    "th_status, th_checker, th_chkrq, th_jsfs, th_kmmc) values (:no, :p, :ck, :rq, :t, :t, :u, '', 'admin', 0, '', "
    "1, 'admin', :rq, '1', '现金')",
    "insert into jxc_thsp (gl_djh, g_sn, th_sl, th_dj, th_zje, th_je, th_tax, th_taxdj, th_taxje, th_dzl, a_name) "
    "values (:no, :g, :q, :p, :t, :t, 0, :p, 0, 1, 'admin')"};

// The status is put into the text before the parameters are bound, as it alone tells a posted
// sale's header from a pending one's.
QString saleHeader(int status) {
  return u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, ls_fpje, "
         "ls_fpno, ls_yf, ls_bzf, ls_yffs, ls_status, ls_checker, ls_chkrq, ls_jsfs, ls_kmmc, gl_djh2) values (:no, "
         ":p, :ck, :rq, :t, :t, :u, '', 'admin', 0, '', 0, 0, '', %1, 'admin', :rq, '1', '现金', '')"_s.arg(status);
}

const char* const kSaleLine =
    "insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, "
    "ls_qxsl, ls_dzl, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values (:no, :g, :q, :p, :t, :t, 0, :p, 0, :q, 0, 1, 0, "
    ":c, :zcb, '', 'admin')";

const Tables kSaleReturn{
    "insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_yfje, th_sfje, u_sn, th_note, a_name, th_fpje, "
    "th_fpno, th_status, th_checker, th_chkrq, th_jsfs, th_kmmc) values (:no, :p, :ck, :rq, :t, :t, :u, '', 'admin', "
    "0, '', 1, 'admin', :rq, '1', '现金')",
    "insert into jxc_xsthsp (gl_djh, g_sn, th_sl, th_dj, th_zje, th_je, th_tax, th_taxdj, th_taxje, th_dzl, th_lsj, "
    "th_cbj, th_zcb, a_name) values (:no, :g, :q, :p, :t, :t, 0, :p, 0, 1, 0, :c, :zcb, 'admin')"};

}  // namespace

void GoodsStatsTest::postReceipt(const Document& d) {
  write(d, kReceipt);
  postPurchaseReceipt(d.no);
}

void GoodsStatsTest::postPurchaseReturnOf(const Document& d) {
  write(d, kPurchaseReturn);
  postPurchaseReturn(d.no);
}

void GoodsStatsTest::postSaleOf(const Document& d) {
  // Tables holds bare pointers, so the encoded header is kept in a local that lives until write
  // returns.
  const QByteArray header = saleHeader(1).toUtf8();
  write(d, {header.constData(), kSaleLine});
  postSale(d.no);
}

// Stores the same rows as a posted sale but with status 0, and skips postSale.
void GoodsStatsTest::pendingSale(const Document& d) {
  const QByteArray header = saleHeader(0).toUtf8();
  write(d, {header.constData(), kSaleLine});
}

void GoodsStatsTest::postSaleReturnOf(const Document& d) {
  // Only this kind passes -1; a purchase return keeps a positive header total.
  write(d, kSaleReturn, -1);
  postSaleReturn(d.no);
}

void GoodsStatsTest::SetUp() {
  StatisticsTest::SetUp();
  // This row must already exist from the base SetUp, since an update that matches nothing changes
  // nothing. With the insert below, the two suppliers differ in both gt_name and z_name.
  execSql(u"update jxc_ghsxx set gt_name = 'A级供货商', z_name = '省会地区' where ghs_sn = '100001'"_s);
  execSql(
      u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm, ghs_lxr, ghs_tele, ghs_address, ghs_lwje, ghs_forbid, "
      "gt_name, z_name, ck_sn) values ('100002', '华南饮料', 'HNYL', '', '', '', 0, 0, 'B级供货商', '地市区域', '-1')"_s);
  execSql(u"insert into jxc_khtype (kt_sn, kt_name, kt_default) values ('1001', '批发客户', 0)"_s);
  execSql(u"update jxc_khxx set z_name = '省会地区' where kh_sn = '100001'"_s);
  execSql(
      u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_lxr, kh_tele, kh_address, kh_lwje, kh_forbid, kt_sn, "
      "kt_name, z_name, ck_sn) values ('100002', '星光超市', 'XGCS', '', '', '', 0, 0, '1001', '批发客户', "
      "'地市区域', '-1')"_s);
  execSql(
      u"insert into jxc_user (u_sn, u_name, u_jm, u_xs, u_cg, u_kc, u_jy, ck_sn) values ('100002', '张三', 'ZS', 1, "
      "1, 0, 0, '-1')"_s);
  fillGoodsShop();
}

void GoodsStatsTest::TearDown() {
  // The hook and csHs are global and would carry over into the next test; a hook may also hold
  // references to locals of the test that set it.
  qreport::setPreviewHook({});
  csHs.clear();
  StatisticsTest::TearDown();
}

void GoodsStatsTest::fillGoodsShop() {
  postReceipt(
      {u"CJ24040210001"_s, u"2024-04-02"_s, kMain, kSupplierA, u"100001"_s, {{kCola, 10, 2.6}, {kTowel, 4, 6}}});
  // The same goods from the other supplier at another price, 2.8 against 2.6.
  postReceipt({u"CJ24040510001"_s, u"2024-04-05"_s, kMain, kSupplierB, u"100001"_s, {{kCola, 5, 2.8}}});
  // Dated in March, before both receipts though posted after them, so a period of April alone
  // leaves it out.
  postSaleOf({u"XS24031510001"_s, u"2024-03-15"_s, kMain, kRetail, u"100001"_s, {{kCola, 1, 5, 2.2}}});
  postSaleOf({u"XS24040810001"_s, u"2024-04-08"_s, kMain, kRetail, u"100001"_s, {{kCola, 5, 5, 2.2}}});
  // The one document at kParts, with its own customer and handler; its total is 2×5 + 1×10 + 1×4 =
  // 24.
  postSaleOf({u"XS24040910001"_s,
              u"2024-04-09"_s,
              kParts,
              kStore,
              kClerk,
              {{kCola, 2, 5, 2.2}, {kTowel, 1, 10, 6}, {kJuice, 1, 4, 2}}});
  // Takes back 2 of the 7 kCola sold in April, leaving 5 net for that month.
  postSaleReturnOf({u"XT24041010001"_s, u"2024-04-10"_s, kMain, kRetail, u"100001"_s, {{kCola, 2, 5, 2.2}}});
  postPurchaseReturnOf({u"CT24041110001"_s, u"2024-04-11"_s, kMain, kSupplierA, u"100001"_s, {{kTowel, 1, 6}}});
}
