#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace qexcel {

class WorkbookBackend;

class ExcelError : public std::runtime_error {
 public:
  explicit ExcelError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// Reads a workbook's sheets as rows of cell texts. The kind is chosen by the file's extension
// compared in lower case: ".xls" is read as a BIFF workbook, anything else as .xlsx.
// Cells read as the texts the sheet shows in the General format: whole numbers without ".0",
// long barcodes as plain digits, cells formatted as dates as "yyyy-MM-dd" (" HH:mm:ss" added
// for a time of day), booleans as "TRUE" / "FALSE", errors as their texts ("#DIV/0!"),
// formulas as their last computed value. Nothing a file holds makes the reader crash or read
// outside the file's bytes: it throws ExcelError.
class WorkbookReader {
 public:
  enum class Format { Xls, Xlsx };

  WorkbookReader();
  ~WorkbookReader();

  // Chooses the reader for the file and stays closed: nothing is read yet.
  void prepare(const QString& path);
  // Reads the workbook's sheet list; throws ExcelError naming the file when it is missing, is
  // not a workbook of its kind, is damaged or has no sheet.
  void open();
  void close();
  bool isOpen() const { return open_; }
  const QString& path() const { return path_; }
  Format format() const { return format_; }

  // The names of the sheets, in workbook order (opens the workbook when closed).
  QStringList sheetNames();
  // The rows of the named sheet, or of the first sheet when the name is empty; every row has
  // as many cells as the widest row of the sheet, and trailing empty rows are dropped. The name
  // is matched exactly, else ignoring case as the spreadsheet does. Throws ExcelError naming
  // the sheet for an unknown sheet.
  QList<QStringList> readSheet(const QString& name = {});

 private:
  QString path_;
  Format format_ = Format::Xlsx;
  bool open_ = false;
  QStringList sheets_;
  std::unique_ptr<WorkbookBackend> backend_;
};

}  // namespace qexcel
