/*
 * Fills the given report with a till document's template, variables and lines and previews it,
 * turning a ReportError into a warning.
 */
#include "coreui/posprintpreview.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posprint.h"
#include "core/printsql.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/ui/prompt.h"

namespace {

// Closes the print dataset however the preview ends.
struct PrintLinesGuard {
  ~PrintLinesGuard() { F_DataModule->Q_GoodsPrin.close(); }
};

}  // namespace

void printPosDoc(qreport::Report& report, const QString& docNo) {
  const PosDocPrint print = posDocPrint(docNo);
  try {
    report.load(print.templatePath);
    for (auto it = print.variables.begin(); it != print.variables.end(); ++it) report.setVariable(it.key(), it.value());
    // Made before the query is opened, so the lines are closed after the preview as well as on an
    // exception. When a ReportError is thrown, they are closed before the warning appears.
    PrintLinesGuard closeLines;
    qdb::Query& lines = F_DataModule->Q_GoodsPrin;
    openQuery(lines, print.linesSql, print.linesParams);
    for (const QString& name : lineDatasetNames(report.templ())) report.bindDataset(name, &lines);
    report.preview();
  } catch (const qreport::ReportError& e) {
    qui::warning(e.message());
  }
}
