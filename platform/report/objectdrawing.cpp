#include "platform/report/objectdrawing.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <QTextLayout>

namespace qreport {

QString fontFamily(const QString& name) {
  static QHash<QString, QString> cache;
  auto it = cache.constFind(name);
  if (it != cache.constEnd()) return *it;
  QString family = name;
  if (name.isEmpty() || !QFontDatabase::hasFamily(name)) {
    static const QStringList serif = {"宋体",    "新宋体",   "仿宋",  "楷体",           "SimSun",
                                      "NSimSun", "FangSong", "KaiTi", "Times New Roman"};
    family = serif.contains(name, Qt::CaseInsensitive) ? QStringLiteral("Noto Serif CJK SC")
                                                       : QStringLiteral("Noto Sans CJK SC");
  }
  cache.insert(name, family);
  return family;
}

const QImage& measureDevice() {
  static const QImage img = [] {
    QImage i(1, 1, QImage::Format_RGB32);
    i.setDotsPerMeterX(qRound(kUnitsPerInch / 0.0254));
    i.setDotsPerMeterY(qRound(kUnitsPerInch / 0.0254));
    return i;
  }();
  return img;
}

QFont memoFont(const ReportObject& o, double deviceDpi, BoldFace bold) {
  QFont f(fontFamily(o.fontName));
  f.setPointSizeF(std::max(1.0, o.fontSize) * kUnitsPerInch / deviceDpi);
  f.setBold(o.bold);
  // The regular face asked for by its name, at a bold weight: the font engine emboldens it.
  if (o.bold && bold == BoldFace::Emboldened) f.setStyleName(QStringLiteral("Regular"));
  f.setItalic(o.italic);
  f.setUnderline(o.underline);
  f.setHintingPreference(QFont::PreferNoHinting);
  // Shaping may swap in glyph variants that no character maps to (the CJK fonts do so for
  // digits in a Latin run), and the PDF text layer has no text for those: "JH-0042" came out
  // of a PDF as "JH". Where a script needs no shaping, plain glyphs keep the text exact.
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

int memoTextFlags(const ReportObject& o) {
  int f = 0;
  switch (o.hAlign) {
    case HAlign::Left:
      f |= Qt::AlignLeft;
      break;
    case HAlign::Center:
      f |= Qt::AlignHCenter;
      break;
    case HAlign::Right:
      f |= Qt::AlignRight;
      break;
    case HAlign::Justify:
      f |= Qt::AlignJustify;
      break;
  }
  switch (o.vAlign) {
    case VAlign::Top:
      f |= Qt::AlignTop;
      break;
    case VAlign::Center:
      f |= Qt::AlignVCenter;
      break;
    case VAlign::Bottom:
      f |= Qt::AlignBottom;
      break;
  }
  if (o.wordWrap) f |= Qt::TextWordWrap;
  return f;
}

namespace {

// Lays a word-wrapped memo's text out into lines `width` wide; returns the height used.
double layoutWrapped(QTextLayout& layout, const ReportObject& o, const QString& text, double width,
                     const QPaintDevice* device) {
  QString t = text;
  t.remove(QLatin1Char('\r'));
  t.replace(QLatin1Char('\n'), QChar::LineSeparator);
  layout.setText(t);
  QTextOption option(Qt::Alignment(memoTextFlags(o) & Qt::AlignHorizontal_Mask));
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const double leading = std::max(0.0, QFontMetricsF(layout.font(), device).leading());
  double y = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    if (y > 0) y += leading;
    line.setLineWidth(std::max(1.0, width));
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout.endLayout();
  return y;
}

}  // namespace

double memoTextHeight(const ReportObject& o, const QString& text, double width, QPaintDevice* device, double deviceDpi,
                      BoldFace bold) {
  QTextLayout layout(QString(), memoFont(o, deviceDpi, bold), device);
  return layoutWrapped(layout, o, text, width, device);
}

namespace {

// A frame side as the rectangle a square-capped pen of the frame's width covers: filled, it
// looks as the stroke does, and a PDF holds it as one rectangle instead of a stroked outline.
QRectF frameSide(const QPointF& from, const QPointF& to, double width) {
  const double half = width / 2;
  return QRectF(QPointF(std::min(from.x(), to.x()) - half, std::min(from.y(), to.y()) - half),
                QPointF(std::max(from.x(), to.x()) + half, std::max(from.y(), to.y()) + half));
}

}  // namespace

void drawMemo(QPainter& p, const ReportObject& o, const QRectF& r, const QString& text, double deviceDpi,
              BoldFace bold) {
  p.save();
  if (o.fillColor.isValid()) p.fillRect(r, o.fillColor);
  p.setFont(memoFont(o, deviceDpi, bold));
  p.setPen(o.fontColor.isValid() ? o.fontColor : QColor(Qt::black));
  const QRectF box = r.adjusted(kMemoPadX, kMemoPadY, -kMemoPadX, -kMemoPadY);
  // Text stays inside the memo and its frame. A one-line text is cut at its box by drawText
  // itself when it does not fit; wrapped text only needs a clip when it runs past the box.
  const QRectF clip = r.adjusted(-o.frameWidth, -o.frameWidth, o.frameWidth, o.frameWidth);
  if (o.wordWrap) {
    QTextLayout layout(QString(), memoFont(o, deviceDpi, bold), p.device());
    const double h = layoutWrapped(layout, o, text, box.width(), p.device());
    double top = box.top();
    if (o.vAlign == VAlign::Center) top += (box.height() - h) / 2;
    if (o.vAlign == VAlign::Bottom) top += box.height() - h;
    const bool overflows = h > box.height() || layout.maximumWidth() > box.width();
    if (overflows) {
      p.save();
      p.setClipRect(clip);
    }
    layout.draw(&p, QPointF(box.left(), top));
    if (overflows) p.restore();
  } else {
    p.drawText(box, memoTextFlags(o), text);
  }
  const QLineF sides[] = {{r.topLeft(), r.bottomLeft()},
                          {r.topRight(), r.bottomRight()},
                          {r.topLeft(), r.topRight()},
                          {r.bottomLeft(), r.bottomRight()}};
  const int drawn[] = {FrameLeft, FrameRight, FrameTop, FrameBottom};
  QLineF lines[4];
  QRectF rects[4];
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    if (!(o.frame & drawn[i])) continue;
    lines[count] = sides[i];
    rects[count++] = frameSide(sides[i].p1(), sides[i].p2(), o.frameWidth);
  }
  if (count > 0 && o.frameWidth > 0) {
    // All sides in one fill: one change of the painter's state for the whole frame.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRects(rects, count);
  } else if (count > 0) {
    // A frame of no width is the device's thinnest line, which only a pen draws.
    p.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::SquareCap));
    p.drawLines(lines, count);
  }
  p.restore();
}

void drawLineObject(QPainter& p, const ReportObject& o, const QRectF& r) {
  p.save();
  p.setPen(QPen(Qt::black, o.frameWidth));
  p.drawLine(r.topLeft(), r.bottomRight());
  p.restore();
}

QImage pictureImage(const ReportObject& o, const QString& templateDir) {
  QImage img;
  if (!o.pictureData.isEmpty()) img.loadFromData(o.pictureData);
  if (img.isNull() && !o.pictureFile.isEmpty())
    img.load(QFileInfo(o.pictureFile).isAbsolute() ? o.pictureFile : templateDir + QLatin1Char('/') + o.pictureFile);
  return img;
}

void drawPicture(QPainter& p, const QImage& image, const QRectF& r) {
  const QSizeF s = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
  p.drawImage(QRectF(r.topLeft() + QPointF((r.width() - s.width()) / 2, (r.height() - s.height()) / 2), s), image);
}

}  // namespace qreport
