/*
 * Builds a small shop whose sums can be checked by hand, and gives the tests a limited operator
 * and a record of what is printed. SetUp adds to the goods statistics shop: commission terms come
 * first, then the documents that fall under them. Sales go in as header and lines and are then
 * posted by number, while receivables are written straight to their table. The last two helpers
 * are called by a test itself when it needs them.
 */
#include "tests/statistics/salesmanshop.h"

#include <QFileInfo>

#include "core/dbo.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "platform/report/report.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

// The base shop has to exist first, because the updates below change staff and goods by number and
// would silently match nothing without it.
void SalesmanStatsTest::SetUp() {
  GoodsStatsTest::SetUp();
  execSql(u"update jxc_user set u_tcfs = 0, u_tc = 5, u_zdlr = 0 where u_sn = '100001'"_s);
  execSql(u"update jxc_user set u_tcfs = 1, u_tc = 10, u_zdlr = 1 where u_sn = '100002'"_s);
  execSql(
      u"insert into jxc_user (u_sn, u_name, u_jm, u_xs, u_cg, u_kc, u_jy, ck_sn, u_tcfs, u_tc, u_zdlr) values "
      "('100003', '李四', 'LS', 1, 0, 0, 0, '-1', 0, 0, 0)"_s);
  execSql(
      u"insert into jxc_goods (g_sn, g_name, g_jm, gc_sn, g_sj, g_jj, g_pjjj, g_scjj, g_kc, g_zdkc, g_jy, dw_name, "
      "gg_name, color_name, g_sptm, g_xspl, g_cgpl, g_tssp) values ('10000004', '雨伞', 'YS', '1000', 30, 20, 20, 0, "
      "0, 0, 0, '把', '规格4', '黑', '', 0, 0, 0)"_s);
  // 雨伞 must already be inserted, or its update would change no row. 可乐 is left out and so gets no
  // commission class here. The rates are written as doubles because the list needs tuples of one
  // type.
  for (const auto& [goods, commissionClass, rate] :
       {std::tuple{kTowel, 2, 3.0}, std::tuple{kJuice, 1, 0.5}, std::tuple{kUmbrella, 3, 20.0}})
    execSql(u"update jxc_goods set g_tclb = :c, g_tc = :r where g_sn = :g"_s,
            {{u"c"_s, commissionClass}, {u"r"_s, rate}, {u"g"_s, goods}});

  // Due is 2 × 10 + 16 × 5 = 100, so paying 60 leaves 40 open.
  postSaleWith(u"XS24041210001"_s, u"2024-04-12"_s, kMain, kRetail, u"100001"_s,
               {{kTowel, 2, 10, 6}, {kCola, 16, 5, 2.2}}, 60);
  // The gift adds cost but no amount: 3 × 5 + 1 × 0 + 1 × 2 = 17, paid in full.
  postSaleWith(u"XS24041310001"_s, u"2024-04-13"_s, kParts, kStore, kClerk,
               {{kCola, 3, 5, 2.2}, {kCola, 1, 0, 2.2, true}, {u"00000000"_s, 1, 2, 0}}, 17);
  postSaleWith(u"XS24041410001"_s, u"2024-04-14"_s, kMain, kRetail, kLi, {{kJuice, 4, 4, 2}, {kUmbrella, 2, 30, 20}},
               76);
  bookReceivable(u"SK24041510001"_s, u"SK"_s, u"2024-04-15"_s, u"100001"_s, 0, 30);
  bookReceivable(u"YS24041610001"_s, u"YS"_s, u"2024-04-16"_s, u"100001"_s, 20, 0);
  // The purchase return's header as its form stores it: amounts out negated.
  execSql(u"update jxc_thd set th_yfje = -abs(th_yfje), th_sfje = -abs(th_sfje)"_s);
  postReceipt({u"CJ24041610001"_s, u"2024-04-16"_s, kParts, kSupplierB, kClerk, {{kJuice, 6, 2}}});
}

// Stores an already checked sale and posts it. The amount due is summed from the lines, so only
// the paid amount can disagree with them.
void SalesmanStatsTest::postSaleWith(const QString& no, const QString& date, const QString& warehouse,
                                     const QString& customer, const QString& handler, const QList<SaleLine>& lines,
                                     double paid) {
  double due = 0;
  for (const SaleLine& l : lines) due += l.qty * l.price;
  execSql(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, ls_fpje, "
      "ls_fpno, ls_yf, ls_bzf, ls_yffs, ls_status, ls_checker, ls_chkrq, ls_jsfs, ls_kmmc, gl_djh2) values (:no, :kh, "
      ":ck, :rq, :due, :paid, :u, '', 'admin', 0, '', 0, 0, '', 1, 'admin', :rq, '1', '现金', '')"_s,
      {{u"no"_s, no},
       {u"kh"_s, customer},
       {u"ck"_s, warehouse},
       {u"rq"_s, date},
       {u"due"_s, due},
       {u"paid"_s, paid},
       {u"u"_s, handler}});
  // Tax is 0, so the price and the amount each fill both their plain and their taxed columns. For
  // 16 可乐 at 5.00 costing 2.20, :t is 80 and :zcb is 35.2.
  for (const SaleLine& l : lines)
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, "
        "ls_qxsl, ls_dzl, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values (:no, :g, :q, :p, :t, :t, 0, :p, 0, :q, 0, 1, "
        "0, :c, :zcb, :zp, 'admin')"_s,
        {{u"no"_s, no},
         {u"g"_s, l.goods},
         {u"q"_s, l.qty},
         {u"p"_s, l.price},
         {u"t"_s, l.qty * l.price},
         {u"c"_s, l.cost},
         {u"zcb"_s, l.qty * l.cost},
         {u"zp"_s, l.gift ? u"(赠品)"_s : QString()}});
  // Posting is given only the number, so the header and all lines have to be stored before it.
  postSale(no);
}

// The customer is fixed to kRetail. A receipt fills only paid (0, 30) and a registration only owed
// (20, 0).
void SalesmanStatsTest::bookReceivable(const QString& no, const QString& kind, const QString& date,
                                       const QString& handler, double owed, double paid) {
  execSql(
      u"insert into jxc_ysyfk (gl_djh, k_ghskh, k_type, k_djlx, k_djtxt, k_rq, k_yfje, k_sfje, k_qcje, k_yhje, "
      "k_ljje, k_flag, u_sn, a_name, k_fkfs, k_note) values (:no, :kh, 'kh', :kind, '', :rq, :owed, :paid, 0, 0, 0, "
      "1, :u, 'admin', '现金', '')"_s,
      {{u"no"_s, no},
       {u"kh"_s, kRetail},
       {u"kind"_s, kind},
       {u"rq"_s, date},
       {u"owed"_s, owed},
       {u"paid"_s, paid},
       {u"u"_s, handler}});
}

// Can be called again in one test: the old role row is deleted before the new one goes in, and the
// login comes last so that the role is there.
void SalesmanStatsTest::holdOnlyStatisticsRights(const QList<int>& rights) {
  QString held(64, u'0');
  // Rights are numbered from 1 and positions from 0, so {1, 3} gives "101" followed by zeros. Each
  // number must lie within 1 to 64.
  for (int r : rights) held[r - 1] = u'1';
  execSql(u"delete from jxc_role where r_sn = '200'"_s);
  execSql(u"insert into jxc_role (r_sn, r_name, [tjgl]) values ('200', '店员', :r)"_s, {{u"r"_s, held}});
  loginAs(u"200"_s, u"clerk"_s, u"200"_s);
}

// The hook keeps references to both lists and to this fixture, so they must outlive every later
// preview. Each report adds one entry to both lists, keeping their indexes in step.
void SalesmanStatsTest::capturePrints(QStringList& layouts, QStringList& texts) {
  qreport::setPreviewHook([this, &layouts, &texts](const qreport::Report& report) {
    layouts << QFileInfo(report.fileName()).fileName();
    // The number of texts so far names the file: print0.pdf, then print1.pdf. Clearing the list
    // between prints would start the names over.
    const QString pdf = prints_.filePath(u"print%1.pdf"_s.arg(texts.size()));
    report.exportPdf(pdf);
    keepPdf(pdf, layouts.last() + u".pdf"_s);
    texts << pdfText(pdf);
    return 0;
  });
}
