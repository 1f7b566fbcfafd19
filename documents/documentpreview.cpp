/*
 * Copies a kind's printing settings and number prefix into the print description the queries
 * module takes, so the template name, the layout chooser and the preview all work from the same
 * values.
 */
#include "documents/documentpreview.h"

#include "documents/documentkind.h"
#include "queries/viewprint.h"

namespace docs {

namespace {

queries::DocumentPrint kindPrint(const DocumentKind& kind) {
  const KindPrinting& p = kind.printing;
  return {p.templateFull, p.templateNoCost, p.chosenTemplate, p.layoutChoice, p.layoutKind, p.printKind, kind.prefix};
}

}  // namespace

QString kindTemplateName(const DocumentKind& kind) { return queries::layoutOf(kindPrint(kind)); }

void offerKindLayoutChoice(const DocumentKind& kind) { queries::offerLayoutChoice(kindPrint(kind)); }

void previewSavedDocument(const DocumentKind& kind, const QString& docNo, QWidget* parent) {
  queries::previewDocumentPrint(kindPrint(kind), docNo, parent);
}

const DocumentKind* kindOfNumber(const QList<const DocumentKind*>& kinds, const QString& docNo) {
  // An empty prefix would match every number, so such kinds are skipped; where two prefixes fit,
  // the earlier in the list wins.
  for (const DocumentKind* kind : kinds)
    if (!kind->prefix.isEmpty() && docNo.startsWith(kind->prefix)) return kind;
  return nullptr;
}

}  // namespace docs
