/*
 * Picks the receipt or return kind that a document number belongs to and previews the saved
 * document with it; other numbers open nothing.
 */
#include "purchasing/purchasepreview.h"

#include "documents/documentkind.h"
#include "documents/documentpreview.h"
#include "purchasing/receiptrules.h"
#include "purchasing/returnrules.h"

void previewPurchaseDocument(const QString& docNo, QWidget* parent) {
  if (const docs::DocumentKind* kind = docs::kindOfNumber({&purchasing::receiptKind(), &purchasing::returnKind()},
                                                          docNo))
    docs::previewSavedDocument(*kind, docNo, parent);
}
