// The sales order driven through its form: entered and saved pending, audited on the pending
// tab and un-audited on the query tab with nothing but its status written; a pending order
// deleted with its own log text; its header changed to a warehouse lacking its goods refused;
// an audited order imported into a sale, which marks it taken when the sale is saved, refused
// the second time, and given back when the pending sale (or its lines of the order) goes.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/ui/datagrid.h"
#include "sales/spdd.h"
#include "sales/spddmodi.h"
#include "sales/spxs.h"
#include "sales/spxsimportdd.h"
#include "tests/sales/saleshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class SpddFormTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGAndH();
  }

  void inOrder(const std::function<void(TF_Spdd&)>& body) { drive.command<TF_Spdd>(u"spdd"_s, body); }

  // Customer C orders 2 G and 1 H, by the scanner, with a remark; saved with the question
  // answered. Returns the order's number.
  QString enterOrder(TF_Spdd& form) {
    form.setParty(kCustomerC, u"C"_s);
    for (const char* code : {"690001", "690001", "690002"}) {
      EXPECT_TRUE(drive.focusOn(*form.tSptm));
      drive.type(form, QString::fromLatin1(code));
      drive.press(form, Qt::Key_Return);
    }
    form.tnote->setText(u"下周送货"_s);
    const QString no = form.numberLabel->text();
    prompts.answer(csShdj == u"0" ? u"处于“未审核”状态的销售订单"_s : u"“销售订单查询”功能中取消审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    return no;
  }
  QString pendingOrder() {
    csShdj = u"0"_s;
    QString no;
    inOrder([&](TF_Spdd& form) { no = enterOrder(form); });
    return no;
  }
  QString auditedOrder() {
    csShdj = u"1"_s;
    QString no;
    inOrder([&](TF_Spdd& form) { no = enterOrder(form); });
    return no;
  }

  static QString orderRow(const QString& no) {
    return tableText(
        u"select ls_status, ls_checker, ls_chkrq, kh_sn, ck_sn, ls_yfje, ls_sfje, ifnull(ls_qk, 0), ls_note "
        "from jxc_xsd where gl_djh = :n"_s,
        {{u"n"_s, no}}, u"|"_s);
  }
  // What an order must never touch: the ledger, stock, balances, cash and goods totals.
  static QString books() {
    return QStringList{value(u"select count(*) from jxc_goodslist"_s),
                       tableText(u"select kc_sl, kc_zsl from jxc_kcsp order by id"_s, {}, u"/"_s),
                       value(u"select count(*) from jxc_ysyfk"_s), value(u"select count(*) from jxc_xjyh"_s),
                       tableText(u"select sum(g_kc) from jxc_goods"_s)}
        .join(u'|');
  }
};

TEST_F(SpddFormTest, AnOrderIsSavedPendingAuditedAndUnauditedWritingOnlyItsStatus) {
  const QString before = books();
  const QString no = pendingOrder();
  EXPECT_TRUE(no.startsWith(u"XD250304"_s)) << no.toStdString();
  EXPECT_EQ(orderRow(no), u"0|||100002|100001|19|0|0|下周送货"_s);
  EXPECT_EQ(tableText(u"select g_sn, ls_sl, ls_dj, ls_cbj from jxc_xssp order by id"_s), u"G:1:8:5,G:1:8:5,H:1:3:2"_s);
  EXPECT_EQ(value(u"select log_note from jxc_log where log_note like '增加未审核销售订单%'"_s),
            u"增加未审核销售订单"_s + no + u"，共3种商品"_s);

  inOrder([&](TF_Spdd& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& pending = *form.cxTab2;
    ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 1);
    drive.clickRow(*pending.cxGrid21, 0);
    EXPECT_EQ(pending.cxGrid22->model()->rowCount(), 3);
    prompts.answer(u"您确定审核选中的单据吗？"_s, true);
    pending.menuAction(docs::PendingCommand::Audit)->trigger();
    prompts.verifyDone();
    EXPECT_EQ(pending.cxGrid21->model()->rowCount(), 0);
    EXPECT_EQ(orderRow(no), u"1|admin|2025-03-04|100002|100001|19|0|0|下周送货"_s);
    EXPECT_EQ(value(u"select count(*) from jxc_xssp where gl_djh = :n and id2 = id"_s, {{u"n"_s, no}}), u"3"_s);

    form.cxPageControl->setCurrentWidget(form.cxTab3);
    docs::QueryTab& query = *form.cxTab3;
    ASSERT_EQ(query.cxGrid2->model()->rowCount(), 1);
    drive.clickRow(*query.cxGrid2, 0);
    EXPECT_EQ(query.cxGrid3->model()->rowCount(), 3);
    EXPECT_EQ(form.LMsg->text(), u"C"_s);
    // The key finds the order by the customer's short code, and by nothing else.
    for (const auto& [key, rows] : {std::pair{u"ckh"_s, 1}, {u"无此单"_s, 0}, {QString(), 1}}) {
      form.tKey3->setText(key);
      query.btnSearch2->click();
      EXPECT_EQ(query.cxGrid2->model()->rowCount(), rows) << key.toStdString();
    }
    query.rMxb->setChecked(true);
    EXPECT_EQ(query.cxGrid2->model()->rowCount(), 3) << "one row per order line";
    prompts.expectMessage(u"取消审核操作只能在“单据表”进行。"_s);
    query.btn_UnChk->click();
    query.rDjb->setChecked(true);
    drive.clickRow(*query.cxGrid2, 0);
    prompts.answer(u"您的操作将取消审核当前的单据，确认吗？"_s, true);
    query.btn_UnChk->click();
    prompts.verifyDone();
    EXPECT_EQ(query.cxGrid2->model()->rowCount(), 0);
  });
  EXPECT_EQ(orderRow(no), u"0|||100002|100001|19|0|0|下周送货"_s);
  EXPECT_EQ(books(), before);
  EXPECT_EQ(value(u"select count(*) from jxc_log where log_note like '%XD%'"_s), u"1"_s)
      << "audit and un-audit of an order write no log";
}

TEST_F(SpddFormTest, DeletingAPendingOrderLogsTheOrdersOwnDeletion) {
  const QString no = pendingOrder();
  inOrder([&](TF_Spdd& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& pending = *form.cxTab2;
    drive.clickRow(*pending.cxGrid21, 0);
    prompts.answer(u"您确定要删除“待审核”单据吗！"_s, true);
    pending.btn_Dele2->click();
    prompts.verifyDone();
    EXPECT_EQ(pending.cxGrid21->model()->rowCount(), 0);
  });
  EXPECT_EQ(count(u"jxc_xsd"_s), 0);
  EXPECT_EQ(count(u"jxc_xssp"_s), 0);
  EXPECT_EQ(value(u"select log_note from jxc_log where log_note like '删除%'"_s), u"删除商品销售单："_s + no);
}

TEST_F(SpddFormTest, TheHeaderChangeRefusesAWarehouseWithoutTheGoodsAndKeepsTheNumberOtherwise) {
  const QString no = pendingOrder();
  execSql(u"insert into jxc_khxx (kh_sn, kh_name, kh_jm, kh_forbid) values ('100003', 'D', 'd', 0)"_s);
  inOrder([&](TF_Spdd& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& pending = *form.cxTab2;
    drive.clickRow(*pending.cxGrid21, 0);
    runner.expect<TF_Spdd_Modi>([&](TF_Spdd_Modi& edit) {
      edit.comCk2->setCurrentIndex(edit.comCk2->findText(u"W2"_s));
      prompts.expectMessage(u"当前仓库中不存在商品：“G”，不能更换仓库！"_s);
      QTest::keyClick(&edit, Qt::Key_F5);
      prompts.verifyDone();
      edit.comCk2->setCurrentIndex(edit.comCk2->findText(u"W1"_s));
      edit.comParty->setCurrentIndex(edit.comParty->findText(u"D"_s));
      QTest::keyClick(&edit, Qt::Key_F5);
    });
    pending.btn_Date->click();
    runner.verifyDone();
  });
  EXPECT_EQ(value(u"select gl_djh || ' ' || kh_sn || ' ' || ck_sn from jxc_xsd"_s), no + u" 100003 100001"_s);
}

TEST_F(SpddFormTest, AnAuditedOrderImportedIntoASaleIsTakenWhenTheSaleIsSavedAndRefusedASecondTime) {
  const QString order = auditedOrder();
  csCs008 = u"1"_s;
  csShdj = u"1"_s;
  drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
    ASSERT_TRUE(sale.btnCgdImport->isVisibleTo(&sale));
    const QString saleNo = sale.numberLabel->text();
    // A line the operator scanned before, replaced by the order's, and another operator's line
    // under the same number, which stays.
    ASSERT_TRUE(drive.focusOn(*sale.tSptm));
    drive.type(sale, u"690002"_s);
    drive.press(sale, Qt::Key_Return);
    execSql(u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, a_name) values (:n, 'H', 5, 'clerk')"_s, {{u"n"_s, saleNo}});
    runner.expect<TF_Spxs_ImportDD>([&](TF_Spxs_ImportDD& d) {
      ASSERT_EQ(d.cxGrid1->model()->rowCount(), 1);
      drive.clickRow(*d.cxGrid1, 0);
      EXPECT_EQ(d.lblLines->text(), order + u" C"_s);
      EXPECT_EQ(d.cxGrid11->model()->rowCount(), 3);
      d.btnOK->click();
    });
    sale.btnCgdImport->click();
    runner.verifyDone();

    EXPECT_EQ(sale.partyBox->text(), u"C"_s);
    EXPECT_EQ(sale.partySn(), kCustomerC);
    EXPECT_EQ(sale.tnote->text(), u"下周送货"_s);
    EXPECT_DOUBLE_EQ(sale.tyfje->value(), 19);
    EXPECT_EQ(sale.cxGrid->model()->rowCount(), 3);
    EXPECT_EQ(sale.numberLabel->text(), saleNo);
    EXPECT_EQ(tableText(u"select g_sn, ls_sl, ls_zje, ls_cksl from jxc_lsxssp where a_name = 'admin' order by id"_s),
              u"G:1:8:1,G:1:8:1,H:1:3:1"_s);
    EXPECT_EQ(value(u"select count(*) from jxc_lsxssp where a_name = 'clerk'"_s), u"1"_s);
    execSql(u"delete from jxc_lsxssp where a_name = 'clerk'"_s);

    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(sale, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(tableText(u"select kh_sn, ls_yfje, ls_status from jxc_lsxsd"_s, {}, u" "_s), kCustomerC + u" 19 1"_s);
    EXPECT_EQ(value(u"select ifnull(ls_qk, 0) from jxc_xsd where gl_djh = :n"_s, {{u"n"_s, order}}), u"1"_s);
    EXPECT_EQ(value(u"select count(*) from jxc_lsxssp l join jxc_xssp o on o.id2 = l.id3 where l.a_name = 'admin'"_s),
              u"3"_s)
        << "each sale line names the order line it came from";

    // Taken, the order is no longer offered, and shown with the taken ones it is refused.
    runner.expect<TF_Spxs_ImportDD>([&](TF_Spxs_ImportDD& d) {
      EXPECT_EQ(d.cxGrid1->model()->rowCount(), 0);
      d.chkShowTaken->setChecked(true);
      d.btnSearch->click();
      ASSERT_EQ(d.cxGrid1->model()->rowCount(), 1);
      prompts.expectMessage(u"该订单已导入销售单，不能重复导入！"_s);
      d.btnOK->click();
      prompts.verifyDone();
      d.btnExit->click();
    });
    sale.btnCgdImport->click();
    runner.verifyDone();
    EXPECT_EQ(sale.cxGrid->model()->rowCount(), 0);
    EXPECT_TRUE(importOrderDjh.isEmpty());
  });
  EXPECT_EQ(count(u"jxc_lsxsd"_s), 1);
}

TEST_F(SpddFormTest, AnOrderTakenIntoASaleLeftUnsavedIsNotMarkedByTheNextSale) {
  const QString order = auditedOrder();
  csCs008 = u"1"_s;
  csShdj = u"1"_s;
  drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
    runner.expect<TF_Spxs_ImportDD>([&](TF_Spxs_ImportDD& d) { d.btnOK->click(); });
    sale.btnCgdImport->click();
    runner.verifyDone();
    EXPECT_EQ(sale.cxGrid->model()->rowCount(), 3);
    prompts.answer(u"当前单据还未保存"_s, false);
    drive.press(sale, Qt::Key_Escape);
    prompts.verifyDone();
  });
  drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
    sale.setParty(kCustomerC, u"C"_s);
    ASSERT_TRUE(drive.focusOn(*sale.tSptm));
    drive.type(sale, u"690002"_s);
    drive.press(sale, Qt::Key_Return);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(sale, Qt::Key_F5);
    prompts.verifyDone();
  });
  EXPECT_EQ(count(u"jxc_lsxsd"_s), 1);
  EXPECT_EQ(value(u"select ifnull(ls_qk, 0) from jxc_xsd where gl_djh = :n"_s, {{u"n"_s, order}}), u"0"_s);
}

// What took an order and is deleted gives it back: the pending sale deleted, or the last of its
// lines from the order, releases the order in the same transaction, and it is imported again; a
// line of the order still on the sale keeps it taken.
TEST_F(SpddFormTest, AnOrderTakenByAPendingSaleIsReleasedWhenTheSaleOrItsLinesOfTheOrderGo) {
  const QString order = auditedOrder();
  csCs008 = u"1"_s;
  const auto taken = [&] {
    return value(u"select ifnull(ls_qk, 0) from jxc_xsd where gl_djh = :n"_s, {{u"n"_s, order}});
  };
  // The order (G, G, H) and the scanned H, saved pending.
  const auto saleTakingTheOrder = [&] {
    csShdj = u"0"_s;
    drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
      runner.expect<TF_Spxs_ImportDD>([&](TF_Spxs_ImportDD& d) {
        ASSERT_EQ(d.cxGrid1->model()->rowCount(), 1) << "the order is offered";
        drive.clickRow(*d.cxGrid1, 0);
        d.btnOK->click();
      });
      sale.btnCgdImport->click();
      runner.verifyDone();
      ASSERT_EQ(sale.cxGrid->model()->rowCount(), 3);
      ASSERT_TRUE(drive.focusOn(*sale.tSptm));
      drive.type(sale, u"690002"_s);
      drive.press(sale, Qt::Key_Return);
      prompts.answer(u"“未审核”状态"_s, true);
      drive.press(sale, Qt::Key_F5);
      prompts.verifyDone();
    });
    EXPECT_EQ(taken(), u"1"_s);
  };
  const auto onPendingSale = [&](const std::function<void(docs::PendingTab&)>& body) {
    drive.command<TF_Spxs>(u"spxs"_s, [&](TF_Spxs& sale) {
      sale.cxPageControl->setCurrentWidget(sale.cxTab2);
      drive.clickRow(*sale.cxTab2->cxGrid21, 0);
      body(*sale.cxTab2);
      drive.press(sale, Qt::Key_Escape);
    });
  };

  saleTakingTheOrder();
  onPendingSale([&](docs::PendingTab& tab) {
    prompts.answer(u"您确定要删除“待审核”单据吗！"_s, true);
    tab.btn_Dele2->click();
    prompts.verifyDone();
  });
  EXPECT_EQ(count(u"jxc_lsxsd"_s), 0);
  EXPECT_EQ(taken(), u"0"_s) << "the deleted sale gives the order back";

  saleTakingTheOrder();
  onPendingSale([&](docs::PendingTab& tab) {
    // The lines by their order: the order's G, G and H first, the scanned H last.
    ASSERT_EQ(tab.cxGrid22->model()->rowCount(), 4);
    for (int left = 2; left >= 0; --left) {
      drive.clickRow(*tab.cxGrid22, 0);
      prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
      tab.btnDele->click();
      prompts.verifyDone();
      EXPECT_EQ(taken(), left > 0 ? u"1"_s : u"0"_s) << left << " lines of the order left";
    }
    EXPECT_EQ(tab.cxGrid22->model()->rowCount(), 1) << "the scanned line stays";
  });
  EXPECT_EQ(count(u"jxc_lsxsd"_s), 1);
  saleTakingTheOrder();
}

}  // namespace
