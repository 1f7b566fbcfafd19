// Repair orders taken in and changed in "修改维修单", their spare parts picked and priced, the
// parts fee that follows them, and the repair lists kept in "维修参数清理".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/dbo.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "platform/ui/datagrid.h"
#include "queries/partypicker.h"
#include "relations/wxgl.h"
#include "relations/wxgladd.h"
#include "relations/wxgladd2.h"
#include "relations/wxglcs.h"
#include "relations/wxglsele.h"
#include "tests/relations/repairshop.h"
#include "tests/support/printedrows.h"

using namespace Qt::StringLiterals;

namespace {

// Adds list and fee readers to the shop fixture for tests that work through nested dialogs. In
// each test the handler for a dialog goes to drive.next before the click that opens that dialog,
// because the handler does its work while the dialog is up and the lines after the click rely on
// its result.
class RepairEntryTest : public RepairShopTest {
 protected:
  static QStringList items(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
  }
  // Enter in the grid's cell editor; the cell is written once the editor has finished with it.
  static void confirmCell(QWidget& form) {
    FormDriver::press(form, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  // The order's parts fee, total and received amount.
  static QString fees(const QString& number) {
    // Reads the stored order, not the fields on the form, so a fee that was shown but not saved is
    // caught. A result such as 24/124/124 is parts fee, total, received.
    return printedRows(u"%g/%g/%g"_s, u"select wx_pjfy, wx_hjfy, wx_sfje from jxc_wxd where gl_djh = :n"_s,
                       {{u"n"_s, number}});
  }
};

TEST_F(RepairEntryTest, ANewOrderStartsFromTheFirstCustomerOfTheListAndIsSavedWithEveryField) {
  // 王五 is the default customer; the list shows 普通客户 first.
  execSql(u"update jxc_khxx set kh_default = case when kh_sn = '100002' then 1 else 0 end"_s);

  // cs_flag sorts one table into the separate lists: 1 feeds the products, 3 the fault
  // descriptions and 5 the repair staff. The blanks around 打印机 are deliberate, since the dialog is
  // expected to offer the name without them.
  execSql(
      u"insert into jxc_wxcs (cs_sn, cs_name, cs_flag) values ('100001', ' 打印机 ', '1'), ('100002', '显示器', '1'), "
      "('100003', '张师傅', '5'), ('100004', '卡纸', '3')"_s);
  inRepairs([&](TF_Wxgl& form) {
    drive.next<TF_Wxgl_Add2>([&](TF_Wxgl_Add2& dialog) {
      EXPECT_EQ(dialog.windowTitle(), u"修改维修单"_s);
      EXPECT_EQ(dialog.lblDjh->text(), u"WX24042010001"_s);
      EXPECT_EQ(dialog.lblAname->text(), u"admin"_s);
      EXPECT_EQ(dialog.tKhName->text(), u"普通客户"_s);
      EXPECT_EQ(dialog.tWxrq->date(), QDate(2024, 4, 20));
      // The purchase date is expected 30 days before the repair date: from 20 April back to 21
      // March, not to the same day of the month before.
      EXPECT_EQ(dialog.tGmrq->date(), QDate(2024, 3, 21));
      EXPECT_EQ(dialog.tBxqx->text(), u"三个月"_s);
      EXPECT_EQ(dialog.tWxcs->value(), 1);
      EXPECT_EQ(dialog.comBxlx->currentText(), u"保修"_s);
      EXPECT_EQ(items(dialog.comSpmc), (QStringList{u"打印机"_s, u"显示器"_s}));
      EXPECT_EQ(dialog.comWxry->currentText(), u"张师傅"_s);
      EXPECT_EQ(dialog.comCk->currentText(), u"主仓库"_s);
      EXPECT_TRUE(dialog.comYhzh->isVisibleTo(&dialog));
      // The panel finds the customer by short code as typed.
      ASSERT_TRUE(FormDriver::focusOn(*dialog.tKhName));
      dialog.tKhName->clear();
      drive.type(dialog, u"ww"_s);
      ASSERT_TRUE(dialog.khPanel->isVisible());
      dialog.khPanel->btnOK->click();
      EXPECT_FALSE(dialog.khPanel->isVisible());
      EXPECT_EQ(dialog.tKhName->text() + dialog.tLxr->text() + dialog.tTele->text() + dialog.tAddress->text(),
                u"王五王先生13900000000东大街1号"_s);
      // This product is not on the list and has blanks at both ends. It is still accepted, and the
      // saved order holds it trimmed.
      dialog.comSpmc->setCurrentText(u" 投影仪 "_s);
      // The hyphen typed here is the ASCII one; the stored model comes back as HP－1020 with a
      // full-width hyphen, and the check below depends on that difference.
      dialog.tGgxh->setText(u"HP-1020"_s);
      dialog.comGzms->setCurrentIndex(0);
      dialog.comCk->setCurrentIndex(dialog.comCk->findText(u"配件仓库"_s));
      dialog.comYhzh->setCurrentIndex(dialog.comYhzh->findText(u"工行帐号"_s));
      dialog.tWxfy->setValue(80);
      // With no parts yet the total is 0 + 80 = 80, and the received amount follows it. That is
      // why 50 is entered only after the repair fee: a later change of the fee would overwrite it.
      EXPECT_EQ(dialog.tHjfy->value(), 80);
      EXPECT_EQ(dialog.tSfje->value(), 80);
      dialog.tSfje->setValue(50);
      // Another operator saved the number meanwhile; F5 saves with the panel shown.
      execSql(u"insert into jxc_wxd (gl_djh, a_name, wx_status) values ('WX24042010001', 'other', 0)"_s);
      // The panel is opened again on purpose, so that F5 is pressed while it covers part of the
      // dialog and must still reach the save.
      dialog.btnKh->click();
      ASSERT_TRUE(dialog.khPanel->isVisible());
      drive.press(dialog, Qt::Key_F5);
    });
    form.btnAdd->click();
    // The number shown on opening was WX24042010001, but that one is now taken, so the save has to
    // move on to the next and the grid has to list the order under it.
    EXPECT_EQ(FormDriver::rowOf(*form.cxGrid1, u"gl_djh"_s, u"WX24042010002"_s), 0);
  });
  // The filter on a_name leaves out the row inserted for the other operator, which would otherwise
  // print as a second order.
  EXPECT_EQ(
      printedRows(
          u"%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%d|%s|%s|%s|%s"_s,
          u"select gl_djh, kh_sn, wx_khmc, wx_lxr, wx_tele, wx_address, wx_spmc, wx_ggxh, wx_bxlx, wx_wxlx, wx_gdlx, wx_bxqx, wx_wxcs, wx_gmrq, wx_wxrq, wx_gzms, wx_wxry from jxc_wxd where a_name = 'admin'"_s),
      u"WX24042010002|100002|王五|王先生|13900000000|东大街1号|投影仪|HP－1020|保修|送修|新工单|三个月|1|2024-03-21|"
      "2024-04-20|卡纸|张师傅"_s);
  // The last five columns print side by side between the brackets, so [] shows that checker, both
  // dates, second number and extra information all came out empty on a new order.
  EXPECT_EQ(
      printedRows(
          u"%g/%g/%g/%g|%s|%s|%s|%s|%s|%d|%d|[%s%s%s%s%s]"_s,
          u"select wx_pjfy, wx_wxfy, wx_hjfy, wx_sfje, u_sn, ck_sn, wx_kmmc, wx_zt, wx_qz, wx_status, wx_jsfs, wx_checker, wx_chkrq, wx_qjrq, gl_djh2, wx_bcxx from jxc_wxd where a_name = 'admin'"_s),
      u"0/80/80/50|100001|100002|工行帐号|维修中|未取走|0|1|[]"_s);
  EXPECT_EQ(passCustomerSn, u"100002"_s) << "the customer taken stays handed over";
}

TEST_F(RepairEntryTest, TheSaveRefusesAMissingProductOrCustomerAndWritesNothing) {
  struct Case {
    const char* name;
    QString product, customer, refusal;
  };
  // Each case spoils one field and fills the other properly, so the refusal can only come from the
  // spoiled one. The values are blanks rather than empty texts, which shows that blanks alone do
  // not count as a name.
  const Case cases[] = {{"no product", u"  "_s, u"王五"_s, u"维修产品不能为空！"_s},
                        {"no customer", u"打印机"_s, u" "_s, u"客户名称不能为空！"_s}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inRepairs([&](TF_Wxgl& form) {
      drive.next<TF_Wxgl_Add2>([&](TF_Wxgl_Add2& dialog) {
        dialog.comSpmc->setCurrentText(c.product);
        dialog.tKhName->setText(c.customer);
        // The expected message is queued before F5, since the save puts it up during the key press
        // itself.
        prompts.strict().expectMessage(c.refusal);
        drive.press(dialog, Qt::Key_F5);
        prompts.verifyDone();
        EXPECT_TRUE(dialog.isVisible());
        prompts.strict(false);
        // A refused save leaves the dialog open, so it has to be closed here before the click on
        // btnAdd can finish and the next case can start.
        drive.press(dialog, Qt::Key_Escape);
      });
      form.btnAdd->click();
    });
  }
  EXPECT_EQ(value(u"select count(*) from jxc_wxd"_s), u"0"_s);
}

// An open order changed: a new repair fee sets the total and the received amount, a stored
// warranty type the list lacks is saved empty, and a repair date of another day moves the
// order and its parts to a number of that day.
TEST_F(RepairEntryTest, AnEditTakesTheOrderAsStoredAndARedatedOrderMovesWithItsParts) {
  const QString no = openOrder(u"2024-04-18"_s, 0, -1, {{u"P1"_s, 20, 1, 1}});
  execSql(u"update jxc_wxd set wx_bxlx = '延保'"_s);
  // The customer is renamed after the order was taken. The dialog looks up the current name, and
  // saving writes it into the order, as wx_khmc shows at the end.
  execSql(u"update jxc_khxx set kh_name = '王五五' where kh_sn = '100002'"_s);
  inRepairs([&](TF_Wxgl& form) {
    form.period1.from->setDate(QDate(2024, 4, 1));
    drive.next<TF_Wxgl_Add2>([&](TF_Wxgl_Add2& dialog) {
      EXPECT_EQ(dialog.lblDjh->text(), no);
      EXPECT_EQ(dialog.tKhName->text(), u"王五五"_s) << "the customer's name as it is now";
      EXPECT_EQ(dialog.comBxlx->currentIndex(), -1);
      EXPECT_EQ(dialog.comSpmc->currentText(), u"打印机"_s);
      EXPECT_EQ(dialog.comCk->currentText(), u"配件仓库"_s);
      EXPECT_EQ(dialog.tPjfy->value(), 20);
      dialog.tWxfy->setValue(80);
      // The stored parts fee of 20 plus the new repair fee of 80 gives 100, and the received
      // amount is set to the same figure.
      EXPECT_EQ(dialog.tHjfy->value(), 100);
      EXPECT_EQ(dialog.tSfje->value(), 100);
      dialog.tWxrq->setDate(QDate(2024, 4, 19));
      // The number carries the repair date as 240419, followed by a count that begins at 10001 on
      // a day without orders.
      EXPECT_EQ(dialog.lblDjh->text(), u"WX24041910001"_s);
      // Going back to the stored date must give the order its old number again; counting the order
      // itself as taken would hand out the next one instead.
      dialog.tWxrq->setDate(QDate(2024, 4, 18));
      EXPECT_EQ(dialog.lblDjh->text(), no) << "its own day keeps its number";
      dialog.tWxrq->setDate(QDate(2024, 4, 19));
      drive.press(dialog, Qt::Key_F5);
    });
    form.btnModi->click();
  });
  const QString moved = u"WX24041910001"_s;
  // The query has no filter, so an order left behind under its old number would print as a second
  // row and fail the check.
  EXPECT_EQ(printedRows(u"%s %s [%s] %s %s"_s, u"select gl_djh, wx_wxrq, wx_bxlx, wx_khmc, a_name from jxc_wxd"_s),
            moved + u" 2024-04-19 [] 王五五 admin"_s);
  EXPECT_EQ(fees(moved), u"20/100/100"_s);
  EXPECT_EQ(printedRows(u"%s"_s, u"select gl_djh from jxc_wxsp order by id"_s), moved);
}

// Price 10 at 0.8 for three boards: 8 each, 24 in all, below both the purchase price 18 and
// the cost 20; the parts fee follows every change of the parts.
TEST_F(RepairEntryTest, PartsPickedPricedChangedAndRemovedMoveThePartsFee) {
  const QString no = openOrder(u"2024-04-18"_s, 100, 100);
  inRepairs([&](TF_Wxgl& form) {
    drive.next<TF_Wxgl_Add>([&](TF_Wxgl_Add& picker) {
      EXPECT_EQ(picker.windowTitle(), u"选择维修配件"_s);
      QStringList listed;
      for (int r = 0; r < picker.cxGrid1->model()->rowCount(); ++r)
        listed << picker.cxGrid1->query()->value(r, 0).toString();
      EXPECT_EQ(listed, (QStringList{u"P2"_s, u"P1"_s, u"P4"_s})) << "配件仓库's goods in stock, by sales count";
      EXPECT_EQ(picker.cxGrid1->model()->headerData(5, Qt::Horizontal).toString(), u"预设售价"_s);
      // Half a fan counts as none.
      drive.clickRow(*picker.cxGrid1, 2);
      prompts.strict().expectMessage(u"库存为零不能销售！"_s);
      picker.btnSele->click();
      prompts.verifyDone();
      // Row 1 is P1, second in the list checked above, so the order of that list matters to this
      // click.
      drive.clickRow(*picker.cxGrid1, 1);
      drive.next<TF_Wxgl_Sele>([&](TF_Wxgl_Sele& dialog) {
        EXPECT_EQ(dialog.tcksj->text(), u"50"_s);
        EXPECT_EQ(dialog.goods.gkc->text(), u"10.00"_s);
        EXPECT_EQ(dialog.tdzl->value(), 1);
        EXPECT_TRUE(dialog.tsl->hasFocus());
        dialog.tdj->setValue(10);
        dialog.tdzl->setValue(0.8);
        dialog.tsl->setValue(3);
        EXPECT_EQ(dialog.tzhdj->text(), u"8"_s);
        EXPECT_EQ(dialog.tzje->text(), u"24"_s);
        // The discounted price of 8 is below 18 and below 20, so both questions come, purchase
        // price first. Three pieces against a stock of 10 raise no question about stock.
        prompts.answer(u"打折后售价小于进价，继续销售吗?"_s, true)
            .answer(u"该商品销售价格低于其成本价格，是否继续操作?"_s, true);
        drive.press(dialog, Qt::Key_F5);
      });
      picker.btnSele->click();
      prompts.verifyDone();
      EXPECT_EQ(picker.cxGrid3->recordCount(), 1);
      // The picked line carries the price after discount, 8, and not the 10 that was entered.
      EXPECT_EQ(picker.cxGrid3->query()->field(u"g_sj"_s).asNumber(), 8);
      drive.press(picker, Qt::Key_F5);
    });
    form.btnPjAdd->click();
    EXPECT_EQ(form.cxGrid2->recordCount(), 1);
    // The parts fee of 24 is added to the repair fee of 100, and the received amount moves along
    // with the total.
    EXPECT_EQ(fees(no), u"24/124/124"_s);
    // wx_dj keeps the price before discount and wx_dzl the rate, while wx_zje is the line's sum.
    // wx_zhje is the cost of one piece: it stays 20 for three boards here and for two boards
    // later.
    EXPECT_EQ(printedRows(u"%s %g@%g*%g=%g cost %g %s"_s,
                          u"select g_sn, wx_sl, wx_dj, wx_dzl, wx_zje, wx_zhje, a_name from jxc_wxsp"_s),
              u"P1 3@10*0.8=24 cost 20 admin"_s);

    // Twelve boards are more than the warehouse holds: No keeps the dialog open.
    drive.next<TF_Wxgl_Sele>([&](TF_Wxgl_Sele& dialog) {
      EXPECT_EQ(dialog.tdj->value(), 10);
      EXPECT_EQ(dialog.tsl->value(), 3);
      dialog.tsl->setValue(12);
      // The answers here name only a part of each question's text, which is enough to match it.
      // They are queued in the order asked, with stock last.
      prompts.answer(u"打折后售价小于进价"_s, true)
          .answer(u"成本价格"_s, true)
          .answer(u"库存数量小于销售数量"_s, false);
      drive.press(dialog, Qt::Key_F5);
      EXPECT_TRUE(dialog.isVisible());
      dialog.tsl->setValue(2);
      // Each F5 checks the line afresh, so the two price questions return although they were
      // answered Yes before. Two boards are within the stock, which leaves the third question out.
      prompts.answer(u"打折后售价小于进价"_s, true).answer(u"成本价格"_s, true);
      drive.press(dialog, Qt::Key_F5);
    });
    form.btnPjModi->click();
    prompts.verifyDone();
    EXPECT_EQ(fees(no), u"16/116/116"_s);
    EXPECT_EQ(printedRows(u"%g=%g cost %g"_s, u"select wx_sl, wx_zje, wx_zhje from jxc_wxsp"_s), u"2=16 cost 20"_s);

    prompts.answer(u"您确定要删除当前选中的配件吗！"_s, true);
    form.btnPjDele->click();
    prompts.verifyDone();
    EXPECT_EQ(form.cxGrid2->recordCount(), 0);
  });
  // Removing the last part takes its 16 off the total and the received amount again; the repair
  // fee of 100 is untouched.
  EXPECT_EQ(fees(no), u"0/100/100"_s);
}

// Which questions a line puts: a discounted price not above the purchase price 18, below the
// cost 20, a quantity above the stock 10; a rate not above 0 is refused.
TEST_F(RepairEntryTest, ThePartLineAsksAboutPurchasePriceCostAndStockAndRefusesARateNotAbove0) {
  const QString no = openOrder(u"2024-04-18"_s, 0, -1, {{u"P1"_s, 50, 1, 1}});
  struct Case {
    double price, rate, quantity;
    QStringList asked;
    QString refusal;
  };
  // The limits differ: a price equal to the purchase price is questioned (20 * 0.9 = 18), one
  // equal to the cost is not (25 * 0.8 = 20). In the last case the price falls to 0, yet no price
  // question is expected, because the rate is refused first.
  const Case cases[] = {
      {20, 1, 1, {}, {}},
      {25, 0.8, 1, {}, {}},  // 20: above the purchase price, equal to the cost
      {20, 0.9, 1, {u"打折后售价小于进价"_s, u"成本价格"_s}, {}},
      {50, 1, 11, {u"库存数量小于销售数量"_s}, {}},
      {50, 0, 1, {}, u"打折率错误，重新输入！"_s},
  };
  inRepairs([&](TF_Wxgl& form) {
    // The cases run one after another on the same stored line, each starting from what the one
    // before saved. Setting price, rate and quantity each time keeps them independent.
    for (const Case& c : cases) {
      SCOPED_TRACE(QString::number(c.price * c.rate).toStdString());
      drive.next<TF_Wxgl_Sele>([&](TF_Wxgl_Sele& dialog) {
        dialog.tdj->setValue(c.price);
        dialog.tdzl->setValue(c.rate);
        dialog.tsl->setValue(c.quantity);
        prompts.strict();
        for (const QString& question : c.asked) prompts.answer(question, true);
        if (!c.refusal.isEmpty()) prompts.expectMessage(c.refusal);
        drive.press(dialog, Qt::Key_F5);
        prompts.verifyDone();
        prompts.strict(false);
        // Only a refusal keeps the dialog open; questions answered Yes let the save finish and
        // close it.
        EXPECT_EQ(dialog.isVisible(), !c.refusal.isEmpty());
        if (dialog.isVisible()) drive.press(dialog, Qt::Key_Escape);
      });
      form.btnPjModi->click();
    }
  });
  // The refused case was left with Escape, so the line still holds the case before it: 11 at 50,
  // which makes the fee 550.
  EXPECT_EQ(printedRows(u"%g@%g*%g"_s, u"select wx_sl, wx_dj, wx_dzl from jxc_wxsp"_s), u"11@50*1"_s);
  EXPECT_EQ(fees(no), u"550/550/550"_s);
}

TEST_F(RepairEntryTest, TheRepairListsAreAddedNamedInPlaceDeletedAndOfferedInTheEntry) {
  inRepairs([&](TF_Wxgl& form) {
    drive.next<TF_Wxgl_Cs>([&](TF_Wxgl_Cs& lists) {
      EXPECT_EQ(lists.windowTitle(), u"维修参数清理"_s);
      // The blank at the end belongs to the entry's text, and the comparison fails without it.
      EXPECT_EQ(lists.comType->currentText(), u"维修产品 "_s);
      lists.addClick();
      ASSERT_EQ(lists.grid()->recordCount(), 1);
      // Adding a row leaves its name cell ready for input, so the name is typed straight away and
      // Enter stores it.
      drive.type(lists, u"打印机"_s);
      confirmCell(lists);
      lists.addClick();  // left empty: offered as an empty line
      // The position in the box is one less than the stored cs_flag: entry 0 saved 打印机 under 1,
      // and entry 4 saves 张师傅 under 5. The grid is empty at first because it shows only the chosen
      // list.
      lists.comType->setCurrentIndex(4);
      EXPECT_EQ(lists.grid()->recordCount(), 0);
      lists.addClick();
      drive.type(lists, u"张师傅"_s);
      confirmCell(lists);
      lists.addClick();
      confirmCell(lists);
      prompts.strict().answer(u"您确定要删除当前选中的参数吗！"_s, true);
      // The row just added is the current one, so the nameless row goes and 张师傅 stays.
      lists.deleteClick();
      prompts.verifyDone();
      EXPECT_EQ(lists.grid()->recordCount(), 1);
    });
    form.btnCs->click();
    drive.next<TF_Wxgl_Add2>([&](TF_Wxgl_Add2& dialog) {
      // The nameless product was kept, so the entry offers it as an empty line after 打印机. The
      // staff list has no such line, as its nameless row was deleted.
      EXPECT_EQ(items(dialog.comSpmc), (QStringList{u"打印机"_s, QString()}));
      EXPECT_EQ(items(dialog.comWxry), QStringList{u"张师傅"_s});
      drive.press(dialog, Qt::Key_Escape);
    });
    form.btnAdd->click();
  });
  // The numbers run on across the lists instead of starting again in each, so the first staff
  // entry gets 100003 after two products.
  EXPECT_EQ(printedRows(u"%s:%s:%s"_s, u"select cs_sn, cs_flag, cs_name from jxc_wxcs order by id"_s, {}, u" / "_s),
            u"100001:1:打印机 / 100002:1: / 100003:5:张师傅"_s);
}

}  // namespace
