#pragma once
// Printing what a query form shows: a layout under report/ beside the program over the rows
// of a query, with its variables as plain text; and the printed form of the document a row
// names, chosen by the number's first two letters.
#include <QMap>
#include <QString>

class QWidget;
namespace qdb {
class Query;
}

namespace queries {

// The layout's datasets (a layout naming none reads "frxDBDataset1") over the rows, the
// variables set, in the preview. A layout that cannot be read is a warning naming it.
void previewLayout(const QString& file, qdb::Query* rows, const QMap<QString, QString>& variables, QWidget* parent);

// The report variables of a period: date1 and date2 as "yyyy-MM-dd".
QMap<QString, QString> periodVariables(const QString& from, const QString& to);

// The preview of the document: sales ("XS", with csCs010 the layout chooser first), customer
// returns ("XT"), exchanges ("XH"), purchase receipts ("CJ", csCs011), purchase returns
// ("CT"); the layouts without cost figures for an operator who may not see them. The prefixes
// not in `served` show nothing. True when a preview was shown.
bool previewDocument(const QString& docNo, const QStringList& served, QWidget* parent);

}  // namespace queries
