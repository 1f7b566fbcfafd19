#pragma once
// What the back office prints for one till document (a till sale "XS…" or return "XT…"):
// the template, its variables and the line statement. The report engine loads the
// template, takes the variables, opens the lines on Q_GoodsPrin and shows the preview.
#include <QString>
#include <QVariantMap>

#include "core/printvars.h"

struct PosDocPrint {
  QString templatePath;  // report/posxsd.fr3 beside the program
  PrintVariables variables;
  QString linesSql;  // the document's lines with every header column, in entry order
  QVariantMap linesParams;
};

// The print of the till document. A number not in jxc_posxsd gives the words of zero, empty
// member variables and no lines.
PosDocPrint posDocPrint(const QString& docNo);
