/*
 * Serves the sheets of a BIFF workbook from memory. The constructor reads the file, takes the
 * workbook stream out of its compound container, parses it and keeps the sheet names; readSheet
 * then fills a CellGrid from the parsed workbook without going back to the file. Parser errors are
 * rethrown with the workbook's path in front.
 */
#include "platform/excel/xlsbackend.h"

#include <QFile>

#include "platform/excel/biffworkbook.h"
#include "platform/excel/cellgrid.h"
#include "platform/excel/compoundfile.h"
#include "platform/excel/workbookreader.h"

using namespace Qt::StringLiterals;

namespace qexcel {

namespace {
// The whole file is read into memory; no workbook a shop imports comes near this.
constexpr qint64 kMaxXlsBytes = 512LL * 1024 * 1024;
}  // namespace

XlsBackend::XlsBackend(const QString& path) : path_(path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw ExcelError(u"cannot open the workbook %1: the file cannot be read"_s.arg(path));
  // Checked before readAll, so an oversized file is refused without being loaded.
  if (file.size() > kMaxXlsBytes)
    throw ExcelError(u"cannot open the workbook %1: the file is too large to read"_s.arg(path));
  try {
    const CompoundFile container(file.readAll());
    // Excel 97 and later name the stream "Workbook", Excel 5 and 95 "Book".
    const std::optional<QByteArray> stream = container.stream({u"Workbook"_s, u"Book"_s});
    // Thrown without the path because the handler below adds it.
    if (!stream) throw ExcelError(u"the file holds no workbook"_s);
    workbook_ = std::make_unique<BiffWorkbook>(*stream);
  } catch (const NotACompoundFile&) {
    throw ExcelError(u"%1 is not an Excel workbook"_s.arg(path));
  } catch (const ExcelError& e) {
    throw ExcelError(u"cannot open the workbook %1: %2"_s.arg(path, e.message()));
  }
  // Kept outside the try block because this message already names the path.
  if (workbook_->isPasswordProtected()) throw ExcelError(u"the workbook %1 is protected by a password"_s.arg(path));
  names_ = workbook_->sheetNames();
}

XlsBackend::~XlsBackend() = default;

QStringList XlsBackend::sheetNames() const { return names_; }

QList<QStringList> XlsBackend::readSheet(int index) {
  try {
    // The index must be a valid position in sheetNames(); at() does not turn a bad one into an
    // ExcelError.
    CellGrid grid(names_.at(index));
    workbook_->readSheet(index, grid);
    return grid.rows();
  } catch (const ExcelError& e) {
    throw ExcelError(u"cannot read the workbook %1: %2"_s.arg(path_, e.message()));
  }
}

}  // namespace qexcel
