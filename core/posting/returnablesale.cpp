/*
 * What is left of a sale is worked out in two forms: SQL fragments for callers' own queries, which
 * expect the aliases s and b, and saleLinesLeft, which loads the figures for the refusal checks.
 * Both rest on takenBackOfSaleLines, so they count the same returns.
 */
#include "core/posting/returnablesale.h"

#include "core/amounts.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "platform/db/field.h"

using namespace Qt::StringLiterals;

namespace posting {

namespace {

// A quantity above 0 at the precision amounts are stored with.
bool aboveZero(double v) { return qnum::roundHalfAway(v, 6) > 0; }

}  // namespace

// A line without a counted return gives no row, so after a left join a null back means untouched,
// which the fragments below rely on.
QString takenBackOfSaleLines(const QString& sale, const QString& leftOut) {
  return u"select t.id2 as line, sum(t.th_sl) as back from jxc_xsthsp t where t.gl_djh <> %2 and t.id2 in "
         "(select l.id from jxc_lsxssp l where l.gl_djh = %1) and exists (select 1 from jxc_xsthd h where "
         "h.gl_djh = t.gl_djh) group by t.id2"_s.arg(sale, leftOut);
}

QString quantityLeftOfSaleLine() { return u"s.ls_sl - ifnull(b.back, 0)"_s; }

// An untouched line keeps its stored total cost; otherwise unit cost times the rest applies: 10
// sold at 3 with 4 back leaves 18.
QString costLeftOfSaleLine() {
  return u"case when b.back is null then s.ls_zcb else round(s.ls_cbj * (s.ls_sl - b.back), 6) end"_s;
}

// An amount of 100 on 10 sold with 4 back leaves 60. Untouched lines skip the division, so one
// with zero quantity keeps its amount.
QString leftOfSaleLine(const QString& amount) {
  return u"case when b.back is null then s.%1 else round(s.%1 * (s.ls_sl - b.back) / s.ls_sl, 6) end"_s.arg(amount);
}

// The threshold is half of the sixth decimal, so floating-point residue doesn't count as stock
// left to return.
QString saleLineHasLeft(const QString& takenBack) {
  return u"(s.ls_sl - ifnull(b.back, 0) > 0.0000005 or (ifnull(s.ls_sl, 0) <= 0 and not exists (select 1 from ("_s +
         takenBack + u") e)))"_s;
}

double SaleLineLeft::left() const { return qnum::roundHalfAway(sold - back, 6); }

QList<SaleLineLeft> saleLinesLeft(const QString& saleNo, const QString& leftOut) {
  const QVariantMap p{{u"s"_s, saleNo}, {u"r"_s, leftOut}};
  // A whole-return mark made by leftOut itself is ignored; with another's mark, back is set to
  // sold below and nothing is left.
  const bool whole = integer(value(
                         u"select ifnull(ls_th, 0) from jxc_lsxsd where gl_djh = :s and ifnull(ls_fdmc, '') <> :r "
                         "order by ls_status desc limit 1"_s,
                         p)) == 1;
  QList<SaleLineLeft> lines;
  for (const Row& r :
       rows(u"select s.id, ifnull(g.g_name, s.g_sn), ifnull(s.ls_sl, 0), ifnull(b.back, 0) from "
            "jxc_lsxssp s left join jxc_goods g on g.g_sn = s.g_sn left join ("_s +
                takenBackOfSaleLines(u":s"_s, u":r"_s) + u") b on b.line = s.id where s.gl_djh = :s order by s.id"_s,
            p))
    lines.append({r[0].toLongLong(), text(r[1]), num(r[2]), whole ? num(r[2]) : num(r[3])});
  return lines;
}

// Clamping at 0 matters for lines already overdrawn: with -1 left, a return not touching the line
// would otherwise compute 0 - (-1) = 1 and be refused.
void refuseBeyondWhatIsLeft(const QHash<qint64, double>& returned, const QString& saleNo, const QString& returnNo) {
  for (const SaleLineLeft& line : saleLinesLeft(saleNo, returnNo))
    if (aboveZero(returned.value(line.id) - std::max(line.left(), 0.0)))
      throw PostingRefused(u"商品“"_s + line.goodsName + u"”最多还能退"_s +
                           qdb::Field::numberText(std::max(line.left(), 0.0)) + u"，不能退货！"_s);
}

// Quantities are summed per sale line first, so two return lines of 2 against 3 left are caught as
// 4. The separate list keeps the query's order, which the hash doesn't.
void refuseReturnBeyondItsSales(const QString& returnNo) {
  QHash<QString, QHash<qint64, double>> bySale;
  QStringList sales;
  for (const Row& r : rows(u"select l.gl_djh, t.id2, sum(t.th_sl) from jxc_xsthsp t join jxc_lsxssp l on "
                           "l.id = t.id2 where t.gl_djh = :n and ifnull(t.id2, 0) <> 0 group by l.gl_djh, t.id2 "
                           "order by l.gl_djh, t.id2"_s,
                           {{u"n"_s, returnNo}})) {
    const QString sale = text(r[0]);
    if (!bySale.contains(sale)) sales << sale;
    bySale[sale].insert(r[1].toLongLong(), num(r[2]));
  }
  for (const QString& sale : sales) refuseBeyondWhatIsLeft(bySale.value(sale), sale, returnNo);
}

}  // namespace posting
