#include "tests/support/pdftext.h"

#include <QFile>
#include <QProcess>
#include <QXmlStreamReader>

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

QList<PdfWord> pdfWords(const QString& pdfPath) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return {};
  constexpr double kMmPerPoint = 25.4 / 72;
  QList<PdfWord> words;
  int page = -1;
  for (QXmlStreamReader xml(p.readAllStandardOutput()); !xml.atEnd();) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("page")) ++page;
    if (xml.name() != QLatin1String("word")) continue;
    const auto at = [&](const char* name) {
      return xml.attributes().value(QLatin1String(name)).toDouble() * kMmPerPoint;
    };
    const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
    words.append({page, xml.readElementText().normalized(QString::NormalizationForm_KC), box});
  }
  return words;
}

void keepPdf(const QString& pdfPath, const QString& name) {
  const QString keep = qEnvironmentVariable("QUARROW_REPORT_KEEP");
  if (keep.isEmpty()) return;
  QFile::remove(keep + QLatin1Char('/') + name);
  QFile::copy(pdfPath, keep + QLatin1Char('/') + name);
}
