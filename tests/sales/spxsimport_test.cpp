// The sale's workbook import driven as an operator drives it, from the sales form's menu: a
// file chosen, the staged rows with their verdicts, the import into the sale on screen and its
// count message; on workbooks saved by LibreOffice Calc (.xlsx, .xls) and by our BIFF writer.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "core/sysparams.h"
#include "platform/excel/workbookreader.h"
#include "platform/ui/datagrid.h"
#include "sales/spxs.h"
#include "sales/spxsimport.h"
#include "tests/sales/saleshop.h"
#include "tests/support/biffwriter.h"
#include "tests/support/libreoffice.h"
#include "tests/support/scriptedfilechooser.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// A sheet row: goods number, name, unit price and quantity (columns A, B, F and H).
struct SaleSheetRow {
  // All four are text so that a row can also hold what a number field could not, such as a price
  // of 八元 or none at all.
  QString goods, name, price, quantity;
};

// The index is the sheet column, so 单价 at 5 is column F. writtenAsBiff counts to 8 by hand and
// must follow any change in length.
const char* kSaleSheetCaptions[] = {"商品编号", "商品名称", "单位", "规格型号", "颜色", "单价", "备注", "数量"};

// The empty entries hold columns C, D, E and G open; without them price and quantity would slide
// left, away from their captions.
QStringList saleSheetLine(const SaleSheetRow& r) { return {r.goods, r.name, {}, {}, {}, r.price, {}, r.quantity}; }

// Each rule of the verdict once, the unknown goods and the differing name among them.
const QList<std::pair<SaleSheetRow, QString>> kSaleSheet{
    {{u"G"_s, u"商品G"_s, u"8"_s, u"3"_s}, u"0 可顺利导入"_s},
    {{u"H"_s, u"别的名字"_s, u"3"_s, u"2"_s}, u"1 商品名称和编号不一致"_s},
    {{u"X9"_s, u"商品G"_s, u"1"_s, u"1"_s}, u"2 商品不存在"_s},
    {{u"G"_s, u"商品G"_s, u"八元"_s, u"1"_s}, u"2 单价不是数字"_s},
    {{u"G"_s, u"商品G"_s, u"8"_s, u"三"_s}, u"2 数量不是数字"_s},
    {{u"H"_s, u"商品H"_s, u""_s, u"1"_s}, u"2 单价不能为空"_s},
    {{u"H"_s, u"商品H"_s, u"0"_s, u"1"_s}, u"2 单价不能为零或负数"_s},
    {{u"H"_s, u"商品H"_s, u"3"_s, u"-1"_s}, u"2 数量不能为零或负数"_s},
};

class SpxsImportTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    // The prices equal those of the good rows in the sheet. X9 is not added, which earns its row
    // the verdict 商品不存在.
    addGoods(u"G"_s, u"690001"_s, 8);
    addGoods(u"H"_s, u"690002"_s, 3);
  }
  void TearDown() override {
    files.verifyDone();
    SaleShopTest::TearDown();
  }

  static QList<SaleSheetRow> sheetRows() {
    QList<SaleSheetRow> rows;
    for (const auto& [row, verdict] : kSaleSheet) rows << row;
    return rows;
  }
  // Kept in sheet order, because stagedVerdicts reads the staging table by id and the two lists
  // are compared element by element.
  static QStringList expectedVerdicts() {
    QStringList out;
    for (const auto& [row, verdict] : kSaleSheet) out << verdict;
    return out;
  }

  QString savedByCalc(const QString& extension) {
    // The list starts with one empty row, which the loop below fills with the captions.
    QList<QStringList> sheet{{}};
    for (const char* caption : kSaleSheetCaptions) sheet[0] << QString::fromUtf8(caption);
    for (const SaleSheetRow& row : sheetRows()) sheet << saleSheetLine(row);
    return workbookSavedByLibreOffice(dir.filePath(u"sale.csv"_s), sheet, extension);
  }
  // Writes the same rows without LibreOffice, captions in row 0 and sheet row r in row r + 1.
  QString writtenAsBiff() {
    BiffWriter biff;
    biff.addSheet(u"销售单"_s);
    for (int c = 0; c < 8; ++c) biff.text(0, c, QString::fromUtf8(kSaleSheetCaptions[c]));
    const QList<SaleSheetRow> rows = sheetRows();
    for (int r = 0; r < rows.size(); ++r) {
      const QStringList cells = saleSheetLine(rows[r]);
      for (int c = 0; c < cells.size(); ++c) {
        // What parses as a number becomes a numeric cell, the rest text: "8" and "-1" are numbers,
        // "八元" is text. An empty string fails to parse too and leaves its cell unwritten, as with
        // the missing price of H.
        bool isNumber = false;
        const double n = cells[c].toDouble(&isNumber);
        if (isNumber)
          biff.number(r + 1, c, n);
        else if (!cells[c].isEmpty())
          biff.text(r + 1, c, cells[c]);
      }
    }
    const QString path = dir.filePath(u"sale.xls"_s);
    // An ASSERT would not compile here, since it returns without a value and this function returns
    // a QString.
    EXPECT_TRUE(biff.save(path));
    return path;
  }

  // The wizard opened from the sales form's menu; the body runs in it.
  void inWizard(const std::function<void(TF_Spxs&, TF_Spxs_Import&)>& body) {
    drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
      // The body is handed over before the menu action is triggered, so that it is already waiting
      // when the wizard opens.
      drive.next<TF_Spxs_Import>([&](TF_Spxs_Import& wizard) { body(sale, wizard); });
      sale.findChild<QAction*>(u"mnuImportExcel"_s)->trigger();
    });
  }
  // Each staged row becomes "code note", such as "0 可顺利导入", and the rows are split at the bar, so
  // no verdict may contain one.
  QStringList stagedVerdicts() const {
    return tableText(u"select ts_dzl, ts_note from jxc_tempspxf where a_name = 'admin' order by id"_s, {}, u" "_s,
                     u"|"_s)
        .split(u'|');
  }
  // The empty case is tested first because last() must not be called on an empty list.
  QString lastMessage() const { return prompts.shown().isEmpty() ? QString() : prompts.shown().last().text; }

  QTemporaryDir dir;
  ScriptedFileChooser files;
};

TEST_F(SpxsImportTest, CalcAndBiffWorkbooksGiveEachRowItsVerdictAndTheGoodRowsBecomeLines) {
  inWizard([&](TF_Spxs& sale, TF_Spxs_Import& wizard) {
    const QStringList paths{savedByCalc(u"xlsx"_s), savedByCalc(u"xls"_s), writtenAsBiff()};
    for (const QString& path : paths) {
      SCOPED_TRACE(path.toStdString());
      // The answer is queued before F2, as the key press itself asks for the file.
      files.answerOpen(path);
      drive.press(wizard, Qt::Key_F2);
      // Inside a lambda a failed ASSERT leaves only the lambda; the database checks after inWizard
      // still run.
      ASSERT_TRUE(wizard.btnNext->isEnabled());
      wizard.btnNext->click();
      EXPECT_EQ(wizard.pages->currentWidget(), wizard.panel2);
      EXPECT_EQ(wizard.cxGrid->model()->rowCount(), kSaleSheet.size());
      EXPECT_EQ(stagedVerdicts(), expectedVerdicts());
      if (path == paths.last()) break;
      wizard.btnPrior->click();
      // Going back disables the button again, so each pass has to choose its own file before
      // moving on.
      EXPECT_FALSE(wizard.btnNext->isEnabled());
    }
    // The counts are those of the workbook read last.
    drive.press(wizard, Qt::Key_F5);
    // Codes 0 and 1 are both imported, so H comes in despite its differing name; the six rows of
    // code 2 make up the failures.
    EXPECT_EQ(lastMessage(), u"导入完毕\r\n\r\n共8条记录\r\n\r\n成功导入2条\r\n\r\n失败6条"_s);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(sale.cxGrid->model()->rowCount(), 2);
    // 3 of G at 8 and 2 of H at 3: 24 + 6 = 30.
    EXPECT_DOUBLE_EQ(sale.tyfje->value(), 30);
  });
  EXPECT_EQ(
      tableText(u"select g_sn, ls_sl, ls_dj, ls_zje, ls_cksl from jxc_lsxssp where a_name = 'admin' order by id"_s),
      u"G:3:8:24:3,H:2:3:6:2"_s);
  // The import also empties the staging table, the refused rows included.
  EXPECT_EQ(value(u"select count(*) from jxc_tempspxf"_s), u"0"_s);
}

TEST_F(SpxsImportTest, WithSeparateGoodsIssueImportedLinesStartUnissued) {
  // Set before the sales form opens. The same two rows that had 3 and 2 in ls_cksl in the test
  // above now get 0.
  csSpck = u"True"_s;
  const QString path = writtenAsBiff();
  inWizard([&](TF_Spxs&, TF_Spxs_Import& wizard) {
    files.answerOpen(path);
    wizard.btnOpen->click();
    wizard.btnNext->click();
    wizard.btnImport->click();
  });
  EXPECT_EQ(tableText(u"select g_sn, ls_cksl from jxc_lsxssp order by id"_s), u"G:0,H:0"_s);
}

TEST_F(SpxsImportTest, TheShippedTemplateHoldsTheColumnsTheImportReads) {
  const QString templ = QCoreApplication::applicationDirPath() + u"/模板文件/商品销售单模板.xlsx"_s;
  qexcel::WorkbookReader reader;
  reader.prepare(templ);
  // value() yields an empty list or string when the row or a column is absent, so a short template
  // fails the comparison below instead of stopping the test program.
  const QStringList captions = reader.readSheet().value(0);
  EXPECT_EQ((QStringList{captions.value(0), captions.value(1), captions.value(5), captions.value(7)}),
            (QStringList{u"商品编号"_s, u"商品名称"_s, u"单价"_s, u"数量"_s}));
}

}  // namespace
