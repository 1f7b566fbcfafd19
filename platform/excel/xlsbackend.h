#pragma once
#include <QString>

#include "platform/excel/workbookbackend.h"

namespace qexcel {

// A BIFF (.xls) workbook read through freexl, which hands every text over as UTF-8 and every
// cell formatted as a date as "yyyy-MM-dd" (with " HH:mm:ss" for a time of day).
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
  const void* handle_ = nullptr;
  QStringList names_;
};

}  // namespace qexcel
