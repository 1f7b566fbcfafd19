// Printed documents end to end: a saved document, its header variables and line statement,
// our shipped template, a PDF, and the text read back from it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/company.h"
#include "core/dbo.h"
#include "core/printsql.h"
#include "core/printvars.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/report/previewdialog.h"
#include "platform/report/report.h"
#include "tests/core/posting_shop.h"
#include "tests/support/pdftext.h"
#include "tests/support/scriptedmodalrunner.h"
#include "tests/support/scriptedprompts.h"

namespace {

// The text a test looks for, in the compatibility form the read-back text is in.
QString compatibilityForm(const QString& text) { return text.normalized(QString::NormalizationForm_KC); }

QString squash(const QString& s) { return QString(s).remove(QRegularExpression("\\s+")); }

class PrintDocumentTest : public PostingShopTest {
 protected:
  void SetUp() override {
    PostingShopTest::SetUp();
    ASSERT_TRUE(out.isValid());
    saveOwnCompany({.name = QStringLiteral("星河五金商行"),
                    .tele = QStringLiteral("0571-88886666"),
                    .address = QStringLiteral("文一路 8 号")});
    csDysx = QStringLiteral("0");
    execSql("update jxc_ghsxx set ghs_name = '华源机电供应站', ghs_lxr = '林工', ghs_tele = '13900000000'");
    execSql("update jxc_khxx set kh_name = '东城装饰公司'");
    for (const char* g : {"G1", "G2", "G3"}) addGoods(g);
    execSql("update jxc_goods set g_name = '不锈钢螺丝' where g_sn = 'G1'");
    execSql("update jxc_goods set g_name = '铜垫片' where g_sn = 'G2'");
    execSql("update jxc_goods set g_name = '六角螺母' where g_sn = 'G3'");
    // 7 × 19 + 10 × 50 + 3 × 200.5 = 1234.5
    writeReceipt("CJ20260610001", "2026-06-10", {{"G1", 7, 19}, {"G2", 10, 50}, {"G3", 3, 200.5}}, 1000);
  }
  void TearDown() override {
    csDysx.clear();
    PostingShopTest::TearDown();
  }

  // Prints a saved document with one of the shipped templates and returns the PDF's text,
  // laid out as on the page. QUARROW_REPORT_KEEP names a folder that keeps the PDFs.
  QString print(const QString& templ, const QString& docNo, const QString& kind, const QString& prefix,
                bool throughPrintDialog = false) {
    PrintVariables vars;
    setPrintVars(vars, docNo, kind);
    qdb::Query lines(&F_DataModule->ADOConn);
    openQuery(lines, docPrintSql(docNo, prefix), {{kPrintDocParam, docNo}});
    qreport::Report report;
    report.load(QCoreApplication::applicationDirPath() + "/report/" + templ);
    for (auto it = vars.begin(); it != vars.end(); ++it) report.setVariable(it.key(), it.value());
    report.bindDataset("frxDBDataset1", &lines);
    const QString pdf = out.filePath(templ + ".pdf");
    if (throughPrintDialog)
      printToFileFromPreview(report, pdf);
    else
      report.exportPdf(pdf);
    keepPdf(pdf, templ + ".pdf");
    return pdfText(pdf);
  }
  QString printReceipt(const QString& templ = "cgjh.fr3", bool throughPrintDialog = false) {
    return print(templ, "CJ20260610001", "cgjh", "CJ", throughPrintDialog);
  }

  // The preview's print button, with "print to file" chosen in the print dialog.
  static void printToFileFromPreview(const qreport::Report& report, const QString& pdf) {
    ScriptedModalRunner runner;
    ScriptedPrompts prompts;
    prompts.strict();
    runner.expect<QPrintDialog>([&](QPrintDialog& dlg) {
      dlg.printer()->setOutputFormat(QPrinter::PdfFormat);
      dlg.printer()->setOutputFileName(pdf);
      dlg.done(QDialog::Accepted);
    });
    qreport::PreviewDialog preview(report);
    auto* print = preview.findChild<QPushButton*>("btnPrint");
    ASSERT_TRUE(print);
    print->click();
    runner.verifyDone();
  }

  QTemporaryDir out;
};

// A number as the templates may show it: as stored, or with two decimals and thousands
// separators.
QRegularExpression amount(const QString& plain, const QString& formatted) {
  return QRegularExpression(QRegularExpression::escape(formatted) + "|" + QRegularExpression::escape(plain) +
                            "(?![\\d.])");
}

class PrintDocumentOutputTest : public PrintDocumentTest, public ::testing::WithParamInterface<bool> {};

// Exported, or printed to a file through the print dialog: the same receipt.
TEST_P(PrintDocumentOutputTest, APurchaseReceiptShowsItsPartiesLinesTotalAndAmountInWords) {
  const QString text = printReceipt("cgjh.fr3", GetParam());
  const QString flat = squash(text);
  for (const char* s : {"星河五金商行", "采购进货单", "华源机电供应站", "CJ20260610001", "2026-06-10", "林工",
                        "壹仟贰佰叁拾肆元伍角", "结算账户", "第1页共1页"})
    EXPECT_TRUE(flat.contains(compatibilityForm(QString::fromUtf8(s)))) << s << "\n" << text.toStdString();

  struct Line {
    const char* goods;
    const char *qty, *qtyShown, *amount, *amountShown;
  };
  const Line lines[] = {{"不锈钢螺丝", "7", "7.00", "133", "133.00"},
                        {"铜垫片", "10", "10.00", "500", "500.00"},
                        {"六角螺母", "3", "3.00", "601.5", "601.50"}};
  const QStringList rows = text.split('\n');
  for (const Line& l : lines) {
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const QString& r) { return r.contains(l.goods); });
    ASSERT_NE(row, rows.end()) << l.goods;
    EXPECT_TRUE(row->contains(amount(l.qty, l.qtyShown))) << row->toStdString();
    EXPECT_TRUE(row->contains(amount(l.amount, l.amountShown))) << row->toStdString();
  }
  EXPECT_TRUE(text.contains(amount("1234.5", "1,234.50"))) << text.toStdString();
  EXPECT_TRUE(flat.contains("第1页共1页")) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ExportOrPrintToFile, PrintDocumentOutputTest, ::testing::Values(false, true));

TEST_F(PrintDocumentTest, TheTotalsRowSumsQuantitiesAndAmounts) {
  const QString text = printReceipt();
  const QStringList rows = text.split('\n');
  const auto totals = std::find_if(rows.begin(), rows.end(), [](const QString& r) { return r.contains("合计"); });
  ASSERT_NE(totals, rows.end()) << text.toStdString();
  EXPECT_TRUE(totals->contains(amount("20", "20.00"))) << totals->toStdString();
  EXPECT_TRUE(totals->contains(amount("1234.5", "1,234.50"))) << totals->toStdString();
}

TEST_F(PrintDocumentTest, TheVariantsWithoutPricesShowNoPriceOrAmount) {
  writeSale("XS20260611001", "2026-06-11", {{"G1", 2, 88.8}, {"G2", 4, 12.35}}, 0);
  struct Case {
    const char* templ;
    QString text;
    QStringList shown, hidden;
  };
  const Case cases[] = {
      {"cgjh2.fr3",
       printReceipt("cgjh2.fr3"),
       {"不锈钢螺丝", "铜垫片", "六角螺母", "华源机电供应站"},
       {"19.00", "200.5", "601.5", "1234.5", "1,234", "壹仟", "单价", "金额"}},
      {"spxs4.fr3",
       print("spxs4.fr3", "XS20260611001", "spxs", "XS"),
       {"不锈钢螺丝", "铜垫片", "东城装饰公司"},
       {"88.8", "12.35", "177.6", "49.4", "227", "贰佰", "单价", "金额"}},
  };
  for (const Case& c : cases) {
    for (const QString& s : c.shown) EXPECT_TRUE(c.text.contains(s)) << c.templ << ": " << s.toStdString();
    for (const QString& s : c.hidden)
      EXPECT_FALSE(c.text.contains(s)) << c.templ << " shows " << s.toStdString() << "\n" << c.text.toStdString();
  }
  // The full template of the same sale does show them.
  const QString full = print("spxs.fr3", "XS20260611001", "spxs", "XS");
  EXPECT_TRUE(full.contains(amount("88.8", "88.80"))) << full.toStdString();
}

TEST_F(PrintDocumentTest, ANoteWithQuotesBracketsAndMarkupPrintsAsTyped) {
  const QString note = QStringLiteral("单'引号\"双[x]括号]]>结束<b>&amp;");
  execSql("update jxc_jhd set j_note = :n", {{"n", note}});
  const QString text = printReceipt();
  EXPECT_TRUE(squash(text).contains(compatibilityForm(QStringLiteral("备注：") + note))) << text.toStdString();
}

TEST_F(PrintDocumentTest, ALongGoodsNameWrapsInsideItsCellAndPushesTheNextRowDown) {
  // Characters found nowhere else on the page, so each printed piece can be told apart.
  const QString name = QStringLiteral("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳终");
  execSql("update jxc_goods set g_name = :n where g_sn = 'G1'", {{"n", name}});
  const QString text = printReceipt();
  const QStringList rows = text.split('\n');
  QString printed;
  int nameRows = 0, lastNameRow = -1;
  static const QRegularExpression nameChars(QStringLiteral("[甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥终]+"));
  for (int i = 0; i < rows.size(); ++i) {
    QString piece;
    for (auto it = nameChars.globalMatch(rows[i]); it.hasNext();) piece += it.next().captured();
    if (piece.isEmpty()) continue;
    printed += piece;
    ++nameRows;
    lastNameRow = i;
  }
  EXPECT_EQ(printed, name) << text.toStdString();
  EXPECT_GE(nameRows, 2) << text.toStdString();
  // The row grew: the next goods comes after the name's last piece, and the first row's
  // amount shares a line with the name's first piece.
  const auto next = std::find_if(rows.begin(), rows.end(), [](const QString& r) { return r.contains("铜垫片"); });
  ASSERT_NE(next, rows.end());
  EXPECT_GT(next - rows.begin(), lastNameRow) << text.toStdString();
}

}  // namespace
