/*
 * Builds the SQL text of the salesman reports and fills the map of values bound to it; nothing is
 * run here. Two constant tables describe the sale and purchase document kinds, and the document
 * lists turn each listed kind into one select and join these with union all. The goods totals and
 * period line lists start instead from salesRows or purchaseRows, which put the period, warehouse
 * binding and chosen terms on a LedgerRows, and end in groupedStatement or ledgerLines. The lines
 * of a single document are read by its number alone. Text and map belong together and must be
 * handed on as a pair.
 */
#include "statistics/salesmanqueries.h"

#include <QStringList>

#include "queries/searchterms.h"
#include "statistics/ledgersums.h"
#include "statistics/spcgtjqueries.h"
#include "statistics/tillterms.h"

using namespace Qt::StringLiterals;

namespace statistics {

namespace {

// Fits the ASCII table and column names only; the Chinese labels are char16_t and go through
// QString::fromUtf16.
QString latin(const char* text) { return QString::fromLatin1(text); }

// A document kind of the lists: its ledger kind, header table and columns, and how the list
// names it.
struct DocumentKind {
  // Compared with the terms' kind in listed; for sales it also selects the ledger rows and keeps
  // their bound names apart.
  const char* kind;
  // Matched with the first two characters of a purchase number, both in SQL and in
  // purchaseDocumentLinesStatement. The sales selects go by the ledger kind instead.
  const char* prefix;
  const char* header;
  const char* number;
  // Read for purchases only; the sales list takes its date from the ledger lines' gl_kdrq.
  const char* date;
  const char* due;
  const char* paid;
  const char* note;
  // A document is listed only while this header column is 1.
  const char* status;
  const char16_t* label;
  const char* lines;  // its line table, the number's column there and its columns' prefix
  const char* linesKey;
  const char* lineColumns;
};

// The entries are filled by position and nearly all fields are plain strings, so two swapped names
// still compile and only show in the SQL. A new field needs its value at the same place in both
// tables.
const DocumentKind kSaleKinds[] = {
    {"xs", "XS", "jxc_lsxsd", "gl_djh", "ls_xsrq", "ls_yfje", "ls_sfje", "ls_note", "ls_status", u"销售付款",
     "jxc_lsxssp", "gl_djh", "ls"},
    {"xt", "XT", "jxc_xsthd", "gl_djh", "th_xsrq", "th_yfje", "th_sfje", "th_note", "th_status", u"退货支出",
     "jxc_xsthsp", "gl_djh", "th"},
};

// Receipts are numbered in j_sn and returns in gl_djh, so the purchase statements must take the
// number's column from here and cannot write it out as the sales select does.
const DocumentKind kPurchaseKinds[] = {
    {"cj", "CJ", "jxc_jhd", "j_sn", "j_jhrq", "j_yfje", "j_sfje", "j_note", "j_status", u"采购进货", "jxc_jhsp", "j_sn",
     "jh"},
    {"ct", "CT", "jxc_thd", "gl_djh", "th_thrq", "th_yfje", "th_sfje", "th_note", "th_status", u"采购退货", "jxc_thsp",
     "gl_djh", "th"},
};

bool listed(const DocumentKind& k, const SalesmanTerms& t) { return t.kind.isEmpty() || t.kind == latin(k.kind); }

// The sales staff's ledger rows of the kinds: the period, the binding and the salesman; with
// the dialog's terms, its customer, warehouse name and goods text too.
LedgerRows salesRows(const QStringList& kinds, const SalesmanTerms& t, bool dialog, const QString& prefix = u"v"_s) {
  LedgerRows rows(kinds, t.from, t.to, prefix);
  rows.inOwnWarehouses().equal(u"a.u_name"_s, t.staff);
  if (dialog) rows.equal(u"a.ghs_sn"_s, t.partnerSn).equal(u"a.ck_name"_s, t.warehouse);
  return rows;
}

QStringList salesKinds(const SalesmanTerms& t) {
  return t.kind.isEmpty() ? QStringList{u"xs"_s, u"xt"_s} : QStringList{t.kind};
}

// The buyers' ledger rows of a number: the period, the binding, both salesmen, the supplier,
// the warehouse key and the kind.
LedgerRows purchaseRows(const SalesmanTerms& t) {
  // With no kind chosen, receipts and returns are both taken. The two staff terms both test
  // u_name, so two different salesmen leave no row.
  LedgerRows rows(t.kind.isEmpty() ? QStringList{u"cj"_s, u"ct"_s} : QStringList{t.kind}, t.from, t.to);
  rows.where(u"a.gl_djh <> ''"_s)
      .inOwnWarehouses()
      .equal(u"a.u_name"_s, t.staff)
      .equal(u"a.u_name"_s, t.dialogStaff)
      .equal(u"a.ghs_sn"_s, t.partnerSn)
      .equal(u"a.ck_sn"_s, t.warehouse);
  return rows;
}

// The rows' ledger lines with the columns named (as listedStatement names them), from the
// ledger alone: every column is the line's own, so no goods is looked up for a line.
QString ledgerLines(const LedgerRows& rows, const QStringList& columns, const QString& order) {
  QStringList select;
  // lrl is no ledger column: it is worked out from the line's gl_lr and gl_je. The other names are
  // read from the ledger as they stand, so a name in the lists below must be one of its columns.
  for (const QString& c : columns)
    select << (c == u"lrl"_s ? shareOf(u"a.gl_lr"_s, u"a.gl_je"_s) + u" as lrl"_s : u"a."_s + c);
  return u"select "_s + select.join(u", "_s) + u" from "_s + rows.ledgerSource() + u" order by "_s + order;
}

// One sales kind's documents: their ledger lines summed per document first, each sum then
// joined to its audited header (a document's header read once, not once a line).
QString salesDocumentSelect(const DocumentKind& k, const LedgerRows& rows) {
  // The due amount serves twice, as yfje and as the base of the margin lrl, so the profit summed
  // from the ledger is set against the header's amount.
  const QString due = u"h."_s + latin(k.due);
  // The inner query leaves one row per document, taking max of the texts and total of the profit.
  // The outer join then drops documents whose header is absent or whose status is not 1. Both
  // sales kinds must yield the same columns in the same order, since union all matches them by
  // position.
  return u"select a.djh, a.rq, a.uname, a.ckname, '%1' as fktype, %2 as yfje, h.%3 as sfje, a.lr, %4 as lrl, a.aname, "
         "a.khname, h.%5 as dnote, a.khsn from (select a.gl_djh as djh, max(a.gl_kdrq) as rq, max(a.u_name) as uname, "
         "max(a.ck_name) as ckname, total(a.gl_lr) as lr, max(a.a_name) as aname, max(a.ghs_name) as khname, "
         "max(a.ghs_sn) as khsn from "_s.arg(QString::fromUtf16(k.label), due, latin(k.paid), shareOf(u"a.lr"_s, due),
                                             latin(k.note)) +
         rows.ledgerSource() + u" group by "_s + unordered(u"a.gl_djh"_s) +
         u") a join %1 h on h.gl_djh = a.djh and h.%2 = 1"_s.arg(latin(k.header), latin(k.status));
}

// One purchase kind's audited headers with their supplier, buyer and warehouse.
QString purchaseDocumentSelect(const DocumentKind& k, const SalesmanTerms& t, QVariantMap& params) {
  auto h = [](const char* column) { return u"h."_s + latin(column); };
  // Both kinds write into the same map under the same names. That works because their values come
  // from the same terms.
  QString where = h(k.status) + u" = 1 and "_s + periodCondition(h(k.date), {t.from, t.to}, params);
  auto equal = [&](const QString& column, const QString& value, const QString& name) {
    // An empty term adds neither a condition nor a value, so it narrows nothing.
    if (value.isEmpty()) return;
    where += u" and %1 = :%2"_s.arg(column, name);
    params.insert(name, value);
  };
  // The two staff terms need names of their own, staff and dstaff; under one name the second value
  // would replace the first.
  equal(u"u.u_name"_s, t.staff, u"staff"_s);
  equal(u"u.u_name"_s, t.dialogStaff, u"dstaff"_s);
  equal(u"h.ghs_sn"_s, t.partnerSn, u"partner"_s);
  equal(u"h.ck_sn"_s, t.warehouse, u"ck"_s);
  // With kind ct, for instance, the return select gets substr(h.gl_djh, 1, 2) = 'CT'. Without a
  // kind the number's prefix is not tested.
  if (!t.kind.isEmpty()) where += u" and substr(%1, 1, 2) = '%2'"_s.arg(h(k.number), latin(k.prefix));
  where += ownWarehousesOnly(u"h.ck_sn"_s, params);
  // The conditions are appended after the placeholders are filled, so no text in them can be taken
  // for one. The joins are inner: a header without a matching supplier, user or warehouse is not
  // listed.
  return u"select %1 as rq, u.u_name, '%2' as zflx, %3 as djh, %4 as yfje, %5 as sfje, w.ck_name, s.ghs_name, "
         "h.a_name, %6 as dnote, h.ghs_sn, h.ck_sn, h.u_sn, s.ghs_jm from %7 h join jxc_ghsxx s on s.ghs_sn = "
         "h.ghs_sn join jxc_user u on u.u_sn = h.u_sn join jxc_ckxx w on w.ck_sn = h.ck_sn where "_s.arg(
             h(k.date), QString::fromUtf16(k.label), h(k.number), h(k.due), h(k.paid), h(k.note), latin(k.header)) +
         where;
}

}  // namespace

const QStringList& salesmanSalesLineNames() {
  // These names drive the select list of salesLinesStatement; lrl is the one computed there.
  static const QStringList names{u"gl_djh"_s, u"gl_kdrq"_s,  u"g_sn"_s,     u"g_name"_s,    u"dw_name"_s,
                                 u"gl_cbj"_s, u"gl_dj"_s,    u"gl_sl"_s,    u"gl_zcb"_s,    u"gl_je"_s,
                                 u"gl_tax"_s, u"gl_taxdj"_s, u"gl_taxje"_s, u"gl_zje"_s,    u"gl_lr"_s,
                                 u"lrl"_s,    u"gg_name"_s,  u"ghs_name"_s, u"color_name"_s};
  return names;
}

const QStringList& salesmanGoodsLineNames() {
  // The goods number and name are left out because the lines all belong to one goods.
  static const QStringList names{u"gl_djh"_s, u"gl_kdrq"_s, u"dw_name"_s,    u"gl_cbj"_s,   u"gl_dj"_s,    u"gl_sl"_s,
                                 u"gl_zcb"_s, u"gl_je"_s,   u"gl_tax"_s,     u"gl_taxdj"_s, u"gl_taxje"_s, u"gl_zje"_s,
                                 u"gl_lr"_s,  u"gg_name"_s, u"color_name"_s, u"ghs_name"_s};
  return names;
}

const QStringList& salesmanPurchaseLineNames() {
  static const QStringList names{u"gl_djh"_s,     u"gl_kdrq"_s,  u"ghs_name"_s, u"g_sn"_s,   u"g_name"_s,
                                 u"ck_name"_s,    u"dw_name"_s,  u"gl_dj"_s,    u"gl_sl"_s,  u"gl_je"_s,
                                 u"gl_tax"_s,     u"gl_taxdj"_s, u"gl_taxje"_s, u"gl_zje"_s, u"gg_name"_s,
                                 u"color_name"_s, u"u_name"_s,   u"ck_sn"_s};
  return names;
}

QString salesDocumentsStatement(const SalesmanTerms& t, QVariantMap& params) {
  // The kind must be empty, xs or xt, so that at least one select is left between the brackets.
  QStringList selects;
  for (const DocumentKind& k : kSaleKinds) {
    if (!listed(k, t)) continue;
    // Each half gets its own prefix, xs or xt, for the values it binds; with equal names in the
    // shared map, one half would run with the other's values.
    const LedgerRows rows = salesRows({latin(k.kind)}, t, true, latin(k.kind));
    // Merged and not assigned, or the second kind would wipe out the first one's values.
    params.insert(rows.params());
    selects << salesDocumentSelect(k, rows);
  }
  return u"select * from ("_s + selects.join(u" union all "_s) + u") r order by "_s +
         (t.bySalesman ? u"uname, rq desc, djh"_s : u"rq desc, djh"_s);
}

QString ledgerDocumentLinesStatement(const QString& docNo, QVariantMap& params) {
  // Added to the map, whose other entries stay.
  params.insert(u"no"_s, docNo);
  return u"select a.g_sn, a.g_name, a.dw_name, a.gl_cbj, a.gl_dj, a.gl_sl, a.gl_zcb, a.gl_je, a.gl_tax, a.gl_taxdj, "
         "a.gl_taxje, a.gl_zje, b.gg_name, a.color_name from jxc_goodslist a join jxc_goods b on b.g_sn = a.g_sn "
         "where a.gl_djh = :no order by a.id"_s;
}

QString salesGoodsStatement(const SalesmanTerms& t, QVariantMap& params) {
  // Kinds are fixed and the dialog's terms left out, exactly as in salesGoodsLinesStatement, so a
  // goods and its lines start from the same ledger rows. Change both together.
  const LedgerRows rows = salesRows({u"xs"_s, u"xt"_s}, t, false);
  params = rows.params();
  LedgerSums sums;
  sums.qty = u"sl"_s;
  sums.net = u"je"_s;
  sums.tax = u"taxje"_s;
  sums.total = u"zje"_s;
  sums.profit = u"lr"_s;
  return groupedStatement(
      rows,
      {u"a.g_sn"_s,
       {u"a.g_sn"_s, u"max(b.g_name) as g_name"_s, u"max(b.dw_name) as dw_name"_s},
       {},
       {},
       {u"max(b.g_kc) as g_kc"_s, u"max(b.gg_name) as gg_name"_s, u"max(b.color_name) as color_name"_s,
        u"max(b.g_bz) as g_bz"_s, u"max(b.g_sccs) as g_sccs"_s}},
      sums);
}

QString salesGoodsLinesStatement(const SalesmanTerms& t, const QString& goodsSn, QVariantMap& params) {
  LedgerRows rows = salesRows({u"xs"_s, u"xt"_s}, t, false);
  // No goods chosen (an empty list): no rows at all.
  rows.where(u"a.g_sn = "_s + rows.bind(goodsSn));
  // Taken after the last bind, or the goods number would be missing from the map.
  params = rows.params();
  return ledgerLines(rows, salesmanGoodsLineNames(), u"a.gl_djh, a.id"_s);
}

QString salesLinesStatement(const SalesmanTerms& t, QVariantMap& params) {
  LedgerRows rows = salesRows(salesKinds(t), t, true);
  rows.containing({u"a.g_sn"_s, u"a.g_jm"_s, u"a.g_name"_s}, t.goodsText);
  params = rows.params();
  return ledgerLines(rows, salesmanSalesLineNames(), u"a.gl_kdrq desc, a.gl_djh, a.id"_s);
}

QString purchaseDocumentsStatement(const SalesmanTerms& t, QVariantMap& params) {
  QStringList selects;
  // Both selects name their columns alike, which lets the order by after the union use rq and djh
  // for either kind.
  for (const DocumentKind& k : kPurchaseKinds)
    if (listed(k, t)) selects << purchaseDocumentSelect(k, t, params);
  return selects.join(u" union all "_s) + u" order by rq desc, djh"_s;
}

QString purchaseDocumentLinesStatement(const QString& docNo, QVariantMap& params) {
  for (const DocumentKind& k : kPurchaseKinds) {
    // The number alone decides the tables. One starting with CJ reads jxc_jhsp by j_sn, with
    // s.jh_dj as gl_dj; one starting with CT reads jxc_thsp by gl_djh, with s.th_dj as gl_dj.
    if (!docNo.startsWith(latin(k.prefix))) continue;
    params.insert(u"no"_s, docNo);
    return u"select s.g_sn, g.g_name, g.dw_name, s.%1_dj as gl_dj, s.%1_sl as gl_sl, s.%1_je as gl_je, s.%1_tax as "
           "gl_tax, s.%1_taxdj as gl_taxdj, s.%1_taxje as gl_taxje, s.%1_zje as gl_zje, g.gg_name, g.color_name from "
           "%2 s join jxc_goods g on g.g_sn = s.g_sn where s.%3 = :no order by s.id"_s.arg(
               latin(k.lineColumns), latin(k.lines), latin(k.linesKey));
  }
  // No prefix matched: the text is empty and the map untouched, so the caller must test for it
  // before running anything.
  return {};
}

QString purchaseLinesStatement(const SalesmanTerms& t, QVariantMap& params) {
  const LedgerRows rows = purchaseRows(t);
  params = rows.params();
  return ledgerLines(rows, salesmanPurchaseLineNames(), u"a.gl_kdrq, a.id"_s);
}

QString purchaseGoodsStatement(const SalesmanTerms& t, QVariantMap& params) {
  // The same rows as in purchaseLinesStatement, so the totals and the line list follow the same
  // terms.
  const LedgerRows rows = purchaseRows(t);
  params = rows.params();
  return groupedStatement(rows, purchaseGoodsGrouping(), purchaseSums());
}

}  // namespace statistics
