#include "purchasing/purchasepreview.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/prinsele.h"
#include "core/printsql.h"
#include "core/printvars.h"
#include "core/sysparams.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

using namespace Qt::StringLiterals;

void previewPurchaseDocument(const QString& docNo, QWidget* parent) {
  const QString prefix = docNo.left(2);
  if (prefix != u"CJ"_s && prefix != u"CT"_s) return;
  qdb::Query& lines = F_DataModule->Q_GoodsPrin;
  openQuery(lines, docPrintSql(docNo, prefix), {{kPrintDocParam, docNo}});
  QString templateFile;
  QString kind;
  if (prefix == u"CJ"_s) {
    if (strToBool(csCs011)) {
      prinDjType = u"cgjh"_s;
      qui::runModal(prinSeleForm());
      prinDjType.clear();
    }
    templateFile = rptPurchase;
    kind = u"cgjh"_s;
  } else {
    templateFile = canSeeCost ? rptPurchaseReturn : u"cgth2.fr3"_s;
    kind = u"cgth"_s;
  }
  try {
    qreport::Report report;
    report.load(qos::programDir() + u"/report/"_s + templateFile);
    QStringList datasets = report.templ().datasets;
    if (datasets.isEmpty()) datasets << u"frxDBDataset1"_s;
    for (const QString& name : datasets) report.bindDataset(name, &lines);
    PrintVariables vars;
    setPrintVars(vars, docNo, kind);
    for (auto it = vars.begin(); it != vars.end(); ++it) report.setVariable(it.key(), it.value());
    report.preview(parent);
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
  lines.close();
}
