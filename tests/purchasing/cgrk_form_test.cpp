// The warehousing-in form driven as an operator drives it: receipt lines picked (with a
// stand-in for the line dialog), saved and audited with F5, the remainder cancelled from the
// tab of receipts with open lines, and the un-audit refused while that return exists.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <tuple>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "purchasing/cgrk.h"
#include "purchasing/cgrkadd.h"
#include "purchasing/warehousinglinedialog.h"
#include "purchasing/warehousingrules.h"
#include "tests/purchasing/warehousingshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class CgrkFormTest : public WarehousingShopTest {
 protected:
  void SetUp() override {
    WarehousingShopTest::SetUp();
    receipt = receiveOnPaper(10);
    registerCommandForm(u"TF_Cgrk_Sele"_s, [] {
      static QPointer<QDialog> dialog;
      if (!dialog) dialog = new QDialog;
      return dialog.data();
    });
  }
  void TearDown() override {
    registerCommandForm(u"TF_Cgrk_Sele"_s, [] { return static_cast<QDialog*>(F_Cgrk_Sele()); });  // the real one again
    WarehousingShopTest::TearDown();
  }

  // The body runs in the warehousing-in form opened from the main window's command.
  void inWarehousing(const std::function<void()>& body) {
    drive.command<TF_Cgrk>(u"cgrk"_s, [&](TF_Cgrk& opened) {
      form = &opened;
      body();
    });
  }
  void showTab(const char* name) {
    auto* tabs = form->control<QTabWidget>(u"cxPageControl"_s);
    tabs->setCurrentWidget(form->control<QWidget>(QString::fromLatin1(name)));
  }

  QString receipt;
  TF_Cgrk* form = nullptr;
};

TEST_F(CgrkFormTest, PickedSavedCancelledAndUnauditRefusedWhileTheReturnHoldsTheLine) {
  inWarehousing([&] {
    EXPECT_DOUBLE_EQ(stockOf("kc_zsl"), 10);
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 0);
    // The picker lists the receipt line with its open quantity; the line dialog takes 4 of it,
    // its own check refusing 7.
    QString proposed, refusal;
    runner.expect<TF_Cgrk_Add>([&](TF_Cgrk_Add& picker) {
      ASSERT_EQ(picker.cxGrid1->model()->rowCount(), 1);
      drive.clickRow(*picker.cxGrid1, 0);
      picker.btnSele->click();
      picker.btnOK->click();
    });
    runner.expect([&](QDialog&) {
      EXPECT_EQ(openMode, u"cgjh_add"_s);
      proposed = QString::number(purchasing::openReceiptQuantity(passDjh));
      refusal = purchasing::warehousingQuantityRefusal(passDjh, 11);
      purchasing::stageReceiptLine(u"G"_s, 4, passDjh, receipt);
    });
    drive.press(*form, Qt::Key_F2);
    runner.verifyDone();
    EXPECT_EQ(proposed, u"10"_s);
    EXPECT_EQ(refusal, u"入库数量不能大于进货数量！"_s);
    EXPECT_DOUBLE_EQ(form->trksl->value(), 4);
    EXPECT_FALSE(form->comCk->isEnabled());

    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(*form, Qt::Key_F5);
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 4);
    EXPECT_DOUBLE_EQ(number(u"select g_kc from jxc_goods where g_sn = 'G'"_s), 4);
    const QString docNo = value(u"select gl_djh from jxc_rkd where rk_status = 1"_s);
    ASSERT_FALSE(docNo.isEmpty());

    // The receipt is still listed with its open line; cancelling returns the 6 left.
    showTab("cxTab4");
    ASSERT_EQ(form->cxGrid41->model()->rowCount(), 1);
    EXPECT_EQ(F_DataModule->Q_Jhsp2.recordCount(), 1);
    prompts.answer(u"您的操作将取消当前单据所有未入库的商品"_s, true);
    form->btn_Qxck->click();
    EXPECT_EQ(form->cxGrid41->model()->rowCount(), 0);
    EXPECT_DOUBLE_EQ(stockOf("kc_zsl"), 4);
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 4);
    const QString ret = value(u"select gl_djh from jxc_thd"_s);

    showTab("cxTab3");
    ASSERT_EQ(form->cxTab3->cxGrid2->model()->rowCount(), 1);
    prompts.expectMessage(u"请先取消审核退货单："_s + ret);
    form->cxTab3->btn_UnChk->click();
    prompts.verifyDone();
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 4);
  });
}

TEST_F(CgrkFormTest, WholeReceiptInboundFillsTheEntryWithTheOpenQuantityAndTheReceiptsHeader) {
  inWarehousing([&] {
    showTab("cxTab4");
    ASSERT_EQ(form->cxGrid41->model()->rowCount(), 1);
    form->btn_Zdrk4->click();
    EXPECT_EQ(form->control<QTabWidget>(u"cxPageControl"_s)->currentWidget(), form->cxTab1);
    EXPECT_EQ(F_DataModule->Q_Rksp.recordCount(), 1);
    EXPECT_DOUBLE_EQ(form->trksl->value(), 10);
    EXPECT_EQ(form->comCk->currentText(), u"W1"_s);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(*form, Qt::Key_F5);
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 10);
    EXPECT_EQ(tableText(u"select ghs_sn, ck_sn, rk_zsl from jxc_rkd order by id"_s), u"100001:100001:10"_s);

    // Un-auditing from the query tab puts the document back on the pending tab.
    showTab("cxTab3");
    prompts.answer(u"您的操作将取消当前已审核的单据"_s, true);
    form->cxTab3->btn_UnChk->click();
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 0);
    EXPECT_DOUBLE_EQ(number(u"select jh_rksl from jxc_jhsp"_s), 0);
    showTab("cxTab2");
    EXPECT_EQ(form->cxTab2->cxGrid21->model()->rowCount(), 1);
    EXPECT_EQ(F_DataModule->Q_Shsp.recordCount(), 1);
    // Auditing one from the list's menu asks first; No leaves it pending.
    prompts.answer(u"您确定要审核当前选中的单据吗！"_s, false);
    form->btnRChk->trigger();
    EXPECT_EQ(form->cxTab2->cxGrid21->model()->rowCount(), 1);
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 0);
    // Audited again from there.
    prompts.answer(u"您的操作将审核当前列表中所有未审核的单据"_s, true);
    form->cxTab2->btn_Check->click();
    EXPECT_EQ(form->cxTab2->cxGrid21->model()->rowCount(), 0);
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 10);
    EXPECT_DOUBLE_EQ(number(u"select jh_rksl from jxc_jhsp"_s), 10);
  });
}

// Several rows are staged directly with their open quantity; a receipt line staged already is
// passed over with one message for the whole add.
TEST_F(CgrkFormTest, PickerStagesReceiptLinesOnceEach) {
  inWarehousing([&] {
    const QString second = receiveOnPaper(3);
    execSql(u"update jxc_jhsp set jh_rksl = 1 where j_sn = :r"_s, {{u"r"_s, second}});
    runner.expect<TF_Cgrk_Add>([&](TF_Cgrk_Add& picker) {
      ASSERT_EQ(picker.cxGrid1->model()->rowCount(), 2);
      EXPECT_FALSE(picker.btnZdrk->isHidden());
      picker.cxGrid1->selectAll();
      picker.btnSele->click();
      EXPECT_EQ(F_DataModule->Q_Tempspxf.recordCount(), 2);
      EXPECT_TRUE(picker.btnZdrk->isHidden());
      prompts.expectMessage(u"该商品已添加，不能重复添加，"_s);
      picker.cxGrid1->selectAll();
      picker.btnSele->click();
      prompts.verifyDone();
      EXPECT_EQ(F_DataModule->Q_Tempspxf.recordCount(), 2);
      picker.btnOK->click();
    });
    drive.press(*form, Qt::Key_F2);
    runner.verifyDone();
    EXPECT_EQ(tableText(u"select j_sn, rk_sl from jxc_rksp order by id"_s), receipt + u":10,"_s + second + u":2"_s);
    EXPECT_DOUBLE_EQ(form->trksl->value(), 12);
  });
}

// A scan takes one unit from the first open receipt line of the goods in the warehouse; the
// same receipt line is not scanned in twice.
TEST_F(CgrkFormTest, BarcodeTakesOneUnitOfTheFirstOpenReceiptLine) {
  inWarehousing([&] {
    QLineEdit* box = form->control<QLineEdit>(u"tSptm"_s);
    const auto scan = [&](const QString& code) {
      box->setText(code);
      QTest::keyClick(box, Qt::Key_Return);
    };
    scan(u"690001"_s);
    EXPECT_EQ(tableText(u"select j_sn, rk_sl, id2 from jxc_rksp order by id"_s),
              receipt + u":1:"_s + value(u"select id2 from jxc_jhsp"_s));
    const QLabel* notice = form->control<QLabel>(u"lScanNotice"_s);
    prompts.strict();
    scan(u"690001"_s);
    EXPECT_TRUE(notice->text().startsWith(u"该商品已添加，不能重复添加，"_s));
    scan(u"000000"_s);
    EXPECT_EQ(notice->text(), u"没有找到与该条码匹配的商品，或收货已完成。请检查！"_s);
    prompts.strict(false);
    EXPECT_EQ(count(u"jxc_rksp"_s), 1);
  });
}

TEST_F(CgrkFormTest, BarcodePanelStandsUnderTheLinesAndHidingItGivesTheLinesItsRoom) {
  inWarehousing([&] {
    QWidget* panel = form->control<QWidget>(u"RzPanel_Tm"_s);
    QWidget* grid = form->control<QWidget>(u"cxGrid"_s);
    for (const int height : {640, 800}) {
      form->resize(1000, height);
      form->activate();
      EXPECT_EQ(panel->x(), 16);
      EXPECT_GE(panel->y(), grid->geometry().bottom()) << height;
      EXPECT_FALSE(panel->geometry().intersects(grid->geometry())) << height;
    }
    const int gridHeight = grid->height();
    form->control<QToolButton>(u"btnPanelClose"_s)->click();
    form->layout()->activate();
    EXPECT_GT(grid->height(), gridHeight);
  });
}

// The whole-receipt inbound takes the receipt's supplier and warehouse, and a dialog opened
// afterwards leaves them as they are.
TEST_F(CgrkFormTest, WholeReceiptInboundTakesTheReceiptsSupplierAndADialogKeepsIt) {
  inWarehousing([&] {
    execSql(u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm) values ('100002', '乙供货商', 'ygh')"_s);
    execSql(u"update jxc_jhd set ghs_sn = '100002'"_s);
    showTab("cxTab4");
    form->btn_Zdrk4->click();
    runner.expect<TF_Cgrk_Add>([](TF_Cgrk_Add& picker) { picker.btnCancel->click(); });
    drive.press(*form, Qt::Key_F2);
    runner.verifyDone();
    EXPECT_EQ(form->control<QLineEdit>(u"tghs"_s)->text(), u"乙供货商"_s);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(*form, Qt::Key_F5);
    EXPECT_EQ(value(u"select ghs_sn || ':' || rk_status from jxc_rkd"_s), u"100002:1"_s);
  });
}

}  // namespace

// The picker's second tab lists the open receipt lines of the class chosen in the tree, the
// first class without sub-classes being chosen on opening; the filter applies there too.
TEST_F(CgrkFormTest, ClassTabListsTheOpenLinesOfTheClassChosenInTheTree) {
  inWarehousing([&] {
    execSql(u"delete from jxc_goodsclass"_s);
    for (const auto& [key, parent, code, name] :
         {std::tuple{1, 0, "", "全部"}, {2, 1, "01", "空类"}, {3, 1, "02", "饮料"}})
      execSql(
          u"insert into jxc_goodsclass (gc_key, gc_pid, gc_cid, gc_sn, gc_name, gc_jm) values (:k, :p, :k, :c, :n, '')"_s,
          {{u"k"_s, key}, {u"p"_s, parent}, {u"c"_s, QString::fromLatin1(code)}, {u"n"_s, QString::fromUtf8(name)}});
    execSql(u"update jxc_goods set gc_sn = '02' where g_sn = 'G'"_s);
    csTmzdsc = u"1"_s;
    const auto restore = qScopeGuard([] { csTmzdsc.clear(); });
    runner.expect<TF_Cgrk_Add>([&](TF_Cgrk_Add& picker) {
      picker.cxPageControl->setCurrentIndex(1);
      ASSERT_NE(picker.DBTreeView->currentItem(), nullptr);
      EXPECT_EQ(picker.DBTreeView->currentItem()->text(0), u"空类"_s);
      EXPECT_EQ(picker.cxGrid3->model()->rowCount(), 0);
      picker.DBTreeView->setCurrentItem(picker.DBTreeView->topLevelItem(1));
      ASSERT_EQ(picker.cxGrid3->model()->rowCount(), 1);
      picker.tkey->setText(u"zz"_s);
      EXPECT_EQ(picker.cxGrid3->model()->rowCount(), 0);
      picker.tkey->setText(u"JM"_s);
      ASSERT_EQ(picker.cxGrid3->model()->rowCount(), 1);
      emit picker.cxGrid3->doubleClicked(picker.cxGrid3->model()->index(0, 0));
      EXPECT_EQ(F_DataModule->Q_Tempspxf.recordCount(), 1);
      picker.btnOK->click();
    });
    drive.press(*form, Qt::Key_F2);
    runner.verifyDone();
    EXPECT_EQ(tableText(u"select j_sn, rk_sl from jxc_rksp order by id"_s), receipt + u":10"_s);
  });
}

// The pending lines' menu runs the line buttons of the tab and is off while no document is
// listed; deleting a line recomputes the document's quantity.
TEST_F(CgrkFormTest, PendingLinesMenuDeletesTheLineAndRecomputesTheDocument) {
  inWarehousing([&] {
    showTab("cxTab2");
    const auto menuItem = [&](const QString& caption) -> QAction* {
      for (QAction* a : form->cxTab2->cxGrid22->actions())
        if (a->text() == caption) return a;
      return nullptr;
    };
    for (const QString& caption : {u"新增商品(&V)"_s, u"修改商品(&W)"_s, u"删除商品(&X)"_s}) {
      ASSERT_NE(menuItem(caption), nullptr) << caption.toStdString();
      EXPECT_FALSE(menuItem(caption)->isEnabled());
    }
    const QString id2 = value(u"select id2 from jxc_jhsp where j_sn = :r"_s, {{u"r"_s, receipt}});
    execSql(
        u"insert into jxc_rkd (gl_djh, rk_rq, rk_zsl, ck_sn, ghs_sn, u_sn, rk_note, a_name, rk_status) "
        "values ('RK25030400001', :d, 5, '100001', '100001', '100001', '', :op, 0)"_s,
        {{u"d"_s, kToday}, {u"op"_s, curOperatorName}});
    for (const int qty : {2, 3})
      execSql(
          u"insert into jxc_rksp (gl_djh, rk_sl, g_sn, a_name, j_sn, id2, t_jhrq) "
          "values ('RK25030400001', :q, 'G', :op, :r, :id2, :d)"_s,
          {{u"q"_s, qty}, {u"op"_s, curOperatorName}, {u"r"_s, receipt}, {u"id2"_s, id2}, {u"d"_s, kToday}});
    form->cxTab2->btnSearch->click();
    ASSERT_EQ(form->cxTab2->cxGrid22->model()->rowCount(), 2);
    EXPECT_EQ(form->cxTab2->LabelDjhCaption->text(), u"仓库："_s);  // the lines' caption names the warehouse
    EXPECT_TRUE(menuItem(u"删除商品(&X)"_s)->isEnabled());
    drive.clickRow(*form->cxTab2->cxGrid22, 0);
    prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
    menuItem(u"删除商品(&X)"_s)->trigger();
    prompts.verifyDone();
    EXPECT_EQ(tableText(u"select rk_sl from jxc_rksp where gl_djh = 'RK25030400001' order by id"_s), u"3"_s);
    EXPECT_EQ(number(u"select rk_zsl from jxc_rkd where gl_djh = 'RK25030400001'"_s), 3);
  });
}

// Outside "单据表" the un-audit is refused with this form's own text.
TEST_F(CgrkFormTest, UnauditOutsideTheDocumentListIsRefusedWithTheFormsText) {
  inWarehousing([&] {
    showTab("cxTab3");
    for (QRadioButton* view : {form->cxTab3->rHzb, form->cxTab3->rMxb}) {
      view->click();
      prompts.expectMessage(u"取消审核只能在单据表进行！"_s);
      form->cxTab3->btn_UnChk->click();
      prompts.expectMessage(u"取消审核只能在单据表进行！"_s);
      form->cxTab3->btn_UnChkAll->click();
      prompts.verifyDone();
    }
  });
}
