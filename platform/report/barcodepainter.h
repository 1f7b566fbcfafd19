#pragma once
#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>

namespace qreport {

// Draws one barcode object into its rectangle (painter units are the layout's units). The
// engine's own drawing is a framed box with the text; a symbology library plugs in here.
using BarcodePainter =
    std::function<void(QPainter& painter, const QRectF& rect, const QString& type, const QString& data)>;

void drawBarcodePlaceholder(QPainter& painter, const QRectF& rect, const QString& type, const QString& data);

}  // namespace qreport
