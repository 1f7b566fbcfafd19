/*
 * Turns the XML parts of an .xlsx package into sheet lists, string tables, date flags and grid
 * cells. The parsers are pull loops over QXmlStreamReader that match elements by local name and
 * finish with throwIfBroken, so malformed XML is reported after the loop has stopped.
 * parseSharedStrings and parseDateStyles build lists whose positions are the indexes that cells
 * refer to; parseSheet needs both through the CellContext. It collects each cell raw, lets
 * cellText interpret it and stores the text in the grid.
 */
#include "platform/excel/xlsxparts.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "platform/excel/celltext.h"
#include "platform/excel/numberformat.h"
#include "platform/excel/workbookreader.h"

namespace qexcel::xlsx {

namespace {

// Has to run after the read loop: the reader's atEnd() also becomes true on an error, so a loop
// that ended does not by itself mean a complete part. Truncated XML gets a message of its own.
void throwIfBroken(const QXmlStreamReader& xml, const QString& partName) {
  if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
    throw ExcelError(QStringLiteral("the workbook part %1 is damaged: %2 (line %3)")
                         .arg(partName, xml.errorString())
                         .arg(xml.lineNumber()));
  if (xml.hasError()) throw ExcelError(QStringLiteral("the workbook part %1 ends too early").arg(partName));
}

bool isTrue(QStringView value) { return value == u"1" || value == u"true"; }

// Excel writes characters that XML cannot hold as "_xHHHH_"; "_x005F_" escapes a literal "_".
QString decodeEscapes(const QString& text) {
  if (!text.contains(QLatin1String("_x"))) return text;
  // Matches do not overlap, which is what makes the escaped underscore work: in "_x005F_x000D_"
  // the first seven characters become "_" and the rest stays, giving the literal text "_x000D_". A
  // lone "_x000D_" becomes a carriage return.
  static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
  QString result;
  qsizetype last = 0;
  auto it = escape.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    result += QStringView(text).mid(last, m.capturedStart() - last);
    result += QChar(static_cast<char16_t>(m.captured(1).toUShort(nullptr, 16)));
    last = m.capturedEnd();
  }
  result += QStringView(text).mid(last);
  return result;
}

// The text of a rich or plain string element (<si> or <is>): its <t> elements, without the
// phonetic runs (<rPh>) that East Asian workbooks add for readings.
QString readStringItem(QXmlStreamReader& xml) {
  // The reader must stand on the opening tag of the item and is left on its closing tag. On broken
  // XML the loop just ends, and the caller's throwIfBroken reports it.
  QString text;
  int phoneticDepth = 0;
  // Remembered so that the same loop serves <si> and <is>.
  const QString end = xml.name().toString();
  while (xml.readNext() != QXmlStreamReader::Invalid) {
    if (xml.isStartElement()) {
      // Text runs are joined in order, so runs "To" and "kyo" give "Tokyo"; while the depth is
      // above zero a <t> belongs to a reading and is passed over.
      if (xml.name() == u"rPh")
        ++phoneticDepth;
      else if (xml.name() == u"t" && phoneticDepth == 0)
        text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (xml.isEndElement()) {
      if (xml.name() == u"rPh")
        --phoneticDepth;
      else if (xml.name() == end)
        break;
    }
  }
  return decodeEscapes(text);
}

// A missing attribute reads as an empty string, which the callers' toInt and toLongLong turn into
// 0.
QString attribute(const QXmlStreamReader& xml, const char* name) {
  return xml.attributes().value(QLatin1StringView(name)).toString();
}

// Midnight is taken for a date without a time: "2024-03-05T00:00:00" gives "2024-03-05", while
// "2024-03-05T14:30:00" gives "2024-03-05 14:30:00". Text that is no ISO date comes back as
// stored.
QString isoDateText(const QString& stored) {
  QDateTime stamp = QDateTime::fromString(stored, Qt::ISODate);
  if (!stamp.isValid()) {
    const QDate date = QDate::fromString(stored, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : stored;
  }
  if (stamp.time() == QTime(0, 0)) return stamp.date().toString(QStringLiteral("yyyy-MM-dd"));
  return stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A cell as the XML states it, gathered whole before cellText interprets it. hasInline tells an
// empty <is> from an absent one.
struct RawCell {
  QString type;
  int style = 0;
  QString value;
  QString inlineText;
  bool hasInline = false;
};

// The type attribute decides how the value is read; a cell with no type, or one not handled above
// the number branch, is read as a number.
QString cellText(const RawCell& cell, const CellContext& context) {
  if (cell.type == u"s") {
    bool ok = false;
    const int index = cell.value.trimmed().toInt(&ok);
    // An index outside the table gives an empty text instead of an error: with three strings, "2"
    // is the last that finds one and "3" gives nothing.
    return ok && index >= 0 && index < context.sharedStrings.size() ? context.sharedStrings.at(index) : QString();
  }
  if (cell.type == u"inlineStr") return cell.hasInline ? cell.inlineText : decodeEscapes(cell.value);
  if (cell.type == u"str" || cell.type == u"e") return decodeEscapes(cell.value);
  if (cell.type == u"b")
    return cell.value.isEmpty()           ? QString()
           : isTrue(cell.value.trimmed()) ? QStringLiteral("TRUE")
                                          : QStringLiteral("FALSE");
  if (cell.type == u"d") return isoDateText(cell.value.trimmed());
  if (cell.value.isEmpty()) return {};
  bool ok = false;
  const double number = cell.value.trimmed().toDouble(&ok);
  // A value that does not parse as a number is shown as written rather than lost.
  if (!ok) return cell.value;
  // The range test comes first because a cell may name a style the styles part does not have, or
  // there may be no styles at all; the value then stays a plain number.
  const bool isDate = cell.style >= 0 && cell.style < context.dateStyles.size() && context.dateStyles.at(cell.style);
  return isDate ? dateText(number, context.date1904) : numberText(number);
}

}  // namespace

// Reads the letters as a base-26 number with digits 1 to 26. For "AA12", A gives 1, the next A
// gives 1 * 26 + 1 = 27, and the result is 26 counted from zero. Lower-case letters count too.
int columnOfReference(QStringView reference) {
  qint64 column = 0;
  qsizetype i = 0;
  for (; i < reference.size(); ++i) {
    const char16_t c = reference[i].toUpper().unicode();
    if (c < u'A' || c > u'Z') break;
    column = column * 26 + (c - u'A' + 1);
    // Stopping here also keeps a long run of letters from overflowing. The value returned is one
    // past the last valid zero-based column.
    if (column > CellGrid::kMaxColumns) return CellGrid::kMaxColumns;  // out of the sheet
  }
  return i == 0 ? -1 : static_cast<int>(column - 1);
}

// Skips the letters and parses the rest: "B7" gives 6. "B" has no number and "B0" no valid one, so
// both give -1.
qint64 rowOfReference(QStringView reference) {
  qsizetype i = 0;
  while (i < reference.size() && reference[i].isLetter()) ++i;
  bool ok = false;
  const qint64 row = reference.mid(i).toLongLong(&ok);
  return ok && row > 0 ? row - 1 : -1;
}

QList<Relationship> parseRelationships(const QByteArray& bytes, const QString& partName) {
  QList<Relationship> relationships;
  if (bytes.isEmpty()) return relationships;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    // name() leaves out the prefix and the namespace, so differently prefixed packages read alike.
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship")
      relationships.append({attribute(xml, "Id"), attribute(xml, "Type"), attribute(xml, "Target")});
  }
  throwIfBroken(xml, partName);
  return relationships;
}

// Comparing only the last segment lets the transitional and the strict type URIs, which differ
// before it, give the same kind such as "styles".
QString relationshipKind(const Relationship& relationship) { return relationship.type.section(QLatin1Char('/'), -1); }

WorkbookPart parseWorkbook(const QByteArray& bytes, const QString& partName) {
  WorkbookPart workbook;
  if (bytes.isEmpty()) return workbook;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"workbookPr") {
      workbook.date1904 = isTrue(attribute(xml, "date1904"));
    } else if (xml.name() == u"sheet") {
      SheetEntry sheet{attribute(xml, "name"), {}};
      // The relationship id sits in the relationships namespace, whose URI differs between
      // the transitional and the strict form of the format.
      for (const QXmlStreamAttribute& a : xml.attributes())
        if (a.name() == u"id" && !a.namespaceUri().isEmpty()) sheet.relationshipId = a.value().toString();
      workbook.sheets.append(sheet);
    }
  }
  throwIfBroken(xml, partName);
  return workbook;
}

QStringList parseSharedStrings(const QByteArray& bytes, const QString& partName) {
  QStringList strings;
  if (bytes.isEmpty()) return strings;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    // Each <si> adds an entry even when its text is empty, since cells refer to strings by
    // position and a skipped one would shift all that follow.
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si") strings.append(readStringItem(xml));
  }
  throwIfBroken(xml, partName);
  return strings;
}

// Works in one pass because the styles part lists its custom formats before the cell styles that
// use them, so dateFormats is complete when the first <xf> is judged.
QList<bool> parseDateStyles(const QByteArray& bytes, const QString& partName) {
  QList<int> dateFormats;  // custom formats that show dates
  QList<bool> styles;
  if (bytes.isEmpty()) return styles;
  bool inCellStyles = false;
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (xml.name() == u"numFmt") {
        if (isDateFormatCode(attribute(xml, "formatCode"))) dateFormats.append(attribute(xml, "numFmtId").toInt());
      } else if (xml.name() == u"cellXfs") {
        // Other sections such as cellStyleXfs hold <xf> elements too; counting those would shift
        // the indexes that cells use.
        inCellStyles = true;
      } else if (xml.name() == u"xf" && inCellStyles) {
        const int format = attribute(xml, "numFmtId").toInt();
        styles.append(isBuiltInDateFormat(format) || dateFormats.contains(format));
      }
    } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
      inCellStyles = false;
    }
  }
  throwIfBroken(xml, partName);
  return styles;
}

void parseSheet(const QByteArray& bytes, const QString& partName, const CellContext& context, CellGrid& grid) {
  QXmlStreamReader xml(bytes);
  // Both positions start one before the first, so a first row or cell without a reference lands on
  // index 0.
  qint64 row = -1;
  qint64 column = -1;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"row") {
      const qint64 r = attribute(xml, "r").toLongLong();
      // The row number is optional. After row 5 (index 4), a row without one gets index 5.
      row = r > 0 ? r - 1 : row + 1;
      column = -1;
    } else if (xml.name() == u"c") {
      const QString reference = attribute(xml, "r");
      const int referencedColumn = columnOfReference(reference);
      // A cell without a reference follows its neighbour: after "C2", column index 2, it gets 3.
      column = referencedColumn >= 0 ? referencedColumn : column + 1;
      const qint64 referencedRow = rowOfReference(reference);
      // The cell's own reference overrules the row element around it.
      if (referencedRow >= 0) row = referencedRow;
      if (row < 0) row = 0;

      RawCell cell;
      cell.type = attribute(xml, "t");
      cell.style = attribute(xml, "s").toInt();
      // Consumes the cell up to its closing tag, so the outer loop never sees the cell's children.
      while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == u"c") break;
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"v") {
          cell.value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == u"is") {
          cell.inlineText = readStringItem(xml);
          cell.hasInline = true;
        } else {
          xml.skipCurrentElement();  // a formula: its cached value is the <v> beside it
        }
      }
      grid.set(row, column, cellText(cell, context));
    }
  }
  // Cells read before the damage are already in the grid when this throws.
  throwIfBroken(xml, partName);
}

}  // namespace qexcel::xlsx
