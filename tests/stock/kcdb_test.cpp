// The stock transfer as the operator enters it: a scanned line changed in the line dialog,
// saved and audited at once, moves the stock at the source's cost into a new stock row of the
// target; the save's refusals in their order; goods through the picker at the transfer's
// price; the sale-price rule; printing refused while both warehouses are one.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/datamodule.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/scannotice.h"
#include "stock/kcdb.h"
#include "stock/kcdbadd.h"
#include "stock/kcdbsele.h"
#include "tests/stock/transfershop.h"

using namespace Qt::StringLiterals;

namespace {

class KcdbTest : public TransferTest {
 protected:
  // The body runs in the transfer form opened from the main window's command.
  void inTransfer(const std::function<void(TF_Kcdb&)>& body) { drive.command<TF_Kcdb>(u"kcdb"_s, body); }
  static void scan(TF_Kcdb& form, const QString& code) {
    FormDriver::focusOn(*form.tSptm);
    FormDriver::type(form, code);
    FormDriver::press(form, Qt::Key_Return);
  }
  static void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }
  // A second row chosen with Ctrl held.
  static void ctrlClick(qui::DataGrid& grid, int row) {
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      grid.visualRect(grid.model()->index(row, grid.columnOf(u"g_name"_s))).center());
  }
  static QString lines() {
    return rowsText(u"select g_sn, db_sl, db_dj, db_zje, db_sj, a_name from jxc_dbsp order by id"_s, {},
                    u"%1 %2@%3=%4 sj%5 %6"_s, u"|"_s);
  }
};

// What the transfer must show: 3 可乐 from 主仓库 to 配件仓库, which holds none.
TEST_F(KcdbTest, ATransferSavedAndAuditedMovesTheStockAtTheSourcesCostIntoANewTargetRow) {
  QString no;
  inTransfer([&](TF_Kcdb& form) {
    EXPECT_EQ(form.windowTitle(), u"库存调拨"_s);
    EXPECT_EQ(form.comCk->currentText(), u"主仓库"_s);
    EXPECT_EQ(form.comCk2->currentText(), u"配件仓库"_s) << "the target starts on the second warehouse";
    scan(form, u"690001"_s);
    EXPECT_EQ(lines(), u"10000001 1@2.5=2.5 sj4 admin"_s) << "one unit at the warehouse's cost";
    EXPECT_FALSE(form.comCk->isEnabled()) << "the lines are priced in the source";
    drive.next<TF_Kcdb_Sele>([](TF_Kcdb_Sele& d) {
      EXPECT_EQ(d.goods.gkc->text(), u"10.00"_s);
      EXPECT_DOUBLE_EQ(d.tgpjjj->value(), 2.5);
      d.tsl->setValue(3);
      d.btnOK->click();
    });
    drive.doubleClickRow(*form.cxGrid, 0);
    EXPECT_EQ(lines(), u"10000001 3@2.5=7.5 sj4 admin"_s);
    no = form.numberLabel->text();
    prompts.strict().answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    prompts.strict(false);
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 0) << "a new transfer follows";
  });
  EXPECT_EQ(no, u"DB24042010001"_s);
  EXPECT_EQ(statusOf(no), u"1"_s);
  EXPECT_EQ(stockOf(kCola, kMain), u"7/7/2.5"_s);
  EXPECT_EQ(stockOf(kCola, kParts), u"3/3/2.5"_s);
  EXPECT_EQ(ledgerOf(no), u"100002 调拨入库 3@2.5|100001 调拨出库 -3@2.5"_s);
  EXPECT_EQ(tableText(u"select g_kc from jxc_goods where g_sn = :g order by id"_s, {{u"g"_s, kCola}}), u"10"_s)
      << "the goods' total stock is unchanged";
  // The ledger rows as the audit fills them, and the balances the cost walk gives them.
  EXPECT_EQ(
      tableText(u"select gl_zje, gl_je, gl_sysl, gl_kc, gl_kczje, gl_checker, gl_chkrq, u_name, gl_kdrq from "
                "jxc_goodslist where gl_djh = :n order by id"_s,
                {{u"n"_s, no}}, u" "_s, u"|"_s),
      u"7.5 7.5 3 3 7.5 admin 2024-04-20 默认员工 2024-04-20|-7.5 -7.5 3 7 17.5 admin 2024-04-20 默认员工 2024-04-20"_s);
  EXPECT_EQ(monthRow(kMain, u"2024-04"_s), u"7/17.5"_s);
  EXPECT_EQ(monthRow(kParts, u"2024-04"_s), u"3/7.5"_s);
  EXPECT_EQ(tableText(u"select log_note from jxc_log where log_note like '%调拨%' order by id"_s, {}, u":"_s, u"|"_s),
            u"增加已审核库存调拨单DB24042010001，共1种商品"_s);
}

// The save's refusals in their order, each leaving the lines unsaved; a shortage is refused
// while negative stock is forbidden and asked while it is allowed.
TEST_F(KcdbTest, TheSaveRefusesInItsOrderAndAsksAShortageWhileNegativeStockIsAllowed) {
  inTransfer([&](TF_Kcdb& form) {
    prompts.strict().expectMessage(u"没有调拨商品，不能保存！"_s);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    scan(form, u"690001"_s);
    execSql(u"update jxc_dbsp set db_sl = 11"_s);
    const struct {
      const char* setup;
      QString message;
    } refusals[] = {{"handler", u"请选择经办人！"_s},
                    {"target", u"调出仓库与调入仓库不能相同！"_s},
                    {"shortage", u"该单据中至少一种商品库存不足，\r\n\r\n“10000001”：不能出库！"_s}};
    for (const auto& r : refusals) {
      form.comUser->setCurrentIndex(QString::fromLatin1(r.setup) == u"handler" ? -1 : 0);
      choose(form.comCk2, QString::fromLatin1(r.setup) == u"target" ? u"主仓库"_s : u"配件仓库"_s);
      prompts.expectMessage(r.message);
      drive.press(form, Qt::Key_F5);
      prompts.verifyDone();
    }
    csKc = u"1"_s;
    prompts.answer(u"“10000001”：出库将会出现负库存，是否继续？"_s, false);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(value(u"select count(*) from jxc_kcdbd"_s), u"0"_s);

    csShdj = u"0"_s;
    prompts.answer(u"出库将会出现负库存"_s, true).answer(u"处于“未审核”状态的调拨单"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    prompts.strict(false);
  });
  EXPECT_EQ(
      value(u"select gl_djh || ' ' || ck_out || '>' || ck_in || ' ' || db_status || ' ' || u_sn from jxc_kcdbd"_s),
      u"DB24042010001 100001>100002 0 100001"_s);
  EXPECT_EQ(stockOf(kCola, kMain), u"10/10/2.5"_s) << "a pending transfer moves nothing";
  EXPECT_EQ(tableText(u"select log_note from jxc_log order by id"_s),
            u"增加未审核库存调拨单DB24042010001，共1种商品"_s);
}

// A scan finds the goods only among the source's stock; a stock below one unit is refused,
// or asked while negative stock is allowed.
TEST_F(KcdbTest, AScanTakesOnlyGoodsTheSourceHolds) {
  inTransfer([&](TF_Kcdb& form) {
    prompts.strict();
    for (const QString& code : {u"690002"_s, u"699999"_s}) {
      form.lScanNotice->dismiss();
      scan(form, code);
      EXPECT_EQ(form.lScanNotice->text(), u"当前仓库中没有找到与该条码匹配的商品，请检查！"_s);
    }
    csKc = u"1"_s;
    prompts.answer(u"库存数量小于出库数量，调拨后将产生负库存，继续调拨吗?"_s, false);
    scan(form, u"690002"_s);
    prompts.verifyDone();
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 0);
    execSql(u"update jxc_kcsp set kc_sl = 0.5 where g_sn = :g"_s, {{u"g"_s, kCola}});
    csKc = u"0"_s;
    scan(form, u"690001"_s);
    EXPECT_EQ(form.lScanNotice->text(), u"库存数量小于出库数量，不能出库！"_s);
    prompts.strict(false);
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 0);
  });
}

// Several goods through the picker: the default quantity at the source's cost, a goods short
// of one unit refused once and left out; one goods through the line dialog, whose quantity
// must be above 0 and within the stock.
TEST_F(KcdbTest, ThePickerStagesTheSourcesGoodsAtTheTransferPrice) {
  addGoods(u"10000003"_s, u"旧货"_s, u"1001"_s, 1, 1, 5, 0, QString(), true);
  addStock(u"10000003"_s, kMain, 5, 5, 0, 1);
  addStock(u"10000001"_s, kParts, 1, 1, 0, 9);
  inTransfer([&](TF_Kcdb& form) {
    drive.next<TF_Kcdb_Add>([&](TF_Kcdb_Add& picker) {
      EXPECT_EQ(picker.windowTitle(), u"增加商品(库存调拨)"_s);
      qdb::Query& listed = *picker.cxGrid1->query();
      ASSERT_EQ(listed.recordCount(), 2) << "the enabled goods with a stock row in 主仓库";
      const int cola = FormDriver::rowOf(*picker.cxGrid1, u"g_sn"_s, kCola);
      EXPECT_DOUBLE_EQ(listed.value(cola, u"g_jj"_s).toDouble(), 2.5) << "the warehouse's cost";
      EXPECT_DOUBLE_EQ(listed.value(cola, u"kc_sl"_s).toDouble(), 10);
      picker.tsl->setValue(2);
      drive.clickRow(*picker.cxGrid1, 0);
      ctrlClick(*picker.cxGrid1, 1);
      prompts.strict().expectMessage(u"调拨数量不能大于库存数量，重新输入！"_s);
      picker.btnSele->click();
      prompts.verifyDone();
      EXPECT_EQ(picker.cxGrid3->model()->rowCount(), 1);

      drive.next<TF_Kcdb_Sele>([&](TF_Kcdb_Sele& d) {
        EXPECT_EQ(d.goods.gkc->text(), u"10.00"_s);
        d.tsl->setValue(0);
        prompts.expectMessage(u"数量必须大于0，重新输入！"_s);
        d.btnOK->click();
        prompts.verifyDone();
        d.tsl->setValue(11);
        prompts.expectMessage(u"调拨数量不能大于库存数量，重新输入！"_s);
        d.btnOK->click();
        prompts.verifyDone();
        d.tsl->setValue(4);
        d.tgpjjj->setValue(2.456);
        d.btnOK->click();
      });
      drive.clickRow(*picker.cxGrid1, cola);
      picker.btnSele->click();
      prompts.strict(false);
      picker.btnOK->click();
    });
    form.btnAddOld->click();
    EXPECT_FALSE(form.comCk->isEnabled());
  });
  EXPECT_EQ(lines(), u"10000001 2@2.5=5 sj4 admin|10000001 4@2.46=9.84 sj4 admin"_s)
      << "the same goods twice, the typed price rounded to the money decimals";
}

// Under csDbdj "1" the line shows and is valued at the sale price, which the dialog does not
// let be changed; the ledger still moves the stock at the unit price.
TEST_F(KcdbTest, TheSalePriceRuleValuesTheLinesAndLeavesTheLedgerAtTheUnitPrice) {
  csDbdj = u"1"_s;
  rptTransfer = u"kcdbd2.fr3"_s;
  QString no;
  inTransfer([&](TF_Kcdb& form) {
    scan(form, u"690001"_s);
    EXPECT_TRUE(form.cxGrid->isColumnHidden(form.cxGrid->columnOf(u"db_dj"_s)));
    EXPECT_FALSE(form.cxGrid->isColumnHidden(form.cxGrid->columnOf(u"db_sj"_s)));
    drive.next<TF_Kcdb_Sele>([](TF_Kcdb_Sele& d) {
      EXPECT_FALSE(d.tgpjjj->isVisible());
      EXPECT_TRUE(d.tgsj->isVisible());
      EXPECT_FALSE(d.tgsj->isEnabled());
      d.tsl->setValue(2);
      d.btnOK->click();
    });
    form.btnModi->click();
    QString layout;
    qreport::setPreviewHook([&](const qreport::Report& report) {
      layout = QFileInfo(report.fileName()).fileName();
      return 0;
    });
    form.btnPrin_X->trigger();
    EXPECT_EQ(layout, u"kcdbd2.fr3"_s);
    no = form.numberLabel->text();
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
  });
  EXPECT_EQ(lines(), u"10000001 2@2.5=8 sj4 admin"_s);
  EXPECT_EQ(ledgerOf(no), u"100002 调拨入库 2@2.5|100001 调拨出库 -2@2.5"_s);
  EXPECT_EQ(tableText(u"select gl_zje from jxc_goodslist where gl_djh = :n order by id"_s, {{u"n"_s, no}}), u"5,-5"_s);
}

// Printing and previewing the transfer on screen are refused while both warehouses are one.
TEST_F(KcdbTest, PrintAndPreviewAreRefusedWhileBothWarehousesAreOne) {
  inTransfer([&](TF_Kcdb& form) {
    scan(form, u"690001"_s);
    choose(form.comCk2, u"主仓库"_s);
    int previews = 0;
    qreport::setPreviewHook([&](const qreport::Report&) { return ++previews, 0; });
    prompts.strict();
    for (QAction* print : {form.btnPrin_W, form.btnPrin_X}) {
      prompts.expectMessage(u"调出仓库与调入仓库不能相同！"_s);
      print->trigger();
      prompts.verifyDone();
    }
    EXPECT_EQ(previews, 0);
    choose(form.comCk2, u"配件仓库"_s);
    form.btnPrin_X->trigger();
    EXPECT_EQ(previews, 1);
    prompts.strict(false);
  });
}

}  // namespace
