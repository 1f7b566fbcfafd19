#pragma once
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/report/xmlnode.h"

namespace qreport {

// Units. Positions and sizes of bands and objects are in the layout's screen units, 96 to the
// inch (one unit = 25.4 / 96 mm, about 0.265 mm); paper sizes and margins are in millimetres;
// font sizes are in points.
constexpr double kUnitsPerInch = 96.0;
constexpr double kUnitsPerMm = kUnitsPerInch / 25.4;

enum class ObjectKind { Memo, Line, Picture, Barcode };
enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };
// How a memo whose whole text is one field or aggregate shows its value: as it is, as a number
// through a printf-like format ("%2.2f", "%2.0f", "%2.2n"), or as a date ("yyyy-mm-dd").
enum class DisplayKind { Text, Numeric, DateTime };
// Frame sides, as the bits of Frame.Typ.
enum FrameSide { FrameLeft = 1, FrameRight = 2, FrameTop = 4, FrameBottom = 8, FrameAll = 15 };

struct ReportObject {
  ObjectKind kind = ObjectKind::Memo;
  QString name;
  double left = 0, top = 0, width = 0, height = 0;  // units, relative to the band
  // Memo
  QString text;
  QString fontName = QStringLiteral("Noto Sans CJK SC");
  double fontSize = 10;  // points
  bool bold = false, italic = false, underline = false;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  int frame = 0;          // FrameSide bits
  double frameWidth = 1;  // units; also the pen of a line
  bool wordWrap = true;
  bool stretch = false;          // grows with its text (StretchMode other than smDontStretch)
  QColor fontColor = Qt::black;  // also the human-readable line of a barcode
  QColor fillColor;              // invalid: no fill
  DisplayKind displayKind = DisplayKind::Text;
  QString displayFormat;
  bool hideZeros = false;  // a value that prints as zero prints as nothing
  // Line: horizontal when height is 0, vertical when width is 0, else diagonal.
  // Picture: a file beside the template or base64 image data.
  QString pictureFile;
  QByteArray pictureData;
  // Barcode: the symbology (EAN-13, EAN-8, Code 128, Code 39, QR) and the text it encodes.
  QString barcodeType;
  bool showText = true;  // the human-readable line under the bars
  // False: shown on the screen only (preview, designer), never printed nor exported; a guide
  // such as the boxes and captions of a pre-printed form the fields are printed onto.
  bool printable = true;

  QVector<QPair<QString, QString>> extraAttrs;  // attributes this engine does not read
  QVector<XmlNode> extraChildren;
  XmlOrigin origin;  // as read from the file; empty for a new object
};

enum class BandKind { ReportTitle, PageHeader, Header, MasterData, Footer, PageFooter, ReportSummary };

struct Band {
  BandKind kind = BandKind::MasterData;
  QString name;
  double top = 0, height = 0;  // units; top is the band's place in the designer only
  QString dataset;             // master data: the dataset it repeats over
  bool stretched = false;      // grows to hold its stretching memos
  QVector<ReportObject> objects;

  QVector<QPair<QString, QString>> extraAttrs;
  QVector<XmlNode> extraChildren;
  XmlOrigin origin;
};

struct ReportPage {
  QString name = QStringLiteral("Page1");
  double paperWidth = 210, paperHeight = 297;  // mm, as in portrait
  bool landscape = false;
  double leftMargin = 10, rightMargin = 10, topMargin = 10, bottomMargin = 10;  // mm
  // A roll (till receipts): one sheet as long as its content, never broken into pages.
  bool endlessHeight = false;
  QVector<Band> bands;

  // The sheet as printed, in mm (landscape swaps the sides).
  double sheetWidth() const { return landscape ? paperHeight : paperWidth; }
  double sheetHeight() const { return landscape ? paperWidth : paperHeight; }

  QVector<QPair<QString, QString>> extraAttrs;
  QVector<XmlNode> extraChildren;
  XmlOrigin origin;
};

struct ReportVariable {
  QString name;
  QString value;  // plain text, never evaluated
};

struct ReportTemplate {
  QVector<ReportVariable> variables;
  QStringList datasets;
  QVector<ReportPage> pages;

  QVector<QPair<QString, QString>> extraAttrs;
  QVector<XmlNode> extraChildren;
  // The root element as read: its children's order, and the dataset and variable items with
  // attributes of their own, are written back from it.
  XmlNode origin;

  // Both throw ReportError naming the file.
  static ReportTemplate load(const QString& path);
  void save(const QString& path) const;  // atomic: a temporary file renamed over the old one

  static ReportTemplate fromXml(const QByteArray& xml, const QString& source = QStringLiteral("(内存)"));
  QByteArray toXml() const;
};

}  // namespace qreport
