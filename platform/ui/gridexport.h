#pragma once
// Export of a grid to a workbook, as the grid shows it: its shown columns in their order
// under their captions, every row, numbers as numbers with the grid's decimals.
#include <QString>

namespace qui {

class DataGrid;

// Writes the grid into an .xlsx file; throws qexcel::ExcelError naming the file on failure.
void exportGridToWorkbook(const DataGrid& grid, const QString& path, const QString& sheetName = {});

// Asks for a file with the save chooser (filter "Excel 文件 (*.xlsx)", ".xlsx" added when the
// name has no extension) and writes the grid there. A failure is told in a warning. Returns
// the path written, empty when the operator cancelled or the export failed.
QString exportGridWithDialog(const DataGrid& grid, const QString& proposedName = {});

}  // namespace qui
