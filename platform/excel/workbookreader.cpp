/*
 * Picks a backend by the file's extension and passes sheet reads to it. Choosing a path only
 * closes the previous workbook; the first request for names or rows opens the new one if open()
 * has not been called. The backend is held until the reader is closed, reopened or given another
 * path.
 */
#include "platform/excel/workbookreader.h"

#include <QFileInfo>

#include "platform/excel/workbookbackend.h"
#include "platform/excel/xlsbackend.h"
#include "platform/excel/xlsxbackend.h"

namespace qexcel {

WorkbookReader::WorkbookReader() = default;
// Defined here, where WorkbookBackend is a complete type, because the unique_ptr needs that to
// delete it.
WorkbookReader::~WorkbookReader() = default;

void WorkbookReader::prepare(const QString& path) {
  close();
  path_ = path;
  format_ = QFileInfo(path).suffix().toLower() == QLatin1String("xls") ? Format::Xls : Format::Xlsx;
}

void WorkbookReader::open() {
  close();
  if (path_.isEmpty()) throw ExcelError(QStringLiteral("no workbook has been chosen"));
  const QFileInfo file(path_);
  if (!file.exists()) throw ExcelError(QStringLiteral("the workbook %1 does not exist").arg(path_));
  if (!file.isFile() || !file.isReadable())
    throw ExcelError(QStringLiteral("the workbook %1 cannot be read").arg(path_));

  // Kept local until the sheet list is known, so a throw on the way leaves the reader closed.
  std::unique_ptr<WorkbookBackend> backend;
  if (format_ == Format::Xls)
    backend = std::make_unique<XlsBackend>(path_);
  else
    backend = std::make_unique<XlsxBackend>(path_);
  const QStringList sheets = backend->sheetNames();
  if (sheets.isEmpty()) throw ExcelError(QStringLiteral("the workbook %1 has no sheet").arg(path_));

  backend_ = std::move(backend);
  sheets_ = sheets;
  open_ = true;
}

void WorkbookReader::close() {
  backend_.reset();
  open_ = false;
  sheets_.clear();
}

QStringList WorkbookReader::sheetNames() {
  if (!open_) open();
  return sheets_;
}

QList<QStringList> WorkbookReader::readSheet(const QString& name) {
  if (!open_) open();
  // Index 0 exists because open() refuses an empty sheet list. An exact match wins; -1 starts the
  // search that ignores case.
  qsizetype index = name.isEmpty() ? 0 : sheets_.indexOf(name);
  for (qsizetype i = 0; index < 0 && i < sheets_.size(); ++i)
    if (sheets_.at(i).compare(name, Qt::CaseInsensitive) == 0) index = i;
  if (index < 0) throw ExcelError(QStringLiteral("the workbook %1 has no sheet \"%2\"").arg(path_, name));
  return backend_->readSheet(static_cast<int>(index));
}

}  // namespace qexcel
