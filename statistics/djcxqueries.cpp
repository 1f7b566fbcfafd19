/*
 * Builds the two SELECT texts of the document query and fills the parameters they name. The list
 * is a union of one branch per row of kKinds, each branch bringing its own header table to the
 * same column names; the lines come from the table that kLineTables gives for the number's prefix.
 * Table and column names are pasted in from these fixed arrays, while dates, search text, operator
 * and document number travel as bound parameters. Whether a search text or a warehouse scope
 * applies is settled once per statement and handed to every branch, so the text and its parameters
 * agree.
 */
#include "statistics/djcxqueries.h"

#include <QStringList>

#include "core/globals.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "core/warehousescope.h"
#include "platform/db/likepattern.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

// One kind of the list: its header table and the columns it shows under the list's names.
// A partner or handler given is met by an inner join; without, the fixed text stands.
struct DocumentKind {
  // Becomes dsort, where only the order counts; the gaps at 3 and 6 have no effect on the sorting.
  int sort;
  const char16_t* label;
  const char* header;
  const char* audited;  // the status test; nullptr: every row
  const char* number;
  const char* date;
  // due and paid are read only for a kind with a partner table. For the others kindSelect writes a
  // bare 0, since the "0" given here would turn into "h.0" through column().
  const char* due;
  const char* paid;
  const char* partnerTable;  // "jxc_ghsxx" / "jxc_khxx"; nullptr: "---------"
  const char* partnerKey;
  const char* partnerName;
  bool handler;
  const char* warehouse;
  const char* external;  // the external number, searched too; nullptr: none
  // Shown as djh2 when external is nullptr; it is a fixed text and is not searched.
  const char* noExternal;
  const char* note;
};

// A new kind also needs its prefix in kLineTables, or its documents are listed without goods
// lines. The order of the rows here does not matter, as the statement sorts by dsort.
const DocumentKind kKinds[] = {
    {1, u"采购进货单", "jxc_jhd", "j_status = 1", "j_sn", "j_jhrq", "j_yfje", "j_sfje", "jxc_ghsxx", "ghs_sn",
     "ghs_name", true, "ck_sn", "j_sn2", "", "j_note"},
    {2, u"采购退货单", "jxc_thd", "th_status = 1", "gl_djh", "th_thrq", "th_yfje", "th_sfje", "jxc_ghsxx", "ghs_sn",
     "ghs_name", true, "ck_sn", nullptr, "", "th_note"},
    {4, u"商品销售单", "jxc_lsxsd", "ls_status = 1", "gl_djh", "ls_xsrq", "ls_yfje", "ls_sfje", "jxc_khxx", "kh_sn",
     "kh_name", true, "ck_sn", "gl_djh2", "", "ls_note"},
    {5, u"顾客退货单", "jxc_xsthd", "th_status = 1", "gl_djh", "th_xsrq", "th_yfje", "th_sfje", "jxc_khxx", "kh_sn",
     "kh_name", true, "ck_sn", nullptr, "", "th_note"},
    {7, u"库存调拨单", "jxc_kcdbd", "db_status = 1", "gl_djh", "db_dbrq", "0", "0", nullptr, nullptr, nullptr, true,
     "ck_out", nullptr, "------", "db_note"},
    {8, u"商品报损单", "jxc_bsd", "bs_status = 1", "gl_djh", "bs_bsrq", "0", "0", nullptr, nullptr, nullptr, true,
     "ck_sn", nullptr, "------", "bs_note"},
    {9, u"商品报溢单", "jxc_byd", "by_status = 1", "gl_djh", "by_byrq", "0", "0", nullptr, nullptr, nullptr, true,
     "ck_sn", nullptr, "------", "by_note"},
    {10, u"商品拆分单", "jxc_cfd", "cf_status = 1", "gl_djh", "cf_cfrq", "0", "0", nullptr, nullptr, nullptr, true,
     "ck_sn", nullptr, "------", "cf_note"},
    {11, u"商品捆绑单", "jxc_kbd", "kb_status = 1", "gl_djh", "kb_kbrq", "0", "0", nullptr, nullptr, nullptr, true,
     "ck_sn", nullptr, "------", "kb_note"},
    {12, u"赠品兑换单", "jxc_dhd", nullptr, "gl_djh", "dh_dhrq", "0", "0", nullptr, nullptr, nullptr, false, "ck_sn",
     nullptr, "------", "dh_note"},
};

// The goods lines of a kind by the number's first two letters.
struct LineTable {
  const char* prefix;
  const char* table;
  const char* qty;
  // The column of the line table that holds the document number: j_sn for purchases, gl_djh for
  // the rest.
  const char* link;
};

const LineTable kLineTables[] = {
    {"CJ", "jxc_jhsp", "jh_sl", "j_sn"},     {"CT", "jxc_thsp", "th_sl", "gl_djh"},
    {"XS", "jxc_lsxssp", "ls_sl", "gl_djh"}, {"XT", "jxc_xsthsp", "th_sl", "gl_djh"},
    {"DB", "jxc_dbsp", "db_sl", "gl_djh"},   {"BS", "jxc_bssp", "bs_sl", "gl_djh"},
    {"BY", "jxc_bysp", "by_sl", "gl_djh"},   {"CF", "jxc_cfsp", "cf_sl", "gl_djh"},
    {"KB", "jxc_kbsp", "kb_sl", "gl_djh"},   {"DH", "jxc_dhzp", "dh_sl", "gl_djh"},
};

QString latin(const char* text) { return QString::fromLatin1(text); }
QString column(const char* name) { return u"h."_s + latin(name); }

bool scopedToOwnWarehouses() { return csCgyh == u"1"_s && curRoleSn != kAdministratorRole; }

// Gives one branch of the union. The branches are matched by position, so each must yield the same
// columns in the same order, whatever its kind lacks.
QString kindSelect(const DocumentKind& k, bool searched, bool scoped) {
  const QString number = column(k.number);
  const QString note = column(k.note);
  QString joins, partner = u"'---------'"_s, handler = u"''"_s;
  if (k.partnerTable) {
    // The key has the same name in both tables: for purchases this reads "join jxc_ghsxx p on
    // p.ghs_sn = h.ghs_sn".
    joins += u" join %1 p on p.%2 = h.%2"_s.arg(latin(k.partnerTable), latin(k.partnerKey));
    partner = u"p."_s + latin(k.partnerName);
  }
  if (k.handler) {
    joins += u" join jxc_user u on u.u_sn = h.u_sn"_s;
    handler = u"u.u_name"_s;
  }
  // Joined for every kind, as w gives both the warehouse name and the number the scope condition
  // tests.
  joins += u" join jxc_ckxx w on w.ck_sn = "_s + column(k.warehouse);
  const QString external = k.external ? column(k.external) : u"'"_s + latin(k.noExternal) + u"'"_s;
  QString where = u"%1 >= :d1 and %1 <= :d2"_s.arg(column(k.date));
  if (k.audited) where += u" and "_s + column(k.audited);
  if (searched) {
    // The SQL text holds a single backslash as its escape character, and it has to be the one
    // qdb::containsPattern escapes with.
    QStringList matches{number + u" like :k escape '\\'"_s, note + u" like :k escape '\\'"_s};
    if (k.external) matches << external + u" like :k escape '\\'"_s;
    where += u" and ("_s + matches.join(u" or "_s) + u")"_s;
  }
  if (scoped) where += u" and "_s + warehouseScopeCondition(u"w.ck_sn"_s, u"op"_s);
  // A stock transfer, for example, comes out with '---------' as ghskh, 0 for both amounts and
  // '------' as djh2.
  return u"select %1 as djh, %2 as rq, '%3' as zflx, %4 as ghskh, w.ck_name as ck_name, %5 as yfje, %6 as sfje, "
         "%7 as u_name, %8 as djh2, %9 as dnote, "_s.arg(
             number, column(k.date), QString::fromUtf16(k.label), partner, k.partnerTable ? column(k.due) : u"0"_s,
             k.partnerTable ? column(k.paid) : u"0"_s, handler, external, note) +
         u"h.a_name as a_name, %1 as dsort from %2 h"_s.arg(QString::number(k.sort), latin(k.header)) + joins +
         u" where "_s + where;
}

}  // namespace

QString documentListStatement(const DocumentSearch& search, QVariantMap& params) {
  params.insert(u"d1"_s, search.from);
  params.insert(u"d2"_s, search.to);
  const bool searched = !search.text.isEmpty();
  // :k is bound only when the branches contain it, and the same goes for :op below.
  if (searched) params.insert(u"k"_s, qdb::containsPattern(search.text));
  const bool scoped = scopedToOwnWarehouses();
  if (scoped) params.insert(u"op"_s, curOperatorSn);
  QStringList selects;
  for (const DocumentKind& k : kKinds) selects << kindSelect(k, searched, scoped);
  // Standing after the last branch, the order by sorts the whole union and so has to use the
  // output names.
  return selects.join(u" union all "_s) + u" order by dsort, rq, djh"_s;
}

// A number starting with CJ reads jxc_jhsp by j_sn and shows jh_sl as sl. When no prefix matches,
// as for a number shorter than two letters, params is left untouched. The inner join drops a line
// whose goods row no longer exists.
QString documentLinesStatement(const QString& docNo, QVariantMap& params) {
  const QString prefix = docNo.left(2);
  for (const LineTable& t : kLineTables) {
    if (prefix != QLatin1String(t.prefix)) continue;
    params.insert(u"no"_s, docNo);
    return u"select s.g_sn, g.g_name, g.dw_name, g.gg_name, g.color_name, s.%1 as sl from %2 s "
           "join jxc_goods g on g.g_sn = s.g_sn where s.%3 = :no order by s.id"_s.arg(latin(t.qty), latin(t.table),
                                                                                      latin(t.link));
  }
  return {};
}

}  // namespace statistics
