#pragma once
// The ingredient import: each row of a workbook's first sheet (column A the component's goods
// number, column B its quantity) staged in the operator's jxc_tempspxf rows with a verdict
// (ts_dzl 0 will be imported, 2 refused; ts_note why), then the rows of verdict 0 added to
// the goods' ingredient lines (jxc_plxx).
#include <QString>

namespace importing {

struct IngredientStaging {
  int rowsRead = 0;
  int problems = 0;  // rows of a verdict other than 0
};

// Replaces the operator's staging rows by the sheet's rows judged for the goods, in one
// transaction. Throws qexcel::ExcelError when the file is no workbook.
IngredientStaging stageIngredientWorkbook(const QString& path, const QString& goodsSn);
// Adds the operator's staged rows of verdict 0 as ingredients of the goods and deletes the
// operator's staging rows, in one transaction; the count of lines added.
int importStagedIngredients(const QString& goodsSn);

}  // namespace importing
