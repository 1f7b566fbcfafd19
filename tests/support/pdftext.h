#pragma once
// Text read back from a PDF for tests that print: pdftotext's layout text, folded to
// compatibility form (full-width forms as their ASCII), so a test can look for the text it
// printed. Nothing else is folded: a character the PDF names wrongly shows as read.
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

QString pdfText(const QString& pdfPath);
// The text of each page, without the empty one after the last form feed.
QStringList pdfTextPages(const QString& pdfPath);
// A word as pdftotext reads it, folded as pdfText folds, with its box in millimetres from
// the top-left corner of its page (pages from 0).
struct PdfWord {
  int page;
  QString text;
  QRectF mm;
};
QList<PdfWord> pdfWords(const QString& pdfPath);
// Copies the PDF as `name` into the folder QUARROW_REPORT_KEEP names, when it is set.
void keepPdf(const QString& pdfPath, const QString& name);
