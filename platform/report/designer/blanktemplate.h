#pragma once
#include <QString>

#include "platform/report/reporttemplate.h"

namespace qreport {

// A new template for a layout that has no file yet: one A4 page with a report title band
// holding `title` centred in bold, a master data band repeating over `datasetName`, and a
// page footer with "第 [Page#] 页 共 [TotalPages#] 页".
ReportTemplate blankTemplate(const QString& datasetName = QStringLiteral("frxDBDataset1"), const QString& title = {});

}  // namespace qreport
