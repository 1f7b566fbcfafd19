#pragma once
// Printing what a query form shows: the report variables of its period, and the printed form
// of the document a row names, chosen by the number's first two letters. Layouts under
// report/ and lists built from a grid print through coreui/listprint.h.
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QWidget;

namespace queries {

// The report variables of a period: date1 and date2 as "yyyy-MM-dd".
QVariantMap periodVariables(const QString& from, const QString& to);
// Those of a month pair ("yyyy-MM" each): date1 and date2 as "2024年 03月".
QVariantMap monthVariables(const QString& from, const QString& to);

// How a kind's saved document prints: the layout chooser (TF_PrinSele) offered first while
// its setting is on; the layout the chooser keeps, else the one without cost figures for an
// operator who may not see costs, else the full one; setPrintVars' kind and docPrintSql's
// line kind.
struct DocumentPrint {
  QString layout;                         // "cgth.fr3"
  QString layoutNoCost{};                 // "cgth2.fr3"; empty: the layout
  const QString* chosenLayout = nullptr;  // rptPurchase
  const QString* choice = nullptr;        // csCs011
  QString choiceKind{};                   // prinDjType "cgjh"
  QString printKind{};                    // "cgjh"
  QString lineKind{};                     // "CJ"
};
QString layoutOf(const DocumentPrint& print);
// Offers the layout chooser while the print's setting is on; the choice takes effect at once.
void offerLayoutChoice(const DocumentPrint& print);
// The chooser, then the document's lines under its layout with its variables, in the preview.
void previewDocumentPrint(const DocumentPrint& print, const QString& docNo, QWidget* parent);
// The print of the documents whose numbers begin with the prefix: sales ("XS"), customer
// returns ("XT"), exchanges ("XH"), purchase receipts ("CJ") and returns ("CT"), transfers
// ("DB"), losses ("BS") and overflows ("BY"), splits ("CF") and bundles ("KB"), stocktakings
// ("PD"), goods loans and their returns ("JH", "HH"); nullptr for any other prefix.
const DocumentPrint* documentPrintOf(const QString& prefix);

// Which documents a form's "查看单据" previews: the prefixes it serves, and whether a sale or
// customer return is looked up among the till's tickets first (the document query).
struct DocumentView {
  QStringList served;
  bool tillTicketsFirst = false;
};
// Previews the document of the number: a till ticket when the view looks there first and
// the number is one, else the document through its kind's print. A prefix the view does not
// serve shows nothing; one it serves whose kind has no print yet is told to the operator.
// True when a preview was shown.
bool previewDocument(const QString& docNo, const DocumentView& view, QWidget* parent);

}  // namespace queries
