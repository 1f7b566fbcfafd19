#pragma once
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QString>
#include <QVector>

#include "platform/report/barcodepainter.h"
#include "platform/report/objectdrawing.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/textexpand.h"

namespace qdb {
class Query;
}

namespace qreport {

// The master data band of the page a total runs over: the band it names, else for a sum the
// one over its dataset, for a count the first; -1 when the page has no such band.
int aggregateBand(const ReportPage& page, const AggregateCall& call);

// An object as a page places it, for a printer that prints text in its own font rather than a
// drawing (a receipt printer driven by its commands): a memo with its text as printed, a line,
// or another object with no text, in mm from the top-left corner of the page's printable area.
struct PlacedObject {
  ObjectKind kind = ObjectKind::Memo;
  QRectF mm;
  QString text;
  HAlign hAlign = HAlign::Left;
  bool bold = false;
  bool wordWrap = true;
  double fontSize = 10;  // points
};

// Where a page is drawn: on paper (a printer, a PDF) or on the screen (the preview), which
// also shows the objects that are not printed.
enum class Medium { Paper, Screen };

// Lays a template out over its datasets into pages, then draws any page onto a painter.
// Master data bands repeat once per row of their dataset and move to a new page when a row
// no longer fits above the page footer; page headers, column headers and page footers repeat
// on every page; the summary follows the last row. Totals (SUM, COUNT) run over all rows of
// their master band, except in page headers and footers, where they run over the page's rows.
class Renderer {
 public:
  Renderer(const ReportTemplate& templ, const QString& templateDir, const QHash<QString, QString>& variables,
           const QHash<QString, const qdb::Query*>& datasets, BarcodePainter barcodes);

  void layout();
  int pageCount() const { return pages_.size(); }
  // The sheet of an output page in mm.
  QSizeF sheetSizeMm(int page) const;
  // Draws the page with the painter's origin at the sheet's top-left corner; the painter's
  // device sets the scale.
  void paintPage(QPainter& painter, int page, Medium medium = Medium::Paper) const;
  // The printed objects of the page, top to bottom as placed.
  QVector<PlacedObject> placedObjects(int page) const;
  // Every character drawn as text on the pages painted so far (memos, barcode lines), once.
  QString printedText() const;

 private:
  struct Placed {
    int band;
    double y;
    double height;
    int row;  // row of the band's dataset, -1 when it has none
  };
  struct OutPage {
    int templatePage;
    QVector<Placed> items;
    double rollHeightMm = 0;  // the sheet's length on a roll, else 0
  };

  double bandHeight(const Band& band, int row) const;
  double memoTextHeight(const ReportObject& o, const QString& text, BoldFace bold) const;
  QString expand(const QString& text, const Band& band, int row, int page) const;
  // A memo's text as printed: expanded, then through its display format.
  QString memoText(const ReportObject& o, const Band& band, int row, int page) const;
  std::optional<QString> aggregate(const AggregateCall& call, const Band& band, int page) const;
  const ReportPage& pageOf(const Band& band) const;
  void notePrinted(const QString& text) const;
  void drawObject(QPainter& p, const ReportObject& o, const QRectF& r, const Band& band, int row, int page,
                  double deviceDpi) const;

  const ReportTemplate& t_;
  QString dir_;
  QHash<QString, QString> vars_;            // lower-cased name -> value
  QHash<QString, const qdb::Query*> data_;  // lower-cased name -> rows
  BarcodePainter barcodes_;
  QVector<OutPage> pages_;
  QDateTime printedAt_;  // one moment for every page of the print
  mutable QSet<char16_t> printed_;
};

}  // namespace qreport
