/*
 * Builds an .xlsx workbook with libxlsxwriter and puts it at its target path only once it is
 * finished. The constructor opens a workbook on a ".part" path beside the target, addSheet fills
 * one worksheet per call, and close() has the library write the file and then moves it into place.
 * The workbook handle, the sheet names in use and the number formats are shared by these calls. A
 * non-null handle marks a workbook that is still open, so addSheet has to come before close(), and
 * the destructor discards whatever is still open.
 */
#include "platform/excel/workbookwriter.h"

#include <xlsxwriter.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace qexcel {

using namespace Qt::StringLiterals;

namespace {

// Types not listed here, such as booleans and dates, end up as text cells.
bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return true;
    default:
      return false;
  }
}

QString sheetNameFor(const QString& wanted, QSet<QString>& taken) {
  QString name = wanted;
  for (const QChar c : u"[]:*?/\\"_s) name.replace(c, u'_');
  if (name.trimmed().isEmpty()) name = u"Sheet"_s;
  // Cut before the uniqueness test, since two long names may differ only after character 31.
  name = name.left(31);
  QString unique = name;
  // Names are compared in lower case because Excel treats "Sales" and "sales" as the same sheet. A
  // second "Sales" becomes "Sales_2"; a taken name of 31 characters is cut to 29 so that "_2"
  // still fits the limit.
  for (int n = 2; taken.contains(unique.toLower()); ++n)
    unique = name.left(31 - 1 - QString::number(n).size()) + u"_"_s + QString::number(n);
  taken.insert(unique.toLower());
  return unique;
}

// The text as a cell can hold it: without NULs and at most kMaxCellText characters (a
// character of two UTF-16 units is not split).
QString cellText(QString text, bool& hadNul, bool& tooLong) {
  // NULs go first, so a text that is over the limit only because of them is not reported as too
  // long.
  hadNul = text.contains(QChar(0));
  if (hadNul) text.remove(QChar(0));
  tooLong = text.size() > kMaxCellText;
  // If the unit at index 32766 opens a surrogate pair, its other half would be cut off, so the
  // text ends at 32766 units instead.
  if (tooLong) text.truncate(text.at(kMaxCellText - 1).isHighSurrogate() ? kMaxCellText - 1 : kMaxCellText);
  return text;
}

}  // namespace

struct WorkbookWriter::Impl {
  QString path;
  QString tempPath;
  lxw_workbook* book = nullptr;
  QSet<QString> sheetNames;
  QHash<QString, lxw_format*> formats;
  lxw_format* header = nullptr;

  // Creates one format per distinct code and reuses it on every sheet. The workbook owns the
  // formats, so the pointers are valid only until workbook_close.
  lxw_format* numberFormat(const QString& format) {
    auto it = formats.constFind(format);
    if (it != formats.constEnd()) return *it;
    lxw_format* f = workbook_add_format(book);
    format_set_num_format(f, format.toUtf8().constData());
    formats.insert(format, f);
    return f;
  }
};

WorkbookWriter::WorkbookWriter(const QString& path) : impl_(std::make_unique<Impl>()) {
  // Made absolute so that a later change of the working directory cannot redirect the rename in
  // close().
  impl_->path = QFileInfo(path).absoluteFilePath();
  const QFileInfo info(impl_->path);
  // Tested now because the library creates the file only at close, when all the sheets would
  // already have been filled.
  if (!info.absoluteDir().exists()) throw ExcelError(u"文件夹不存在：%1"_s.arg(info.absolutePath()));
  impl_->tempPath = impl_->path + u".part"_s;
  lxw_workbook_options options{};
  options.constant_memory = LXW_FALSE;
  impl_->book = workbook_new_opt(QFile::encodeName(impl_->tempPath).constData(), &options);
  if (!impl_->book) throw ExcelError(u"不能写入文件：%1"_s.arg(impl_->path));
  impl_->header = workbook_add_format(impl_->book);
  format_set_bold(impl_->header);
}

WorkbookWriter::~WorkbookWriter() {
  if (impl_->book) {
    // Discard: libxlsxwriter only writes at close, so close into the temporary file and remove it.
    workbook_close(impl_->book);
    QFile::remove(impl_->tempPath);
  }
}

QList<AdjustedCell> WorkbookWriter::addSheet(const QString& name, const QList<SheetColumn>& columns,
                                             const QList<QVariantList>& rows) {
  QList<AdjustedCell> adjusted;
  const QByteArray sheetName = sheetNameFor(name, impl_->sheetNames).toUtf8();
  lxw_worksheet* sheet = workbook_add_worksheet(impl_->book, sheetName.constData());
  if (!sheet) throw ExcelError(u"不能写入工作表：%1"_s.arg(name));

  QList<double> widths(columns.size(), 0);
  for (int c = 0; c < columns.size(); ++c) {
    worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].caption.toUtf8().constData(), impl_->header);
    // Widths count UTF-8 bytes, so a Chinese character weighs three and gets room for its wider
    // glyph. A caption of four such characters gives 12, and 12 * 0.8 + 2 makes a column of 11.6.
    widths[c] = columns[c].caption.toUtf8().size();
  }
  for (int r = 0; r < rows.size(); ++r) {
    const QVariantList& row = rows[r];
    // Sheet row 0 holds the captions, so the data starts one row lower.
    const lxw_row_t xr = lxw_row_t(r + 1);
    // Cells beyond the last column are ignored, and a short row leaves its remaining cells empty.
    for (int c = 0; c < row.size() && c < columns.size(); ++c) {
      const QVariant& v = row[c];
      if (v.isNull()) continue;
      const lxw_col_t xc = lxw_col_t(c);
      if (isNumber(v)) {
        lxw_format* f = columns[c].numberFormat.isEmpty() ? nullptr : impl_->numberFormat(columns[c].numberFormat);
        worksheet_write_number(sheet, xr, xc, v.toDouble(), f);
        // Estimated from two decimals plus room for separators, whatever the real format: 1234.5
        // counts as "1234.50", 7 + 2 = 9.
        widths[c] = std::max(widths[c], double(QString::number(v.toDouble(), 'f', 2).size() + 2));
      } else {
        bool hadNul = false, tooLong = false;
        const QByteArray text = cellText(v.toString(), hadNul, tooLong).toUtf8();
        if (tooLong) adjusted.append({r, c, AdjustedCell::Why::TooLong});
        if (hadNul) adjusted.append({r, c, AdjustedCell::Why::Nul});
        worksheet_write_string(sheet, xr, xc, text.constData(), nullptr);
        widths[c] = std::max(widths[c], double(text.size()));
      }
    }
  }
  for (int c = 0; c < columns.size(); ++c) {
    // A width given by the caller wins unclamped; a computed one stays within 6 to 60, so the
    // caption "ID" (3.6) gets 6.
    const double w = columns[c].width > 0 ? columns[c].width : std::clamp(widths[c] * 0.8 + 2, 6.0, 60.0);
    worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), w, nullptr);
  }
  return adjusted;
}

void WorkbookWriter::close() {
  if (impl_->sheetNames.isEmpty()) addSheet(u"Sheet1"_s, {}, {});
  const lxw_error error = workbook_close(impl_->book);
  // workbook_close frees the workbook even when it fails, so the handle is cleared before anything
  // can throw; otherwise the destructor would close it again.
  impl_->book = nullptr;
  if (error != LXW_NO_ERROR) {
    QFile::remove(impl_->tempPath);
    throw ExcelError(u"不能写入文件：%1（%2）"_s.arg(impl_->path, QString::fromUtf8(lxw_strerror(error))));
  }
  // QFile::rename does not replace an existing file, so an older workbook at the path has to go
  // first.
  QFile::remove(impl_->path);
  if (!QFile::rename(impl_->tempPath, impl_->path)) {
    QFile::remove(impl_->tempPath);
    throw ExcelError(u"不能写入文件：%1"_s.arg(impl_->path));
  }
}

// For example, 2 decimals with grouping give "#,##0.00", and 0 without grouping gives "0". A
// negative count acts like 0.
QString excelNumberFormat(int decimals, bool grouping) {
  QString format = grouping ? u"#,##0"_s : u"0"_s;
  if (decimals > 0) format += u"."_s + QString(decimals, u'0');
  return format;
}

}  // namespace qexcel
