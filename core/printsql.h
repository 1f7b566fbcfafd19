#pragma once
// The statements of a document's printed lines, opened on the print dataset Q_GoodsPrin.
#include <QString>

// The name of the one parameter of a line statement: the document number.
inline const QString kPrintDocParam = QStringLiteral("djh");

// The line statement of the document kind given by its prefix ("XS", "XT", "XH", "CJ", "CT",
// "CD", "XD", "DB", "BS", "BY", "CF", "KB", "PD", "khjh"), in the print order of csDysx where
// the kind follows it; empty for any other prefix. Writes the print to the operation log.
// The caller opens it with the number bound as kPrintDocParam.
QString docPrintSql(const QString& docNo, const QString& prefix);
