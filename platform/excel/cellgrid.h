#pragma once
#include <QList>
#include <QStringList>

namespace qexcel {

// Collects a sheet's cells by position and hands them back as rows of equal width: the width
// of the widest row that holds a text, with trailing empty rows dropped. Empty cells stay in
// their column as empty texts.
class CellGrid {
 public:
  // Bounds of a sheet: the largest grid the readers build, so a damaged file that claims a far
  // cell cannot exhaust memory. Throws ExcelError naming the sheet when passed.
  static constexpr int kMaxRows = 1048576;
  static constexpr int kMaxColumns = 16384;
  static constexpr qint64 kMaxCells = 5'000'000;

  explicit CellGrid(QString sheetName) : sheet_(std::move(sheetName)) {}

  // Zero-based row and column. An empty text leaves the cell empty.
  void set(qint64 row, qint64 column, const QString& text);
  QList<QStringList> rows() const;

 private:
  QString sheet_;
  QList<QList<QString>> rows_;
  int width_ = 0;
};

}  // namespace qexcel
