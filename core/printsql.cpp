/*
 * Builds the query that fetches a document's lines for printing and finds which datasets of a
 * report template take such lines. docPrintSql looks its prefix up in a fixed table, puts the
 * select together from that row and leaves the document number as a parameter for the caller to
 * bind. It also writes the log entry of the print, so each call that finds a row with a log text
 * leaves a trace. lineDatasetNames works from the template alone and shares nothing with the
 * query.
 */
#include "core/printsql.h"

#include "platform/report/reporttemplate.h"

#include "core/log.h"
#include "core/sysparams.h"

namespace {

enum class LineOrder { Print, Id, IdDescending };

struct LineKind {
  // Compared exactly, case included, and the first matching row wins.
  const char* prefix;
  const char* table;
  const char* numberColumn;
  const char* columns;  // select list; "l." the line, "g." the goods
  // Pasted directly after the goods join, so a non-empty text must begin with a space.
  const char* joins;    // further joins after the goods
  const char* rows;     // further condition, or ""
  LineOrder order;
  // Empty when building the statement is not to be logged.
  const char* logText;
};

// A macro and not a constant, because adjacent string literals are joined at compile time into one
// columns text.
#define GOODS "g.g_name, g.dw_name, g.gg_name, g.color_name"

// These texts go into the SQL as they stand, so they must stay fixed literals. The XS row spells
// out the goods columns because it appends t_zp to the name, and ifnull keeps a null t_zp from
// making the whole name null. The BS and BY rows rename their own columns to the same sl, dj, zje
// and dnote, so both give the same field names.
const LineKind kLineKinds[] = {
    {"XS", "jxc_lsxssp", "gl_djh",
     "l.*, g.g_name || ifnull(l.t_zp, '') as g_name, g.dw_name, g.gg_name, g.color_name, "
     "l.ls_taxdj * l.ls_dzl as sj, g.g_sptm, g.g_bz, g.g_sccs",
     "", "l.ls_dzl > 0", LineOrder::Print, "打印商品销售单"},
    {"XT", "jxc_xsthsp", "gl_djh", "l.*, " GOODS ", g.g_sptm, g.g_bz, g.g_sccs", "", "", LineOrder::Id,
     "打印顾客退货单"},
    {"XH", "jxc_xshhsp", "gl_djh", "l.*, " GOODS ", g.g_bz, g.g_sccs", "", "", LineOrder::Id, "打印商品换货单"},
    {"CJ", "jxc_jhsp", "j_sn", "l.*, " GOODS ", g.g_sptm, g.g_bz, g.g_sccs", "", "ifnull(l.g_sn, '') <> ''",
     LineOrder::Print, "打印采购进货单"},
    {"CT", "jxc_thsp", "gl_djh", "l.*, " GOODS ", g.g_sptm, g.g_bz, g.g_sccs", "", "", LineOrder::Id, "打印采购退货单"},
    {"CD", "jxc_cgsp", "gl_djh", "l.*, " GOODS ", g.g_bz, g.g_sccs", "", "ifnull(l.g_sn, '') <> ''", LineOrder::Print,
     "打印采购订单"},
    {"XD", "jxc_xssp", "gl_djh", "l.*, " GOODS ", l.ls_taxdj * l.ls_dzl as sj, g.g_bz, g.g_sccs", "", "l.ls_dzl > 0",
     LineOrder::Print, "打印销售订单"},
    {"DB", "jxc_dbsp", "gl_djh", "l.*, " GOODS, "", "", LineOrder::Id, "打印库存调拨单"},
    {"BS", "jxc_bssp", "gl_djh",
     "l.bs_sl as sl, l.bs_dj as dj, l.bs_zje as zje, l.bs_note as dnote, l.gl_djh, " GOODS ", g.g_sn", "", "",
     LineOrder::Id, "打印商品报损单"},
    {"BY", "jxc_bysp", "gl_djh",
     "l.by_sl as sl, l.by_dj as dj, l.by_zje as zje, l.by_note as dnote, l.gl_djh, " GOODS ", g.g_sn", "", "",
     LineOrder::Id, "打印商品报溢单"},
    {"CF", "jxc_cfsp", "gl_djh", "l.*, " GOODS ", c.ck_name", " left join jxc_ckxx c on c.ck_sn = l.ck_sn", "",
     LineOrder::Id, "打印商品拆分单"},
    {"KB", "jxc_kbsp", "gl_djh", "l.*, " GOODS ", c.ck_name", " left join jxc_ckxx c on c.ck_sn = l.ck_sn", "",
     LineOrder::Id, "打印商品捆绑单"},
    {"PD", "jxc_kcpdsp", "gl_djh", "l.*, " GOODS ", l.pd_sl - l.kc_sl as cysl, g.g_sptm", "", "",
     LineOrder::IdDescending, "打印库存盘点单"},
    {"khjh", "jxc_khjhsp", "gl_djh", "l.*, " GOODS, "", "", LineOrder::Id, "打印客户借货单"},
    {"CK", "jxc_cksp", "gl_djh", "l.*, " GOODS ", g.g_sptm, g.g_bz", "", "ifnull(l.g_sn, '') <> ''", LineOrder::Id, ""},
};

#undef GOODS

// The order clause of csDysx: entry order, goods number or goods name; none for other values.
// Lines of one goods or name, and every other setting, in the order they were entered.
QString printOrder() {
  if (csDysx == QLatin1String("1")) return QStringLiteral(" order by l.g_sn, l.id");
  if (csDysx == QLatin1String("2")) return QStringLiteral(" order by g.g_name, l.id");
  return QStringLiteral(" order by l.id");
}

}  // namespace

QString docPrintSql(const QString& docNo, const QString& prefix) {
  Q_UNUSED(docNo);  // bound by the caller as kPrintDocParam
  // Loans and their returns print their lines alike, by the print kind "khjh".
  const QString kind = prefix == QLatin1String("JH") || prefix == QLatin1String("HH") ? QStringLiteral("khjh") : prefix;
  for (const LineKind& k : kLineKinds) {
    if (kind != QString::fromUtf8(k.prefix)) continue;
    // The goods join is an inner one, so a line whose g_sn is not in jxc_goods is not printed. For
    // "DB" the text reads from jxc_dbsp l, filters on l.gl_djh and ends with order by l.id.
    QString sql = QStringLiteral("select %1 from %2 l join jxc_goods g on g.g_sn = l.g_sn%3 where l.%4 = :%5")
                      .arg(QString::fromUtf8(k.columns), QString::fromUtf8(k.table), QString::fromUtf8(k.joins),
                           QString::fromUtf8(k.numberColumn), kPrintDocParam);
    if (*k.rows) sql += QStringLiteral(" and ") + QString::fromUtf8(k.rows);
    switch (k.order) {
      case LineOrder::Print:
        sql += printOrder();
        break;
      case LineOrder::Id:
        sql += QStringLiteral(" order by l.id");
        break;
      case LineOrder::IdDescending:
        sql += QStringLiteral(" order by l.id desc");
        break;
    }
    // Logged when the statement is built, before the caller has run it.
    if (*k.logText) writeLog(QString::fromUtf8(k.logText));
    return sql;
  }
  // An unknown prefix gives an empty text and no log entry.
  return {};
}

QStringList lineDatasetNames(const qreport::ReportTemplate& templ) {
  QStringList names;
  // Names keep the order of their first appearance in the template, and a dataset used by several
  // bands is listed once.
  for (const qreport::ReportPage& page : templ.pages)
    for (const qreport::Band& band : page.bands)
      if (band.kind == qreport::BandKind::MasterData && !band.dataset.isEmpty() && !names.contains(band.dataset))
        names << band.dataset;
  // The result is never empty: a template whose master bands name no dataset gets this one name.
  if (names.isEmpty()) names << QStringLiteral("frxDBDataset1");
  return names;
}
