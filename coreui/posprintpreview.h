#pragma once
// The preview of a till document (core/posprint.h) in the back office.
#include <QString>

namespace qreport {
class Report;
}

// Previews the till document through the report: loads posxsd.fr3, sets the variables, opens
// the lines on Q_GoodsPrin under the template's dataset name and closes them after the
// preview. A missing or unreadable template is told to the operator by a message naming
// the file; nothing is printed then.
void printPosDoc(qreport::Report& report, const QString& docNo);
