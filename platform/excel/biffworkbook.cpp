#include "platform/excel/biffworkbook.h"

#include <cstring>

#include "platform/excel/biffrecords.h"
#include "platform/excel/celltext.h"
#include "platform/excel/numberformat.h"
#include "platform/excel/workbookreader.h"

using namespace Qt::StringLiterals;

namespace qexcel {

namespace {

enum RecordType : quint16 {
  kFormula = 0x0006,
  kEof = 0x000A,
  kDateMode = 0x0022,
  kFilePass = 0x002F,
  kCodePage = 0x0042,
  kBoundSheet = 0x0085,
  kMulRk = 0x00BD,
  kRString = 0x00D6,
  kXf = 0x00E0,
  kSst = 0x00FC,
  kLabelSst = 0x00FD,
  kNumber = 0x0203,
  kLabel = 0x0204,
  kBoolErr = 0x0205,
  kString = 0x0207,
  kRk = 0x027E,
  kFormat = 0x041E,
  kBof = 0x0809,
};

// The decoder of a BIFF5 workbook's code page, by the number its CODEPAGE record gives;
// Western European when the code page is unknown.
QStringDecoder codePageDecoder(int codePage) {
  QStringList names;
  if (codePage == 1200) names << u"UTF-16LE"_s;
  if (codePage == 10000 || codePage == 32768) names << u"macintosh"_s;
  names << u"windows-%1"_s.arg(codePage) << u"cp%1"_s.arg(codePage) << u"windows-1252"_s;
  for (const QString& name : names) {
    QStringDecoder decoder(name.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (decoder.isValid()) return decoder;
  }
  return QStringDecoder(QStringConverter::Latin1, QStringConverter::Flag::Stateless);
}

QString errorText(quint8 code) {
  switch (code) {
    case 0x00:
      return u"#NULL!"_s;
    case 0x07:
      return u"#DIV/0!"_s;
    case 0x0F:
      return u"#VALUE!"_s;
    case 0x17:
      return u"#REF!"_s;
    case 0x1D:
      return u"#NAME?"_s;
    case 0x24:
      return u"#NUM!"_s;
    case 0x2A:
      return u"#N/A"_s;
    default:
      return {};
  }
}

QString booleanText(quint8 value) { return value ? u"TRUE"_s : u"FALSE"_s; }

// An RK number: a double cut to its 30 high bits or a 30-bit integer, either of them perhaps
// a hundredth of the value.
double rkValue(quint32 rk) {
  double value;
  if (rk & 0x02) {
    value = static_cast<qint32>(rk) >> 2;
  } else {
    const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return rk & 0x01 ? value / 100 : value;
}

[[noreturn]] void workbookDamaged() { throw ExcelError(u"the workbook is damaged"_s); }

}  // namespace

BiffWorkbook::BiffWorkbook(QByteArray stream) : stream_(std::move(stream)) { readGlobals(); }

QStringList BiffWorkbook::sheetNames() const {
  QStringList names;
  for (const Sheet& sheet : sheets_) names.append(sheet.name);
  return names;
}

void BiffWorkbook::readGlobals() {
  BiffRecords records(stream_, 0);
  BiffRecord record;
  if (!records.next(record) || record.type != kBof) workbookDamaged();
  const quint16 version = BiffReader(record).word16();
  if (version != 0x0600 && version != 0x0500) workbookDamaged();
  biff5_ = version == 0x0500;

  QStringDecoder decoder = codePageDecoder(codePage_);
  while (records.next(record)) {
    BiffReader fields(record);
    switch (record.type) {
      case kEof:
        return;
      case kFilePass:
        passwordProtected_ = true;
        return;
      case kCodePage:
        codePage_ = fields.word16();
        decoder = codePageDecoder(codePage_);
        break;
      case kDateMode:
        date1904_ = fields.word16() == 1;
        break;
      case kFormat: {
        const quint16 id = fields.word16();
        formatIsDate_.insert(id, isDateFormatCode(biff5_ ? fields.byteString(1, decoder) : fields.unicodeString(2)));
        break;
      }
      case kXf:
        fields.skip(2);  // the font
        styleFormats_.append(fields.word16());
        break;
      case kBoundSheet: {
        const quint32 offset = fields.word32();
        fields.skip(2);  // visibility and kind
        sheets_.append({biff5_ ? fields.byteString(1, decoder) : fields.unicodeString(1), offset});
        break;
      }
      case kSst: {
        fields.skip(4);  // the count of texts in cells
        const quint32 unique = fields.word32();
        for (quint32 i = 0; i < unique && fields.remaining() > 0; ++i) sharedStrings_.append(fields.unicodeString(2));
        break;
      }
      default:
        break;
    }
  }
}

void BiffWorkbook::readSheet(int index, CellGrid& grid) const {
  const Sheet& sheet = sheets_.at(index);
  BiffRecords records(stream_, sheet.offset);
  BiffRecord record;
  if (!records.next(record) || record.type != kBof) throw ExcelError(u"the sheet \"%1\" is damaged"_s.arg(sheet.name));

  QStringDecoder decoder = codePageDecoder(codePage_);
  auto text = [&](BiffReader& fields) { return biff5_ ? fields.byteString(2, decoder) : fields.unicodeString(2); };
  // A formula whose result is a text keeps it in the STRING record that follows it: the
  // formula's cell, or -1 when the last formula's result was no text.
  qint64 formulaRow = -1;
  qint64 formulaColumn = -1;
  // Charts embedded in the sheet are streams of their own between BOF and EOF.
  int depth = 1;
  while (depth > 0 && records.next(record)) {
    if (record.type == kBof) ++depth;
    if (record.type == kEof) --depth;
    if (depth != 1) continue;
    BiffReader fields(record);
    switch (record.type) {
      case kNumber:
      case kRk:
      case kLabelSst:
      case kLabel:
      case kRString:
      case kBoolErr:
      case kFormula: {
        const quint16 row = fields.word16();
        const quint16 column = fields.word16();
        const quint16 xf = fields.word16();
        if (record.type == kNumber) {
          grid.set(row, column, cellNumberText(fields.float64(), xf));
        } else if (record.type == kRk) {
          grid.set(row, column, cellNumberText(rkValue(fields.word32()), xf));
        } else if (record.type == kLabelSst) {
          const quint32 string = fields.word32();
          if (string < quint32(sharedStrings_.size())) grid.set(row, column, sharedStrings_.at(string));
        } else if (record.type == kLabel || record.type == kRString) {
          grid.set(row, column, text(fields));
        } else if (record.type == kBoolErr) {
          const quint8 value = fields.byte();
          grid.set(row, column, fields.byte() ? errorText(value) : booleanText(value));
        } else {
          // The last computed value: a number, or when its last two bytes are 0xFFFF a kind of
          // value in the first byte with a boolean or error code in the third.
          quint8 result[8];
          for (quint8& b : result) b = fields.byte();
          formulaRow = formulaColumn = -1;
          if (result[6] != 0xFF || result[7] != 0xFF) {
            double value;
            std::memcpy(&value, result, sizeof value);
            grid.set(row, column, cellNumberText(value, xf));
          } else if (result[0] == 0) {
            formulaRow = row;
            formulaColumn = column;
          } else if (result[0] == 1) {
            grid.set(row, column, booleanText(result[2]));
          } else if (result[0] == 2) {
            grid.set(row, column, errorText(result[2]));
          }
        }
        break;
      }
      case kMulRk: {
        const quint16 row = fields.word16();
        quint16 column = fields.word16();
        // Cells of one row from the column on, six bytes each, then the last column's number.
        while (fields.remaining() >= 8) {
          const quint16 xf = fields.word16();
          grid.set(row, column++, cellNumberText(rkValue(fields.word32()), xf));
        }
        break;
      }
      case kString:
        if (formulaRow >= 0) grid.set(formulaRow, formulaColumn, text(fields));
        formulaRow = formulaColumn = -1;
        break;
      default:
        break;
    }
  }
}

bool BiffWorkbook::isDateStyle(quint16 xf) const {
  if (xf >= styleFormats_.size()) return false;
  const quint16 format = styleFormats_.at(xf);
  const auto own = formatIsDate_.constFind(format);
  return own != formatIsDate_.cend() ? *own : isBuiltInDateFormat(format);
}

QString BiffWorkbook::cellNumberText(double value, quint16 xf) const {
  return isDateStyle(xf) ? dateText(value, date1904_) : numberText(value);
}

}  // namespace qexcel
