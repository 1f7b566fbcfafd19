#include "admin/settlement.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posting/postingdb.h"
#include "core/posting/postingerror.h"
#include "core/posting/postingsteps.h"
#include "core/sysparams.h"
#include "platform/db/transaction.h"

using namespace Qt::StringLiterals;

namespace {

// The date part of a date column on or before the cut-off :d.
QString onOrBefore(const QString& column) { return u"substr(%1, 1, 10) <= :d"_s.arg(column); }

// One summary row of jxc_nj: the documents of a header table, and where its quantity and
// amount come from (the header's own columns, or its lines joined by document number).
struct SummaryKind {
  const char* kind;
  const char* header;
  const char* date;
  const char* status;  // the audit flag, or "" when every document counts
  const char* extra;   // a further condition on the header, or ""
  const char* key;     // the header's document number
  const char* lines;   // the line table, or "" when nothing is summed over lines
  const char* lineKey;
  const char* quantity;  // an expression summed over the header ("h:...") or the lines ("l:...") or "0"
  const char* amount;    // likewise
};

const SummaryKind kSummaries[] = {
    {"采购进货单", "jxc_jhd", "j_jhrq", "j_status", "", "j_sn", "jxc_jhsp", "j_sn", "l:jh_sl", "h:j_yfje"},
    {"采购退货单", "jxc_thd", "th_thrq", "th_status", "", "gl_djh", "jxc_thsp", "gl_djh", "l:th_sl", "h:-th_yfje"},
    {"商品销售单", "jxc_lsxsd", "ls_xsrq", "ls_status", "", "gl_djh", "jxc_lsxssp", "gl_djh", "l:ls_sl", "h:ls_yfje"},
    {"顾客退货单", "jxc_xsthd", "th_xsrq", "th_status", "", "gl_djh", "jxc_xsthsp", "gl_djh", "l:th_sl", "h:-th_yfje"},
    {"商品入库单", "jxc_rkd", "rk_rq", "rk_status", "", "gl_djh", "jxc_rksp", "gl_djh", "l:rk_sl", "0"},
    {"商品出库单", "jxc_ckd", "ck_rq", "ck_status", "", "gl_djh", "jxc_cksp", "gl_djh", "l:ck_sl", "0"},
    {"库存调拨单", "jxc_kcdbd", "db_dbrq", "db_status", "", "gl_djh", "jxc_dbsp", "gl_djh", "l:db_sl", "0"},
    {"商品报损单", "jxc_bsd", "bs_bsrq", "bs_status", "", "gl_djh", "jxc_bssp", "gl_djh", "l:bs_sl", "l:bs_zje"},
    {"商品报溢单", "jxc_byd", "by_byrq", "by_status", "", "gl_djh", "jxc_bysp", "gl_djh", "l:by_sl", "l:by_zje"},
    {"被拆分商品", "jxc_cfd", "cf_cfrq", "cf_status", "", "gl_djh", "", "", "h:cf_sl", "h:cf_sl * cf_cbj"},
    {"拆分成的商品", "jxc_cfd", "cf_cfrq", "cf_status", "", "gl_djh", "jxc_cfsp", "gl_djh", "l:cf_sl", "l:cf_zje"},
    {"捆绑成的商品", "jxc_kbd", "kb_kbrq", "kb_status", "", "gl_djh", "", "", "h:kb_sl", "h:kb_sl * kb_cbj"},
    {"被捆绑的商品", "jxc_kbd", "kb_kbrq", "kb_status", "", "gl_djh", "jxc_kbsp", "gl_djh", "l:kb_sl", "l:kb_zje"},
    {"库存盘点单", "jxc_kcpd", "pd_rq", "pd_status", "", "gl_djh", "", "", "h:pd_sl", "h:kc_sl"},
    {"客户借货单", "jxc_khjh", "jh_rq", "", "", "gl_djh", "jxc_khjhsp", "gl_djh", "l:jh_sl", "l:jh_zje"},
    {"费用及收入--费用", "jxc_yyfy", "fy_rq", "", "fy_flag = '1'", "gl_djh", "", "", "0", "h:fy_je"},
    {"费用及收入--收入", "jxc_yyfy", "fy_rq", "", "fy_flag = '2'", "gl_djh", "", "", "0", "h:fy_je"},
    {"赠品兑换单", "jxc_dhd", "dh_dhrq", "", "", "gl_djh", "", "", "h:dh_sl", "0"},
    {"采购订单", "jxc_cgd", "j_jhrq", "j_status", "", "gl_djh", "jxc_cgsp", "gl_djh", "l:jh_sl", "h:j_yfje"},
    {"销售订单", "jxc_xsd", "ls_xsrq", "ls_status", "", "gl_djh", "jxc_xssp", "gl_djh", "l:ls_sl", "h:ls_yfje"},
};

QString headerCondition(const SummaryKind& s) {
  QStringList parts{onOrBefore(QString::fromLatin1(s.date))};
  if (*s.status) parts << QString::fromLatin1(s.status) + u" = 1"_s;
  if (*s.extra) parts << QString::fromLatin1(s.extra);
  return parts.join(u" and "_s);
}

// The scalar subquery of a summed expression.
QString sumOf(const SummaryKind& s, const char* format) {
  const QString text = QString::fromLatin1(format);
  if (text == u"0"_s) return u"0"_s;
  const QString expr = text.mid(2);
  const QString headers = u"from %1 where %2"_s.arg(QString::fromLatin1(s.header), headerCondition(s));
  if (text.startsWith(u"h:"_s)) return u"(select sum(%1) %2)"_s.arg(expr, headers);
  return u"(select sum(%1) from %2 where %3 in (select %4 %5))"_s.arg(
      expr, QString::fromLatin1(s.lines), QString::fromLatin1(s.lineKey), QString::fromLatin1(s.key), headers);
}

void writeSummary(const SummaryKind& s, const QString& cutOff, const QString& today) {
  const QString count = u"(select count(*) from %1 where %2)"_s.arg(QString::fromLatin1(s.header), headerCondition(s));
  execSql(
      u"insert into jxc_nj (nj_jsrq, nj_year, nj_xm, nj_ds, nj_sl, nj_je) "
      u"select :today, :year, :xm, %1, ifnull(%2, 0), ifnull(%3, 0)"_s.arg(count, sumOf(s, s.quantity),
                                                                           sumOf(s, s.amount)),
      {{u"today"_s, today}, {u"year"_s, cutOff}, {u"d"_s, cutOff}, {u"xm"_s, QString::fromUtf8(s.kind)}});
}

// Documents deleted: the lines (by their header's date) before the header.
struct DocumentTables {
  const char* lines;  // "" for a table without lines
  const char* lineKey;
  const char* header;
  const char* key;
  const char* date;
};

const DocumentTables kDocuments[] = {
    {"jxc_jhsp", "j_sn", "jxc_jhd", "j_sn", "j_jhrq"},
    {"jxc_thsp", "gl_djh", "jxc_thd", "gl_djh", "th_thrq"},
    {"jxc_lsxssp", "gl_djh", "jxc_lsxsd", "gl_djh", "ls_xsrq"},
    {"jxc_xsthsp", "gl_djh", "jxc_xsthd", "gl_djh", "th_xsrq"},
    {"jxc_rksp", "gl_djh", "jxc_rkd", "gl_djh", "rk_rq"},
    {"jxc_cksp", "gl_djh", "jxc_ckd", "gl_djh", "ck_rq"},
    {"jxc_dbsp", "gl_djh", "jxc_kcdbd", "gl_djh", "db_dbrq"},
    {"jxc_bssp", "gl_djh", "jxc_bsd", "gl_djh", "bs_bsrq"},
    {"jxc_bysp", "gl_djh", "jxc_byd", "gl_djh", "by_byrq"},
    {"jxc_cfsp", "gl_djh", "jxc_cfd", "gl_djh", "cf_cfrq"},
    {"jxc_kbsp", "gl_djh", "jxc_kbd", "gl_djh", "kb_kbrq"},
    {"", "", "jxc_jhgl", "", "jh_rq"},
    {"jxc_kcpdsp", "gl_djh", "jxc_kcpd", "gl_djh", "pd_rq"},
    {"", "", "jxc_kcjs", "", "js_rq"},  // months "yyyy-MM": the cut-off's month goes too
    {"jxc_posxssp", "gl_djh", "jxc_posxsd", "gl_djh", "pos_xsrq"},
    {"jxc_cgsp", "gl_djh", "jxc_cgd", "gl_djh", "j_jhrq"},
    {"jxc_xssp", "gl_djh", "jxc_xsd", "gl_djh", "ls_xsrq"},
    {"", "", "jxc_tempspbd", "", "t_rq"},
    {"jxc_dhzp", "gl_djh", "jxc_dhd", "gl_djh", "dh_dhrq"},
    {"jxc_khjhsp", "gl_djh", "jxc_khjh", "gl_djh", "jh_rq"},
    {"", "", "jxc_crk", "", "crk_rq"},
    {"", "", "jxc_kdd", "", "kd_rq"},
};

// The numbers of the documents deleteDocuments removes, as a statement on :d.
QString deletedDocumentNumbers() {
  QStringList numbers;
  for (const DocumentTables& t : kDocuments)
    if (*t.key)
      numbers << u"select %1 from %2 where %3"_s.arg(QString::fromLatin1(t.key), QString::fromLatin1(t.header),
                                                     onOrBefore(QString::fromLatin1(t.date)));
  return numbers.join(u" union "_s);
}

// Registrations after the cut-off keep their amounts and notes; the link to a document that
// goes (gl_djh2, on the registration and on its ledger rows) goes with it, so that nothing
// names a document that is no more, and no later un-audit of a document of that number takes
// them along.
void unlinkFromDeletedDocuments(const QVariantMap& d) {
  const QString deleted = deletedDocumentNumbers();
  for (const char* table : {"jxc_ysyfk_dj", "jxc_ysyfk"})
    execSql(u"update %1 set gl_djh2 = '' where not (%2) and gl_djh2 in (%3)"_s.arg(QLatin1String(table),
                                                                                   onOrBefore(u"k_rq"_s), deleted),
            d);
}

void deleteDocuments(const DocumentTables& t, const QVariantMap& d) {
  const QString header = QString::fromLatin1(t.header);
  const QString dated = onOrBefore(QString::fromLatin1(t.date));
  if (*t.lines)
    execSql(u"delete from %1 where %2 in (select %3 from %4 where %5)"_s.arg(QString::fromLatin1(t.lines),
                                                                             QString::fromLatin1(t.lineKey),
                                                                             QString::fromLatin1(t.key), header, dated),
            d);
  execSql(u"delete from %1 where %2"_s.arg(header, dated), d);
}

// The id of each group's last row on or before the cut-off (latest date text, then highest
// id), for the rows meeting `rowFilter`; `keepIf` further picks among those kept rows.
QString lastRowIds(const QString& table, const QString& groupColumns, const QString& dateColumn,
                   const QString& rowFilter, const QString& keepIf) {
  QStringList same;
  const qdb::Dialect& sql = sqlDialect();
  for (const QString& c : groupColumns.split(u", "_s)) same << sql.nullSafeEqual(u"b."_s + c, u"a."_s + c);
  const QString filter = rowFilter.isEmpty() ? QString() : u" and "_s + rowFilter;
  QString ids =
      u"select keep from (select (select max(b.id) from %1 b where %2 and %3%4) as keep "
      u"from (select %5, max(%6) as last from %1 where %7%4 group by %5) a) k where keep is not null"_s.arg(
          table, same.join(u" and "_s), sql.nullSafeEqual(u"b."_s + dateColumn, u"a.last"_s), filter, groupColumns,
          dateColumn, onOrBefore(dateColumn));
  if (!keepIf.isEmpty()) ids += u" and (select %1 from %2 c where c.id = k.keep)"_s.arg(keepIf, table);
  return ids;
}

// A ledger compressed into one carry-forward row per group: the group's last row on or
// before the cut-off is kept (when `keepIf` holds for it) and rewritten, the other rows of
// that period go.
struct CarryForward {
  QString table;
  QString groups;
  QString date;
  QString rowFilter;  // which rows may be kept, or empty
  QString keepIf;     // a condition on the kept row ("c."), or empty
  QString rewrite;    // the columns the kept row gets
};

const QList<CarryForward>& carryForwards() {
  static const QList<CarryForward> ledgers{
      // The goods ledger: the carry-forward row is the first of its goods and warehouse, so
      // it holds what the cost walk writes there: nothing before it, the stock after it at
      // its average (an empty stock at the goods' own average, which the walk starts from).
      {u"jxc_goodslist"_s,
       u"g_sn, ck_sn"_s,
       u"gl_kdrq"_s,
       {},
       {},
       u"gl_sl = gl_kc, gl_dj = gl_pjjj, gl_zje = gl_kczje, gl_je = gl_kczje, gl_sqje = 0, gl_sqsl = 0, "
       u"gl_pjjj = case when ifnull(gl_kc, 0) = 0 then round(ifnull((select g.g_pjjj from jxc_goods g "
       u"where g.g_sn = jxc_goodslist.g_sn order by g.id limit 1), 0), :money) else gl_pjjj end, "
       u"gl_djh = '', gl_flag = 'qc', ghs_name = :t, gl_note = :t, gl_kdrq = :d"_s},
      // Invoices and receivables and payables: a partner keeps its last row only while it
      // carries a balance at the money decimals, and the balance it carries is rounded to them.
      {u"jxc_fpdjb"_s,
       u"fp_type, fp_ghskh"_s,
       u"fp_rq"_s,
       {},
       u"round(ifnull(c.fp_ljje, 0), :money) <> 0"_s,
       u"gl_djh = '', fp_ljje = round(fp_ljje, :money), fp_yfje = round(fp_ljje, :money), fp_sfje = 0, "
       u"fp_kpje = 0, fp_djtxt = :t, fp_note = :t, fp_rq = :d"_s},
      {u"jxc_ysyfk"_s,
       u"k_type, k_ghskh"_s,
       u"k_rq"_s,
       {},
       u"round(ifnull(c.k_ljje, 0), :money) <> 0"_s,
       u"gl_djh = '', gl_djh2 = '', k_ljje = round(k_ljje, :money), k_yfje = round(k_ljje, :money), k_sfje = 0, "
       u"k_yhje = 0, k_qcje = 0, k_djtxt = :t, k_note = :t, k_rq = :d"_s},
      // Cash and bank: each account keeps its last audited row.
      {u"jxc_xjyh"_s,
       u"xj_kmmc"_s,
       u"xj_rq"_s,
       u"xj_chk = '1'"_s,
       {},
       u"xj_ljje = round(xj_ljje, :money), xj_je = round(xj_ljje, :money), gl_djh = '', xj_note = :t, "
       u"xj_dlx = :t, ghs_name = '', xj_rq = :d"_s},
  };
  return ledgers;
}

// A long ledger is compressed, and its progress told, in slices of about this many ids.
constexpr qint64 kIdsPerSlice = 20000;

// The kept rows are found once, over the whole ledger as its groups are; the rows are then
// deleted and rewritten slice by slice in the order of their ids, as one statement would.
void compressLedger(const CarryForward& l, const QVariantMap& d, const qos::Progress& progress) {
  QList<qint64> kept;
  for (const posting::Row& r : posting::rows(lastRowIds(l.table, l.groups, l.date, l.rowFilter, l.keepIf), d))
    kept << r[0].toLongLong();
  std::sort(kept.begin(), kept.end());
  const posting::Row span = posting::firstRow(u"select min(id), max(id) from %1"_s.arg(l.table));
  if (span.isEmpty() || span[0].isNull()) return;
  const qint64 first = span[0].toLongLong(), last = span[1].toLongLong();
  auto keptAt = kept.cbegin();
  for (qint64 lo = first; lo <= last; lo += kIdsPerSlice) {
    const qint64 hi = std::min(lo + kIdsPerSlice - 1, last);
    QStringList keep;
    for (; keptAt != kept.cend() && *keptAt <= hi; ++keptAt) keep << QString::number(*keptAt);
    QVariantMap params = d;
    params.insert(u"lo"_s, lo);
    params.insert(u"hi"_s, hi);
    const QString slice = u"id between :lo and :hi and "_s + onOrBefore(l.date);
    execSql(u"delete from %1 where %2%3"_s.arg(
                l.table, slice, keep.isEmpty() ? QString() : u" and id not in (%1)"_s.arg(keep.join(u','))),
            params);
    execSql(u"update %1 set %2 where %3"_s.arg(l.table, l.rewrite, slice), params);
    qos::tell(progress, hi - first + 1, last - first + 1);
  }
}

// One step of the settlement, weighed by the rows of the tables it goes through; a long one
// tells its own progress.
struct SettlementStep {
  QStringList tables;
  std::function<void(const qos::Progress&)> run;
};

QList<SettlementStep> settlementSteps(const QString& cutOff, const QString& today) {
  const QVariantMap d{{u"d"_s, cutOff}, {u"t"_s, kCarryForwardText}, {u"money"_s, moneyDecimals}};
  const QVariantMap dOnly{{u"d"_s, cutOff}};
  const auto tablesOf = [](const char* header, const char* lines) {
    QStringList tables{QString::fromLatin1(header)};
    if (*lines) tables << QString::fromLatin1(lines);
    return tables;
  };
  QList<SettlementStep> steps;
  for (const SummaryKind& s : kSummaries)
    steps.append({tablesOf(s.header, s.lines), [&s, cutOff, today](auto&) { writeSummary(s, cutOff, today); }});
  steps.append({{u"jxc_ysyfk_dj"_s, u"jxc_ysyfk"_s}, [dOnly](auto&) { unlinkFromDeletedDocuments(dOnly); }});
  for (const DocumentTables& t : kDocuments)
    steps.append({tablesOf(t.header, t.lines), [&t, dOnly](auto&) { deleteDocuments(t, dOnly); }});
  for (const CarryForward& l : carryForwards())
    steps.append({{l.table, l.table}, [&l, d](const qos::Progress& progress) { compressLedger(l, d, progress); }});
  for (const auto& [table, column] : {std::pair{u"jxc_ysyfk_dj"_s, u"k_rq"_s}, std::pair{u"jxc_yyfy"_s, u"fy_rq"_s},
                                      std::pair{u"jxc_log"_s, u"log_time"_s}})
    steps.append({{table}, [table, column, dOnly](auto&) {
                    execSql(u"delete from %1 where %2"_s.arg(table, onOrBefore(column)), dOnly);
                  }});
  return steps;
}

}  // namespace

namespace {

// Audited documents whose goods move in or out of the warehouse by a later document in the
// two-stock mode (a receipt's goods taken in, a sale's issued), or are cancelled: a line's
// quantity less what moved and what was cancelled is still on paper.
struct PaperKind {
  const char* header;
  const char* number;
  const char* date;
  const char* status;
  const char* lines;
  const char* lineNumber;
  const char* quantity;
  const char* moved;
  const char* cancelled;
  const char* documents;  // "采购进货单"
  const char* movement;   // "入库"
};

const PaperKind kOnPaper[] = {
    {"jxc_jhd", "j_sn", "j_jhrq", "j_status", "jxc_jhsp", "j_sn", "jh_sl", "jh_rksl", "jh_qxsl", "采购进货单", "入库"},
    {"jxc_lsxsd", "gl_djh", "ls_xsrq", "ls_status", "jxc_lsxssp", "gl_djh", "ls_sl", "ls_cksl", "ls_qxsl", "商品销售单",
     "出库"},
};

QString stillOnPaper(const PaperKind& k, const QString& cutOff) {
  QStringList open;
  const QString sql =
      u"select h.%1 from %2 h where h.%3 = 1 and %4 and exists (select 1 from %5 l where l.%6 = h.%1 and "
      u"l.g_sn <> :pd and ifnull(l.%7, 0) - ifnull(l.%8, 0) - ifnull(l.%9, 0) > 0) order by h.%1"_s.arg(
          QLatin1String(k.number), QLatin1String(k.header), QLatin1String(k.status),
          onOrBefore(u"h."_s + QLatin1String(k.date)), QLatin1String(k.lines), QLatin1String(k.lineNumber),
          QLatin1String(k.quantity), QLatin1String(k.moved), QLatin1String(k.cancelled));
  for (const posting::Row& r : posting::rows(sql, {{u"d"_s, cutOff}, {u"pd"_s, posting::kPriceDifferenceGoods}}))
    open << posting::text(r[0]);
  if (open.isEmpty()) return {};
  constexpr int kNamed = 10;
  QString named = open.mid(0, kNamed).join(u"、"_s);
  if (open.size() > kNamed) named += u" 等"_s + QString::number(open.size()) + u"张单据"_s;
  const QString move = QString::fromUtf8(k.movement);
  return u"以下"_s + QString::fromUtf8(k.documents) + u"还有商品没有"_s + move + u"：\r\n\r\n"_s + named +
         u"\r\n\r\n结算后将不能再"_s + move + u"或取消"_s + move + u"，请先"_s + move + u"或取消"_s + move +
         u"，然后再结算！"_s;
}

}  // namespace

QString settlementRefusal(const QString& cutOff) {
  QStringList refusals;
  for (const PaperKind& k : kOnPaper)
    if (const QString refusal = stillOnPaper(k, cutOff); !refusal.isEmpty()) refusals << refusal;
  return refusals.join(u"\r\n\r\n"_s);
}

bool settledAlready(const QString& cutOff) {
  return queryValue(u"select count(*) from jxc_nj where nj_year >= :d"_s, {{u"d"_s, cutOff}}).toInt() > 0;
}

void settleData(const QString& cutOff, const QString& today, const qos::Progress& progress) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  // Read again under the write lock: a receipt audited since the form asked holds it too.
  if (const QString refusal = settlementRefusal(cutOff); !refusal.isEmpty()) throw PostingRefused(refusal);
  const QList<SettlementStep> steps = settlementSteps(cutOff, today);
  // Each step counts the rows of its tables as they stood at the start, and one for itself.
  QList<qint64> weights;
  qint64 total = 0;
  if (progress) {
    QHash<QString, qint64> rows;
    for (const SettlementStep& step : steps) {
      qint64 weight = 1;
      for (const QString& table : step.tables) {
        if (!rows.contains(table)) rows[table] = queryValue(u"select count(*) from %1"_s.arg(table)).toLongLong();
        weight += rows[table];
      }
      weights << weight;
      total += weight;
    }
  }
  qint64 done = 0;
  for (qsizetype i = 0; i < steps.size(); ++i) {
    const qint64 weight = progress ? weights[i] : 0;
    steps[i].run(qos::progressPart(progress, done, done + weight, total));
    done += weight;
    qos::tell(progress, done, total);
  }
  tx.commit();
}
