#pragma once
// The header variables of a printed document: the own company, the partner, the warehouse,
// dates, people, amounts and amounts in words, read from the saved document.
//
// Every value is plain text as the database gives it (amounts as stored, e.g. "1234.5";
// dates as stored). The report engine shows a variable's text as it is and never evaluates
// it, so a note holding quotes or brackets prints as typed.
#include <QMap>
#include <QString>

// Report variables by name.
using PrintVariables = QMap<QString, QString>;

// Sets the variables of the document of the kind ("cgjh", "cgth", "spxs", "xsth", "xshh",
// "kcdb", "cgd", "spdd", "spcf", "spkb", "spbs", "spby", "kcpd", "khjh") on vars. The kinds
// with a partner (and "khjh") first clear vars and set the company; the stock kinds keep what
// vars holds and add their own. An unknown kind changes nothing. A number that finds no
// header row gives empty header and partner texts.
void setPrintVars(PrintVariables& vars, const QString& docNo, const QString& kind);
