#include "statistics/spxstjfxqueries.h"

#include <array>

#include "core/amounts.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

// Net quantity and amount over the year, the month and the day.
struct NetFigures {
  std::array<double, 3> qty{};
  std::array<double, 3> amount{};
};

// The net sales (sales less customer returns, by the documents' dates) in the three periods of
// every goods, of the goods' class (the goods in `classGoods`, a set of goods numbers) and of
// the goods, in one pass over the year's lines. Each figure adds up its own lines in the
// order of that pass, as a pass of its own would.
std::array<NetFigures, 3> netFigures(const QString& goodsSn, const QString& classGoods, QVariantMap params,
                                     const QDate& day) {
  params.insert(u"g"_s, goodsSn);
  params.insert(u"y0"_s, QString::number(day.year()));
  params.insert(u"y1"_s, QString::number(day.year() + 1));
  params.insert(u"m"_s, day.toString(u"yyyy-MM"_s));
  params.insert(u"d"_s, day.toString(u"yyyy-MM-dd"_s));
  // k: 2 the goods, 1 another goods of its class, 0 any other; p: 2 the day, 1 another day of
  // the month, 0 another day of the year.
  const QString scope = u"case when l.g_sn = :g then 2 when l.g_sn in ("_s + classGoods + u") then 1 else 0 end"_s;
  auto period = [](const char* column) {
    return u"case when substr(h.%1, 1, 10) = :d then 2 when substr(h.%1, 1, 7) = :m then 1 else 0 end"_s.arg(
        QLatin1String(column));
  };
  QStringList sums;
  for (const char* within : {"k >= 0", "k >= 1", "k = 2"})
    for (const char* when : {"p >= 0", "p >= 1", "p = 2"})
      for (const char* figure : {"q", "v"})
        sums << u"total(case when %1 and %2 then %3 end)"_s.arg(QLatin1String(within), QLatin1String(when),
                                                                QLatin1String(figure));
  const QString sql = u"select "_s + sums.join(u", "_s) + u" from (select "_s + scope + u" as k, "_s +
                      period("ls_xsrq") +
                      u" as p, l.ls_sl as q, l.ls_zje as v from jxc_lsxssp l join jxc_lsxsd h on h.gl_djh = l.gl_djh "
                      "where h.ls_xsrq >= :y0 and h.ls_xsrq < :y1 union all select "_s +
                      scope + u", "_s + period("th_xsrq") +
                      u", -l.th_sl, -l.th_zje from jxc_xsthsp l join jxc_xsthd h on h.gl_djh = l.gl_djh "
                      "where h.th_xsrq >= :y0 and h.th_xsrq < :y1) r"_s;
  qdb::Query q(&F_DataModule->ADOConn);
  openQuery(q, sql, params);
  std::array<NetFigures, 3> f;
  for (int scopeIndex = 0; scopeIndex < 3; ++scopeIndex)
    for (int when = 0; when < 3; ++when) {
      f[scopeIndex].qty[when] = q.value(0, scopeIndex * 6 + when * 2).toDouble();
      f[scopeIndex].amount[when] = q.value(0, scopeIndex * 6 + when * 2 + 1).toDouble();
    }
  return f;
}

using Row = std::array<double, 3>;

Row share(const Row& part, const Row& whole) {
  Row r{};
  for (int i = 0; i < 3; ++i) r[i] = qnum::exactlyZero(whole[i]) ? 0 : qnum::roundHalfAway(part[i] * 100 / whole[i], 2);
  return r;
}

}  // namespace

void fillGoodsAnalysis(const QString& goodsSn, const QDate& day, const QString& operatorName) {
  const QString classSn = queryValue(u"select gc_sn from jxc_goods where g_sn = :g"_s, {{u"g"_s, goodsSn}});
  // A goods without a class (or gone from the list) has every goods for its class.
  const auto [all, classFigures,
              goods] = classSn.isEmpty()
                           ? netFigures(goodsSn, u"select g_sn from jxc_goods"_s, {}, day)
                           : netFigures(goodsSn, u"select g_sn from jxc_goods where gc_sn like :c escape '\\'"_s,
                                        {{u"c"_s, qdb::startsWithPattern(classSn)}}, day);
  const NetFigures ofClass = classSn.isEmpty() ? all : classFigures;
  const double cost =
      queryValue(u"select kc_cbj from jxc_kcsp where g_sn = :g order by id limit 1"_s, {{u"g"_s, goodsSn}}).toDouble();
  Row costs{}, profit{};
  for (int i = 0; i < 3; ++i) {
    costs[i] = goods.qty[i] * cost;
    profit[i] = goods.amount[i] - costs[i];
  }
  const QList<std::pair<const char16_t*, Row>> rows{
      {u"全部数量", all.qty},
      {u"全部金额", all.amount},
      {u"本类数量", ofClass.qty},
      {u"本类金额", ofClass.amount},
      {u"销售数量", goods.qty},
      {u"销售金额(元)", goods.amount},
      {u"销售量占全部商品的百分比(%)", share(goods.qty, all.qty)},
      {u"销售额占全部商品的百分比(%)", share(goods.amount, all.amount)},
      {u"销售量占本类商品的百分比(%)", share(goods.qty, ofClass.qty)},
      {u"销售额占本类商品的百分比(%)", share(goods.amount, ofClass.amount)},
      {u"销售毛利(元)", profit},
      {u"销售毛利率(%)", share(profit, goods.amount)},
      {u"销售成本(元)", costs},
  };
  qdb::Transaction t(F_DataModule->ADOConn);
  clearGoodsAnalysis(operatorName);
  int code = 0;
  for (const auto& [note, figures] : rows)
    execSql(
        u"insert into jxc_tempspxf (ts_note, ts_dj, ts_sl, ts_zje, ts_dzl, a_name) values (:note, :y, :m, :d, :code, "
        ":op)"_s,
        {{u"note"_s, QString::fromUtf16(note)},
         {u"y"_s, figures[0]},
         {u"m"_s, figures[1]},
         {u"d"_s, figures[2]},
         {u"code"_s, ++code},
         {u"op"_s, operatorName}});
  t.commit();
}

void clearGoodsAnalysis(const QString& operatorName) {
  // The operator's staged document lines, each of its goods, stay.
  execSql(u"delete from jxc_tempspxf where a_name = :op and ifnull(g_sn, '') = ''"_s, {{u"op"_s, operatorName}});
}

QString goodsAnalysisStatement(const QString& operatorName, QVariantMap& params) {
  params.insert(u"op"_s, operatorName);
  return u"select ts_note, ts_dj, ts_sl, ts_zje from jxc_tempspxf where a_name = :op and ts_dzl > 4 "
         "order by ts_dzl, id"_s;
}

QString dailySalesStatement(const QString& goodsSn, const queries::PeriodBounds& period, QVariantMap& params) {
  params.insert(u"g"_s, goodsSn);
  params.insert(u"from"_s, period.from);
  params.insert(u"to"_s, period.to);
  return u"select substr(gl_kdrq, 1, 10) as gl_kdrq, total(gl_sl) as sl from jxc_goodslist where g_sn = :g and "
         "gl_flag in ('xs', 'xt') and gl_kdrq >= :from and gl_kdrq <= :to group by substr(gl_kdrq, 1, 10) "
         "order by 1"_s;
}

QString monthlySalesStatement(const QString& goodsSn, const queries::MonthBounds& months, QVariantMap& params) {
  params.insert(u"g"_s, goodsSn);
  const QString within = queries::monthCondition(u"gl_kdrq"_s, months, params);
  return u"select substr(gl_kdrq, 1, 7) as kdrq, total(gl_sl) as sl from jxc_goodslist where g_sn = :g and "
         "gl_flag in ('xs', 'xt') and "_s +
         within + u" group by substr(gl_kdrq, 1, 7) order by 1"_s;
}

}  // namespace statistics
