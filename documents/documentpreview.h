#pragma once
// The preview of a saved document of a kind, outside its own form (a query list, a partner's
// accounts): the kind's layout (the cost right's, or the one its chooser keeps), the chooser
// offered first where the kind has one, the print variables of the saved document.
#include <QList>
#include <QString>

class QWidget;

namespace docs {

struct DocumentKind;

// The layout file under report/ the kind prints with for the operator at work.
QString kindTemplateName(const DocumentKind& kind);
// Offers the kind's layout chooser (TF_PrinSele) while its setting is on.
void offerKindLayoutChoice(const DocumentKind& kind);
// Previews the saved document of that number.
void previewSavedDocument(const DocumentKind& kind, const QString& docNo, QWidget* parent);
// The first of the kinds whose prefix the number carries, else nullptr.
const DocumentKind* kindOfNumber(const QList<const DocumentKind*>& kinds, const QString& docNo);

}  // namespace docs
