/*
 * Converts between QColor and decimal colour integers that hold red in the lowest byte, so 255
 * reads as pure red and 16711680 as pure blue.
 */
#include "platform/report/tcolor.h"

namespace qreport {

QColor colorFromTColor(const QString& text, const QColor& fallback) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  if (!ok || v < 0 || v > 0xFFFFFF) return fallback;
  return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString tcolorText(const QColor& color) {
  if (!color.isValid()) return QString::number(kTColorNone);
  return QString::number(color.red() | (color.green() << 8) | (color.blue() << 16));
}

}  // namespace qreport
