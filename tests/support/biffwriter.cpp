/*
 * Builds a BIFF8 workbook in memory and wraps it in an OLE2 compound file. Cells are first
 * collected per sheet; workbookStream then writes the globals, with styles, sheet list and shared
 * strings, followed by one substream per sheet. Sheet offsets are unknown while the globals are
 * written, so they are patched in at the end. compoundFile adds the header, allocation table and
 * directory around that stream, and save writes the result to disk.
 */
#include "tests/support/biffwriter.h"

#include <QFile>
#include <QHash>

#include <cstring>

namespace biff {

// Keeps the low 16 bits, low byte first, and drops the rest: 0x12345678 appends 78 56.
void put16(QByteArray& b, quint32 v) {
  b.append(char(v & 0xFF));
  b.append(char((v >> 8) & 0xFF));
}
void put32(QByteArray& b, quint32 v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

}  // namespace biff

namespace {

using biff::put16;
using biff::put32;

// Copies the bit pattern instead of converting the value, then writes the low half first.
void putDouble(QByteArray& b, double v) {
  quint64 bits;
  std::memcpy(&bits, &v, sizeof bits);
  put32(b, quint32(bits & 0xFFFFFFFFu));
  put32(b, quint32(bits >> 32));
}
void putUtf16(QByteArray& b, const QString& s) {
  for (QChar c : s) put16(b, c.unicode());
}
// Overwrites four bytes in place, so the array must already reach at least to at + 4.
void set32(QByteArray& b, int at, quint32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A record is its type, its body length and the body. BIFF8 limits a body to 8224 bytes and no
// CONTINUE records are written here, so the shared string table in particular has to stay below
// that.
void record(QByteArray& stream, quint16 type, const QByteArray& body) {
  put16(stream, type);
  put16(stream, quint16(body.size()));
  stream.append(body);
}

QByteArray bof(quint16 kind) {
  QByteArray b;
  put16(b, 0x0600);  // BIFF8
  put16(b, kind);    // 0x0005 workbook globals, 0x0010 worksheet
  put16(b, 0x0DBB);
  put16(b, 0x07CC);
  put32(b, 0);
  put32(b, 0x06);
  return b;
}

// An extended format record: font 0, the given number format, a cell (not style) format
// unless it is one of the 16 style records every workbook starts with.
QByteArray xf(quint16 format, bool style) {
  QByteArray b;
  put16(b, 0);
  put16(b, format);
  put16(b, style ? 0xFFF5 : 0x0001);
  // Together with the three fields above, these 14 bytes make the 20 bytes of a BIFF8 XF body.
  b.append(QByteArray(14, '\0'));
  return b;
}

// Cells refer to formats by the order of the XF records. workbookStream writes 15 style records,
// indexes 0 to 14, then these two; changing that order or count means changing these numbers.
constexpr quint16 kGeneralXf = 15;
constexpr quint16 kDateXf = 16;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kSector = 512;
// Streams below this size belong in the mini stream; the workbook is padded past it so that
// it can live in ordinary sectors.
constexpr int kMiniStreamCutoff = 4096;

}  // namespace

void BiffWriter::addSheet(const QString& name) { sheets_.append({name, {}}); }
// Cells go to the last sheet, so addSheet has to be called before this and the other cell methods.
void BiffWriter::text(int row, int column, const QString& value) {
  sheets_.last().cells.append({Cell::Text, row, column, value, 0});
}
void BiffWriter::number(int row, int column, double value) {
  sheets_.last().cells.append({Cell::Number, row, column, {}, value});
}
void BiffWriter::integerRk(int row, int column, int value) {
  sheets_.last().cells.append({Cell::Rk, row, column, {}, double(value)});
}
void BiffWriter::date(int row, int column, double serial) {
  sheets_.last().cells.append({Cell::Date, row, column, {}, serial});
}

QByteArray BiffWriter::workbookStream() const {
  QStringList strings;
  QHash<QString, int> stringIndex;
  quint32 textCells = 0;
  for (const Sheet& sheet : sheets_)
    for (const Cell& cell : sheet.cells)
      if (cell.kind == Cell::Text) {
        // Counts every text cell, while the list keeps each distinct string once: cells a, b, a
        // give a count of 3, two strings and the indexes 0, 1, 0.
        ++textCells;
        if (!stringIndex.contains(cell.text)) {
          stringIndex.insert(cell.text, int(strings.size()));
          strings.append(cell.text);
        }
      }

  QByteArray globals;
  record(globals, 0x0809, bof(0x0005));
  QByteArray codepage;
  put16(codepage, 1200);  // UTF-16
  record(globals, 0x0042, codepage);
  QByteArray dateMode;
  put16(dateMode, 0);
  record(globals, 0x0022, dateMode);
  QByteArray font;  // one font: 10 pt Arial
  put16(font, 200);
  put16(font, 0);
  put16(font, 0x7FFF);
  put16(font, 400);
  put16(font, 0);
  font.append(char(0));
  font.append(char(0));
  font.append(char(0));
  font.append(char(0));
  // The length of the font name in characters, then the flag for 16-bit characters; both must fit
  // the name that follows.
  font.append(char(5));
  font.append(char(1));
  putUtf16(font, QStringLiteral("Arial"));
  for (int i = 0; i < 5; ++i) record(globals, 0x0031, font);  // font index 4 is never used
  for (int i = 0; i < 15; ++i) record(globals, 0x00E0, xf(0, true));
  record(globals, 0x00E0, xf(0, false));   // kGeneralXf
  record(globals, 0x00E0, xf(14, false));  // kDateXf: built-in format 14, a short date

  QList<int> sheetOffsetAt;
  for (const Sheet& sheet : sheets_) {
    QByteArray b;
    put32(b, 0);  // the sheet's BOF offset, set below
    b.append(char(0));
    b.append(char(0));
    b.append(char(sheet.name.size()));
    b.append(char(1));
    putUtf16(b, sheet.name);
    // The record is not appended yet, so the current size is where its header will start, and 4
    // more skips type and length to reach the offset field. The globals open the final stream, so
    // the position holds there too.
    sheetOffsetAt.append(int(globals.size()) + 4);
    record(globals, 0x0085, b);
  }

  QByteArray sst;
  put32(sst, textCells);
  put32(sst, quint32(strings.size()));
  for (const QString& s : strings) {
    put16(sst, quint16(s.size()));
    sst.append(char(1));
    putUtf16(sst, s);
  }
  record(globals, 0x00FC, sst);

  QList<QByteArray> sheetStreams;
  // Adds up the length the whole stream would have without padding, so the padding can be sized
  // before any offset is fixed.
  int size = int(globals.size()) + 4;  // + EOF
  for (const Sheet& sheet : sheets_) {
    QByteArray s;
    record(s, 0x0809, bof(0x0010));
    // Starting from -1 makes an empty sheet's dimensions 0 by 0, since the record holds the last
    // used row and column plus one.
    int lastRow = -1, lastColumn = -1;
    for (const Cell& c : sheet.cells) {
      lastRow = std::max(lastRow, c.row);
      lastColumn = std::max(lastColumn, c.column);
    }
    QByteArray dimension;
    put32(dimension, 0);
    put32(dimension, quint32(lastRow + 1));
    put16(dimension, 0);
    put16(dimension, quint16(lastColumn + 1));
    put16(dimension, 0);
    record(s, 0x0200, dimension);
    for (const Cell& c : sheet.cells) {
      QByteArray b;
      put16(b, quint16(c.row));
      put16(b, quint16(c.column));
      put16(b, c.kind == Cell::Date ? kDateXf : kGeneralXf);
      switch (c.kind) {
        case Cell::Text:
          put32(b, quint32(stringIndex.value(c.text)));
          record(s, 0x00FD, b);
          break;
        case Cell::Rk:
          // The low two bits are flags, so the integer moves up by two: 5 becomes 20, and 22 with
          // the integer flag.
          put32(b, (quint32(qint32(c.value)) << 2) | 0x2);  // integer, not divided by 100
          record(s, 0x027E, b);
          break;
        case Cell::Number:
        case Cell::Date:
          putDouble(b, c.value);
          record(s, 0x0203, b);
          break;
      }
    }
    record(s, 0x000A, {});
    sheetStreams.append(s);
    size += int(s.size());
  }

  if (size < kMiniStreamCutoff) {
    // Padding inside the globals: a record type no reader acts on.
    QByteArray pad(kMiniStreamCutoff - size, '\0');
    // The record's own 4-byte header counts towards the gap: a size of 4000 needs 96 bytes, a
    // header and 92 of body. A gap under 4 becomes an empty record, so 4094 ends at 4098.
    if (pad.size() < 4) pad.resize(4);
    record(globals, 0x00EF, pad.left(pad.size() - 4));
  }
  // The end record closes the globals, so it has to come after the padding.
  record(globals, 0x000A, {});

  QByteArray stream = globals;
  for (int i = 0; i < sheetStreams.size(); ++i) {
    // The stream's length at this moment is where the next sheet's BOF will begin.
    set32(stream, sheetOffsetAt[i], quint32(stream.size()));
    stream.append(sheetStreams[i]);
  }
  return stream;
}

// The layout is header, FAT in sector 0, workbook from sector 1, then the directory. The workbook
// must be at least kMiniStreamCutoff bytes long, because no mini stream is written; workbookStream
// pads to that. One FAT sector has 128 entries, two of them for the FAT and the directory, which
// leaves 126 data sectors or 64512 bytes.
QByteArray BiffWriter::compoundFile(const QByteArray& workbook) {
  // Rounds up to whole sectors: 4096 bytes take 8, 4097 take 9.
  const int dataSectors = int((workbook.size() + kSector - 1) / kSector);
  Q_ASSERT(dataSectors + 2 <= kSector / 4);  // one FAT sector covers the file

  QByteArray header;
  header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  header.append(QByteArray(16, '\0'));
  put16(header, 0x003E);
  put16(header, 0x0003);
  put16(header, 0xFFFE);
  put16(header, 9);  // 512-byte sectors
  put16(header, 6);  // 64-byte mini sectors
  header.append(QByteArray(6, '\0'));
  put32(header, 0);                         // directory sectors (version 3: 0)
  put32(header, 1);                         // FAT sectors
  put32(header, quint32(1 + dataSectors));  // first directory sector
  put32(header, 0);
  put32(header, kMiniStreamCutoff);
  put32(header, kEndOfChain);  // no mini FAT
  put32(header, 0);
  put32(header, kEndOfChain);  // no DIFAT sectors
  put32(header, 0);
  put32(header, 0);  // DIFAT[0]: the FAT is sector 0
  // With DIFAT[0] this makes 109 entries, which fill the header to exactly 512 bytes.
  for (int i = 1; i < 109; ++i) put32(header, kFreeSector);

  QByteArray fat;
  put32(fat, kFatSector);
  // Each entry names the next sector of the workbook: with 8 data sectors, 1 points to 2 and so
  // on, and 8 ends the chain.
  for (int i = 1; i <= dataSectors; ++i) put32(fat, i == dataSectors ? kEndOfChain : quint32(i + 1));
  put32(fat, kEndOfChain);  // the directory
  while (fat.size() < kSector) put32(fat, kFreeSector);

  // Each entry comes to 128 bytes, so the four below fill one sector. The name length is in bytes
  // and includes the terminating null: "Workbook" gives 18.
  auto entry = [](const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
    QByteArray e;
    putUtf16(e, name);
    e.append(QByteArray(64 - e.size(), '\0'));
    put16(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
    e.append(char(type));
    e.append(char(1));  // black
    put32(e, kNoStream);
    put32(e, kNoStream);
    put32(e, child);
    e.append(QByteArray(16 + 4 + 16, '\0'));
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    return e;
  };
  QByteArray directory;
  // The root's child is 1, the index of the Workbook entry in this directory.
  directory += entry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
  directory += entry(QStringLiteral("Workbook"), 2, kNoStream, 1, quint32(workbook.size()));
  directory += entry({}, 0, kNoStream, 0, 0);
  directory += entry({}, 0, kNoStream, 0, 0);

  QByteArray data = workbook;
  // Zeros fill the last sector, while the directory entry keeps the real length, so a reader stops
  // before them.
  data.append(QByteArray(dataSectors * kSector - workbook.size(), '\0'));
  return header + fat + data + directory;
}

// Replaces an existing file. Returns false when the file cannot be opened or takes fewer bytes
// than given.
bool BiffWriter::save(const QString& path) const {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = compoundFile(workbookStream());
  return file.write(bytes) == bytes.size();
}
