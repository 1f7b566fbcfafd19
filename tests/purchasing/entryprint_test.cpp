// The document on the entry tab printed through its kind's template, for the receipt, the
// return and the order: the preview's PDF shows the number, each line's goods and the total,
// and the template is the full one or, without the cost right, the one without prices.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/report/report.h"
#include "purchasing/cgd.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgth.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

struct Kind {
  const char* name;
  const char* command;  // the main window's command that opens its form
  // One line under the number: goods, quantity, price, total.
  const char* lineSql;
  const char* templateFull;
  const char* templateNoCost;
};

const Kind kKinds[] = {
    {"receipt", "cgjh",
     "insert into jxc_jhsp (j_sn, g_sn, jh_dj, jh_sl, jh_dzl, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_zje, jh_rksl, "
     "jh_qxsl, a_name) "
     "values (:n, :g, 4, 3, 1, 12, 0, 4, 0, 12, 3, 0, :op)",
     "cgjh.fr3", "cgjh2.fr3"},
    {"return", "cgth",
     "insert into jxc_thsp (gl_djh, g_sn, th_dj, th_sl, th_dzl, th_je, th_tax, th_taxdj, th_taxje, th_zje, a_name) "
     "values (:n, :g, 4, 3, 1, 12, 0, 4, 0, 12, :op)",
     "cgth.fr3", "cgth2.fr3"},
    {"order", "cgd",
     "insert into jxc_cgsp (gl_djh, g_sn, jh_dj, jh_sl, jh_dzl, jh_je, jh_tax, jh_taxdj, jh_taxje, jh_zje, jh_rksl, "
     "jh_qxsl, a_name) "
     "values (:n, :g, 4, 3, 1, 12, 0, 4, 0, 12, 0, 0, :op)",
     "cgd.fr3", "cgd2.fr3"},
};

class EntryPrintTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 4);
    addGoods(u"H"_s, u"690002"_s, 4);
    execSql(u"update jxc_goods set g_name = '不锈钢螺丝' where g_sn = 'G'"_s);
    execSql(u"update jxc_goods set g_name = '铜垫片' where g_sn = 'H'"_s);
    QDir().mkpath(programDir() + u"/report"_s);
    for (const Kind& k : kKinds)
      for (const char* templ : {k.templateFull, k.templateNoCost})
        QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(templ),
                    programDir() + u"/report/"_s + QString::fromLatin1(templ));
    qreport::setPreviewHook([this](const qreport::Report& report) {
      templateFile = QFileInfo(report.fileName()).fileName();
      report.exportPdf(out.filePath(u"entry.pdf"_s));
      text = pdfText(out.filePath(u"entry.pdf"_s));
      return 0;
    });
  }
  void TearDown() override {
    qreport::setPreviewHook({});
    canSeeCost = true;
    ReceiptShopTest::TearDown();
  }

  // Opens the kind's form with two lines of 3 × 4.00 and previews the document on screen.
  QString previewEntry(const Kind& k) {
    QString number;
    drive.command<docs::DocumentForm>(QString::fromLatin1(k.command), [&](docs::DocumentForm& form) {
      number = form.control<QLabel>(u"jsn"_s)->text();
      for (const char* goods : {"G", "H"})
        execSql(QString::fromLatin1(k.lineSql),
                {{u"n"_s, number}, {u"g"_s, QString::fromLatin1(goods)}, {u"op"_s, curOperatorName}});
      form.openGridViewData(number);
      text.clear();
      templateFile.clear();
      form.control<QAction>(u"btnPrin_X"_s)->trigger();
    });
    return number;
  }

  QTemporaryDir out;
  QString text, templateFile;
};

TEST_F(EntryPrintTest, EachKindPrintsItsNumberLinesAndTotalThroughItsTemplate) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    const QString number = previewEntry(k);
    EXPECT_EQ(templateFile, QString::fromLatin1(k.templateFull));
    EXPECT_TRUE(text.contains(number)) << text.toStdString();
    EXPECT_EQ(text.count(u"不锈钢螺丝"_s), 1) << text.toStdString();
    EXPECT_EQ(text.count(u"铜垫片"_s), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(u"24.00"_s)) << text.toStdString();
  }
}

TEST_F(EntryPrintTest, WithoutTheCostRightEachKindPrintsItsTemplateWithoutPrices) {
  canSeeCost = false;
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    previewEntry(k);
    EXPECT_EQ(templateFile, QString::fromLatin1(k.templateNoCost));
    EXPECT_TRUE(text.contains(u"不锈钢螺丝"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"24.00"_s)) << text.toStdString();
  }
}

}  // namespace
