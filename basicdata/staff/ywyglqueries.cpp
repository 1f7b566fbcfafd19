// The statements of the salesman form: the staff picker, the salesman's documents and lines,
// the totals and the print of one document.

#include "basicdata/staff/ywygl.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/printsql.h"
#include "core/printvars.h"
#include "core/rights.h"
#include "core/sysparams.h"
#include "core/warehousescope.h"
#include "coreui/displayformat.h"
#include "coreui/prinsele.h"
#include "platform/db/likepattern.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/ui/modal.h"

using namespace Qt::StringLiterals;

namespace {

// The select has to yield exactly the five columns listed below under those names, because
// openSalesmanDocuments wraps it as a subquery and refers to them. That is how tables with
// different column names end up in one list.
struct DocumentKind {
  QString prefix;  // of the document number
  QString kindCaption;
  int sortKey;
  QString select;  // djh, yfje, sfje, ck_sn, u_sn of the audited documents
};

// The list is built once and then reused. The sort keys do more than order the grid:
// salesmanTotals counts keys below 3 as purchases and the rest as sales, so a new kind needs a key
// on the right side of 3.
const QList<DocumentKind>& documentKinds() {
  static const QList<DocumentKind> kinds = {
      {u"CJ"_s, u"采购进货"_s, 1,
       u"select j_sn as djh, j_yfje as yfje, j_sfje as sfje, ck_sn, u_sn from jxc_jhd where j_status = 1"_s},
      {u"CT"_s, u"采购退货"_s, 2,
       u"select gl_djh as djh, th_yfje as yfje, th_sfje as sfje, ck_sn, u_sn from jxc_thd where th_status = 1"_s},
      {u"XS"_s, u"商品销售"_s, 4,
       u"select gl_djh as djh, ls_yfje as yfje, ls_sfje as sfje, ck_sn, u_sn from jxc_lsxsd where ls_status = 1"_s},
      {u"XT"_s, u"销售退货"_s, 5,
       u"select gl_djh as djh, th_yfje as yfje, th_sfje as sfje, ck_sn, u_sn from jxc_xsthd where th_status = 1"_s},
  };
  return kinds;
}

// Operators bound to warehouses see the documents of the warehouses they own only.
bool documentsByOwnWarehouse() { return csCgyh == u"1" && curRoleSn != kAdministratorRole; }

}  // namespace

// Each condition is added together with its parameter, and they are joined with "and". With both a
// warehouse scope and a text, a person must satisfy both; with neither, no where clause is written
// and the whole staff is listed.
void openSalesmanPicker(const QString& text) {
  QStringList conditions;
  QVariantMap params;
  if (scopedByWarehouse()) {
    conditions << warehouseScopeCondition(u"ck_sn"_s, u"op"_s);
    params.insert(u"op"_s, curOperatorSn);
  }
  if (!text.isEmpty()) {
    // The brackets keep the three alternatives together; without them "and" would bind tighter and
    // the last two would escape the warehouse condition. The escape clause lets a typed % or _ be
    // matched as an ordinary character.
    conditions << u"(u_name like :p escape '\\' or u_jm like :p escape '\\' or u_sn like :p escape '\\')"_s;
    params.insert(u"p"_s, qdb::containsPattern(text));
  }
  openQuery(F_DataModule->Q_User,
            u"select id, u_sn, u_name, u_jm, u_duty, u_tele, u_address, u_note, ck_sn from jxc_user"_s +
                (conditions.isEmpty() ? QString() : u" where "_s + conditions.join(u" and "_s)) + u" order by id"_s,
            params);
}

// Builds one select per document kind and joins them with union all, so that a single query fills
// the grid. The left joins keep a document whose staff or warehouse row is gone, with the name
// left empty. The final order applies to the whole union: px first, then the document number.
void openSalesmanDocuments(const QString& salesmanSn) {
  QStringList parts;
  for (const DocumentKind& kind : documentKinds()) {
    QString part =
        u"select d.djh as djh, c.ck_name as ck_name, d.yfje as yfje, d.sfje as sfje, u.u_name as u_name, '%1' as zflx, "
        "d.u_sn as u_sn, %2 as px "
        "from (%3) d left join jxc_user u on u.u_sn = d.u_sn left join jxc_ckxx c on c.ck_sn = d.ck_sn "
        "where d.u_sn = :sn"_s.arg(kind.kindCaption)
            .arg(kind.sortKey)
            .arg(kind.select);
    // Surrounding commas make the match one of whole numbers. With ck_asn "11,2," the text
    // searched is ",11,2,": operator 2 is found as ",2,", but operator 1 is not, although 11
    // contains a 1. Entries in ck_asn must therefore each end with a comma.
    if (documentsByOwnWarehouse())
      part += u" and d.ck_sn in (select ck_sn from jxc_ckxx where instr(',' || ck_asn, ',' || :op || ',') > 0)"_s;
    parts << part;
  }
  openQuery(F_DataModule->Q_Ywygl1, parts.join(u" union all "_s) + u" order by px, djh"_s,
            {{u"sn"_s, salesmanSn}, {u"op"_s, curOperatorSn}});
}

// Lines come in the order of their id, and the left join keeps a line whose goods record no longer
// exists.
void openSalesmanDocumentLines(const QString& docNo) {
  openQuery(F_DataModule->Q_Ywygl2,
            u"select l.g_sn, g.g_name, g.dw_name, l.gl_dj as dj, l.gl_sl as sl, l.gl_zje as je, l.gl_tax as tax, "
            "l.gl_dj as taxdj, l.gl_taxje as taxje, l.gl_zje as zje from jxc_goodslist l "
            "left join jxc_goods g on g.g_sn = l.g_sn where l.gl_djh = :djh order by l.id"_s,
            {{u"djh"_s, docNo}});
}

// Walks the rows by index and so leaves the grid's current record where it is. Amounts are added
// as stored: a purchase of 100 and a return stored as -30 give 70. With no rows both totals are
// those of zero.
SalesmanTotals salesmanTotals() {
  const qdb::Query& q = F_DataModule->Q_Ywygl1;
  double purchase = 0, sales = 0;
  for (int r = 0; r < q.recordCount(); ++r) {
    const double due = q.value(r, u"yfje"_s).toDouble();
    (q.value(r, u"px"_s).toInt() < 3 ? purchase : sales) += due;
  }
  return {moneyText(purchase), moneyText(sales)};
}

// The first two letters decide everything, whatever their case: "xs0001" is handled as XS. Fetches
// the lines of the document, fills the report variables and shows the preview.
void printSalesmanDocument(const QString& docNo) {
  const QString prefix = docNo.left(2).toUpper();
  QString templ, kind, chooserKind;
  if (prefix == u"CJ") {
    kind = u"cgjh"_s;
    if (strToBool(csCs011)) chooserKind = kind;
  } else if (prefix == u"CT") {
    kind = u"cgth"_s;
  } else if (prefix == u"XS") {
    kind = u"spxs"_s;
    if (strToBool(csCs010)) chooserKind = kind;
  } else if (prefix == u"XT") {
    kind = u"xsth"_s;
  } else {
    return;
  }
  // Only purchases and sales can get here, and only with their setting switched on. prinDjType
  // tells the chooser which kind it is for and is emptied afterwards.
  if (!chooserKind.isEmpty()) {
    prinDjType = chooserKind;
    qui::runModal(prinSeleForm());
    prinDjType.clear();
  }
  // The template names are read after the chooser has closed, so that a choice which changes them
  // applies to this print.
  if (prefix == u"CJ") templ = rptPurchase;
  // The purchase return has two templates, picked by whether the operator may see cost.
  if (prefix == u"CT") templ = canSeeCost ? u"cgth.fr3"_s : u"cgth2.fr3"_s;
  if (prefix == u"XS") templ = rptSale;
  if (prefix == u"XT") templ = rptSaleReturn;
  PrintVariables vars;
  setPrintVars(vars, docNo, kind);
  qdb::Query& lines = F_DataModule->Q_GoodsPrin;
  openQuery(lines, docPrintSql(docNo, prefix), {{kPrintDocParam, docNo}});
  qreport::Report report;
  report.load(qos::reportFile(templ));
  for (auto it = vars.cbegin(); it != vars.cend(); ++it) report.setVariable(it.key(), it.value());
  report.bindDataset(u"frxDBDataset1"_s, &lines);
  report.preview();
  // The report is bound to this query, so it must stay open until the preview has returned.
  lines.close();
}
