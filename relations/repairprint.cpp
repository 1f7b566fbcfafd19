/*
 * Fills the report templates for repair orders and opens their preview. For a single order the
 * company data, order fields and fees go into a variable map, while the lines come from the data
 * module's shared query Q_GoodsPrin. For a list, the caller's query and the period are passed on.
 */
#include "relations/repairprint.h"

#include <QVariantMap>

#include "core/company.h"
#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/moneywords.h"
#include "core/numberformat.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "platform/db/query.h"
#include "queries/viewprint.h"
#include "relations/repairqueries.h"

using namespace Qt::StringLiterals;

namespace relations {

namespace {

// The order's columns printed under their own names.
const char* const kRepairPrintVariables[] = {
    "wx_note",    "wx_wxfy", "wx_pjfy", "wx_hjfy", "wx_sfje", "wx_spmc", "wx_ggxh", "wx_wxrq", "wx_lxr",  "wx_tele",
    "wx_address", "wx_bxlx", "wx_wxlx", "wx_gzms", "wx_wxqk", "wx_bxqx", "wx_wxcs", "wx_qjrq", "gl_djh2", "wx_checker",
    "wx_chkrq",   "wx_cppz", "wx_sjfj", "wx_zt",   "wx_qz",   "wx_gmrq", "wx_gdlx", "wx_wxry", "a_name"};

// Fixed notation with two decimals keeps large amounts out of exponent form: 120.5 is passed on as
// "120.50".
QString repairCapitals(double amount) { return moneyToChinese(QString::number(amount, 'f', 2)); }

}  // namespace

void previewRepairOrder(const QString& number, QWidget* parent) {
  openRepairPrintLines(number);
  QVariantMap vars{
      {u"comName"_s, ownCompany().name}, {u"comTele"_s, ownCompany().tele}, {u"comAddress"_s, ownCompany().address}};
  qdb::Query order(&F_DataModule->ADOConn);
  // The left joins keep an order whose customer or staff row is missing; if several rows share the
  // number, the lowest id is printed.
  openQuery(order,
            u"select a.*, k.kh_name, u.u_name from jxc_wxd a left join jxc_khxx k on k.kh_sn = a.kh_sn "
            "left join jxc_user u on u.u_sn = a.u_sn where a.gl_djh = :n order by a.id limit 1"_s,
            {{u"n"_s, number}});
  // Without a matching order the preview still opens, with only the three company variables set.
  if (!order.eof()) {
    vars.insert(u"gldjh"_s, number);
    vars.insert(u"khName"_s, order.field(u"kh_name"_s).asText());
    vars.insert(u"uName"_s, order.field(u"u_name"_s).asText());
    // The fees and the amount received print in the money format, the other fields as stored.
    const QStringList amounts{u"wx_wxfy"_s, u"wx_pjfy"_s, u"wx_hjfy"_s, u"wx_sfje"_s};
    for (const char* column : kRepairPrintVariables) {
      const QString name = QString::fromLatin1(column);
      vars.insert(name, amounts.contains(name) ? moneyText(order.field(name).asNumber()) : order.field(name).asText());
    }
    // The same four amounts go in again as words, under names without wx_. Note that wx_hjfy
    // becomes zjfy, not hjfy.
    vars.insert(u"wxfy"_s, repairCapitals(order.field(u"wx_wxfy"_s).asNumber()));
    vars.insert(u"pjfy"_s, repairCapitals(order.field(u"wx_pjfy"_s).asNumber()));
    vars.insert(u"zjfy"_s, repairCapitals(order.field(u"wx_hjfy"_s).asNumber()));
    vars.insert(u"sfje"_s, repairCapitals(order.field(u"wx_sfje"_s).asNumber()));
  }
  order.close();
  coreui::previewTemplate(u"wxd.fr3"_s, &F_DataModule->Q_GoodsPrin, vars, parent);
  // Closed only once previewTemplate has returned, because the template takes its lines from this
  // query.
  F_DataModule->Q_GoodsPrin.close();
}

// The flag only picks the layout, so rows must already hold the matching columns; the query is
// left open for the caller.
void previewRepairList(qdb::Query& rows, bool partsDetail, const QString& from, const QString& to, QWidget* parent) {
  coreui::previewTemplate(partsDetail ? u"wxpjmx.fr3"_s : u"wxjl.fr3"_s, &rows, queries::periodVariables(from, to),
                          parent);
}

}  // namespace relations
