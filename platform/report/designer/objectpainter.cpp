#include "platform/report/designer/objectpainter.h"

#include <QFileInfo>

#include "platform/report/objectdrawing.h"
#include "platform/report/textexpand.h"

namespace qreport {

namespace {

void paintMemo(QPainter& p, const ReportObject& o, const QRectF& r, double deviceDpi) {
  if (o.wordWrap && isSingleBracket(o.text)) {
    // A memo of one field or total shows its bracket on one line: its name is usually far
    // longer than the value it prints, and wrapped it would hide the cell.
    ReportObject oneLine = o;
    oneLine.wordWrap = false;
    drawMemo(p, oneLine, r, o.text, deviceDpi);
  } else {
    drawMemo(p, o, r, o.text, deviceDpi);
  }
  if (o.frame == 0) {
    // An unframed memo still shows where it lies.
    p.save();
    p.setPen(QPen(QColor(150, 150, 150), 0, Qt::DotLine));
    p.drawRect(r);
    p.restore();
  }
}

QFont captionFont(double deviceDpi) {
  QFont font(fontFamily({}));
  font.setPointSizeF(9 * kUnitsPerInch / deviceDpi);
  return font;
}

void paintPicture(QPainter& p, const ReportObject& o, const QRectF& r, double deviceDpi, const QString& dir) {
  const QImage img = pictureImage(o, dir);
  if (!img.isNull()) {
    drawPicture(p, img, r);
    return;
  }
  // Without its image a picture shows as a box with its file name.
  p.save();
  p.setPen(QPen(QColor(120, 120, 120), 0, Qt::DashLine));
  p.setBrush(QColor(240, 240, 240));
  p.drawRect(r);
  p.setFont(captionFont(deviceDpi));
  p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
             o.pictureFile.isEmpty() ? QStringLiteral("图片") : QFileInfo(o.pictureFile).fileName());
  p.restore();
}

}  // namespace

void paintDesignObject(QPainter& p, const ReportObject& o, const QRectF& r, double deviceDpi,
                       const QString& templateDir, const BarcodePainter& barcodes) {
  switch (o.kind) {
    case ObjectKind::Memo:
      paintMemo(p, o, r, deviceDpi);
      break;
    case ObjectKind::Line:
      drawLineObject(p, o, r);
      break;
    case ObjectKind::Picture:
      paintPicture(p, o, r, deviceDpi, templateDir);
      break;
    case ObjectKind::Barcode:
      if (barcodes)
        barcodes(p, r, o.barcodeType, o.text);
      else
        drawBarcode(p, r, o.barcodeType, o.text, o.showText, captionFont(deviceDpi),
                    o.fontColor.isValid() ? o.fontColor : QColor(Qt::black));
      break;
  }
}

}  // namespace qreport
