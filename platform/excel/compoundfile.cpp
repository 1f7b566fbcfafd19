#include "platform/excel/compoundfile.h"

#include <QtEndian>

using namespace Qt::StringLiterals;

namespace qexcel {

namespace {

constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr int kHeaderSize = 512;
constexpr int kHeaderFatSlots = 109;
constexpr int kMiniSectorSize = 64;
constexpr int kEntrySize = 128;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint8 kStreamEntry = 2;
constexpr quint8 kRootEntry = 5;

[[noreturn]] void fileDamaged() { throw ExcelError(u"the file is damaged"_s); }

quint16 le16(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 le32(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

// The name of a directory entry: UTF-16 in a field of 32 characters, ending at its first NUL.
// The length the entry states is trusted no further than that field.
QString entryName(const QByteArray& entry) {
  const int characters = std::min<int>(le16(entry, 64), 64) / 2;
  QString name;
  for (int i = 0; i < characters; ++i) {
    const char16_t c = le16(entry, 2 * i);
    if (c == 0) break;
    name.append(QChar(c));
  }
  return name;
}

}  // namespace

CompoundFile::CompoundFile(QByteArray bytes) : bytes_(std::move(bytes)) {
  if (bytes_.size() < kHeaderSize || !bytes_.startsWith(QByteArrayView(kSignature, 8)) || le16(bytes_, 28) != 0xFFFE)
    throw NotACompoundFile(u"not a compound file"_s);
  const int sectorShift = le16(bytes_, 30);
  if (sectorShift != 9 && sectorShift != 12) throw NotACompoundFile(u"not a compound file"_s);
  sectorSize_ = 1 << sectorShift;
  if (bytes_.size() < sectorSize_ || le16(bytes_, 32) != 6) fileDamaged();
  const bool version4 = le16(bytes_, 26) == 4;
  miniCutoff_ = le32(bytes_, 56);
  firstMiniFatSector_ = le32(bytes_, 60);

  // The FAT's own sectors: the first 109 listed in the header, the rest in a chain of DIFAT
  // sectors whose last word links to the next one.
  const qint64 fatSectors = le32(bytes_, 44);
  if (fatSectors > sectorCount()) fileDamaged();
  QList<quint32> fatIds;
  for (int i = 0; i < kHeaderFatSlots && fatIds.size() < fatSectors; ++i) fatIds.append(le32(bytes_, 76 + 4 * i));
  quint32 difat = le32(bytes_, 68);
  for (qint64 steps = 0; fatIds.size() < fatSectors; ++steps) {
    if (difat >= sectorCount() || steps >= sectorCount()) fileDamaged();
    const QList<quint32> ids = words(sector(difat));
    for (qsizetype i = 0; i + 1 < ids.size() && fatIds.size() < fatSectors; ++i) fatIds.append(ids.at(i));
    difat = ids.last();
  }
  for (const quint32 id : fatIds) {
    if (id >= sectorCount()) fileDamaged();
    fat_ += words(sector(id));
  }

  const QByteArray directory = chain(le32(bytes_, 48), -1);
  for (qsizetype at = 0; at + kEntrySize <= directory.size(); at += kEntrySize) {
    const QByteArray entry = directory.mid(at, kEntrySize);
    qint64 size = le32(entry, 120);
    // Version 3 files may leave garbage in the size's high word; version 4 uses it.
    if (version4) size |= qint64(le32(entry, 124)) << 32;
    entries_.append({entryName(entry), quint8(entry.at(66)), le32(entry, 116), size});
  }
}

std::optional<QByteArray> CompoundFile::stream(const QStringList& names) const {
  for (const QString& name : names) {
    for (const Entry& entry : entries_) {
      if (entry.type != kStreamEntry || entry.name.compare(name, Qt::CaseInsensitive) != 0) continue;
      if (entry.size >= miniCutoff_) return chain(entry.start, entry.size);
      // Small streams live in the mini stream: the root entry's stream, cut in 64-byte sectors.
      if (entries_.isEmpty() || entries_.first().type != kRootEntry) fileDamaged();
      if (entry.size > bytes_.size()) fileDamaged();
      const QByteArray miniStream = chain(entries_.first().start, entries_.first().size);
      return miniChain(miniStream, words(chain(firstMiniFatSector_, -1)), entry.start, entry.size);
    }
  }
  return std::nullopt;
}

qint64 CompoundFile::sectorCount() const { return (bytes_.size() - 1) / sectorSize_; }

QByteArray CompoundFile::sector(quint32 index) const {
  // A last sector the writer cut short reads as if padded with zeros.
  QByteArray bytes = bytes_.mid((qint64(index) + 1) * sectorSize_, sectorSize_);
  bytes.resize(sectorSize_, '\0');
  return bytes;
}

QByteArray CompoundFile::chain(quint32 start, qint64 size) const {
  // No stream is larger than the file, and no chain has more links than the file has sectors.
  if (size > bytes_.size()) fileDamaged();
  QByteArray bytes;
  if (size > 0) bytes.reserve(size);
  quint32 index = start;
  for (qint64 steps = 0; size < 0 ? index != kEndOfChain : bytes.size() < size; ++steps) {
    if (index >= sectorCount() || index >= fat_.size() || steps >= sectorCount()) fileDamaged();
    bytes += sector(index);
    index = fat_.at(index);
  }
  if (size >= 0) bytes.truncate(size);
  return bytes;
}

QByteArray CompoundFile::miniChain(const QByteArray& miniStream, const QList<quint32>& miniFat, quint32 start,
                                   qint64 size) {
  const qint64 sectors = (miniStream.size() + kMiniSectorSize - 1) / kMiniSectorSize;
  if (size > miniStream.size()) fileDamaged();
  QByteArray bytes;
  bytes.reserve(size);
  quint32 index = start;
  for (qint64 steps = 0; bytes.size() < size; ++steps) {
    if (index >= sectors || index >= miniFat.size() || steps >= sectors) fileDamaged();
    bytes += miniStream.mid(qint64(index) * kMiniSectorSize, kMiniSectorSize);
    index = miniFat.at(index);
  }
  bytes.truncate(size);
  return bytes;
}

QList<quint32> CompoundFile::words(const QByteArray& bytes) {
  QList<quint32> result;
  result.reserve(bytes.size() / 4);
  for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4) result.append(le32(bytes, at));
  return result;
}

}  // namespace qexcel
