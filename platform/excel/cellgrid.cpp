/*
 * Stores cell texts in rows that grow only as far as their last text, and pads them to one width
 * when they are read out.
 */
#include "platform/excel/cellgrid.h"

#include "platform/excel/workbookreader.h"

namespace qexcel {

void CellGrid::set(qint64 row, qint64 column, const QString& text) {
  if (row < 0 || column < 0 || row >= kMaxRows || column >= kMaxColumns)
    throw ExcelError(QStringLiteral("the sheet \"%1\" has a cell outside the sheet (row %2, column %3)")
                         .arg(sheet_)
                         .arg(row + 1)
                         .arg(column + 1));
  // Leaving before the resizes keeps empty cells from adding rows or widening the grid.
  if (text.isEmpty()) return;
  const int r = static_cast<int>(row);
  const int c = static_cast<int>(column);
  if (r >= rows_.size()) rows_.resize(r + 1);
  QList<QString>& cells = rows_[r];
  if (c >= cells.size()) cells.resize(c + 1);
  cells[c] = text;
  width_ = std::max(width_, c + 1);
  // Counts the padded rectangle that rows() would build: a text at row index 999999 with a width
  // of 6 makes 6,000,000 cells and throws.
  if (static_cast<qint64>(rows_.size()) * width_ > kMaxCells)
    throw ExcelError(QStringLiteral("the sheet \"%1\" is too large to read").arg(sheet_));
}

QList<QStringList> CellGrid::rows() const {
  QList<QStringList> result;
  result.reserve(rows_.size());
  for (const QList<QString>& cells : rows_) {
    QStringList row = cells;
    row.resize(width_);
    result.append(row);
  }
  return result;
}

}  // namespace qexcel
