#pragma once
// The receipt workbook import: the frame's line import (documents/lineimport) on the
// receipt's descriptor. The sheet's columns: A goods number, B goods name, F unit price,
// G quantity; a line is received at once unless goods are received apart (csSprk).
#include "documents/lineimport.h"

namespace purchasing {

const docs::LineImportKind& receiptLineImport();

// Replaces the operator's staging rows by the rows of the workbook (stageWorkbook).
docs::StagedCount stageReceiptWorkbook(const QString& path);

}  // namespace purchasing
