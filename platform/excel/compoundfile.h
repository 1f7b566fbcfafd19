#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/excel/workbookreader.h"

namespace qexcel {

// The bytes do not start as an OLE2 compound file at all, as opposed to one that is damaged.
class NotACompoundFile : public ExcelError {
 public:
  using ExcelError::ExcelError;
};

// An OLE2 compound file held in memory: the container of a BIFF workbook. Every sector, chain
// and length it follows is checked against the bytes it holds, so a damaged file throws
// ExcelError ("the file is damaged") and never reads outside them.
class CompoundFile {
 public:
  explicit CompoundFile(QByteArray bytes);

  // The bytes of the first stream found by one of the names, tried in order and compared
  // ignoring case; nothing when the file holds none of them.
  std::optional<QByteArray> stream(const QStringList& names) const;

 private:
  struct Entry {
    QString name;
    quint8 type = 0;
    quint32 start = 0;
    qint64 size = 0;
  };

  qint64 sectorCount() const;
  QByteArray sector(quint32 index) const;
  // The sectors of a chain from `start`, cut to `size` bytes; a size below zero follows the
  // chain to its end.
  QByteArray chain(quint32 start, qint64 size) const;
  // The same in the mini stream, whose sectors the mini FAT chains.
  static QByteArray miniChain(const QByteArray& miniStream, const QList<quint32>& miniFat, quint32 start, qint64 size);
  static QList<quint32> words(const QByteArray& bytes);

  QByteArray bytes_;
  int sectorSize_ = 512;
  qint64 miniCutoff_ = 4096;
  QList<quint32> fat_;
  quint32 firstMiniFatSector_ = 0;
  QList<Entry> entries_;
};

}  // namespace qexcel
