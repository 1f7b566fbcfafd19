#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/numeric/decimalround.h"
#include "platform/report/displayformat.h"
#include "platform/report/pdftounicode.h"
#include "platform/report/renderer.h"
#include "platform/report/report.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/tcolor.h"
#include "platform/report/textexpand.h"
#include "tests/support/pdftext.h"

namespace {

using qreport::DisplayKind;

TEST(ReportDisplayFormat, NumbersRoundHalfAwayFromZeroToTheFormatsDecimals) {
  struct Case {
    const char* value;
    DisplayKind kind;
    const char* format;
    bool hideZeros;
    const char* shown;
  } cases[] = {
      {"2.675", DisplayKind::Numeric, "%2.2f", false, "2.68"},  // stored a hair below 2.675
      {"-2.675", DisplayKind::Numeric, "%2.2f", false, "-2.68"},
      {"1.005", DisplayKind::Numeric, "%2.2f", false, "1.01"},
      {"2.5", DisplayKind::Numeric, "%2.0f", false, " 3"},  // the width pads, as printf does
      {"-0.5", DisplayKind::Numeric, "%2.0f", false, "-1"},
      {"-0.001", DisplayKind::Numeric, "%2.2f", false, "0.00"},  // never "-0.00"
      {"1234567.891", DisplayKind::Numeric, "%2.2n", false, "1,234,567.89"},
      {"-1234.5", DisplayKind::Numeric, "%2.2n", false, "-1,234.50"},
      {"12", DisplayKind::Numeric, "￥%2.2f元", false, "￥12.00元"},
      {"7", DisplayKind::Numeric, "%8.2f", false, "    7.00"},
      {"钢管", DisplayKind::Numeric, "%2.2f", false, "钢管"},  // not a number: as it is
      {"", DisplayKind::Numeric, "%2.2f", false, ""},
      {"0", DisplayKind::Numeric, "%2.2f", true, ""},
      {"0.001", DisplayKind::Numeric, "%2.2f", true, ""},  // prints as zero
      {"0.01", DisplayKind::Numeric, "%2.2f", true, "0.01"},
      {"0", DisplayKind::Text, "", true, ""},
      {"0", DisplayKind::Text, "", false, "0"},
      {"JH-0042", DisplayKind::Text, "", true, "JH-0042"},
      {"2026-03-05", DisplayKind::DateTime, "yyyy-mm-dd", false, "2026-03-05"},
      {"2026-03-05T14:07:09", DisplayKind::DateTime, "yyyy-mm-dd hh:mm:ss", false, "2026-03-05 14:07:09"},
      {"2026-03-05 14:07:09", DisplayKind::DateTime, "yyyy年m月d日 h:nn", false, "2026年3月5日 14:07"},
      {"2026-11-25", DisplayKind::DateTime, "yy/mm/dd", false, "26/11/25"},
      {"下周", DisplayKind::DateTime, "yyyy-mm-dd", false, "下周"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + c.format);
    EXPECT_EQ(qreport::displayValue(QString::fromUtf8(c.value), c.kind, QString::fromUtf8(c.format), c.hideZeros),
              QString::fromUtf8(c.shown));
  }
}

TEST(ReportDisplayFormat, TColorsAreBlueGreenRedAndSystemColoursMeanTheDefault) {
  EXPECT_EQ(qreport::colorFromTColor("255", Qt::black), QColor(255, 0, 0));
  EXPECT_EQ(qreport::colorFromTColor("16711680", Qt::black), QColor(0, 0, 255));
  EXPECT_EQ(qreport::colorFromTColor("32768", Qt::black), QColor(0, 128, 0));
  EXPECT_EQ(qreport::colorFromTColor("-16777208", Qt::black), QColor(Qt::black));  // clWindowText
  EXPECT_FALSE(qreport::colorFromTColor("-16777211", QColor()).isValid());         // clWindow
  EXPECT_FALSE(qreport::colorFromTColor("536870911", QColor()).isValid());         // clNone
  EXPECT_FALSE(qreport::colorFromTColor("", QColor()).isValid());
  EXPECT_EQ(qreport::tcolorText(QColor(0x12, 0x34, 0x56)), "5649426");  // 0x563412
}

TEST(ReportDisplayFormat, TotalsParseWithAndWithoutTheirBand) {
  auto sum = qreport::parseAggregate(R"(SUM(<lines."amount">,Rows))");
  ASSERT_TRUE(sum);
  EXPECT_EQ(sum->kind, qreport::AggregateCall::Sum);
  EXPECT_EQ(sum->dataset, "lines");
  EXPECT_EQ(sum->field, "amount");
  EXPECT_EQ(sum->band, "Rows");
  sum = qreport::parseAggregate(R"( sum( lines."a, b" ) )");
  ASSERT_TRUE(sum);
  EXPECT_EQ(sum->field, "a, b");
  EXPECT_TRUE(sum->band.isEmpty());
  const auto count = qreport::parseAggregate("COUNT(Rows)");
  ASSERT_TRUE(count);
  EXPECT_EQ(count->kind, qreport::AggregateCall::Count);
  EXPECT_EQ(count->band, "Rows");
  for (const char* notTotal : {"SUM", "SUMMARY(x)", "company", R"(lines."amount")", "SUM(amount)"})
    EXPECT_FALSE(qreport::parseAggregate(notTotal)) << notTotal;
  EXPECT_TRUE(qreport::isSingleBracket(R"( [SUM(<lines."amount">,Rows)] )"));
  EXPECT_FALSE(qreport::isSingleBracket("[a] [b]"));
  EXPECT_FALSE(qreport::isSingleBracket("合计 [a]"));
}

// Rows with an amount and a date; a footer with the band's total and count, a page footer
// with the page's total, and a summary with a hidden zero.
const char* kTotalsTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="6.0">
  <Datasets><item DataSetName="lines"/></Datasets>
  <Variables><item Name="nothing" Value="0"/></Variables>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="148" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
    <TfrxMasterData Name="Rows" Top="10" Height="22" DataSetName="lines">
      <TfrxMemoView Name="N" Left="0" Top="0" Width="200" Height="22" Text="[lines.&quot;name&quot;]"/>
      <TfrxMemoView Name="A" Left="200" Top="0" Width="150" Height="22" HAlign="haRight"
          DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2n" Text="[lines.&quot;amount&quot;]"/>
      <TfrxMemoView Name="D" Left="400" Top="0" Width="150" Height="22"
          DisplayFormat.Kind="fkDateTime" DisplayFormat.FormatStr="yyyy-mm-dd" Text="[lines.&quot;made&quot;]"/>
    </TfrxMasterData>
    <TfrxFooter Name="Foot" Top="40" Height="22">
      <TfrxMemoView Name="Total" Left="0" Top="0" Width="400" Height="22"
          DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2n" Text="[SUM(&lt;lines.&quot;amount&quot;&gt;,Rows)]"/>
      <TfrxMemoView Name="Count" Left="400" Top="0" Width="300" Height="22" Text="共 [COUNT(Rows)] 行"/>
    </TfrxFooter>
    <TfrxReportSummary Name="Sum" Top="70" Height="22">
      <TfrxMemoView Name="Zero" Left="0" Top="0" Width="200" Height="22" HideZeros="True" Text="[nothing]"/>
      <TfrxMemoView Name="Whole" Left="200" Top="0" Width="300" Height="22" DisplayFormat.Kind="fkNumeric"
          DisplayFormat.FormatStr="总额%2.0f" Text="[SUM(&lt;lines.&quot;amount&quot;&gt;)]"/>
    </TfrxReportSummary>
    <TfrxPageFooter Name="PF" Top="100" Height="22">
      <TfrxMemoView Name="PageTotal" Left="0" Top="0" Width="400" Height="22" DisplayFormat.Kind="fkNumeric"
          DisplayFormat.FormatStr="%2.2f" Text="[SUM(&lt;lines.&quot;amount&quot;&gt;,Rows)]"/>
      <TfrxMemoView Name="PageRows" Left="400" Top="0" Width="300" Height="22" Text="本页[COUNT(Rows)]行"/>
    </TfrxPageFooter>
  </TfrxReportPage>
</TfrxReport>
)";

class ReportTotalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    db.open(dir.filePath("shop.mdb"), "k-123456");
    db.exec("create table lines (id integer primary key, name text, amount real, made text)");
  }

  QStringList pdfPages(qreport::Report& report) {
    const QString pdf = dir.filePath("out.pdf");
    report.exportPdf(pdf);
    keepPdf(pdf, QStringLiteral("report-totals.pdf"));
    return pdfTextPages(pdf);
  }

  QTemporaryDir dir;
  qdb::Database db;
  qdb::Query lines;
};

TEST_F(ReportTotalsTest, FooterTotalsAllRowsAndPageFooterItsOwnPage) {
  // 1000.005 each: the total of 40 in double is a hair off 40000.2, rounded for the format.
  const int n = 40;
  {
    qdb::Transaction tx(db);
    for (int i = 1; i <= n; ++i)
      db.exec("insert into lines (name, amount, made) values (:n, :a, :d)",
              {{"n", QStringLiteral("R%1").arg(i)}, {"a", 1000.005 + i}, {"d", "2026-03-05 09:30:00"}});
    tx.commit();
  }
  lines.setDatabase(&db);
  lines.setSql("select name, amount, made from lines order by id");
  lines.open();
  qreport::Report report;
  report.setTemplate(qreport::ReportTemplate::fromXml(kTotalsTemplate));
  report.bindDataset("lines", &lines);
  const QStringList pages = pdfPages(report);
  ASSERT_GT(pages.size(), 1);

  const QString text = pages.join("\n");
  EXPECT_TRUE(text.contains("1,001.01")) << text.toStdString();  // row 1, 1001.005, through %2.2n
  EXPECT_TRUE(text.contains("2026-03-05"));
  EXPECT_FALSE(text.contains("09:30"));
  EXPECT_TRUE(text.contains("40,820.20"));
  EXPECT_TRUE(text.contains(QStringLiteral("共 %1 行").arg(n)));
  EXPECT_TRUE(text.contains(QStringLiteral("总额40820")));
  EXPECT_FALSE(QRegularExpression("(^|\\s)0(\\s|$)").match(pages.last()).hasMatch()) << pages.last().toStdString();

  // Each page footer totals and counts the rows printed on its page.
  int rowsSeen = 0;
  for (int p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    double pageSum = 0;
    int pageRows = 0;
    auto it = QRegularExpression("\\bR(\\d+)\\b").globalMatch(pages[p]);
    while (it.hasNext()) {
      pageSum += 1000.005 + it.next().captured(1).toInt();
      ++pageRows;
    }
    rowsSeen += pageRows;
    EXPECT_TRUE(pages[p].contains(QString::number(qnum::roundHalfAway(pageSum, 2), 'f', 2))) << pages[p].toStdString();
    EXPECT_TRUE(pages[p].contains(QStringLiteral("本页%1行").arg(pageRows)));
  }
  EXPECT_EQ(rowsSeen, n);
}

TEST(ReportPdfText, ExtractedTextEqualsThePrintedText) {
  // Characters whose glyphs the CJK fonts share with radicals, and Latin digits after letters.
  const QString printed = QStringLiteral("第1页共2页 一 行 金 长 门 风 马 鱼 黄 龙 JH-0042 No.7 ¥12.50");
  qreport::ReportTemplate t = qreport::ReportTemplate::fromXml(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport><TfrxReportPage Name="Page1"><TfrxReportTitle Name="T" Top="0" Height="40">
  <TfrxMemoView Name="M" Left="0" Top="0" Width="700" Height="30" Font.Size="12" Text="x"/>
  <TfrxMemoView Name="S" Left="0" Top="30" Width="700" Height="30" Font.Name="宋体" Font.Size="12" Text="x"/>
</TfrxReportTitle></TfrxReportPage></TfrxReport>)");
  for (auto& o : t.pages[0].bands[0].objects) o.text = printed;
  qreport::Report report;
  report.setTemplate(t);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("text.pdf");
  report.exportPdf(pdf);
  QProcess p;
  p.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[0].simplified(), printed) << "sans: " << lines[0].toStdString();
  EXPECT_EQ(lines[1].simplified(), printed) << "serif: " << lines[1].toStdString();
}

// Every character of GB2312, in the order of its code points.
QString gb2312Characters() {
  QStringDecoder decode("GB2312");
  EXPECT_TRUE(decode.isValid());
  QString all;
  for (int row = 0xA1; row <= 0xF7; ++row)
    for (int cell = 0xA1; cell <= 0xFE; ++cell) {
      const char code[] = {char(row), char(cell)};
      const QString c = decode(QByteArrayView(code, 2));
      if (decode.hasError()) {
        decode.resetState();
        continue;
      }
      // The decoder gives the rows GB2312 leaves empty as private-use characters.
      if (c.size() == 1 && c != QChar(0xFFFD) && !c.at(0).isSpace() && c.at(0).category() != QChar::Other_PrivateUse)
        all += c;
    }
  return all;
}

// A whole PDF of the character set, in the sans and the serif font, reads back as printed.
TEST(ReportPdfText, EveryGb2312CharacterReadsBackAsPrinted) {
  const QString all = gb2312Characters();
  ASSERT_EQ(all.size(), 7445 - 1);  // the ideographic space prints nothing to read back
  constexpr int kPerLine = 40, kLinesPerPage = 45;
  qreport::ReportTemplate t;
  for (const char* font : {"Noto Sans CJK SC", "宋体"})
    for (int at = 0; at < all.size(); at += kPerLine * kLinesPerPage) {
      qreport::ReportPage page;
      qreport::Band band;
      band.kind = qreport::BandKind::ReportTitle;
      band.name = QStringLiteral("T%1").arg(t.pages.size());
      for (int line = 0; line < kLinesPerPage && at + line * kPerLine < all.size(); ++line) {
        qreport::ReportObject o;
        o.name = QStringLiteral("M%1_%2").arg(t.pages.size()).arg(line);
        o.fontName = QString::fromUtf8(font);
        o.top = line * 22;
        o.width = 700;
        o.height = 20;
        o.wordWrap = false;
        o.text = all.mid(at + line * kPerLine, kPerLine);
        band.objects.append(o);
      }
      band.height = band.objects.size() * 22;
      page.bands.append(band);
      t.pages.append(page);
    }
  qreport::Report report;
  report.setTemplate(t);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("gb2312.pdf");
  report.exportPdf(pdf);
  keepPdf(pdf, "gb2312.pdf");
  QProcess p;
  p.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(120000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput()).remove(QRegularExpression("\\s+"));
  ASSERT_EQ(text.size(), 2 * all.size());
  for (int half = 0; half < 2; ++half) {
    QStringList wrong;
    for (int i = 0; i < all.size(); ++i)
      if (text.at(half * all.size() + i) != all.at(i))
        wrong << QStringLiteral("%1→%2").arg(all.at(i)).arg(text.at(half * all.size() + i));
    EXPECT_TRUE(wrong.isEmpty()) << (half ? "serif: " : "sans: ") << wrong.join(' ').toStdString();
  }
}

TEST(ReportPdfText, OnlyTheTextCodesOfATextMapChange) {
  QByteArray pdf =
      "1 begincodespacerange\n<2F00> <FFFF>\nendcodespacerange\n"
      "2 beginbfrange\n<2F00> <2F01> [<2F00> <0041>]\n<2EDA> <2EDA> <2EDA>\nendbfrange\n"
      "1 beginbfchar\n<2F8F> <2F8F>\nendbfchar\n";
  QByteArray inMap = "begincmap\n" + pdf + "endcmap\n";
  const QByteArray outside = "<2F00> stream bytes outside a map\n";
  QByteArray whole = outside + inMap;
  qreport::restoreTextInTextMaps(whole);
  EXPECT_EQ(whole, outside +
                       "begincmap\n1 begincodespacerange\n<2F00> <FFFF>\nendcodespacerange\n"
                       "2 beginbfrange\n<2F00> <2F01> [<4E00> <0041>]\n<2EDA> <2EDA> <9875>\nendbfrange\n"
                       "1 beginbfchar\n<2F8F> <884C>\nendbfchar\nendcmap\n");
}

TEST(ReportMemoLook, ColoursFormatsAndBarcodeTextSurviveASaveAndDraw) {
  const char* xml = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport>
  <TfrxReportPage Name="Page1" PaperWidth="100" PaperHeight="50" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0">
    <TfrxReportTitle Name="T" Top="0" Height="100">
      <TfrxMemoView Name="Red" Left="0" Top="0" Width="100" Height="40" Font.Size="20" Font.Color="16711680"
          Color="255" Text="■■■"/>
      <TfrxMemoView Name="Sys" Left="150" Top="0" Width="100" Height="40" Font.Size="20" Font.Color="-16777208"
          Fill.BackColor="-16777211" Text="■■■" DisplayFormat.Kind="fkText" DisplayFormat.FormatStr="x"/>
      <TfrxMemoView Name="Num" Left="0" Top="50" Width="100" Height="20" HideZeros="True"
          DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2n" Text="[v]"/>
      <TfrxBarCodeView Name="Bc" Left="150" Top="50" Width="100" Height="40" BarType="bcCodeEAN8" ShowText="False"
          Font.Name="Arial" Font.Size="8" Text="1234567"/>
    </TfrxReportTitle>
  </TfrxReportPage>
</TfrxReport>
)";
  const qreport::ReportTemplate loaded = qreport::ReportTemplate::fromXml(xml);
  const qreport::ReportTemplate t = qreport::ReportTemplate::fromXml(loaded.toXml());
  const auto& objs = t.pages[0].bands[0].objects;
  EXPECT_EQ(objs[0].fontColor, QColor(0, 0, 255));
  EXPECT_EQ(objs[0].fillColor, QColor(255, 0, 0));
  EXPECT_EQ(objs[1].fontColor, QColor(Qt::black));
  EXPECT_FALSE(objs[1].fillColor.isValid());
  EXPECT_EQ(objs[1].displayKind, DisplayKind::Text);
  EXPECT_EQ(objs[2].displayKind, DisplayKind::Numeric);
  EXPECT_EQ(objs[2].displayFormat, "%2.2n");
  EXPECT_TRUE(objs[2].hideZeros);
  EXPECT_FALSE(objs[3].showText);
  EXPECT_EQ(objs[3].barcodeType, "bcCodeEAN8");
  EXPECT_EQ(objs[3].fontName, "Arial");
  const QString saved = QString::fromUtf8(t.toXml());
  EXPECT_TRUE(saved.contains(R"(DisplayFormat.Kind="fkText")")) << saved.toStdString();  // kept as written
  EXPECT_TRUE(saved.contains(R"(DisplayFormat.FormatStr="x")"));

  // Drawn at one pixel a unit: the red memo is filled red and its text is blue; the other keeps
  // the defaults, black on white.
  QImage img(400, 200, QImage::Format_RGB32);
  img.setDotsPerMeterX(qRound(96 / 0.0254));
  img.setDotsPerMeterY(qRound(96 / 0.0254));
  img.fill(Qt::white);
  qreport::Renderer r(t, {}, {{"v", "0"}}, {}, {});
  r.layout();
  {
    QPainter p(&img);
    r.paintPage(p, 0);
  }
  auto count = [&](QRect area, auto pred) {
    int k = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) k += pred(img.pixelColor(x, y));
    return k;
  };
  const auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
  const auto isBlue = [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
  const auto isBlack = [](QColor c) { return c.lightness() < 60; };
  const auto isWhite = [](QColor c) { return c.lightness() > 240; };
  EXPECT_GT(count({2, 2, 96, 36}, isRed), 500);
  EXPECT_GT(count({2, 2, 96, 36}, isBlue), 100);
  EXPECT_EQ(count({2, 2, 96, 36}, isBlack), 0);
  EXPECT_GT(count({152, 2, 96, 36}, isBlack), 100);
  EXPECT_EQ(count({152, 2, 96, 36}, isRed) + count({152, 2, 96, 36}, isBlue), 0);
  EXPECT_EQ(count({0, 50, 100, 20}, isWhite), 100 * 20);  // the hidden zero
  EXPECT_GT(count({150, 50, 100, 40}, isBlack), 500);     // the EAN-8 bars
}

}  // namespace
