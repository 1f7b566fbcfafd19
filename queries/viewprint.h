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

// The preview of the document: sales ("XS", with csCs010 the layout chooser first), customer
// returns ("XT"), exchanges ("XH"), purchase receipts ("CJ", csCs011), purchase returns
// ("CT"); the layouts without cost figures for an operator who may not see them. The prefixes
// not in `served` show nothing. True when a preview was shown.
bool previewDocument(const QString& docNo, const QStringList& served, QWidget* parent);

}  // namespace queries
