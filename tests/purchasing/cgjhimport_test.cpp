// The receipt workbook import driven as an operator drives it: a file chosen, the staged rows
// with their verdicts, the import into the receipt on screen and its count message; on a
// workbook written with libxlsxwriter and on a BIFF workbook.
#include <gtest/gtest.h>

#include <xlsxwriter.h>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "platform/db/query.h"
#include "platform/excel/workbookreader.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhimport.h"
#include "purchasing/cgjhimportrows.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/biffwriter.h"
#include "tests/support/libreoffice.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// One sheet row: goods number, name, price and quantity (columns A, B, F, G); a cell that
// reads as a number is written as one.
struct Row {
  QString goods, name, price, quantity;
};

const char* kCaptions[] = {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "数量"};

bool isNumber(const QString& text) {
  bool ok = false;
  text.toDouble(&ok);
  return ok;
}

// The non-empty cells of the rows below the caption row, as (sheet row, column, text).
void writeCells(const QList<Row>& rows, const std::function<void(int, int, const QString&)>& write) {
  for (int r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    for (const auto& [column, text] : {std::pair{0, row.goods}, {1, row.name}, {5, row.price}, {6, row.quantity}})
      if (!text.isEmpty()) write(r + 1, column, text);
  }
}

class CgjhImportTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
    addGoods(u"H"_s, u"690002"_s, 2.5);
  }
  void TearDown() override {
    files.verifyDone();
    ReceiptShopTest::TearDown();
  }

  QString writeXlsx(const QList<Row>& rows) {
    const QString path = dir.filePath(u"receipt.xlsx"_s);
    lxw_workbook* workbook = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "进货单");
    for (int c = 0; c < 7; ++c) worksheet_write_string(sheet, 0, c, kCaptions[c], nullptr);
    writeCells(rows, [sheet](int row, int column, const QString& text) {
      if (isNumber(text))
        worksheet_write_number(sheet, row, column, text.toDouble(), nullptr);
      else
        worksheet_write_string(sheet, row, column, text.toUtf8().constData(), nullptr);
    });
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return path;
  }

  QString writeXls(const QList<Row>& rows) {
    BiffWriter biff;
    biff.addSheet(u"进货单"_s);
    for (int c = 0; c < 7; ++c) biff.text(0, c, QString::fromUtf8(kCaptions[c]));
    writeCells(rows, [&biff](int row, int column, const QString& text) {
      if (isNumber(text))
        biff.number(row, column, text.toDouble());
      else
        biff.text(row, column, text);
    });
    const QString path = dir.filePath(u"receipt.xls"_s);
    EXPECT_TRUE(biff.save(path));
    return path;
  }

  // The same sheet saved by LibreOffice Calc as .xlsx or .xls.
  QString saveWithCalc(const QList<Row>& rows, const QString& extension) {
    QList<QStringList> sheet{{}};
    for (const char* caption : kCaptions) sheet[0] << QString::fromUtf8(caption);
    for (const Row& row : rows) sheet << QStringList{row.goods, row.name, {}, {}, {}, row.price, row.quantity};
    return workbookSavedByLibreOffice(dir.filePath(u"receipt.csv"_s), sheet, extension);
  }

  // The body runs in the receipt form opened from the main window's command.
  void inReceipt(const std::function<void()>& body) {
    drive.command<TF_Cgjh>(u"cgjh"_s, [&](TF_Cgjh& opened) {
      receipt = &opened;
      body();
    });
  }
  // The wizard opened from the receipt's menu; the body runs in it.
  void openWizard(const std::function<void()>& body) {
    drive.next<TF_Cgjh_Import>([&](TF_Cgjh_Import& opened) {
      wizard = &opened;
      body();
    });
    receipt->control<QAction>(u"mnuImportExcel"_s)->trigger();
  }
  // The body runs in the wizard opened from the receipt form.
  void inWizard(const std::function<void()>& body) {
    inReceipt([&] { openWizard(body); });
  }
  void readFile(const QString& path) {
    files.answerOpen(path);
    wizard->btnOpen->click();
  }
  // Verdict and note of the staged rows, in sheet order.
  QStringList stagedVerdicts() const {
    QStringList out;
    const qdb::Query& q = F_DataModule->Q_JhImport;
    for (int r = 0; r < q.recordCount(); ++r)
      out << q.value(r, u"ts_dzl"_s).toString() + u' ' + q.value(r, u"ts_note"_s).toString();
    return out;
  }
  QString lastMessage() const { return prompts.shown().isEmpty() ? QString() : prompts.shown().last().text; }

  QTemporaryDir dir;
  ScriptedFileChooser files;
  TF_Cgjh* receipt = nullptr;
  TF_Cgjh_Import* wizard = nullptr;
};

TEST_F(CgjhImportTest, ThreeRowsWithAnUnknownGoodsImportTwoLinesUnderTheOperatorsNumber) {
  // Another operator entering a receipt holds the proposed number and has rows staged.
  execSql(u"insert into jxc_jhsp (j_sn, g_sn, jh_sl, a_name) values ('CJ25030410001', 'H', 1, 'clerk')"_s);
  execSql(u"insert into jxc_tempspxf (g_sn, ts_sl, ts_dzl, a_name) values ('H', 9, 0, 'clerk')"_s);
  inReceipt([&] {
    ASSERT_EQ(receipt->entry().number(), u"CJ25030410001"_s);
    openWizard([&] {
      readFile(writeXlsx({{u"G"_s, u"商品G"_s, u"5"_s, u"3"_s},
                          {u"H"_s, u"别的名字"_s, u"2.5"_s, u"4"_s},
                          {u"X9"_s, u"不存在"_s, u"1"_s, u"1"_s}}));
      ASSERT_TRUE(wizard->btnNext->isEnabled());
      wizard->btnNext->click();
      EXPECT_EQ(wizard->pages->currentWidget(), wizard->panel2);
      EXPECT_EQ(stagedVerdicts(), (QStringList{u"0 可顺利导入"_s, u"1 商品名称和编号不一致"_s, u"2 商品不存在"_s}));
      EXPECT_EQ(wizard->cxGrid->model()->rowCount(), 3);

      wizard->btnImport->click();
      EXPECT_EQ(lastMessage(), u"导入完毕\r\n\r\n共3条记录\r\n\r\n成功导入2条\r\n\r\n失败1条"_s);
      EXPECT_FALSE(wizard->isVisible());
    });

    // The lines went to the next free number, shown on the receipt, with the operator's name.
    EXPECT_EQ(receipt->control<QLabel>(u"jsn"_s)->text(), u"CJ25030410002"_s);
    EXPECT_EQ(
        tableText(
            u"select g_sn, jh_sl, jh_dj, jh_zje, jh_rksl from jxc_jhsp where j_sn = 'CJ25030410002' and a_name = 'admin' order by id"_s,
            {}, u":"_s, u" "_s),
        u"G:3:5:15:3 H:4:2.5:10:4"_s);
    EXPECT_EQ(receipt->control<qui::DataGrid>(u"cxGrid"_s)->model()->rowCount(), 2);
  });
  EXPECT_EQ(value(u"select count(*) from jxc_tempspxf where a_name = 'admin'"_s), u"0"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_tempspxf where a_name = 'clerk'"_s), u"1"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_jhsp where a_name = 'clerk'"_s), u"1"_s);
}

TEST_F(CgjhImportTest, WorkbooksSavedByCalcGiveTheSameVerdictsAsOurOwn) {
  inWizard([&] {
    const QList<Row> rows{{u"G"_s, u"商品G"_s, u"5"_s, u"3"_s},
                          {u"H"_s, u"别的名字"_s, u"2.5"_s, u"4"_s},
                          {u"X9"_s, u"不存在"_s, u"1"_s, u"1"_s},
                          {u"G"_s, u"商品G"_s, u"五"_s, u"1"_s}};
    const auto verdictsOf = [this](const QString& path) {
      readFile(path);
      wizard->btnNext->click();
      const QStringList verdicts = stagedVerdicts();
      wizard->btnPrior->click();
      return verdicts;
    };
    const QStringList ours = verdictsOf(writeXlsx(rows));
    ASSERT_EQ(ours.size(), 4);
    EXPECT_EQ(ours.last(), u"2 单价不是数字"_s);
    for (const QString& extension : {u"xlsx"_s, u"xls"_s})
      EXPECT_EQ(verdictsOf(saveWithCalc(rows, extension)), ours) << extension.toStdString();
  });
}

TEST_F(CgjhImportTest, BiffWorkbookGivesEachRowItsVerdictAndF5ImportsWithoutTheSecondPanel) {
  inWizard([&] {
    csSprk = u"True"_s;
    csZjews = u"True"_s;
    csJews = u"1"_s;
    readFile(writeXls({{u"G"_s, u"商品G"_s, u"5"_s, u"三个"_s},  // not a number: refused, reading goes on
                       {u"H"_s, u"商品H"_s, u"两元"_s, u"2"_s},
                       {u"G"_s, u"商品G"_s, u"5"_s, u"0"_s},
                       {u"X9"_s, u"商品X"_s, u"5"_s, u""_s},  // no goods, no quantity: the last rule tells
                       {u"H"_s, u"商品H"_s, u"2.25"_s, u"-1"_s},
                       {u"H"_s, u"商品H"_s, u"2.25"_s, u"3"_s},
                       {u"G"_s, u"商品G"_s, u""_s, u"2"_s}}));  // no price: 0
    EXPECT_EQ(
        tableText(u"select cast(ts_dzl as int), ts_note from jxc_tempspxf order by id"_s, {}, u" "_s, u"|"_s),
        u"2 数量不是数字|2 单价不是数字|2 数量不能为零或负数|2 数量不能为空|2 数量不能为零或负数|0 可顺利导入|0 可顺利导入"_s);

    drive.press(*wizard, Qt::Key_F5);
    EXPECT_EQ(lastMessage(), u"导入完毕\r\n\r\n共7条记录\r\n\r\n成功导入2条\r\n\r\n失败5条"_s);
    // Totals rounded to one decimal; the goods wait for warehousing-in.
    EXPECT_EQ(tableText(u"select g_sn, jh_sl, jh_zje, jh_rksl from jxc_jhsp where j_sn = 'CJ25030410001' order by id"_s,
                        {}, u":"_s, u" "_s),
              u"H:3:6.8:0 G:2:0:0"_s);
  });
}

TEST_F(CgjhImportTest, FilesThatAreNoWorkbookAreRefusedAndNothingIsImported) {
  inWizard([&] {
    QFile text(dir.filePath(u"lines.txt"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("G,商品G,,,,5,3\n");
    text.close();
    QFile broken(dir.filePath(u"broken.xlsx"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("PK\x03\x04 not a workbook");
    broken.close();

    for (const QString& path : {text.fileName(), broken.fileName()}) {
      SCOPED_TRACE(path.toStdString());
      prompts.expectMessage(u"您没有安装Excel或导入文件不是Excel，不能进行导入操作！"_s);
      readFile(path);
      prompts.verifyDone();
      EXPECT_FALSE(wizard->btnNext->isEnabled());
      EXPECT_EQ(wizard->pages->currentWidget(), wizard->panel1);
    }
    prompts.expectMessage(u"模板中没有数据，不能进行导入操作！"_s);
    drive.press(*wizard, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_TRUE(wizard->isVisible());

    // A workbook of the caption row alone has no data either.
    readFile(writeXlsx({}));
    prompts.expectMessage(u"模板中没有数据，不能进行导入操作！"_s);
    wizard->btnNext->click();
    wizard->btnImport->click();
    prompts.verifyDone();
    EXPECT_EQ(count(u"jxc_jhsp"_s), 0);
  });
}

TEST_F(CgjhImportTest, OpenedFromTheReceiptFormItsLinesStayOnTheReceiptAfterTheWizardCloses) {
  const QString path = writeXlsx({{u"G"_s, u"商品G"_s, u"5"_s, u"2"_s}});
  inReceipt([&] {
    openWizard([&] {
      EXPECT_EQ(wizard->pages->currentWidget(), wizard->panel1);
      EXPECT_FALSE(wizard->btnNext->isEnabled());
      files.answerOpen(path);
      drive.press(*wizard, Qt::Key_F2);
      drive.press(*wizard, Qt::Key_F5);
    });
    runner.verifyDone();
    EXPECT_EQ(lastMessage(), u"导入完毕\r\n\r\n共1条记录\r\n\r\n成功导入1条\r\n\r\n失败0条"_s);
    EXPECT_EQ(receipt->control<QLabel>(u"jsn"_s)->text(), u"CJ25030410001"_s);
    EXPECT_EQ(receipt->control<qui::DataGrid>(u"cxGrid"_s)->model()->rowCount(), 1);
  });
}

TEST_F(CgjhImportTest, TheShippedTemplateHoldsTheColumnsTheImportReads) {
  const QString templ = QCoreApplication::applicationDirPath() + u"/模板文件/采购进货单模板.xlsx"_s;
  qexcel::WorkbookReader reader;
  reader.prepare(templ);
  const QStringList captions = reader.readSheet().value(0);
  EXPECT_EQ((QStringList{captions.value(0), captions.value(1), captions.value(5), captions.value(6)}),
            (QStringList{u"商品编号"_s, u"商品名称"_s, u"单价"_s, u"数量"_s}));
  EXPECT_EQ(purchasing::stageReceiptWorkbook(templ).rowsRead, 0);
}

}  // namespace
