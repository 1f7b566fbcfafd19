#include "platform/excel/workbookreader.h"

#include <QFileInfo>

namespace qexcel {

WorkbookReader::WorkbookReader() = default;
WorkbookReader::~WorkbookReader() = default;

void WorkbookReader::prepare(const QString& path) {
  close();
  path_ = path;
  format_ = QFileInfo(path).suffix().toLower() == QLatin1String("xls") ? Format::Xls : Format::Xlsx;
}

void WorkbookReader::open() { throw ExcelError(QStringLiteral("workbook reading is not available: ") + path_); }

void WorkbookReader::close() {
  open_ = false;
  sheets_.clear();
}

QStringList WorkbookReader::sheetNames() {
  if (!open_) open();
  return sheets_;
}

QList<QStringList> WorkbookReader::readSheet(const QString&) {
  if (!open_) open();
  return {};
}

}  // namespace qexcel
