/*
 * Drives the report designer through its own methods, its panel widgets and simulated mouse and
 * key events, then checks the template in memory, the saved file or the PDF made from it. The
 * fixture tests begin with a small template written to a temporary folder, while the round-trip
 * tests work on copies of the layouts beside the test program. Saved XML is compared node by node,
 * so a change nobody asked for shows up as well as a missing one. Answers to the designer's
 * questions must be scripted before the call that asks them. Mouse tests wait until the dialog is
 * exposed before they take positions from the canvas.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/report/designer.h"
#include "platform/report/designer/designcanvas.h"
#include "platform/report/designer/designdocument.h"
#include "platform/report/report.h"
#include "platform/report/reporttemplate.h"
#include "platform/report/xmlnode.h"
#include "tests/support/pdftext.h"
#include "tests/support/scriptedmodalrunner.h"
#include "tests/support/scriptedprompts.h"

namespace {

using qreport::BandKind;
using qreport::DesignerDialog;
using qreport::ObjectKind;
using qreport::ReportTemplate;

// A title with one framed memo, a master data band with an object the engine does not know,
// attributes it does not read, and an element of its own outside the pages.
const char* kTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="6.0" ScriptLanguage="PascalScript">
  <Datasets><item DataSetName="lines"/></Datasets>
  <Variables><item Name="company" Value="默认公司"/><item Name="plain"/></Variables>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" Orientation="poPortrait"
      LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10" Duplex="dmNone">
    <TfrxReportTitle Name="Title" Top="0" Height="60">
      <TfrxMemoView Name="Heading" Left="100" Top="10" Width="200" Height="30" Frame.Typ="15"
          Font.Size="12" Text="MOVEME" Cursor="crHand"/>
    </TfrxReportTitle>
    <TfrxMasterData Name="Rows" Top="80" Height="22" DataSetName="lines" RowCount="0">
      <TfrxMemoView Name="Name" Left="0" Top="0" Width="400" Height="22" Text="[lines.&quot;name&quot;]"/>
      <TfrxShapeView Name="Shape1" Left="0" Top="0" Width="10" Height="10" Shape="skEllipse"/>
    </TfrxMasterData>
  </TfrxReportPage>
  <TfrxDataPage Name="Data" Height="1000" Width="1000"/>
</TfrxReport>
)";

// Gives each test its own folder with a fresh cgjh.fr3, so a test may overwrite or save the file
// without touching the next one. Tests that need another layout write over path or choose a second
// name in dir.
class DesignerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath("cgjh.fr3");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text reaches the disk when f is destroyed at the end of SetUp, before the test body
    // opens the file.
    f.write(kTemplate);
  }

  // Returns a reference into t, with no check that the title still has an object. Take it again
  // after an edit that adds, deletes or moves objects, and do not call it once the memo is gone.
  static const qreport::ReportObject& heading(const ReportTemplate& t) { return t.pages[0].bands[0].objects[0]; }

  // The left edge, in points, of the first word of the PDF of the template that contains
  // `word`; the text is placed where the memo is.
  double pdfWordLeft(const QString& templatePath, const QString& word) {
    // Works from the saved file alone, so edits still held by an open designer do not count. The
    // report is printed to out.pdf, and pdftotext lists each word of it with its bounding box.
    qreport::Report report;
    report.load(templatePath);
    const QString pdf = dir.filePath("out.pdf");
    report.exportPdf(pdf);
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The word goes into the pattern unescaped and must fill the whole word element, so pass plain
    // text without spaces or pattern characters.
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>%1</word>").arg(word));
    const auto m = re.match(html);
    EXPECT_TRUE(m.hasMatch()) << html.toStdString();
    // Without a match the captured text is empty and the result is 0, after the failure above has
    // been recorded with the whole listing.
    return m.captured(1).toDouble();
  }

  QTemporaryDir dir;
  QString path;
  ScriptedPrompts prompts;
};

TEST_F(DesignerTest, MovedMemoIsSavedAndPrintsAtItsNewPlace) {
  // Measured before the designer opens, because save() writes over the same file and the old place
  // could not be read afterwards.
  const double before = pdfWordLeft(path, "MOVEME");
  {
    DesignerDialog designer(path);
    EXPECT_FALSE(designer.isNewTemplate());
    ASSERT_TRUE(designer.select(0, 0));
    designer.moveSelected(60, 12);
    designer.resizeSelected(20, 4);
    EXPECT_TRUE(designer.isModified());
    ASSERT_TRUE(designer.save());
    EXPECT_FALSE(designer.isModified());
  }
  const ReportTemplate t = ReportTemplate::load(path);
  const auto& o = heading(t);
  // The move adds to the place and the resize to the size: 100 + 60 and 10 + 12, then 200 + 20 and
  // 30 + 4.
  EXPECT_EQ(QRectF(o.left, o.top, o.width, o.height), QRectF(160, 22, 220, 34));
  // 60 layout units to the right is 45 points on the sheet.
  EXPECT_NEAR(pdfWordLeft(path, "MOVEME") - before, 45.0, 0.6);
}

// Where two element trees part, as a path of element names and the attribute or count that
// differs; empty when they are the same, attribute order included.
QStringList xmlDifferences(const qreport::XmlNode& a, const qreport::XmlNode& b, const QString& at = {}) {
  // The path carries the Name attribute because sibling elements often share an element name;
  // elements without one show empty brackets, as in /TfrxReport[].
  const QString here = at + "/" + a.name + "[" + a.attr("Name") + "]";
  // Elements of different names are not compared further, since everything below them would differ
  // too.
  if (a.name != b.name) return {here + " is " + b.name};
  QStringList out;
  if (a.attrs != b.attrs) {
    // Attributes are paired by position up to the longer list. Past the end of the shorter one
    // value(i) gives an empty pair, so an added or lost attribute is reported against "@=", and
    // two swapped attributes give two entries.
    for (int i = 0; i < std::max(a.attrs.size(), b.attrs.size()); ++i) {
      const auto x = a.attrs.value(i), y = b.attrs.value(i);
      if (x != y) out << here + " @" + x.first + "=" + x.second + " is @" + y.first + "=" + y.second;
    }
  }
  if (a.text != b.text) out << here + " text";
  // With unequal counts the children cannot be paired by index, so only the new count is reported
  // and differences inside them stay unlisted. Attribute differences found before this are kept.
  if (a.children.size() != b.children.size()) return out << here + " children " + QString::number(b.children.size());
  for (int i = 0; i < a.children.size(); ++i) out += xmlDifferences(a.children[i], b.children[i], here);
  return out;
}

qreport::XmlNode readXml(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return qreport::XmlNode::parse(f.readAll(), path);
}

TEST(DesignerRoundTrip, EveryShippedLayoutSavedUnchangedIsTheSameXml) {
  const QDir shipped(QCoreApplication::applicationDirPath() + "/report");
  const QStringList files = shipped.entryList({"*.fr3"});
  // Without this an empty or missing report folder would let the loop run zero times and the test
  // pass.
  ASSERT_GT(files.size(), 50);
  QTemporaryDir dir;
  for (const QString& file : files) {
    const QString copy = dir.filePath(file);
    ASSERT_TRUE(QFile::copy(shipped.filePath(file), copy));
    {
      DesignerDialog designer(copy);
      // The flag is set by hand because opening a file leaves the designer unmodified, and the
      // test wants a real rewrite of the file.
      designer.document().setModified(true);  // saved although nothing was edited
      ASSERT_TRUE(designer.save()) << file.toStdString();
    }
    // The shipped file is the first argument, so each message reads as the shipped value followed
    // by the saved one.
    EXPECT_EQ(xmlDifferences(readXml(shipped.filePath(file)), readXml(copy)), QStringList()) << file.toStdString();
  }
}

TEST(DesignerRoundTrip, OneMovedMemoChangesOnlyItsPosition) {
  const QString shipped = QCoreApplication::applicationDirPath() + "/report/cgjh.fr3";
  QTemporaryDir dir;
  const QString copy = dir.filePath("cgjh.fr3");
  ASSERT_TRUE(QFile::copy(shipped, copy));
  {
    DesignerDialog designer(copy);
    ASSERT_TRUE(designer.select(0, 3));
    // Ties index 3 to the memo the expected values belong to; if the shipped layout gains an
    // object before it, the test stops here instead of moving the wrong one.
    ASSERT_EQ(designer.document().selectedItem()->name, "Memo4");
    designer.moveSelected(10, 2);
    ASSERT_TRUE(designer.save());
  }
  const QStringList diff = xmlDifferences(readXml(shipped), readXml(copy));
  // Must stop the test on another count, as both entries are indexed below. One moved memo gives
  // exactly two, Left from 0 to 10 and Top from 116.41 to 118.41, so any rounding elsewhere in the
  // file would add a third.
  ASSERT_EQ(diff.size(), 2) << diff.join("\n").toStdString();
  EXPECT_TRUE(diff[0].endsWith("/TfrxMemoView[Memo4] @Left=0 is @Left=10")) << diff[0].toStdString();
  EXPECT_TRUE(diff[1].endsWith("/TfrxMemoView[Memo4] @Top=116.41 is @Top=118.41")) << diff[1].toStdString();

  // An object added to one band changes that band alone: the other bands keep their places.
  const qreport::XmlNode moved = readXml(copy);
  {
    DesignerDialog designer(copy);
    // The selection decides the band that receives the new object, as addObject is called without
    // one.
    designer.select(0, 0);
    designer.addObject(ObjectKind::Memo);
    ASSERT_TRUE(designer.save());
  }
  // The copy with the moved memo is the base here, so the first edit does not appear again. The
  // height grows by 216.38 - 192.38 = 24 units, and the changed child count ends the comparison
  // inside this band.
  const QStringList added = xmlDifferences(moved, readXml(copy));
  // The band grew to hold the memo below its others, and has one child more.
  EXPECT_EQ(added, QStringList({"/TfrxReport[]/TfrxReportPage[Page1]/TfrxReportTitle[ReportTitle1] @Height=192.38 is "
                                "@Height=216.38",
                                "/TfrxReport[]/TfrxReportPage[Page1]/TfrxReportTitle[ReportTitle1] children 13"}));
}

TEST(DesignerRoundTrip, AnEditedFontSizeTakesItsPixelHeightAlong) {
  QTemporaryDir dir;
  const QString copy = dir.filePath("cgjh.fr3");
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/report/cgjh.fr3", copy));
  {
    DesignerDialog designer(copy);
    ASSERT_TRUE(designer.select(0, 3));
    // Setting the value from code makes the spin box signal a change just as typing does, so the
    // edit takes the panel's own path into the template.
    designer.findChild<QDoubleSpinBox*>("edFontSize")->setValue(12);
    ASSERT_TRUE(designer.save());
  }
  // Goes by place in the shipped file: the page is the root's third child, the title its first
  // band, and the memo the fourth element there. The name check below catches a shift in that
  // order.
  const qreport::XmlNode memo = readXml(copy).children[2].children[0].children[3];
  ASSERT_EQ(memo.attr("Name"), "Memo4");
  // 12 points at 96 pixels an inch are 12 * 96 / 72 = 16 pixels, the size expected in Font.Height
  // with a minus sign.
  EXPECT_EQ(memo.attr("Font.Size"), "12");
  EXPECT_EQ(memo.attr("Font.Height"), "-16");  // a reader of the pixel height sees the edit too
  EXPECT_EQ(memo.attr("StretchMode"), "smDontStretch");
}

TEST_F(DesignerTest, TotalsOfADeletedMasterBandAreFlaggedAndPrintEmpty) {
  QFile f(path);
  // WriteOnly empties the file SetUp wrote, so this template replaces the usual one for this test.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport><TfrxReportPage Name="Page1">
  <TfrxHeader Name="Cols" Top="0" Height="24"><TfrxMemoView Name="Head" Width="300" Height="20" Text="商品名称"/></TfrxHeader>
  <TfrxMasterData Name="Rows" Top="30" Height="22" DataSetName="lines">
    <TfrxMemoView Name="Name" Width="300" Height="22" Text="[lines.&quot;name&quot;]"/>
  </TfrxMasterData>
  <TfrxFooter Name="Foot" Top="60" Height="22">
    <TfrxMemoView Name="Total" Width="300" Height="22" Text="合计[SUM(&lt;lines.&quot;qty&quot;&gt;,Rows)]行数[COUNT(Rows)]"/>
  </TfrxFooter>
</TfrxReportPage></TfrxReport>)");
  // The designer opens the file by path, so the text has to be out of this object's buffer first.
  f.close();
  {
    DesignerDialog designer(path);
    EXPECT_TRUE(designer.document().totalsWithoutBand().isEmpty());
    // Index 1 is the Rows band, between the column header and the footer. Both totals in the
    // footer name Rows as their band, so both lose it at once.
    designer.removeBand(1);
    ASSERT_EQ(designer.templ().pages[0].bands.size(), 2);
    // One entry for each total, not for each memo: the single Total memo holds a SUM and a COUNT,
    // and both are listed under its name.
    EXPECT_EQ(designer.document().totalsWithoutBand(),
              QStringList({R"(Total：SUM(<lines."qty">,Rows))", "Total：COUNT(Rows)"}));
    EXPECT_TRUE(prompts.anyContains("主数据带区不存在")) << prompts.texts().join('\n').toStdString();
    // The warning does not block saving; the file keeps totals that have no band, which is what
    // the print below needs.
    ASSERT_TRUE(designer.save());
  }
  qreport::Report report;
  report.load(path);
  const QString pdf = dir.filePath("dangling.pdf");
  report.exportPdf(pdf);
  const QString text = pdfText(pdf);
  EXPECT_TRUE(text.contains("商品名称")) << text.toStdString();
  // Both totals sit between or after these two labels, so only white space may remain between them
  // when the totals print as nothing.
  EXPECT_TRUE(text.contains(QRegularExpression("合计\\s*行数"))) << text.toStdString();
  // A total without its band must not fall back to printing its own expression.
  EXPECT_FALSE(text.contains("SUM")) << text.toStdString();
}

TEST_F(DesignerTest, SaveKeepsWhatTheEngineDoesNotKnow) {
  {
    DesignerDialog designer(path);
    // The smallest possible edit is enough: it makes save() write the file, and leaves one
    // expected difference, Left from 100 to 101.
    designer.select(0, 0);
    designer.moveSelected(1, 0);
    ASSERT_TRUE(designer.save());
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString saved = QString::fromUtf8(f.readAll());
  for (const char* kept : {"<TfrxShapeView", "Shape=\"skEllipse\"", "<TfrxDataPage", "Duplex=\"dmNone\"",
                           "RowCount=\"0\"", "Cursor=\"crHand\"", "ScriptLanguage=\"PascalScript\""})
    EXPECT_TRUE(saved.contains(QString::fromUtf8(kept))) << kept;
  // Loads the saved file through the engine's own reader too, so the variable is checked as a
  // value and not only as text in the file.
  EXPECT_EQ(ReportTemplate::load(path).variables.value(0).value, QStringLiteral("默认公司"));
  // Element for element, in the file's order, only the moved memo's place differs.
  EXPECT_EQ(xmlDifferences(qreport::XmlNode::parse(kTemplate, "kTemplate"), readXml(path)),
            QStringList({"/TfrxReport[]/TfrxReportPage[Page1]/TfrxReportTitle[Title]/TfrxMemoView[Heading] @Left=100 "
                         "is @Left=101"}));
}

TEST_F(DesignerTest, MouseDragMovesAndHandleResizes) {
  DesignerDialog designer(path);
  designer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
  qreport::DesignCanvas& canvas = designer.canvas();
  // The drag distances below are pixels but are compared with layout units, which is only right at
  // a zoom of 1.
  ASSERT_EQ(canvas.zoom(), 1.0);

  const QPoint start = canvas.objectRect(0, 0, 0).center().toPoint();
  // The press is on the middle of the memo, away from its resize handles, so the drag moves it.
  // Two moves follow to show that the distance counts from the press: 100 + 40 and 10 + 20, not
  // the sum of both steps.
  QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, start);
  QTest::mouseMove(&canvas, start + QPoint(20, 10));
  QTest::mouseMove(&canvas, start + QPoint(40, 20));
  QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 20));
  const auto& moved = heading(designer.templ());
  EXPECT_EQ(QPointF(moved.left, moved.top), QPointF(140, 30));
  EXPECT_EQ(designer.document().selectedObject(), 0);

  // The lower right handle of the selected memo.
  const QPoint corner = canvas.objectRect(0, 0, 0).bottomRight().toPoint();
  // The memo is still selected from the first drag, so a press on its corner takes the handle and
  // changes the size alone: 200 + 10 and 30 + 6, with the place unchanged.
  QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, corner);
  QTest::mouseMove(&canvas, corner + QPoint(10, 6));
  QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, corner + QPoint(10, 6));
  const auto& sized = heading(designer.templ());
  EXPECT_EQ(QRectF(sized.left, sized.top, sized.width, sized.height), QRectF(140, 30, 210, 36));

  // A click on the sheet outside every band selects nothing.
  QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(designer.document().selectedBand(), -1);
}

TEST_F(DesignerTest, MemoDroppedOnAnotherBandMovesIntoIt) {
  {
    DesignerDialog designer(path);
    designer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    qreport::DesignCanvas& canvas = designer.canvas();
    // The title's memo, 80 pixels down: its top-left corner lands 10 units into the rows band.
    const QPoint start = canvas.objectRect(0, 0, 0).center().toPoint();
    // The distance is worked out from the canvas's own rectangles, so the test does not depend on
    // how much space the canvas leaves between bands.
    const QRectF rows = canvas.bandArea(0, 1);
    const int down = qRound(rows.top() + 10 - canvas.objectRect(0, 0, 0).top());
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(&canvas, start + QPoint(0, down));
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, down));
    // The selection follows the memo into its new band, so the panel and the next edit still apply
    // to the same object.
    EXPECT_EQ(designer.document().selectedBand(), 1);
    EXPECT_EQ(designer.document().selectedItem()->name, "Heading");
    ASSERT_TRUE(designer.save());
  }
  const ReportTemplate t = ReportTemplate::load(path);
  EXPECT_TRUE(t.pages[0].bands[0].objects.isEmpty());
  // Two objects, the band's own memo and the dropped one after it. The shape does not count,
  // because the engine keeps objects it does not know apart from these.
  ASSERT_EQ(t.pages[0].bands[1].objects.size(), 2);
  const auto& o = t.pages[0].bands[1].objects[1];
  EXPECT_EQ(o.name, "Heading");
  // The top is now measured from the rows band, hence 10, while Left stays at 100 because the drag
  // went straight down.
  EXPECT_EQ(QPointF(o.left, o.top), QPointF(100, 10));
}

TEST_F(DesignerTest, LabelOpensEnlargedAndDragsInLayoutUnits) {
  ReportTemplate label = qreport::blankTemplate("frxDBDataset1", "label");
  label.pages[0].paperWidth = 40;
  label.pages[0].paperHeight = 30;
  label.pages[0].leftMargin = label.pages[0].rightMargin = 2;
  // Narrowed to fit the label: 40 mm less two margins of 2 mm leaves 36 mm, about 136 units at 96
  // to the inch.
  label.pages[0].bands[0].objects[0].width = 100;
  const QString labelPath = dir.filePath("txm.fr3");
  label.save(labelPath);
  DesignerDialog designer(labelPath);
  designer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
  qreport::DesignCanvas& canvas = designer.canvas();
  EXPECT_EQ(canvas.zoom(), 3.0);
  const QPoint start = canvas.objectRect(0, 0, 0).center().toPoint();
  QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, start);
  QTest::mouseMove(&canvas, start + QPoint(30, 15));
  QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, start + QPoint(30, 15));
  const auto& o = heading(designer.templ());
  // The drag is divided by the zoom: 30 pixels at 3 are 10 units, and 15 are 5.
  EXPECT_EQ(QPointF(o.left, o.top), QPointF(10, 5));
}

TEST_F(DesignerTest, KeysMoveResizeAndDelete) {
  // Each expected rectangle starts from the template's 100, 10, 200, 30. A plain arrow moves by 1
  // and Ctrl moves by 8, as 100 - 8 = 92, while Shift changes the width or height by 1 and leaves
  // the place alone.
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QRectF expected;
  } cases[] = {
      {Qt::Key_Right, Qt::NoModifier, QRectF(101, 10, 200, 30)},
      {Qt::Key_Up, Qt::NoModifier, QRectF(100, 9, 200, 30)},
      {Qt::Key_Left, Qt::ControlModifier, QRectF(92, 10, 200, 30)},
      {Qt::Key_Down, Qt::ShiftModifier, QRectF(100, 10, 200, 31)},
      {Qt::Key_Left, Qt::ShiftModifier, QRectF(100, 10, 199, 30)},
  };
  for (const Case& c : cases) {
    // A new designer for each case, and nothing is saved, so the steps do not add up from one case
    // to the next.
    DesignerDialog designer(path);
    designer.select(0, 0);
    QTest::keyClick(&designer.canvas(), c.key, c.mods);
    const auto& o = heading(designer.templ());
    EXPECT_EQ(QRectF(o.left, o.top, o.width, o.height), c.expected) << c.key << " " << int(c.mods);
  }
  DesignerDialog designer(path);
  designer.select(0, 0);
  QTest::keyClick(&designer.canvas(), Qt::Key_Delete);
  EXPECT_TRUE(designer.templ().pages[0].bands[0].objects.isEmpty());
  // Only the object goes; its band stays selected, so a new object can be added there at once.
  EXPECT_EQ(designer.document().selectedBand(), 0);
}

TEST_F(DesignerTest, BandsAndObjectsAddedAndRemovedSurviveASave) {
  {
    DesignerDialog designer(path);
    // The returned index is the band's place in the page's list, which is used below to aim
    // objects at it.
    const int header = designer.addBand(BandKind::Header);
    ASSERT_GE(header, 0);
    EXPECT_EQ(designer.addObject(ObjectKind::Memo), 0);  // into the selected, new band
    EXPECT_EQ(designer.addObject(ObjectKind::Line, header), 1);
    const int barcodes = designer.addBand(BandKind::MasterData, QStringLiteral("labels"));
    EXPECT_EQ(designer.addObject(ObjectKind::Barcode, barcodes), 0);
    EXPECT_EQ(designer.addObject(ObjectKind::Picture, barcodes), 1);
    const int summary = designer.addBand(BandKind::ReportSummary);
    // A refused band returns -1 and adds nothing, so the index in summary is still right for the
    // removal below.
    EXPECT_EQ(designer.addBand(BandKind::ReportTitle), -1);  // one title per page
    EXPECT_EQ(designer.addBand(BandKind::ReportSummary), -1);
    designer.removeBand(summary);
    // The title's memo goes; the Rows band stays.
    designer.select(0, 0);
    designer.deleteSelected();
    ASSERT_TRUE(designer.save());
  }
  const ReportTemplate t = ReportTemplate::load(path);
  // The title, Rows, the new header and the new master data band; the summary was taken out again
  // before saving.
  ASSERT_EQ(t.pages[0].bands.size(), 4);
  EXPECT_TRUE(t.datasets.contains("labels"));
  const auto& bands = t.pages[0].bands;
  EXPECT_TRUE(bands[0].objects.isEmpty());
  EXPECT_EQ(bands[1].name, "Rows");
  EXPECT_EQ(bands[1].objects.size(), 1);
  EXPECT_EQ(bands[1].extraChildren.size(), 1);  // the object the engine does not know
  EXPECT_EQ(bands[2].kind, BandKind::Header);
  EXPECT_EQ(bands[2].name, "Header1");
  ASSERT_EQ(bands[2].objects.size(), 2);
  EXPECT_EQ(bands[2].objects[0].kind, ObjectKind::Memo);
  EXPECT_EQ(bands[2].objects[1].kind, ObjectKind::Line);
  // A new line is level, so it has a width but no height.
  EXPECT_EQ(bands[2].objects[1].height, 0);
  // Both objects were added to the same band, and each must have got a name of its own.
  EXPECT_NE(bands[2].objects[0].name, bands[2].objects[1].name);
  EXPECT_EQ(bands[3].kind, BandKind::MasterData);
  EXPECT_EQ(bands[3].dataset, "labels");
  ASSERT_EQ(bands[3].objects.size(), 2);
  EXPECT_EQ(bands[3].objects[0].barcodeType, "bcCode128");
  EXPECT_EQ(bands[3].objects[1].kind, ObjectKind::Picture);
  // The renderer orders body bands by their place: the new column header heads the rows,
  // the new master data band follows them.
  EXPECT_LT(bands[2].top, bands[1].top);
  EXPECT_GT(bands[3].top, bands[1].top);
}

TEST_F(DesignerTest, PanelEditsReachTheTemplate) {
  DesignerDialog designer(path);
  designer.select(0, 0);
  // The panel's widgets are found by object name. A renamed widget gives a null pointer here, so
  // names in the panel and in these tests must change together.
  designer.findChild<QPlainTextEdit*>("edText")->setPlainText(QStringLiteral("[company] 进货单"));
  designer.findChild<QCheckBox*>("chkBold")->setChecked(true);
  designer.findChild<QCheckBox*>("chkFrameTop")->setChecked(false);
  designer.findChild<QComboBox*>("cbHAlign")->setCurrentIndex(1);
  auto* printable = designer.findChild<QCheckBox*>("chkPrintable");
  EXPECT_TRUE(printable->isChecked());
  printable->setChecked(false);  // shown on the screen only
  const auto& memo = heading(designer.templ());
  EXPECT_EQ(memo.text, QStringLiteral("[company] 进货单"));
  EXPECT_TRUE(memo.bold);
  EXPECT_FALSE(memo.printable);
  // Frame.Typ 15 in the template stands for all four sides, so clearing one box must remove the
  // top and keep the other three.
  EXPECT_EQ(memo.frame, qreport::FrameAll & ~qreport::FrameTop);
  EXPECT_EQ(memo.hAlign, qreport::HAlign::Center);

  const int band = designer.addBand(BandKind::PageFooter);
  designer.addObject(ObjectKind::Barcode, band);
  auto* types = designer.findChild<QComboBox*>("cbBarType");
  const QStringList expected = {"bcCodeEAN13", "bcCodeEAN8", "bcCode128", "bcCode39", "bcCodeQR"};
  ASSERT_EQ(types->count(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    // setCurrentIndex signals only a real change. A new barcode starts as bcCode128, index 2, so
    // the first step to 0 is already a change, and the last leaves bcCodeQR for the check after
    // saving.
    types->setCurrentIndex(i);
    EXPECT_EQ(designer.document().selectedItem()->barcodeType, expected[i]);
  }
  // Nothing selected: the page's paper and margins.
  designer.document().clearSelection();
  designer.findChild<QDoubleSpinBox*>("edPaperHeight")->setValue(148);
  designer.findChild<QDoubleSpinBox*>("edMarginLeft")->setValue(5);
  designer.findChild<QCheckBox*>("chkLandscape")->setChecked(true);
  ASSERT_TRUE(designer.save());
  const ReportTemplate t = ReportTemplate::load(path);
  EXPECT_EQ(t.pages[0].paperHeight, 148);
  EXPECT_EQ(t.pages[0].leftMargin, 5);
  EXPECT_TRUE(t.pages[0].landscape);
  EXPECT_TRUE(heading(t).bold);
  EXPECT_FALSE(heading(t).printable);
  EXPECT_EQ(t.pages[0].bands.last().objects[0].barcodeType, "bcCodeQR");
}

// A missing file may start from a blank form of its kind (a courier's waybill) instead.
TEST_F(DesignerTest, MissingFileStartsFromTheLayoutGivenToStartFrom) {
  const QString missing = dir.filePath("kd1024.fr3");
  // The third argument only supplies the content. The first stays the name to save under, which is
  // why the designer still counts as new.
  DesignerDialog designer(missing, nullptr, path);
  EXPECT_TRUE(designer.isNewTemplate());
  EXPECT_EQ(heading(designer.templ()).text, "MOVEME");
  ASSERT_TRUE(designer.save());
  EXPECT_EQ(heading(ReportTemplate::load(missing)).text, "MOVEME");
  // The layout started from stays as it was.
  EXPECT_EQ(xmlDifferences(qreport::XmlNode::parse(kTemplate, "kTemplate"), readXml(path)), QStringList());
}

TEST_F(DesignerTest, MissingFileOpensABlankTemplateSavedUnderItsName) {
  const QString missing = dir.filePath("report/spxs4.fr3");  // report/ does not exist yet
  {
    DesignerDialog designer(missing);
    EXPECT_TRUE(designer.isNewTemplate());
    // Opening must not write anything, so a designer closed without saving leaves no file behind.
    EXPECT_FALSE(QFile::exists(missing));
    ASSERT_TRUE(designer.save());
  }
  ASSERT_TRUE(QFile::exists(missing));
  const ReportTemplate t = ReportTemplate::load(missing);
  ASSERT_EQ(t.pages.size(), 1);
  EXPECT_EQ(QSizeF(t.pages[0].paperWidth, t.pages[0].paperHeight), QSizeF(210, 297));
  const auto& bands = t.pages[0].bands;
  ASSERT_EQ(bands.size(), 3);
  EXPECT_EQ(bands[0].kind, BandKind::ReportTitle);
  // The heading of a blank form is the file name without folder and extension.
  EXPECT_EQ(bands[0].objects.value(0).text, "spxs4");
  EXPECT_EQ(bands[1].kind, BandKind::MasterData);
  EXPECT_EQ(bands[1].dataset, "frxDBDataset1");
  EXPECT_EQ(t.datasets, QStringList{"frxDBDataset1"});
  EXPECT_EQ(bands[2].kind, BandKind::PageFooter);
  EXPECT_EQ(bands[2].objects.value(0).text, QStringLiteral("第 [Page#] 页 共 [TotalPages#] 页"));

  // The blank layout prints its page numbers.
  qreport::Report report;
  report.load(missing);
  // No data was given to the report, yet it still makes one page.
  EXPECT_EQ(report.pageCount(), 1);
  EXPECT_EQ(qreport::blankTemplate("Q_Lines").pages[0].bands[1].dataset, "Q_Lines");
}

TEST_F(DesignerTest, ClosingWithChangesAsksToSave) {
  {
    // Unchanged: no question.
    prompts.strict();
    DesignerDialog designer(path);
    designer.show();
    designer.reject();
    EXPECT_FALSE(designer.isVisible());
    prompts.strict(false);
  }
  // The answer "no" has to come first. It leaves the file at 100, so the second round starts from
  // there and saves 100 + 5 = 105; in the other order the first check would find 105 on file when
  // it expects 100.
  for (bool yes : {false, true}) {
    DesignerDialog designer(path);
    designer.show();
    designer.select(0, 0);
    designer.moveSelected(5, 0);
    // Scripted ahead because reject() asks and acts on the answer before it returns.
    prompts.answer(QStringLiteral("是否保存"), yes);
    designer.reject();
    prompts.verifyDone();
    EXPECT_FALSE(designer.isVisible());
    EXPECT_EQ(heading(ReportTemplate::load(path)).left, yes ? 105 : 100) << yes;
  }
}

TEST_F(DesignerTest, EditsAreUndoneLatestFirstAndADragIsOneStep) {
  prompts.strict();
  DesignerDialog designer(path);
  designer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
  qreport::DesignCanvas& canvas = designer.canvas();
  const QPoint start = canvas.objectRect(0, 0, 0).center().toPoint();
  QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, start);
  // Four moves within one press and release, ending 40 pixels to the right; undo must take them
  // back together and not stop at 130, 120 or 110.
  for (int step = 1; step <= 4; ++step) QTest::mouseMove(&canvas, start + QPoint(10 * step, 0));
  QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 0));
  auto* text = designer.findChild<QPlainTextEdit*>("edText");
  text->setFocus();
  text->moveCursor(QTextCursor::End);
  QTest::keyClicks(text, "AB");  // two keys, one step
  designer.findChild<QCheckBox*>("chkBold")->setChecked(true);
  // The last of four edits: drag, typing, bold, delete. The undos below take them back in the
  // reverse order.
  designer.findChild<QPushButton*>("btnDelete")->click();  // asks nothing
  EXPECT_TRUE(designer.templ().pages[0].bands[0].objects.isEmpty());

  // Returns a copy of the object as it is at each call, since undo may replace the one a reference
  // would point to.
  const auto memo = [&] { return heading(designer.templ()); };
  QTest::keyClick(&designer, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(designer.templ().pages[0].bands[0].objects.size(), 1);
  EXPECT_TRUE(memo().bold);
  designer.undo();
  EXPECT_FALSE(memo().bold);
  EXPECT_EQ(memo().text, "MOVEMEAB");
  designer.undo();
  EXPECT_EQ(memo().text, "MOVEME");
  EXPECT_EQ(memo().left, 140);
  // The typing is undone but the drag still stands, so the template differs from the file.
  EXPECT_TRUE(designer.isModified());
  designer.undo();
  EXPECT_EQ(memo().left, 100);
  EXPECT_FALSE(designer.isModified());  // back to the file as it is
  EXPECT_FALSE(designer.document().canUndo());
}

TEST_F(DesignerTest, CtrlSSavesAndClosingAsksYesNoOrCancel) {
  DesignerDialog designer(path);
  designer.show();
  designer.select(0, 0);
  designer.moveSelected(5, 0);
  // Sent to the dialog itself, so the shortcut has to work without the canvas or a panel field
  // having the focus.
  QTest::keyClick(&designer, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(designer.isModified());
  EXPECT_EQ(heading(ReportTemplate::load(path)).left, 105);

  // The designer now holds 110 while the file has 105, which lets the checks below tell an
  // unwanted save from none.
  designer.moveSelected(5, 0);
  prompts.cancel(QStringLiteral("是否保存"));
  designer.reject();
  prompts.verifyDone();
  EXPECT_TRUE(designer.isVisible());  // cancelled: still editing, nothing written
  EXPECT_EQ(heading(ReportTemplate::load(path)).left, 105);
  prompts.answer(QStringLiteral("是否保存"), false);
  // The change kept by the cancelled close is still pending, so the question comes again; "no"
  // drops it and the file stays at 105.
  designer.reject();
  EXPECT_FALSE(designer.isVisible());
  EXPECT_EQ(heading(ReportTemplate::load(path)).left, 105);
}

TEST_F(DesignerTest, PlacesShowInMillimetresAndUntouchedOnesKeepTheirValue) {
  DesignerDialog designer(path);
  designer.select(0, 0);
  auto* left = designer.findChild<QDoubleSpinBox*>("edLeft");
  EXPECT_EQ(left->suffix(), " mm");
  // 100 units are about 26.458 mm, which a box with two decimals shows as 26.46; the tolerance is
  // half of the last decimal.
  EXPECT_NEAR(left->value(), 100 / qreport::kUnitsPerMm, 0.005);
  designer.findChild<QDoubleSpinBox*>("edFontSize")->setValue(14);
  // Changing the font size must not write the other boxes back: 26.46 mm would return as about
  // 100.006 units.
  EXPECT_EQ(heading(designer.templ()).left, 100);  // not rounded through the box
  left->setValue(30);
  EXPECT_NEAR(heading(designer.templ()).left, 30 * qreport::kUnitsPerMm, 1e-9);
  designer.select(1);
  EXPECT_EQ(designer.findChild<QDoubleSpinBox*>("edBandHeight")->suffix(), " mm");
}

TEST_F(DesignerTest, NewObjectGoesWhereTheBandWasClicked) {
  DesignerDialog designer(path);
  designer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
  const QRectF rows = designer.canvas().bandArea(0, 1);
  // Clicks at 450, right of the band's own memo, which ends at 400, so the band is selected and
  // not an object.
  QTest::mouseClick(&designer.canvas(), Qt::LeftButton, Qt::NoModifier, (rows.topLeft() + QPointF(450, 4)).toPoint());
  ASSERT_EQ(designer.document().selectedBand(), 1);
  const int added = designer.addObject(ObjectKind::Memo);
  const auto& o = designer.templ().pages[0].bands[1].objects[added];
  // The click was rounded to a whole pixel, so the place may be off by up to one unit.
  EXPECT_NEAR(o.left, 450, 1);
  EXPECT_NEAR(o.top, 4, 1);
  // Without a click into the band: inside the selected band, beside its objects.
  const int next = designer.addObject(ObjectKind::Memo);
  EXPECT_EQ(designer.document().selectedBand(), 1);
  // The clicked spot serves one object only. The next is placed further right, so it does not
  // cover the first.
  EXPECT_GT(designer.templ().pages[0].bands[1].objects[next].left, 450);
}

TEST_F(DesignerTest, FieldsAndVariablesAreChosenFromAList) {
  DesignerDialog designer(path);
  designer.select(0, 0);
  auto* fields = designer.findChild<QComboBox*>("cbField");
  // findText gives -1 for a missing entry, and the checks below refuse index 0 as well. The name
  // field is mentioned in the template only by the text of the Rows memo.
  const int company = fields->findText("[company]"), name = fields->findText(R"([lines."name"])");
  ASSERT_GT(company, 0);
  ASSERT_GT(name, 0);
  EXPECT_GT(fields->findText("[Page#]"), 0);
  auto* text = designer.findChild<QPlainTextEdit*>("edText");
  // The chosen field goes in at the cursor, so the cursor is put at the end to get it after
  // MOVEME.
  text->moveCursor(QTextCursor::End);
  fields->setCurrentIndex(name);
  // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so the test sends
  // it by hand.
  emit fields->activated(name);
  EXPECT_EQ(heading(designer.templ()).text, R"(MOVEME[lines."name"])");
}

TEST_F(DesignerTest, PreviewShowsTheLayoutAsEdited) {
  DesignerDialog designer(path);
  designer.select(0, 0);
  designer.findChild<QPlainTextEdit*>("edText")->setPlainText("[company] EDITED");
  // The filler supplies the data of a preview. Its value must win over the template's own default
  // for company.
  designer.setPreviewFiller([](qreport::Report& r) { r.setVariable("company", "Acme"); });
  QString shown;
  // Takes the report in place of the preview window and prints it to a PDF, so the test reads the
  // text a user would have seen.
  qreport::setPreviewHook([&](const qreport::Report& r) {
    const QString pdf = dir.filePath("preview.pdf");
    r.exportPdf(pdf);
    shown = pdfText(pdf);
    return 0;
  });
  designer.findChild<QPushButton*>("btnPreview")->click();
  // The hook is shared by the whole program and holds references to this test's locals, so it must
  // be cleared before they go.
  qreport::setPreviewHook({});
  EXPECT_TRUE(shown.contains("Acme EDITED")) << shown.toStdString();
  EXPECT_TRUE(designer.isModified());  // previewing saves nothing

  ScriptedModalRunner runner;
  // The print dialog runs inside click(), so the step that rejects it has to be queued first;
  // otherwise the call would wait for a user.
  runner.expect([](QDialog& d) { d.reject(); });
  designer.findChild<QPushButton*>("btnPrint")->click();
  EXPECT_EQ(runner.dialogsRun(), QStringList({"QPrintDialog"}));
}

TEST_F(DesignerTest, ADatasetNameTypedForABandIsTakenWhenTheTypingEnds) {
  DesignerDialog designer(path);
  designer.show();
  designer.select(1);
  auto* dataset = designer.findChild<QComboBox*>("cbDataset");
  dataset->lineEdit()->setFocus();
  // Selects the old name so that the typed one replaces it instead of being added to it.
  dataset->lineEdit()->selectAll();
  QTest::keyClicks(dataset->lineEdit(), "rows2");
  // Nothing is taken over while typing, since every partial name would otherwise be added to the
  // template's dataset list.
  EXPECT_EQ(designer.templ().pages[0].bands[1].dataset, "lines");
  QTest::keyClick(dataset->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(designer.templ().pages[0].bands[1].dataset, "rows2");
  EXPECT_EQ(designer.templ().datasets, QStringList({"lines", "rows2"}));  // no "r", "ro" ...
}

TEST_F(DesignerTest, FailedSaveIsShownAndKeepsTheDesignerOpen) {
  // A file stands where the template's folder should be.
  QFile blocker(dir.filePath("report"));
  // Creating the folder report/ must fail because a plain file already has that name, which makes
  // the save fail for any user, whatever his rights.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  DesignerDialog designer(dir.filePath("report/cgjh.fr3"));
  designer.show();
  designer.select(0);
  // Gives the blank template a change, without which closing would ask nothing and try no save.
  designer.addObject(ObjectKind::Memo);
  prompts.answer(QStringLiteral("是否保存"), true);
  designer.reject();
  prompts.verifyDone();
  // Answering "yes" closes the designer only if the save works; here it stays open, still
  // modified, so the work can be saved again later.
  EXPECT_TRUE(designer.isVisible());
  EXPECT_TRUE(prompts.anyContains(dir.filePath("report")));
  EXPECT_TRUE(designer.isModified());
}

}  // namespace
