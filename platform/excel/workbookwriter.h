#pragma once
// Writes .xlsx workbooks: sheets of a caption row and rows of cells. Numbers are written as
// numbers (with a number format where one is given), everything else as text, so a workbook
// reads back in a spreadsheet as the grid showed it. The file appears only when the workbook
// is complete: it is written under a temporary name and renamed at close().
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/excel/workbookreader.h"

namespace qexcel {

struct SheetColumn {
  QString caption;
  // Excel number format of the column's numbers ("#,##0.00", "0.000"); empty: general.
  QString numberFormat;
  double width = 0;  // in characters; 0: chosen from the caption and the cells
};

// The most characters a cell holds.
inline constexpr int kMaxCellText = 32767;

// A cell the workbook could not hold as it was given: a text longer than a cell may be keeps
// its first kMaxCellText characters; NULs, which the file format cannot carry, are left out.
struct AdjustedCell {
  enum class Why { TooLong, Nul };
  int row = 0;  // of the rows given, from 0
  int column = 0;
  Why why = Why::TooLong;
};

class WorkbookWriter {
 public:
  // Nothing is written before addSheet; throws ExcelError when the folder can't take the file.
  explicit WorkbookWriter(const QString& path);
  ~WorkbookWriter();  // a workbook never closed is discarded
  WorkbookWriter(const WorkbookWriter&) = delete;
  WorkbookWriter& operator=(const WorkbookWriter&) = delete;

  // A sheet of the captions and the rows: a QVariant of a number type becomes a number cell,
  // a null QVariant an empty cell, anything else its text. Sheet names longer than 31
  // characters or holding []:*?/\ are shortened or replaced as the spreadsheet requires.
  // Returns the cells whose text had to be changed, in row order.
  QList<AdjustedCell> addSheet(const QString& name, const QList<SheetColumn>& columns, const QList<QVariantList>& rows);
  // Writes the workbook and renames it into place; throws ExcelError naming the file on failure.
  void close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// An Excel number format for a count of decimals, with or without grouping ("#,##0.00").
QString excelNumberFormat(int decimals, bool grouping);

}  // namespace qexcel
