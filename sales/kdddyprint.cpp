#include "sales/kdddyprint.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "platform/db/query.h"
#include "platform/os/programdir.h"
#include "platform/report/designer.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

namespace kdddy {

namespace {

// A waybill's row with its company's name, the dataset of its layout.
const QString kWaybillRowSql =
    u"select d.*, g.kg_name from jxc_kdd d left join jxc_kdgs g on g.kg_sn = d.kg_sn where d.id = :id"_s;

// Binds every dataset the layout names (a layout naming none reads "frxDBDataset1") to the row.
void bindRow(qreport::Report& report, const qdb::Query* row) {
  QStringList datasets = report.templ().datasets;
  if (datasets.isEmpty()) datasets << u"frxDBDataset1"_s;
  for (const QString& name : datasets) report.bindDataset(name, row);
}

// A company key read from the data names a file only when it is letters and digits, so no key
// reaches outside report/.
bool isPlainKey(const QString& sn) {
  return !sn.isEmpty() && std::all_of(sn.begin(), sn.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

}  // namespace

QString companyLayoutPath(const QString& companySn) {
  if (!isPlainKey(companySn)) return {};
  return qos::ownReportFile(u"kd"_s + companySn + u".fr3"_s);
}

QString blankLayoutPath() { return qos::reportFile(u"kdblank.fr3"_s); }

QString printLayoutPath(const QString& companySn) {
  const QString own = companyLayoutPath(companySn);
  return !own.isEmpty() && QFileInfo::exists(own) ? own : blankLayoutPath();
}

void prepareWaybillPrint(qreport::Report& report, qint64 waybillId) {
  qdb::Query& row = F_DataModule->Q_GoodsPrin;
  openQuery(row, kWaybillRowSql, {{u"id"_s, waybillId}});
  report.load(printLayoutPath(row.field(u"kg_sn"_s).asText()));
  bindRow(report, &row);
}

void closeWaybillPrint() { F_DataModule->Q_GoodsPrin.close(); }

void designCompanyLayout(const QString& companySn, QWidget* parent) {
  const QString layout = companyLayoutPath(companySn);
  if (layout.isEmpty()) return qui::warning(u"快递公司编号“%1”不能用作模板文件名！"_s.arg(companySn));
  auto sample = std::make_shared<qdb::Query>(&F_DataModule->ADOConn);
  const QString latest = queryValue(
      u"select id from jxc_kdd order by case when kg_sn = :sn then 0 else 1 end, id desc limit 1"_s,
      {{u"sn"_s, companySn}});
  try {
    qreport::DesignerDialog designer(layout, parent, blankLayoutPath());
    designer.setPreviewFiller([sample, latest](qreport::Report& report) {
      openQuery(*sample, kWaybillRowSql, {{u"id"_s, latest.toLongLong()}});
      bindRow(report, sample.get());
    });
    qui::runModal(designer);
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
}

}  // namespace kdddy
