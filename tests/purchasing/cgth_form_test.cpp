// The purchase return form driven as an operator drives it: the stock check at save, the
// whole-receipt return from an audited receipt with its posting and its repeat refusal, and
// what the pending tab and the close question do to a receipt returned whole.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/globals.h"
#include "core/linewindow.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/pendingtab.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgth.h"
#include "purchasing/receiptrules.h"
#include "tests/purchasing/receiptshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// Drives the purchase return form through its own keys, fields and prompts, then checks the
// outcome in the database tables. A test opens the form through one of two helpers, which set the
// shared form pointer before running the test's body, so the line and number helpers work only
// inside such a body. Prompts are scripted before the key or click that raises them, and
// verifyDone afterwards confirms that the scripted ones have come up. Settings held in globals
// choose between refusal and question, and between an audited and a pending save.
class CgthFormTest : public ReceiptShopTest {
 protected:
  void SetUp() override {
    ReceiptShopTest::SetUp();
    // With "0" a shortage refuses the save. The negative stock test switches it to "1", where the
    // same shortage becomes a question.
    csKc = u"0"_s;
    addGoods(u"G"_s, u"690001"_s, 5);
    addGoods(u"H"_s, u"690002"_s, 5);
  }
  void TearDown() override {
    csKc.clear();
    ReceiptShopTest::TearDown();
  }

  // The body runs in the return form opened from the main window's command.
  void inReturn(const std::function<void()>& body) {
    drive.command<TF_Cgth>(u"cgth"_s, [&](TF_Cgth& opened) {
      form = &opened;
      body();
    });
  }
  QString shownNumber() const { return form->control<QLabel>(u"jsn"_s)->text(); }

  // A line of the return being entered, as the picker writes it.
  void addLine(const QString& goods, double qty, double price = 5) {
    // The amounts must agree as the form would have left them: with no tax, price serves as th_dj
    // and th_taxdj, and qty * price as th_je and th_zje, so 10 at 5 gives 50 in both.
    execSql(
        u"insert into jxc_thsp (gl_djh, g_sn, th_dj, th_sl, th_dzl, th_je, th_tax, th_taxdj, th_taxje, th_zje, a_name, "
        "a_window) values (:n, :g, :p, :q, 1, :t, 0, :p, 0, :t, :op, :win)"_s,
        {{u"n"_s, shownNumber()},
         {u"win"_s, lineWindowOf(u"jxc_thsp"_s, shownNumber())},
         {u"g"_s, goods},
         {u"p"_s, price},
         {u"q"_s, qty},
         {u"t"_s, qty * price},
         {u"op"_s, curOperatorName}});
    // The insert goes past the form, so the form has to reload its lines before its totals are
    // refreshed and a save is tried.
    form->openGridViewData(shownNumber());
    form->updateBottomJe();
  }

  // An audited receipt of 2 G at 5.00 from supplier S into W1, nothing paid.
  static QString auditedReceipt() {
    purchasing::ReceiptRules rules;
    docs::DocumentService service(rules);
    docs::EntryState entry(rules.kind());
    entry.reset(kToday);
    // 2 at 5 makes 10. Tax is 0, so the taxed price equals the plain one and the line total equals
    // the amount.
    entry.appendLine({{u"g_sn"_s, u"G"_s},
                      {u"jh_dj"_s, 5},
                      {u"jh_sl"_s, 2},
                      {u"jh_dzl"_s, 1},
                      {u"jh_je"_s, 10},
                      {u"jh_tax"_s, 0},
                      {u"jh_taxdj"_s, 5},
                      {u"jh_taxje"_s, 0},
                      {u"jh_zje"_s, 10},
                      {u"jh_rksl"_s, 2},
                      {u"jh_qxsl"_s, 0}});
    docs::SaveRequest r;
    r.date = kToday;
    r.partySn = u"100001"_s;
    r.partyText = u"S"_s;
    r.warehouseSn = u"100001"_s;
    r.handlerSn = u"100001"_s;
    r.columns = {{u"j_yfje"_s, 10}, {u"j_sfje"_s, 0}, {u"j_jsfs"_s, 1}, {u"j_yhje"_s, 0}, {u"j_hkje"_s, 0},
                 {u"j_th"_s, 0},    {u"j_qk"_s, 0},   {u"j_fpje"_s, 0}, {u"j_yf"_s, 0},   {u"j_bzf"_s, 0}};
    // Due, paid and settlement mode are given twice, as header columns and as keyed values. Change
    // both together, or the header and the posting would start from different figures.
    r.values = {{purchasing::kPaid, 0}, {purchasing::kDue, 10}, {purchasing::kSettleMode, 1}};
    return service.save(entry, r).docNo;
  }

  // The whole-receipt return as the purchase query hands a receipt over: the return form
  // opened by its name with the receipt named; the body runs in it.
  void inWholeReturn(const QString& receipt, const std::function<void()>& body) {
    // The receipt travels in a global, so it has to be set before the form is opened.
    passReturnDjh = receipt;
    drive.form<TF_Cgth>([&](TF_Cgth& opened) {
      form = &opened;
      body();
    });
  }

  static double supplierBalance() {
    // The newest row by date, then by id, holds the running balance. The outer ifnull also covers
    // a supplier with no row, which reads as 0.
    return number(
        u"select ifnull((select k_ljje from jxc_ysyfk where k_type = 'ghs' and k_ghskh = '100001' "
        "order by k_rq desc, id desc limit 1), 0)"_s);
  }
  static QString receiptMarks(const QString& receipt) {
    // Mark and return number in one text: "1|CT..." for a receipt returned whole, "0|" for a free
    // one, with nulls read as 0 and empty.
    return value(u"select ifnull(j_th, 0) || '|' || ifnull(j_dhdid, '') from jxc_jhd where j_sn = :r"_s,
                 {{u"r"_s, receipt}});
  }

  TF_Cgth* form = nullptr;
};

// All cases share one open form, so each must clear away its stock and lines. The accepted case
// comes last because its stored document would spoil the zero counts of a refused one.
TEST_F(CgthFormTest, SaveRefusesAReturnTheStockDoesNotCoverAndWritesNothing) {
  inReturn([&] {
    struct Case {
      const char* name;
      double stock;  // book stock of G in W1; < 0: no stock row at all
      QList<double> lines;
      bool refused;
    };
    // Lines of the same goods are summed: 10 and 10 each fit into 17, but 20 does not. Stock of
    // exactly 20 is enough.
    const QList<Case> cases{{"two lines of 10 against 17", 17, {10, 10}, true},
                            {"no stock row counts as 0", -1, {1}, true},
                            {"two lines of 10 against 20", 20, {10, 10}, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      execSql(u"delete from jxc_kcsp"_s);
      if (c.stock >= 0)
        execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl) values ('G', '100001', :s, :s)"_s,
                {{u"s"_s, c.stock}});
      for (double qty : c.lines) addLine(u"G"_s, qty);
      if (c.refused) {
        prompts.expectMessage(u"该单据中至少一种商品库存不足，\r\n\r\n“G”：不能退货！"_s);
      } else {
        prompts.answer(u"单据保存后将直接审核"_s, true);
      }
      drive.press(*form, Qt::Key_F5);
      prompts.verifyDone();
      EXPECT_EQ(count(u"jxc_thd"_s), c.refused ? 0 : 1);
      // The ledger gets one row for each line, hence 2 for the accepted return.
      EXPECT_EQ(count(u"jxc_goodslist"_s), c.refused ? 0 : 2);
      // Whatever state the last attempt left the button in, the next case starts able to save.
      form->control<QPushButton>(u"btnOK"_s)->setEnabled(true);
      // Lines still under the shown number would be added to the next case's quantity.
      execSql(u"delete from jxc_thsp where gl_djh = :n"_s, {{u"n"_s, shownNumber()}});
      form->openGridViewData(shownNumber());
    }
  });
}

TEST_F(CgthFormTest, WithNegativeStockAllowedTheShortageIsAQuestion) {
  inReturn([&] {
    // Set while the form is already open, so the save has to go by the current value and not by
    // the one at opening.
    csKc = u"1"_s;
    addLine(u"H"_s, 1);
    prompts.answer(u"“H”：退货将会出现负库存，是否继续？"_s, false);
    drive.press(*form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(count(u"jxc_thd"_s), 0);
    // Saving from the close question asks the same.
    prompts.answer(u"当前单据还未保存，是否保存？"_s, true).answer(u"退货将会出现负库存"_s, false);
    form->close();
    prompts.verifyDone();
    EXPECT_EQ(count(u"jxc_thd"_s), 0);
  });
}

TEST_F(CgthFormTest, WholeReturnOfAReceiptPostsNegatedAmountsAndCannotBeRepeated) {
  csKp = u"1"_s;    // the invoice fields shown
  csCgje = u"1"_s;  // the received amount stays 0: the return lowers what is owed
  const QString receipt = auditedReceipt();
  // Stock must stand at 2 here, or the 0 expected after the return would prove nothing.
  ASSERT_EQ(tableText(u"select kc_sl from jxc_kcsp where g_sn = 'G' and ck_sn = '100001' order by id"_s), u"2"_s);
  const double owedBefore = supplierBalance();

  inWholeReturn(receipt, [&] {
    EXPECT_EQ(form->control<qui::DataGrid>(u"cxGrid"_s)->model()->rowCount(), 1);
    EXPECT_EQ(form->control<QLineEdit>(u"tghs"_s)->text(), u"S"_s);
    EXPECT_FALSE(form->control<QLineEdit>(u"tghs"_s)->isEnabled());
    EXPECT_DOUBLE_EQ(form->control<QDoubleSpinBox>(u"tyfje"_s)->value(), 10);
    const auto* lines = form->control<qui::DataGrid>(u"cxGrid"_s);
    EXPECT_EQ(lines->sumText(u"th_dj"_s), QString()) << "a unit price is not summed";
    EXPECT_FALSE(lines->sumText(u"th_zje"_s).isEmpty());
    // The invoice is stored negated with the return's other amounts.
    auto* invoiced = form->control<QDoubleSpinBox>(u"tfpje"_s);
    // The keys are sent to the form, so the focus decides which field receives them; selectAll
    // then makes the 7 replace the old figure.
    ASSERT_TRUE(drive.focusOn(*invoiced));
    invoiced->selectAll();
    drive.type(*form, u"7"_s);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(*form, Qt::Key_F5);
    prompts.verifyDone();
  });

  // The prefix, the date 2025-03-04 as 250304, and 10001 for the first return of that day.
  const QString returned = u"CT25030410001"_s;
  EXPECT_EQ(tableText(u"select th_status, th_yfje, th_sfje, th_fpje from jxc_thd where gl_djh = :n order by id"_s,
                      {{u"n"_s, returned}}, u"|"_s),
            u"1|-10|0|-7"_s);
  EXPECT_EQ(tableText(u"select kc_sl from jxc_kcsp where g_sn = 'G' and ck_sn = '100001' order by id"_s), u"0"_s);
  EXPECT_EQ(tableText(u"select gl_sl from jxc_goodslist where gl_flag = 'ct' and gl_djh = :n order by id"_s,
                      {{u"n"_s, returned}}),
            u"-2"_s);
  // Due is -10 and paid 0, so the whole 10 comes off the balance.
  EXPECT_DOUBLE_EQ(supplierBalance(), owedBefore - 10);
  EXPECT_EQ(receiptMarks(receipt), u"1|"_s + returned);

  // Queued before opening, because the refusal comes up while the form takes the receipt over.
  prompts.expectMessage(u"该单据已经进行过整单退货，不能重复退货！"_s);
  inWholeReturn(receipt, [&] {
    prompts.verifyDone();
    EXPECT_EQ(form->control<qui::DataGrid>(u"cxGrid"_s)->model()->rowCount(), 0);
  });
  // The one line belongs to the first return; the refused repeat copied nothing.
  EXPECT_EQ(count(u"jxc_thsp"_s), 1);
}

TEST_F(CgthFormTest, DeletingTheLastLineOfAPendingWholeReturnReleasesTheReceipt) {
  const QString receipt = auditedReceipt();
  // Switched after the receipt is saved, so that it governs the return alone.
  csShdj = u"0"_s;
  inWholeReturn(receipt, [&] {
    prompts.answer(u"单据保存后处于“未审核”状态"_s, true);
    drive.press(*form, Qt::Key_F5);
    prompts.verifyDone();
    // A pending return already holds the receipt, before any audit.
    ASSERT_EQ(receiptMarks(receipt), u"1|CT25030410001"_s);

    form->cxPageControl->setCurrentWidget(form->cxTab2);
    ASSERT_EQ(form->cxTab2->cxGrid21->model()->rowCount(), 1);
    ASSERT_EQ(form->cxTab2->cxGrid22->model()->rowCount(), 1);
    prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
    form->cxTab2->btnDele->click();
    prompts.verifyDone();
    // The header goes with its last line, and the receipt is free to be returned again.
    EXPECT_EQ(count(u"jxc_thd"_s), 0);
    EXPECT_EQ(receiptMarks(receipt), u"0|"_s);
    EXPECT_EQ(form->cxTab2->cxGrid21->model()->rowCount(), 0);
  });
}

TEST_F(CgthFormTest, ACancelledCloseKeepsTheReceiptOfAWholeReturn) {
  const QString receipt = auditedReceipt();
  inWholeReturn(receipt, [&] {
    prompts.cancel(u"当前单据还未保存，是否保存？"_s);
    form->close();
    EXPECT_TRUE(form->isVisible());
    // If the cancelled close dropped the source, the save below would store a return without
    // marking its receipt.
    EXPECT_EQ(form->returnSourceDjh(), receipt);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(*form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(receiptMarks(receipt), u"1|CT25030410001"_s);
  });
}

TEST_F(CgthFormTest, AuditingAllPendingReturnsRefusesTheOneStockNoLongerCovers) {
  inReturn([&] {
    csShdj = u"0"_s;
    execSql(u"insert into jxc_kcsp (g_sn, ck_sn, kc_sl, kc_zsl) values ('G', '100001', 5, 5), ('H', '100001', 5, 5)"_s);
    // Each return of 4 is covered by the 5 in stock when saved; G becomes number 10001 and H
    // 10002.
    for (const char* goods : {"G", "H"}) {
      addLine(QString::fromLatin1(goods), 4);
      prompts.answer(u"单据保存后处于“未审核”状态"_s, true);
      drive.press(*form, Qt::Key_F5);
    }
    prompts.verifyDone();
    // G now has 3 for a return of 4, while H still has 5.
    execSql(u"update jxc_kcsp set kc_sl = 3, kc_zsl = 3 where g_sn = 'G'"_s);  // sold meanwhile

    form->cxPageControl->setCurrentWidget(form->cxTab2);
    ASSERT_EQ(form->cxTab2->cxGrid21->model()->rowCount(), 2);
    // The supplier filter and the date order of the list.
    auto* supplier = form->cxTab2->findChild<QLineEdit*>(u"tGhsName"_s);
    supplier->setText(u"X"_s);
    QTest::keyClick(supplier, Qt::Key_Return);
    EXPECT_EQ(form->cxTab2->cxGrid21->model()->rowCount(), 0);
    supplier->setText(u"全部供货商"_s);
    form->cxTab2->findChild<QComboBox*>(u"comSort"_s)->setCurrentIndex(1);
    ASSERT_EQ(form->cxTab2->cxGrid21->model()->rowCount(), 2);
    // With the second sort choice the later number, H's, stands first.
    EXPECT_EQ(form->cxTab2->cxGrid21->query()->value(0, u"gl_djh"_s).toString(), u"CT25030410002"_s);
    prompts.answer(u"您的操作将审核当前列表中所有未审核的单据"_s, true).expectMessage(u"“G”：不能退货！"_s);
    form->cxTab2->btn_Check->click();
    prompts.verifyDone();
    // One refusal does not hold up the others: G stays pending at 0, H is audited at 1 and its
    // stock falls from 5 to 1.
    EXPECT_EQ(
        tableText(
            u"select s.g_sn, h.th_status from jxc_thd h join jxc_thsp s on s.gl_djh = h.gl_djh order by s.g_sn"_s),
        u"G:0,H:1"_s);
    EXPECT_EQ(tableText(u"select kc_sl from jxc_kcsp where g_sn = 'H' order by id"_s), u"1"_s);
    EXPECT_EQ(form->cxTab2->cxGrid21->model()->rowCount(), 1);
  });
}

}  // namespace
