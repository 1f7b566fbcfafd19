/*
 * Splits a workbook stream into records and reads numbers and strings from them. A record's body
 * may go on in continuation records, so next() gathers it as a list of pieces and BiffReader reads
 * across their borders. Reading beyond the last piece throws ExcelError.
 */
#include "platform/excel/biffrecords.h"

#include <QtEndian>

#include <cstring>

#include "platform/excel/workbookreader.h"

using namespace Qt::StringLiterals;

namespace qexcel {

namespace {

constexpr quint16 kContinue = 0x003C;

[[noreturn]] void readPastRecord() { throw ExcelError(u"the workbook is damaged"_s); }

}  // namespace

bool BiffRecords::next(BiffRecord& record) {
  // Each record: its type and the length of its body, two bytes each, then the body.
  auto header = [this](quint16& type, qsizetype& size) {
    if (at_ < 0 || at_ + 4 > stream_.size()) return false;
    type = qFromLittleEndian<quint16>(stream_.data() + at_);
    size = qFromLittleEndian<quint16>(stream_.data() + at_ + 2);
    // A record whose body would run past the stream counts as the end, so a cut-off record is not
    // returned.
    return at_ + 4 + size <= stream_.size();
  };
  quint16 type = 0;
  qsizetype size = 0;
  if (!header(type, size)) return false;
  record.type = type;
  record.pieces = {stream_.sliced(at_ + 4, size)};
  at_ += 4 + size;
  while (header(type, size) && type == kContinue) {
    record.pieces.append(stream_.sliced(at_ + 4, size));
    at_ += 4 + size;
  }
  return true;
}

quint8 BiffReader::byte() {
  // A loop, not a single step, because a piece may be empty.
  while (atPieceEnd()) {
    ++piece_;
    at_ = 0;
  }
  if (piece_ >= pieces_.size()) readPastRecord();
  return quint8(pieces_.at(piece_).at(at_++));
}

quint16 BiffReader::word16() {
  // The low byte is read in a statement of its own, since C++ does not fix which operand of | is
  // evaluated first.
  const quint16 low = byte();
  return quint16(low | (byte() << 8));
}

quint32 BiffReader::word32() {
  const quint32 low = word16();
  return low | (quint32(word16()) << 16);
}

double BiffReader::float64() {
  const quint64 low = word32();
  const quint64 bits = low | (quint64(word32()) << 32);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void BiffReader::skip(qint64 count) {
  while (count > 0) {
    if (piece_ >= pieces_.size()) readPastRecord();
    // With 4 bytes left in the piece, a skip of 10 takes those 4 and then 6 from the next.
    const qint64 step = std::min<qint64>(count, pieces_.at(piece_).size() - at_);
    at_ += step;
    count -= step;
    if (count > 0) {
      ++piece_;
      at_ = 0;
    }
  }
}

qint64 BiffReader::remaining() const {
  qint64 count = 0;
  for (qsizetype i = piece_; i < pieces_.size(); ++i) count += pieces_.at(i).size() - (i == piece_ ? at_ : 0);
  return count;
}

QString BiffReader::unicodeString(int lengthBytes) {
  const quint32 characters = lengthBytes == 1 ? byte() : word16();
  const quint8 flags = byte();
  const quint16 runs = flags & 0x08 ? word16() : 0;
  const quint32 phonetic = flags & 0x04 ? word32() : 0;
  bool wide = flags & 0x01;
  QString text;
  // The declared length is capped by the bytes left, so a damaged count reserves no more than the
  // record could fill.
  text.reserve(std::min<qint64>(characters, remaining()));
  // The count is tested before the border, so a string that ends exactly with its piece does not
  // take a width byte from the next one.
  while (quint32(text.size()) < characters) {
    if (atPieceEnd()) {
      // The characters go on in the next piece, which says afresh how wide they are.
      ++piece_;
      at_ = 0;
      wide = byte() & 0x01;
      continue;
    }
    text.append(QChar(wide ? word16() : byte()));
  }
  // The counts came before the characters but their data follows them: four bytes for each run,
  // then the phonetic block. Both are passed over so the reader stands at what follows the string.
  skip(qint64(runs) * 4);
  skip(phonetic);
  return text;
}

QString BiffReader::byteString(int lengthBytes, QStringDecoder& decoder) {
  const qint64 length = lengthBytes == 1 ? byte() : word16();
  // Checked before anything is reserved. Unlike in unicodeString(), a new piece brings no width
  // byte here, so the bytes are simply joined and then decoded together.
  if (length > remaining()) readPastRecord();
  QByteArray bytes;
  bytes.reserve(length);
  for (qint64 i = 0; i < length; ++i) bytes.append(char(byte()));
  return decoder.decode(bytes);
}

}  // namespace qexcel
