/*
 * Turns a report template and its datasets into pages of placed bands, then paints them. layout
 * must run first: it measures each band, breaks the content into sheets and records in pages_
 * which band and row stands where. Painting and placedObjects walk those records, expanding each
 * object's text again for its row and page, so page numbers and per-page totals come from the
 * finished layout. Drawing also collects the characters shown, which printedText returns.
 * Measuring and drawing must agree on fonts and padding, or text would not fit the height reserved
 * for it.
 */
#include "platform/report/renderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <numeric>

#include "platform/db/query.h"
#include "platform/os/clock.h"
#include "platform/report/displayformat.h"
#include "platform/report/objectdrawing.h"
#include "platform/report/textexpand.h"

namespace qreport {

namespace {

// Fifteen significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3 and not
// 0.30000000000000004. A null value shows as empty text.
QString displayText(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
  return v.toString();
}

// A roll's receipts draw their bold emboldened (objectdrawing.h).
BoldFace boldFaceOf(const ReportPage& page) { return page.endlessHeight ? BoldFace::Emboldened : BoldFace::Own; }

}  // namespace

// The time is taken once here, so the pages of one run all carry the same print time however long
// the painting takes.
Renderer::Renderer(const ReportTemplate& templ, const QString& templateDir, const QHash<QString, QString>& variables,
                   const QHash<QString, const qdb::Query*>& datasets, BarcodePainter barcodes)
    : t_(templ), dir_(templateDir), barcodes_(std::move(barcodes)), printedAt_(qos::Clock::now()) {
  for (const ReportVariable& v : t_.variables) vars_.insert(v.name.trimmed().toLower(), v.value);
  // Inserted after the template's own variables, so a caller's value replaces a template default
  // of the same name. Names are trimmed and lowered on both sides to make them meet.
  for (auto it = variables.begin(); it != variables.end(); ++it) vars_.insert(it.key().trimmed().toLower(), it.value());
  for (auto it = datasets.begin(); it != datasets.end(); ++it) data_.insert(it.key().toLower(), it.value());
}

// A roll's height is known only from layout, which stores it in rollHeightMm; a sheet with 0 there
// has its template's height.
QSizeF Renderer::sheetSizeMm(int page) const {
  const OutPage& out = pages_.at(page);
  const ReportPage& p = t_.pages.at(out.templatePage);
  return {p.sheetWidth(), out.rollHeightMm > 0 ? out.rollHeightMm : p.sheetHeight()};
}

QString Renderer::expand(const QString& text, const Band& band, int row, int page) const {
  ExpandContext ctx;
  ctx.page = page + 1;
  // The count is final only once layout has finished. While layout measures a band it is the
  // number of sheets begun so far.
  ctx.totalPages = pages_.isEmpty() ? 999 : pages_.size();
  if (band.kind == BandKind::MasterData && row >= 0) ctx.line = row + 1;
  ctx.printedAt = printedAt_;
  ctx.variable = [this](const QString& name) -> std::optional<QString> {
    auto it = vars_.constFind(name.toLower());
    if (it == vars_.constEnd()) return std::nullopt;
    return *it;
  };
  // An unknown dataset or column gives nullopt, which keeps it apart from a known field whose
  // value is empty.
  ctx.field = [&](const QString& ds, const QString& field) -> std::optional<QString> {
    const qdb::Query* q = data_.value(ds.toLower());
    if (!q) return std::nullopt;
    const int col = q->columnIndex(field);
    if (col < 0) return std::nullopt;
    if (q->recordCount() == 0) return QString();  // a bound dataset without rows prints empty
    // A field of the band's own dataset reads the row being laid out; one of another dataset, or
    // in a band without a row, reads that query's current record. The clamp keeps a position
    // before the first or after the last record inside the data.
    int r = band.dataset.compare(ds, Qt::CaseInsensitive) == 0 && row >= 0 ? row : q->recNo();
    r = std::clamp(r, 0, q->recordCount() - 1);
    return displayText(q->value(r, col));
  };
  ctx.aggregate = [&](const AggregateCall& call) { return aggregate(call, band, page); };
  return expandText(text, ctx);
}

QString Renderer::memoText(const ReportObject& o, const Band& band, int row, int page) const {
  const QString text = expand(o.text, band, row, page);
  // The display format applies only where isSingleBracket accepts the template text, not the
  // expanded one. Other memos, and plain text that does not hide zeros, are returned as expanded.
  if ((o.displayKind == DisplayKind::Text && !o.hideZeros) || !isSingleBracket(o.text)) return text;
  return displayValue(text, o.displayKind, o.displayFormat, o.hideZeros);
}

// Finds the page by the band's address, so the band must be a reference into t_.pages. A copy lies
// in no page's array and would fall through to the first page.
const ReportPage& Renderer::pageOf(const Band& band) const {
  for (const ReportPage& p : t_.pages)
    if (!p.bands.isEmpty() && &band >= p.bands.constData() && &band < p.bands.constData() + p.bands.size()) return p;
  return t_.pages.first();
}

// Picks the master data band a call refers to: by band name if it gives one, else by dataset. A
// count with neither takes the first master band, whatever its dataset. The result is an index
// into page.bands, or -1.
int aggregateBand(const ReportPage& page, const AggregateCall& call) {
  for (int i = 0; i < page.bands.size(); ++i) {
    const Band& b = page.bands[i];
    if (b.kind != BandKind::MasterData) continue;
    const bool named = call.band.isEmpty() ? call.kind == AggregateCall::Count ||
                                                 b.dataset.compare(call.dataset, Qt::CaseInsensitive) == 0
                                           : b.name.compare(call.band, Qt::CaseInsensitive) == 0;
    if (named) return i;
  }
  return -1;
}

std::optional<QString> Renderer::aggregate(const AggregateCall& call, const Band& band, int page) const {
  const ReportPage& tp = pageOf(band);
  const int master = aggregateBand(tp, call);
  if (master < 0) return std::nullopt;
  const qdb::Query* rows = data_.value(tp.bands[master].dataset.toLower());
  const int rowCount = rows ? rows->recordCount() : 0;

  // The rows counted: the page's own in its header and footer, else every row.
  QVector<int> counted;
  // A page's rows are read from its placed items, so the totals are right only after layout. The
  // bounds test covers a page that does not exist yet.
  const bool perPage = (band.kind == BandKind::PageFooter || band.kind == BandKind::PageHeader) && page >= 0 &&
                       page < pages_.size();
  if (perPage) {
    for (const Placed& item : pages_[page].items)
      if (item.band == master && item.row >= 0) counted.append(item.row);
  } else {
    counted.resize(rowCount);
    std::iota(counted.begin(), counted.end(), 0);
  }
  // Returned before the dataset and field checks, as counting rows needs neither.
  if (call.kind == AggregateCall::Count) return QString::number(counted.size());

  if (call.dataset.compare(tp.bands[master].dataset, Qt::CaseInsensitive) != 0) return std::nullopt;
  // Without a query col stays -1, but then layout placed no rows and counted is empty, so the sum
  // is 0 and the null pointer is not read.
  const int col = rows ? rows->columnIndex(call.field) : -1;
  if (rows && col < 0) return std::nullopt;
  double sum = 0;
  for (const int r : counted) sum += rows->value(r, col).toDouble();
  return QString::number(sum, 'g', 15);
}

// Adds the padding drawMemo leaves around the text: a memo 100 units wide wraps at 96, and text 40
// high needs 43, one unit being spare. The const_cast is there because the metrics call takes a
// non-const device.
double Renderer::memoTextHeight(const ReportObject& o, const QString& text, BoldFace bold) const {
  QImage& device = const_cast<QImage&>(measureDevice());
  return qreport::memoTextHeight(o, text, o.width - 2 * kMemoPadX, &device, kUnitsPerInch, bold) + 2 * kMemoPadY + 1;
}

// The design height is the least a band can have. In a band of 20, a memo at top 4 whose text
// needs 43 raises it to 47; the tallest such memo decides.
double Renderer::bandHeight(const Band& band, int row) const {
  double h = band.height;
  for (const ReportObject& o : band.objects) {
    if (o.kind != ObjectKind::Memo || !o.stretch || !o.wordWrap) continue;
    // Measured in the same bold face drawObject uses, since another face could wrap the text at
    // other places.
    h = std::max(h, o.top + memoTextHeight(o, memoText(o, band, row, 0), boldFaceOf(pageOf(band))));
  }
  return h;
}

void Renderer::layout() {
  pages_.clear();
  for (int tp = 0; tp < t_.pages.size(); ++tp) {
    const ReportPage& page = t_.pages[tp];
    const double top = page.topMargin * kUnitsPerMm;
    const double bottom = (page.sheetHeight() - page.bottomMargin) * kUnitsPerMm;
    int pageHeader = -1, pageFooter = -1, title = -1, summary = -1;
    QVector<int> body;  // column headers, master data and footers, top to bottom
    for (int i = 0; i < page.bands.size(); ++i) {
      switch (page.bands[i].kind) {
        case BandKind::PageHeader:
          pageHeader = i;
          break;
        case BandKind::PageFooter:
          pageFooter = i;
          break;
        case BandKind::ReportTitle:
          title = i;
          break;
        case BandKind::ReportSummary:
          summary = i;
          break;
        default:
          body.append(i);
      }
    }
    // Bands print in the order of their position, not of their storage; stable, so bands with
    // equal tops keep the template's order.
    std::stable_sort(body.begin(), body.end(), [&](int a, int b) { return page.bands[a].top < page.bands[b].top; });
    const double footerHeight = pageFooter >= 0 ? page.bands[pageFooter].height : 0;
    // A roll gets a limit no content reaches, so fit never breaks it. On a sheet the footer's
    // height is kept free from the start.
    const double contentBottom = page.endlessHeight ? 1e12 : bottom - footerHeight;

    double y = top;
    int columnHeader = -1;  // repeated at the top of each page while its rows run
    // Sheets of earlier template pages are already in pages_, so "first" is counted from here and
    // the title prints once per template page.
    int firstPage = pages_.size();
    auto place = [&](int band, int row, double h) {
      pages_.last().items.append(Placed{band, y, h, row});
      y += h;
    };
    std::function<void()> newPage = [&] {
      pages_.append(OutPage{tp, {}});
      y = top;
      if (pages_.size() - 1 == firstPage && title >= 0) place(title, -1, bandHeight(page.bands[title], -1));
      // Page headers and footers take their design height and are not measured: their totals
      // depend on rows that are placed only later.
      if (pageHeader >= 0) place(pageHeader, -1, page.bands[pageHeader].height);
      if (pages_.size() - 1 != firstPage && columnHeader >= 0) place(columnHeader, -1, page.bands[columnHeader].height);
    };
    // Places a band below the last one, on a new sheet if it would cross the bottom. The 0.01
    // absorbs rounding in the summed heights, so a band that just fits stays.
    auto fit = [&](int band, int row) {
      const double h = bandHeight(page.bands[band], row);
      if (y + h > contentBottom + 0.01) {
        // Only break when the page holds more than its repeated headers.
        const auto& items = pages_.last().items;
        const bool onlyHeaders = std::all_of(items.begin(), items.end(), [&](const Placed& p) {
          return p.band == pageHeader || p.band == columnHeader || p.band == title;
        });
        // A band taller than the sheet is placed under the headers and runs over; breaking first
        // would leave a sheet with headers alone.
        if (!onlyHeaders) newPage();
      }
      place(band, row, h);
    };

    newPage();
    for (int b : body) {
      const Band& band = page.bands[b];
      if (band.kind == BandKind::Header) {
        columnHeader = b;
        fit(b, -1);
      } else if (band.kind == BandKind::MasterData) {
        const qdb::Query* q = data_.value(band.dataset.toLower());
        const int rows = q ? q->recordCount() : 0;
        for (int r = 0; r < rows; ++r) fit(b, r);
        // The rows are done, so sheets begun by later bands do not repeat this heading.
        columnHeader = -1;
      } else {
        fit(b, -1);
      }
    }
    if (summary >= 0) fit(summary, -1);
    if (page.endlessHeight) {
      // The footer follows the content, and the sheet ends below it.
      if (pageFooter >= 0) place(pageFooter, -1, footerHeight);
      // y started at the top margin, so it already counts it: content ending at 80 mm with a
      // bottom margin of 5 mm gives a roll of 85 mm.
      pages_.last().rollHeightMm = y / kUnitsPerMm + page.bottomMargin;
      continue;
    }
    // Footers are added once all sheets of this template page exist, at a fixed place above the
    // bottom margin, however little the sheet holds.
    if (pageFooter >= 0)
      for (int i = firstPage; i < pages_.size(); ++i)
        pages_[i].items.append(Placed{pageFooter, contentBottom, footerHeight, -1});
  }
}

void Renderer::notePrinted(const QString& text) const {
  for (const QChar c : text) printed_.insert(c.unicode());
}

// Each UTF-16 unit appears once and in no set order, so this serves as a set and not as readable
// text. It covers only what has been drawn, so call it after painting.
QString Renderer::printedText() const {
  QString out;
  for (const char16_t c : printed_) out += QChar(c);
  return out;
}

void Renderer::drawObject(QPainter& p, const ReportObject& o, const QRectF& r, const Band& band, int row, int page,
                          double deviceDpi) const {
  switch (o.kind) {
    case ObjectKind::Memo: {
      const QString text = memoText(o, band, row, page);
      notePrinted(text);
      drawMemo(p, o, r, text, deviceDpi, boldFaceOf(pageOf(band)));
      break;
    }
    case ObjectKind::Line:
      drawLineObject(p, o, r);
      break;
    case ObjectKind::Picture: {
      const QImage img = pictureImage(o, dir_);
      if (!img.isNull()) drawPicture(p, img, r);
      break;
    }
    case ObjectKind::Barcode: {
      const QString data = expand(o.text, band, row, page);
      if (o.showText) notePrinted(data);
      // A painter given to the constructor replaces the built-in drawing.
      if (barcodes_)
        barcodes_(p, r, o.barcodeType, data);
      else
        drawBarcode(p, r, o.barcodeType, data, o.showText, memoFont(o, deviceDpi),
                    o.fontColor.isValid() ? o.fontColor : QColor(Qt::black));
      break;
    }
  }
}

// Positions are in millimetres from the corner inside the margins: left is taken without the left
// margin, and the top margin is subtracted from y. Objects that do not print are left out.
QVector<PlacedObject> Renderer::placedObjects(int page) const {
  const OutPage& out = pages_.at(page);
  const ReportPage& tp = t_.pages.at(out.templatePage);
  const double y0 = tp.topMargin * kUnitsPerMm;
  QVector<PlacedObject> placed;
  for (const Placed& item : out.items) {
    const Band& band = tp.bands.at(item.band);
    for (const ReportObject& o : band.objects) {
      if (!o.printable) continue;
      double h = o.height;
      // In a band that grew, a stretching memo reaches down to the band's bottom, so neighbouring
      // frames end level: band height 47 and top 4 give 43.
      if (o.kind == ObjectKind::Memo && o.stretch && o.wordWrap && item.height > band.height)
        h = std::max(h, item.height - o.top);
      PlacedObject p;
      p.kind = o.kind;
      p.mm = QRectF(o.left / kUnitsPerMm, (item.y + o.top - y0) / kUnitsPerMm, o.width / kUnitsPerMm, h / kUnitsPerMm);
      if (o.kind == ObjectKind::Memo) p.text = memoText(o, band, item.row, page);
      p.hAlign = o.hAlign;
      p.bold = o.bold;
      p.wordWrap = o.wordWrap;
      p.fontSize = o.fontSize;
      placed.append(p);
    }
  }
  return placed;
}

void Renderer::paintPage(QPainter& p, int page, Medium medium) const {
  const OutPage& out = pages_.at(page);
  const ReportPage& tp = t_.pages.at(out.templatePage);
  const double dpi = p.device()->logicalDpiY();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // From here on the painter works in layout units on any device; at twice kUnitsPerInch the scale
  // is 2. The vertical dpi is also passed on to size the fonts.
  p.scale(p.device()->logicalDpiX() / kUnitsPerInch, dpi / kUnitsPerInch);
  const double x0 = tp.leftMargin * kUnitsPerMm;
  for (const Placed& item : out.items) {
    const Band& band = tp.bands.at(item.band);
    for (const ReportObject& o : band.objects) {
      // Guides marked as not printable still show on screen.
      if (!o.printable && medium == Medium::Paper) continue;
      double h = o.height;
      if (o.kind == ObjectKind::Memo && o.stretch && o.wordWrap && item.height > band.height)
        h = std::max(h, item.height - o.top);
      // A line keeps its width as stored, even a negative one; for other kinds a negative width
      // becomes 0.
      const QRectF r(x0 + o.left, item.y + o.top, o.kind == ObjectKind::Line ? o.width : std::max(0.0, o.width), h);
      drawObject(p, o, r, band, item.row, page, dpi);
    }
  }
  p.restore();
}

}  // namespace qreport
