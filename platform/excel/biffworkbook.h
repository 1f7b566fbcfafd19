#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/excel/cellgrid.h"

namespace qexcel {

// The workbook stream of a BIFF8 (Excel 97 and later) or BIFF5 (Excel 5 and 95) workbook:
// the globals are read on construction, a sheet's cells on demand. Damage throws ExcelError
// with the reason ("the workbook is damaged", "the sheet ... is damaged").
class BiffWorkbook {
 public:
  explicit BiffWorkbook(QByteArray stream);

  // The globals hold a FILEPASS record: everything after it is encrypted.
  bool isPasswordProtected() const { return passwordProtected_; }
  QStringList sheetNames() const;
  // Puts the cells of the sheet at the position in sheetNames() into the grid as texts.
  void readSheet(int index, CellGrid& grid) const;

 private:
  struct Sheet {
    QString name;
    quint32 offset = 0;  // of the sheet's BOF record in the stream
  };

  void readGlobals();
  bool isDateStyle(quint16 xf) const;
  QString cellNumberText(double value, quint16 xf) const;

  QByteArray stream_;
  bool biff5_ = false;
  bool passwordProtected_ = false;
  bool date1904_ = false;
  int codePage_ = 1252;
  QList<Sheet> sheets_;
  QStringList sharedStrings_;
  QList<quint16> styleFormats_;        // by cell style (XF) index: its number format
  QHash<quint16, bool> formatIsDate_;  // the number formats the workbook defines itself
};

}  // namespace qexcel
