#include "tests/support/libreoffice.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QString csvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')) return text;
  QString quoted = text;
  quoted.replace(u"\""_s, u"\"\""_s);
  return u"\""_s + quoted + u"\""_s;
}

// Calc's allocator gives memory back to the system and takes it again page by page: a start
// faulted in over a gigabyte for 200 MB in use, and spent two thirds of its time doing so.
// Kept and taken in large pages, the same start takes under half the time.
QProcessEnvironment calcEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString ours =
      u"glibc.malloc.hugetlb=1:glibc.malloc.trim_threshold=1073741824:glibc.malloc.mmap_threshold=33554432:"
      "glibc.malloc.top_pad=268435456"_s;
  const QString theirs = env.value(u"GLIBC_TUNABLES"_s);
  env.insert(u"GLIBC_TUNABLES"_s, theirs.isEmpty() ? ours : theirs + u":"_s + ours);
  return env;
}

// Where a workbook Calc wrote from this CSV text with this filter is kept: the user's cache
// folder, so the sanitizer run and later runs of any clone take the file Calc wrote once
// instead of starting Calc again (three to eight seconds a start). The name holds the
// filter, the text and the installed Calc (its program file's size and time): another
// version writes its own. Empty when there is no cache folder.
QString keptWorkbookPath(const QString& soffice, const QString& filter, const QByteArray& csv,
                         const QString& extension) {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty()) return {};
  const QFileInfo program(QFileInfo(soffice).canonicalFilePath());
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(filter.toUtf8());
  hash.addData(QByteArray::number(program.size()) + " " +
               QByteArray::number(program.lastModified().toMSecsSinceEpoch()));
  hash.addData(csv);
  return cache + u"/quarrow-tests/calc-workbooks/"_s + QString::fromLatin1(hash.result().toHex().left(40)) + u"."_s +
         extension;
}

// Keeps a copy of the workbook under the name, in one step, so a case reading it never sees
// half a file.
void keepWorkbook(const QString& workbook, const QString& kept) {
  if (kept.isEmpty() || !QDir().mkpath(QFileInfo(kept).absolutePath())) return;
  const QString partial = kept + u"."_s + QString::number(QCoreApplication::applicationPid());
  if (!QFile::copy(workbook, partial)) return;
  if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(kept).constData()) != 0)
    QFile::remove(partial);
}

// Runs Calc once to convert the CSV file; returns what went wrong, empty when the workbook
// is there.
QString convertWithCalc(const QString& soffice, const QString& profile, const QString& filter, const QFileInfo& csv,
                        const QString& workbook) {
  QProcess process;
  process.setProcessEnvironment(calcEnvironment());
  process.start(soffice, {u"-env:UserInstallation="_s + profile, u"--headless"_s, u"--infilter=CSV:44,34,76"_s,
                          u"--convert-to"_s, filter, u"--outdir"_s, csv.absolutePath(), csv.absoluteFilePath()});
  const bool finished = process.waitForFinished(120000);
  const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
  if (!finished) return u"[no end within two minutes] "_s + errors;
  if (process.exitCode() != 0) return u"[exit "_s + QString::number(process.exitCode()) + u"] "_s + errors;
  if (!QFile::exists(workbook)) return u"[no "_s + workbook + u"] "_s + errors;
  return {};
}

}  // namespace

QString workbookSavedByLibreOffice(const QString& csvPath, const QList<QStringList>& rows, const QString& extension) {
  const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
  if (soffice.isEmpty()) {
    ADD_FAILURE() << "soffice is not installed (scripts/install-deps.sh installs libreoffice-calc-nogui)";
    return {};
  }
  QFile csv(csvPath);
  if (!csv.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    ADD_FAILURE() << "cannot write " << csvPath.toStdString();
    return {};
  }
  QByteArray text;
  for (const QStringList& row : rows) {
    QStringList fields;
    for (const QString& field : row) fields << csvField(field);
    text += (fields.join(u',') + u"\n"_s).toUtf8();
  }
  csv.write(text);
  csv.close();

  const QFileInfo info(csvPath);
  const QString filter = extension == u"xls"_s ? u"xls:MS Excel 97"_s : u"xlsx:Calc MS Excel 2007 XML"_s;
  const QString workbook = info.absolutePath() + u"/"_s + info.completeBaseName() + u"."_s + extension;
  const QString kept = keptWorkbookPath(soffice, filter, text, extension);
  if (!kept.isEmpty() && QFile::exists(kept)) {
    QFile::remove(workbook);
    if (QFile::copy(kept, workbook)) return workbook;
  }
  // A profile of its own beside the file: no lock shared with another run of Calc. A first
  // start on a new machine or profile can fail while Calc sets itself up (a
  // WrappedTargetRuntimeException and no workbook); the second start finds the profile made
  // and converts, so one failed conversion is tried again before the case fails.
  const QString profile = QUrl::fromLocalFile(info.absolutePath() + u"/lo-profile"_s).toString();
  QString failures;
  for (int attempt = 0; attempt < 2; ++attempt) {
    QFile::remove(workbook);
    const QString failure = convertWithCalc(soffice, profile, filter, info, workbook);
    if (failure.isEmpty()) {
      if (attempt > 0) std::fprintf(stderr, "Calc converted on its second start after: %s\n", qPrintable(failures));
      break;
    }
    failures += failure;
  }
  if (!QFile::exists(workbook)) {
    ADD_FAILURE() << "soffice failed twice: " << failures.toStdString();
    return {};
  }
  keepWorkbook(workbook, kept);
  return workbook;
}
