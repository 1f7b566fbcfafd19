#pragma once
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <functional>

namespace qreport {

// Draws one barcode object into its rectangle (painter units are the layout's units). A
// report without a painter of its own draws real symbols through drawBarcode.
using BarcodePainter =
    std::function<void(QPainter& painter, const QRectF& rect, const QString& type, const QString& data)>;

// A framed box with the data in it.
void drawBarcodePlaceholder(QPainter& painter, const QRectF& rect, const QString& type, const QString& data);

// Draws the symbol of `data` scaled into `rect`: bars stretched to the rectangle, a QR symbol
// kept square and centred, and with `showText` the human-readable line under it in `font`
// (a font sized for the painter's device, as memos use). `type` is bcCodeEAN13, bcCodeEAN8,
// bcCode128, bcCode39 or bcCodeQR; any other draws Code 128. EAN-13 takes 12 digits (the
// check digit is added) or 13, EAN-8 7 or 8. Data that cannot be encoded draws a framed box
// with the data and the reason; nothing is thrown. Empty data draws nothing.
void drawBarcode(QPainter& painter, const QRectF& rect, const QString& type, const QString& data, bool showText,
                 const QFont& font, const QColor& textColor = Qt::black);

}  // namespace qreport
