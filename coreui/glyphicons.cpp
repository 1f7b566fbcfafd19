/*
 * Paints icons with QPainter at run time, so there are no image files to load. glyphIcon asks
 * glyphPixmap for a picture in several sizes; glyphPixmap scales the painter, paints the coloured
 * tile and then calls drawGlyph for the white symbol on top. The symbol code works in fixed 64 x
 * 64 coordinates and leaves the pen and brush as its last step set them, so it has to be the last
 * thing painted. backgroundTile stands apart and makes a small pattern meant to be repeated. As
 * QPixmap is used, a QGuiApplication must exist first.
 */
#include "coreui/glyphicons.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Draws the symbol in white on a 64 x 64 canvas.
void drawGlyph(QPainter& p, Glyph g) {
  const QPen line(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QPen thin(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(line);
  // The caller has just painted the tile with a gradient brush; without this reset the outlined
  // shapes below would be filled with that gradient.
  p.setBrush(Qt::NoBrush);
  // Filling stays on for the rest of a case, so a case draws its hollow shapes first and calls
  // this before its solid ones.
  auto fill = [&] { p.setBrush(Qt::white); };
  // The head is two strokes of length 8 that start at the tip and open 35 degrees to either side
  // of the shaft. The helper line runs backwards, from tip to tail, so its angle already points
  // along the shaft. An arrow from (14, 24) to (50, 24) has a backward angle of 180, and its
  // strokes at 145 and 215 degrees end near (43.4, 19.4) and (43.4, 28.6).
  auto arrow = [&](QPointF from, QPointF to) {
    p.drawLine(from, to);
    QLineF l(to, from);
    QLineF a = l;
    a.setLength(8);
    a.setAngle(l.angle() + 35);
    p.drawLine(a);
    a.setAngle(l.angle() - 35);
    p.drawLine(a);
  };
  // A page with its top right corner cut off by 8 units. For the rectangle (16, 10, 32, 44) the
  // cut runs from (40, 10) to (48, 18). The path is closed and takes the current brush, so call
  // this before fill() to keep the page hollow.
  auto doc = [&](QRectF r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 8, r.top());
    path.lineTo(r.right(), r.top() + 8);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.drawPath(path);
  };
  // A carton: a rectangle with a line one third down, so a box 18 high at y = 32 gets its line at
  // y = 38.
  auto box = [&](QRectF r) {
    p.drawRect(r);
    p.drawLine(QPointF(r.left(), r.top() + r.height() / 3), QPointF(r.right(), r.top() + r.height() / 3));
  };
  // There is no default case: a glyph added to the enum without a case here would show an empty
  // tile.
  switch (g) {
    case Glyph::Cart:
      p.drawPolyline(QPolygonF(
          {QPointF(12, 16), QPointF(19, 16), QPointF(24, 38), QPointF(48, 38), QPointF(52, 22), QPointF(21, 22)}));
      fill();
      p.drawEllipse(QPointF(27, 47), 3, 3);
      p.drawEllipse(QPointF(45, 47), 3, 3);
      break;
    case Glyph::Return:
      // QPainter counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
      // Starting at -90 and spanning 180 gives the right half of the ellipse, from its bottom at y
      // = 46 to its top at y = 18, where the arrow and the short line carry on.
      p.drawArc(QRectF(18, 18, 30, 28), -90 * 16, 180 * 16);
      arrow(QPointF(34, 46), QPointF(16, 46));
      p.drawLine(QPointF(33, 18), QPointF(22, 18));
      break;
    case Glyph::Ledger:
      p.drawRoundedRect(QRectF(16, 12, 32, 40), 3, 3);
      p.setPen(thin);
      for (int y : {22, 30, 38}) p.drawLine(22, y, 42, y);
      break;
    case Glyph::Search:
      p.drawEllipse(QPointF(28, 28), 12, 12);
      p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(37, 37), QPointF(49, 49));
      break;
    case Glyph::Boxes:
      box(QRectF(12, 32, 18, 18));
      box(QRectF(34, 32, 18, 18));
      box(QRectF(23, 12, 18, 18));
      break;
    case Glyph::StockIn:
      p.drawPolyline(QPolygonF({QPointF(12, 34), QPointF(12, 50), QPointF(52, 50), QPointF(52, 34)}));
      arrow(QPointF(32, 12), QPointF(32, 42));
      break;
    case Glyph::Order:
      p.drawRoundedRect(QRectF(16, 14, 32, 38), 3, 3);
      fill();
      p.drawRect(QRectF(25, 10, 14, 7));
      p.setBrush(Qt::NoBrush);
      p.setPen(thin);
      p.drawPolyline(QPolygonF({QPointF(22, 30), QPointF(26, 34), QPointF(32, 26)}));
      p.drawLine(22, 43, 42, 43);
      break;
    // The braces give the path its own scope; without them the later case labels would jump past
    // its initialisation, which C++ does not allow.
    case Glyph::Sale: {
      QPainterPath tag;
      tag.moveTo(14, 30);
      tag.lineTo(30, 14);
      tag.lineTo(50, 14);
      tag.lineTo(50, 34);
      tag.lineTo(34, 50);
      tag.closeSubpath();
      p.drawPath(tag);
      fill();
      p.drawEllipse(QPointF(42, 22), 3, 3);
      break;
    }
    case Glyph::Truck:
      p.drawRect(QRectF(10, 20, 28, 22));
      p.drawPolyline(QPolygonF({QPointF(38, 26), QPointF(48, 26), QPointF(54, 34), QPointF(54, 42), QPointF(38, 42)}));
      fill();
      // The wheels have radius 4 and their centres 4 below the body's lower edge at y = 42, so
      // they just touch it.
      p.drawEllipse(QPointF(20, 46), 4, 4);
      p.drawEllipse(QPointF(46, 46), 4, 4);
      break;
    case Glyph::Exchange:
      arrow(QPointF(14, 24), QPointF(50, 24));
      arrow(QPointF(50, 40), QPointF(14, 40));
      break;
    case Glyph::Transfer:
      box(QRectF(10, 28, 16, 18));
      box(QRectF(38, 28, 16, 18));
      arrow(QPointF(18, 20), QPointF(46, 20));
      break;
    case Glyph::Split:
      box(QRectF(22, 10, 20, 18));
      arrow(QPointF(28, 30), QPointF(16, 48));
      arrow(QPointF(36, 30), QPointF(48, 48));
      break;
    case Glyph::Loss:
      p.drawPolygon(QPolygonF({QPointF(32, 12), QPointF(54, 50), QPointF(10, 50)}));
      p.drawLine(32, 26, 32, 38);
      fill();
      p.drawEllipse(QPointF(32, 44), 2, 2);
      break;
    case Glyph::Count:
      p.drawRoundedRect(QRectF(14, 12, 36, 40), 3, 3);
      p.setPen(thin);
      // For each row the tick starts at y, dips to y + 3 and rises to y - 3, with its line beside
      // it at y.
      for (int y : {22, 32, 42}) {
        p.drawPolyline(QPolygonF({QPointF(19, y), QPointF(22, y + 3), QPointF(27, y - 3)}));
        p.drawLine(31, y, 44, y);
      }
      break;
    case Glyph::Bell: {
      QPainterPath bell;
      bell.moveTo(16, 44);
      // The two curves mirror each other about x = 32 (control points 22 and 42, 18 and 46), so a
      // change to one needs the matching change to the other.
      bell.cubicTo(22, 38, 18, 16, 32, 16);
      bell.cubicTo(46, 16, 42, 38, 48, 44);
      bell.closeSubpath();
      p.drawPath(bell);
      fill();
      p.drawEllipse(QPointF(32, 49), 4, 4);
      break;
    }
    case Glyph::Coins:
      // Stacked from the bottom up at y = 36, 26 and 16. The ellipses are 12 high and 10 apart, so
      // neighbours overlap by 2.
      for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(16, 36 - i * 10, 32, 12));
      break;
    // Both cases share one banknote; the arrow above it, between y = 4 and 16, points down towards
    // the note for Receive and up, away from it, for Pay.
    case Glyph::Receive:
    case Glyph::Pay:
      p.drawRoundedRect(QRectF(10, 20, 44, 28), 4, 4);
      p.drawEllipse(QPointF(32, 34), 6, 6);
      if (g == Glyph::Receive)
        arrow(QPointF(32, 4), QPointF(32, 16));
      else
        arrow(QPointF(32, 16), QPointF(32, 4));
      break;
    case Glyph::Invoice:
      doc(QRectF(16, 10, 32, 44));
      p.setPen(thin);
      p.drawLine(22, 24, 40, 24);
      p.drawLine(22, 32, 40, 32);
      p.drawLine(22, 40, 32, 40);
      break;
    case Glyph::Chart:
      p.drawPolyline(QPolygonF({QPointF(12, 12), QPointF(12, 52), QPointF(52, 52)}));
      fill();
      p.drawRect(QRectF(18, 36, 7, 12));
      p.drawRect(QRectF(29, 26, 7, 22));
      p.drawRect(QRectF(40, 18, 7, 30));
      break;
    case Glyph::Pie:
      p.drawEllipse(QPointF(32, 32), 20, 20);
      fill();
      // Starts at twelve o'clock; the negative span turns clockwise, here by 100 degrees, to make
      // a solid slice inside the outlined circle.
      p.drawPie(QRectF(12, 12, 40, 40), 90 * 16, -100 * 16);
      break;
    case Glyph::Rank:
      fill();
      p.drawRect(QRectF(12, 34, 12, 16));
      p.drawRect(QRectF(26, 22, 12, 28));
      p.drawRect(QRectF(40, 40, 12, 10));
      break;
    case Glyph::Person:
      p.drawEllipse(QPointF(32, 22), 9, 9);
      // The upper half of an ellipse whose centre is at y = 50. Its rectangle reaches below the
      // canvas, but the lower half is not drawn.
      p.drawArc(QRectF(14, 34, 36, 32), 0, 180 * 16);
      break;
    case Glyph::People:
      p.drawEllipse(QPointF(24, 24), 7, 7);
      p.drawArc(QRectF(10, 36, 28, 26), 0, 180 * 16);
      p.drawEllipse(QPointF(42, 22), 6, 6);
      p.drawArc(QRectF(32, 32, 22, 22), 0, 180 * 16);
      break;
    case Glyph::Factory:
      // drawPolyline does not close a shape, so the first point (10, 52) is repeated at the end.
      p.drawPolyline(QPolygonF({QPointF(10, 52), QPointF(10, 30), QPointF(22, 38), QPointF(22, 30), QPointF(34, 38),
                                QPointF(34, 16), QPointF(42, 16), QPointF(42, 52), QPointF(10, 52)}));
      p.drawLine(42, 52, 54, 52);
      break;
    case Glyph::Contract:
      doc(QRectF(12, 10, 30, 42));
      p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(36, 46), QPointF(52, 24));
      break;
    case Glyph::Wrench:
      p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(20, 46), QPointF(38, 28));
      // Back to the normal pen, or the jaw would get the handle's width of 7. The jaw's arc runs
      // from -60 to 210 degrees and leaves a gap of 90 degrees below, where the handle enters.
      p.setPen(line);
      p.drawArc(QRectF(32, 12, 20, 20), -60 * 16, 270 * 16);
      break;
    case Glyph::Gift:
      p.drawRect(QRectF(14, 28, 36, 24));
      p.drawRect(QRectF(12, 20, 40, 8));
      p.drawLine(32, 20, 32, 52);
      // The loops of the bow meet at x = 32. Each spans 270 degrees and leaves open the lower
      // quarter that faces the ribbon, hence the different start angles.
      p.drawArc(QRectF(20, 10, 12, 12), 0, 270 * 16);
      p.drawArc(QRectF(32, 10, 12, 12), -90 * 16, 270 * 16);
      break;
    case Glyph::Calendar:
      p.drawRoundedRect(QRectF(12, 16, 40, 36), 4, 4);
      p.drawLine(12, 26, 52, 26);
      p.drawLine(22, 10, 22, 20);
      p.drawLine(42, 10, 42, 20);
      fill();
      p.drawRect(QRectF(20, 32, 6, 6));
      break;
    case Glyph::Gear:
      // Eight teeth, 45 degrees apart, reach from radius 14 to 20, just outside the circle of
      // radius 13. Save and restore keep the turns from adding up and bring back canvas
      // coordinates for the circles drawn after the loop.
      for (int a = 0; a < 8; ++a) {
        p.save();
        p.translate(32, 32);
        p.rotate(a * 45);
        p.drawLine(0, -14, 0, -20);
        p.restore();
      }
      p.drawEllipse(QPointF(32, 32), 13, 13);
      p.drawEllipse(QPointF(32, 32), 5, 5);
      break;
    case Glyph::Key:
      p.drawEllipse(QPointF(22, 32), 9, 9);
      p.drawLine(31, 32, 52, 32);
      p.drawLine(46, 32, 46, 40);
      p.drawLine(40, 32, 40, 38);
      break;
    case Glyph::Card:
      p.drawRoundedRect(QRectF(10, 16, 44, 32), 4, 4);
      p.drawEllipse(QPointF(23, 30), 5, 5);
      p.setPen(thin);
      p.drawLine(32, 28, 46, 28);
      p.drawLine(32, 36, 44, 36);
      break;
    case Glyph::Palette:
      p.drawEllipse(QRectF(10, 12, 44, 40));
      fill();
      for (QPointF c : {QPointF(22, 26), QPointF(32, 20), QPointF(42, 26), QPointF(40, 38)}) p.drawEllipse(c, 3, 3);
      break;
    case Glyph::Note:
      doc(QRectF(14, 10, 36, 44));
      p.setPen(thin);
      for (int y : {22, 30, 38, 46}) p.drawLine(20, y, 44, y);
      break;
    case Glyph::Switch:
      p.drawEllipse(QPointF(20, 22), 6, 6);
      p.drawArc(QRectF(8, 32, 24, 22), 0, 180 * 16);
      arrow(QPointF(36, 24), QPointF(54, 24));
      arrow(QPointF(54, 40), QPointF(36, 40));
      break;
    case Glyph::Help: {
      p.drawEllipse(QPointF(32, 32), 20, 20);
      QPainterPath q;
      q.moveTo(25, 26);
      q.cubicTo(25, 16, 40, 16, 40, 25);
      q.cubicTo(40, 31, 32, 31, 32, 38);
      // The curve is drawn before fill(), because drawPath would otherwise fill the area inside
      // the open hook.
      p.drawPath(q);
      fill();
      p.drawEllipse(QPointF(32, 45), 2, 2);
      break;
    }
    case Glyph::Exit:
      // From 120 degrees the arc spans 300 and ends at 60, so the gap lies at the top, centred on
      // the upright stroke at x = 32.
      p.drawArc(QRectF(14, 14, 36, 36), 120 * 16, 300 * 16);
      p.drawLine(32, 10, 32, 30);
      break;
    case Glyph::Tools:
      p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(16, 48), QPointF(46, 18));
      p.drawLine(QPointF(18, 18), QPointF(46, 46));
      break;
    case Glyph::Database:
      // The whole ellipse is the lid; the two arcs below draw just the lower halves. The sides run
      // from y = 16 to 48, the centres of the first and last ellipse, so the outline joins up.
      p.drawEllipse(QRectF(14, 10, 36, 12));
      p.drawLine(14, 16, 14, 48);
      p.drawLine(50, 16, 50, 48);
      p.drawArc(QRectF(14, 26, 36, 12), 180 * 16, 180 * 16);
      p.drawArc(QRectF(14, 42, 36, 12), 180 * 16, 180 * 16);
      break;
    case Glyph::Warehouse:
      p.drawPolyline(QPolygonF({QPointF(10, 52), QPointF(10, 26), QPointF(32, 12), QPointF(54, 26), QPointF(54, 52)}));
      p.drawRect(QRectF(22, 34, 20, 18));
      p.setPen(thin);
      p.drawLine(22, 40, 42, 40);
      p.drawLine(22, 46, 42, 46);
      break;
    case Glyph::Bank:
      p.drawPolygon(QPolygonF({QPointF(10, 24), QPointF(32, 12), QPointF(54, 24)}));
      for (int x : {16, 26, 38, 48}) p.drawLine(x, 28, x, 46);
      p.drawLine(10, 50, 54, 50);
      break;
    case Glyph::Building:
      p.drawRect(QRectF(16, 12, 32, 40));
      fill();
      // The windows are 6 wide at x = 22 and 36, which leaves 6 units to the wall on both sides.
      for (int y : {18, 28, 38})
        for (int x : {22, 36}) p.drawRect(QRectF(x, y, 6, 5));
      break;
    case Glyph::Report:
      doc(QRectF(14, 10, 36, 44));
      fill();
      p.drawRect(QRectF(20, 36, 5, 10));
      p.drawRect(QRectF(29, 28, 5, 18));
      p.drawRect(QRectF(38, 32, 5, 14));
      break;
    case Glyph::Lend:
      box(QRectF(10, 14, 20, 18));
      arrow(QPointF(22, 40), QPointF(52, 40));
      p.drawEllipse(QPointF(46, 22), 6, 6);
      break;
    case Glyph::Quote:
      doc(QRectF(12, 10, 32, 44));
      // Without a brush the circle is hollow, so the page's edge shows through where the two
      // overlap.
      p.drawEllipse(QPointF(42, 40), 10, 10);
      p.setPen(thin);
      p.drawLine(38, 40, 46, 40);
      p.drawLine(42, 36, 42, 44);
      break;
    case Glyph::Cashier:
      p.drawRect(QRectF(12, 30, 40, 20));
      p.drawRect(QRectF(18, 14, 28, 14));
      p.setPen(thin);
      p.drawLine(22, 21, 42, 21);
      p.drawLine(20, 40, 44, 40);
      break;
  }
}

}  // namespace

// The size must be positive, since a null pixmap cannot be painted on.
QPixmap glyphPixmap(Glyph glyph, const QColor& tile, int size) {
  QPixmap pm(size, size);
  // A new pixmap has undefined contents; clearing it also keeps the area outside the rounded
  // corners see-through.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // From here on coordinates are canvas units, whatever the pixel size: at size 32 the factor is
  // 0.5, and a pen of width 4 comes out 2 pixels wide.
  p.scale(size / 64.0, size / 64.0);
  QLinearGradient g(0, 0, 0, 64);
  g.setColorAt(0, tile.lighter(118));
  g.setColorAt(1, tile.darker(112));
  // The tile gets no outline; drawGlyph sets its own pen afterwards.
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
  drawGlyph(p, glyph);
  return pm;
}

QIcon glyphIcon(Glyph glyph, const QColor& tile) {
  QIcon icon;
  // With several drawn sizes Qt can choose one near the size it needs, which keeps thin strokes
  // clearer than shrinking one large picture.
  for (int size : {24, 32, 48, 64, 96}) icon.addPixmap(glyphPixmap(glyph, tile, size));
  return icon;
}

// The diagonals lie where x + y is 31, 63 and 95, so they are 32 apart and run on into the
// neighbouring copies without a break. Changing the size or one line would break the pattern at
// the seams.
QPixmap backgroundTile() {
  QPixmap pm(64, 64);
  pm.fill(QColor(0xee, 0xf3, 0xf9));
  QPainter p(&pm);
  p.setPen(QColor(0xe3, 0xeb, 0xf5));
  p.drawLine(0, 63, 63, 0);
  p.drawLine(0, 31, 31, 0);
  p.drawLine(32, 63, 63, 32);
  return pm;
}
