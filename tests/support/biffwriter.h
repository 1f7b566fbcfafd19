#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace biff {
// A little-endian field appended, as BIFF records and the compound file hold them.
void put16(QByteArray& b, quint32 v);
void put32(QByteArray& b, quint32 v);
}  // namespace biff

// Writes small BIFF8 workbooks (.xls) for tests: each sheet's texts go to the shared string
// table and are referred to by LABELSST cells; numbers are NUMBER cells, or RK cells for the
// compact integer form. The workbook stream sits in a minimal OLE2 compound file.
class BiffWriter {
 public:
  void addSheet(const QString& name);
  // Cells of the last sheet added; row and column are zero-based.
  void text(int row, int column, const QString& value);
  void number(int row, int column, double value);
  void integerRk(int row, int column, int value);  // |value| < 2^29
  void date(int row, int column, double serial);   // a NUMBER in a "yyyy-mm-dd" style

  QByteArray workbookStream() const;
  bool save(const QString& path) const;

  // An OLE2 compound file holding one stream named "Workbook".
  static QByteArray compoundFile(const QByteArray& workbook);

 private:
  struct Cell {
    enum Kind { Text, Number, Rk, Date } kind;
    int row;
    int column;
    QString text;
    double value;
  };
  struct Sheet {
    QString name;
    QList<Cell> cells;
  };
  QList<Sheet> sheets_;
};
