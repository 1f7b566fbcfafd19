#pragma once
#include <QList>
#include <QStringList>

namespace qexcel {

// One open workbook of one kind. Every failure is thrown as ExcelError.
class WorkbookBackend {
 public:
  virtual ~WorkbookBackend() = default;
  virtual QStringList sheetNames() const = 0;
  // The rows of the sheet at the given position in sheetNames().
  virtual QList<QStringList> readSheet(int index) = 0;
};

}  // namespace qexcel
