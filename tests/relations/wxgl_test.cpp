// Repair orders handed over and withdrawn as the operator does it in "维修管理": the money,
// income, receivable, parts sale with its stock and ledger and the invoice row worked out by
// hand, every row restored by the withdrawal, the refusals; the lists by state, period and key,
// the state dialog, deletion and the prints.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "core/dbo.h"
#include "core/posting/postingerror.h"
#include "core/posting/repairhandover.h"
#include "core/sysparams.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "relations/wxgl.h"
#include "relations/wxglset.h"
#include "tests/relations/repairshop.h"
#include "tests/support/pdftext.h"
#include "tests/support/printedrows.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class RepairHandOverTest : public RepairShopTest {
 protected:
  // The money rows of the order and of its parts sale, as text.
  static QStringList postingsOf(const QString& number) {
    const QVariantMap n{{u"n"_s, number}};
    const QString sale = value(u"select wx_bcxx from jxc_wxd where gl_djh = :n"_s, n);
    const QVariantMap both{{u"n"_s, number}, {u"s"_s, sale.isEmpty() ? u"-"_s : sale}};
    return {printedRows(u"%s %g"_s, u"select xj_dlx, xj_je from jxc_xjyh where gl_djh in (:n, :s) order by id"_s, both,
                        u" / "_s),
            printedRows(u"%s %g"_s, u"select fy_lx, fy_je from jxc_yyfy where gl_djh in (:n, :s) order by id"_s, both,
                        u" / "_s),
            printedRows(u"%s %g-%g"_s,
                        u"select k_djtxt, k_yfje, k_sfje from jxc_ysyfk where gl_djh in (:n, :s) order by id"_s, both,
                        u" / "_s),
            printedRows(u"%s %g"_s, u"select fp_djtxt, fp_yfje from jxc_fpdjb where gl_djh in (:n, :s) order by id"_s,
                        both, u" / "_s),
            printedRows(u"%s %g@%g"_s, u"select g_sn, ls_sl, ls_dj from jxc_lsxssp where gl_djh = :s order by id"_s,
                        both, u" / "_s),
            printedRows(u"%g-%g"_s, u"select ls_yfje, ls_sfje from jxc_lsxsd where gl_djh = :s"_s, both)};
  }
  // The handed-over order chosen on "维修记录查询".
  static void chooseHandedOver(TF_Wxgl& form, const QString& number) {
    form.cxPage->setCurrentIndex(1);
    const int row = FormDriver::rowOf(*form.cxGrid3, u"gl_djh"_s, number);
    ASSERT_GE(row, 0);
    FormDriver::clickRow(*form.cxGrid3, row);
  }
  // 撤回 of the order, confirmed.
  void withdrawThroughForm(TF_Wxgl& form, const QString& number) {
    chooseHandedOver(form, number);
    prompts.answer(confirmation(number), true);
    form.btnCh->click();
  }
  static QString confirmation(const QString& number) {
    return u"您的操作将撤回当前选中的维修单据："_s + number + u"，确认吗？"_s;
  }
};

// Fee 100, parts 30 (one power board at cost 20), 60 received, invoices kept: 60 of the money
// goes to the fee, the parts are sold on account.
TEST_F(RepairHandOverTest, AHandOverBooksTheMoneyIncomeReceivablePartsSaleAndInvoiceAndTheWithdrawalTakesThemBack) {
  csKp = u"1"_s;
  const QString no = openOrder(u"2024-04-18"_s, 100, 60, {{u"P1"_s, 30, 1, 1}});
  EXPECT_EQ(no, u"WX24041810001"_s);
  EXPECT_EQ(printedRows(u"%g/%g/%g"_s, u"select wx_pjfy, wx_hjfy, wx_sfje from jxc_wxd"_s), u"30/130/60"_s);
  const QString before = books();
  inRepairs([&](TF_Wxgl& form) {
    prompts.strict();
    handOver(form, no);
    prompts.verifyDone();
    EXPECT_EQ(FormDriver::rowOf(*form.cxGrid1, u"gl_djh"_s, no), -1) << "no longer open";
  });
  const QString sale = u"XS24042010001"_s;
  EXPECT_EQ(printedRows(u"%d %s %s %s %s %s"_s,
                        u"select wx_status, wx_zt, wx_qz, wx_qjrq, wx_checker, wx_chkrq from jxc_wxd"_s),
            u"1 维修中 已完成 2024-04-20 10:00:00 admin 2024-04-20"_s);
  const QStringList booked = books().split(u" | "_s);
  EXPECT_EQ(booked[0], no + u":1/已完成/admin/2024-04-20/"_s + sale);
  // One board left the warehouse at its cost; the month row follows the stock.
  EXPECT_EQ(booked[1], u"P3@100001:5/5/0/200 P1@100002:9/9/1/20 P2@100002:100/100/0/0.5 P4@100002:0.5/0.5/0/10"_s);
  EXPECT_EQ(booked[2], u"00000000:0/0 P1:9/6 P2:100/9 P3:5/1 P4:0.5/0"_s);
  EXPECT_EQ(booked[3], u"100001@2024-04:5/1000 100002@2024-04:109.5/235"_s);
  EXPECT_EQ(booked.mid(4, 3), (QStringList{u"1"_s, u"1"_s, u"1"_s}));
  EXPECT_EQ(booked[7], no + u" 产品维修单 60=60 现金 / "_s + sale + u" 商品销售 0=60 现金"_s);
  EXPECT_EQ(booked[8], no + u" 收入 100"_s);
  EXPECT_EQ(booked[9], no + u" 产品维修单 100-60=40 / "_s + sale + u" 商品销售单 30-0=70"_s);
  EXPECT_EQ(booked[10], u"70"_s);
  // The sale's invoice row comes first; the balances run by date.
  EXPECT_EQ(booked[12], sale + u" 商品销售单 30=130 / "_s + no + u" 维修单 100=100"_s);
  EXPECT_EQ(printedRows(u"%g"_s, u"select u_xspl from jxc_user where u_sn = '100001'"_s), u"1"_s);
  EXPECT_EQ(printedRows(u"%s|%s|%s|%s|%g"_s, u"select fy_note, fy_flag, de_sn, fy_kmmc, fy_chk from jxc_yyfy"_s),
            u"产品维修单"_s + no + u"维修收入|2|100001|现金|1"_s);
  EXPECT_EQ(printedRows(u"%s|%s|%s|%s|%s|%s|%d"_s,
                        u"select ls_xsrq, kh_sn, ck_sn, u_sn, ls_note, gl_djh2, ls_status from jxc_lsxsd"_s),
            u"2024-04-20|100002|100002|100001|维修配件销售："_s + no + u"|"_s + no + u"|1"_s);
  EXPECT_EQ(
      printedRows(u"%s %g@%g=%g cost %g/%g"_s, u"select g_sn, ls_sl, ls_dj, ls_zje, ls_cbj, ls_zcb from jxc_lsxssp"_s),
      u"P1 1@30=30 cost 20/20"_s);
  EXPECT_EQ(printedRows(u"%s %s %g@%g lr %g"_s, u"select gl_flag, gl_kdrq, gl_sl, gl_dj, gl_lr from jxc_goodslist"_s),
            u"xs 2024-04-20 1@30 lr 10"_s);
  EXPECT_EQ(printedRows(u"%s|%s|%s|%s"_s, u"select fp_no, fp_note, fp_rq, fp_chkrq from jxc_fpdjb where gl_djh = :n"_s,
                        {{u"n"_s, no}}),
            u"0|维修单 "_s + sale + u"|2024-04-18|2024-04-18"_s);

  inRepairs([&](TF_Wxgl& form) {
    prompts.strict();
    withdrawThroughForm(form, no);
    prompts.verifyDone();
    EXPECT_EQ(form.cxGrid3->recordCount(), 0);
    form.cxPage->setCurrentIndex(0);
    EXPECT_GE(FormDriver::rowOf(*form.cxGrid1, u"gl_djh"_s, no), 0) << "open again";
  });
  // Everything is as it was; the order keeps its state and the number of the sale it made.
  QString restored = books();
  EXPECT_EQ(restored.replace(sale, QString()), before);
  EXPECT_EQ(printedRows(u"%s %s %s"_s, u"select wx_zt, wx_qjrq, wx_bcxx from jxc_wxd"_s),
            u"维修中 2024-04-20 10:00:00 "_s + sale);
  EXPECT_EQ(tableText(u"select log_note from jxc_log order by id"_s, {}, u""_s, u" / "_s),
            u"审核销售单"_s + sale + u"，共1种商品 / 取消审核商品销售单"_s + sale + u" / 撤回维修单"_s + no);
}

// The hand-over's postings by what the order holds.
TEST_F(RepairHandOverTest, WhatAHandOverPostsFollowsTheFeeTheAmountReceivedAndTheParts) {
  csKp = u"1"_s;
  struct Case {
    const char* name;
    double fee, received;
    QList<Part> parts;
    // Cash, income, receivable and invoice rows of the order and its sale, the sale's lines,
    // its due and paid.
    QStringList postings;
  };
  const Case cases[] = {
      {"no fee, no parts: the status, and an invoice row of 0", 0, 0, {}, {{}, {}, {}, u"维修单 0"_s, {}, {}}},
      {"more received than the fee: the rest pays the parts",
       100,
       150,
       {{u"P1"_s, 50, 1, 1}},
       {u"产品维修单 100 / 商品销售 50"_s, u"收入 100"_s, u"产品维修单 100-100 / 商品销售单 50-50"_s,
        u"商品销售单 50 / 维修单 100"_s, u"P1 1@50"_s, u"50-50"_s}},
      {"nothing received: no cash row",
       100,
       0,
       {},
       {{}, u"收入 100"_s, u"产品维修单 100-0"_s, u"维修单 100"_s, {}, {}}},
      // A part of quantity 0 is sold with the others; the screen, of which 配件仓库 has no
      // stock row, is left out of the lines but not out of the amount due.
      {"parts without a stock row or quantity",
       0,
       -1,
       {{u"P2"_s, 1, 1, 0}, {u"P1"_s, 50, 1, 1}, {u"P3"_s, 300, 1, 1}},
       {u"商品销售 350"_s,
        {},
        u"商品销售单 350-350"_s,
        u"商品销售单 350 / 维修单 0"_s,
        u"P2 0@1 / P1 1@50"_s,
        u"350-350"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString no = openOrder(u"2024-04-19"_s, c.fee, c.received, c.parts);
    inRepairs([&](TF_Wxgl& form) { handOver(form, no); });
    EXPECT_EQ(value(u"select wx_status from jxc_wxd where gl_djh = :n"_s, {{u"n"_s, no}}), u"1"_s);
    EXPECT_EQ(postingsOf(no), c.postings);
  }
}

TEST_F(RepairHandOverTest, TheStateDialogSetsTheStatesAndOnlyACompletionHandsTheOrderOver) {
  const QString no = openOrder(u"2024-04-18"_s, 100, 100);
  inRepairs([&](TF_Wxgl& form) {
    drive.next<TF_Wxgl_Set>([&](TF_Wxgl_Set& dialog) {
      EXPECT_EQ(dialog.windowTitle(), u"维修状态设置"_s);
      EXPECT_EQ(dialog.comZt->currentText(), u"维修中"_s);
      EXPECT_FALSE(dialog.comQz->isEnabled());
      EXPECT_FALSE(dialog.tQjrq->isEnabled());
      dialog.comZt->setCurrentIndex(1);
      drive.press(dialog, Qt::Key_F5);
    });
    form.btnZt->click();
    EXPECT_EQ(value(u"select wx_zt || wx_qz from jxc_wxd"_s), u"已维修未完成"_s) << "from 未取走";
    // A completion saved as not done, and one left with Esc, hand nothing over.
    drive.next<TF_Wxgl_Set>([&](TF_Wxgl_Set& dialog) {
      EXPECT_FALSE(dialog.comZt->isEnabled());
      EXPECT_TRUE(dialog.comQz->isEnabled());
      EXPECT_EQ(dialog.tQjrq->dateTime(), QDateTime(QDate(2024, 4, 20), QTime(10, 0)));
      drive.press(dialog, Qt::Key_F5);
    });
    form.btnQj->click();
    drive.next<TF_Wxgl_Set>([&](TF_Wxgl_Set& dialog) {
      dialog.comQz->setCurrentIndex(1);
      drive.press(dialog, Qt::Key_Escape);
    });
    form.btnQj->click();
    EXPECT_TRUE(openMode.isEmpty());
  });
  EXPECT_EQ(printedRows(u"%d %s %s [%s]"_s, u"select wx_status, wx_zt, wx_qz, wx_qjrq from jxc_wxd"_s),
            u"0 已维修 未完成 []"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_xjyh where gl_djh <> ''"_s) + value(u"select count(*) from jxc_yyfy"_s),
            u"00"_s);
}

TEST_F(RepairHandOverTest, AWithdrawalTheSalesUnauditRefusesChangesNothingAndTheDetailTableWithdrawsNothing) {
  const QString no = openOrder(u"2024-04-18"_s, 100, -1, {{u"P1"_s, 30, 1, 1}});
  inRepairs([&](TF_Wxgl& form) { handOver(form, no); });
  const QString handedOver = books();
  inRepairs([&](TF_Wxgl& form) {
    form.cxPage->setCurrentIndex(1);
    form.rbMxb->click();
    EXPECT_EQ(form.cxGrid5->recordCount(), 1);
    prompts.strict().expectMessage(u"撤回维修单操作只能在“单据表”进行。"_s);
    form.btnCh->click();
    prompts.verifyDone();
  });
  // The parts sale is taken back only with the sales un-audit right.
  execSql(
      u"insert into jxc_role (r_sn, r_name, rcgl, xsgl) values ('100009', 'clerk', '111111111111111', "
      "'11111111110111111111111')"_s);
  loginAs(u"100009"_s, u"clerk"_s, u"100009"_s);
  inRepairs([&](TF_Wxgl& form) {
    chooseHandedOver(form, no);
    prompts.strict().answer(confirmation(no), true).expectMessage(u"您没有取消审核商品销售单的权限！"_s);
    form.btnCh->click();
    prompts.verifyDone();
    EXPECT_EQ(form.cxGrid3->recordCount(), 1);
  });
  EXPECT_EQ(books(), handedOver);
  EXPECT_EQ(value(u"select count(*) from jxc_log where log_note like '撤回%'"_s), u"0"_s);
}

// Parts leaving a warehouse whose count of them is pending would be overwritten by the count:
// the hand-over is refused as the back office refuses the audit of such a sale, and the order
// stays open with the books as they were. A count of other goods holds nothing.
TEST_F(RepairHandOverTest, AHandOverWhosePartsAStocktakingHoldsIsRefused) {
  struct Case {
    const char* name;
    const char* counted;
    bool holds;
  };
  const Case cases[] = {{"the power boards are being counted", "P1", true},
                        {"only the screws are being counted", "P2", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    execSql(u"delete from jxc_kcpd"_s);
    execSql(u"delete from jxc_kcpdsp"_s);
    execSql(
        u"insert into jxc_kcpd (gl_djh, pd_rq, ck_sn, pd_status) values ('PD2404190001', '2024-04-19', "
        "'100002', 0)"_s);
    execSql(u"insert into jxc_kcpdsp (gl_djh, g_sn, pd_sl) values ('PD2404190001', :g, 10)"_s,
            {{u"g"_s, QString::fromLatin1(c.counted)}});
    const QString no = openOrder(u"2024-04-18"_s, 100, 60, {{u"P1"_s, 30, 1, 1}});
    const QString open = books();
    inRepairs([&](TF_Wxgl& form) {
      if (c.holds)
        prompts.expectMessage(
            u"还有未审核的库存盘点单，请先审核库存盘点单，\r\n\r\n在库存盘点单未审核之前不能审核任何单据！"_s);
      handOver(form, no);
      prompts.verifyDone();
    });
    EXPECT_EQ(value(u"select wx_status from jxc_wxd where gl_djh = :n"_s, {{u"n"_s, no}}), c.holds ? u"0"_s : u"1"_s);
    if (c.holds) EXPECT_EQ(books(), open);
  }
}

// The hand-over and the withdrawal are one transaction each, the parts sale's posting and
// un-audit inside them: a failure at their last step leaves the books as they were.
TEST_F(RepairHandOverTest, AFailureBeforeTheCommitLeavesTheOrderAndTheBooksAsTheyWere) {
  csKp = u"1"_s;
  const QString no = openOrder(u"2024-04-18"_s, 100, 60, {{u"P1"_s, 30, 1, 1}});
  const QString open = books();
  postingCommitHook = [no](const QString& docNo) {
    if (docNo == no) throw std::runtime_error("disk full");
  };
  EXPECT_THROW(posting::handOverRepair(no, {u"维修中"_s, u"2024-04-20 10:00:00"_s}), std::runtime_error);
  EXPECT_EQ(books(), open);
  EXPECT_EQ(value(u"select wx_qz || '[' || wx_qjrq || ']' from jxc_wxd"_s), u"未取走[]"_s);
  postingCommitHook = nullptr;
  posting::handOverRepair(no, {u"维修中"_s, u"2024-04-20 10:00:00"_s});
  const QString handedOver = books();
  postingCommitHook = [no](const QString& docNo) {
    if (docNo == no) throw std::runtime_error("disk full");
  };
  EXPECT_THROW(posting::withdrawRepair(no, {posting::Question::Confirmation}), std::runtime_error);
  postingCommitHook = nullptr;
  EXPECT_EQ(books(), handedOver);
}

// A number whose sale another workstation took back and a later sale reused is not the
// order's: the withdrawal leaves that sale alone.
TEST_F(RepairHandOverTest, AWithdrawalTakesBackOnlyTheSaleTheOrderMade) {
  const QString no = openOrder(u"2024-04-18"_s, 100, 100);
  inRepairs([&](TF_Wxgl& form) { handOver(form, no); });
  EXPECT_EQ(value(u"select wx_bcxx from jxc_wxd"_s), QString()) << "no parts, no sale";
  execSql(u"update jxc_wxd set wx_bcxx = 'XS24042010009'"_s);
  execSql(
      u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, u_sn, ls_xsrq, ls_yfje, ls_sfje, ls_status, ls_checker, "
      "ls_chkrq, gl_djh2) values ('XS24042010009', '100002', '100002', '100001', '2024-04-20', 5, 5, 1, 'admin', "
      "'2024-04-20', '')"_s);
  inRepairs([&](TF_Wxgl& form) { withdrawThroughForm(form, no); });
  EXPECT_EQ(value(u"select wx_status from jxc_wxd"_s), u"0"_s);
  EXPECT_EQ(value(u"select ls_status from jxc_lsxsd where gl_djh = 'XS24042010009'"_s), u"1"_s);
}

TEST_F(RepairHandOverTest, TheListsFollowTheStateThePeriodAndTheKey) {
  const QString april = openOrder(u"2024-04-02"_s, 10, 10);
  const QString march = openOrder(u"2024-03-30"_s, 20, 20);
  const QString today = openOrder(u"2024-04-20"_s, 30, 30, {{u"P2"_s, 1, 1, 4}});
  execSql(u"update jxc_wxd set wx_spmc = '显示器', wx_tele = '555-1234' where gl_djh = :n"_s, {{u"n"_s, april}});
  inRepairs([&](TF_Wxgl& form) {
    const auto listed = [](qui::DataGrid& grid) {
      QStringList numbers;
      for (int r = 0; r < grid.model()->rowCount(); ++r)
        numbers << grid.query()->value(r, grid.query()->columnIndex(u"gl_djh"_s)).toString();
      return numbers;
    };
    EXPECT_EQ(form.period1.from->date(), QDate(2024, 4, 1));
    EXPECT_EQ(listed(*form.cxGrid1), (QStringList{today, april})) << "this month, newest first";
    EXPECT_EQ(form.cxGrid1->countText(), u"记录数：2"_s);
    EXPECT_EQ(form.cxGrid1->sumText(u"wx_hjfy"_s), u"￥44.00"_s);
    EXPECT_EQ(form.lblSpmc->text(), u"打印机"_s);
    EXPECT_EQ(form.cxGrid2->recordCount(), 1) << "the parts of the current order";
    drive.clickRow(*form.cxGrid1, 1);
    EXPECT_EQ(form.lblSpmc->text(), u"显示器"_s);
    EXPECT_EQ(form.cxGrid2->recordCount(), 0);
    // The key: number, product, contact, phone or customer, and Enter or F2 searches.
    for (const auto& [key, expected] :
         {std::pair{u"555"_s, QStringList{april}}, std::pair{u"显示"_s, QStringList{april}},
          std::pair{u"王五"_s, QStringList{today, april}}, std::pair{today.right(8), QStringList{today}}}) {
      ASSERT_TRUE(FormDriver::focusOn(*form.tKey1));
      form.tKey1->setText(key);
      drive.press(form, Qt::Key_Return);
      EXPECT_EQ(listed(*form.cxGrid1), expected) << key.toStdString();
    }
    form.tKey1->clear();
    form.period1.from->setDate(QDate(2000, 1, 1));
    drive.press(form, Qt::Key_F2);
    EXPECT_EQ(listed(*form.cxGrid1), (QStringList{today, march, april}));
    handOver(form, today);
    EXPECT_EQ(listed(*form.cxGrid1), (QStringList{march, april}));

    form.cxPage->setCurrentIndex(1);
    EXPECT_TRUE(form.btnCh->isVisible());
    EXPECT_FALSE(form.btnAdd->isVisible());
    EXPECT_EQ(listed(*form.cxGrid3), QStringList{today});
    EXPECT_EQ(form.lblDjh->text(), u"维修单编号："_s + today);
    EXPECT_EQ(form.cxGrid4->recordCount(), 1);
    form.rbMxb->click();
    EXPECT_EQ(form.cxGrid5->recordCount(), 1);
    EXPECT_EQ(form.cxGrid5->sum(u"wx_sl"_s), 4);
    form.tKey2->setText(u"显示器"_s);
    drive.press(form, Qt::Key_F2);
    EXPECT_EQ(form.cxGrid5->recordCount(), 0);
  });
}

TEST_F(RepairHandOverTest, DeletingAnOpenOrderRemovesItAndItsPartsOnly) {
  const QString kept = openOrder(u"2024-04-19"_s, 10, 10, {{u"P2"_s, 1, 1, 2}});
  const QString no = openOrder(u"2024-04-20"_s, 10, 10, {{u"P1"_s, 50, 1, 1}});
  inRepairs([&](TF_Wxgl& form) {
    drive.clickRow(*form.cxGrid1, FormDriver::rowOf(*form.cxGrid1, u"gl_djh"_s, no));
    prompts.strict()
        .answer(u"您确定要删除当前选中的单据吗！"_s, false)
        .answer(u"您确定要删除当前选中的单据吗！"_s, true);
    form.btnDele->click();
    EXPECT_EQ(form.cxGrid1->recordCount(), 2);
    form.btnDele->click();
    prompts.verifyDone();
    EXPECT_EQ(form.cxGrid1->recordCount(), 1);
  });
  EXPECT_EQ(printedRows(u"%s"_s, u"select gl_djh from jxc_wxd order by id"_s), kept);
  EXPECT_EQ(printedRows(u"%s"_s, u"select g_sn from jxc_wxsp order by id"_s), u"P2"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_log"_s), u"0"_s);
}

// An order viewed prints through wxd.fr3 with its parts and its fees in capitals; the
// handed-over list prints through its layout with the period.
TEST_F(RepairHandOverTest, AnOrderAndTheHandedOverListsPrintThroughTheirLayouts) {
  QDir().mkpath(programDir() + u"/report"_s);
  for (const char* file : {"wxd.fr3", "wxjl.fr3", "wxpjmx.fr3"})
    QFile::copy(QCoreApplication::applicationDirPath() + u"/report/"_s + QString::fromLatin1(file),
                programDir() + u"/report/"_s + QString::fromLatin1(file));
  const QString no = openOrder(u"2024-04-18"_s, 100, 60, {{u"P1"_s, 30, 1, 1}});
  QTemporaryDir out;
  QStringList printed, layouts;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    layouts << QFileInfo(report.fileName()).fileName();
    report.exportPdf(out.filePath(u"repair.pdf"_s));
    printed << pdfText(out.filePath(u"repair.pdf"_s));
    return 0;
  });
  inRepairs([&](TF_Wxgl& form) {
    drive.doubleClickRow(*form.cxGrid1, 0);
    handOver(form, no);
    form.cxPage->setCurrentIndex(1);
    form.btn_Prin->click();
    form.rbMxb->click();
    form.btn_Prin->click();
  });
  qreport::setPreviewHook({});
  EXPECT_EQ(layouts, (QStringList{u"wxd.fr3"_s, u"wxjl.fr3"_s, u"wxpjmx.fr3"_s}));
  ASSERT_EQ(printed.size(), 3);
  for (const QString& text : {no, u"王五"_s, u"打印机"_s, u"电源板"_s, u"壹佰叁拾元整"_s, u"陆拾元整"_s})
    EXPECT_TRUE(printed[0].contains(text)) << text.toStdString();
  for (const QString& text : {u"故障维修记录"_s, u"2024-04-01"_s, no})
    EXPECT_TRUE(printed[1].contains(text)) << text.toStdString();
  for (const QString& text : {u"故障维修配件明细表"_s, u"电源板"_s}) EXPECT_TRUE(printed[2].contains(text));
}

}  // namespace
