// Goods loans entered as the operator enters them: the customer taken in the panel, goods
// through the picker and the line dialog, saved with the audit that takes them out of stock;
// the refusals of a save; a pending loan re-dated, audited and emptied on its list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/dbo.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "platform/ui/datagrid.h"
#include "relations/khjhgl.h"
#include "relations/khjhgladd.h"
#include "relations/khjhglsele.h"
#include "stock/modidate.h"
#include "tests/relations/loanshop.h"
#include "tests/support/printedrows.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Exercises the goods-loan form from the keyboard and then reads back the rows it wrote. inLoans
// opens the form, lendThroughPicker adds the lines and F5 saves. Answers to prompts and bodies for
// nested dialogs are queued before the key or click that raises them, since they are consumed
// while that call runs. Checks inside an inLoans body read widgets, and those after it read the
// tables.
class KhjhglTest : public LoanShopTest {
 protected:
  // 王五 chosen in the customer panel from his short code.
  void chooseWangWu(TF_Khjhgl& form) {
    // The typed code is addressed to the form, not to the box, so the box needs the focus first.
    // selectAll then lets the typing replace the proposed customer's name.
    ASSERT_TRUE(FormDriver::focusOn(*form.partyBox));
    form.partyBox->selectAll();
    drive.type(form, u"WW"_s);
    // F5 takes the customer while the panel is open but saves the loan otherwise, so the panel is
    // checked before the key. A failed ASSERT leaves only this helper, and the calling test would
    // go on.
    ASSERT_TRUE(form.partyPanel->isVisible());
    drive.press(form, Qt::Key_F5);
    EXPECT_EQ(form.partyBox->text(), u"王五"_s);
  }
};

// Follows one audited loan through its header, lines, ledger, stock and log.
TEST_F(KhjhglTest, ASavedLoanLeavesTheWarehouseAndIsBookedInTheLedger) {
  inLoans([&](TF_Khjhgl& form) {
    EXPECT_EQ(form.partyBox->text(), u"普通客户"_s) << "the default customer is proposed";
    EXPECT_FALSE(form.btnModi->isVisible());
    chooseWangWu(form);
    // After the goods code and quantity come the rent per day and the deposit. Without an account
    // the line is booked on 现金, as the row check below shows.
    lendThroughPicker(form, u"G"_s, u"4"_s, 2, 100);
    lendThroughPicker(form, u"T"_s, u"1"_s, 10, 30, u"工商银行"_s);
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 2);
    EXPECT_TRUE(form.btnModi->isVisible());
    EXPECT_FALSE(form.comCk->isEnabled()) << "the lines are priced in the warehouse";
    // This question belongs to a save that audits at once. With csShdj at 0 the save asks about a
    // pending loan instead.
    prompts.strict().answer(u"单据保存后将直接审核，是否确认保存？"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 0) << "a new loan follows";
  });
  // The six digits after JH are the loan's date, 240420 for 2024-04-20, so a new date also means a
  // new number.
  const QString no = u"JH24042010001"_s;
  EXPECT_EQ(printedRows(
                u"%s|%s|%s|%s|%s|%s|%d|%s|%s"_s,
                u"select gl_djh, kh_sn, ck_sn, jh_rq, u_sn, jh_flag, jh_status, jh_checker, jh_chkrq from jxc_khjh"_s),
            no + u"|100002|100001|2024-04-20|100001|jh|1|admin|2024-04-20"_s);
  // A loan line carries its own id in id2, whereas a return's line carries the id of the loan line
  // it settles. The condition therefore selects loan lines only.
  EXPECT_EQ(
      printedRows(
          u"%s:%g@%g=%g rent %g deposit %g %s %s"_s,
          u"select g_sn, jh_sl, jh_dj, jh_zje, jh_zj, jh_yj, jh_kmmc, jh_flag from jxc_khjhsp where id2 = id order by id"_s,
          {}, u" / "_s),
      u"G:4@20=80 rent 2 deposit 100 现金 借货 / T:1@100=100 rent 10 deposit 30 工商银行 借货"_s);
  // The ledger values goods at cost: 4 × 20 = 80 and 1 × 100 = 100. One arg call fills both %1
  // marks with the loan's number.
  EXPECT_EQ(
      printedRows(
          u"%s %s %s %g@%g=%g sysl %g %s %s %s pjjj %g je %g taxdj %g"_s,
          u"select gl_flag, gl_djh, gl_kdrq, gl_sl, gl_dj, gl_zje, gl_sysl, gl_fdmc, ghs_name, u_name, gl_pjjj, gl_je, gl_taxdj from jxc_goodslist order by id"_s,
          {}, u" / "_s),
      u"jh %1 2024-04-20 4@20=80 sysl 4 jh 王五 默认员工 pjjj 20 je 80 taxdj 20 / "
      "jh %1 2024-04-20 1@100=100 sysl 1 jh 王五 默认员工 pjjj 100 je 100 taxdj 100"_s.arg(no));
  // 主仓库 held 10 G and 3 T worth 500; the month row follows the 180 lent.
  EXPECT_EQ(books().section(u" | "_s, 0, 2),
            u"G@100001:6/6/20 T@100001:2/2/100 | 00000000:0 G:6 N:0 T:2 | 100001@2024-04:8/320 "
            "100002@2024-04:0/0"_s);
  // The whole log is compared, so this also shows that saving and auditing together leave a single
  // note.
  EXPECT_EQ(tableText(u"select log_note from jxc_log order by id"_s, {}, u""_s, u" / "_s),
            u"增加未审核借货单%1，共2种商品"_s.arg(no));
  // The counts are strings and + joins them: 00 means both are zero.
  EXPECT_EQ(value(u"select count(*) from jxc_yyfy"_s) +
                value(u"select count(*) from jxc_xjyh where ifnull(gl_djh, '') <> ''"_s),
            u"00"_s)
      << "the deposit stays on the loan's lines";
}

// Each refusal leaves the entry as it was and writes nothing.
TEST_F(KhjhglTest, TheSaveRefusesAnEmptyLoanAndAShortageUnlessNegativeStockIsAllowed) {
  struct Case {
    const char* name;
    const char* negativeStock;
    const char* quantity;  // of T, 3 in stock; empty: no line
    QString prompt;
    bool asks;
  };
  const Case cases[] = {
      {"no line", "0", "", u"还没有添加商品信息，不能保存！"_s, false},
      {"short, forbidden", "0", "5", u"该单据中至少一种商品库存不足，\r\n\r\n“T”：不能出库！"_s, false},
      {"short, allowed but declined", "1", "5",
       u"该单据中至少一种商品库存不足，\r\n\r\n“T”：出库将会出现负库存，是否继续？"_s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With 5 of T asked and 3 in stock, 0 makes the shortage a refusal and 1 makes it a question,
    // which is declined here.
    csKc = QString::fromLatin1(c.negativeStock);
    inLoans([&](TF_Khjhgl& form) {
      if (*c.quantity) lendThroughPicker(form, u"T"_s, QString::fromLatin1(c.quantity), 0, 0);
      prompts.strict();
      if (c.asks)
        prompts.answer(c.prompt, false);
      else
        prompts.expectMessage(c.prompt);
      drive.press(form, Qt::Key_F5);
      prompts.verifyDone();
      prompts.strict(false);
      // A form with lines asks about saving when it closes. The empty one has nothing to lose, so
      // no answer is queued for it.
      if (*c.quantity) {
        prompts.answer(u"当前单据还未保存，是否保存？"_s, false);
        form.reject();
      }
    });
    EXPECT_EQ(value(u"select count(*) from jxc_khjh"_s) + value(u"select count(*) from jxc_khjhsp"_s), u"00"_s);
  }
}

TEST_F(KhjhglTest, ThePickerListsTheWarehousesGoodsAndTheLineDialogRefusesANonPositiveQuantity) {
  inLoans([&](TF_Khjhgl& form) {
    // This body runs when F2 below opens the picker, and the inner one when btnSele is clicked.
    drive.next<TF_Khjhgl_Add>([&](TF_Khjhgl_Add& picker) {
      EXPECT_EQ(picker.windowTitle(), u"增加借货商品"_s);
      EXPECT_EQ(FormDriver::rowOf(*picker.cxGrid1, u"g_sn"_s, u"N"_s), -1) << "no stock row in 主仓库";
      drive.clickRow(*picker.cxGrid1, FormDriver::rowOf(*picker.cxGrid1, u"g_sn"_s, u"G"_s));
      drive.next<TF_Khjhgl_Sele>([&](TF_Khjhgl_Sele& dialog) {
        EXPECT_EQ(dialog.goods.gkc->text(), u"10.00"_s);
        drive.type(dialog, u"0"_s);
        prompts.expectMessage(u"数量不能为0或负数，重新输入！"_s);
        drive.press(dialog, Qt::Key_F5);
        EXPECT_TRUE(dialog.isVisible());
        drive.press(dialog, Qt::Key_Escape);
      });
      picker.btnSele->click();
      // Escape left the line dialog without staging the refused line.
      EXPECT_EQ(picker.cxGrid3->model()->rowCount(), 0);
      drive.press(picker, Qt::Key_Escape);
    });
    drive.press(form, Qt::Key_F2);
    prompts.verifyDone();
  });
}

// The audit must work on the changed date and number, not on those of the first save.
TEST_F(KhjhglTest, APendingLoanIsRedatedAuditedFromItsListAndGoesWithItsLastLine) {
  // At 0 a saved loan waits on the pending tab, and its goods leave stock only with the audit.
  csShdj = u"0"_s;
  inLoans([&](TF_Khjhgl& form) {
    chooseWangWu(form);
    lendThroughPicker(form, u"G"_s, u"2"_s, 1, 50);
    prompts.answer(u"单据保存后处于“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& t = *form.cxTab2;
    ASSERT_EQ(t.cxGrid21->model()->rowCount(), 1);
    EXPECT_EQ(t.LabelDjh->text(), u"王五 JH24042010001"_s);
    drive.next<TF_ModiDate>([&](TF_ModiDate& d) {
      EXPECT_EQ(d.gldjh->text(), u"JH24042010001"_s);
      d.dateCg->setDate(QDate(2024, 4, 18));
      // The dialog shows the new number as soon as the date changes, before anything is saved.
      EXPECT_EQ(d.gldjh->text(), u"JH24041810001"_s);
      d.btnSave->click();
    });
    t.btn_Date->click();
    EXPECT_EQ(t.selectedNumber(), u"JH24041810001"_s);
    prompts.answer(u"您的操作将审核当前列表中所有未审核的单据"_s, true);
    t.btn_Check->click();
    // The tab lists unaudited loans, so the audit empties it.
    EXPECT_EQ(t.cxGrid21->model()->rowCount(), 0);
  });
  EXPECT_EQ(value(u"select gl_djh || ' ' || jh_rq || ' ' || jh_status from jxc_khjh"_s),
            u"JH24041810001 2024-04-18 1"_s);
  EXPECT_EQ(value(u"select gl_djh || ' ' || gl_kdrq from jxc_goodslist"_s), u"JH24041810001 2024-04-18"_s);
  // 10 in stock less the 2 lent.
  EXPECT_EQ(value(u"select kc_sl from jxc_kcsp where g_sn = 'G' and ck_sn = '100001'"_s), u"8"_s);

  // Another pending loan loses its header with its last line.
  inLoans([&](TF_Khjhgl& form) {
    lendThroughPicker(form, u"T"_s, u"1"_s, 0, 0);
    prompts.answer(u"单据保存后处于“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& t = *form.cxTab2;
    ASSERT_EQ(t.cxGrid21->model()->rowCount(), 1);
    // The deletion acts on the selected line, so the row is clicked first.
    drive.clickRow(*t.cxGrid22, 0);
    prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
    t.btnDele->click();
    EXPECT_EQ(t.cxGrid21->model()->rowCount(), 0);
  });
  // The audited loan of G is still in the table, hence the condition on the status.
  EXPECT_EQ(value(u"select count(*) from jxc_khjh where jh_status = 0"_s), u"0"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_khjhsp where g_sn = 'T'"_s), u"0"_s);
}

}  // namespace
