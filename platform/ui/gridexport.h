#pragma once
// Export of a grid to a workbook, as the grid shows it: its shown columns in their order
// under their captions, every row, numbers as numbers with the grid's decimals.
#include <QString>
#include <QStringList>

namespace qui {

class DataGrid;

// Writes the grid into an .xlsx file; throws qexcel::ExcelError naming the file on failure.
// Returns what the operator must be told of cells the workbook could not hold as shown (a
// text cut to a cell's length, NULs left out), one line each; empty when every cell is whole.
QStringList exportGridToWorkbook(const DataGrid& grid, const QString& path, const QString& sheetName = {});

// Asks for a file with the save chooser (filter "Excel 文件 (*.xlsx)", ".xlsx" added when the
// name has no extension) and writes the grid there. A failure is told in a warning, changed
// cells in a message. Returns the path written, empty when the operator cancelled or the
// export failed.
QString exportGridWithDialog(const DataGrid& grid, const QString& proposedName = {});

}  // namespace qui
