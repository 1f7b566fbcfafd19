#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace qexcel {

class ExcelError : public std::runtime_error {
 public:
  explicit ExcelError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// Reads a workbook's sheets as rows of cell texts. The kind is chosen by the file's extension
// compared in lower case: ".xls" is read as a BIFF workbook, anything else as .xlsx.
// Whole numbers read without ".0"; long barcodes as plain digits.
class WorkbookReader {
 public:
  enum class Format { Xls, Xlsx };

  WorkbookReader();
  ~WorkbookReader();

  // Chooses the reader for the file and stays closed: nothing is read yet.
  void prepare(const QString& path);
  // Reads the workbook; throws ExcelError for a missing or unreadable file.
  void open();
  void close();
  bool isOpen() const { return open_; }
  const QString& path() const { return path_; }
  Format format() const { return format_; }

  // The names of the sheets, in workbook order (opens the workbook when closed).
  QStringList sheetNames();
  // The rows of the named sheet, or of the first sheet when the name is empty; every row has
  // as many cells as the widest row of the sheet. Throws ExcelError for an unknown sheet.
  QList<QStringList> readSheet(const QString& name = {});

 private:
  QString path_;
  Format format_ = Format::Xlsx;
  bool open_ = false;
  QStringList sheets_;
};

}  // namespace qexcel
