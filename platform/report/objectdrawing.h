#pragma once
// Drawing of one template object, shared by the printed page and the designer, so both show a
// memo, line or picture alike. The painter is in layout units; `deviceDpi` is the logical dpi
// of its device, which sets the font size so that text keeps the size it prints at.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "platform/report/reporttemplate.h"

namespace qreport {

// Units between a memo's frame and its text.
constexpr double kMemoPadX = 2;
constexpr double kMemoPadY = 1;

// The family a font is drawn in: the named one when this system has it, else Noto CJK (serif
// for the Song, Fang Song and Kai families, sans for the rest).
QString fontFamily(const QString& name);
// A device of 96 dpi, so text measured on it comes out in layout units.
const QImage& measureDevice();
// How a memo's bold text is drawn: in its family's bold face, or in its regular face
// emboldened. A PDF embeds each face it draws with, and the font work of a short print (a
// receipt) is mostly that of its faces, so a roll draws its bold as a receipt printer's own
// bold is drawn: emboldened, one face fewer.
enum class BoldFace { Own, Emboldened };
QFont memoFont(const ReportObject& o, double deviceDpi, BoldFace bold = BoldFace::Own);
// Qt alignment and wrap flags of a memo.
int memoTextFlags(const ReportObject& o);

// The height of a memo's text laid into `width` units as drawMemo lays it: a word-wrapped
// memo breaks at word boundaries, and anywhere inside a word too long for a line, so no text
// is cut at the cell's edge. `device` sets the font metrics (96 dpi measures in layout units).
double memoTextHeight(const ReportObject& o, const QString& text, double width, QPaintDevice* device, double deviceDpi,
                      BoldFace bold = BoldFace::Own);

// Fill, text and frame of a memo showing `text`.
void drawMemo(QPainter& p, const ReportObject& o, const QRectF& r, const QString& text, double deviceDpi,
              BoldFace bold = BoldFace::Own);
void drawLineObject(QPainter& p, const ReportObject& o, const QRectF& r);
// The picture's image, from its data or its file (relative to the template's folder); null
// when there is none.
QImage pictureImage(const ReportObject& o, const QString& templateDir);
// The image scaled into the rectangle, keeping its aspect, centred.
void drawPicture(QPainter& p, const QImage& image, const QRectF& r);

}  // namespace qreport
