#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/os/clock.h"
#include "platform/report/previewdialog.h"
#include "platform/report/report.h"
#include "platform/report/reporterror.h"
#include "platform/report/reporttemplate.h"
#include "tests/support/pdftext.h"
#include "tests/support/scriptedfilechooser.h"

namespace {

// A one-page document: company title, page header with a page count, a column header, one
// line per goods row, a summary holding a note, and a page footer.
const char* kReportTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="6.0" ScriptLanguage="PascalScript">
  <Datasets><item DataSetName="lines"/></Datasets>
  <Variables><item Name="company" Value="默认公司"/><item Name="note" Value=""/></Variables>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" Orientation="poPortrait"
      LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10" Duplex="dmNone">
    <TfrxReportTitle Name="Title" Top="0" Height="40">
      <TfrxMemoView Name="Company" Left="0" Top="0" Width="718" Height="36" Font.Name="宋体"
          Font.Size="18" Font.Style="1" HAlign="haCenter" VAlign="vaCenter" Text="[company] 进货单"/>
    </TfrxReportTitle>
    <TfrxPageHeader Name="PH" Top="40" Height="24">
      <TfrxMemoView Name="PageNo" Left="518" Top="0" Width="200" Height="22" HAlign="haRight"
          Text="第 [Page#] 页 共 [TotalPages#] 页"/>
      <TfrxMemoView Name="Number" Left="0" Top="0" Width="300" Height="22" Text="单号：[number]"/>
    </TfrxPageHeader>
    <TfrxHeader Name="Cols" Top="70" Height="24">
      <TfrxMemoView Name="HName" Left="0" Top="0" Width="400" Height="24" Frame.Typ="15" Font.Style="1" Text="商品名称"/>
      <TfrxMemoView Name="HQty" Left="400" Top="0" Width="150" Height="24" Frame.Typ="15" HAlign="haRight" Font.Style="1" Text="数量"/>
      <TfrxMemoView Name="HAmt" Left="550" Top="0" Width="168" Height="24" Frame.Typ="15" HAlign="haRight" Font.Style="1" Text="金额"/>
    </TfrxHeader>
    <TfrxMasterData Name="Rows" Top="100" Height="22" DataSetName="lines" Stretched="True" RowCount="0">
      <TfrxMemoView Name="Name" Left="0" Top="0" Width="400" Height="22" Frame.Typ="15" StretchMode="smActualHeight"
          Text="[lines.&quot;name&quot;]"/>
      <TfrxMemoView Name="Qty" Left="400" Top="0" Width="150" Height="22" Frame.Typ="15" HAlign="haRight"
          StretchMode="smActualHeight" Text="[lines.&quot;qty&quot;]"/>
      <TfrxMemoView Name="Amt" Left="550" Top="0" Width="168" Height="22" Frame.Typ="15" HAlign="haRight"
          StretchMode="smActualHeight" Text="[lines.&quot;amount&quot;]"/>
      <TfrxShapeView Name="Shape1" Left="0" Top="0" Width="10" Height="10" Shape="skEllipse"/>
    </TfrxMasterData>
    <TfrxReportSummary Name="Sum" Top="130" Height="30">
      <TfrxMemoView Name="Note" Left="0" Top="4" Width="718" Height="22" Text="备注：[note]"/>
      <TfrxLineView Name="Rule" Left="0" Top="0" Width="718" Height="0" Frame.Width="1"/>
    </TfrxReportSummary>
    <TfrxPageFooter Name="PF" Top="170" Height="22">
      <TfrxMemoView Name="Foot" Left="0" Top="0" Width="718" Height="22" HAlign="haCenter" Text="- [Page#] -"/>
    </TfrxPageFooter>
  </TfrxReportPage>
  <TfrxDataPage Name="Data" Height="1000" Width="1000"/>
</TfrxReport>
)";

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    db.open(dir.filePath("shop.mdb"), "k-123456");
    db.exec("create table lines (id integer primary key, name text, qty real, amount real)");
    templatePath = dir.filePath("cgjh.fr3");
    QFile f(templatePath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kReportTemplate);
  }

  void addLines(int n, const QString& prefix) {
    qdb::Transaction tx(db);
    for (int i = 1; i <= n; ++i)
      db.exec("insert into lines (name, qty, amount) values (:n, :q, :a)",
              {{"n", QStringLiteral("%1%2").arg(prefix).arg(i)}, {"q", i}, {"a", i * 2.5}});
    tx.commit();
  }

  // Renders to PDF and returns the text of each page.
  // The template with the lines table bound as its dataset.
  void loadWithLines(qreport::Report& report) {
    lines.setDatabase(&db);
    lines.setSql("select name, qty, amount from lines order by id");
    lines.open();
    report.load(templatePath);
    report.bindDataset("lines", &lines);
  }

  QStringList render(qreport::Report& report) {
    lines.setDatabase(&db);
    lines.setSql("select name, qty, amount from lines order by id");
    lines.open();
    report.bindDataset("lines", &lines);
    const QString pdf = dir.filePath("out.pdf");
    report.exportPdf(pdf);
    keepPdf(pdf, QStringLiteral("report-test.pdf"));
    return pdfTextPages(pdf);
  }

  // Text with its spaces dropped: the extraction keeps columns apart but not every space.
  static QString squash(const QString& s) {
    return s.normalized(QString::NormalizationForm_KC).remove(QRegularExpression("\\s+"));
  }

  QTemporaryDir dir;
  qdb::Database db;
  qdb::Query lines;
  QString templatePath;
};

TEST_F(ReportTest, VariablesRowsAndPageNumbersAppear) {
  addLines(3, QStringLiteral("钢管"));
  qreport::Report report;
  report.load(templatePath);
  report.setVariable("company", QStringLiteral("华联五金"));
  report.setVariable("number", QStringLiteral("进字第八号 JH-0042"));
  const QStringList pages = render(report);
  ASSERT_EQ(pages.size(), 1);
  const QString text = squash(pages[0]);
  EXPECT_TRUE(text.contains(QStringLiteral("华联五金进货单"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("进字第八号JH-0042"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("第1页共1页")));
  EXPECT_TRUE(text.contains("-1-"));
  for (const char* row : {"钢管1", "钢管2", "钢管3", "7.5"}) EXPECT_TRUE(text.contains(QString::fromUtf8(row))) << row;
}

TEST_F(ReportTest, ValuesPrintExactlyAsTyped) {
  addLines(1, "x");
  const QString tricky = QStringLiteral(R"(it's "quoted" [x] [company] ]]> [lines."name"] <b>&amp;)");
  qreport::Report report;
  report.load(templatePath);
  report.setVariable("note", tricky);
  report.setVariable("company", "Acme");
  const QStringList pages = render(report);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(squash(pages[0]).contains(squash(QStringLiteral("备注：") + tricky))) << pages[0].toStdString();

  // The same value kept as a template default survives a save and a load.
  qreport::ReportTemplate t = qreport::ReportTemplate::load(templatePath);
  t.variables[1].value = tricky;
  t.save(templatePath);
  EXPECT_EQ(qreport::ReportTemplate::load(templatePath).variables[1].value, tricky);
}

TEST_F(ReportTest, LongDatasetPaginatesWithHeadersOnEveryPage) {
  addLines(500, QStringLiteral("商品"));
  qreport::Report report;
  report.load(templatePath);
  const QStringList pages = render(report);
  ASSERT_GT(pages.size(), 5);
  const int total = pages.size();
  QString all;
  for (int i = 0; i < total; ++i) {
    SCOPED_TRACE(i);
    const QString text = squash(pages[i]);
    EXPECT_TRUE(text.contains(QStringLiteral("第%1页共%2页").arg(i + 1).arg(total)));
    EXPECT_TRUE(text.contains(QStringLiteral("商品名称")));
    EXPECT_TRUE(text.contains(QStringLiteral("-%1-").arg(i + 1)));
    EXPECT_EQ(text.contains(QStringLiteral("默认公司进货单")), i == 0);
    all += pages[i];
  }
  for (int r = 1; r <= 500; ++r)
    ASSERT_TRUE(QRegularExpression(QStringLiteral("商品%1\\s").arg(r)).match(all).hasMatch()) << r;
  EXPECT_TRUE(squash(pages.last()).contains(squash(QStringLiteral("备注："))));
  EXPECT_FALSE(squash(pages.first()).contains(squash(QStringLiteral("备注："))));
}

// What a print dialog chose for a file: a page range, the current page (the third here),
// copies collated or not. The pages are told apart by their footers "- n -".
TEST_F(ReportTest, PrintingToAFileTakesThePageRangeAndCopiesOfThePrinter) {
  addLines(200, QStringLiteral("商品"));
  qreport::Report report;
  loadWithLines(report);
  ASSERT_GT(report.pageCount(), 3);
  struct Case {
    QPrinter::PrintRange range;
    int from, to, copies;
    bool collate;
    QList<int> printed;
  } cases[] = {
      {QPrinter::PageRange, 2, 3, 2, true, {2, 3, 2, 3}},
      {QPrinter::PageRange, 1, 2, 2, false, {1, 1, 2, 2}},
      {QPrinter::CurrentPage, 0, 0, 1, true, {3}},
  };
  const QString pdf = dir.filePath("printed.pdf");
  for (const Case& c : cases) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPrintRange(c.range);
    if (c.from > 0) printer.setFromTo(c.from, c.to);
    printer.setCopyCount(c.copies);
    printer.setCollateCopies(c.collate);
    QFile::remove(pdf);
    report.print(printer, 2);
    QList<int> numbers;
    for (const QString& page : pdfTextPages(pdf)) {
      const auto m = QRegularExpression(QStringLiteral("-(\\d+)-")).match(squash(page));
      numbers << (m.hasMatch() ? m.captured(1).toInt() : 0);
    }
    EXPECT_EQ(numbers, c.printed) << c.from << "-" << c.to << " x" << c.copies;
  }
}

TEST_F(ReportTest, PreviewFitsTheScreenAndSavesAPdfWithItsExtension) {
  qreport::Report report;
  report.load(templatePath);
  qreport::PreviewDialog preview(report);
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(preview.height(), free.height());
  EXPECT_TRUE(free.contains(preview.geometry().topLeft()));

  ScriptedFileChooser files;
  files.answerSave(dir.filePath("receipt"));
  preview.findChild<QPushButton*>("btnExportPdf")->click();
  files.verifyDone();
  EXPECT_TRUE(QFile::exists(dir.filePath("receipt.pdf")));
}

TEST_F(ReportTest, LongNameWrapsInsideItsCell) {
  addLines(1, QStringLiteral("加厚镀锌无缝钢管国标二十五毫米六米定尺长度规格型号齐全质量保证欢迎选购编号"));
  qreport::Report report;
  report.load(templatePath);
  const QStringList pages = render(report);
  ASSERT_EQ(pages.size(), 1);
  // The name spans two lines of the text, and both its ends are printed.
  EXPECT_TRUE(pages[0].contains(QStringLiteral("加厚镀锌")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("编号1")));
  EXPECT_FALSE(
      pages[0].contains(QStringLiteral("加厚镀锌无缝钢管国标二十五毫米六米定尺长度规格型号齐全质量保证欢迎选购编号1")));
}

TEST_F(ReportTest, CodeLongerThanItsCellBreaksInsideTheWordWithNothingCut) {
  const QString code = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  addLines(1, code);
  qreport::Report report;
  report.load(templatePath);
  const QStringList pages = render(report);
  ASSERT_EQ(pages.size(), 1);
  // The code spans two lines of its cell; between them the extraction puts the row's other
  // columns, so every character is found in one of two pieces that join to the whole.
  const QString text = squash(pages[0]);
  const int split = text.indexOf(QStringLiteral("12.5"));
  ASSERT_GT(split, 0) << text.toStdString();
  const QString first = text.left(split);
  const QString rest = text.mid(split + 4);
  const int head = first.indexOf(QStringLiteral("ABCDEFG"));
  ASSERT_GE(head, 0);
  const QString start = first.mid(head);
  EXPECT_LT(start.size(), code.size());
  EXPECT_TRUE(rest.startsWith(code.mid(start.size()) + "1")) << text.toStdString();
}

TEST_F(ReportTest, FieldOfADatasetWithoutRowsPrintsEmpty) {
  qreport::ReportTemplate t = qreport::ReportTemplate::load(templatePath);
  t.pages[0].bands[1].objects[1].text = QStringLiteral("单号：[lines.\"name\"]|");
  qreport::Report report;
  report.setTemplate(t, dir.path());
  const QStringList pages = render(report);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(squash(pages[0]).contains(squash(QStringLiteral("单号：|")))) << pages[0].toStdString();
}

TEST_F(ReportTest, RollSheetIsAsLongAsItsContent) {
  qreport::ReportTemplate t = qreport::ReportTemplate::load(templatePath);
  t.pages[0].paperWidth = 80;
  t.pages[0].endlessHeight = true;
  for (int rows : {3, 200}) {
    SCOPED_TRACE(rows);
    db.exec("delete from lines");
    addLines(rows, QStringLiteral("面包"));
    qreport::Report report;
    report.setTemplate(qreport::ReportTemplate::fromXml(t.toXml()), dir.path());
    const QStringList pages = render(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(squash(pages[0]).contains(QStringLiteral("面包%1").arg(rows)));
    // title 40 + header 24 + column header 24 + rows of 22 + summary 30 + footer 22 units,
    // and 10 mm margins at each end.
    const double expectedMm = (40 + 24 + 24 + 22.0 * rows + 30 + 22) / qreport::kUnitsPerMm + 20;
    QProcess info;
    info.start("pdfinfo", {dir.filePath("out.pdf")});
    ASSERT_TRUE(info.waitForFinished(60000));
    const auto m = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")
                       .match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble() / 72 * 25.4, 80, 0.5);
    EXPECT_NEAR(m.captured(2).toDouble() / 72 * 25.4, expectedMm, 2);
  }
}

// A roll (a till's receipt) draws its bold text in the regular face emboldened, so its PDF
// embeds no bold face; a sheet keeps the family's own bold. Either way the bold text reads
// back as printed.
TEST_F(ReportTest, ARollDrawsItsBoldInTheRegularFaceAndEmbedsNoBoldFace) {
  addLines(2, QStringLiteral("面包"));
  for (const bool roll : {false, true}) {
    SCOPED_TRACE(roll);
    qreport::ReportTemplate t = qreport::ReportTemplate::load(templatePath);
    t.pages[0].endlessHeight = roll;
    qreport::Report report;
    report.setTemplate(t, dir.path());
    const QStringList pages = render(report);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(squash(pages[0]).contains(QStringLiteral("商品名称数量金额"))) << pages[0].toStdString();
    QProcess fonts;
    fonts.start("pdffonts", {dir.filePath("out.pdf")});
    ASSERT_TRUE(fonts.waitForFinished(60000));
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    EXPECT_TRUE(list.contains("Regular")) << list.toStdString();
    EXPECT_EQ(list.contains("Bold"), !roll) << list.toStdString();
  }
}

// A template is parsed once while its file stays as it was, and read anew once it changes,
// however quickly.
TEST_F(ReportTest, ATemplateLoadedAgainIsTheFileAsItNowIs) {
  EXPECT_EQ(qreport::ReportTemplate::load(templatePath).variables.first().value, "默认公司");
  EXPECT_EQ(qreport::ReportTemplate::load(templatePath).variables.first().value, "默认公司");
  QFile f(templatePath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(QByteArray(kReportTemplate).replace("默认公司", "另一公司"));
  f.close();
  EXPECT_EQ(qreport::ReportTemplate::load(templatePath).variables.first().value, "另一公司");
}

TEST_F(ReportTest, LineNumbersAndThePrintTimeAppear) {
  addLines(3, QStringLiteral("钢管"));
  qos::Clock::setFixed(QDateTime(QDate(2026, 12, 15), QTime(10, 30, 5)));
  qreport::ReportTemplate t = qreport::ReportTemplate::load(templatePath);
  t.pages[0].bands[1].objects[0].text = QStringLiteral("[Date] [Time]");
  t.pages[0].bands[3].objects[0].text = QStringLiteral("[Line#]号[lines.\"name\"]");
  qreport::Report report;
  report.setTemplate(t, dir.path());
  const QStringList pages = render(report);
  qos::Clock::reset();
  ASSERT_EQ(pages.size(), 1);
  const QString text = squash(pages[0]);
  EXPECT_TRUE(text.contains("2026-12-1510:30:05")) << text.toStdString();
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(text.contains(QStringLiteral("%1号钢管%1").arg(i))) << text.toStdString();
}

TEST_F(ReportTest, SaveAndLoadKeepObjectsAndUnknownParts) {
  const qreport::ReportTemplate a = qreport::ReportTemplate::load(templatePath);
  const QString copy = dir.filePath("copy.fr3");
  a.save(copy);
  const qreport::ReportTemplate b = qreport::ReportTemplate::load(copy);
  ASSERT_EQ(b.pages.size(), 1);
  ASSERT_EQ(b.pages[0].bands.size(), a.pages[0].bands.size());
  for (int i = 0; i < a.pages[0].bands.size(); ++i) {
    const auto &x = a.pages[0].bands[i], &y = b.pages[0].bands[i];
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_EQ(x.height, y.height);
    EXPECT_EQ(x.dataset, y.dataset);
    ASSERT_EQ(x.objects.size(), y.objects.size());
    for (int j = 0; j < x.objects.size(); ++j) {
      const auto &o = x.objects[j], &p = y.objects[j];
      EXPECT_EQ(o.kind, p.kind);
      EXPECT_EQ(o.name, p.name);
      EXPECT_EQ(o.text, p.text);
      EXPECT_EQ(QRectF(o.left, o.top, o.width, o.height), QRectF(p.left, p.top, p.width, p.height));
      EXPECT_EQ(o.fontName, p.fontName);
      EXPECT_EQ(o.fontSize, p.fontSize);
      EXPECT_EQ(o.bold, p.bold);
      EXPECT_EQ(o.hAlign, p.hAlign);
      EXPECT_EQ(o.frame, p.frame);
      EXPECT_EQ(o.stretch, p.stretch);
    }
  }
  const QString saved = QString::fromUtf8(b.toXml());
  for (const char* kept : {"<TfrxShapeView", "Shape=\"skEllipse\"", "<TfrxDataPage", "Duplex=\"dmNone\"",
                           "RowCount=\"0\"", "ScriptLanguage=\"PascalScript\""})
    EXPECT_TRUE(saved.contains(QString::fromUtf8(kept))) << kept;
}

TEST_F(ReportTest, PreviewHookReceivesTheReportInsteadOfAWindow) {
  addLines(2, QStringLiteral("螺栓"));
  qreport::Report report;
  loadWithLines(report);
  int pages = 0;
  const qreport::Report* seen = nullptr;
  qreport::setPreviewHook([&](const qreport::Report& r) {
    seen = &r;
    pages = r.pageCount();
    return 7;
  });
  EXPECT_EQ(report.preview(), 7);
  qreport::setPreviewHook({});
  EXPECT_EQ(seen, &report);
  EXPECT_EQ(pages, 1);
  EXPECT_FALSE(qreport::previewHook());
}

// The boxes and captions of a pre-printed form: drawn in the preview so the operator sees
// where the fields fall, never on the paper; the flag survives a save.
TEST_F(ReportTest, AnObjectThatIsNotPrintedShowsInThePreviewOnly) {
  qreport::ReportTemplate t = qreport::ReportTemplate::load(templatePath);
  qreport::ReportObject guide;
  guide.name = "Guide";
  guide.left = 0;
  guide.top = 0;
  guide.width = 300;
  guide.height = 20;
  guide.text = QStringLiteral("底单栏目");
  guide.fillColor = QColor(Qt::black);
  guide.printable = false;
  t.pages[0].bands[0].objects.append(guide);
  t.save(templatePath);
  qreport::Report report;
  report.load(templatePath);
  ASSERT_FALSE(report.templ().pages[0].bands[0].objects.last().printable);

  const QString text = squash(render(report).value(0));
  EXPECT_FALSE(text.contains(QStringLiteral("底单栏目"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("默认公司进货单")));

  qreport::PreviewDialog preview(report);
  const QImage sheet = preview.findChild<QLabel*>("sheet")->pixmap().toImage();
  // The filled guide at the top-left corner of the printable area (10 mm margins).
  const QPoint inGuide(qRound(sheet.width() / 210.0 * 20), qRound(sheet.height() / 297.0 * 12));
  EXPECT_EQ(sheet.pixelColor(inGuide), QColor(Qt::black));
}

TEST_F(ReportTest, MissingTemplateNamesTheFile) {
  const QString missing = dir.filePath("spxs9.fr3");
  qreport::Report report;
  try {
    report.load(missing);
    FAIL() << "a missing template loaded";
  } catch (const qreport::ReportError& e) {
    EXPECT_TRUE(e.message().contains(missing)) << e.message().toStdString();
  }
  EXPECT_THROW(report.exportPdf(dir.filePath("none.pdf")), qreport::ReportError);
  EXPECT_FALSE(QFile::exists(dir.filePath("none.pdf")));
}

}  // namespace
