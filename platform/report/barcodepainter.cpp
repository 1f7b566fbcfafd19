#include "platform/report/barcodepainter.h"

namespace qreport {

void drawBarcodePlaceholder(QPainter& painter, const QRectF& rect, const QString& type, const QString& data) {
  painter.save();
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect);
  painter.drawText(rect, Qt::AlignCenter | Qt::TextWordWrap, data);
  painter.restore();
}

}  // namespace qreport
