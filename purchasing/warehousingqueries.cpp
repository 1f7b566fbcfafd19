/*
 * Fills the data-module queries behind the warehousing form's lists and its goods picker. The
 * audited views share one set of conditions and parameters, built from AuditedCriteria, so that
 * they select the same documents; their SQL must therefore keep the aliases h, c and s. The
 * receipt and picker lists share one test for a line that still has quantity to take in. User
 * input travels as bound parameters, and the text joined into the SQL consists of fixed fragments
 * and aliases.
 */
#include "purchasing/warehousingqueries.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/db/likepattern.h"
#include "platform/db/query.h"

using namespace Qt::StringLiterals;

namespace purchasing {

namespace {

// Needs the receipt lines under the alias b. Null counts as 0. A line of 10 with 6 warehoused and
// 3 cancelled is open, as 10 > 9; with 4 cancelled it is closed, as 10 > 10 fails.
const QString kOpen = u"ifnull(b.jh_sl, 0) > ifnull(b.jh_rksl, 0) + ifnull(b.jh_qxsl, 0)"_s;

// Adds the operator for warehouseScope and the goods number 00000000, which the lists leave out as
// the price difference line. Both are added whether or not the final SQL mentions them, so the
// callers need not know if the scope applies.
QVariantMap scopeParams(QVariantMap p) {
  p.insert(u"op"_s, curOperatorSn);
  p.insert(u"pd"_s, u"00000000"_s);
  return p;
}

// The criteria of the audited lists over jxc_rkd h, jxc_ckxx c and jxc_ghsxx s.
QString auditedWhere(const AuditedCriteria& c) {
  // Dates compare as text, which works because year, month and day stand in that order. The upper
  // bound carries 23:59:59 so that times on the last day still fall inside.
  QString where = u"h.rk_status = 1 and h.rk_rq >= :from and h.rk_rq <= :to"_s + warehouseScope(u"c"_s);
  if (!c.warehouse.isEmpty() && c.warehouse != u"-1") where += u" and h.ck_sn = :ck"_s;
  // The pattern's escape character has to match the one declared here, or a typed percent sign or
  // underscore would act as a wildcard.
  if (!c.key.isEmpty())
    where +=
        u" and (h.gl_djh like :k escape '\\' or s.ghs_name like :k escape '\\' or s.ghs_jm like :k escape '\\' "
        "or s.ghs_sn like :k escape '\\')"_s;
  return where;
}

// Binds :ck and :k even when auditedWhere leaves their conditions out; names must agree between
// the two functions.
QVariantMap auditedParams(const AuditedCriteria& c) {
  return scopeParams(
      {{u"from"_s, c.from}, {u"to"_s, c.toEnd}, {u"ck"_s, c.warehouse}, {u"k"_s, qdb::containsPattern(c.key)}});
}

// Left joins keep a document whose warehouse or supplier record is gone, though a warehouse scope
// or a key match can still drop it.
const QString kAuditedJoins =
    u"from jxc_rkd h left join jxc_ckxx c on c.ck_sn = h.ck_sn left join jxc_ghsxx s on s.ghs_sn = h.ghs_sn "_s;

}  // namespace

QString warehouseScope(const QString& alias) {
  if (csCgyh != u"1" || curRoleSn == u"100001") return {};
  // The commas around the operator keep 2 from matching inside 12. Only a leading comma is added
  // to the list, so each entry in ck_asn has to end with one: in "01,02," operator 02 is found. A
  // row without a warehouse record gives null here and is dropped.
  return u" and instr(',' || %1.ck_asn, ',' || :op || ',') > 0"_s.arg(alias);
}

// Ordered by id, not by date, so a document entered late with an early date still comes first.
void openAuditedDocuments(const AuditedCriteria& c) {
  openQuery(F_DataModule->Q_Rkd,
            u"select s.ghs_name, h.gl_djh, h.rk_rq, c.ck_name, h.rk_zsl, h.rk_checker, h.rk_chkrq, u.u_name, h.a_name, "
            "h.rk_note, h.ck_sn, h.id "_s +
                kAuditedJoins + u"left join jxc_user u on u.u_sn = h.u_sn where "_s + auditedWhere(c) +
                u" order by h.id desc"_s,
            auditedParams(c));
}

// Takes lines by document number alone, with no status or scope test, so the caller has to pass a
// number from the audited list.
void openAuditedLines(const QString& docNo) {
  openQuery(F_DataModule->Q_Rksp2,
            u"select r.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, r.rk_sl, r.j_sn, r.t_jhrq "
            "from jxc_rksp r left join jxc_goods g on g.g_sn = r.g_sn where r.gl_djh = :n order by r.id"_s,
            {{u"n"_s, docNo}});
}

void openAuditedSummary(const AuditedCriteria& c) {
  // Per receipt line first, so that its jh_sl counts once however many lines took from it.
  openQuery(
      F_DataModule->Q_Rkhz,
      u"select t.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, sum(t.rksl) as rksl, sum(t.jhsl) as jhsl, "
      "g.g_kc, g.g_sccs, g.g_bz from (select r.g_sn, r.id2, sum(r.rk_sl) as rksl, "
      "(select max(b.jh_sl) from jxc_jhsp b where b.id2 = r.id2 and b.g_sn = r.g_sn) as jhsl "
      "from jxc_rksp r join jxc_rkd h on h.gl_djh = r.gl_djh left join jxc_ckxx c on c.ck_sn = h.ck_sn "
      "left join jxc_ghsxx s on s.ghs_sn = h.ghs_sn where r.g_sn <> :pd and "_s +
          auditedWhere(c) +
          u" group by r.g_sn, r.id2) t left join jxc_goods g on g.g_sn = t.g_sn group by t.g_sn order by t.g_sn"_s,
      auditedParams(c));
}

// Repeats the summary's conditions and adds the goods, so the lines listed add up to the rksl of
// the summary row. Here jh_sl stands on each line, so one receipt line taken in twice shows its
// full quantity twice and must not be summed.
void openSummaryLines(const AuditedCriteria& c, const QString& goodsSn) {
  QVariantMap p = auditedParams(c);
  p.insert(u"g"_s, goodsSn);
  openQuery(
      F_DataModule->Q_Rkhz2,
      u"select r.gl_djh, r.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, b.jh_sl, r.rk_sl, r.a_name, r.j_sn, "
      "s.ghs_name, r.t_jhrq from jxc_rksp r join jxc_rkd h on h.gl_djh = r.gl_djh "
      "left join jxc_ckxx c on c.ck_sn = h.ck_sn left join jxc_ghsxx s on s.ghs_sn = h.ghs_sn "
      "left join jxc_goods g on g.g_sn = r.g_sn left join jxc_jhsp b on b.id2 = r.id2 and b.g_sn = r.g_sn "
      "where r.g_sn = :g and "_s +
          auditedWhere(c) + u" order by r.id"_s,
      p);
}

// Joins the receipt line by id2 and goods number together; without a match the line stays and its
// jh_sl is null. As in the summary's lines, jh_sl repeats for each part taken from one receipt
// line.
void openAuditedDetail(const AuditedCriteria& c) {
  openQuery(F_DataModule->Q_Rklist,
            u"select r.gl_djh, h.rk_rq, r.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, r.rk_sl, b.jh_sl, "
            "s.ghs_name, h.rk_checker, h.rk_chkrq, r.a_name, r.j_sn, r.t_jhrq, h.rk_note, c.ck_name "
            "from jxc_rksp r join jxc_rkd h on h.gl_djh = r.gl_djh left join jxc_ckxx c on c.ck_sn = h.ck_sn "
            "left join jxc_ghsxx s on s.ghs_sn = h.ghs_sn left join jxc_goods g on g.g_sn = r.g_sn "
            "left join jxc_jhsp b on b.id2 = r.id2 and b.g_sn = r.g_sn where "_s +
                auditedWhere(c) + u" order by r.id"_s,
            auditedParams(c));
}

void openReceiptsWithOpenLines(const QString& from, const QString& toEnd, const QString& key) {
  // The open test sits in a subselect so that a receipt appears once however many open lines it
  // has. The alias b inside it is the one kOpen expects.
  QString where =
      u"a.j_status = 1 and a.j_jhrq >= :from and a.j_jhrq <= :to and a.j_sn in "
      "(select distinct b.j_sn from jxc_jhsp b where b.g_sn <> :pd and "_s +
      kOpen + u")"_s + warehouseScope(u"c"_s);
  if (!key.isEmpty())
    where +=
        u" and (a.j_sn like :k escape '\\' or ifnull(a.j_note, '') like :k escape '\\' or s.ghs_name like :k escape "
        u"'\\' "
        "or s.ghs_jm like :k escape '\\' or s.ghs_sn like :k escape '\\')"_s;
  openQuery(F_DataModule->Q_Jhd,
            u"select a.j_sn, a.j_jhrq, a.j_yfje, a.j_sfje, c.ck_name, s.ghs_name, u.u_name, a.a_name, a.j_checker, "
            "a.j_chkrq, a.j_note, a.ghs_sn, a.ck_sn, a.u_sn, a.id from jxc_jhd a "
            "left join jxc_ghsxx s on s.ghs_sn = a.ghs_sn left join jxc_ckxx c on c.ck_sn = a.ck_sn "
            "left join jxc_user u on u.u_sn = a.u_sn where "_s +
                where + u" order by a.id desc"_s,
            scopeParams({{u"from"_s, from}, {u"to"_s, toEnd}, {u"k"_s, qdb::containsPattern(key)}}));
}

// Shows only what is still open at the moment of the call, so fully warehoused or cancelled lines
// of the receipt are missing from the list.
void openOpenLines(const QString& receiptNo) {
  openQuery(F_DataModule->Q_Jhsp2,
            u"select b.j_sn, b.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, b.jh_rksl, b.jh_sl, b.jh_taxdj, "
            "b.jh_zje, b.id2 from jxc_jhsp b left join jxc_goods g on g.g_sn = b.g_sn "
            "where b.j_sn = :r and b.g_sn <> :pd and "_s +
                kOpen + u" order by b.id"_s,
            {{u"r"_s, receiptNo}, {u"pd"_s, u"00000000"_s}});
}

namespace {

// The open receipt lines the picker offers, into the list; a class, when given, narrows them.
void openPickable(qdb::Query& list, const QString& warehouseSn, const QString& supplierSn, const QString& key,
                  const QString* classSn) {
  // The class is a pointer so that null can mean no class filter; an empty string still filters
  // and matches only goods whose class is empty.
  QVariantMap params{
      {u"pd"_s, u"00000000"_s}, {u"ck"_s, warehouseSn}, {u"ghs"_s, supplierSn}, {u"k"_s, qdb::containsPattern(key)}};
  if (classSn) params.insert(u"gc"_s, *classSn);
  // The inner joins drop lines without a goods record or receipt header. Goods with g_jy other
  // than 0 are left out, null counting as 0.
  openQuery(
      list,
      u"select b.g_sn, a.g_name, a.dw_name, a.gg_name, b.jh_sl, b.jh_rksl, b.j_sn, a.g_jm, a.g_sptm, a.color_name, "
      "b.id2, b.jh_qxsl from jxc_jhsp b join jxc_goods a on a.g_sn = b.g_sn join jxc_jhd c on c.j_sn = b.j_sn "
      "where ifnull(a.g_jy, 0) = 0 and a.g_sn <> :pd and c.j_status = 1 and "_s +
          kOpen + (classSn ? u" and a.gc_sn = :gc"_s : QString()) +
          u" and c.ck_sn = :ck and c.ghs_sn = :ghs and (a.g_name like :k escape '\\' or a.g_jm like :k escape '\\' "
          "or a.g_sn like :k escape '\\' or a.gg_name like :k escape '\\' or a.g_sptm like :k escape '\\') "
          "order by b.j_sn, b.g_sn"_s,
      params);
}

}  // namespace

// The two lists use separate queries, so opening the class list does not replace the rows of this
// one.
void openPickableLines(const QString& warehouseSn, const QString& supplierSn, const QString& key) {
  openPickable(F_DataModule->Q_Thsp2, warehouseSn, supplierSn, key, nullptr);
}

void openPickableClassLines(const QString& warehouseSn, const QString& supplierSn, const QString& key,
                            const QString& classSn) {
  openPickable(F_DataModule->Q_GoodsListTh, warehouseSn, supplierSn, key, &classSn);
}

// Staged rows are selected by the operator's name, not by the operator number that warehouseScope
// uses. The goods are left-joined, so a staged row stays visible even when its goods record is
// missing.
void openStagedLines() {
  openQuery(F_DataModule->Q_Tempspxf,
            u"select t.id, t.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, t.ts_sl, t.ghs_sn, t.t_zp, t.t_jhrq "
            "from jxc_tempspxf t left join jxc_goods g on g.g_sn = t.g_sn where t.a_name = :op order by t.id"_s,
            {{u"op"_s, curOperatorName}});
}

}  // namespace purchasing
