#pragma once
#include <QPainter>
#include <QRectF>
#include <QString>

#include "platform/report/barcodepainter.h"
#include "platform/report/reporttemplate.h"

namespace qreport {

// Draws one object of a template as the designer shows it: the memo's text as typed (its
// brackets unexpanded) in its font, alignment and frame, a line, a picture or a barcode
// (through `barcodes` when given, else the engine's symbols). The
// painter is in layout units; `deviceDpi` is the logical dpi of its device, which sets the
// font size so that text keeps the size it prints at.
void paintDesignObject(QPainter& painter, const ReportObject& object, const QRectF& rect, double deviceDpi,
                       const QString& templateDir, const BarcodePainter& barcodes);

// The family a memo's font is drawn in: the named one when this system has it, else Noto
// CJK (serif for the Song, Fang Song and Kai families, sans for the rest).
QString designFontFamily(const QString& name);

}  // namespace qreport
