/*
 * Draws barcodes with zint: the type name is mapped to a symbology, the data is encoded, and the
 * vector shapes that come back are scaled into the target rectangle with QPainter. A wrong EAN
 * length, a missing symbol or a failed encoding ends up in one error text, which is drawn in a
 * frame in place of the bars. The painter's state is saved before drawing and restored on both
 * ways out, so the helpers may change pen, brush and clip freely.
 */
#include "platform/report/barcodepainter.h"

#include <zint.h>
#include <QFontMetricsF>
#include <QPolygonF>
#include <cmath>

namespace qreport {

namespace {

struct Symbology {
  int zint;
  bool square;  // keeps its aspect: the modules are square
  int ean = 0;  // EAN length with the check digit, 0 for the others
};

// bcCode128 has no line of its own: it reaches the last return like an unknown name. The
// comparison minds case, so "bccode39" comes out as Code 128 too.
Symbology symbologyOf(const QString& type) {
  if (type == QLatin1String("bcCodeEAN13")) return {BARCODE_EANX, false, 13};
  if (type == QLatin1String("bcCodeEAN8")) return {BARCODE_EANX, false, 8};
  if (type == QLatin1String("bcCode39")) return {BARCODE_CODE39, false};
  if (type == QLatin1String("bcCodeQR")) return {BARCODE_QRCODE, true};
  return {BARCODE_CODE128, false};
}

// zint picks the EAN kind from the number of digits, so an EAN-13 of 7 digits would come out
// as a valid EAN-8: the length is checked here. Other faults (letters, a wrong check digit)
// are zint's to report.
QString eanLengthError(int ean, const QString& data) {
  if (ean == 0) return {};
  for (const QChar c : data)
    if (!c.isDigit()) return {};
  if (data.size() == ean || data.size() == ean - 1) return {};
  return QStringLiteral("EAN-%1 需要 %2 或 %1 位数字，现有 %3 位").arg(ean).arg(ean - 1).arg(data.size());
}

// Owns one zint symbol for the length of a draw, so the early return on an error frees it as well.
// Copying is off because two owners would delete the same pointer. The pointer may be null, which
// the caller has to check.
class ZintSymbol {
 public:
  ZintSymbol() : s_(ZBarcode_Create()) {}
  ~ZintSymbol() {
    if (s_) ZBarcode_Delete(s_);
  }
  ZintSymbol(const ZintSymbol&) = delete;
  ZintSymbol& operator=(const ZintSymbol&) = delete;
  zint_symbol* get() const { return s_; }

 private:
  zint_symbol* s_;
};

void drawInvalid(QPainter& painter, const QRectF& rect, const QString& data, const QString& error, const QFont& font,
                 const QColor& textColor) {
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect);
  // A wrapped message can still be taller than the box, and the clip keeps it inside. The clip is
  // undone by the caller's restore, so this must run between save and restore.
  painter.setClipRect(rect);
  painter.setFont(font);
  painter.setPen(textColor);
  painter.drawText(rect.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, data + QLatin1Char('\n') + error);
}

void drawVector(QPainter& painter, const zint_vector& v, const QRectF& box) {
  // The axes scale apart: a symbol 100 wide and 50 high in a box of 200 by 200 grows 2 times
  // across and 4 times down. Both sizes of the vector must be above zero.
  const double sx = box.width() / v.width, sy = box.height() / v.height;
  const auto colourOf = [](int zintColour) { return zintColour == 8 ? QColor(Qt::white) : QColor(Qt::black); };
  for (const zint_vector_rect* r = v.rectangles; r; r = r->next)
    painter.fillRect(QRectF(box.left() + r->x * sx, box.top() + r->y * sy, r->width * sx, r->height * sy),
                     colourOf(r->colour));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  for (const zint_vector_hexagon* h = v.hexagons; h; h = h->next) {
    QPolygonF hex;
    for (int i = 0; i < 6; ++i) {
      // Corners lie 60 degrees apart, counted clockwise from the top: at 0 degrees the sine is 0
      // and the cosine 1, so the corner is half a diameter straight above the centre.
      const double a = (h->rotation + 60.0 * i) * M_PI / 180.0;
      hex << QPointF(box.left() + (h->x + h->diameter / 2 * std::sin(a)) * sx,
                     box.top() + (h->y - h->diameter / 2 * std::cos(a)) * sy);
    }
    painter.drawPolygon(hex);
  }
  for (const zint_vector_circle* c = v.circles; c; c = c->next) {
    const QRectF disc(box.left() + (c->x - c->diameter / 2) * sx, box.top() + (c->y - c->diameter / 2) * sy,
                      c->diameter * sx, c->diameter * sy);
    const QColor colour = c->colour ? QColor(Qt::white) : QColor(Qt::black);
    if (c->width > 0) {
      painter.setPen(QPen(colour, c->width * sx));
      painter.setBrush(Qt::NoBrush);
    } else {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
    }
    painter.drawEllipse(disc);
  }
}

}  // namespace

void drawBarcodePlaceholder(QPainter& painter, const QRectF& rect, const QString& type, const QString& data) {
  painter.save();
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect);
  painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, data);
  painter.restore();
}

void drawBarcode(QPainter& painter, const QRectF& rect, const QString& type, const QString& data, bool showText,
                 const QFont& font, const QColor& textColor) {
  // A rectangle without area is turned away too, which keeps the scale factors positive.
  if (data.isEmpty() || rect.width() <= 0 || rect.height() <= 0) return;
  painter.save();
  const Symbology kind = symbologyOf(type);
  ZintSymbol symbol;
  zint_symbol* s = symbol.get();
  QString error = eanLengthError(kind.ean, data);
  // Any non-empty error skips the block below, which would otherwise use the null pointer.
  if (!s) error = QStringLiteral("内存不足");
  if (error.isEmpty()) {
    s->symbology = kind.zint;
    s->input_mode = UNICODE_MODE;
    s->show_hrt = 0;  // the line is drawn below in the object's font
    const QByteArray utf8 = data.toUtf8();
    int rc = ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
    // zint's warnings rank below ZINT_ERROR, so a symbol made with a warning is still drawn.
    if (rc < ZINT_ERROR) rc = ZBarcode_Buffer_Vector(s, 0);
    if (rc >= ZINT_ERROR || !s->vector || s->vector->width <= 0 || s->vector->height <= 0)
      error = QString::fromUtf8(s->errtxt).trimmed();
    if (error.isEmpty() && rc >= ZINT_ERROR) error = QStringLiteral("无法生成条码");
  }
  if (!error.isEmpty()) {
    drawInvalid(painter, rect, data, error, font, textColor);
    painter.restore();
    return;
  }

  // zint's text can differ from the data: an EAN-13 given as 12 digits shows its added check
  // digit.
  QString line = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
  if (line.isEmpty()) line = data;
  const QFontMetricsF fm(font, painter.device());
  double textHeight = showText ? fm.height() : 0;
  // The line may take up to half the height: of 30 units, a line of 12 leaves 18 for the bars,
  // while a line of 16 is dropped and the bars get all 30.
  if (textHeight > rect.height() / 2) textHeight = 0;  // no room: bars only
  QRectF bars(rect.left(), rect.top(), rect.width(), rect.height() - textHeight);
  if (kind.square) {
    // The largest square that fits is centred: 100 by 60 gives a side of 60, moved 20 to the
    // right.
    const double side = std::min(bars.width(), bars.height());
    bars = QRectF(bars.left() + (bars.width() - side) / 2, bars.top() + (bars.height() - side) / 2, side, side);
  }
  // Smoothing would turn bar edges that fall between pixels grey.
  painter.setRenderHint(QPainter::Antialiasing, false);
  drawVector(painter, *s->vector, bars);
  if (textHeight > 0) {
    painter.setFont(font);
    painter.setPen(textColor);
    // The line hangs from the bottom of the bars and not of the rectangle, so it stays right under
    // a centred square symbol.
    painter.drawText(QRectF(rect.left(), bars.bottom(), rect.width(), textHeight), Qt::AlignHCenter | Qt::AlignTop,
                     line);
  }
  painter.restore();
}

}  // namespace qreport
