/*
 * Builds the SQL text and bound values for a query over audited sales and returns, and for its
 * chart per day. The document, summary and detail statements come from the shared union builders,
 * fed with one static description of the two document kinds. The chart has two sources, the
 * movement ledger for all goods and the sale lines for a single goods, and both answer with the
 * same column names so that one page can draw either. The builders only return a statement for the
 * caller to open; creating the index is the one step that runs SQL here.
 */
#include "sales/xsdjcxqueries.h"

#include "core/dbo.h"
#include "core/textsafety.h"
#include "platform/db/likepattern.h"

using namespace Qt::StringLiterals;

namespace xsdjcx {

namespace {

// These two values both name the kinds in the union description and pick the ledger rows by
// gl_flag in the daily chart, so they have to match what the ledger stores.
const QString kSaleFlag = u"xs"_s;
const QString kReturnFlag = u"xt"_s;

// Dates are compared as text, so the end gets the last second of its day: a row stamped with that
// day and 10:20:00 sorts after the bare day but before the day with 23:59:59. The search must
// therefore hand over bare days without a time.
QVariantMap periodParams(const Search& s) { return {{u"d1"_s, s.from}, {u"d2"_s, s.to + u" 23:59:59"_s}}; }

}  // namespace

// The audited documents that still owe: sales whose due exceeds what was received, taken off
// and received later; returns whose (negative) due exceeds what was paid back.
const docs::UnionQueryKind& salesQuery() {
  // Both row selects give the same columns in the same order, as a union matches them by position;
  // returns put 0 or '' where only sales have a value. For a sale with 100 due, 60 received, 5
  // taken off and 30 received later, wfje is 5 and the sale is owing. Rounding to 6 places keeps
  // the tiny remainders of floating point sums from counting as debt. The profit rate lrl is 0 for
  // a zero amount, which avoids the division; a profit of 20 on 80 gives 25.
  static const docs::UnionQueryKind kind{
      .party = docs::PartyKind::Customer,
      .first = {.flag = kSaleFlag,
                .rows =
                    u"select a.gl_djh gl_djh, a.ls_xsrq rq, '商品销售' gtype, k.kh_name kh_name, "
                    "ifnull(a.ls_yfje, 0) yfje, ifnull(a.ls_sfje, 0) sfje, "
                    "ifnull(a.ls_yfje, 0) - ifnull(a.ls_sfje, 0) - ifnull(a.ls_yhje, 0) - ifnull(a.ls_hkje, 0) wfje, "
                    "ifnull(a.ls_yhje, 0) yhje, ifnull(a.ls_hkje, 0) hkje, c.ck_name ck_name, u.u_name u_name, "
                    "a.a_name a_name, a.ls_checker checker, a.ls_chkrq chkrq, a.ls_note dnote, "
                    "ifnull(a.gl_djh2, '') gl_djh2, ifnull(a.ht_sn, '') ht_sn, ifnull(a.ls_yf, 0) ls_yf, "
                    "ifnull(a.ls_bzf, 0) ls_bzf, ifnull(a.ls_yffs, '') ls_yffs, ifnull(a.ls_th, 0) ls_th, "
                    "a.kh_sn kh_sn, k.kh_jm kh_jm, a.ck_sn ck_sn, a.u_sn u_sn, '1' dsort "
                    "from jxc_lsxsd a left join jxc_khxx k on k.kh_sn = a.kh_sn "
                    "left join jxc_user u on u.u_sn = a.u_sn left join jxc_ckxx c on c.ck_sn = a.ck_sn "
                    "where a.ls_status = 1"_s,
                .owing = u"select gl_djh from jxc_lsxsd where ls_status = 1 and round(ifnull(ls_yfje, 0) - "
                         "ifnull(ls_sfje, 0) - ifnull(ls_yhje, 0) - ifnull(ls_hkje, 0), 6) > 0"_s},
      .second = {.flag = kReturnFlag,
                 .rows = u"select a.gl_djh gl_djh, a.th_xsrq rq, '顾客退货' gtype, k.kh_name kh_name, "
                         "ifnull(a.th_yfje, 0) yfje, ifnull(a.th_sfje, 0) sfje, "
                         "ifnull(a.th_yfje, 0) - ifnull(a.th_sfje, 0) - ifnull(a.th_hkje, 0) wfje, 0 yhje, "
                         "ifnull(a.th_hkje, 0) hkje, c.ck_name ck_name, u.u_name u_name, a.a_name a_name, "
                         "a.th_checker checker, a.th_chkrq chkrq, a.th_note dnote, '' gl_djh2, '' ht_sn, 0 ls_yf, "
                         "0 ls_bzf, '' ls_yffs, 0 ls_th, a.kh_sn kh_sn, k.kh_jm kh_jm, a.ck_sn ck_sn, a.u_sn u_sn, "
                         "'2' dsort "
                         "from jxc_xsthd a left join jxc_khxx k on k.kh_sn = a.kh_sn "
                         "left join jxc_user u on u.u_sn = a.u_sn left join jxc_ckxx c on c.ck_sn = a.ck_sn "
                         "where a.th_status = 1"_s,
                 .owing = u"select gl_djh from jxc_xsthd where th_status = 1 and round(ifnull(th_yfje, 0) - "
                          "ifnull(th_sfje, 0) - ifnull(th_hkje, 0), 6) > 0"_s},
      .numberColumn = u"gl_djh"_s,
      .keyColumns = {u"kh_sn"_s, u"kh_name"_s, u"kh_jm"_s, u"gl_djh"_s, u"dnote"_s},
      // Cost, retail price and profit (its rate against the amount), the customer's address.
      .detailColumns =
          u"l.gl_cbj gl_cbj, l.gl_zcb gl_zcb, l.gl_lsj gl_lsj, ifnull(l.gl_lr, 0) lr, "
          "case when ifnull(l.gl_je, 0) = 0 then 0 else l.gl_lr * 100.00 / l.gl_je end lrl, "
          "h.kh_address kh_address, h.kh_lxr kh_lxr, h.kh_tele kh_tele"_s};
  return kind;
}

Statement documentStatement(const Search& search) { return docs::unionDocumentStatement(salesQuery(), search); }

Statement summaryStatement(const Search& search) { return docs::unionSummaryStatement(salesQuery(), search); }

Statement detailStatement(const Search& search, const QString& goodsSn) {
  return docs::unionDetailStatement(salesQuery(), search, goodsSn);
}

// Reads the ledger by document number alone, so the same statement serves sales and returns. The
// column sj is the price times gl_dzl: 50 with 0.8 gives 40.
Statement documentLinesStatement(const QString& docNo) {
  return {
      u"select l.g_sn g_sn, l.g_name g_name, l.gg_name gg_name, l.color_name color_name, l.dw_name dw_name, "
      "l.gl_cbj gl_cbj, l.gl_lsj gl_lsj, l.gl_dj gl_dj, l.gl_dzl gl_dzl, l.gl_sl gl_sl, l.gl_zcb gl_zcb, "
      "l.gl_je gl_je, l.gl_tax gl_tax, l.gl_taxdj gl_taxdj, l.gl_taxje gl_taxje, l.gl_zje gl_zje, "
      "l.a_name a_name, l.gl_bz gl_bz, l.gl_dj * l.gl_dzl sj "
      "from jxc_goodslist l where l.gl_djh = :no order by l.id"_s,
      {{u"no"_s, docNo}}};
}

// Sums in two steps: amounts of 300 stamped 09:00 and 200 stamped 15:00 on one day are two rows of
// the inner select and one day of 500 in the outer. Rows without a profit add 0 to it, and a day
// without movements gives no row at all.
Statement dailyChartStatement(const Search& search) {
  Statement st{{}, periodParams(search)};
  st.params.insert(u"flag1"_s, kSaleFlag);
  st.params.insert(u"flag2"_s, kReturnFlag);
  QString where = u"l.gl_kdrq >= :d1 and l.gl_kdrq <= :d2 and l.gl_flag in (:flag1, :flag2)"_s;
  where += docs::warehouseScope(u"l.ck_sn"_s, st.params);
  QString join;
  // The customer table is joined only for a key, as the search needs its short code and name; the
  // plain chart is spared the join. Being a left join, it keeps ledger rows whose customer has no
  // record, and these are matched by the name stored in the ledger.
  if (const QString key = safeName(search.key); !key.isEmpty()) {
    join = u" left join jxc_khxx h on h.kh_sn = l.ghs_sn"_s;
    where +=
        u" and (l.gl_djh like :k escape '\\' or l.ghs_sn like :k escape '\\' or h.kh_jm like :k escape '\\' "
        "or ifnull(h.kh_name, l.ghs_name) like :k escape '\\')"_s;
    // One bound pattern serves all four comparisons.
    st.params.insert(u"k"_s, qdb::containsPattern(key));
  }
  // Summed per date as stored, in the order of the daily index that holds every column read
  // (no sort, no row of the table itself), then per day: a date may carry a time.
  st.sql =
      u"select substr(d.rq, 1, 10) ls_xsrq, sum(d.sl) xssl, sum(d.zje) xsje, sum(d.lr) xslr, max(d.gsn) gsn "
      "from (select l.gl_kdrq rq, sum(l.gl_sl) sl, sum(l.gl_zje) zje, sum(ifnull(l.gl_lr, 0)) lr, "
      "max(l.g_sn) gsn from jxc_goodslist l"_s +
      join + u" where "_s + where + u" group by l.gl_kdrq) d group by substr(d.rq, 1, 10) order by ls_xsrq"_s;
  return st;
}

// Running it again changes nothing. The date comes first because the chart selects and groups by
// it; the other columns are there so they can be read without the table. A column added to the
// daily statement belongs here too, but an existing index of this name is kept as it is, so a
// changed list takes effect only once the old index is dropped or the name changes.
void ensureDailyIndex() {
  execSql(
      u"create index if not exists [jxc_goodslist_daily] on [jxc_goodslist] "
      "([gl_kdrq], [gl_flag], [ck_sn], [g_sn], [gl_sl], [gl_zje], [gl_lr])"_s);
}

// Profit is worked out here and not read from the ledger: 3 pieces sold for 90 with a g_jj of 20
// give 30. A missing g_jj counts as 0, which makes the whole amount profit. Lines without their
// document or goods record drop out through the inner joins.
Statement goodsChartStatement(const Search& search, const QString& goodsSn) {
  Statement st{{}, periodParams(search)};
  st.params.insert(u"g"_s, goodsSn);
  st.sql =
      u"select substr(d.ls_xsrq, 1, 10) ls_xsrq, sum(s.ls_sl) xssl, sum(s.ls_zje) xsje, "
      "sum(ifnull(s.ls_zje, 0) - ifnull(s.ls_sl, 0) * ifnull(g.g_jj, 0)) xslr, max(s.g_sn) gsn "
      "from jxc_lsxssp s join jxc_lsxsd d on d.gl_djh = s.gl_djh join jxc_goods g on g.g_sn = s.g_sn "
      "where s.g_sn = :g and d.ls_status = 1 and d.ls_xsrq >= :d1 and d.ls_xsrq <= :d2 "
      "group by substr(d.ls_xsrq, 1, 10) order by ls_xsrq"_s;
  return st;
}

// Each name has to be a column of the select in chartGoodsStatement(), since it is written into
// the order clause as it stands.
const QStringList& chartGoodsColumns() {
  static const QStringList columns{u"g_sn"_s,    u"g_name"_s,     u"gc_name"_s, u"dw_name"_s,
                                   u"gg_name"_s, u"color_name"_s, u"g_bz"_s};
  return columns;
}

// Goods with no g_jy stored count as not disabled. A key that is empty after safeName() adds no
// condition.
Statement chartGoodsStatement(const QString& key, const QString& sortColumn, bool descending) {
  Statement st;
  QString sql =
      u"select g.g_sn g_sn, g.g_name g_name, c.gc_name gc_name, g.dw_name dw_name, g.gg_name gg_name, "
      "g.color_name color_name, g.g_bz g_bz from jxc_goods g left join jxc_goodsclass c on c.gc_sn = g.gc_sn "
      "where ifnull(g.g_jy, 0) = 0 and g.g_sn <> '00000000'"_s;
  if (const QString text = safeName(key).toUpper(); !text.isEmpty()) {
    sql += u" and (g.g_jm like :k escape '\\' or g.g_name like :k escape '\\' or g.g_sn like :k escape '\\')"_s;
    st.params.insert(u"k"_s, qdb::containsPattern(text));
  }
  // The sort column comes from the panel's own list, never from the grid as such.
  const qsizetype at = chartGoodsColumns().indexOf(sortColumn);
  // An unknown or empty column, as before the first click on a caption, gives -1 and the order of
  // the goods records. A column name cannot be bound as a value, so it has to be written into the
  // text.
  sql += at < 0 ? u" order by g.id"_s
                : u" order by %1%2"_s.arg(chartGoodsColumns()[at], descending ? u" desc"_s : QString());
  st.sql = sql;
  return st;
}

}  // namespace xsdjcx
