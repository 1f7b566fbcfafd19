/*
 * Checks the printed form of a till document from two sides. The print tests seed one sale with a
 * member and two lines, call printPosDoc, and judge the result by the text of a PDF exported while
 * the preview hook runs. The hook leaves what it saw in the fixture's fields, which a test reads
 * once the print has returned. The print looks for its template in the report data folder, so a
 * test puts one there first, or leaves it out to provoke the message. The remaining tests print
 * nothing: they search template files as text and compare the names used with the names supplied
 * or declared.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "core/datamodule.h"
#include "core/dbo.h"
#include "core/posprint.h"
#include "coreui/posprintpreview.h"
#include "platform/os/programdir.h"
#include "platform/report/report.h"
#include "platform/report/reporttemplate.h"
#include "tests/core/posting_shop.h"
#include "tests/support/pdftext.h"
#include "tests/support/scriptedprompts.h"

namespace {

// The back office's print of a till document, seen through the preview hook: the report the
// preview would show is exported to PDF and its text read back.
class PrintPosDocTest : public PostingShopTest {
 protected:
  void SetUp() override {
    PostingShopTest::SetUp();
    // QFile::copy does not create directories, so the folder must exist before installTemplate
    // copies into it.
    QDir().mkpath(qos::dataSubDir("report"));
    addGoods("G1");
    addGoods("G2");
    execSql("update jxc_goods set g_name = '五香瓜子 500g' where g_sn = 'G1'");
    execSql("update jxc_goods set g_name = '矿泉水' where g_sn = 'G2'");
    execSql(
        "insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hy_zhje, hy_zjf, hy_mobile) "
        "values ('M1', 'K-0815', '王芳', 88.5, 120, '13800001111')");
    execSql(
        "insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, a_name, pos_yfje, pos_sfje, pos_xj) "
        "values ('XS2606150001', 'M1', '2026-06-15 09:30:00', '李收银', 12.5, 20, 20)");
    // The first line is 10 at a factor of 0.5, so 5; the second is 3 at 2.5, so 7.5. Together they
    // make the 12.5 that the header carries as pos_yfje, so the printed total and the amount in
    // words agree.
    execSql(
        "insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_dzl, pos_sl, pos_zje) values "
        "('XS2606150001', 'G1', 10, 0.5, 1, 5), ('XS2606150001', 'G2', 2.5, 1, 3, 7.5)");
    // Runs inside printPosDoc, which is the only moment to see the report together with its open
    // line query. Each call exports to a PDF numbered by the counter, so a second preview would
    // not overwrite the first and would show up in the count.
    qreport::setPreviewHook([this](const qreport::Report& report) {
      ++previews;
      linesOpenDuringPreview = F_DataModule->Q_GoodsPrin.isOpen();
      const QString pdf = pdfDir.filePath(QStringLiteral("preview%1.pdf").arg(previews));
      report.exportPdf(pdf);
      previewText = squashedText(pdf);
      return 1;
    });
  }
  void TearDown() override {
    // The hook is global and captures this fixture, so it has to go before the fixture does; a
    // later print would otherwise call into a destroyed object.
    qreport::setPreviewHook({});
    PostingShopTest::TearDown();
  }

  // The template as the build lays it beside the programs.
  static QString builtTemplate() { return QCoreApplication::applicationDirPath() + "/report/posxsd.fr3"; }
  static QString installedTemplate() { return qos::dataSubDir("report") + "posxsd.fr3"; }
  void installTemplate() {
    ASSERT_TRUE(QFile::exists(builtTemplate()))
        << "the runtime folder is not beside the tests: " << builtTemplate().toStdString();
    // QFile::copy refuses to overwrite, so this also fails when a template already lies at the
    // destination.
    ASSERT_TRUE(QFile::copy(builtTemplate(), installedTemplate()));
  }

  // The page text without spaces: the extraction keeps columns apart but not every space, and
  // reports some CJK glyphs as the radicals they share.
  static QString squashedText(const QString& pdf) { return pdfText(pdf).remove(QRegularExpression("\\s+")); }

  QTemporaryDir pdfDir;
  int previews = 0;
  bool linesOpenDuringPreview = false;
  QString previewText;
};

TEST_F(PrintPosDocTest, ASaleShowsItsTitleMemberAmountsInWordsAndEveryLine) {
  installTemplate();
  ScriptedPrompts prompts;
  prompts.strict();
  qreport::Report report;
  printPosDoc(report, "XS2606150001");

  ASSERT_EQ(previews, 1);
  // The template pulls its lines from this query while it renders, so the query must be open
  // during the preview and closed again once the print returns.
  EXPECT_TRUE(linesOpenDuringPreview);
  EXPECT_FALSE(F_DataModule->Q_GoodsPrin.isOpen());
  // Expected texts are written without spaces because squashedText removes them, hence the date
  // run into the time. The amounts in words come from the header: 12.5 gives 壹拾贰元伍角 and 20 gives
  // 贰拾元整.
  for (const char* expected : {"POS销售单", "XS2606150001", "2026-06-1509:30:00", "李收银", "五香瓜子500g", "矿泉水",
                               "壹拾贰元伍角", "贰拾元整", "K-0815", "王芳", "88.5", "120"})
    EXPECT_TRUE(previewText.contains(QString::fromUtf8(expected))) << expected << "\n" << previewText.toStdString();
  // Both lines and their total: 5.00 + 7.50, the discounted price of the first line.
  EXPECT_TRUE(previewText.contains("12.50")) << previewText.toStdString();
  EXPECT_TRUE(previewText.contains("7.50"));
}

TEST_F(PrintPosDocTest, ANumberWithoutHeaderStillPreviewsWithZeroWordsAndNoLines) {
  installTemplate();
  ScriptedPrompts prompts;
  prompts.strict();
  qreport::Report report;
  printPosDoc(report, "XS2606159999");

  ASSERT_EQ(previews, 1);
  EXPECT_FALSE(F_DataModule->Q_GoodsPrin.isOpen());
  // Without a header both amounts, due and paid, count as zero, so the zero wording appears
  // exactly twice.
  EXPECT_EQ(previewText.count(QStringLiteral("零元整")), 2) << previewText.toStdString();
  EXPECT_FALSE(previewText.contains(QStringLiteral("矿泉水")));
  EXPECT_FALSE(previewText.contains(QStringLiteral("王芳")));
}

TEST_F(PrintPosDocTest, AMissingTemplateIsToldByNameAndNothingIsShown) {
  ScriptedPrompts prompts;
  // installTemplate is left out here, so the print finds no template in the data folder even
  // though the build has one beside the programs.
  prompts.strict().expectMessage(QStringLiteral("posxsd.fr3"));
  qreport::Report report;
  printPosDoc(report, "XS2606150001");

  prompts.verifyDone();
  EXPECT_EQ(previews, 0);
  EXPECT_FALSE(F_DataModule->Q_GoodsPrin.isOpen());
}

TEST_F(PrintPosDocTest, ARedesignedTemplateGetsTheLinesUnderItsOwnDatasetName) {
  qreport::ReportTemplate templ = qreport::ReportTemplate::load(builtTemplate());
  // A field reference names its dataset inside the object's text, while the band names the dataset
  // it repeats over separately. Both have to change together: [frxDBDataset1."x"] becomes
  // [lines."x"] here, and the master band is pointed at lines below.
  for (qreport::ReportPage& page : templ.pages)
    for (qreport::Band& band : page.bands)
      for (qreport::ReportObject& o : band.objects) o.text.replace("frxDBDataset1", "lines");
  for (qreport::ReportPage& page : templ.pages)
    for (qreport::Band& band : page.bands)
      if (band.kind == qreport::BandKind::MasterData) band.dataset = "lines";
  templ.save(installedTemplate());

  ScriptedPrompts prompts;
  prompts.strict();
  qreport::Report report;
  printPosDoc(report, "XS2606150001");

  ASSERT_EQ(previews, 1);
  EXPECT_TRUE(previewText.contains(QStringLiteral("五香瓜子500g"))) << previewText.toStdString();
  EXPECT_TRUE(previewText.contains(QStringLiteral("矿泉水")));
}

// Anything the template reads that the print does not give would print as its bracketed name.
TEST_F(PrintPosDocTest, TheTemplateReadsOnlyTheVariablesAndLineFieldsThePrintGives) {
  QFile f(builtTemplate());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Quotes inside XML attributes are stored escaped; they are turned back so that the field
  // pattern can match plain quotes.
  const QString xml = QString::fromUtf8(f.readAll()).replace("&quot;", "\"");
  const PosDocPrint print = posDocPrint("XS2606150001");
  // Runs the print's own SQL and parameters, so the columns checked are those the template really
  // receives.
  qdb::Query lines(&F_DataModule->ADOConn);
  openQuery(lines, print.linesSql, print.linesParams);

  // Accepts square brackets for a field printed directly and angle brackets for one used inside an
  // expression; the capture is the bare field name.
  static const QRegularExpression field(R"re([\[<]frxDBDataset1\."([^"]+)"[\]>])re");
  int fields = 0;
  for (auto it = field.globalMatch(xml); it.hasNext(); ++fields) {
    const QString name = it.next().captured(1);
    EXPECT_GE(lines.columnIndex(name), 0) << "the lines have no field " << name.toStdString();
  }
  // Guards against a pattern that has stopped matching: with no matches the loop above would pass
  // without checking anything.
  EXPECT_GT(fields, 5);
  // Matches a lone identifier in brackets only. A field reference holds a dot and quotes, so it is
  // not mistaken for a variable.
  static const QRegularExpression variable(R"(\[([A-Za-z_][A-Za-z0-9_]*)\])");
  for (auto it = variable.globalMatch(xml); it.hasNext();) {
    const QString name = it.next().captured(1);
    EXPECT_TRUE(print.variables.contains(name)) << "the print sets no variable " << name.toStdString();
  }
}

// The list and till templates get their variables from forms that set only what they know;
// an undeclared one would print as its bracketed name where a declared one prints empty.
TEST(TillAndListTemplatesTest, EveryTemplateDeclaresTheVariablesItUses) {
  const QString dir = QCoreApplication::applicationDirPath() + "/report/";
  const QStringList files = QDir(dir).entryList({"*.fr3"}, QDir::Files);
  // An empty or wrong folder would let the loop below pass without reading a template.
  ASSERT_GT(files.size(), 50);
  static const QRegularExpression declared(R"re(<item Name="([^"]+)" Value=)re");
  static const QRegularExpression used(R"(\[([A-Za-z_][A-Za-z0-9_]*)\])");
  for (const QString& file : files) {
    QFile f(dir + file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    // Collected afresh for each file, so a variable declared in one template does not excuse its
    // use in another.
    QSet<QString> names;
    for (auto it = declared.globalMatch(xml); it.hasNext();) names << it.next().captured(1);
    for (auto it = used.globalMatch(xml); it.hasNext();) {
      const QString name = it.next().captured(1);
      if (name == "Date" || name == "Time") continue;  // the engine's own: the print's moment
      EXPECT_TRUE(names.contains(name)) << file.toStdString() << " uses the undeclared variable " << name.toStdString();
    }
  }
}

}  // namespace
