#include "documents/documentpreview.h"

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/globals.h"
#include "core/printsql.h"
#include "core/printvars.h"
#include "core/sysparams.h"
#include "coreui/listprint.h"
#include "coreui/prinsele.h"
#include "documents/documentkind.h"
#include "platform/ui/modal.h"

using namespace Qt::StringLiterals;

namespace docs {

QString kindTemplateName(const DocumentKind& kind) {
  const KindPrinting& p = kind.printing;
  if (!canSeeCost && !p.templateNoCost.isEmpty()) return p.templateNoCost;
  return p.chosenTemplate && !p.chosenTemplate->isEmpty() ? *p.chosenTemplate : p.templateFull;
}

void offerKindLayoutChoice(const DocumentKind& kind) {
  const KindPrinting& p = kind.printing;
  if (!p.layoutChoice || !strToBool(*p.layoutChoice)) return;
  prinDjType = p.layoutKind;
  qui::runModal(prinSeleForm());
  prinDjType.clear();
}

void previewSavedDocument(const DocumentKind& kind, const QString& docNo, QWidget* parent) {
  if (docNo.isEmpty()) return;
  offerKindLayoutChoice(kind);
  qdb::Query& lines = F_DataModule->Q_GoodsPrin;
  openQuery(lines, docPrintSql(docNo, kind.prefix), {{kPrintDocParam, docNo}});
  PrintVariables vars;
  setPrintVars(vars, docNo, kind.printing.printKind);
  QVariantMap variables;
  for (auto it = vars.begin(); it != vars.end(); ++it) variables.insert(it.key(), it.value());
  coreui::previewTemplate(kindTemplateName(kind), &lines, variables, parent);
  lines.close();
}

const DocumentKind* kindOfNumber(const QList<const DocumentKind*>& kinds, const QString& docNo) {
  for (const DocumentKind* kind : kinds)
    if (!kind->prefix.isEmpty() && docNo.startsWith(kind->prefix)) return kind;
  return nullptr;
}

}  // namespace docs
