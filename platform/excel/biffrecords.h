#pragma once
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>

namespace qexcel {

// One record of a BIFF workbook stream with the CONTINUE records that follow it: a record
// longer than the format allows goes on in CONTINUE records, and each is one piece here.
struct BiffRecord {
  quint16 type = 0;
  QList<QByteArrayView> pieces;
};

// The records of a workbook stream from an offset on. A record cut short by the stream's end
// ends the stream.
class BiffRecords {
 public:
  BiffRecords(QByteArrayView stream, qsizetype offset) : stream_(stream), at_(offset) {}
  bool next(BiffRecord& record);

 private:
  QByteArrayView stream_;
  qsizetype at_;
};

// Reads the fields of one record in order, across its pieces. Reading past the record's end
// throws ExcelError ("the workbook is damaged"), so no stated length leads outside the bytes.
class BiffReader {
 public:
  explicit BiffReader(const BiffRecord& record) : pieces_(record.pieces) {}

  quint8 byte();
  quint16 word16();
  quint32 word32();
  double float64();
  void skip(qint64 count);
  qint64 remaining() const;

  // A BIFF8 string: its character count in `lengthBytes` (1 or 2) bytes, a flags byte, then
  // the characters as Latin-1 bytes or UTF-16, and the formatting runs and phonetic data the
  // flags announce, which are skipped. A string that goes on in the next piece starts that
  // piece with a fresh flags byte.
  QString unicodeString(int lengthBytes);
  // A BIFF5 string: its length in `lengthBytes` bytes, then bytes in the workbook's code page.
  QString byteString(int lengthBytes, QStringDecoder& decoder);

 private:
  bool atPieceEnd() const { return piece_ < pieces_.size() && at_ >= pieces_.at(piece_).size(); }

  QList<QByteArrayView> pieces_;
  qsizetype piece_ = 0;
  qsizetype at_ = 0;
};

}  // namespace qexcel
