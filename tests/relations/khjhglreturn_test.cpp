// Lent goods coming back and lent goods sold, as the operator starts them from the loan
// query: the days, rent and deposit refund of a return worked out by hand, a partial return
// and the rest; a conversion into a sale with its rent, receivable and discount.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/dbo.h"
#include "core/posting/cascade.h"
#include "core/posting/postingerror.h"
#include "core/posting/postloan.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "documents/querytab.h"
#include "platform/ui/datagrid.h"
#include "relations/khjhgl.h"
#include "relations/khjhglhh.h"
#include "relations/khjhglhhsele.h"
#include "relations/khjhglxs.h"
#include "relations/loanrules.h"
#include "relations/returnstaging.h"
#include "sales/xsdjcx.h"
#include "tests/relations/loanshop.h"
#include "tests/support/printedrows.h"
#include "tests/support/stockagreement.h"

using namespace Qt::StringLiterals;

namespace {

class LoanReturnTest : public LoanShopTest {
 protected:
  // The query tab with the view chosen and the row of that number (and goods) clicked.
  static void chooseOnQuery(TF_Khjhgl& form, bool lines, const QString& number, const QString& goods = {}) {
    form.cxPageControl->setCurrentWidget(form.cxTab3);
    docs::QueryTab& t = *form.cxTab3;
    if (lines) t.rMxb->setChecked(true);
    qui::DataGrid& grid = *t.cxGrid2;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
      if (grid.query()->value(row, u"gl_djh"_s).toString() == number &&
          (goods.isEmpty() || grid.query()->value(row, u"g_sn"_s).toString() == goods))
        return FormDriver::clickRow(grid, row);
    ADD_FAILURE() << "not listed: " << number.toStdString();
  }
  // The staged lines as the return form shows them: goods, quantity, days, rent total,
  // deposit, refund.
  static QString staged(TF_Khjhgl_Hh& form) {
    QStringList rows;
    qdb::Query& q = form.stagedLines();
    for (int row = 0; row < q.recordCount(); ++row)
      rows << u"%1 %2x%3d rent %4 deposit %5 refund %6"_s.arg(q.value(row, u"g_sn"_s).toString())
                  .arg(q.value(row, u"jh_hhsl"_s).toDouble())
                  .arg(q.value(row, u"jh_ts"_s).toDouble())
                  .arg(q.value(row, u"jh_zzj"_s).toDouble())
                  .arg(q.value(row, u"jh_yj"_s).toDouble())
                  .arg(q.value(row, u"jh_thyj"_s).toDouble());
    return rows.join(u" / "_s);
  }
  void saveReturn(TF_Khjhgl_Hh& form) {
    prompts.answer(u"数据保存后不能再修改，是否确认保存！"_s, true);
    drive.press(form, Qt::Key_F5);
  }
};

// Lent on the 16th, back on the 20th: five days. G: 4 × 2.00 × 5 = 40.00 of its 100.00 deposit,
// 60.00 back; T: 1 × 10.00 × 5 = 50.00, more than its 30.00 deposit, nothing back and the rent
// booked whole.
TEST_F(LoanReturnTest, AWholeReturnPutsTheGoodsBackChargesTheRentAndRefundsTheRestOfTheDeposit) {
  const QString loan = auditedLoan(u"2024-04-16"_s, {{u"G"_s, 4, 2, 100}, {u"T"_s, 1, 10, 30, u"工商银行"_s}});
  inLoans([&](TF_Khjhgl& form) {
    chooseOnQuery(form, false, loan);
    drive.next<TF_Khjhgl_Hh>([&](TF_Khjhgl_Hh& hh) {
      EXPECT_EQ(hh.kh_name->text(), u"王五"_s);
      EXPECT_EQ(hh.ck_name->text(), u"主仓库"_s);
      EXPECT_EQ(hh.gldjh->text(), u"HH24042010001"_s);
      EXPECT_EQ(staged(hh), u"G 4x5d rent 40 deposit 100 refund 60 / T 1x5d rent 50 deposit 30 refund 0"_s);
      saveReturn(hh);
    });
    EXPECT_EQ(form.btnHh->text(), u"整单还货"_s);
    form.btnHh->click();
    prompts.verifyDone();
  });
  const QString no = u"HH24042010001"_s;
  EXPECT_EQ(
      printedRows(
          u"%s|%s|%s|%s|%s|%d|%s|%s"_s,
          u"select kh_sn, ck_sn, jh_rq, u_sn, jh_flag, jh_status, jh_checker, jh_chkrq from jxc_khjh where gl_djh = :n"_s,
          {{u"n"_s, no}}),
      u"100002|100001|2024-04-20|100001|hh|1|admin|2024-04-20"_s);
  const qint64 g = loanLineId(loan, u"G"_s), t = loanLineId(loan, u"T"_s);
  EXPECT_EQ(
      printedRows(
          u"%s %s lent %g back %g=%g sold %g days %g rent %g/%g deposit %g refund %g %s link %d"_s,
          u"select g_sn, jh_flag, jh_sl, jh_hhsl, jh_zje, jh_xssl, jh_ts, jh_zzj, jh_yj2, jh_yj, jh_thyj, jh_kmmc, id2 from jxc_khjhsp where gl_djh = :n order by id"_s,
          {{u"n"_s, no}}, u" / "_s),
      u"G 还货 lent 4 back 4=80 sold 0 days 5 rent 40/40 deposit 100 refund 60 现金 link %1 / "
      "T 还货 lent 1 back 1=100 sold 0 days 5 rent 50/50 deposit 30 refund 0 工商银行 link %2"_s.arg(g)
          .arg(t));
  EXPECT_EQ(
      printedRows(
          u"%s %s %s %g@%g=%g sysl %g link %d"_s,
          u"select gl_flag, gl_fdmc, gl_kdrq, gl_sl, gl_dj, gl_zje, gl_sysl, id2 from jxc_goodslist where gl_djh = :n order by id"_s,
          {{u"n"_s, no}}, u" / "_s),
      u"hh hh 2024-04-20 4@20=80 sysl 40 link %1 / hh hh 2024-04-20 1@100=100 sysl 50 link %2"_s.arg(g).arg(t));
  // Everything is back: the loan's lines settled, their deposit used by the rent.
  EXPECT_EQ(books().section(u" | "_s, 0, 3),
            u"G@100001:10/10/20 T@100001:3/3/100 | 00000000:0 G:10 N:0 T:3 | 100001@2024-04:13/500 "
            "100002@2024-04:0/0 | %1:G:4/4/0/40 %1:T:1/1/0/50"_s.arg(loan));
  EXPECT_EQ(
      printedRows(
          u"%s %s %g %s %s %s %s %s %s"_s,
          u"select gl_djh, fy_rq, fy_je, fy_kmmc, fy_lx, fy_sc, fy_flag, fy_chk, fy_note from jxc_yyfy order by id"_s,
          {}, u" / "_s),
      u"%1 2024-04-20 40 现金 收入 收入 2 1 还货单%1产生的借货收入 / "
      "%1 2024-04-20 50 工商银行 收入 收入 2 1 还货单%1产生的借货收入"_s.arg(no));
  EXPECT_EQ(value(u"select count(*) from jxc_xjyh where ifnull(gl_djh, '') <> ''"_s), u"0"_s)
      << "neither rent nor refund passes through the cash journal";
  EXPECT_EQ(value(u"select log_note from jxc_log order by id desc limit 1"_s), u"增加还货单%1，共1种商品"_s.arg(no));
}

// A line partly returned, its quantity changed in the dialog; the next return stages only what
// is still out, charged on that, from the deposit the first left.
TEST_F(LoanReturnTest, APartialReturnOfALineLeavesTheRestForTheNextReturn) {
  const QString loan = auditedLoan(u"2024-04-16"_s, {{u"G"_s, 4, 2, 100}});
  inLoans([&](TF_Khjhgl& form) {
    chooseOnQuery(form, true, loan, u"G"_s);
    EXPECT_EQ(form.btnHh->text(), u"客户还货"_s);
    drive.next<TF_Khjhgl_Hh>([&](TF_Khjhgl_Hh& hh) {
      drive.next<TF_Khjhgl_Hh_Sele>([&](TF_Khjhgl_Hh_Sele& line) {
        EXPECT_EQ(line.tyj->value(), 100);
        EXPECT_FALSE(line.tqcyj->isEnabled() && !line.tqcyj->isReadOnly());
        line.tsl->setValue(5);
        prompts.expectMessage(u"还货数量不能超过："_s);
        drive.press(line, Qt::Key_F5);
        ASSERT_TRUE(line.isVisible());
        line.tsl->setValue(1);
        EXPECT_EQ(line.tzzj->value(), 10) << "5 days × 1 × 2.00";
        EXPECT_EQ(line.tthyj->value(), 90);
        drive.press(line, Qt::Key_F5);
      });
      hh.btnModi->click();
      EXPECT_EQ(staged(hh), u"G 1x5d rent 10 deposit 100 refund 90"_s);
      saveReturn(hh);
    });
    form.btnHh->click();
    prompts.verifyDone();
  });
  EXPECT_EQ(books().section(u" | "_s, 3, 3), u"%1:G:4/1/0/10"_s.arg(loan));

  inLoans([&](TF_Khjhgl& form) {
    chooseOnQuery(form, false, loan);
    drive.next<TF_Khjhgl_Hh>([&](TF_Khjhgl_Hh& hh) {
      EXPECT_EQ(staged(hh), u"G 3x5d rent 30 deposit 90 refund 60"_s);
      // Back-dated, the return takes a number of its day; the days charged stay.
      hh.tdate->setDate(QDate(2024, 4, 19));
      EXPECT_EQ(hh.gldjh->text(), u"HH24041910001"_s);
      EXPECT_EQ(staged(hh), u"G 3x5d rent 30 deposit 90 refund 60"_s);
      saveReturn(hh);
    });
    form.btnHh->click();
    prompts.verifyDone();
  });
  EXPECT_EQ(books().section(u" | "_s, 3, 3), u"%1:G:4/4/0/40"_s.arg(loan));
  EXPECT_EQ(printedRows(u"%s %s %g"_s, u"select gl_djh, fy_rq, fy_je from jxc_yyfy order by id"_s, {}, u" / "_s),
            u"HH24042010001 2024-04-20 10 / HH24041910001 2024-04-19 30"_s);

  // Settled, the line has nothing left to return.
  inLoans([&](TF_Khjhgl& form) {
    chooseOnQuery(form, true, loan, u"G"_s);
    prompts.expectMessage(u"该商品已经还货结束，无需还货！"_s);
    form.btnHh->click();
    prompts.verifyDone();
  });
}

// 3 lent on the 16th, sold on the 20th at 30.00: 90.00 due, 80.00 paid. Unwaived, the rent is
// 3 × 2.00 × 5 = 30.00 of the deposit.
TEST_F(LoanReturnTest, AConversionSellsWhatIsStillOutWithItsRentAndSettlement) {
  csXsjgts = u"1"_s;
  struct Case {
    const char* name;
    bool waived;
    int settlement;
    QDate date;
    QString saleNo, returnNo;
    QString sale;        // due/paid/mode
    QString receivable;  // k_yfje/k_sfje
    QString discount;    // the price-difference line, if any
    QString income;
    double depositUsed;
  };
  const Case cases[] = {
      {"rent deducted, rest on account", false, 1, QDate(2024, 4, 20), u"XS24042010001"_s, u"HH24042010001"_s,
       u"90/80/1"_s, u"90/80"_s, u""_s, u"30"_s, 30},
      {"rent waived, paid settles, dated the day before", true, 0, QDate(2024, 4, 19), u"XS24041910001"_s,
       u"HH24042010002"_s, u"80/80/0"_s, u"80/80"_s, u"-10"_s, u""_s, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString loan = auditedLoan(u"2024-04-16"_s, {{u"G"_s, 3, 2, 100}});
    inLoans([&](TF_Khjhgl& form) {
      chooseOnQuery(form, true, loan, u"G"_s);
      drive.next<TF_Khjhgl_Xs>([&](TF_Khjhgl_Xs& xs) {
        EXPECT_EQ(xs.lblXssl->text(), u"3.00"_s);
        EXPECT_EQ(xs.lblTs->text(), u"5"_s);
        EXPECT_EQ(xs.tyfje->value(), 90);
        EXPECT_TRUE(xs.chkMszj->isChecked());
        EXPECT_EQ(xs.tyj->value(), 0);
        EXPECT_EQ(xs.tyj2->value(), 100);
        xs.chkMszj->setChecked(c.waived);
        EXPECT_EQ(xs.tyj->value(), c.waived ? 0 : 30);
        xs.tsfje->setValue(80);
        xs.comJsfs->setCurrentIndex(c.settlement);
        if (c.date != QDate(2024, 4, 20)) xs.tdate->setDate(c.date);
        EXPECT_EQ(xs.gldjh->text(), c.saleNo);
        prompts.answer(u"数据保存后不能再修改，是否确认保存！"_s, true);
        drive.press(xs, Qt::Key_F5);
      });
      form.btnXs->click();
      prompts.verifyDone();
    });
    EXPECT_EQ(
        printedRows(
            u"%g/%g/%d %s %s %s %s"_s,
            u"select ls_yfje, ls_sfje, ls_jsfs, ls_kmmc, gl_djh2, ls_xsrq, ls_status from jxc_lsxsd where gl_djh = :s"_s,
            {{u"s"_s, c.saleNo}}),
        c.sale + u" 现金 "_s + loan + u" "_s + c.date.toString(u"yyyy-MM-dd"_s) + u" 1"_s);
    EXPECT_EQ(
        printedRows(u"%g/%g"_s, u"select k_yfje, k_sfje from jxc_ysyfk where gl_djh = :s"_s, {{u"s"_s, c.saleNo}}),
        c.receivable);
    EXPECT_EQ(printedRows(u"%g %s"_s, u"select xj_je, xj_kmmc from jxc_xjyh where gl_djh = :s order by id"_s,
                          {{u"s"_s, c.saleNo}}),
              u"80 现金"_s);

    EXPECT_EQ(printedRows(u"%g"_s, u"select ls_zje from jxc_lsxssp where gl_djh = :s and g_sn = '00000000'"_s,
                          {{u"s"_s, c.saleNo}}),
              c.discount);
    EXPECT_EQ(
        printedRows(u"%g"_s, u"select fy_je from jxc_yyfy where gl_djh = :h order by id"_s, {{u"h"_s, c.returnNo}}),

        c.income);
    EXPECT_EQ(
        printedRows(
            u"%s %g/%g sold %g rent %g used %g link %d %s"_s,
            u"select jh_flag, jh_sl, jh_sl2, jh_xssl, jh_zzj, jh_yj2, id2, gl_djh2 from jxc_khjhsp where gl_djh = :h"_s,
            {{u"h"_s, c.returnNo}}),
        u"销售 3/3 sold 3 rent %1 used %1 link %2 %3"_s.arg(c.depositUsed).arg(loanLineId(loan, u"G"_s)).arg(loan));
    EXPECT_EQ(printedRows(u"%g/%g/%g"_s, u"select jh_hhsl, jh_xssl, jh_yj2 from jxc_khjhsp where id = :id"_s,
                          {{u"id"_s, loanLineId(loan, u"G"_s)}}),
              u"0/3/%1"_s.arg(c.depositUsed));
    EXPECT_EQ(
        printedRows(
            u"%s %s %g"_s,
            u"select gl_flag, gl_fdmc, gl_sl from jxc_goodslist where gl_djh in (:h, :s) and g_sn = 'G' order by id"_s,
            {{u"h"_s, c.returnNo}, {u"s"_s, c.saleNo}}, u" / "_s),
        u"hh xs 3 / xs  3"_s);
  }
  // Each loan took 3 out; each conversion put them back on paper and sold them again.
  EXPECT_EQ(books().section(u" | "_s, 0, 0), u"G@100001:4/4/20 T@100001:3/3/100"_s);
}

// A conversion's sale and its return half are one: taking back either, from the sales query or
// from the loan's return query, takes back both, deletes the sale and leaves the loan line out
// again, as it stood before the conversion. Of two conversions alike the other stays whole.
TEST_F(LoanReturnTest, TakingBackAConversionTakesBackItsSaleAndItsReturnTogether) {
  const auto convert = [](qint64 line, double price) {
    return posting::convertLoanLine({.loanLineId = line,
                                     .quantity = 3,
                                     .date = u"2024-04-20"_s,
                                     .handlerSn = u"100001"_s,
                                     .account = u"现金"_s,
                                     .unitPrice = price,
                                     .paid = 50,
                                     .deductedDeposit = 30,
                                     .days = 5,
                                     .settleMode = 1});
  };
  const auto soldOf = [](qint64 line) {
    return value(u"select jh_xssl from jxc_khjhsp where id = :id"_s, {{u"id"_s, line}});
  };
  const auto balance = [] { return value(u"select kh_lwje from jxc_khxx where kh_sn = '100002'"_s); };
  // The opening row the ledger's balance of G starts from.
  execSql(
      u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, ck_sn, gl_sl, gl_dj, gl_zje, gl_je, gl_kc, "
      "gl_kczje, gl_pjjj) values ('qc', '', '2024-01-01', 'G', '100001', 10, 20, 200, 200, 10, 200, 20)"_s);
  struct Case {
    const char* name;
    bool fromSales;  // the sale un-audited in the sales query, else the return in the loan query
  };
  for (const Case& c : {Case{"the sale from the sales query", true}, Case{"the return from the loan query", false}}) {
    SCOPED_TRACE(c.name);
    const QString loan = auditedLoan(u"2024-04-16"_s, {{u"G"_s, 3, 2, 100}, {u"G"_s, 3, 2, 100}});
    const QList<qint64> lines{(qint64)number(u"select min(id) from jxc_khjhsp where gl_djh = :n"_s, {{u"n"_s, loan}}),
                              (qint64)number(u"select max(id) from jxc_khjhsp where gl_djh = :n"_s, {{u"n"_s, loan}})};
    const QString lent = books(), owed = balance();
    const posting::ConversionNumbers first = convert(lines[0], 30);
    const QString oneSold = books(), owedAfterOne = balance();
    const posting::ConversionNumbers second = convert(lines[1], 25);
    ASSERT_EQ(soldOf(lines[1]), u"3"_s);

    if (c.fromSales) {
      drive.command<TF_Xsdjcx>(u"xsdjcx"_s, [&](TF_Xsdjcx& form) {
        drive.clickRow(*form.tab->cxGrid2, FormDriver::rowOf(*form.tab->cxGrid2, u"gl_djh"_s, second.saleNo));
        prompts.strict().answer(u"该销售单"_s + second.saleNo + u"是借货单"_s + loan +
                                    u"转销售生成的，\r\n\r\n取消审核将同时取消审核还货单"_s + second.returnNo +
                                    u"并删除该销售单，\r\n\r\n借货商品可以重新还货或转销售，确认吗？"_s,
                                true);
        form.tab->btn_UnChk->click();
        prompts.verifyDone();
        prompts.strict(false);
        EXPECT_EQ(FormDriver::rowOf(*form.tab->cxGrid2, u"gl_djh"_s, second.saleNo), -1);
      });
    } else {
      inLoans([&](TF_Khjhgl& form) {
        form.cxPageControl->setCurrentWidget(form.cxTab3);
        form.comDjlx->setCurrentIndex(1);
        docs::QueryTab& t = *form.cxTab3;
        drive.clickRow(*t.cxGrid2, FormDriver::rowOf(*t.cxGrid2, u"gl_djh"_s, second.returnNo));
        prompts.strict().answer(u"您的操作将取消当前选中的已审核单据："_s + second.returnNo +
                                    u"，\r\n\r\n借货转销售生成的销售单"_s + second.saleNo +
                                    u"将同时取消审核并删除，确认吗？"_s,
                                true);
        t.btn_UnChk->click();
        prompts.verifyDone();
        prompts.strict(false);
      });
    }
    // The second conversion is gone whole: stock, ledger, rent, cash, receivable and the line.
    EXPECT_EQ(books(), oneSold);
    EXPECT_EQ(balance(), owedAfterOne);
    EXPECT_EQ(value(u"select count(*) from jxc_lsxssp where gl_djh = :n"_s, {{u"n"_s, second.saleNo}}), u"0"_s);
    EXPECT_EQ(soldOf(lines[0]), u"3"_s);
    EXPECT_EQ(value(u"select ls_status from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, first.saleNo}}), u"1"_s);
    EXPECT_EQ(stockLedgerDisagreements(), QString());

    // The line is out again: the conversion form offers its three.
    inLoans([&](TF_Khjhgl& form) {
      form.cxPageControl->setCurrentWidget(form.cxTab3);
      form.cxTab3->rMxb->setChecked(true);
      qui::DataGrid& grid = *form.cxTab3->cxGrid2;
      drive.clickRow(grid, FormDriver::rowOf(grid, u"id"_s, QString::number(lines[1])));
      drive.next<TF_Khjhgl_Xs>([&](TF_Khjhgl_Xs& xs) {
        EXPECT_EQ(xs.lblXssl->text(), u"3.00"_s);
        xs.reject();
      });
      form.btnXs->click();
    });

    // The count's walk meets the first conversion's sale before its return: both are taken
    // back by the first step, and both count.
    execSql(
        u"insert into jxc_kcpd (gl_djh, pd_rq, ck_sn, pd_status) values ('PD2404180001', '2024-04-18', '100001', 1)"_s);
    const posting::CascadeOutcome walked = posting::unauditBookedAfter(u"2024-04-18"_s);
    EXPECT_EQ(walked.collected, 2);
    EXPECT_EQ(walked.undone, 2);
    EXPECT_EQ(books().section(u" | "_s, 0, 3), lent.section(u" | "_s, 0, 3));
    EXPECT_EQ(balance(), owed);
    EXPECT_EQ(value(u"select count(*) from jxc_lsxsd"_s), u"0"_s);
    execSql(u"delete from jxc_kcpd"_s);
    // Nothing holds the loan now: it goes back to pending, its goods into stock.
    ASSERT_TRUE(unCheckCustomerLoan(loan, {posting::Question::Confirmation}).isDone());
    execSql(u"delete from jxc_khjhsp"_s);
    execSql(u"delete from jxc_khjh"_s);
    qui::destroyFormInstances();
  }
}

// Goods coming back into a warehouse whose count of them is pending, or was audited for a later
// day, would be overwritten by the count: the return is refused as the back office refuses the
// audit of any such document, the form stays open with its lines, and nothing is written.
TEST_F(LoanReturnTest, AReturnIntoAWarehouseAStocktakingHoldsIsRefused) {
  struct Case {
    const char* name;
    const char* sheetDate;
    int sheetStatus;
    QString refusal;
  };
  const Case cases[] = {
      {"a count of G pending since the 18th", "2024-04-18", 0,
       u"还有未审核的库存盘点单，请先审核库存盘点单，\r\n\r\n在库存盘点单未审核之前不能审核任何单据！"_s},
      {"a count of G audited for the 22nd", "2024-04-22", 1,
       u"在单据‘HH24042010001’之后已做过盘点，\r\n\r\n在盘点日期之前不能审核任何单据！"_s},
  };
  const QString loan = auditedLoan(u"2024-04-16"_s, {{u"G"_s, 4, 2, 100}});
  const QString booked = books();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    execSql(u"insert into jxc_kcpd (gl_djh, pd_rq, ck_sn, pd_status) values ('PD2404180001', :d, '100001', :s)"_s,
            {{u"d"_s, QString::fromLatin1(c.sheetDate)}, {u"s"_s, c.sheetStatus}});
    execSql(u"insert into jxc_kcpdsp (gl_djh, g_sn, pd_sl) values ('PD2404180001', 'G', 10)"_s);
    inLoans([&](TF_Khjhgl& form) {
      chooseOnQuery(form, false, loan);
      drive.next<TF_Khjhgl_Hh>([&](TF_Khjhgl_Hh& hh) {
        prompts.strict().answer(u"数据保存后不能再修改，是否确认保存！"_s, true).expectMessage(c.refusal);
        drive.press(hh, Qt::Key_F5);
        prompts.verifyDone();
        prompts.strict(false);
        EXPECT_TRUE(hh.isVisible());
        EXPECT_EQ(hh.stagedLines().recordCount(), 1);
        hh.reject();
      });
      form.btnHh->click();
    });
    EXPECT_EQ(books(), booked);
    EXPECT_EQ(value(u"select count(*) from jxc_khjh where jh_flag = 'hh'"_s), u"0"_s);
    for (const char* table : {"jxc_kcpd", "jxc_kcpdsp"}) execSql(u"delete from "_s + QLatin1String(table));
  }
}

// A return and a conversion are one transaction each, the sale's posting inside the
// conversion's: a failure at the last step leaves the books as they were.
TEST_F(LoanReturnTest, AFailureBeforeTheCommitLeavesNeitherReturnNorSale) {
  const QString loan = auditedLoan(u"2024-04-16"_s, {{u"G"_s, 3, 2, 100}});
  const QString booked = books();
  postingCommitHook = [](const QString&) { throw std::runtime_error("disk full"); };
  relations::stageReturn(false, loan, u"HH24042010001"_s, 5);
  EXPECT_THROW(posting::saveLoanReturn({u"2024-04-20"_s, u"100002"_s, u"100001"_s, u"100001"_s, QString()}),
               std::runtime_error);
  EXPECT_EQ(books(), booked);
  EXPECT_EQ(value(u"select count(*) from jxc_khjhsptmp"_s), u"1"_s) << "the staged line waits for another try";
  posting::LoanConversion c;
  c.loanLineId = loanLineId(loan, u"G"_s);
  c.quantity = 3;
  c.date = u"2024-04-20"_s;
  c.handlerSn = u"100001"_s;
  c.account = u"现金"_s;
  c.unitPrice = 30;
  c.paid = 90;
  c.deductedDeposit = 30;
  c.days = 5;
  EXPECT_THROW(posting::convertLoanLine(c), std::runtime_error);
  postingCommitHook = nullptr;
  EXPECT_EQ(books(), booked);
  // A quantity that is no longer the one shown is refused before anything is written.
  c.quantity = 2;
  EXPECT_THROW(posting::convertLoanLine(c), PostingRefused);
  EXPECT_EQ(books(), booked);
}

}  // namespace
