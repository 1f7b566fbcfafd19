#pragma once
#include <QString>

#include <memory>

#include "platform/excel/workbookbackend.h"

namespace qexcel {

class BiffWorkbook;

// A BIFF (.xls) workbook: the workbook stream of an OLE2 compound file, read whole into
// memory and parsed with every length it states checked against the bytes it has.
class XlsBackend final : public WorkbookBackend {
 public:
  explicit XlsBackend(const QString& path);
  ~XlsBackend() override;
  XlsBackend(const XlsBackend&) = delete;
  XlsBackend& operator=(const XlsBackend&) = delete;

  QStringList sheetNames() const override;
  QList<QStringList> readSheet(int index) override;

 private:
  QString path_;
  std::unique_ptr<BiffWorkbook> workbook_;
  QStringList names_;
};

}  // namespace qexcel
