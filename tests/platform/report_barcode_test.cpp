#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/report/barcodepainter.h"
#include "platform/report/report.h"
#include "platform/report/reporttemplate.h"

namespace {

// Reads an EAN-13 from one scan line: the run widths between the outer guard bars, in modules,
// decoded by their left/right patterns and the parity of the left half. Empty when the line
// holds no valid symbol.
QString decodeEan13(const QImage& img, int y) {
  QVector<int> runs;
  int first = -1, last = -1;
  for (int x = 0; x < img.width(); ++x)
    if (qGray(img.pixel(x, y)) < 128) {
      if (first < 0) first = x;
      last = x;
    }
  if (first < 0) return {};
  bool dark = true;
  int len = 0;
  for (int x = first; x <= last; ++x) {
    if ((qGray(img.pixel(x, y)) < 128) == dark) {
      ++len;
    } else {
      runs.append(len);
      dark = !dark;
      len = 1;
    }
  }
  runs.append(len);
  if (runs.size() != 59) return {};
  const double module = (last - first + 1) / 95.0;
  auto widths = [&](int at) {
    QString w;
    for (int i = 0; i < 4; ++i) w += QString::number(qRound(runs[at + i] / module));
    return w;
  };
  const QStringList lCodes = {"3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};
  const QStringList parities = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
  QString digits, parity;
  for (int d = 0; d < 6; ++d) {
    const QString w = widths(3 + 4 * d);
    QString reversed = w;
    std::reverse(reversed.begin(), reversed.end());
    if (lCodes.contains(w)) {
      digits += QString::number(lCodes.indexOf(w));
      parity += 'L';
    } else if (lCodes.contains(reversed)) {
      digits += QString::number(lCodes.indexOf(reversed));
      parity += 'G';
    } else {
      return {};
    }
  }
  for (int d = 0; d < 6; ++d) {
    const int i = lCodes.indexOf(widths(32 + 4 * d));
    if (i < 0) return {};
    digits += QString::number(i);
  }
  const int lead = parities.indexOf(parity);
  return lead < 0 ? QString() : QString::number(lead) + digits;
}

const char* kLabelTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="6.0">
  <Variables><item Name="code" Value=""/></Variables>
  <TfrxReportPage Name="Page1" PaperWidth="100" PaperHeight="60" LeftMargin="5" RightMargin="5" TopMargin="5" BottomMargin="5">
    <TfrxReportTitle Name="T" Top="0" Height="150">
      <TfrxBarCodeView Name="Code" Left="20" Top="10" Width="300" Height="120" BarType="%1" ShowText="True"
          Font.Name="Arial" Font.Size="10" Text="[code]"/>
    </TfrxReportTitle>
  </TfrxReportPage>
</TfrxReport>
)";

class ReportBarcodeTest : public ::testing::Test {
 protected:
  // Exports the label with `data` in the barcode and returns the page's text; the page drawn at
  // 300 dpi is left in `page`.
  QString exportLabel(const QString& barType, const QString& data) {
    qreport::Report report;
    report.setTemplate(qreport::ReportTemplate::fromXml(QString::fromLatin1(kLabelTemplate).arg(barType).toUtf8()));
    report.setVariable("code", data);
    const QString pdf = dir.filePath("label.pdf");
    report.exportPdf(pdf);
    QProcess p;
    p.start("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", pdf, dir.filePath("label")});
    EXPECT_TRUE(p.waitForFinished(60000));
    page = QImage(dir.filePath("label.png"));
    if (qEnvironmentVariableIsSet("QUARROW_REPORT_KEEP")) page.save(qEnvironmentVariable("QUARROW_REPORT_KEEP"));
    p.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(60000));
    // NFKC folds the CJK radicals that share glyphs with the characters back to them.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  }

  // A scan line through the bars: the object's top plus a third of its height, at 300 dpi.
  static int barsLine() { return qRound((5 / 25.4 + (10 + 40) / 96.0) * 300); }

  QTemporaryDir dir;
  QImage page;
};

TEST_F(ReportBarcodeTest, Ean13ScansAsItsDigitsWithTheCheckDigitAdded) {
  struct Case {
    const char* data;
    const char* scanned;
  } cases[] = {
      {"690123456789", "6901234567892"},   // check digit computed
      {"6901234567892", "6901234567892"},  // given and right
      {"4006381333931", "4006381333931"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    const QString text = exportLabel("bcCodeEAN13", c.data);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(decodeEan13(page, barsLine()), c.scanned);
    EXPECT_TRUE(text.contains(c.scanned)) << text.toStdString();  // the human-readable line
  }
}

TEST_F(ReportBarcodeTest, DataThatCannotBeEncodedPrintsAFramedBoxWithTheReason) {
  struct Case {
    const char* type;
    const char* data;
    const char* reason;  // part of the message
  } cases[] = {
      {"bcCodeEAN13", "69012345678A", "nvalid"},                  // a letter
      {"bcCodeEAN13", "6901234567891", "heck"},                   // wrong check digit
      {"bcCodeEAN13", "1234567", "EAN-13 需要 12 或 13 位数字"},  // an EAN-8's length
      {"bcCodeEAN8", "123456789012", "EAN-8 需要 7 或 8 位数字"},
      {"bcCode128", "货号一", "nvalid"},  // not Latin-1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.data);
    QString text;
    ASSERT_NO_THROW(text = exportLabel(c.type, QString::fromUtf8(c.data)));
    const QString flat = text.simplified();
    EXPECT_TRUE(flat.contains(QString::fromUtf8(c.data))) << flat.toStdString();
    EXPECT_TRUE(flat.contains(QString::fromUtf8(c.reason))) << flat.toStdString();
    EXPECT_TRUE(decodeEan13(page, barsLine()).isEmpty());
  }
}

// Draws into a white image at one pixel a unit and returns the box holding every dark pixel.
QRect darkBox(const QString& type, const QString& data, const QRectF& rect, bool showText, QImage* out = nullptr) {
  QImage img(500, 300, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    qreport::drawBarcode(p, rect, type, data, showText, QFont("Arial", 8));
  }
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
  if (out) *out = img;
  return box;
}

TEST(ReportBarcodeDrawing, QrStaysSquareAndCentredWhileBarsFillTheirRectangle) {
  const QRectF wide(50, 20, 400, 200);
  for (const QString& data :
       {QStringLiteral("https://example.com/p/12345"), QStringLiteral("商品编号 一二三 JH-0042")}) {
    SCOPED_TRACE(data.toStdString());
    const QRect qr = darkBox("bcCodeQR", data, wide, false);
    EXPECT_NEAR(qr.width(), qr.height(), 2);
    EXPECT_NEAR(qr.height(), 200, 2);
    EXPECT_NEAR(qr.center().x(), wide.center().x(), 2);
  }

  for (const char* type : {"bcCode128", "bcCode39"}) {
    SCOPED_TRACE(type);
    const QRect bars = darkBox(type, "AB-0042", wide, false);
    EXPECT_GE(bars.width(), 380);  // stretched to the width, bar ends aside
    EXPECT_NEAR(bars.height(), 200, 2);
  }

  // The human-readable line takes room under the bars.
  QImage withText;
  darkBox("bcCode128", "AB-0042", wide, true, &withText);
  int darkInLastRows = 0;
  for (int y = 200; y < 220; ++y)
    for (int x = 50; x < 450; ++x) darkInLastRows += qGray(withText.pixel(x, y)) < 128;
  EXPECT_GT(darkInLastRows, 20);
}

TEST(ReportBarcodeDrawing, UnknownTypesDrawCode128AndEmptyDataDrawsNothing) {
  QImage code128, unknown;
  darkBox("bcCode128", "X-17", QRectF(10, 10, 300, 100), true, &code128);
  darkBox("bcCodeInterleaved2of5", "X-17", QRectF(10, 10, 300, 100), true, &unknown);
  EXPECT_EQ(code128, unknown);
  EXPECT_TRUE(darkBox("bcCodeEAN13", "", QRectF(10, 10, 300, 100), true).isEmpty());
}

}  // namespace
