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

}  // namespace qreport
