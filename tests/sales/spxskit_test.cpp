// The kit outbound of a sale driven through F3: the kit chosen with its sets in the kit
// dialog, the sale's lines replaced by the components at their own sale prices, costed at the
// sale's date so that the ledger's profit is revenue less cost; the component stock checked in
// the sale's warehouse, a component without a stock row there counting as none.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/ui/datagrid.h"
#include "sales/spxs.h"
#include "sales/spxsclsele.h"
#include "tests/sales/saleshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class SpxsKitTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"A"_s, u"690011"_s, 10);
    addGoods(u"B"_s, u"690012"_s, 4);
    addGoods(u"K"_s, u"690019"_s, 50);
    addGoods(u"G"_s, u"690001"_s, 8);
    execSql(u"update jxc_goods set g_tssp = 1, g_xspl = 5 where g_sn = 'K'"_s);
    execSql(u"insert into jxc_plxx (g_sn, pl_gsn, pl_sl) values ('K', 'A', 2), ('K', 'B', 1)"_s);
    receive(u"A"_s, 10, 6);
    receive(u"B"_s, 10, 2);
    receive(u"G"_s, 10, 5);
  }

  // F3 on the sale: the kit K chosen with the sets typed, confirmed by F5.
  void takeKit(TF_Spxs& sale, const QString& sets) {
    runner.expect<TF_Spxs_Clsele>([&](TF_Spxs_Clsele& d) {
      ASSERT_EQ(d.kitGrid->model()->rowCount(), 1);
      EXPECT_EQ(d.gsn->text(), u"K"_s);
      EXPECT_EQ(d.componentGrid->model()->rowCount(), 2);
      ASSERT_TRUE(drive.focusOn(*d.tsl));
      d.tsl->selectAll();
      drive.type(d, sets);
      drive.press(d, Qt::Key_F5);
    });
    drive.press(sale, Qt::Key_F3);
    runner.verifyDone();
  }
  static QString saleLines() {
    return tableText(u"select g_sn, ls_sl, ls_dj, ls_zje, ls_cbj from jxc_lsxssp where a_name = 'admin' order by id"_s);
  }
};

TEST_F(SpxsKitTest, TwoSetsReplaceTheLinesByTheComponentsAndTheLedgerBooksTheirCosts) {
  csShdj = u"1"_s;
  drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
    sale.setParty(kCustomerC, u"C"_s);
    ASSERT_TRUE(drive.focusOn(*sale.tSptm));
    drive.type(sale, u"690001"_s);
    drive.press(sale, Qt::Key_Return);
    takeKit(sale, u"2"_s);
    EXPECT_EQ(saleLines(), u"A:4:10:40:6,B:2:4:8:2"_s) << "the line entered before is replaced";
    EXPECT_EQ(sale.tnote->text(), u"商品K：【数量：2】 配套产品出库。"_s);
    EXPECT_EQ(sale.cxGrid->model()->rowCount(), 2);
    EXPECT_DOUBLE_EQ(sale.tyfje->value(), 48);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(sale, Qt::Key_F5);
    prompts.verifyDone();
  });
  EXPECT_EQ(
      tableText(u"select g_sn, gl_sl, gl_zje, gl_zcb, gl_lr from jxc_goodslist where gl_flag = 'xs' order by id"_s),
      u"A:4:40:24:16,B:2:8:4:4"_s);
}

TEST_F(SpxsKitTest, AKitOfNoSetsIsRefusedInTheDialog) {
  drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
    runner.expect<TF_Spxs_Clsele>([&](TF_Spxs_Clsele& d) {
      ASSERT_TRUE(drive.focusOn(*d.tsl));
      d.tsl->selectAll();
      drive.type(d, u"0"_s);
      prompts.expectMessage(u"数量不能为0或负数，重新输入！"_s);
      drive.press(d, Qt::Key_F5);
      prompts.verifyDone();
      EXPECT_TRUE(d.isVisible());
      drive.press(d, Qt::Key_Escape);
    });
    drive.press(sale, Qt::Key_F3);
    runner.verifyDone();
    EXPECT_EQ(sale.cxGrid->model()->rowCount(), 0);
    EXPECT_TRUE(openParam.isEmpty());
  });
}

// The component stock in the sale's warehouse W2: B has no stock row there, A has 3.
TEST_F(SpxsKitTest, TheComponentStockIsCheckedInTheSalesWarehouseAStocklessComponentCountingAsNone) {
  execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl) values ('A', '100002', 8, 8)"_s);
  struct Case {
    const char* name;
    QString negativeAllowed;
    QString sets;
    QString message;  // empty: no question and the lines are refilled
    bool answer;
    bool refilled;
  };
  const QList<Case> cases{
      {"enough of A, B without a row, refused", u"0"_s, u"1"_s, u"配料库存数量小于出库数量，不能出库！"_s, false,
       false},
      {"B without a row, asked, No", u"1"_s, u"1"_s, u"配料库存数量小于出库数量，出库后将产生负库存，继续出库吗?"_s,
       false, false},
      {"B without a row, asked, Yes", u"1"_s, u"1"_s, u"配料库存数量小于出库数量，出库后将产生负库存，继续出库吗?"_s,
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    execSql(u"delete from jxc_lsxssp"_s);
    csKc = c.negativeAllowed;
    drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
      sale.comCk->setCurrentIndex(sale.comCk->findText(u"W2"_s));
      if (c.negativeAllowed == u"1")
        prompts.answer(c.message, c.answer);
      else
        prompts.expectMessage(c.message);
      takeKit(sale, c.sets);
      prompts.verifyDone();
      EXPECT_EQ(sale.cxGrid->model()->rowCount(), c.refilled ? 2 : 0);
      EXPECT_EQ(sale.tnote->text().isEmpty(), !c.refilled);
      if (c.refilled) prompts.answer(u"当前单据还未保存"_s, false);
      drive.press(sale, Qt::Key_Escape);
    });
  }
}

TEST_F(SpxsKitTest, WithTheCustomersPriceProposedEachComponentTakesItsOwnProposal) {
  csXsdj = u"1"_s;
  execSql(u"insert into jxc_khbj (kh_sn, g_sn, kb_bj, kb_bjrq) values (:c, 'A', 9, '2025-03-01')"_s,
          {{u"c"_s, kCustomerC}});
  drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
    sale.setParty(kCustomerC, u"C"_s);
    takeKit(sale, u"2"_s);
    EXPECT_EQ(saleLines(), u"A:4:9:36:6,B:2:4:8:2"_s) << "A at C's quotation, B at its sale price";
  });
}

// Short of B in W2 but with enough in the sale's warehouse W1: no question.
TEST_F(SpxsKitTest, AComponentShortElsewhereButEnoughHereRaisesNoQuestion) {
  execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl) values ('B', '100002', 0, 0)"_s);
  drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
    takeKit(sale, u"3"_s);
    EXPECT_TRUE(prompts.shown().isEmpty());
    EXPECT_EQ(saleLines(), u"A:6:10:60:6,B:3:4:12:2"_s);
  });
}

}  // namespace
