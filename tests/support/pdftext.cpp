#include "tests/support/pdftext.h"

#include <QFile>
#include <QProcess>

QString pdfText(const QString& pdfPath) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return {};
  QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  return text;
}

QStringList pdfTextPages(const QString& pdfPath) {
  QStringList pages = pdfText(pdfPath).split(QChar('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

void keepPdf(const QString& pdfPath, const QString& name) {
  const QString keep = qEnvironmentVariable("QUARROW_REPORT_KEEP");
  if (keep.isEmpty()) return;
  QFile::remove(keep + QLatin1Char('/') + name);
  QFile::copy(pdfPath, keep + QLatin1Char('/') + name);
}
