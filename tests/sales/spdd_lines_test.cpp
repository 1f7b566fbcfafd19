// The sales order's lines through its picker and line dialog (an order takes no stock check:
// more than the stock is ordered without a question), a pending order's line changed on the
// pending tab with its amounts following, and the order printed on screen and saved through
// the order layouts.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "sales/spdd.h"
#include "sales/spddpicker.h"
#include "sales/spddsele.h"
#include "tests/sales/saleshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class SpddLinesTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 8);
    addGoods(u"N"_s, u"690003"_s, 6);
    execSql(u"update jxc_goods set g_xspl = 9 where g_sn = 'G'"_s);
    receive(u"G"_s, 10, 5);
    // N has a stock row in W1 without stock: an order lists it all the same.
    execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl) values ('N', '100001', 0, 0)"_s);
    QDir().mkpath(programDir() + u"/report"_s);
    for (const char* layout : {"xsd.fr3", "xsd2.fr3"})
      QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(layout),
                  programDir() + u"/report/"_s + QString::fromLatin1(layout));
    qreport::setPreviewHook([this](const qreport::Report& report) {
      layout = QFileInfo(report.fileName()).fileName();
      report.exportPdf(out.filePath(u"order.pdf"_s));
      printed = pdfText(out.filePath(u"order.pdf"_s));
      return 0;
    });
  }
  void TearDown() override {
    qreport::setPreviewHook({});
    canSeePrice = true;
    SaleShopTest::TearDown();
  }

  static QString orderLines() {
    return tableText(u"select g_sn, ls_sl, ls_dj, ls_zje, ls_cbj, a_name from jxc_xssp order by id"_s);
  }

  QTemporaryDir out;
  QString layout, printed;
};

TEST_F(SpddLinesTest, ThePickerAndLineDialogOrderMoreThanTheStockWithoutAQuestion) {
  drive.command<TF_Spdd>(u"spdd"_s, [&](TF_Spdd& form) {
    form.setParty(kCustomerC, u"C"_s);
    runner.expect<TF_Spdd_Add>([&](TF_Spdd_Add& picker) {
      EXPECT_EQ(picker.windowTitle(), u"增加商品(销售订单)"_s);
      ASSERT_EQ(picker.cxGrid1->model()->rowCount(), 2) << "goods without stock are listed";
      drive.clickRow(*picker.cxGrid1, 0);
      runner.expect<TF_Spdd_Sele>([&](TF_Spdd_Sele& d) {
        EXPECT_EQ(d.windowTitle(), u"商品信息(商品订单)"_s);
        EXPECT_DOUBLE_EQ(d.tgsj->value(), 8);
        ASSERT_TRUE(drive.focusOn(*d.tsl));
        d.tsl->selectAll();
        drive.type(d, u"25"_s);
        drive.press(d, Qt::Key_F5);
      });
      picker.btnSele->click();
      runner.verifyDone();
      EXPECT_TRUE(prompts.shown().isEmpty()) << "no stock question for an order";
      EXPECT_EQ(picker.cxGrid3->model()->rowCount(), 1);
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
    EXPECT_EQ(orderLines(), u"G:25:8:200:5:admin"_s);
    EXPECT_DOUBLE_EQ(form.tyfje->value(), 200);

    // On screen the order prints through its layout, with the customer and the amount in words.
    form.btnPrin_X->trigger();
    EXPECT_EQ(layout, u"xsd.fr3"_s);
    for (const QString& part : {u"陈先生"_s, u"商品G"_s, u"贰佰元整"_s})
      EXPECT_TRUE(printed.contains(part)) << part.toStdString() << "\n" << printed.toStdString();
    prompts.answer(u"当前单据还未保存"_s, false);
    drive.press(form, Qt::Key_Escape);
  });
}

TEST_F(SpddLinesTest, APendingOrdersLineChangedOnThePendingTabTakesTheOperatorAndItsAmountsFollow) {
  csShdj = u"0"_s;
  execSql(u"insert into jxc_user (u_sn, u_name, u_xs, u_jy) values ('100009', '张三', 1, 0)"_s);
  drive.command<TF_Spdd>(u"spdd"_s, [&](TF_Spdd& form) {
    form.setParty(kCustomerC, u"C"_s);
    ASSERT_TRUE(drive.focusOn(*form.tSptm));
    drive.type(form, u"690001"_s);
    drive.press(form, Qt::Key_Return);
    prompts.answer(u"处于“未审核”状态的销售订单"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    execSql(u"update jxc_xssp set a_name = 'clerk'"_s);

    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& pending = *form.cxTab2;
    drive.clickRow(*pending.cxGrid21, 0);
    runner.expect<TF_Spdd_Sele>([&](TF_Spdd_Sele& d) {
      EXPECT_DOUBLE_EQ(d.tsl->value(), 1);
      ASSERT_TRUE(drive.focusOn(*d.tsl));
      d.tsl->selectAll();
      drive.type(d, u"3"_s);
      drive.press(d, Qt::Key_F5);
    });
    pending.btnTab2Modi->click();
    runner.verifyDone();
    EXPECT_EQ(orderLines(), u"G:3:8:24:5:admin"_s);
    EXPECT_EQ(tableText(u"select ls_yfje, ls_sfje from jxc_xsd"_s, {}, u" "_s), u"24 0"_s)
        << "with csXsje on and the rest owed only the due follows";

    // A saved order prints through its layout; an operator who may not see prices gets the
    // layout without them.
    pending.btn_Chakan2->click();
    EXPECT_EQ(layout, u"xsd.fr3"_s);
    EXPECT_TRUE(printed.contains(u"商品G"_s)) << printed.toStdString();
    canSeePrice = false;
    pending.btn_Chakan2->click();
    EXPECT_EQ(layout, u"xsd2.fr3"_s);
  });
}

}  // namespace
