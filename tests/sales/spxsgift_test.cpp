// Gift goods of a sale driven through the form (entry and pending tab): "添加赠品" opens the gift picker, which lists
// only gift goods with stock; the gift line dialog takes the quantity against the stock; the
// line carries no price and no amount, its cost at the sale's date, and the tag "(赠品)" it is
// shown, edited, printed and booked with.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "sales/spxs.h"
#include "sales/spxsgift.h"
#include "tests/sales/saleshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Fixture for gift sales. G is an ordinary good in stock, Z a gift good with 5 received at cost 3,
// and Y a gift good never received, so the picker has one good of each kind to leave out.
class SpxsGiftTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 8);
    addGoods(u"Z"_s, u"690026"_s, 12);
    addGoods(u"Y"_s, u"690025"_s, 12);
    execSql(u"update jxc_goods set g_iszp = 1 where g_sn in ('Z', 'Y')"_s);
    receive(u"G"_s, 10, 5);
    receive(u"Z"_s, 5, 3);
    // Printing needs its layout under the program directory, so the one shipped beside the test
    // binary is copied there.
    QDir().mkpath(programDir() + u"/report"_s);
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/spxs.fr3"_s, programDir() + u"/report/spxs.fr3"_s);
  }
  // The preview hook holds references to locals of the test body, so it is dropped here before
  // anything could call it again.
  void TearDown() override {
    qreport::setPreviewHook({});
    SaleShopTest::TearDown();
  }

  // The gift line dialog answered with the quantity (and a remark), confirmed by F5.
  void answerGiftLine(const QString& quantity, const QString& remark = {}) {
    // The handler runs only when the dialog opens, after this function has returned, so it
    // captures the quantity and remark by value.
    runner.expect<TF_Spxs_Sele2>([=, this](TF_Spxs_Sele2& d) {
      // The stock shown stays 5 even when the line already holds a quantity, because an unaudited
      // sale has not yet taken goods out.
      EXPECT_EQ(d.goods.gkc->text().toDouble(), 5);
      ASSERT_TRUE(d.tsl->hasFocus());
      d.tsl->selectAll();
      drive.type(d, quantity);
      if (!remark.isEmpty()) d.tnote->setText(remark);
      drive.press(d, Qt::Key_F5);
    });
  }
  // Reads the one line of Z. The fields are joined by spaces, so an empty remark leaves a trailing
  // space in the expected text.
  static QString giftLine() {
    return tableText(
        u"select t_zp, ls_sl, ls_dj, ls_zje, ls_cbj, ls_zcb, ls_cksl, ls_bz from jxc_lsxssp where g_sn = 'Z'"_s, {},
        u" "_s);
  }
};

TEST_F(SpxsGiftTest, AGiftLineCarriesNoAmountItsCostAndTheTagOnScreenInPrintAndInTheLedger) {
  QString printed;
  QTemporaryDir out;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    report.exportPdf(out.filePath(u"gift.pdf"_s));
    printed = pdfText(out.filePath(u"gift.pdf"_s));
    return 0;
  });
  // With "1" saving audits the sale at once, which the ledger and stock checks at the end depend
  // on.
  csShdj = u"1"_s;
  drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
    sale.setParty(kCustomerC, u"C"_s);
    ASSERT_TRUE(drive.focusOn(*sale.tSptm));
    drive.type(sale, u"690001"_s);
    drive.press(sale, Qt::Key_Return);

    runner.expect<TF_Spxs_Add2>([&](TF_Spxs_Add2& picker) {
      EXPECT_EQ(picker.windowTitle(), u"增加商品(商品赠送)"_s);
      ASSERT_EQ(picker.cxGrid1->model()->rowCount(), 1) << "only gift goods with stock";
      EXPECT_EQ(picker.cxGrid1->query()->value(0, u"g_sn"_s).toString(), u"Z"_s);
      drive.clickRow(*picker.cxGrid1, 0);
      // Queued before the click below, since choosing the good opens the quantity dialog on top of
      // the picker.
      answerGiftLine(u"2"_s, u"随单赠送"_s);
      picker.btnSele->click();
      EXPECT_EQ(picker.cxGrid3->model()->rowCount(), 1);
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    sale.btnZp->click();
    runner.verifyDone();
    // Quantity 2 at price 0 gives amount 0, while unit cost 3 gives a total cost of 2 × 3 = 6.
    EXPECT_EQ(giftLine(), u"(赠品) 2 0 0 3 6 2 随单赠送"_s);
    EXPECT_EQ(sale.cxGrid->model()->rowCount(), 2);
    EXPECT_EQ(sale.cxGrid->query()->value(1, u"g_name"_s).toString(), u"商品Z(赠品)"_s);
    EXPECT_DOUBLE_EQ(sale.tyfje->value(), 8) << "a gift adds nothing to the amount due";

    // The gift line opens the gift dialog: more than the stock is refused, 3 is taken.
    drive.clickRow(*sale.cxGrid, 1);
    runner.expect<TF_Spxs_Sele2>([&](TF_Spxs_Sele2& d) {
      EXPECT_DOUBLE_EQ(d.tsl->value(), 2);
      EXPECT_EQ(d.tnote->text(), u"随单赠送"_s);
      // Typing replaces the selected 2; without the selection the digit would join the old
      // quantity.
      d.tsl->selectAll();
      drive.type(d, u"9"_s);
      prompts.expectMessage(u"库存数量小于出库数量，不能出库！"_s);
      drive.press(d, Qt::Key_F5);
      prompts.verifyDone();
      // The refusal leaves the dialog open, so the same dialog takes the corrected quantity.
      d.tsl->selectAll();
      drive.type(d, u"3"_s);
      drive.press(d, Qt::Key_F5);
    });
    sale.btnModi->click();
    runner.verifyDone();
    EXPECT_EQ(giftLine(), u"(赠品) 3 0 0 3 9 3 随单赠送"_s);

    sale.btnPrin_X->trigger();
    EXPECT_TRUE(printed.contains(u"商品Z(赠品)"_s)) << printed.toStdString();

    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(sale, Qt::Key_F5);
    prompts.verifyDone();
  });
  // Due is the 8 of G alone, and the gift is not counted as a discount either.
  EXPECT_EQ(tableText(u"select ls_yfje, ls_yhje from jxc_lsxsd"_s, {}, u" "_s), u"8 0"_s);
  // The ledger books the gift at a loss: amount 0 less cost 3 × 3 = 9 gives a profit of -9.
  EXPECT_EQ(tableText(u"select gl_sl, gl_zje, gl_zcb, gl_lr from jxc_goodslist where gl_flag = 'xs' and g_sn = 'Z'"_s),
            u"3:0:9:-9"_s);
  // 5 received less 3 given away leaves 2.
  EXPECT_EQ(tableText(u"select kc_sl from jxc_kcsp where g_sn = 'Z' and ck_sn = '100001'"_s), u"2"_s);
}

TEST_F(SpxsGiftTest, AGiftOfAPendingSaleIsAddedFromThePendingTab) {
  // With "0" the saved sale stays unaudited and so appears on the pending tab.
  csShdj = u"0"_s;
  drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
    sale.setParty(kCustomerC, u"C"_s);
    ASSERT_TRUE(drive.focusOn(*sale.tSptm));
    drive.type(sale, u"690001"_s);
    drive.press(sale, Qt::Key_Return);
    prompts.answer(u"“未审核”状态"_s, true);
    drive.press(sale, Qt::Key_F5);
    prompts.verifyDone();

    sale.cxPageControl->setCurrentWidget(sale.cxTab2);
    QPushButton* addGift = sale.cxTab2->findChild<QPushButton*>(u"btnAddZp"_s);
    ASSERT_NE(addGift, nullptr);
    drive.clickRow(*sale.cxTab2->cxGrid21, 0);
    runner.expect<TF_Spxs_Add2>([&](TF_Spxs_Add2& picker) {
      drive.clickRow(*picker.cxGrid1, 0);
      answerGiftLine(u"1"_s);
      picker.btnSele->click();
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    addGift->click();
    runner.verifyDone();
    EXPECT_EQ(giftLine(), u"(赠品) 1 0 0 3 3 1 "_s);

    // The gift line of the pending sale opens the gift dialog; who changes it owns it.
    execSql(u"update jxc_lsxssp set a_name = 'clerk' where g_sn = 'Z'"_s);
    docs::PendingTab& pending = *sale.cxTab2;
    // The owner was changed directly in the database, so the lines are loaded again before one is
    // edited.
    pending.showSelectedLines();
    ASSERT_EQ(pending.cxGrid22->model()->rowCount(), 2);
    drive.clickRow(*pending.cxGrid22, 1);
    answerGiftLine(u"2"_s);
    pending.btnTab2Modi->click();
    runner.verifyDone();
  });
  EXPECT_EQ(giftLine(), u"(赠品) 2 0 0 3 6 2 "_s);
  // Editing put the current operator in place of the clerk.
  EXPECT_EQ(value(u"select a_name from jxc_lsxssp where g_sn = 'Z'"_s), u"admin"_s);
  EXPECT_EQ(tableText(u"select ls_yfje from jxc_lsxsd"_s), u"8"_s);
}

}  // namespace
