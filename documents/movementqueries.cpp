/*
 * Builds the SQL of the stock-movement lists from templates, filling in the table and column names
 * of a MovementFormKind, and opens each statement on a data-module query. The typed criteria go in
 * as bound parameters, so just the names are spliced into the text. The audited lists share one
 * set of conditions and parameters over fixed table aliases. Source lines reach a document through
 * the staging table jxc_tempspxf: a check that the line is not taken, the staging itself, then a
 * confirm that turns the staged rows into document lines. The operator globals decide whose rows
 * are read, staged and written.
 */
#include "documents/movementqueries.h"

#include "core/dbo.h"
#include "core/globals.h"
#include "core/linewindow.h"
#include "core/sqlnames.h"
#include "core/sysparams.h"
#include "documents/entrystate.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"

using namespace Qt::StringLiterals;

namespace docs {

namespace {

// Goods number bound as :pd. The source and pickable lists, the audited summary and the moved
// total leave it out; the lines of a document and the audited detail still show it.
const QString kPriceDifference = u"00000000"_s;

// The statement with the kind's names put in for its tokens: {mh} the movement's header and
// {hp} its column prefix, {ml} its lines with {mq} their quantity and {msn} their source
// number; {sh} the source's header, {sn} number, {ss} status, {sd} date, {sp} column prefix;
// {sl} the source's lines with {sq} quantity, {sm} moved, {sc} cancelled, {slp} prefix;
// {pt} the party's table and {pp} its prefix. Every name is a fixed name of the kind.
QString sql(const MovementFormKind& k, QString text) {
  // Tokens carry their closing brace, so "{sl}" cannot hit inside "{slp}" and the order of the
  // table does not matter. With the header prefix "rk", "{hp}_zsl" becomes "rk_zsl".
  const StockMovementKind& m = k.movement;
  const std::pair<const char*, QString> names[] = {{"{mh}", k.header},
                                                   {"{hp}", k.headerPrefix},
                                                   {"{ml}", m.lines},
                                                   {"{mq}", m.lineQuantity},
                                                   {"{msn}", m.lineSourceNumber},
                                                   {"{sh}", m.sourceHeader},
                                                   {"{sn}", m.sourceNumber},
                                                   {"{ss}", m.sourceStatus},
                                                   {"{sd}", k.sourceDate},
                                                   {"{sp}", k.sourcePrefix},
                                                   {"{slp}", k.sourceLinePrefix},
                                                   {"{sl}", m.sourceLines},
                                                   {"{sq}", m.sourceQuantity},
                                                   {"{sm}", m.moved},
                                                   {"{sc}", m.cancelled},
                                                   {"{pt}", k.partyTable},
                                                   {"{pp}", k.partyPrefix}};
  // A token that is missing from this table would stay in the statement as it stands, so a new
  // token in a template needs its entry above.
  for (const auto& [token, name] : names) text.replace(QLatin1String(token), plainName(name));
  return text;
}

// A line is open while its quantity exceeds what was moved plus what was cancelled, null counting
// as 0. With quantity 10, moved 4 and cancelled 1, 10 > 5 keeps it open; with moved 7 and
// cancelled 3, 10 > 10 fails and it is closed. The statement must give the source's lines the
// alias b and pass this text through sql().
const QString kOpen = u"ifnull(b.{sq}, 0) > ifnull(b.{sm}, 0) + ifnull(b.{sc}, 0)"_s;

// Here :op is the operator's number, for the warehouse scope; the entry and staging statements
// bind the operator's name under the same parameter. Both values are passed even where a statement
// does not mention them, such as :op while the scope is off.
QVariantMap scopeParams(QVariantMap p) {
  p.insert(u"op"_s, curOperatorSn);
  p.insert(u"pd"_s, kPriceDifference);
  return p;
}

// The criteria of the audited lists over the header h, the warehouse c and the party s.
QString auditedWhere(const MovementFormKind& k, const AuditedCriteria& c) {
  // Starts without "where" or "and", so the caller writes the word before it. The statement must
  // join the aliases h, c and s even if it shows nothing of them.
  QString where = u"h.{hp}_status = 1 and h.{hp}_rq >= :from and h.{hp}_rq <= :to"_s + movementWarehouseScope(u"c"_s);
  // The value of :ck is bound by auditedParams either way; without a chosen warehouse the
  // condition is simply absent.
  if (!c.warehouse.isEmpty() && c.warehouse != u"-1") where += u" and h.ck_sn = :ck"_s;
  if (!c.key.isEmpty())
    where +=
        u" and (h.gl_djh like :k escape '\\' or s.{pp}_name like :k escape '\\' or s.{pp}_jm like :k escape '\\' "
        "or s.{pp}_sn like :k escape '\\')"_s;
  // The tokens are already replaced in the result, so callers append it outside their own sql()
  // call.
  return sql(k, where);
}

// Must stay in step with auditedWhere: each parameter that it can mention is supplied here,
// whether or not its condition was added.
QVariantMap auditedParams(const AuditedCriteria& c) {
  return scopeParams(
      {{u"from"_s, c.from}, {u"to"_s, c.toEnd}, {u"ck"_s, c.warehouse}, {u"k"_s, qdb::containsPattern(c.key)}});
}

// The left joins keep a document whose warehouse or party row is missing. With the warehouse scope
// on, a missing warehouse makes the instr test null and the document drops out after all.
const QString kAuditedJoins =
    u"from {mh} h left join jxc_ckxx c on c.ck_sn = h.ck_sn left join {pt} s on s.{pp}_sn = h.{pp}_sn "_s;

}  // namespace

// Commas are put around both sides so that whole numbers match: a list "12,7" becomes ",12,7,",
// which contains ",12," but not ",2,". The text begins with " and", so it has to follow another
// condition, and the caller must bind :op to the operator's number.
QString movementWarehouseScope(const QString& alias) {
  if (csCgyh != u"1" || curRoleSn == u"100001") return {};
  return u" and instr(',' || %1.ck_asn, ',' || :op || ',') > 0"_s.arg(alias);
}

// The test on a_name keeps lines that another operator entered under the same number out of this
// list. The kind's member pointer picks the query to open.
void openMovementEntryLines(const MovementFormKind& k, const QString& number) {
  openQuery(F_DataModule->*k.entryLines,
            sql(k,
                u"select r.id, r.gl_djh, r.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, r.{mq}, r.{msn}, "
                "r.t_jhrq, r.id2, r.a_name, g.g_jm from {ml} r left join jxc_goods g on g.g_sn = r.g_sn "
                "where r.gl_djh = :no and r.a_name = :op order by r.id"_s),
            {{u"no"_s, number}, {u"op"_s, curOperatorName}});
}

void openAuditedDocuments(const MovementFormKind& k, const AuditedCriteria& c) {
  openQuery(F_DataModule->Q_Rkd,
            sql(k,
                u"select s.{pp}_name, h.gl_djh, h.{hp}_rq, c.ck_name, h.{hp}_zsl, h.{hp}_checker, h.{hp}_chkrq, "
                "u.u_name, h.a_name, h.{hp}_note, h.ck_sn, h.id "_s +
                    kAuditedJoins + u"left join jxc_user u on u.u_sn = h.u_sn where "_s) +
                auditedWhere(k, c) + u" order by h.id desc"_s,
            auditedParams(c));
}

// Unlike the entry's list, this one does not filter by operator, so it shows the document's lines
// whoever wrote them.
void openAuditedLines(const MovementFormKind& k, const QString& docNo) {
  openQuery(F_DataModule->Q_Rksp2,
            sql(k,
                u"select r.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, r.{mq}, r.{msn}, r.t_jhrq "
                "from {ml} r left join jxc_goods g on g.g_sn = r.g_sn where r.gl_djh = :n order by r.id"_s),
            {{u"n"_s, docNo}});
}

// If a source line of 10 was moved as 4 and 6, the inner query gives one row with moved 10 and
// sourced 10; joining the source line to each movement line would have counted 20. The outer max()
// calls just carry along goods columns that are the same throughout a group.
void openAuditedSummary(const MovementFormKind& k, const AuditedCriteria& c) {
  // Per source line first, so that its quantity counts once however many lines took from it.
  openQuery(
      F_DataModule->Q_Rkhz,
      sql(k,
          u"select t.g_sn, max(g.g_name) as g_name, max(g.dw_name) as dw_name, max(g.gg_name) as gg_name, "
          "max(g.color_name) as color_name, sum(t.moved) as {hp}sl, sum(t.sourced) as {slp}sl, max(g.g_kc) as g_kc, "
          "max(g.g_sccs) as g_sccs, max(g.g_bz) as g_bz from (select r.g_sn, r.id2, sum(r.{mq}) as moved, "
          "(select max(b.{sq}) from {sl} b where b.id2 = r.id2 and b.g_sn = r.g_sn) as sourced "
          "from {ml} r join {mh} h on h.gl_djh = r.gl_djh left join jxc_ckxx c on c.ck_sn = h.ck_sn "
          "left join {pt} s on s.{pp}_sn = h.{pp}_sn where r.g_sn <> :pd and "_s) +
          auditedWhere(k, c) +
          u" group by r.g_sn, r.id2) t left join jxc_goods g on g.g_sn = t.g_sn group by t.g_sn order by t.g_sn"_s,
      auditedParams(c));
}

// The source line's quantity repeats on each movement line that took from it, so adding up that
// column would overstate it. A movement line without a matching source line stays in the list with
// that quantity null.
void openSummaryLines(const MovementFormKind& k, const AuditedCriteria& c, const QString& goodsSn) {
  QVariantMap p = auditedParams(c);
  p.insert(u"g"_s, goodsSn);
  openQuery(F_DataModule->Q_Rkhz2,
            sql(k,
                u"select r.gl_djh, r.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, b.{sq}, r.{mq}, "
                "r.a_name, r.{msn}, s.{pp}_name, r.t_jhrq from {ml} r join {mh} h on h.gl_djh = r.gl_djh "
                "left join jxc_ckxx c on c.ck_sn = h.ck_sn left join {pt} s on s.{pp}_sn = h.{pp}_sn "
                "left join jxc_goods g on g.g_sn = r.g_sn left join {sl} b on b.id2 = r.id2 and b.g_sn = r.g_sn "
                "where r.g_sn = :g and "_s) +
                auditedWhere(k, c) + u" order by r.id"_s,
            p);
}

// The price-difference goods stay in this list: :pd is bound with the shared parameters, but no
// condition uses it.
void openAuditedDetail(const MovementFormKind& k, const AuditedCriteria& c) {
  openQuery(F_DataModule->Q_Rklist,
            sql(k,
                u"select r.gl_djh, h.{hp}_rq, r.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, r.{mq}, "
                "b.{sq}, s.{pp}_name, h.{hp}_checker, h.{hp}_chkrq, r.a_name, r.{msn}, r.t_jhrq, h.{hp}_note, "
                "c.ck_name from {ml} r join {mh} h on h.gl_djh = r.gl_djh "
                "left join jxc_ckxx c on c.ck_sn = h.ck_sn left join {pt} s on s.{pp}_sn = h.{pp}_sn "
                "left join jxc_goods g on g.g_sn = r.g_sn "
                "left join {sl} b on b.id2 = r.id2 and b.g_sn = r.g_sn where "_s) +
                auditedWhere(k, c) + u" order by r.id"_s,
            auditedParams(c));
}

void openSourcesWithOpenLines(const MovementFormKind& k, const QString& from, const QString& toEnd,
                              const QString& key) {
  // The subquery tests for an open line instead of joining the lines, so a source with several
  // open lines appears once and disappears when its last one is closed.
  QString where = sql(k,
                      u"a.{ss} = 1 and a.{sd} >= :from and a.{sd} <= :to and a.{sn} in "
                      "(select distinct b.{sn} from {sl} b where b.g_sn <> :pd and "_s +
                          kOpen + u")"_s) +
                  movementWarehouseScope(u"c"_s);
  if (!key.isEmpty())
    where += sql(k,
                 u" and (a.{sn} like :k escape '\\' or ifnull(a.{sp}_note, '') like :k escape '\\' "
                 "or s.{pp}_name like :k escape '\\' or s.{pp}_jm like :k escape '\\' "
                 "or s.{pp}_sn like :k escape '\\')"_s);
  openQuery(F_DataModule->*k.openSources,
            sql(k,
                u"select a.{sn}, a.{sd}, a.{sp}_yfje, a.{sp}_sfje, c.ck_name, s.{pp}_name, u.u_name, a.a_name, "
                "a.{sp}_checker, a.{sp}_chkrq, a.{sp}_note, a.{pp}_sn, a.ck_sn, a.u_sn, a.{sp}_kmmc, a.id "
                "from {sh} a left join {pt} s on s.{pp}_sn = a.{pp}_sn left join jxc_ckxx c on c.ck_sn = a.ck_sn "
                "left join jxc_user u on u.u_sn = a.u_sn where "_s) +
                where + u" order by a.id desc"_s,
            scopeParams({{u"from"_s, from}, {u"to"_s, toEnd}, {u"k"_s, qdb::containsPattern(key)}}));
}

// Neither the source's status nor the warehouse scope is tested here; the number is expected to
// come from a list that already applied them.
void openSourceOpenLines(const MovementFormKind& k, const QString& sourceNo) {
  openQuery(F_DataModule->*k.openLines,
            sql(k,
                u"select b.{sn}, b.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, b.{sm}, b.{sq}, "
                "b.{slp}_taxdj, b.{slp}_zje, b.id2 from {sl} b left join jxc_goods g on g.g_sn = b.g_sn "
                "where b.{sn} = :r and b.g_sn <> :pd and "_s +
                    kOpen + u" order by b.id"_s),
            {{u"r"_s, sourceNo}, {u"pd"_s, kPriceDifference}});
}

// The aliases differ from the other lists: a is the goods and c the source's header, so
// movementWarehouseScope(u"c") would not fit here. The inner joins drop lines whose goods or
// header row is missing.
void openPickableLines(const MovementFormKind& k, const QString& warehouseSn, const QString& partySn,
                       const QString& key, const QString* classSn) {
  QVariantMap params{
      {u"pd"_s, kPriceDifference}, {u"ck"_s, warehouseSn}, {u"party"_s, partySn}, {u"k"_s, qdb::containsPattern(key)}};
  // The pointer, not the text behind it, decides whether the class condition is added and which of
  // the two queries is opened, so the two lists can be open side by side.
  if (classSn) params.insert(u"gc"_s, *classSn);
  openQuery(classSn ? F_DataModule->Q_GoodsListTh : F_DataModule->Q_Thsp2,
            sql(k,
                u"select b.g_sn, a.g_name, a.dw_name, a.gg_name, b.{sq}, b.{sm}, b.{sn}, a.g_jm, a.g_sptm, "
                "a.color_name, b.id2, b.{sc} from {sl} b join jxc_goods a on a.g_sn = b.g_sn "
                "join {sh} c on c.{sn} = b.{sn} where ifnull(a.g_jy, 0) = 0 and a.g_sn <> :pd and c.{ss} = 1 and "_s +
                    kOpen + (classSn ? u" and a.gc_sn = :gc"_s : QString()) +
                    u" and c.ck_sn = :ck and c.{pp}_sn = :party and (a.g_name like :k escape '\\' "
                    "or a.g_jm like :k escape '\\' or a.g_sn like :k escape '\\' or a.gg_name like :k escape '\\' "
                    "or a.g_sptm like :k escape '\\') order by b.{sn}, b.g_sn"_s),
            params);
}

// Staged rows carry the operator's name but neither a document number nor a kind, so one
// operator's rows are listed together and are later confirmed together.
void openStagedMovementLines() {
  openQuery(F_DataModule->Q_Tempspxf,
            u"select t.id, t.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, t.ts_sl, t.ghs_sn, t.t_zp, t.t_jhrq "
            "from jxc_tempspxf t left join jxc_goods g on g.g_sn = t.g_sn where t.a_name = :op order by t.id"_s,
            {{u"op"_s, curOperatorName}});
}

bool sourceLineTaken(const MovementFormKind& k, const QString& id2, const QString& sourceNo, const QString& docNo) {
  // The staged row keeps the source line's id as text, the line as a number.
  const QVariantMap p{
      {u"staged"_s, id2}, {u"id2"_s, id2}, {u"r"_s, sourceNo}, {u"op"_s, curOperatorName}, {u"n"_s, docNo}};
  // Either half finding a row is enough, hence limit 1. The staged row must match the source
  // number as well as the line id, while a document line is matched by id2 alone.
  return !queryValue(sql(k,
                         u"select 1 from jxc_tempspxf where a_name = :op and ghs_sn = :staged and t_zp = :r "
                         "union all select 1 from {ml} where gl_djh = :n and id2 = :id2 limit 1"_s),
                     p)
              .isEmpty();
}

// The staging columns are reused: ghs_sn holds the source line's id2 and t_zp the source number,
// and confirmStagedLines reads them back that way. Nothing here refuses a duplicate, so ask
// sourceLineTaken first.
void stageSourceLine(const QString& goodsSn, double quantity, const QString& id2, const QString& sourceNo) {
  insertRow(u"jxc_tempspxf"_s, {{u"g_sn"_s, goodsSn},
                                {u"ts_sl"_s, quantity},
                                {u"a_name"_s, curOperatorName},
                                {u"ghs_sn"_s, id2},
                                {u"t_zp"_s, sourceNo},
                                {u"t_jhrq"_s, qos::Clock::today().toString(u"yyyy-MM-dd"_s)}});
}

int confirmStagedLines(const MovementFormKind& k, const QString& docNo) {
  qdb::Transaction tx(F_DataModule->ADOConn);
  // The lines of an entry name its window; those of a pending document none.
  const QVariantMap p{{u"n"_s, docNo}, {u"op"_s, curOperatorName}, {u"win"_s, lineWindowOf(k.movement.lines, docNo)}};
  // Counted before the delete below empties the staging; with nothing staged the insert adds no
  // line and 0 is returned.
  const int staged = queryValue(u"select count(*) from jxc_tempspxf where a_name = :op"_s, p).toInt();
  // Ordering by id hands the rows over in the order they were staged, which the line lists rely on
  // when they sort by id. The cast turns the id kept as text back into a number, so that it
  // compares equal to the source line's id2.
  execSql(sql(k,
              u"insert into {ml} (gl_djh, {mq}, g_sn, a_name, a_window, {msn}, id2, t_jhrq) "
              "select :n, ts_sl, g_sn, a_name, :win, t_zp, cast(ghs_sn as integer), t_jhrq from jxc_tempspxf "
              "where a_name = :op order by id"_s),
          p);
  // Belongs in the same transaction as the insert; rows left behind would be written a second time
  // by the next confirm.
  execSql(u"delete from jxc_tempspxf where a_name = :op"_s, p);
  tx.commit();
  return staged;
}

// The sum takes the document's lines from any operator and becomes 0 when there are none. The
// header row has to exist already, and a document whose status is no longer 0 keeps its total.
void writeMovedTotal(const MovementFormKind& k, const QString& docNo) {
  execSql(sql(k,
              u"update {mh} set {hp}_zsl = (select ifnull(sum({mq}), 0) from {ml} where gl_djh = :n and g_sn <> :pd) "
              "where gl_djh = :n and {hp}_status = 0"_s),
          {{u"n"_s, docNo}, {u"pd"_s, kPriceDifference}});
}

}  // namespace docs
