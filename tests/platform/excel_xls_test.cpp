// .xls workbooks written record by record: every kind of cell a sheet holds, the small
// workbooks kept in the compound file's mini stream, Excel 95 workbooks in a code page, and
// damaged lengths and chains, which give the rows or an error naming the file, never a read
// outside the file's bytes.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>

#include "platform/excel/workbookreader.h"
#include "tests/support/biffwriter.h"

using namespace Qt::StringLiterals;

namespace {

using qexcel::ExcelError;
using SheetRows = QList<QStringList>;

using biff::put16;
using biff::put32;

// Overwrites four bytes in place, low byte first, so they must already exist: the tests use it to
// fill in offsets once they are known and to damage finished files.
void set32(QByteArray& b, qsizetype at, quint32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}
// Copies the bytes as the host holds them, which matches the file's layout on a little-endian
// machine.
QByteArray doubleBytes(double v) {
  QByteArray b(8, '\0');
  std::memcpy(b.data(), &v, 8);
  return b;
}

// The length field has 16 bits, so a body of 65536 bytes or more would be stated too short. An
// empty body is valid: record(0x000A, {}) gives 0A 00 00 00.
QByteArray record(quint16 type, const QByteArray& body) {
  QByteArray b;
  put16(b, type);
  put16(b, quint16(body.size()));
  return b + body;
}

// A BIFF8 string: its length in one or two bytes, the flags, then Latin-1 bytes or UTF-16.
QByteArray unicodeString(const QString& text, int lengthBytes = 2) {
  QByteArray b;
  if (lengthBytes == 1)
    b.append(char(text.size()));
  else
    put16(b, quint16(text.size()));
  // One character above 0xFF turns the whole string to UTF-16, since a single flag byte covers it.
  // The length counts characters, not bytes: 小 (U+5C0F) with a one-byte length becomes 01 01 0F
  // 5C.
  const bool wide = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
  b.append(char(wide ? 1 : 0));
  for (const QChar c : text) {
    if (wide)
      put16(b, c.unicode());
    else
      b.append(char(c.unicode()));
  }
  return b;
}

// The six bytes a single-cell record begins with. The style is an index into the XF records in the
// order styles() writes them, not a format id.
QByteArray cellHeader(int row, int column, int xf) {
  QByteArray b;
  put16(b, quint16(row));
  put16(b, quint16(column));
  put16(b, quint16(xf));
  return b;
}

// The cell styles every test workbook has: 15 style records, then General (15), the built-in
// short date (16), a date format of its own (17) and a number format of its own (18).
constexpr int kGeneral = 15;
constexpr int kShortDate = 16;
constexpr int kOwnDate = 17;
constexpr int kOwnNumber = 18;

QByteArray styles(bool biff5) {
  // The format code is stored differently per version: Excel 95 has a one-byte length and plain
  // bytes, BIFF8 a two-byte length and a flags byte.
  auto format = [biff5](quint16 id, const QString& code) {
    QByteArray b;
    put16(b, id);
    if (biff5) {
      b.append(char(code.size()));
      b.append(code.toLatin1());
    } else {
      b.append(unicodeString(code));
    }
    return record(0x041E, b);
  };
  // The second word holds the format id, which ties a style to a FORMAT record or to a built-in
  // format.
  auto xf = [](quint16 format) {
    QByteArray b;
    put16(b, 0);
    put16(b, format);
    return record(0x00E0, b + QByteArray(16, '\0'));
  };
  QByteArray b = format(164, u"yyyy/m/d h:mm"_s) + format(165, u"0.00\"kg\""_s);
  // These 15 records take indexes 0 to 14, so the four added in the return get 15 to 18. The order
  // must stay in step with kGeneral to kOwnNumber. Format 14 is built in and needs no FORMAT
  // record, unlike 164 and 165.
  for (int i = 0; i < 15; ++i) b += xf(0);
  return b + xf(0) + xf(14) + xf(164) + xf(165);
}

// Both members are already encoded, because the two versions write a sheet name differently: BIFF8
// puts a flags byte after the length, Excel 95 goes straight on to code page bytes.
struct SheetRecords {
  QByteArray name;  // the name as the BOUNDSHEET record holds it
  QByteArray cells;
};

// A workbook stream: the globals' BOF, the given globals, one BOUNDSHEET per sheet, EOF, then
// each sheet between its BOF and EOF.
QByteArray workbookStream(const QByteArray& globals, const QList<SheetRecords>& sheets, bool biff5 = false) {
  QByteArray bof;
  put16(bof, biff5 ? 0x0500 : 0x0600);
  put16(bof, 0x0005);
  // Pads the BOF body to the size its version has: 8 bytes for Excel 95, 16 for BIFF8.
  bof.append(QByteArray(biff5 ? 4 : 12, '\0'));
  QByteArray stream = record(0x0809, bof) + globals;
  QList<qsizetype> offsetAt;
  for (const SheetRecords& sheet : sheets) {
    // A BOUNDSHEET body starts with the stream position of its sheet, unknown until all globals
    // are written. The place is noted here, past the 4-byte record header, and zeros stand there
    // until the second loop.
    offsetAt.append(stream.size() + 4);
    stream += record(0x0085, QByteArray(6, '\0') + sheet.name);
  }
  stream += record(0x000A, {});
  // Changes the low byte of the substream type from 0x0005, globals, to 0x0010; the version word
  // before it stays.
  bof[2] = 0x10;  // a worksheet
  for (qsizetype i = 0; i < sheets.size(); ++i) {
    // Must run before the sheet is appended, while the stream's size is still the position of the
    // sheet's BOF. The position counts from the start of the stream, not of the file.
    set32(stream, offsetAt.at(i), quint32(stream.size()));
    stream += record(0x0809, bof) + sheets.at(i).cells + record(0x000A, {});
  }
  return stream;
}

// A compound file of one stream. A stream below 4096 bytes goes in the mini stream, as the
// format wants it, with its 64-byte sectors chained by the mini FAT.
QByteArray compoundFile(const QByteArray& stream, const QString& name = u"Workbook"_s) {
  constexpr quint32 kEnd = 0xFFFFFFFE;
  constexpr quint32 kFree = 0xFFFFFFFF;
  // The limit is the same 4096 that the header states as its cutoff; a stream of exactly 4096
  // bytes goes in ordinary sectors.
  const bool mini = stream.size() < 4096;
  QByteArray data = stream;
  QByteArray miniFat;
  if (mini) {
    // Rounds up to whole mini sectors: 700 bytes take (700 + 63) / 64 = 11, padded to 704. At most
    // 64 are needed below the cutoff, so one mini FAT sector with its 128 entries is enough.
    const int sectors = int((stream.size() + 63) / 64);
    data.resize(sectors * 64, '\0');
    for (int i = 0; i < sectors; ++i) put32(miniFat, i + 1 < sectors ? quint32(i + 1) : kEnd);
    while (miniFat.size() < 512) put32(miniFat, kFree);
  }
  // Sector 0 is the FAT. A mini FAT takes sector 1 when there is one, so the data starts at 2 or 1
  // and the directory follows it. Sector n lies at byte 512 * (n + 1), as the header fills the
  // first 512.
  const quint32 first = mini ? 2 : 1;
  const quint32 dataSectors = quint32((data.size() + 511) / 512);
  const quint32 directory = first + dataSectors;

  QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  header.append(QByteArray(16, '\0'));
  // Minor and major version, byte order mark, then the sector sizes as powers of two: 9 for 512
  // bytes and 6 for 64.
  for (const quint32 v : {0x003Eu, 0x0003u, 0xFFFEu, 9u, 6u}) put16(header, v);
  header.append(QByteArray(6, '\0'));
  // These fields start at byte 40, so the FAT sector count is at 44 and the first directory sector
  // at 48, where the damage test overwrites them. The last value opens the list of FAT sectors and
  // names sector 0.
  for (const quint32 v : {0u, 1u, directory, 0u, 4096u, mini ? 1u : kEnd, mini ? 1u : 0u, kEnd, 0u, 0u})
    put32(header, v);
  for (int i = 1; i < 109; ++i) put32(header, kFree);

  // Each entry gives the next sector of its chain, and the FAT marks its own sector with a special
  // value. One FAT sector has 128 entries, so the whole file must stay within 128 sectors: for an
  // ordinary stream 126 of data, or 64512 bytes.
  QByteArray fat;
  put32(fat, 0xFFFFFFFD);
  if (mini) put32(fat, kEnd);
  for (quint32 i = 0; i < dataSectors; ++i) put32(fat, i + 1 < dataSectors ? first + i + 1 : kEnd);
  put32(fat, kEnd);
  while (fat.size() < 512) put32(fat, kFree);

  auto entry = [](const QString& entryName, quint8 type, quint32 start, quint32 size) {
    QByteArray e;
    for (const QChar c : entryName) put16(e, c.unicode());
    e.append(QByteArray(64 - e.size(), '\0'));
    // The stated length is in bytes and includes the closing zero character: "Workbook" gives (8 +
    // 1) * 2 = 18. An unused entry states 0.
    put16(e, entryName.isEmpty() ? 0 : quint16((entryName.size() + 1) * 2));
    e.append(char(type));
    e.append(char(1));
    for (int i = 0; i < 3; ++i) put32(e, kFree);
    e.append(QByteArray(36, '\0'));
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    return e;
  };
  // Taken before the padding to 512 below, so that the root entry states the mini stream's length
  // in whole 64-byte sectors.
  const quint32 miniStreamSize = mini ? quint32(data.size()) : 0;
  data.resize(dataSectors * 512, '\0');
  // For a small stream the root entry points to the sector holding the mini stream, and the
  // workbook's start of 0 is a mini sector number within it. Four entries of 128 bytes fill the
  // directory's one sector.
  return header + fat + miniFat + data + entry(u"Root Entry"_s, 5, mini ? first : kEnd, miniStreamSize) +
         entry(name, 2, mini ? 0 : first, quint32(stream.size())) + entry({}, 0, kFree, 0) + entry({}, 0, kFree, 0);
}

class XlsFileTest : public ::testing::Test {
 protected:
  // An existing file of that name is replaced. The QFile closes as the function returns, so the
  // bytes are written out before a reader opens the path.
  QString write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  }

  // Lets an ExcelError pass to the caller; errorOf turns it into text.
  static SheetRows read(const QString& path) {
    qexcel::WorkbookReader reader;
    reader.prepare(path);
    return reader.readSheet();
  }

  // The message of the error reading the file's first sheet gives, or "" when it reads.
  static QString errorOf(const QString& path) {
    try {
      read(path);
    } catch (const ExcelError& e) {
      return e.message();
    }
    return {};
  }

  QTemporaryDir dir;
};

TEST_F(XlsFileTest, CellsOfEveryKindReadAsTheSheetShowsThem) {
  // Shared strings: the first goes on in a CONTINUE record in UTF-16, the second carries
  // formatting runs and phonetic data that are no part of its text.
  QByteArray sst;
  // The two counts are the references to strings and the distinct strings. The first string states
  // four characters but has two here; the rest follow in the CONTINUE record.
  put32(sst, 3);
  put32(sst, 3);
  put16(sst, 4);
  sst.append(char(0));
  sst.append("ab");
  // A string cut in its characters starts the next record with a new flags byte, so "ab" is
  // Latin-1 and 中文 UTF-16 within one string.
  QByteArray sstRest(1, char(1));
  put16(sstRest, u'中');
  put16(sstRest, u'文');
  put16(sstRest, 2);
  // 0x0C sets both the formatting runs bit (0x08) and the phonetic bit (0x04), so a run count and
  // a phonetic size stand between the flags and the text.
  sstRest.append(char(0x0C));
  put16(sstRest, 1);  // one run
  put32(sstRest, 4);  // four bytes of phonetic data
  sstRest.append("xy");
  // Four bytes for the one run and four of phonetic data. Unless exactly these 8 are skipped, the
  // third string, 末, is read from the wrong place.
  sstRest.append(QByteArray(8, '\x7F'));
  sstRest.append(unicodeString(u"末"_s));
  const QByteArray globals = styles(false) + record(0x00FC, sst) + record(0x003C, sstRest);

  auto labelSst = [](int row, int column, quint32 index) {
    QByteArray b = cellHeader(row, column, kGeneral);
    put32(b, index);
    return record(0x00FD, b);
  };
  auto number = [](int row, int column, double value, int xf = kGeneral) {
    return record(0x0203, cellHeader(row, column, xf) + doubleBytes(value));
  };
  // The low two bits of an RK value say how to read it: bit 0 divides by 100, bit 1 marks a 30-bit
  // integer rather than the top bits of a double.
  auto rk = [](int row, int column, quint32 value) {
    QByteArray b = cellHeader(row, column, kGeneral);
    put32(b, value);
    return record(0x027E, b);
  };
  auto boolErr = [](int row, int column, quint8 value, bool error) {
    QByteArray b = cellHeader(row, column, kGeneral);
    b.append(char(value));
    b.append(char(error ? 1 : 0));
    return record(0x0205, b);
  };
  // A formula cell with its last result; the formula itself (a constant 1) is not evaluated.
  auto formula = [](int row, int column, const QByteArray& result) {
    QByteArray b = cellHeader(row, column, kGeneral) + result;
    put16(b, 0);
    put32(b, 0);
    put16(b, 3);
    b.append("\x1E\x01\x00", 3);
    return record(0x0006, b);
  };
  // A result whose last two bytes are 0xFF is no double: byte 0 gives its kind and byte 2 its
  // value. For kind 0, a text, the STRING record after the formula holds the characters.
  auto special = [](quint8 kind, quint8 value) {
    QByteArray b(8, '\0');
    b[0] = char(kind);
    b[2] = char(value);
    b[6] = b[7] = char(0xFF);
    return b;
  };
  // A MULRK record has one row and first column, then a style and value per cell, then the last
  // column. The header's style is therefore dropped.
  QByteArray mulrk = cellHeader(3, 1, kGeneral).left(4);
  // The integers 1, 2 and -3. The last is stored as 0xFFFFFFF6 and must be shifted back with its
  // sign to give -3.
  for (const quint32 v : {(1u << 2) | 2u, (2u << 2) | 2u, (quint32(-3) << 2) | 2u}) {
    put16(mulrk, kGeneral);
    put32(mulrk, v);
  }
  put16(mulrk, 3);
  // An embedded chart with its own BOF, cell and EOF. Its 99 must not replace the sheet's first
  // cell, nor its EOF end the sheet, or the rows after it would be lost.
  QByteArray chart = record(0x0809, QByteArray("\x00\x06\x20\x00", 4) + QByteArray(12, '\0')) + number(0, 0, 99) +
                     record(0x000A, {});

  // String index 7 is past the table of three and reads as empty. The RK cells give 1234 / 100 =
  // 12.34, 1.5 from the top bits of a double, and 1.5 / 100 = 0.015. Serial 45356 is 2024-03-05,
  // and its .75 is 18:00.
  const QByteArray cells = labelSst(0, 0, 0) + labelSst(0, 1, 1) + labelSst(0, 2, 2) + labelSst(0, 3, 7) +
                           record(0x0204, cellHeader(1, 0, kGeneral) + unicodeString(u"plain"_s)) +
                           record(0x0204, cellHeader(1, 1, kGeneral) + unicodeString(u"保温杯"_s)) +
                           rk(2, 0, (1234u << 2) | 3u) + rk(2, 1, 0x3FF80000u) + rk(2, 2, 0x3FF80000u | 1u) +
                           record(0x00BD, mulrk) + chart + number(4, 0, 45356, kShortDate) +
                           number(4, 1, 45356.75, kOwnDate) + number(4, 2, 3.5, kOwnNumber) +
                           number(4, 3, 6901234567890) + boolErr(5, 0, 1, false) + boolErr(5, 1, 0, false) +
                           boolErr(5, 2, 0x07, true) + formula(6, 0, doubleBytes(24)) + formula(6, 1, special(0, 0)) +
                           record(0x0207, unicodeString(u"价格x"_s)) + formula(6, 2, special(1, 1)) +
                           formula(6, 3, special(2, 0x2A)) + formula(6, 4, special(3, 0));

  const QString path = write(u"kinds.xls"_s,
                             compoundFile(workbookStream(globals, {{unicodeString(u"商品"_s, 1), cells}})));
  // Rows are filled with empty texts to a common width of four. The empty formula result in the
  // fifth column adds none, and the number format's "kg" is not shown.
  const SheetRows expected = {
      {"ab中文", "xy", "末", ""},
      {"plain", "保温杯", "", ""},
      {"12.34", "1.5", "0.015", ""},
      {"", "1", "2", "-3"},
      {"2024-03-05", "2024-03-05 18:00:00", "3.5", "6901234567890"},
      {"TRUE", "FALSE", "#DIV/0!", ""},
      {"24", "价格x", "TRUE", "#N/A"},
  };
  qexcel::WorkbookReader reader;
  reader.prepare(path);
  EXPECT_EQ(reader.sheetNames(), QStringList({u"商品"_s}));
  EXPECT_EQ(reader.readSheet(), expected);
}

TEST_F(XlsFileTest, SmallAndExcel95WorkbooksRead) {
  // A workbook of a few hundred bytes lives in the mini stream; this one counts its dates
  // from 1904.
  QByteArray dateMode;
  put16(dateMode, 1);
  const QByteArray small = workbookStream(
      styles(false) + record(0x0022, dateMode),
      {{unicodeString(u"S"_s, 1), record(0x0203, cellHeader(0, 0, kShortDate) + doubleBytes(1)) +
                                      record(0x0204, cellHeader(0, 1, kGeneral) + unicodeString(u"小"_s))}});
  // Makes sure the mini stream is what gets tested, since compoundFile chooses by size.
  ASSERT_LT(small.size(), 4096);
  // Day 0 is 1904-01-01 in this date mode, so serial 1 is the day after.
  EXPECT_EQ(read(write(u"small.xls"_s, compoundFile(small))), SheetRows({{"1904-01-02", "小"}}));

  // An Excel 95 workbook: a "Book" stream whose texts are in the code page of its CODEPAGE
  // record, here GBK.
  QByteArray codePage;
  put16(codePage, 936);
  QByteArray label = cellHeader(0, 0, kGeneral);
  // Excel 95 counts bytes of the code page, here 4 for two characters, and has no flags byte.
  put16(label, 4);
  label.append("\xD6\xD0\xCE\xC4");  // 中文
  const QByteArray date = record(0x0203, cellHeader(0, 1, kShortDate) + doubleBytes(45356));
  const QByteArray book = workbookStream(
      record(0x0042, codePage) + styles(true),
      {{QByteArray("\x02\xB1\xED", 3), record(0x0204, label) + date}, {QByteArray("\x06Sheet2", 7), {}}}, true);
  qexcel::WorkbookReader reader;
  // The zeros after the last EOF lift the stream over 4096 bytes, so this workbook goes in
  // ordinary sectors.
  reader.prepare(write(u"excel95.xls"_s, compoundFile(book + QByteArray(4096, '\0'), u"Book"_s)));
  EXPECT_EQ(reader.sheetNames(), QStringList({u"表"_s, u"Sheet2"_s}));
  EXPECT_EQ(reader.readSheet(), SheetRows({{"中文", "2024-03-05"}}));
  // A sheet without cells gives no rows and no error.
  EXPECT_EQ(reader.readSheet(u"Sheet2"_s), SheetRows());
}

TEST_F(XlsFileTest, DamagedLengthsAndChainsGiveTheRowsOrAnErrorNamingTheFile) {
  BiffWriter biff;
  biff.addSheet(u"S"_s);
  biff.text(0, 0, u"商品"_s);
  biff.number(0, 1, 1.5);
  const QByteArray good = BiffWriter::compoundFile(biff.workbookStream());
  const qsizetype directory = good.size() - 512;  // the writer puts the directory last
  const qsizetype workbookEntry = directory + 128;
  // Turns a byte position into a sector number, less one for the header: byte 5120 is sector 9.
  const quint32 directorySector = quint32(directory / 512 - 1);

  auto stream = [](const QByteArray& cells, const QByteArray& globals = {}) {
    return compoundFile(workbookStream(styles(false) + globals, {{unicodeString(u"S"_s, 1), cells}}));
  };
  QByteArray longLabel = cellHeader(0, 0, kGeneral);
  put16(longLabel, 0xFFFF);  // 65535 characters stated, 5 there
  longLabel.append(char(1));
  longLabel.append("abcde");
  QByteArray longFormat;
  put16(longFormat, 170);
  put16(longFormat, 0xFFFF);
  longFormat.append(char(0));
  longFormat.append("0.0");
  QByteArray longSst;
  put32(longSst, 1);
  put32(longSst, 1);
  put16(longSst, 0x8000);
  longSst.append(char(0));
  longSst.append("abc");
  QByteArray hugePhonetic;
  put32(hugePhonetic, 1);
  put32(hugePhonetic, 1);
  put16(hugePhonetic, 1);
  hugePhonetic.append(char(0x04));
  // The text itself is whole; the size is the largest 32 bits can hold, so adding it to a position
  // in 32-bit arithmetic would wrap round.
  put32(hugePhonetic, 0xFFFFFFFF);
  hugePhonetic.append("a");

  struct Case {
    const char* what;
    std::function<QByteArray()> bytes;
    const char* error;  // a part of the message, or nullptr when the sheet reads
  };
  const Case cases[] = {
      {"directory entries' name lengths far past their entries",
       [&] {
         QByteArray b = good;
         // Sets the high byte of each name length, making it at least 0xA800, or 43008 bytes, in a
         // field of 64. The sheet must still read.
         for (int entry = 0; entry < 4; ++entry) b[directory + 128 * entry + 64 + 1] = char(0xA8);
         return b;
       },
       nullptr},
      {"a text cell longer than its record", [&] { return stream(record(0x0204, longLabel)); }, "damaged"},
      {"a number format longer than its record", [&] { return stream({}, record(0x041E, longFormat)); }, "damaged"},
      {"a shared string longer than the table", [&] { return stream({}, record(0x00FC, longSst)); }, "damaged"},
      {"a shared string's phonetic data past the table", [&] { return stream({}, record(0x00FC, hugePhonetic)); },
       "damaged"},
      {"a sheet's offset past the stream",
       [&] {
         QByteArray b = good;
         // Finds the BOUNDSHEET record by its type and its body length of 10, searching past the
         // header and the first sector. The length depends on the sheet's name, so another name in
         // the writer needs other bytes here.
         const qsizetype sheet = b.indexOf(QByteArray("\x85\x00\x0A\x00", 4), 512 + 512);
         set32(b, sheet + 4, 0x7FFFFFF0);
         return b;
       },
       "sheet \"S\""},
      {"the directory's sector chain linking to itself",
       [&] {
         QByteArray b = good;
         // The FAT entry of sector n is at 512 + 4 * n. An entry naming its own sector makes a
         // chain without an end, which the reader has to notice.
         set32(b, 512 + 4 * directorySector, directorySector);
         return b;
       },
       "damaged"},
      {"the workbook's sector chain leading past the file's end",
       [&] {
         QByteArray b = good;
         set32(b, 512 + 4 * 1, 0x00FFFFFF);
         return b;
       },
       "damaged"},
      {"more FAT sectors than the file has",
       [&] {
         QByteArray b = good;
         set32(b, 44, 0x00FFFFFF);
         return b;
       },
       "damaged"},
      {"the directory past the file's end",
       [&] {
         QByteArray b = good;
         set32(b, 48, 0x10000000);
         return b;
       },
       "damaged"},
      {"a workbook stream larger than the file",
       [&] {
         QByteArray b = good;
         // The stream's size is at byte 120 of its 128-byte directory entry.
         set32(b, workbookEntry + 120, 0x7FFFFFFF);
         return b;
       },
       "damaged"},
      {"an empty workbook stream",
       [&] {
         QByteArray b = good;
         set32(b, workbookEntry + 120, 0);
         return b;
       },
       "damaged"},
      {"a password", [&] { return stream({}, record(0x002F, QByteArray(6, '\0'))); }, "password"},
  };
  for (const Case& c : cases) {
    const QString path = write(u"damaged.xls"_s, c.bytes());
    const QString error = errorOf(path);
    if (!c.error) {
      EXPECT_EQ(error, QString()) << c.what;
      // Read again only after the error check, because read would throw here if the file failed.
      if (error.isEmpty()) EXPECT_EQ(read(path), SheetRows({{"商品", "1.5"}})) << c.what;
    } else {
      EXPECT_TRUE(error.contains(path) && error.contains(QString::fromUtf8(c.error)))
          << c.what << ": " << error.toStdString();
    }
  }
}

}  // namespace
