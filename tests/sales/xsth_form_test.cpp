// The customer return driven as an operator drives it: the customer chosen, the goods through
// the picker, F5 and the question answered; the signs of what it stores and what its audit
// books. The whole-sale return as the sales query starts it: only from an audited sale, once;
// its mark released by deleting the pending return or its last line; a cancelled close keeps it.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/entrystate.h"
#include "documents/pendingtab.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/formregistry.h"
#include "sales/modidatexs.h"
#include "sales/salerules.h"
#include "sales/saleslinedialogs.h"
#include "sales/salespickers.h"
#include "sales/spxs.h"
#include "sales/xsth.h"
#include "sales/xsthcheck.h"
#include "tests/sales/saleshop.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class XsthFormTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 8);
    receive(u"G"_s, 10, 5);
  }

  // A sale of `qty` G to C at 8.00 less the discount, on account, audited unless `pending`.
  static QString sell(double qty, bool pending = false, double discount = 1) {
    const QString shdj = std::exchange(csShdj, pending ? u"0"_s : u"1"_s);
    sales::SaleRules rules;
    docs::DocumentService service(rules);
    docs::EntryState entry(sales::saleKind());
    entry.reset(kToday);
    entry.appendLine({{u"g_sn"_s, u"G"_s},
                      {u"ls_sl"_s, qty},
                      {u"ls_dj"_s, 8},
                      {u"ls_dzl"_s, discount},
                      {u"ls_taxdj"_s, 8},
                      {u"ls_je"_s, 8 * discount * qty},
                      {u"ls_zje"_s, 8 * discount * qty},
                      {u"ls_cksl"_s, qty},
                      {u"ls_cbj"_s, 5},
                      {u"ls_zcb"_s, 5 * qty}});
    docs::SaveRequest r;
    r.date = kToday;
    r.partySn = kCustomerC;
    r.partyText = u"C"_s;
    r.warehouseSn = u"100001"_s;
    r.handlerSn = u"100001"_s;
    r.note = u"门店"_s;
    const double due = 8 * discount * qty;
    r.columns = {{u"ls_yfje"_s, due}, {u"ls_sfje"_s, 0}, {u"ls_jsfs"_s, 1}, {u"ls_kmmc"_s, u"现金"_s}};
    r.values = {{sales::kPaid, 0}, {sales::kDue, due}, {sales::kSettleMode, 1}};
    const QString no = service.save(entry, r).docNo;
    csShdj = shdj;
    return no;
  }
  static QString stock() {
    return tableText(u"select kc_sl, kc_xssl from jxc_kcsp where g_sn = 'G' and ck_sn = '100001'"_s, {}, u" "_s);
  }
  // The captions of the grid's shown columns in the order they stand.
  static std::string shownCaptions(const qui::DataGrid& grid) {
    QStringList shown;
    for (int place = 0; place < grid.horizontalHeader()->count(); ++place)
      if (const int c = grid.horizontalHeader()->logicalIndex(place); !grid.isColumnHidden(c))
        shown << grid.model()->headerData(c, Qt::Horizontal).toString();
    return shown.join(u' ').toStdString();
  }
  static QString saleMark(const QString& saleNo) {
    return value(u"select ls_th || ':' || ifnull(ls_fdmc, '') from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, saleNo}});
  }
  // As the sales query's "整单退货" hands the sale over.
  static void returnWhole(QObject* form, const QString& saleNo) {
    ASSERT_TRUE(QMetaObject::invokeMethod(form, "startWholeReturn", Q_ARG(QString, saleNo)));
  }
  void chooseCustomer(TF_Xsth& form) {
    ASSERT_TRUE(drive.focusOn(*form.partyBox));
    form.partyBox->selectAll();
    drive.type(form, u"CKH"_s);
    ASSERT_TRUE(form.partyPanel->isVisible());
    drive.press(form, Qt::Key_F5);
  }
  // Goods G chosen in the return's picker (F2) by double clicks, the picker closed with F5.
  void pickGoodsG(TF_Xsth& form, int times = 1) {
    runner.expect<TF_Xsth_Add>([&](TF_Xsth_Add& picker) {
      for (int i = 0; i < times; ++i)
        drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"G"_s));
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
  }
};

TEST_F(XsthFormTest, AReturnOfOneGoodsShowsPositiveStoresNegatedAndBooksStockLedgerAndBalance) {
  sell(4);
  ASSERT_EQ(stock(), u"6 4"_s);
  ASSERT_DOUBLE_EQ(currentBalance(kCustomerC, u"kh"_s).toDouble(), 32);
  drive.command<TF_Xsth>(u"xsth"_s, [&](TF_Xsth& form) {
    EXPECT_EQ(form.windowTitle(), u"顾客退货"_s);
    EXPECT_EQ(form.cxPageControl->tabText(0), u"销售退货"_s);
    EXPECT_TRUE(form.numberLabel->text().startsWith(u"XT250304"_s));
    EXPECT_TRUE(form.partyBox->hasFocus()) << "the return starts in its customer box";
    chooseCustomer(form);
    EXPECT_EQ(form.partyBox->text(), u"C"_s);
    pickGoodsG(form);
    ASSERT_EQ(form.cxGrid->model()->rowCount(), 1);
    EXPECT_EQ(shownCaptions(*form.cxGrid), "商品编号 商品名称 单位 规格型号 颜色 单价 数量 总金额 备注");
    EXPECT_DOUBLE_EQ(form.tyfje->value(), 8) << "the amount due shows positive";
    EXPECT_DOUBLE_EQ(form.tsfje->value(), 0);
    EXPECT_FALSE(form.partyBox->isEnabled()) << "the customer stays while there are lines";
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 0) << "a new return starts";
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(tableText(u"select th_status, th_yfje, th_sfje, th_jsfs from jxc_xsthd"_s, {}, u" "_s), u"1 -8 0 1"_s);
  EXPECT_EQ(tableText(u"select th_sl, th_dj, th_zje from jxc_xsthsp"_s, {}, u" "_s), u"1 8 8"_s)
      << "lines stay positive";
  EXPECT_EQ(stock(), u"7 3"_s);
  EXPECT_EQ(tableText(u"select gl_flag, gl_sl, gl_zje from jxc_goodslist where gl_flag = 'xt'"_s, {}, u" "_s),
            u"xt -1 -8"_s);
  EXPECT_EQ(tableText(u"select k_yfje, k_sfje, k_djlx from jxc_ysyfk where gl_djh like 'XT%'"_s, {}, u" "_s),
            u"-8 0 XT"_s);
  EXPECT_DOUBLE_EQ(currentBalance(kCustomerC, u"kh"_s).toDouble(), 24);
}

// C bought G at 8.00 less a quarter: the goods he brings back is proposed at the 6.00 he paid,
// not at its price of 8.00, whether the line dialog opens for it or the picker adds it at once.
TEST_F(XsthFormTest, AReturnIsPricedAtWhatTheCustomerPaid) {
  sell(4, false, 0.75);
  for (const char* autoAdd : {"0", "1"}) {
    SCOPED_TRACE(autoAdd);
    csTmzdsc = QString::fromLatin1(autoAdd);
    drive.command<TF_Xsth>(u"xsth"_s, [&](TF_Xsth& form) {
      chooseCustomer(form);
      runner.expect<TF_Xsth_Add>([&](TF_Xsth_Add& picker) {
        drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"G"_s));
        QTest::keyClick(&picker, Qt::Key_F5);
      });
      if (csTmzdsc == u"0")
        runner.expect<TF_Xsth_Sele>([&](TF_Xsth_Sele& d) {
          EXPECT_DOUBLE_EQ(d.tgsj->value(), 6);
          EXPECT_DOUBLE_EQ(d.tdzl->value(), 1);
          EXPECT_DOUBLE_EQ(d.ttaxdj->value(), 6);
          drive.press(d, Qt::Key_F5);
        });
      drive.press(form, Qt::Key_F2);
      runner.verifyDone();
      EXPECT_DOUBLE_EQ(form.tyfje->value(), 6);
      EXPECT_EQ(tableText(u"select th_dj, th_taxdj, th_zje from jxc_xsthsp"_s, {}, u" "_s), u"6 6 6"_s);
      prompts.answer(u"当前单据还未保存，是否保存？"_s, false);
      drive.press(form, Qt::Key_Escape);
      prompts.verifyDone();
    });
  }
}

// With the paid amount following the due, a return for a customer who owes is booked to his
// account first: only what exceeds his debt is paid back; one who owes nothing gets it all.
TEST_F(XsthFormTest, WhatACustomerOwesIsSettledByHisReturnBeforeAnyRefund) {
  csXsje = u"0"_s;
  csTmzdsc = u"1"_s;
  csXt = u"0"_s;  // the picker lists every goods, not only those the customer bought
  sell(4);        // C owes 32
  struct Case {
    double quantity;
    double due;
    double paidBack;
  };
  for (const Case& c : {Case{1, 8, 0}, Case{5, 40, 8}}) {
    SCOPED_TRACE(c.quantity);
    drive.command<TF_Xsth>(u"xsth"_s, [&](TF_Xsth& form) {
      chooseCustomer(form);
      pickGoodsG(form, int(c.quantity));
      EXPECT_DOUBLE_EQ(form.tyfje->value(), c.due);
      EXPECT_DOUBLE_EQ(form.tsfje->value(), c.paidBack);
      prompts.answer(u"当前单据还未保存，是否保存？"_s, false);
      drive.press(form, Qt::Key_Escape);
      prompts.verifyDone();
    });
  }
  // The walk-in customer owes nothing: his return is paid back whole.
  drive.command<TF_Xsth>(u"xsth"_s, [&](TF_Xsth& form) {
    pickGoodsG(form);
    EXPECT_DOUBLE_EQ(form.tyfje->value(), 8);
    EXPECT_DOUBLE_EQ(form.tsfje->value(), 8);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(tableText(u"select th_yfje, th_sfje from jxc_xsthd"_s, {}, u" "_s), u"-8 -8"_s);
}

// A pending return booked whole to the account of a customer who owes pays nothing back: its
// list names no account beside it.
TEST_F(XsthFormTest, APendingReturnBookedToTheAccountShowsNoPaymentAccount) {
  csShdj = u"0"_s;
  csXsje = u"0"_s;
  csXt = u"0"_s;
  sell(4);  // C owes 32
  drive.command<TF_Xsth>(u"xsth"_s, [&](TF_Xsth& form) {
    chooseCustomer(form);
    pickGoodsG(form);
    prompts.answer(u"“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    qui::DataGrid& list = *form.cxTab2->cxGrid21;
    ASSERT_EQ(list.model()->rowCount(), 1);
    const auto shown = [&](const char* column) {
      return list.model()->index(0, list.columnOf(QString::fromLatin1(column))).data().toString();
    };
    EXPECT_EQ(shown("th_sfje"), u"￥0.00"_s);
    EXPECT_EQ(shown("th_kmmc"), QString());
    EXPECT_EQ(value(u"select th_kmmc from jxc_xsthd"_s), u"现金"_s) << "the account chosen stays stored";
  });
}

// The sales query hands an audited sale over before the form shows: its customer, warehouse,
// handler, amounts and every line come over, the customer is fixed; saved, the sale is marked
// returned whole, and the same sale is refused next time.
TEST_F(XsthFormTest, AWholeSaleReturnIsSavedOnceAndOnlyFromAnAuditedSale) {
  csShdj = u"0"_s;
  const QString sale = sell(3);
  const QString pendingSale = sell(1, true);
  returnWhole(commandForm(u"TF_Xsth"_s), sale);
  QString returnNo;
  drive.command<TF_Xsth>(u"xsth"_s, [&](TF_Xsth& form) {
    EXPECT_EQ(form.partyBox->text(), u"C"_s);
    EXPECT_FALSE(form.partyBox->isEnabled());
    EXPECT_FALSE(form.btnSeleParty->isVisible());
    EXPECT_FALSE(form.comCk->isEnabled());
    EXPECT_EQ(form.tnote->text(), u"门店"_s);
    EXPECT_DOUBLE_EQ(form.tyfje->value(), 24);
    ASSERT_EQ(form.cxGrid->model()->rowCount(), 1);
    EXPECT_EQ(form.returnSourceDjh(), sale);
    returnNo = form.numberLabel->text();
    prompts.answer(u"“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_TRUE(form.returnSourceDjh().isEmpty());
    EXPECT_TRUE(form.btnSeleParty->isVisible()) << "the next return chooses its customer again";
    EXPECT_TRUE(form.partyBox->isEnabled());

    for (const auto& [no, refusal] : {std::pair{sale, u"该单据已经进行过整单退货，不能重复退货！"_s},
                                      {pendingSale, u"只有已审核的单据才能整单退货！"_s},
                                      {u"CJ2503040001"_s, u"只有“XS”开头的单据才能退货！"_s}}) {
      prompts.strict().expectMessage(refusal);
      returnWhole(&form, no);
      prompts.verifyDone();
      prompts.strict(false);
      EXPECT_EQ(form.cxGrid->model()->rowCount(), 0) << no.toStdString();
    }
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(saleMark(sale), u"1:"_s + returnNo);
  EXPECT_EQ(tableText(u"select th_yfje, th_sfje, th_status from jxc_xsthd"_s, {}, u" "_s), u"-24 0 0"_s);
  EXPECT_EQ(tableText(u"select th_sl, th_dj, th_zje, th_cbj from jxc_xsthsp order by id"_s, {}, u" "_s), u"3 8 24 5"_s);
}

// Deleting the pending whole return, or its last line, gives the sale back to whole returns in
// the same transaction; deleting one line of two only recomputes the amounts.
TEST_F(XsthFormTest, DeletingThePendingWholeReturnOrItsLastLineReleasesTheSale) {
  csShdj = u"0"_s;
  csXsje = u"0"_s;  // the paid amount follows the due
  struct Case {
    const char* name;
    bool wholeDocument;
  };
  for (const Case& c : {Case{"last line", false}, Case{"document", true}}) {
    SCOPED_TRACE(c.name);
    const QString sale = sell(2);
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_sl, ls_dj, ls_dzl, ls_je, ls_zje, ls_cksl, ls_cbj, ls_zcb, "
        "a_name) values (:n, 'G', 1, 6, 1, 6, 6, 1, 5, 5, 'admin')"_s,
        {{u"n"_s, sale}});
    returnWhole(commandForm(u"TF_Xsth"_s), sale);
    drive.command<TF_Xsth>(u"xsth"_s, [&](TF_Xsth& form) {
      ASSERT_EQ(form.cxGrid->model()->rowCount(), 2);
      prompts.answer(u"“未审核”状态"_s, true);
      drive.press(form, Qt::Key_F5);
      prompts.verifyDone();
      ASSERT_EQ(saleMark(sale).left(2), u"1:"_s);

      form.cxPageControl->setCurrentWidget(form.cxTab2);
      docs::PendingTab& pending = *form.cxTab2;
      ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 1);
      drive.clickRow(*pending.cxGrid21, 0);
      if (c.wholeDocument) {
        prompts.answer(u"您确定要删除“待审核”单据吗！"_s, true);
        pending.btn_Dele2->click();
      } else {
        drive.clickRow(*pending.cxGrid22, 0);
        prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
        pending.btnDele->click();
        // The paid amount follows the due less what C owes (16): nothing is paid back.
        EXPECT_EQ(tableText(u"select th_yfje, th_sfje from jxc_xsthd"_s, {}, u" "_s), u"-6 0"_s);
        EXPECT_EQ(saleMark(sale).left(2), u"1:"_s) << "one line left keeps the mark";
        drive.clickRow(*pending.cxGrid22, 0);
        prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
        pending.btnDele->click();
      }
      prompts.verifyDone();
      EXPECT_EQ(pending.cxGrid21->model()->rowCount(), 0);
      drive.press(form, Qt::Key_Escape);
    });
    EXPECT_EQ(count(u"jxc_xsthd"_s), 0);
    EXPECT_EQ(count(u"jxc_xsthsp"_s), 0);
    EXPECT_EQ(saleMark(sale), u"0:"_s);
  }
}

// Cancelling the close question leaves the whole return as it was: saved afterwards, the sale
// is still marked by it.
TEST_F(XsthFormTest, ACancelledCloseKeepsTheSaleBeingReturnedWhole) {
  csShdj = u"0"_s;
  const QString sale = sell(2);
  drive.command<TF_Xsth>(u"xsth"_s, [&](TF_Xsth& form) {
    returnWhole(&form, sale);
    ASSERT_EQ(form.cxGrid->model()->rowCount(), 1);
    prompts.cancel(u"当前单据还未保存，是否保存？"_s);
    drive.press(form, Qt::Key_Escape);
    prompts.verifyDone();
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.returnSourceDjh(), sale);
    prompts.answer(u"“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(saleMark(sale).left(2), u"1:"_s);
}

// The pending return audited through its confirmation: amounts shown positive, the refund
// corrected there stored negated; its header edit moves it to another day with its invoice
// amount kept as stored.
TEST_F(XsthFormTest, APendingReturnIsRedatedAndAuditedThroughItsConfirmation) {
  csShdj = u"0"_s;
  csKp = u"1"_s;
  sell(4);
  QString first;
  drive.command<TF_Xsth>(u"xsth"_s, [&](TF_Xsth& form) {
    chooseCustomer(form);
    pickGoodsG(form);
    form.tfpno->setText(u"FP1"_s);
    form.tfpje->setValue(8);
    first = form.numberLabel->text();
    prompts.answer(u"“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(tableText(u"select th_fpno, th_fpje from jxc_xsthd"_s, {}, u" "_s), u"FP1 -8"_s);

    form.cxPageControl->setCurrentWidget(form.cxTab2);
    docs::PendingTab& pending = *form.cxTab2;
    ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 1);
    drive.clickRow(*pending.cxGrid21, 0);
    // The list and its lines show their columns in their own order.
    EXPECT_EQ(shownCaptions(*pending.cxGrid21),
              "单据号 开单日期 客户名称 仓库名称 应付金额 实付金额 欠款金额 结算方式 经办人 操作员 备注");
    EXPECT_EQ(shownCaptions(*pending.cxGrid22),
              "商品编号 商品名称 规格型号 颜色 单位 成本价 单价 数量 总成本 总金额 操作员 备注 单据号");
    runner.expect<TF_ModiDateXs>([&](TF_ModiDateXs& edit) {
      EXPECT_EQ(edit.comParty->currentText(), u"C"_s);
      EXPECT_FALSE(edit.tyf->isVisibleTo(&edit)) << "a return has no freight";
      EXPECT_TRUE(edit.tfpje->isVisibleTo(&edit));
      EXPECT_DOUBLE_EQ(edit.tfpje->value(), -8);
      edit.dateCg->setDate(QDate(2025, 3, 2));
      EXPECT_TRUE(edit.gldjh->text().startsWith(u"XT250302"_s));
      QTest::keyClick(&edit, Qt::Key_F5);
    });
    pending.btn_Date->click();
    runner.verifyDone();
    ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 1);
    EXPECT_TRUE(pending.selectedNumber().startsWith(u"XT250302"_s));
    EXPECT_EQ(pending.cxGrid22->model()->rowCount(), 1) << "the lines moved with the header";

    runner.expect<TF_Xsth_Check>([&](TF_Xsth_Check& check) {
      EXPECT_EQ(check.ghs_name->text(), u"C"_s);
      EXPECT_EQ(check.sh_yfje->text(), u"8.00"_s);
      EXPECT_EQ(check.fixedJsfs->text(), u"余款记入应收帐款"_s);
      check.tsfje->setValue(3);
      QTest::keyClick(&check, Qt::Key_F5);
    });
    pending.menuAction(docs::PendingCommand::Audit)->trigger();
    runner.verifyDone();
    EXPECT_EQ(pending.cxGrid21->model()->rowCount(), 0);
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(
      tableText(u"select substr(gl_djh, 1, 8), th_xsrq, th_status, th_yfje, th_sfje from jxc_xsthd"_s, {}, u" "_s),
      u"XT250302 2025-03-02 1 -8 -3"_s);
  EXPECT_EQ(count(u"jxc_xsthsp"_s), 1);
  EXPECT_DOUBLE_EQ(currentBalance(kCustomerC, u"kh"_s).toDouble(), 27);
  EXPECT_NE(first.left(8), u"XT250302"_s);
}

// With new documents set to start on the previous document's date, a sale does, but a return
// starts on today's: after one dated two days back is saved, and when the form opens again.
TEST_F(XsthFormTest, ANewReturnStartsTodayWhereASaleKeepsThePreviousDate) {
  csDjrq = u"1"_s;
  sell(4);
  const QDate earlier(2025, 3, 2);
  drive.command<TF_Xsth>(u"xsth"_s, [&](TF_Xsth& form) {
    chooseCustomer(form);
    form.dateCg->setDate(earlier);
    pickGoodsG(form);
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(form.dateCg->date(), QDate(2025, 3, 4)) << "the next return";
    EXPECT_TRUE(form.numberLabel->text().startsWith(u"XT250304"_s));
    form.dateCg->setDate(earlier);
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(value(u"select th_xsrq from jxc_xsthd"_s), u"2025-03-02"_s);
  drive.command<TF_Xsth>(u"xsth"_s, [&](TF_Xsth& form) {
    EXPECT_EQ(form.dateCg->date(), QDate(2025, 3, 4)) << "opened again";
    drive.press(form, Qt::Key_Escape);
  });
  for (int opening : {1, 2})
    drive.form<TF_Spxs>([&](TF_Spxs& form) {
      if (opening == 1)
        form.dateCg->setDate(earlier);
      else
        EXPECT_EQ(form.dateCg->date(), earlier) << "the sale keeps the date it had";
      drive.press(form, Qt::Key_Escape);
    });
}

// The return picker's staged rows show their prices, tax prices, discounts and totals only to an
// operator who may see sale prices, as the sale's picker does.
TEST_F(XsthFormTest, TheReturnPickerShowsStagedPricesOnlyWithThePriceRight) {
  sell(1);  // listed whether the picker offers every goods or only those sold to the customer
  csHs = u"1"_s;
  csJhzk = u"1"_s;
  struct Case {
    bool seesPrice;
    const char* staged;
  };
  for (const Case& c : {Case{true, "商品名称 单位 规格型号 颜色 进价 打折率 税率 含税单价 数量 总金额"},
                        Case{false, "商品名称 单位 规格型号 颜色 数量"}}) {
    SCOPED_TRACE(c.seesPrice);
    canSeePrice = c.seesPrice;
    drive.command<TF_Xsth>(u"xsth"_s, [&](TF_Xsth& form) {
      chooseCustomer(form);
      runner.expect<TF_Xsth_Add>([&](TF_Xsth_Add& picker) {
        drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"G"_s));
        ASSERT_EQ(picker.cxGrid3->model()->rowCount(), 1);
        EXPECT_EQ(shownCaptions(*picker.cxGrid3), c.staged);
        prompts.answer(u"当前单据还未保存，是否保存？"_s, false);
        picker.btnCancel->click();
      });
      drive.press(form, Qt::Key_F2);
      runner.verifyDone();
      drive.press(form, Qt::Key_Escape);
    });
  }
  canSeePrice = true;
  csHs.clear();
  csJhzk.clear();
}

}  // namespace
