// The purchase order: saved pending, audited from the pending tab and un-audited from the
// query tab with nothing but its status written, and an audited order imported into the
// receipt, which marks it taken when it is saved.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "core/datamodule.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "purchasing/cgd.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhimportdd.h"
#include "purchasing/purchaselinedialogs.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the order form through scans, key presses and button clicks, then reads the tables back
// to see what was stored. Most tests start from pendingOrder, whose two lines total 20, and follow
// that order through audit, import into a receipt and release. The globals csShdj and csCs007
// steer the forms, so they are set before the form that depends on them is opened. Answers and
// dialog handlers are queued before the action that calls for them, and verifyDone follows it.
class CgdFormTest : public ReceiptShopTest {
 protected:
  // The rows numbered 100002 are deleted before they are inserted, so a warehouse or supplier
  // already stored under that number cannot clash. The prices 5 and 2.5 give every later total: 3
  // × 5 + 2 × 2.5 = 20.
  void SetUp() override {
    ReceiptShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 5);
    addGoods(u"H"_s, u"690002"_s, 2.5);
    execSql(u"delete from jxc_ckxx where ck_sn = '100002'"_s);
    execSql(u"insert into jxc_ckxx (ck_sn, ck_name, ck_asn) values ('100002', 'W2', '')"_s);
    execSql(u"insert into jxc_user (u_sn, u_name, u_cg, u_xs, u_jy) values ('100002', '采购员乙', 1, 0, 0)"_s);
    execSql(u"delete from jxc_ghsxx where ghs_sn = '100002'"_s);
    execSql(u"insert into jxc_ghsxx (ghs_sn, ghs_name, ghs_jm) values ('100002', 'T', 't')"_s);
  }

  // The body runs in the order form opened from the main window's command.
  void inOrder(const std::function<void(TF_Cgd&)>& body) { drive.command<TF_Cgd>(u"cgd"_s, body); }
  void inReceipt(const std::function<void(TF_Cgjh&)>& body) { drive.command<TF_Cgjh>(u"cgjh"_s, body); }

  // An order of 3 G and 2 H from supplier T into W2, handled by 采购员乙, saved pending.
  QString pendingOrder() {
    // Set before the form opens, so that F5 leaves the order pending; the question answered in
    // enterPendingOrder is the one for that case.
    csShdj = u"0"_s;
    QString no;
    inOrder([&](TF_Cgd& opened) { no = enterPendingOrder(opened); });
    return no;
  }
  // Scans the goods, merges the scanned lines directly in the table, reloads the form, fills in
  // the header and saves with F5. It needs an open form with no other order lines in jxc_cgsp,
  // because its SQL works on the whole table.
  QString enterPendingOrder(TF_Cgd& opened) {
    TF_Cgd* form = &opened;
    for (const char* code : {"690001", "690001", "690001", "690002", "690002"}) {
      QLineEdit* box = form->control<QLineEdit>(u"tSptm"_s);
      box->setText(QString::fromLatin1(code));
      QTest::keyClick(box, Qt::Key_Return);
    }
    // Each scan left a line of its own, so the number of lines per goods is the quantity: G gets 3
    // and 5 × 3 = 15, H gets 2 and 2.5 × 2 = 5. This has to run before the delete below, which
    // removes the lines being counted.
    execSql(
        u"update jxc_cgsp set jh_sl = (select count(*) from jxc_cgsp c where c.g_sn = jxc_cgsp.g_sn), "
        "jh_zje = jh_dj * (select count(*) from jxc_cgsp c where c.g_sn = jxc_cgsp.g_sn)"_s);
    // Keeps the first line of each goods, so five scanned lines become two that carry the merged
    // quantities.
    execSql(u"delete from jxc_cgsp where id not in (select min(id) from jxc_cgsp group by g_sn)"_s);
    // The SQL changed the lines behind the form's back. The grid is reloaded first and the amounts
    // refreshed after it, so that the header is saved with 20.
    form->openGridViewData(form->entry().number());
    form->updateBottomJe();
    form->setParty(u"100002"_s, u"T"_s);
    form->comCk->setCurrentIndex(form->comCk->findText(u"W2"_s));
    form->comUser->setCurrentIndex(form->comUser->findText(u"采购员乙"_s));
    form->tnote->setText(u"月底到货"_s);
    // Read before F5, while the form still stands on this order.
    const QString no = form->entry().number();
    prompts.answer(u"单据保存后处于“未审核”状态"_s, true);
    drive.press(*form, Qt::Key_F5);
    prompts.verifyDone();
    return no;
  }

  // The header as one text, with status, checker and audit date in front. A pending order
  // therefore begins "0|||", and a null j_qk reads as 0.
  static QString orderRow(const QString& no) {
    return tableText(
        u"select j_status, j_checker, j_chkrq, ghs_sn, ck_sn, u_sn, j_yfje, j_sfje, ifnull(j_qk, 0), "
        "j_note from jxc_cgd where gl_djh = :n order by id"_s,
        {{u"n"_s, no}}, u"|"_s);
  }
  // A snapshot of the stock, ledger and money tables as one text. Equal texts before and after an
  // action show that it added no rows there and left the total stock as it was.
  static QString untouchedBooks() {
    return tableText(
        u"select (select count(*) from jxc_goodslist), (select count(*) from jxc_kcsp), (select count(*) from "
        "jxc_ysyfk), (select count(*) from jxc_xjyh), (select sum(g_kc) from jxc_goods)"_s,
        {}, u"|"_s);
  }
};

// F9 leads through two dialogs in turn, the new-goods form and then the line dialog, and the
// handlers are queued in that order. The goods number travels from the first to the second in the
// global passDjh.
TEST_F(CgdFormTest, F9MakesAGoodsOnTheSpotAndItsLineJoinsTheOrder) {
  // The new-goods form of basic data, standing in: it makes goods H and names it in passDjh.
  registerCommandForm(u"TF_Spxxgl_Add"_s, [] {
    // The QPointer turns null when the dialog is destroyed, so the next call makes a new one
    // instead of returning a dangling pointer.
    static QPointer<QDialog> stand;
    if (!stand) stand = new QDialog;
    return stand.data();
  });
  inOrder([&](TF_Cgd& opened) {
    TF_Cgd* form = &opened;
    runner.expect([](QDialog& d) {
      EXPECT_EQ(passKey, u"cgjh"_s);
      passDjh = u"H"_s;
      d.accept();
    });
    runner.expect<TF_Cgd_Sele>([](TF_Cgd_Sele& d) {
      EXPECT_EQ(openMode, u"cgjh_new"_s);
      d.tsl->setValue(4);
      // On failure ASSERT_TRUE returns from this lambda only, so accept() is skipped but the test
      // body goes on.
      ASSERT_TRUE(d.confirmLine());
      d.accept();
    });
    drive.press(*form, Qt::Key_F9);
    runner.verifyDone();
    registerCommandForm(u"TF_Spxxgl_Add"_s, {});
    EXPECT_EQ(tableText(u"select gl_djh, g_sn, jh_sl from jxc_cgsp order by id"_s, {}, u" "_s),
              form->entry().number() + u" H 4"_s);
    // 4 of H at 2.5 each.
    EXPECT_DOUBLE_EQ(form->tyfje->value(), 10);
    EXPECT_TRUE(form->btnModi->isVisibleTo(form));
    EXPECT_TRUE(openMode.isEmpty());
    EXPECT_TRUE(passDjh.isEmpty());
  });
}

TEST_F(CgdFormTest, AuditAndUnauditOfAnOrderWriteOnlyItsStatus) {
  const QString no = pendingOrder();
  EXPECT_EQ(orderRow(no), u"0|||100002|100002|100002|20|20|0|月底到货"_s);
  // Taken after the save and before the audit, so the comparisons below cover the audit and the
  // un-audit alone.
  const QString books = untouchedBooks();

  inOrder([&](TF_Cgd& opened) {
    TF_Cgd* form = &opened;
    form->cxPageControl->setCurrentWidget(form->cxTab2);
    ASSERT_EQ(form->cxTab2->cxGrid21->model()->rowCount(), 1);
    EXPECT_EQ(form->cxTab2->cxGrid22->model()->rowCount(), 2);
    prompts.answer(u"您的操作将审核当前列表中所有未审核的单据"_s, true);
    form->cxTab2->btn_Check->click();
    prompts.verifyDone();
    // The audit fills in the checker and the date; the other header fields read as they did when
    // pending.
    EXPECT_EQ(orderRow(no), u"1|admin|2025-03-04|100002|100002|100002|20|20|0|月底到货"_s);
    EXPECT_EQ(value(u"select count(*) from jxc_cgsp where gl_djh = :n and id2 = id"_s, {{u"n"_s, no}}), u"2"_s);
    EXPECT_EQ(untouchedBooks(), books);

    form->cxPageControl->setCurrentWidget(form->cxTab3);
    ASSERT_EQ(form->cxTab3->cxGrid2->model()->rowCount(), 1);
    EXPECT_EQ(form->cxTab3->cxGrid3->model()->rowCount(), 2);
    // The warehouse and the key narrow the list.
    form->comCk3->setCurrentIndex(form->comCk3->findText(u"W1"_s));
    // The order went into W2, so the search for W1 finds nothing.
    form->cxTab3->btnSearch2->click();
    EXPECT_EQ(form->cxTab3->cxGrid2->model()->rowCount(), 0);
    form->comCk3->setCurrentIndex(0);
    form->tKey3->setText(u"t"_s);  // the supplier's short code
    form->cxTab3->btnSearch2->click();
    EXPECT_EQ(form->cxTab3->cxGrid2->model()->rowCount(), 1);
    form->tKey3->setText(u"无此单"_s);
    form->cxTab3->btnSearch2->click();
    EXPECT_EQ(form->cxTab3->cxGrid2->model()->rowCount(), 0);
    // The key has to go and the search run again: the un-audit below works on the current order,
    // and the last search left the list empty.
    form->tKey3->clear();
    form->cxTab3->btnSearch2->click();
    // In the line view the un-audit is refused with a message. The same button works after the
    // switch back to the document view.
    form->cxTab3->rMxb->setChecked(true);
    prompts.expectMessage(u"取消审核操作只能在“单据表”进行。"_s);
    form->cxTab3->btn_UnChk->click();
    form->cxTab3->rDjb->setChecked(true);
    prompts.answer(u"您的操作将取消审核当前的单据，确认吗？"_s, true);
    form->cxTab3->btn_UnChk->click();
    prompts.verifyDone();
    // Checker and date are empty again, which makes the row equal to the one read before the
    // audit.
    EXPECT_EQ(orderRow(no), u"0|||100002|100002|100002|20|20|0|月底到货"_s);
    EXPECT_EQ(untouchedBooks(), books);
    EXPECT_EQ(form->cxTab3->cxGrid2->model()->rowCount(), 0);
  });
}

TEST_F(CgdFormTest, AnAuditedOrderImportedIntoAReceiptFillsItAndIsTakenWhenTheReceiptIsSaved) {
  const QString no = pendingOrder();
  // Audits the order directly, without the pending tab and its question, so that the import dialog
  // offers it.
  F_Cgd()->checkDj(no);
  csCs007 = u"1"_s;
  csShdj = u"1"_s;
  inReceipt([&](TF_Cgjh& opened) {
    TF_Cgjh* receipt = &opened;
    ASSERT_TRUE(receipt->btnImportDD->isVisibleTo(receipt));
    runner.expect<TF_Cgjh_ImportDD>([&](TF_Cgjh_ImportDD& d) {
      EXPECT_EQ(d.cxGrid1->model()->rowCount(), 1);
      EXPECT_EQ(d.cxGrid11->model()->rowCount(), 2);
      d.importOrder();
    });
    receipt->btnImportDD->click();
    runner.verifyDone();

    EXPECT_EQ(receipt->partyBox->text(), u"T"_s);
    EXPECT_EQ(receipt->comCk->currentText(), u"W2"_s);
    EXPECT_EQ(receipt->comUser->currentText(), u"采购员乙"_s);
    EXPECT_EQ(receipt->tnote->text(), u"月底到货"_s);
    EXPECT_DOUBLE_EQ(receipt->tyfje->value(), 20);
    EXPECT_EQ(receipt->cxGrid->model()->rowCount(), 2);
    // Each receipt line carries the order's number in gl_djh2, which ties it to the order it came
    // from.
    EXPECT_EQ(rowsText(u"select g_sn, jh_sl, gl_djh2 from jxc_jhsp order by id"_s, {}, u"%1x%2:%3"_s),
              u"Gx3:"_s + no + u",Hx2:"_s + no);
    // The global remembers the imported order between the import and the save. The save marks that
    // order as taken through j_qk and leaves the global empty, as checked below.
    EXPECT_EQ(importOrderDjh, no);

    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(*receipt, Qt::Key_F5);
    prompts.verifyDone();
  });
  EXPECT_EQ(tableText(u"select ghs_sn, ck_sn, u_sn, j_yfje from jxc_jhd order by id"_s, {}, u"|"_s),
            u"100002|100002|100002|20"_s);
  EXPECT_EQ(value(u"select j_qk from jxc_cgd where gl_djh = :n"_s, {{u"n"_s, no}}), u"1"_s);
  EXPECT_TRUE(importOrderDjh.isEmpty());

  drive.form<TF_Cgjh_ImportDD>([&](TF_Cgjh_ImportDD& dialog) {
    // A taken order is left out of the list until chkShowTaken is ticked and the search is run
    // again.
    EXPECT_EQ(dialog.cxGrid1->model()->rowCount(), 0);
    dialog.chkShowTaken->setChecked(true);
    dialog.search();
    EXPECT_EQ(dialog.cxGrid1->model()->rowCount(), 1);
  });
  // The parameter is global and would otherwise carry over into the next test.
  csCs007.clear();
}

// A pending receipt that took an order gives it back when it is deleted: the order is offered
// again without "显示已导入单据".
TEST_F(CgdFormTest, AnOrderTakenByADeletedPendingReceiptIsOfferedAgain) {
  const QString no = pendingOrder();
  F_Cgd()->checkDj(no);
  csCs007 = u"1"_s;
  csShdj = u"0"_s;
  inReceipt([&](TF_Cgjh& receipt) {
    runner.expect<TF_Cgjh_ImportDD>([&](TF_Cgjh_ImportDD& d) { d.importOrder(); });
    receipt.btnImportDD->click();
    runner.verifyDone();
    prompts.answer(u"单据保存后处于“未审核”状态"_s, true);
    drive.press(receipt, Qt::Key_F5);
    prompts.verifyDone();
    // The order counts as taken as soon as the receipt is saved pending, before any audit.
    EXPECT_EQ(value(u"select j_qk from jxc_cgd where gl_djh = :n"_s, {{u"n"_s, no}}), u"1"_s);

    receipt.cxPageControl->setCurrentWidget(receipt.cxTab2);
    // The click makes the receipt the current row, which is the one the delete button acts on.
    drive.clickRow(*receipt.cxTab2->cxGrid21, 0);
    prompts.answer(u"您确定要删除“待审核”单据吗！"_s, true);
    receipt.cxTab2->btn_Dele2->click();
    prompts.verifyDone();
  });
  EXPECT_EQ(count(u"jxc_jhd"_s), 0);
  EXPECT_EQ(value(u"select j_qk from jxc_cgd where gl_djh = :n"_s, {{u"n"_s, no}}), u"0"_s);
  drive.form<TF_Cgjh_ImportDD>([&](TF_Cgjh_ImportDD& dialog) { EXPECT_EQ(dialog.cxGrid1->model()->rowCount(), 1); });
  csCs007.clear();
}

// An order touches no stock: saved with audit-on-save, it is audited at once however
// stocktakings stand, in its own warehouse or any other.
TEST_F(CgdFormTest, AnOrderSavedWithAuditOnSaveMeetsNoStocktakingGuard) {
  // One stocktaking in each warehouse, with different pd_status values, one dated before and one
  // after the order's day, 2025-03-04. Both list G, the goods scanned below, so a stock guard
  // would have something to object to.
  execSql(
      u"insert into jxc_kcpd (gl_djh, ck_sn, pd_rq, pd_status) values ('PD1', '100001', '2025-03-01', 0), "
      "('PD2', '100002', '2025-03-09', 1)"_s);
  execSql(u"insert into jxc_kcpdsp (gl_djh, g_sn) values ('PD1', 'G'), ('PD2', 'G')"_s);
  TF_Cgd* form = F_Cgd();
  form->show();
  QLineEdit* box = form->control<QLineEdit>(u"tSptm"_s);
  box->setText(u"690001"_s);
  QTest::keyClick(box, Qt::Key_Return);
  const QString no = form->entry().number();
  prompts.answer(u"单据保存后将直接审核"_s, true);
  QTest::keyClick(form, Qt::Key_F5);
  prompts.verifyDone();
  EXPECT_EQ(value(u"select j_status || '|' || j_checker from jxc_cgd where gl_djh = :n"_s, {{u"n"_s, no}}),
            u"1|admin"_s);
}

// The order import copies the order's due and paid into the receipt as they stand, not the
// line total the receipt would compute.
TEST_F(CgdFormTest, TheOrderImportKeepsTheOrdersDueAndPaid) {
  const QString no = pendingOrder();
  F_Cgd()->checkDj(no);
  F_Cgd()->hide();
  // The lines still add up to 20, so 18 and 12 in the receipt can only have come from the order's
  // header.
  execSql(u"update jxc_cgd set j_yfje = 18, j_sfje = 12 where gl_djh = :n"_s, {{u"n"_s, no}});
  csCs007 = u"1"_s;
  TF_Cgjh* receipt = F_Cgjh();
  receipt->show();
  runner.expect<TF_Cgjh_ImportDD>([](TF_Cgjh_ImportDD& d) { d.importOrder(); });
  receipt->btnImportDD->click();
  runner.verifyDone();
  EXPECT_EQ(receipt->cxGrid->model()->rowCount(), 2);
  EXPECT_DOUBLE_EQ(receipt->tyfje->value(), 18);
  EXPECT_DOUBLE_EQ(receipt->tsfje->value(), 12);
  csCs007.clear();
}

}  // namespace
