#pragma once
#include <QString>

#include "platform/excel/workbookbackend.h"
#include "platform/excel/xlsxparts.h"

typedef struct zip zip_t;

namespace qexcel {

// An .xlsx package read through libzip: the workbook part gives the sheets and their order,
// its relationships the part of each sheet, the shared strings and the styles.
class XlsxBackend final : public WorkbookBackend {
 public:
  explicit XlsxBackend(const QString& path);
  ~XlsxBackend() override;
  XlsxBackend(const XlsxBackend&) = delete;
  XlsxBackend& operator=(const XlsxBackend&) = delete;

  QStringList sheetNames() const override;
  QList<QStringList> readSheet(int index) override;

 private:
  // Reads the sheet list, the shared strings and the date styles.
  void readPackage();
  // The bytes of a part; an empty array when the package has no such part.
  QByteArray readPart(const QString& name) const;
  QString workbookPartName() const;

  QString path_;
  zip_t* zip_ = nullptr;
  QStringList names_;
  QStringList sheetParts_;
  xlsx::CellContext context_;
};

}  // namespace qexcel
