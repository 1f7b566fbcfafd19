#pragma once
// The statements of a document's printed lines, opened on the print dataset Q_GoodsPrin.
#include <QString>
#include <QStringList>

namespace qreport {
struct ReportTemplate;
}

// The name of the one parameter of a line statement: the document number.
inline const QString kPrintDocParam = QStringLiteral("djh");

// The line statement of the document kind given by its prefix ("XS", "XT", "XH", "CJ", "CT",
// "CD", "XD", "DB", "BS", "BY", "CF", "KB", "PD", "khjh"), in the print order of csDysx where
// the kind follows it; empty for any other prefix. Writes the print to the operation log.
// The caller opens it with the number bound as kPrintDocParam.
QString docPrintSql(const QString& docNo, const QString& prefix);

// The datasets a template's data bands read the printed lines from: "frxDBDataset1" in the
// shipped templates; a redesigned one may name them otherwise, so the lines go under every
// name its data bands use.
QStringList lineDatasetNames(const qreport::ReportTemplate& templ);
