#pragma once
// How one workbook row becomes a goods, a customer or a supplier: the row's checks, in the
// order the operator sees their refusals, then the save rules the forms use (the goods with
// its opening stock, the partner with its opening amount). Called inside the row's
// transaction by the import walk (basicdata/imports/importsheet).
#include <QString>

#include "basicdata/imports/importsheet.h"

struct PartnerKind;

namespace importing {

struct GoodsImportOptions {
  int classId = 0;    // gc_cid
  QString classCode;  // gc_sn
  bool autoNumber = true;
  bool uniqueNames = false;
  QString warehouseSn;
};

// The number a goods row shows in the list before the import: with automatic numbering the
// proposal for its sheet row (the class's next number plus the row's offset), else its cell;
// "------" when empty.
QString proposedGoodsNumber(const MappedRow& row, const GoodsImportOptions& options, const QString& firstNumber,
                            int sheetRow);
// Inserts the goods of the row with its opening stock in the warehouse (a quantity of 0
// included) and adds its unit, specification and colour to their lists when new.
void importGoodsRow(const MappedRow& row, const GoodsImportOptions& options);

// Inserts the customer or supplier of the row, usable from every warehouse, with its opening
// amount when that is not 0, its region and (suppliers) its type added when new.
void importPartnerRow(const PartnerKind& kind, const MappedRow& row);

}  // namespace importing
