#include "platform/report/designer/objectpainter.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QImage>

namespace qreport {

namespace {

// The same insets the printed memo keeps between its frame and its text.
constexpr double kPadX = 2;
constexpr double kPadY = 1;

int memoFlags(const ReportObject& o) {
  int f = 0;
  switch (o.hAlign) {
    case HAlign::Left: f |= Qt::AlignLeft; break;
    case HAlign::Center: f |= Qt::AlignHCenter; break;
    case HAlign::Right: f |= Qt::AlignRight; break;
    case HAlign::Justify: f |= Qt::AlignJustify; break;
  }
  switch (o.vAlign) {
    case VAlign::Top: f |= Qt::AlignTop; break;
    case VAlign::Center: f |= Qt::AlignVCenter; break;
    case VAlign::Bottom: f |= Qt::AlignBottom; break;
  }
  if (o.wordWrap) f |= Qt::TextWordWrap;
  return f;
}

void paintMemo(QPainter& p, const ReportObject& o, const QRectF& r, double deviceDpi) {
  p.save();
  p.setClipRect(r.adjusted(-o.frameWidth, -o.frameWidth, o.frameWidth, o.frameWidth));
  QFont font(designFontFamily(o.fontName));
  font.setPointSizeF(std::max(1.0, o.fontSize) * kUnitsPerInch / deviceDpi);
  font.setBold(o.bold);
  font.setItalic(o.italic);
  font.setUnderline(o.underline);
  p.setFont(font);
  if (o.fillColor.isValid()) p.fillRect(r, o.fillColor);
  p.setPen(o.fontColor.isValid() ? o.fontColor : QColor(Qt::black));
  p.drawText(r.adjusted(kPadX, kPadY, -kPadX, -kPadY), memoFlags(o), o.text);
  if (o.frame == 0) {
    // An unframed memo still shows where it lies.
    p.setPen(QPen(QColor(150, 150, 150), 0, Qt::DotLine));
    p.drawRect(r);
  } else {
    p.setPen(QPen(Qt::black, o.frameWidth, Qt::SolidLine, Qt::SquareCap));
    if (o.frame & FrameLeft) p.drawLine(r.topLeft(), r.bottomLeft());
    if (o.frame & FrameRight) p.drawLine(r.topRight(), r.bottomRight());
    if (o.frame & FrameTop) p.drawLine(r.topLeft(), r.topRight());
    if (o.frame & FrameBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
  }
  p.restore();
}

void paintPicture(QPainter& p, const ReportObject& o, const QRectF& r, double deviceDpi, const QString& dir) {
  QImage img;
  if (!o.pictureData.isEmpty()) img.loadFromData(o.pictureData);
  if (img.isNull() && !o.pictureFile.isEmpty())
    img.load(QFileInfo(o.pictureFile).isAbsolute() ? o.pictureFile : dir + QLatin1Char('/') + o.pictureFile);
  p.save();
  if (img.isNull()) {
    p.setPen(QPen(QColor(120, 120, 120), 0, Qt::DashLine));
    p.setBrush(QColor(240, 240, 240));
    p.drawRect(r);
    QFont font(designFontFamily({}));
    font.setPointSizeF(9 * kUnitsPerInch / deviceDpi);
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
               o.pictureFile.isEmpty() ? QStringLiteral("图片") : QFileInfo(o.pictureFile).fileName());
  } else {
    const QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(r.topLeft() + QPointF((r.width() - s.width()) / 2, (r.height() - s.height()) / 2), s), img);
  }
  p.restore();
}

}  // namespace

QString designFontFamily(const QString& name) {
  static QHash<QString, QString> cache;
  const auto it = cache.constFind(name);
  if (it != cache.constEnd()) return *it;
  QString family = name;
  if (name.isEmpty() || !QFontDatabase::hasFamily(name)) {
    static const QStringList serif = {"宋体", "新宋体", "仿宋", "楷体", "SimSun", "NSimSun", "FangSong", "KaiTi",
                                      "Times New Roman"};
    family = serif.contains(name, Qt::CaseInsensitive) ? QStringLiteral("Noto Serif CJK SC")
                                                       : QStringLiteral("Noto Sans CJK SC");
  }
  cache.insert(name, family);
  return family;
}

void paintDesignObject(QPainter& p, const ReportObject& o, const QRectF& r, double deviceDpi,
                       const QString& templateDir, const BarcodePainter& barcodes) {
  switch (o.kind) {
    case ObjectKind::Memo:
      paintMemo(p, o, r, deviceDpi);
      break;
    case ObjectKind::Line:
      p.save();
      p.setPen(QPen(Qt::black, o.frameWidth));
      p.drawLine(r.topLeft(), r.bottomRight());
      p.restore();
      break;
    case ObjectKind::Picture:
      paintPicture(p, o, r, deviceDpi, templateDir);
      break;
    case ObjectKind::Barcode: {
      if (barcodes) {
        barcodes(p, r, o.barcodeType, o.text);
        break;
      }
      QFont font(designFontFamily({}));
      font.setPointSizeF(9 * kUnitsPerInch / deviceDpi);
      drawBarcode(p, r, o.barcodeType, o.text, o.showText, font, o.fontColor.isValid() ? o.fontColor : QColor(Qt::black));
      break;
    }
  }
}

}  // namespace qreport
