/*
 * Lays out a small shop in the test database and reads results back as plain strings. Each
 * document helper writes a header already marked audited, then its lines, and only then calls the
 * posting function with the document number, so stock and ledger come from the real postings.
 * SetUp must have run first, since the documents refer to its warehouses and goods by number. The
 * clock stands at 20 April 2024 while documents carry their own dates. The readers turn queries,
 * charts and printed reports into lists that a test can compare in one go.
 */
#include "tests/statistics/statisticsshop.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPieSeries>
#include <QXYSeries>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/posting/postlossoverflow.h"
#include "core/posting/postpurchase.h"
#include "core/posting/postsale.h"
#include "core/posting/poststocktake.h"
#include "core/posting/posttransfer.h"
#include "core/stocktools/openingstock.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/report/report.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

// The two numbers are equal but live in different columns: the handler goes into u_sn, the partner
// into ghs_sn on receipts and kh_sn on sales and returns.
const QString kHandler = u"100001"_s;
const QString kPartner = u"100001"_s;

// Sum of quantity times price, unrounded; 10 at 2.6 gives 26, and no lines give 0.
double lineTotal(const QList<StatisticsTest::Line>& lines) {
  double total = 0;
  for (const StatisticsTest::Line& l : lines) total += l.qty * l.price;
  return total;
}

// The values every header insert binds: number, partner, warehouse, date, total, handler.
QVariantMap headerParams(const QString& no, const QString& date, const QString& warehouse, double total) {
  return {{u"no"_s, no},   {u"p"_s, kPartner}, {u"ck"_s, warehouse},
          {u"rq"_s, date}, {u"t"_s, total},    {u"u"_s, kHandler}};
}

// Takes the map by value, so the caller's header stays as it was. Only receipts and sales bind
// no2; the return's insert has no such placeholder.
QVariantMap withExternal(QVariantMap params, const QString& external) {
  params.insert(u"no2"_s, external);
  return params;
}

// One map serves the line inserts of receipts, sales, returns, transfers and losses; those without
// cost columns leave c and zcb unnamed. A sale of 4 at 5.00 costing 2.2 binds t = 20 and zcb =
// 8.8.
QVariantMap lineParams(const QString& no, const StatisticsTest::Line& l) {
  return {{u"no"_s, no},    {u"g"_s, l.goods},         {u"q"_s, l.qty}, {u"p"_s, l.price}, {u"t"_s, l.qty * l.price},
          {u"c"_s, l.cost}, {u"zcb"_s, l.cost * l.qty}};
}

// Expects yyyy-MM-dd; any other form parses to an invalid date. The time is ten in the morning,
// well away from a change of day.
void fixClock(const QString& date) {
  qos::Clock::setFixed(QDateTime(QDate::fromString(date, u"yyyy-MM-dd"_s), QTime(10, 0)));
}

}  // namespace

// Runs before every test and sets the globals before any document is posted. Existing warehouses
// are deleted first, so the shop has exactly the two inserted here.
void StatisticsTest::SetUp() {
  FormTest::SetUp();
  fixClock(u"2024-04-20"_s);
  moneyDecimals = 2;
  qtyDecimals = 2;
  csKc = u"1"_s;
  execSql(u"delete from jxc_ckxx"_s);
  execSql(
      u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn) values ('100001', '主仓库', '100001,'), "
      "('100002', '配件仓库', '100001,200,')"_s);
  // 果汁 hangs under 饮料 in two ways that must agree: its gc_pid 3 is the parent's gc_cid, and its
  // number 100101 begins with the parent's 1001.
  execSql(
      u"insert into jxc_goodsclass (gc_name, gc_pid, gc_cid, gc_sn, gc_jm, gc_key) values "
      "('饮料', 1, 3, '1001', 'YL', 3), ('果汁', 3, 4, '100101', 'GZ', 4)"_s);
  // Stock and cost fields start at 0, so whatever a test finds there was put there by a later
  // step. The last digit of the number tells the goods apart: 10000001 gets JM1 and 规格1.
  for (const auto& [sn, name, cls] : {std::tuple{kCola, u"可乐"_s, u"1001"_s}, std::tuple{kTowel, u"毛巾"_s, u"1000"_s},
                                      std::tuple{kJuice, u"橙汁"_s, u"100101"_s}})
    execSql(
        u"insert into jxc_goods (g_sn, g_name, g_jm, gc_sn, g_sj, g_jj, g_pjjj, g_scjj, g_kc, g_zdkc, g_jy, "
        "dw_name, gg_name, color_name, g_sptm, g_xspl, g_cgpl, g_tssp) values (:sn, :name, :jm, :gc, 5, 0, 0, 0, 0, "
        "0, 0, '个', :gg, '红', '', 0, 0, 0)"_s,
        {{u"sn"_s, sn},
         {u"name"_s, name},
         {u"jm"_s, u"JM"_s + sn.right(1)},
         {u"gc"_s, cls},
         {u"gg"_s, u"规格"_s + sn.right(1)}});
}

// These globals outlive a test, so each is put back for the next one. The preview hook goes too,
// because capturePrints leaves it holding a reference to the finished test's Prints.
void StatisticsTest::TearDown() {
  qreport::setPreviewHook({});
  qos::Clock::reset();
  csKc.clear();
  csCgyh.clear();
  canSeeCost = true;
  canSeePrice = true;
  clearHandOverGlobals();
  FormTest::TearDown();
}

// addOpeningStock takes no date, so the clock is moved to the wanted day for the call and then set
// to 20 April, whatever it showed before. The check is an EXPECT, which lets the clock be set back
// even when the booking fails.
void StatisticsTest::openingStock(const QString& date, const QString& goods, const QString& warehouse, double qty,
                                  double cost) {
  fixClock(date);
  execSql(u"update jxc_goods set g_jj = :c where g_sn = :g"_s, {{u"c"_s, cost}, {u"g"_s, goods}});
  EXPECT_TRUE(stocktools::addOpeningStock(goods, warehouse, qty, cost).isDone());
  fixClock(u"2024-04-20"_s);
}

// Written as paid in full, the total going into both j_yfje and j_sfje, and free of tax. The
// external number comes from the last three digits: CJ24040410001 gets WB001.
void StatisticsTest::receipt(const QString& no, const QString& date, const QString& warehouse,
                             const QList<Line>& lines) {
  const double total = lineTotal(lines);
  execSql(
      u"insert into jxc_jhd (j_sn, ghs_sn, ck_sn, j_jhrq, j_yfje, j_sfje, u_sn, j_note, a_name, j_fpje, j_fpno, j_yf, "
      "j_bzf, j_yffs, j_status, j_checker, j_chkrq, j_jsfs, j_kmmc, j_sn2) values (:no, :p, :ck, :rq, :t, :t, :u, "
      "'收货', 'admin', 0, '', 0, 0, '', 1, 'admin', :rq, '1', '现金', :no2)"_s,
      withExternal(headerParams(no, date, warehouse, total), u"WB"_s + no.right(3)));
  for (const Line& l : lines)
    execSql(
        u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, jh_dj, jh_zje, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_rksl, "
        "jh_qxsl, jh_dzl, a_name) values (:no, :g, :q, :p, :t, :t, 0, :p, 0, :q, 0, 1, 'admin')"_s,
        lineParams(no, l));
  // The posting gets nothing but the number, so header and lines must all be in the tables by now.
  postPurchaseReceipt(no);
}

// The cost of each line is stored as the caller gives it; a Line without one is written with cost
// 0. The external number is built as for receipts, with DD in front.
void StatisticsTest::sale(const QString& no, const QString& date, const QString& warehouse, const QList<Line>& lines) {
  const double total = lineTotal(lines);
  execSql(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, ls_fpje, "
      "ls_fpno, ls_yf, ls_bzf, ls_yffs, ls_status, ls_checker, ls_chkrq, ls_jsfs, ls_kmmc, gl_djh2) values (:no, :p, "
      ":ck, :rq, :t, :t, :u, '门市', 'admin', 0, '', 0, 0, '', 1, 'admin', :rq, '1', '现金', :no2)"_s,
      withExternal(headerParams(no, date, warehouse, total), u"DD"_s + no.right(3)));
  for (const Line& l : lines)
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_zje, ls_je, ls_tax, ls_taxdj, ls_taxje, ls_cksl, "
        "ls_qxsl, ls_dzl, ls_lsj, ls_cbj, ls_zcb, t_zp, a_name) values (:no, :g, :q, :p, :t, :t, 0, :p, 0, :q, 0, 1, "
        "0, :c, :zcb, '', 'admin')"_s,
        lineParams(no, l));
  postSale(no);
}

// The signs differ between header and lines: a return of 1 at 5.00 has -5 in the header but
// quantity 1 and amount 5 in its line.
void StatisticsTest::saleReturn(const QString& no, const QString& date, const QString& warehouse,
                                const QList<Line>& lines) {
  const double total = lineTotal(lines);
  execSql(
      u"insert into jxc_xsthd (gl_djh, kh_sn, ck_sn, th_xsrq, th_yfje, th_sfje, u_sn, th_note, a_name, th_fpje, "
      "th_fpno, th_status, th_checker, th_chkrq, th_jsfs, th_kmmc) values (:no, :p, :ck, :rq, :t, :t, :u, '退回', "
      "'admin', 0, '', 1, 'admin', :rq, '1', '现金')"_s,
      headerParams(no, date, warehouse, -total));
  for (const Line& l : lines)
    execSql(
        u"insert into jxc_xsthsp (gl_djh, g_sn, th_sl, th_dj, th_zje, th_je, th_tax, th_taxdj, th_taxje, th_dzl, "
        "th_lsj, th_cbj, th_zcb, a_name) values (:no, :g, :q, :p, :t, :t, 0, :p, 0, 1, 0, :c, :zcb, 'admin')"_s,
        lineParams(no, l));
  postSaleReturn(no);
}

// Has no partner and no total in its header, hence its own parameter map. The line's price is the
// value the goods move at: 5 at 2.2 makes 11.
void StatisticsTest::transfer(const QString& no, const QString& date, const QString& from, const QString& to,
                              const QList<Line>& lines) {
  execSql(
      u"insert into jxc_kcdbd (gl_djh, ck_out, ck_in, db_dbrq, u_sn, db_note, a_name, db_status, db_checker, "
      "db_chkrq) values (:no, :from, :to, :rq, :u, '补货', 'admin', 1, 'admin', :rq)"_s,
      {{u"no"_s, no}, {u"from"_s, from}, {u"to"_s, to}, {u"rq"_s, date}, {u"u"_s, kHandler}});
  for (const Line& l : lines)
    execSql(
        u"insert into jxc_dbsp (gl_djh, g_sn, db_sl, db_dj, db_zje, db_sj, a_name) values (:no, :g, :q, :p, :t, 0, "
        "'admin')"_s,
        lineParams(no, l));
  posting::postTransfer(no);
}

// Quantities are passed positive, as the goods lost; the amounts stand in the lines only.
void StatisticsTest::loss(const QString& no, const QString& date, const QString& warehouse, const QList<Line>& lines) {
  execSql(
      u"insert into jxc_bsd (gl_djh, ck_sn, bs_bsrq, bs_status, bs_checker, bs_chkrq, u_sn, bs_note, a_name) values "
      "(:no, :ck, :rq, 1, 'admin', :rq, :u, '破损', 'admin')"_s,
      {{u"no"_s, no}, {u"ck"_s, warehouse}, {u"rq"_s, date}, {u"u"_s, kHandler}});
  for (const Line& l : lines)
    execSql(
        u"insert into jxc_bssp (gl_djh, g_sn, bs_sl, bs_dj, bs_zje, bs_note, a_name) values (:no, :g, :q, :p, :t, '', "
        "'admin')"_s,
        lineParams(no, l));
  postLoss(no);
}

// Uses only goods and quantity of each Line; price and cost are ignored, as the cost is read from
// the stock row.
void StatisticsTest::stocktake(const QString& no, const QString& date, const QString& warehouse,
                               const QList<Line>& counted) {
  execSql(
      u"insert into jxc_kcpd (gl_djh, pd_rq, ck_sn, u_sn, a_name, pd_note, pd_sl, kc_sl, pd_status, pd_checker, "
      "pd_chkrq) values (:no, :rq, :ck, :u, 'admin', '', 0, 0, 1, 'admin', :rq)"_s,
      {{u"no"_s, no}, {u"rq"_s, date}, {u"ck"_s, warehouse}, {u"u"_s, kHandler}});
  for (const Line& l : counted) {
    const QVariantMap key{{u"ck"_s, warehouse}, {u"g"_s, l.goods}};
    // Read before the posting below, so the line records the stock the count was held against.
    const double stock = cell(u"select kc_sl from jxc_kcsp where ck_sn = :ck and g_sn = :g"_s, key).toDouble();
    const double cost = cell(u"select kc_cbj from jxc_kcsp where ck_sn = :ck and g_sn = :g"_s, key).toDouble();
    // The amount is signed: 18 counted against 20 at cost 2 gives (18 - 20) * 2 = -4, and a
    // surplus comes out positive.
    execSql(
        u"insert into jxc_kcpdsp (gl_djh, g_sn, pd_sl, kc_sl, kc_zsl, pd_dj, pd_zje, a_name) values (:no, :g, :n, "
        ":s, :s, :c, :t, 'admin')"_s,
        {{u"no"_s, no},
         {u"g"_s, l.goods},
         {u"n"_s, l.qty},
         {u"s"_s, stock},
         {u"c"_s, cost},
         {u"t"_s, (l.qty - stock) * cost}});
  }
  posting::postStocktake(no);
}

void StatisticsTest::fillShop() {
  openingStock(u"2024-03-01"_s, kCola, kMain, 20, 2);
  openingStock(u"2024-03-01"_s, kTowel, kMain, 3, 6);
  receipt(u"CJ24040410001"_s, u"2024-04-04"_s, kMain, {{kCola, 10, 2.6}});
  sale(u"XS24040810001"_s, u"2024-04-08"_s, kMain, {{kCola, 4, 5, 2.2}});
  saleReturn(u"XT24041010001"_s, u"2024-04-10"_s, kMain, {{kCola, 1, 5, 2.2}});
  transfer(u"DB24041210001"_s, u"2024-04-12"_s, kMain, kParts, {{kCola, 5, 2.2}});
}

// QFile::copy does not overwrite, so a layout already in the folder stays as it is.
void StatisticsTest::layReports(const QStringList& files) const {
  QDir().mkpath(programDir() + u"/report"_s);
  for (const QString& file : files)
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + file, programDir() + u"/report/"_s + file);
}

void StatisticsTest::capturePrints(Prints& prints) const {
  const QString folder = programDir();
  // The hook outlives this call: the folder is captured by value, while prints is a reference and
  // must live as long as previews may be shown.
  qreport::setPreviewHook([folder, &prints](const qreport::Report& report) {
    prints.layouts << QFileInfo(report.fileName()).fileName();
    // Counts the texts gathered so far, so the files become print0.pdf, print1.pdf and so on
    // without overwriting each other.
    const QString pdf = folder + u"/print%1.pdf"_s.arg(prints.texts.size());
    report.exportPdf(pdf);
    prints.texts << pdfText(pdf);
    return 0;
  });
}

// A closed query gives an empty list, just like an open one without rows.
QStringList StatisticsTest::rows(const qdb::Query& q, const QStringList& columns) {
  QStringList result;
  for (int r = 0; q.isOpen() && r < q.recordCount(); ++r) {
    QStringList cells;
    for (const QString& c : columns) {
      const QVariant v = q.value(r, c);
      // Ten significant digits hide the last bits of a float sum, so 35.000000000000004 reads 35.
      // Whole numbers of more than ten digits would turn into exponent form.
      const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong;
      cells << (number ? QString::number(v.toDouble(), 'g', 10) : v.toString());
    }
    result << cells.join(u'|');
  }
  return result;
}

// Values come in the order of the series; a view without a chart gives an empty list, and series
// of other kinds add nothing.
QStringList StatisticsTest::chartPoints(const QChartView* chart) {
  QStringList points;
  if (!chart->chart()) return points;
  for (QAbstractSeries* series : chart->chart()->series()) {
    // Only the label's part before the first space is kept as the name.
    if (auto* pie = qobject_cast<QPieSeries*>(series)) {
      for (QPieSlice* slice : pie->slices())
        points << slice->label().section(u' ', 0, 0) + u"="_s + QString::number(slice->value(), 'g', 10);
    } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
      // One set per bar, its value at its own place.
      const QList<QBarSet*> sets = bars->barSets();
      // Set i is read at position i: the second bar's value is at(1) of the second set, its other
      // places being ignored.
      for (int i = 0; i < sets.size(); ++i)
        points << sets[i]->label() + u"="_s + QString::number(sets[i]->at(i), 'g', 10);
    } else if (auto* line = qobject_cast<QXYSeries*>(series)) {
      // Points of a line carry no name, so only their y values are listed, as in 5, 2, -2.
      for (const QPointF& p : line->points()) points << QString::number(p.y(), 'g', 10);
    }
  }
  return points;
}
