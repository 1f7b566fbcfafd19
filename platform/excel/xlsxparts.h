#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/excel/cellgrid.h"

// Parsers of the XML parts of an .xlsx package. They take a part's bytes and never throw on
// odd content; a part that is not well-formed XML throws ExcelError with the part's name.
namespace qexcel::xlsx {

struct Relationship {
  QString id;
  QString type;    // the type URI, compared by its last path segment ("worksheet", "styles" ...)
  QString target;  // as written: relative to the source part's folder, or absolute from "/"
};

struct SheetEntry {
  QString name;
  QString relationshipId;
};

struct WorkbookPart {
  QList<SheetEntry> sheets;  // in workbook (tab) order
  bool date1904 = false;
};

// What a sheet's cells refer to outside the sheet part.
struct CellContext {
  QStringList sharedStrings;
  QList<bool> dateStyles;  // by cell style (xf) index: the style formats its number as a date
  bool date1904 = false;
};

QList<Relationship> parseRelationships(const QByteArray& xml, const QString& partName);
// The last path segment of a relationship type URI.
QString relationshipKind(const Relationship& relationship);
WorkbookPart parseWorkbook(const QByteArray& xml, const QString& partName);
QStringList parseSharedStrings(const QByteArray& xml, const QString& partName);
QList<bool> parseDateStyles(const QByteArray& xml, const QString& partName);
// Puts the cells of a worksheet part into the grid as texts.
void parseSheet(const QByteArray& xml, const QString& partName, const CellContext& context, CellGrid& grid);
// Zero-based column of a cell reference such as "B7" or "AA12"; -1 when it has no letters.
int columnOfReference(QStringView reference);
// Zero-based row of a cell reference; -1 when it has no digits.
qint64 rowOfReference(QStringView reference);

}  // namespace qexcel::xlsx
