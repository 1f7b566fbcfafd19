#include "purchasing/purchasepreview.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/printsql.h"
#include "core/printvars.h"
#include "core/sysparams.h"
#include "coreui/prinsele.h"
#include "documents/listprint.h"
#include "platform/ui/modal.h"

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
  PrintVariables vars;
  setPrintVars(vars, docNo, kind);
  QVariantMap variables;
  for (auto it = vars.begin(); it != vars.end(); ++it) variables.insert(it.key(), it.value());
  docs::previewTemplate(templateFile, &lines, variables, parent);
  lines.close();
}
