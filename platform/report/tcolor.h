#pragma once
#include <QColor>
#include <QString>

namespace qreport {

// Colours in layout files are Delphi TColor integers written in decimal: 0x00BBGGRR. Negative
// values name system colours and values above 0xFFFFFF (clNone, clDefault) name none; both
// read as `fallback`, the object's default.
QColor colorFromTColor(const QString& text, const QColor& fallback);
QString tcolorText(const QColor& color);

// The TColor of "no colour", written for a fill that is none.
inline constexpr int kTColorNone = 0x1FFFFFFF;

}  // namespace qreport
