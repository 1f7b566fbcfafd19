/*
 * Reads .xlsx packages by finding their XML parts in the zip archive and handing the bytes to the
 * parsers in xlsx. Construction opens the archive and runs readPackage, which follows the
 * relationships from the package root to the workbook part and on to the sheets, shared strings
 * and styles. Sheet parts themselves are read only when readSheet asks for them, so the archive
 * stays open as long as the object lives. readSheet relies on the context and the part names that
 * readPackage stored.
 */
#include "platform/excel/xlsxbackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include "platform/excel/workbookreader.h"

namespace qexcel {

namespace {

// No part of a workbook that this system imports comes near this; a larger part is taken for
// a damaged or hostile package rather than inflated into memory.
constexpr qint64 kMaxPartBytes = 512LL * 1024 * 1024;

// Keeps the trailing slash: "xl/workbook.xml" gives "xl/", and a part at the package root gives an
// empty string.
QString folderOf(const QString& partName) {
  const qsizetype slash = partName.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : partName.left(slash + 1);
}

// The package format keeps a part's relationships in a "_rels" folder beside it: "xl/workbook.xml"
// has "xl/_rels/workbook.xml.rels".
QString relationshipsPartOf(const QString& partName) {
  return folderOf(partName) + QStringLiteral("_rels/") + partName.mid(folderOf(partName).size()) +
         QStringLiteral(".rels");
}

// A relationship target as a part name inside the package.
QString resolveTarget(const QString& sourcePart, const QString& target) {
  // From "xl/workbook.xml", the target "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml",
  // while "/xl/styles.xml" counts from the root and only loses its slash.
  QString name = target.startsWith(QLatin1Char('/')) ? target.mid(1) : folderOf(sourcePart) + target;
  // Folds inner ".." segments; any left at the front would climb above the package root and are
  // dropped, since zip entries are looked up by their plain names.
  name = QDir::cleanPath(name);
  while (name.startsWith(QLatin1String("../"))) name = name.mid(3);
  return name;
}

// A failed zip_open leaves no archive to ask for its error, so the text is built from the code. It
// is copied before zip_error_fini releases the error.
QString zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

}  // namespace

// Runs a parser of the package's parts; its errors name a part or a sheet, so the workbook's
// path is put in front of those that do not name it yet.
template <typename Parse>
auto naming(const QString& path, Parse parse) {
  try {
    return parse();
  } catch (const ExcelError& e) {
    // A message that already has the path passes through unchanged, so the path is not printed
    // twice.
    if (e.message().contains(path)) throw;
    throw ExcelError(QStringLiteral("cannot read the workbook %1: %2").arg(path, e.message()));
  }
}

XlsxBackend::XlsxBackend(const QString& path) : path_(path) {
  int code = 0;
  zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
  if (!zip_) {
    // These two codes mean the file is no usable zip archive, as opposed to one that could not be
    // opened.
    if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS)
      throw ExcelError(QStringLiteral("%1 is not an Excel workbook").arg(path));
    throw ExcelError(QStringLiteral("cannot open the workbook %1: %2").arg(path, zipErrorText(code)));
  }

  try {
    naming(path, [this] { readPackage(); });
  } catch (...) {
    // The destructor does not run when a constructor throws, so the archive has to be released
    // here.
    zip_discard(zip_);
    zip_ = nullptr;
    throw;
  }
}

void XlsxBackend::readPackage() {
  const QString workbookName = workbookPartName();
  const QByteArray workbookXml = readPart(workbookName);
  // readPart returns nothing for a missing part, so a zip file without a workbook part ends here.
  if (workbookXml.isEmpty()) throw ExcelError(QStringLiteral("%1 is not an Excel workbook").arg(path_));
  const xlsx::WorkbookPart workbook = xlsx::parseWorkbook(workbookXml, workbookName);
  context_.date1904 = workbook.date1904;

  const QString relsName = relationshipsPartOf(workbookName);
  const QList<xlsx::Relationship> relationships = xlsx::parseRelationships(readPart(relsName), relsName);
  // The customary names beside the workbook part, used when no relationship names these parts.
  QString sharedStringsName = folderOf(workbookName) + QStringLiteral("sharedStrings.xml");
  QString stylesName = folderOf(workbookName) + QStringLiteral("styles.xml");
  for (const xlsx::Relationship& r : relationships) {
    const QString kind = xlsx::relationshipKind(r);
    if (kind == u"sharedStrings")
      sharedStringsName = resolveTarget(workbookName, r.target);
    else if (kind == u"styles")
      stylesName = resolveTarget(workbookName, r.target);
  }

  for (const xlsx::SheetEntry& sheet : workbook.sheets) {
    // Stays empty when no relationship has the sheet's id. The sheet is still listed, which keeps
    // names_ and sheetParts_ in step by index, and only reading it fails.
    QString part;
    for (const xlsx::Relationship& r : relationships)
      if (r.id == sheet.relationshipId) part = resolveTarget(workbookName, r.target);
    names_.append(sheet.name);
    sheetParts_.append(part);
  }

  // Both parts are optional. Without strings, cells that refer to them read as empty; without
  // styles, no number is taken for a date.
  if (const QByteArray strings = readPart(sharedStringsName); !strings.isEmpty())
    context_.sharedStrings = xlsx::parseSharedStrings(strings, sharedStringsName);
  if (const QByteArray styles = readPart(stylesName); !styles.isEmpty())
    context_.dateStyles = xlsx::parseDateStyles(styles, stylesName);
}

XlsxBackend::~XlsxBackend() {
  // The archive is only read, so it is discarded rather than closed with a write.
  if (zip_) zip_discard(zip_);
}

QStringList XlsxBackend::sheetNames() const { return names_; }

QList<QStringList> XlsxBackend::readSheet(int index) {
  const QString& name = names_.at(index);
  const QString& part = sheetParts_.at(index);
  const QByteArray xml = part.isEmpty() ? QByteArray() : readPart(part);
  if (xml.isEmpty())
    throw ExcelError(
        QStringLiteral("the sheet \"%1\" of %2 has no cells part (it may be a chart sheet)").arg(name, path_));
  return naming(path_, [&] {
    CellGrid grid(name);
    xlsx::parseSheet(xml, part, context_, grid);
    return grid.rows();
  });
}

// Follows the root relationship of kind "officeDocument". Its target is resolved against an empty
// source part, which stands for the package root.
QString XlsxBackend::workbookPartName() const {
  const QString rootRels = QStringLiteral("_rels/.rels");
  const QByteArray xml = readPart(rootRels);
  if (!xml.isEmpty())
    for (const xlsx::Relationship& r : xlsx::parseRelationships(xml, rootRels))
      if (xlsx::relationshipKind(r) == u"officeDocument") return resolveTarget(QString(), r.target);
  return QStringLiteral("xl/workbook.xml");
}

QByteArray XlsxBackend::readPart(const QString& name) const {
  const QByteArray encoded = name.toUtf8();
  // The exact name is tried first, so it wins where two entries differ only in case; the second
  // look-up accepts packages whose relationships spell a name in another case.
  zip_int64_t index = zip_name_locate(zip_, encoded.constData(), 0);
  if (index < 0) index = zip_name_locate(zip_, encoded.constData(), ZIP_FL_NOCASE);
  if (index < 0) return {};

  zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
  if (!file)
    throw ExcelError(
        QStringLiteral("cannot read the part %1 of %2: %3").arg(name, path_, QString::fromUtf8(zip_strerror(zip_))));
  QByteArray bytes;
  char buffer[65536];
  zip_int64_t n = 0;
  while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
    // Counts the bytes really inflated, before they are appended, and so does not depend on a size
    // stated in the archive.
    if (bytes.size() + n > kMaxPartBytes) {
      zip_fclose(file);
      throw ExcelError(QStringLiteral("the part %1 of %2 is too large to read").arg(name, path_));
    }
    bytes.append(buffer, static_cast<qsizetype>(n));
  }
  // The error text belongs to the open entry, so it is copied before zip_fclose.
  const QString error = n < 0 ? QString::fromUtf8(zip_file_strerror(file)) : QString();
  zip_fclose(file);
  if (n < 0) throw ExcelError(QStringLiteral("the part %1 of %2 is damaged: %3").arg(name, path_, error));
  return bytes;
}

}  // namespace qexcel
