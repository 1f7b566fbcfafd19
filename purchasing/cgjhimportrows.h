#pragma once
// The receipt workbook import: each row of the first sheet (below its caption row) staged in
// the operator's rows of jxc_tempspxf with a verdict, and the acceptable staged rows written
// as lines of the receipt being entered. The sheet's columns: A goods number, B goods name,
// F unit price, G quantity.
#include <QString>
#include <optional>

namespace docs {
class EntryState;
}

namespace purchasing {

// ts_dzl of a staged row.
enum class RowVerdict { Correct = 0, Doubtful = 1, Refused = 2 };

struct SheetLine {
  QString goodsSn;
  QString goodsName;
  QString price;  // as the cell reads, trimmed
  QString quantity;
};

struct LineVerdict {
  RowVerdict verdict;
  QString note;
};

// The verdict of one sheet row; storedName is the goods' name in jxc_goods, nullopt when no
// goods has that number. Each later rule overrides the earlier: a different name, no such
// goods, no quantity, a quantity of zero or less, then cells that are no number.
LineVerdict judgeSheetLine(const SheetLine& line, const std::optional<QString>& storedName);

// True for the extensions the import reads (.xlsx, .xls, in any case).
bool isWorkbookFile(const QString& path);

struct StagedCount {
  int rowsRead = 0;
  int failed = 0;  // rows with verdict Refused
};

// Replaces the operator's staging rows by the rows of the workbook, in one transaction.
// Throws qexcel::ExcelError when the file is no workbook that can be read.
StagedCount stageReceiptWorkbook(const QString& path);
// Deletes the operator's staging rows.
void clearStagedRows();
// Writes the operator's staged rows that may be imported as lines of the receipt being
// entered (leaving a number other operators' lines hold first), then deletes the operator's
// staging rows; one transaction. Returns the count of lines written.
int importStagedRows(docs::EntryState& entry);

}  // namespace purchasing
