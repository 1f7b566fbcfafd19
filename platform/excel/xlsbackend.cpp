#include "platform/excel/xlsbackend.h"

#include <QFile>

#include <freexl.h>

#include "platform/excel/cellgrid.h"
#include "platform/excel/celltext.h"
#include "platform/excel/workbookreader.h"

namespace qexcel {

namespace {

QString openErrorText(int code) {
  switch (code) {
    case FREEXL_FILE_NOT_FOUND:
      return QStringLiteral("the file cannot be read");
    case FREEXL_INSUFFICIENT_MEMORY:
      return QStringLiteral("not enough memory");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
      return QStringLiteral("the file holds no workbook");
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_INVALID_SST:
      return QStringLiteral("the workbook is damaged");
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
      return QStringLiteral("the file is damaged");
    default:
      return QStringLiteral("error %1").arg(code);
  }
}

QString cellValueText(const FreeXL_CellValue& cell) {
  switch (cell.type) {
    case FREEXL_CELL_INT:
      return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return numberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
      return {};
  }
}

// Every BIFF8 workbook is an OLE2 compound file; anything else is not worth handing to freexl.
bool hasCompoundFileSignature(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
}

}  // namespace

XlsBackend::XlsBackend(const QString& path) : path_(path) {
  if (!hasCompoundFileSignature(path)) throw ExcelError(QStringLiteral("%1 is not an Excel workbook").arg(path));
  const int opened = freexl_open(QFile::encodeName(path).constData(), &handle_);
  if (opened != FREEXL_OK) {
    if (handle_) freexl_close(handle_);
    handle_ = nullptr;
    if (opened == FREEXL_INVALID_CFBF_HEADER || opened == FREEXL_CFBF_INVALID_SIGNATURE ||
        opened == FREEXL_CFBF_INVALID_SECTOR_SIZE)
      throw ExcelError(QStringLiteral("%1 is not an Excel workbook").arg(path));
    throw ExcelError(QStringLiteral("cannot open the workbook %1: %2").arg(path, openErrorText(opened)));
  }

  unsigned int info = 0;
  if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
    freexl_close(handle_);
    handle_ = nullptr;
    throw ExcelError(QStringLiteral("the workbook %1 is protected by a password").arg(path));
  }

  unsigned int count = 0;
  freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count);
  for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
    const char* name = nullptr;
    freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name);
    names_.append(name ? QString::fromUtf8(name) : QString());
  }
}

XlsBackend::~XlsBackend() {
  if (handle_) freexl_close(handle_);
}

QStringList XlsBackend::sheetNames() const { return names_; }

QList<QStringList> XlsBackend::readSheet(int index) {
  const QString& name = names_.at(index);
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK ||
      freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK)
    throw ExcelError(QStringLiteral("cannot read the sheet \"%1\" of %2").arg(name, path_));

  CellGrid grid(name);
  for (unsigned int row = 0; row < rows; ++row) {
    for (unsigned short column = 0; column < columns; ++column) {
      FreeXL_CellValue cell;
      if (freexl_get_cell_value(handle_, row, column, &cell) == FREEXL_OK) grid.set(row, column, cellValueText(cell));
    }
  }
  return grid.rows();
}

}  // namespace qexcel
