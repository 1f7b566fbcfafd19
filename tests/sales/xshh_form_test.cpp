// The exchange of goods driven as an operator drives it: the customer chosen, each goods
// through the picker and its two-sided line dialog, F5 and the question answered; every row
// its audit writes (the sale copy with the taken-back side negative, ledger, stock, goods,
// cash and receivable) and its un-audit from the query tab; two operators' exchanges under one
// number; the stock check of what is issued less what comes back; the refusal of an exchange
// that would post without a goods, warehouse or customer; the audit and un-audit each one
// transaction; pending line edits.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/posting/postingerror.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/entrystate.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "documents/staging.h"
#include "platform/db/dberror.h"
#include "platform/report/report.h"
#include "platform/ui/datagrid.h"
#include "queries/partypicker.h"
#include "sales/salerules.h"
#include "sales/salespickers.h"
#include "sales/xsdjcx.h"
#include "sales/xshh.h"
#include "sales/xshhsele.h"
#include "tests/sales/saleshop.h"
#include "tests/support/injectedfailure.h"
#include "tests/support/pdftext.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

struct Line {
  const char* goods;
  const char* issued;
  const char* price;
  const char* takenBack;
  const char* takenBackPrice;
};

class XshhFormTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"H"_s, u"690008"_s, 10);
    receive(u"H"_s, 10, 5);
    csXgdj = u"True"_s;  // the line dialog's prices may be changed
  }
  void TearDown() override {
    csXgdj.clear();
    SaleShopTest::TearDown();
  }

  static void typeInto(QDoubleSpinBox* box, const QString& text) {
    ASSERT_TRUE(FormDriver::focusOn(*box)) << box->objectName().toStdString();
    FormDriver::press(*box, Qt::Key_A, Qt::ControlModifier);
    FormDriver::type(*box, text);
  }
  void chooseCustomer(TF_Xshh& form) {
    ASSERT_TRUE(drive.focusOn(*form.partyBox));
    form.partyBox->selectAll();
    drive.type(form, u"CKH"_s);
    ASSERT_TRUE(form.partyPanel->isVisible());
    drive.press(form, Qt::Key_F5);
  }
  // The dialog's two sides typed and confirmed.
  void enterSides(TF_Xshh_Sele& d, const Line& l) {
    typeInto(d.tsl, QString::fromLatin1(l.issued));
    typeInto(d.tgsj, QString::fromLatin1(l.price));
    typeInto(d.tsl2, QString::fromLatin1(l.takenBack));
    typeInto(d.tgsj2, QString::fromLatin1(l.takenBackPrice));
    drive.press(d, Qt::Key_F5);
  }
  // "商品添加(F2)": the goods double-clicked in the picker, its line entered, F5 in the picker.
  void addLine(TF_Xshh& form, const Line& l) {
    runner.expect<TF_Xshh_Add>([&](TF_Xshh_Add& picker) {
      drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, QString::fromLatin1(l.goods)));
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    runner.expect<TF_Xshh_Sele>([&](TF_Xshh_Sele& d) { enterSides(d, l); });
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
  }
  // A pending exchange of admin's, one line of H, as the form saves it.
  static void writePending(const QString& no, double issued, double takenBack, const QString& op = u"admin"_s) {
    const double total = issued * 10 - takenBack * 12;
    execSql(
        u"insert into jxc_xshhsp (gl_djh, g_sn, ls_dj, ls_sl, ls_dj2, ls_sl2, ls_zje, ls_cbj, ls_zcb, ls_dzl, "
        "ls_bz, a_name) values (:n, 'H', 10, :s1, 12, :s2, :t, 5, :cost, 1, '', :op)"_s,
        {{u"n"_s, no},
         {u"s1"_s, issued},
         {u"s2"_s, takenBack},
         {u"t"_s, total},
         {u"cost"_s, 5 * (issued - takenBack)},
         {u"op"_s, op}});
    execSql(
        u"insert into jxc_xshhd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, gl_djh2, "
        "ls_yhje, ls_status, ls_checker, ls_chkrq, ls_jsfs, ls_kmmc, ls_dhbz) values (:n, :kh, '100001', "
        ":d, :t, 0, '100001', '', :op, '', 0, 0, '', '', 1, '现金', 0)"_s,
        {{u"n"_s, no}, {u"kh"_s, kCustomerC}, {u"d"_s, kToday}, {u"t"_s, total}, {u"op"_s, op}});
  }
  // The rows read, cells apart by a space, rows by "|".
  static QString rowsOf(const QString& sql, const QVariantMap& params = {}) {
    return tableText(sql, params, u" "_s, u"|"_s);
  }
  static QString stockOf(const QString& goods) {
    return rowsOf(u"select kc_sl, kc_zsl, kc_xssl from jxc_kcsp where g_sn = :g and ck_sn = '100001'"_s,
                  {{u"g"_s, goods}});
  }
};

// The exchange of goods H (warehouse cost 5): 2 issued at 10 and 1 taken back at 12. Saved
// with csShdj on, it is audited at once into a sale of two lines, the taken-back one negative;
// the ledger's profits are 10 and −7, the stock falls by 1 and the sales count rises by 2, the
// customer owes 8. Un-audited from the query tab, every row of it goes again.
TEST_F(XshhFormTest, TheExchangeOfGoodsHIsPostedAsASaleWithItsTakenBackSideNegative) {
  QString no;
  drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
    EXPECT_EQ(form.windowTitle(), u"商品换货"_s);
    EXPECT_EQ(form.cxPageControl->tabText(2), u"商品销售查询"_s);
    chooseCustomer(form);
    addLine(form, {"H", "2", "10", "1", "12"});
    ASSERT_EQ(form.cxGrid->model()->rowCount(), 1);
    EXPECT_DOUBLE_EQ(form.tyfje->value(), 8);
    EXPECT_FALSE(form.comCk->isEnabled()) << "the warehouse stays while there are lines";
    no = form.numberLabel->text();
    EXPECT_TRUE(no.startsWith(u"XH250304"_s));
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(form.cxGrid->model()->rowCount(), 0) << "a new exchange starts";
    EXPECT_TRUE(form.comCk->isEnabled());
    drive.press(form, Qt::Key_Escape);
  });
  const QVariantMap n{{u"n"_s, no}};
  EXPECT_EQ(rowsOf(u"select ls_status, ls_checker, ls_yfje, ls_sfje, ls_jsfs from jxc_xshhd where gl_djh = :n"_s, n),
            u"1 admin 8 0 1"_s);
  EXPECT_EQ(rowsOf(u"select ls_status, ls_yfje, ls_sfje from jxc_lsxsd where gl_djh = :n"_s, n), u"1 8 0"_s)
      << "the exchange shows as a sale of its number";
  EXPECT_EQ(
      rowsOf(u"select ls_dj, ls_sl, ls_zje, ls_cksl, ls_cbj, ls_zcb from jxc_lsxssp where gl_djh = :n order by id"_s,
             n),
      u"10 2 20 2 5 10|12 -1 -12 -1 5 -5"_s);
  EXPECT_EQ(
      rowsOf(
          u"select gl_flag, gl_dj, gl_sl, gl_zje, gl_lr, ghs_name from jxc_goodslist where gl_djh = :n order by id"_s,
          n),
      u"xs 10 2 20 10 C|xs 12 -1 -12 -7 C"_s);
  EXPECT_EQ(stockOf(u"H"_s), u"9 9 1"_s);
  EXPECT_EQ(rowsOf(u"select g_kc, g_xspl from jxc_goods where g_sn = 'H'"_s), u"9 2"_s);
  EXPECT_EQ(rowsOf(u"select k_djlx, k_djtxt, k_yfje, k_sfje, k_yhje from jxc_ysyfk where gl_djh = :n"_s, n),
            u"XS 商品换货单 8 0 0"_s);
  EXPECT_EQ(rowsOf(u"select xj_dlx, xj_je from jxc_xjyh where gl_djh = :n"_s, n), u"商品换货 0"_s);
  EXPECT_DOUBLE_EQ(currentBalance(kCustomerC, u"kh"_s).toDouble(), 8);
  EXPECT_EQ(rowsOf(u"select log_note from jxc_log order by id desc limit 1"_s),
            u"审核换货单"_s + no + u"，共2种商品"_s);

  // The sales query lists the exchange among the sales and takes it back.
  drive.command<TF_Xsdjcx>(u"xsdjcx"_s, [&](TF_Xsdjcx& query) {
    docs::QueryTab& tab = *query.tab;
    const int row = drive.rowOf(*tab.cxGrid2, u"gl_djh"_s, no);
    ASSERT_GE(row, 0);
    drive.clickRow(*tab.cxGrid2, row);
    prompts.answer(u"您的操作将取消当前选中的已审核单据："_s + no, true);
    tab.btn_UnChk->click();
    prompts.verifyDone();
    EXPECT_EQ(drive.rowOf(*tab.cxGrid2, u"gl_djh"_s, no), -1);
    drive.press(query, Qt::Key_Escape);
  });
  drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    EXPECT_EQ(form.cxTab2->cxGrid21->model()->rowCount(), 1) << "pending again";
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(rowsOf(u"select ls_status from jxc_xshhd where gl_djh = :n"_s, n), u"0"_s);
  for (const char* table : {"jxc_lsxsd", "jxc_lsxssp", "jxc_goodslist", "jxc_ysyfk", "jxc_xjyh"})
    EXPECT_EQ(rowsOf(u"select count(*) from %1 where gl_djh = :n"_s.arg(QLatin1String(table)), n), u"0"_s) << table;
  EXPECT_EQ(stockOf(u"H"_s), u"10 10 0"_s);
  EXPECT_EQ(rowsOf(u"select g_kc, g_xspl from jxc_goods where g_sn = 'H'"_s), u"10 0"_s);
  EXPECT_DOUBLE_EQ(currentBalance(kCustomerC, u"kh"_s).toDouble(), 0);
}

// With new documents set to start on the previous document's date, an exchange still starts on
// today's: after one dated two days back is saved, and when the form opens again.
TEST_F(XshhFormTest, ANewExchangeStartsTodayWhateverThePreviousDocumentsDate) {
  csDjrq = u"1"_s;
  drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
    chooseCustomer(form);
    form.dateCg->setDate(QDate(2025, 3, 2));
    addLine(form, {"H", "2", "10", "1", "12"});
    prompts.answer(u"单据保存后将直接审核"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    EXPECT_EQ(form.dateCg->date(), QDate(2025, 3, 4)) << "the next exchange";
    EXPECT_TRUE(form.numberLabel->text().startsWith(u"XH250304"_s));
    form.dateCg->setDate(QDate(2025, 3, 2));
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(rowsOf(u"select ls_xsrq from jxc_xshhd"_s), u"2025-03-02"_s);
  drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
    EXPECT_EQ(form.dateCg->date(), QDate(2025, 3, 4)) << "opened again";
    drive.press(form, Qt::Key_Escape);
  });
}

// C bought two H at 10.00 less a fifth, on account. What he brings back is proposed at the 8.00
// he paid, what goes out at the price of today; the refund of the exchange goes against the
// 16.00 he owes while the paid amount follows the due.
TEST_F(XshhFormTest, WhatComesBackIsPricedAtWhatTheCustomerPaidAndSettlesHisDebtFirst) {
  csXsje = u"0"_s;
  sales::SaleRules rules;
  docs::DocumentService service(rules);
  docs::EntryState sale(sales::saleKind());
  sale.reset(kToday);
  sale.appendLine({{u"g_sn"_s, u"H"_s},
                   {u"ls_sl"_s, 2},
                   {u"ls_dj"_s, 10},
                   {u"ls_dzl"_s, 0.8},
                   {u"ls_taxdj"_s, 10},
                   {u"ls_je"_s, 16},
                   {u"ls_zje"_s, 16},
                   {u"ls_cksl"_s, 2},
                   {u"ls_cbj"_s, 5},
                   {u"ls_zcb"_s, 10}});
  docs::SaveRequest r;
  r.date = kToday;
  r.partySn = kCustomerC;
  r.partyText = u"C"_s;
  r.warehouseSn = u"100001"_s;
  r.handlerSn = u"100001"_s;
  r.columns = {{u"ls_yfje"_s, 16}, {u"ls_sfje"_s, 0}, {u"ls_jsfs"_s, 1}, {u"ls_kmmc"_s, u"现金"_s}};
  r.values = {{sales::kPaid, 0}, {sales::kDue, 16}, {sales::kSettleMode, 1}};
  service.save(sale, r);
  ASSERT_DOUBLE_EQ(currentBalance(kCustomerC, u"kh"_s).toDouble(), 16);

  drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
    chooseCustomer(form);
    runner.expect<TF_Xshh_Add>([&](TF_Xshh_Add& picker) {
      drive.doubleClickRow(*picker.cxGrid1, drive.rowOf(*picker.cxGrid1, u"g_sn"_s, u"H"_s));
      QTest::keyClick(&picker, Qt::Key_F5);
    });
    runner.expect<TF_Xshh_Sele>([&](TF_Xshh_Sele& d) {
      EXPECT_DOUBLE_EQ(d.tgsj->value(), 10);
      EXPECT_DOUBLE_EQ(d.tgsj2->value(), 8);
      typeInto(d.tsl, u"0"_s);
      drive.press(d, Qt::Key_F5);
    });
    drive.press(form, Qt::Key_F2);
    runner.verifyDone();
    EXPECT_DOUBLE_EQ(form.tyfje->value(), -8);
    EXPECT_DOUBLE_EQ(form.tsfje->value(), 0);
    prompts.answer(u"当前单据还未保存，是否保存？"_s, false);
    drive.press(form, Qt::Key_Escape);
    prompts.verifyDone();
  });
}

// Operator B's unsaved lines hold the number the form proposes: operator A's lines go under a
// free one. A pending header of B's saved under A's number meanwhile takes a number of its own
// with B's line when A's exchange is audited, and A's sale holds A's line alone.
TEST_F(XshhFormTest, TwoOperatorsExchangesUnderOneNumberStayApart) {
  csShdj = u"0"_s;
  execSql(
      u"insert into jxc_xshhsp (gl_djh, g_sn, ls_dj, ls_sl, ls_dj2, ls_sl2, ls_zje, ls_dzl, a_name) "
      "values ('XH2503041000' || '1', 'H', 10, 4, 0, 0, 40, 1, 'B')"_s);
  QString no;
  drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
    EXPECT_EQ(form.numberLabel->text(), u"XH25030410001"_s);
    chooseCustomer(form);
    addLine(form, {"H", "2", "10", "1", "12"});
    no = form.numberLabel->text();
    EXPECT_EQ(no, u"XH25030410002"_s) << "the number B's lines hold is left";
    prompts.answer(u"“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();

    writePending(no, 1, 0, u"B"_s);
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    ASSERT_EQ(form.cxTab2->cxGrid21->model()->rowCount(), 2);
    prompts.answer(u"您的操作将审核当前列表中所有未审核的单据"_s, true);
    form.cxTab2->btn_Check->click();
    prompts.verifyDone();
    EXPECT_EQ(form.cxTab2->cxGrid21->model()->rowCount(), 1) << "B's exchange stays pending";
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(rowsOf(u"select a_name, ls_status, gl_djh from jxc_xshhd order by id"_s),
            u"admin 1 XH25030410002|B 0 XH25030410003"_s);
  EXPECT_EQ(rowsOf(u"select a_name, gl_djh, ls_sl from jxc_xshhsp order by id"_s),
            u"B XH25030410001 4|admin XH25030410002 2|B XH25030410003 1"_s);
  EXPECT_EQ(rowsOf(u"select ls_sl from jxc_lsxssp where gl_djh = :n order by id"_s, {{u"n"_s, no}}), u"2|-1"_s);
  EXPECT_EQ(stockOf(u"H"_s), u"9 9 1"_s);
}

// What an exchange takes out is what it issues less what it takes back, per goods. With one K
// in stock, issuing 3 and taking back 2 asks nothing at the save; taking back 1 asks about
// the shortage of K (negative stock allowed). With negative stock forbidden the pending
// exchange is refused at its audit and nothing is posted.
TEST_F(XshhFormTest, TheStockCheckWeighsWhatIsIssuedLessWhatComesBack) {
  csShdj = u"0"_s;
  csKc = u"1"_s;
  addGoods(u"K"_s, u"690009"_s, 10);
  receive(u"K"_s, 1, 5);
  const QString shortage = u"该单据中至少一种商品库存不足，\r\n\r\n“K”："_s;
  drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
    for (const auto& [takenBack, asked] : {std::pair{"2", false}, {"1", true}}) {
      SCOPED_TRACE(takenBack);
      chooseCustomer(form);
      prompts.answer(u"销售后将产生负库存，继续销售吗?"_s, true);  // the line issues more than the stock
      addLine(form, {"K", "3", "10", takenBack, "10"});
      if (asked)
        prompts.answer(shortage + u"销售将会出现负库存，是否继续？"_s, false);
      else
        prompts.answer(u"“未审核”状态"_s, true);
      drive.press(form, Qt::Key_F5);
      prompts.verifyDone();
      // A No to the shortage question leaves the exchange on screen.
      EXPECT_EQ(form.cxGrid->model()->rowCount(), asked ? 1 : 0);
    }
    prompts.answer(u"当前单据还未保存，是否保存？"_s, false);
    drive.press(form, Qt::Key_Escape);
  });
  ASSERT_EQ(rowsOf(u"select count(*) from jxc_xshhd"_s), u"1"_s);

  csKc = u"0"_s;
  drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
    execSql(u"update jxc_xshhsp set ls_sl2 = 1"_s);
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    drive.clickRow(*form.cxTab2->cxGrid21, 0);
    prompts.answer(u"您确定要审核当前选中的单据吗！"_s, true).expectMessage(shortage + u"不能销售！"_s);
    form.cxTab2->menuAction(docs::PendingCommand::Audit)->trigger();
    prompts.verifyDone();
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(rowsOf(u"select ls_status from jxc_xshhd"_s), u"0"_s);
  EXPECT_EQ(rowsOf(u"select count(*) from jxc_goodslist where gl_djh like 'XH%'"_s), u"0"_s);
}

// An exchange whose goods, warehouse or customer has gone would post without that line's or
// the whole document's ledger rows: its audit is refused with a message and writes nothing.
struct MissingCase {
  const char* name;
  const char* removal;
  const char* refusal;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class XshhMissingTest : public XshhFormTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(XshhMissingTest, AnAuditThatWouldSkipALineIsRefused) {
  const QString no = u"XH25030410001"_s;
  writePending(no, 0, 1);
  execSql(QString::fromLatin1(GetParam().removal));
  drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    ASSERT_EQ(form.cxTab2->cxGrid21->model()->rowCount(), 1);
    drive.clickRow(*form.cxTab2->cxGrid21, 0);
    prompts.answer(u"您确定要审核当前选中的单据吗！"_s, true)
        .expectMessage(u"单据"_s + no + QString::fromUtf8(GetParam().refusal));
    form.cxTab2->menuAction(docs::PendingCommand::Audit)->trigger();
    prompts.verifyDone();
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(rowsOf(u"select ls_status from jxc_xshhd"_s), u"0"_s);
  for (const char* table : {"jxc_lsxsd", "jxc_lsxssp", "jxc_goodslist", "jxc_ysyfk", "jxc_xjyh"})
    EXPECT_EQ(rowsOf(u"select count(*) from %1 where gl_djh = :n"_s.arg(QLatin1String(table)), {{u"n"_s, no}}), u"0"_s)
        << table;
}

INSTANTIATE_TEST_SUITE_P(
    Parties, XshhMissingTest,
    testing::Values(MissingCase{"goods", "delete from jxc_goods where g_sn = 'H'", "中的商品H不存在，不能审核！"},
                    MissingCase{"warehouse", "delete from jxc_ckxx where ck_sn = '100001'", "的仓库不存在，不能审核！"},
                    MissingCase{"customer", "delete from jxc_khxx where kh_sn = '100002'", "的客户不存在，不能审核！"}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// The audit and the un-audit are one transaction each: a failure at the last step of either
// leaves the exchange, its sale copy, the ledger, the stock, the cash journal and the
// receivable as they were.
TEST_F(XshhFormTest, AFailureBeforeTheCommitOfTheAuditOrTheUnauditLeavesTheBooksAsTheyWere) {
  const QString no = u"XH25030410001"_s;
  writePending(no, 2, 1);
  const QVariantMap n{{u"n"_s, no}};
  const auto books = [&] {
    QStringList rows{rowsOf(u"select ls_status from jxc_xshhd where gl_djh = :n"_s, n), stockOf(u"H"_s),
                     rowsOf(u"select g_kc, g_xspl from jxc_goods where g_sn = 'H'"_s)};
    for (const char* table : {"jxc_lsxsd", "jxc_lsxssp", "jxc_goodslist", "jxc_ysyfk", "jxc_xjyh"})
      rows << rowsOf(u"select count(*) from %1 where gl_djh = :n"_s.arg(QLatin1String(table)), n);
    return rows.join(u'|');
  };
  sales::ExchangeRules rules;
  docs::DocumentService service{rules};
  const QString pending = books();
  postingCommitHook = [no](const QString& docNo) {
    if (docNo == no) throw std::runtime_error("disk full");
  };
  EXPECT_THROW(service.audit(no), std::runtime_error);
  postingCommitHook = nullptr;
  EXPECT_EQ(books(), pending);

  ASSERT_TRUE(service.audit(no));
  const QString audited = books();
  ASSERT_NE(audited, pending);
  failWrites(u"copy_locked"_s, u"delete"_s, u"jxc_lsxsd"_s, u"disk full"_s);
  EXPECT_THROW(unCheckExchange(no, {posting::Question::Confirmation}), qdb::DbError);
  stopFailing(u"copy_locked"_s, u"jxc_lsxsd"_s);
  EXPECT_EQ(books(), audited);
}

// The line dialog refuses no quantity, a negative quantity or price, and an issue beyond the
// stock (whatever comes back) while negative stock is forbidden; a line it takes stores the net
// amount and the net cost at the warehouse cost 5, the taken-back side in ts_taxdj / ts_lsj.
TEST_F(XshhFormTest, TheLineDialogChecksBothSidesAndStoresTheNetAmount) {
  struct Case {
    Line line;
    const char* refusal;  // empty: taken
    const char* staged;
  };
  const Case cases[] = {
      {{"H", "0", "10", "0", "10"}, "数量不能为0，重新输入！", ""},
      {{"H", "-1", "10", "2", "10"}, "数量不能小于0，重新输入！", ""},
      {{"H", "1", "10", "1", "-3"}, "价格不能小于0，重新输入！", ""},
      {{"H", "11", "10", "11", "10"}, "库存数量小于销售数量，不能出库！", ""},
      {{"H", "0", "10", "2", "15"}, "", "0 10 2 15 -30 5 -10 1"},
      {{"H", "3", "10", "3", "10"}, "", "3 10 3 10 0 5 0 1"},
  };
  docs::currentPickTarget() = {nullptr, {}, u"100001"_s, kCustomerC};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    execSql(u"delete from jxc_tempspxf"_s);
    openMode = u"spxs_add"_s;
    passDjh = u"H"_s;
    drive.form<TF_Xshh_Sele>([&](TF_Xshh_Sele& d) {
      EXPECT_EQ(d.goods.gkc->text(), u"10.00"_s);
      if (*c.refusal) prompts.expectMessage(QString::fromUtf8(c.refusal));
      enterSides(d, c.line);
      prompts.verifyDone();
      EXPECT_EQ(d.isVisible(), *c.refusal != 0);
    });
    EXPECT_EQ(rowsOf(u"select ts_sl, ts_dj, ts_lsj, ts_taxdj, ts_zje, ts_cbj, ts_zcb, ts_dzl from jxc_tempspxf "
                     "where a_name = 'admin'"_s),
              QString::fromLatin1(c.staged));
  }
  docs::currentPickTarget() = {};
  openMode.clear();
  passDjh.clear();
}

// A pending exchange's line changed through "修改商品" is the operator's and its due and paid
// follow (settlement 1 with csXsje off); its last line deleted takes the header with it.
TEST_F(XshhFormTest, PendingLineEditsRecomputeTheExchangeAndTheLastLineTakesItsHeader) {
  csXsje = u"False"_s;
  writePending(u"XH25030410001"_s, 2, 1, u"B"_s);
  drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
    docs::PendingTab& pending = *form.cxTab2;
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    drive.clickRow(*pending.cxGrid21, 0);
    ASSERT_EQ(pending.cxGrid22->model()->rowCount(), 1);
    drive.clickRow(*pending.cxGrid22, 0);
    runner.expect<TF_Xshh_Sele>([&](TF_Xshh_Sele& d) {
      EXPECT_DOUBLE_EQ(d.tsl->value(), 2);
      EXPECT_DOUBLE_EQ(d.tsl2->value(), 1);
      EXPECT_DOUBLE_EQ(d.tgsj2->value(), 12);
      enterSides(d, {"H", "3", "10", "1", "12"});
    });
    pending.btnTab2Modi->click();
    runner.verifyDone();
    EXPECT_EQ(rowsOf(u"select ls_yfje, ls_sfje from jxc_xshhd"_s), u"18 18"_s);
    EXPECT_EQ(rowsOf(u"select a_name, ls_sl, ls_zje, ls_zcb from jxc_xshhsp"_s), u"admin 3 18 10"_s);
    drive.clickRow(*pending.cxGrid22, 0);
    prompts.answer(u"您确定要删除当前选中的商品吗！"_s, true);
    pending.btnDele->click();
    prompts.verifyDone();
    EXPECT_EQ(pending.cxGrid21->model()->rowCount(), 0);
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(count(u"jxc_xshhd"_s), 0);
  EXPECT_EQ(count(u"jxc_xshhsp"_s), 0);
}

// The query tab's summary adds up each goods' two sides, its detail lists every line; a
// customer chosen in its panel narrows them; un-audit is refused outside the document list,
// and "全部取消" takes back what is listed.
TEST_F(XshhFormTest, TheQueryTabListsAuditedExchangesByDocumentGoodsAndLine) {
  for (const char* no : {"XH25030410001", "XH25030410002"}) writePending(QString::fromLatin1(no), 2, 1);
  execSql(u"update jxc_xshhd set ls_status = 1, ls_checker = 'admin', ls_chkrq = :d"_s, {{u"d"_s, kToday}});
  drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
    form.cxPageControl->setCurrentWidget(form.cxTab3);
    docs::QueryTab& query = *form.cxTab3;
    EXPECT_EQ(query.cxGrid2->model()->rowCount(), 2);
    const QLabel* heading = query.findChild<QLabel*>(u"lblLinesHeading"_s);
    EXPECT_EQ(heading->text(), u"单据的详细信息："_s);
    query.rHzb->click();
    EXPECT_EQ(heading->text(), u"单据详细信息："_s);
    ASSERT_EQ(query.cxGrid2->model()->rowCount(), 1);
    EXPECT_EQ(query.currentValue(u"sl"_s).toDouble(), 4);
    EXPECT_EQ(query.currentValue(u"sl2"_s).toDouble(), 2);
    EXPECT_EQ(query.currentValue(u"zje"_s).toDouble(), 16);
    EXPECT_EQ(query.cxGrid3->model()->rowCount(), 2) << "the goods' lines below";
    prompts.expectMessage(u"取消审核只能在单据表进行！"_s);
    query.btn_UnChk->click();
    prompts.verifyDone();
    query.rMxb->click();
    EXPECT_EQ(query.cxGrid2->model()->rowCount(), 2);

    ASSERT_TRUE(drive.focusOn(*form.tKhName1));
    drive.type(form, u"无此"_s);
    ASSERT_TRUE(form.RzPanel_Kh2->isVisible());
    EXPECT_EQ(form.RzPanel_Kh2->grid->model()->rowCount(), 0);
    form.tKhName1->clear();
    drive.type(form, u"CKH"_s);
    ASSERT_EQ(form.RzPanel_Kh2->grid->model()->rowCount(), 1);
    drive.press(form, Qt::Key_F5);
    EXPECT_EQ(form.tKhName1->text(), u"C"_s);
    EXPECT_EQ(query.cxGrid2->model()->rowCount(), 2);
    execSql(u"update jxc_xshhd set kh_sn = '100001' where gl_djh = 'XH25030410002'"_s);
    query.runSearch();
    EXPECT_EQ(query.cxGrid2->model()->rowCount(), 1);

    // "全部取消" takes back every exchange listed, the other customer's stays audited.
    query.rDjb->click();
    prompts.answer(u"您的操作将取消当前界面中所有已审核的单据"_s, true)
        .expectMessage(u"取消审核完成，共 1 个单据，\r\n\r\n取消审核 1 个单据"_s);
    query.btn_UnChkAll->click();
    prompts.verifyDone();
    EXPECT_EQ(query.cxGrid2->model()->rowCount(), 0);
    drive.press(form, Qt::Key_Escape);
  });
  EXPECT_EQ(rowsOf(u"select gl_djh, ls_status from jxc_xshhd order by gl_djh"_s), u"XH25030410001 0|XH25030410002 1"_s);
}

// The audited exchanges' list prints its amounts and their totals to an operator who may see
// sale prices, and neither to one who may not: the totals of a withheld column stay out too.
TEST_F(XshhFormTest, TheAuditedListPrintsNoAmountNorTotalThatTheOperatorMayNotSee) {
  writePending(u"XH25030410001"_s, 2, 1);
  execSql(u"update jxc_xshhd set ls_status = 1, ls_checker = 'admin', ls_chkrq = :d, ls_sfje = 3"_s,
          {{u"d"_s, kToday}});
  QTemporaryDir out;
  QString printed;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    report.exportPdf(out.filePath(u"list.pdf"_s));
    printed = pdfText(out.filePath(u"list.pdf"_s));
    return 0;
  });
  for (const bool seesPrice : {true, false}) {
    SCOPED_TRACE(seesPrice);
    canSeePrice = seesPrice;
    printed.clear();
    drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
      form.cxPageControl->setCurrentWidget(form.cxTab3);
      ASSERT_EQ(form.cxTab3->cxGrid2->model()->rowCount(), 1);
      form.cxTab3->btn_Prin3->click();
      drive.press(form, Qt::Key_Escape);
    });
    ASSERT_TRUE(printed.contains(u"XH25030410001"_s)) << printed.toStdString();
    for (const QString& amount : {u"应收金额"_s, u"应付合计金额"_s, u"实付合计金额"_s, u"8.00"_s, u"3.00"_s})
      EXPECT_EQ(printed.contains(amount), seesPrice) << amount.toStdString() << "\n" << printed.toStdString();
  }
  canSeePrice = true;
  qreport::setPreviewHook({});
}

// The exchange prints through its layout, on screen ("预览单据") as saved ("查看单据" of the
// pending tab): the customer, each line's two sides, what is due and what the customer owed
// before and owes with it.
TEST_F(XshhFormTest, TheExchangePrintsBothSidesOfItsLinesThroughItsLayout) {
  csShdj = u"0"_s;
  QDir().mkpath(programDir() + u"/report"_s);
  QFile::copy(QCoreApplication::applicationDirPath() + u"/report/xshh.fr3"_s, programDir() + u"/report/xshh.fr3"_s);
  QTemporaryDir out;
  QStringList printed;
  qreport::setPreviewHook([&](const qreport::Report& report) {
    EXPECT_EQ(QFileInfo(report.fileName()).fileName(), u"xshh.fr3"_s);
    const QString pdf = out.filePath(u"exchange%1.pdf"_s.arg(printed.size()));
    report.exportPdf(pdf);
    printed << pdfText(pdf);
    keepPdf(pdf, u"exchange%1"_s.arg(printed.size()));
    return 0;
  });
  drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
    chooseCustomer(form);
    addLine(form, {"H", "2", "10", "1", "12"});
    form.btnPrin_X->trigger();
    prompts.answer(u"“未审核”状态"_s, true);
    drive.press(form, Qt::Key_F5);
    prompts.verifyDone();
    form.cxPageControl->setCurrentWidget(form.cxTab2);
    drive.clickRow(*form.cxTab2->cxGrid21, 0);
    form.cxTab2->btn_Chakan2->click();
    drive.press(form, Qt::Key_Escape);
  });
  qreport::setPreviewHook({});
  ASSERT_EQ(printed.size(), 2);
  for (const QString& text : printed) {
    for (const QString& shown : {u"商品换货单"_s, u"陈先生"_s, u"商品H"_s, u"W1"_s, u"12.00"_s, u"8.00"_s, u"捌元整"_s})
      EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
  }
}

// C takes 0.5 of H at 2.01 by one exchange and brings the 0.5 back by the next: 1.005 each
// way, a half at the cents that a double holds a hair below. The goods brought back round to
// exactly the negative of the goods taken, so C owes nothing afterwards; the line and the due
// show the digits the rows store, whether totals are rounded to cents (the line then holds
// -1.01) or kept as they are (-1.005, shown and owed as -1.01).
TEST_F(XshhFormTest, GoodsBroughtBackCancelTheirExchangeToTheCent) {
  struct Case {
    const char* roundTotals;  // csZjews, to 2 decimals
    const char* storedLines;
  };
  for (const Case& c : {Case{"1", "1.01|-1.01"}, Case{"0", "1.005|-1.005"}}) {
    SCOPED_TRACE(c.roundTotals);
    csZjews = QString::fromLatin1(c.roundTotals);
    csJews = u"2"_s;
    QStringList numbers;
    for (const Line& l : {Line{"H", "0.5", "2.01", "0", "0"}, Line{"H", "0", "0", "0.5", "2.01"}}) {
      const bool back = qstrcmp(l.issued, "0") == 0;
      drive.command<TF_Xshh>(u"xshh"_s, [&](TF_Xshh& form) {
        chooseCustomer(form);
        addLine(form, l);
        const qui::DataGrid& lines = *form.cxGrid;
        ASSERT_EQ(lines.model()->rowCount(), 1);
        EXPECT_EQ(lines.model()->index(0, lines.columnOf(u"ls_zje"_s)).data().toString(),
                  back ? u"-￥1.01"_s : u"￥1.01"_s);
        EXPECT_DOUBLE_EQ(form.tyfje->value(), back ? -1.01 : 1.01);
        numbers << form.numberLabel->text();
        prompts.answer(u"单据保存后将直接审核"_s, true);
        drive.press(form, Qt::Key_F5);
        prompts.verifyDone();
        drive.press(form, Qt::Key_Escape);
      });
    }
    const QVariantMap n{{u"a"_s, numbers.value(0)}, {u"b"_s, numbers.value(1)}};
    EXPECT_EQ(rowsOf(u"select ls_zje from jxc_xshhsp where gl_djh in (:a, :b) order by id"_s, n),
              QString::fromLatin1(c.storedLines));
    EXPECT_EQ(rowsOf(u"select ls_yfje from jxc_xshhd where gl_djh in (:a, :b) order by id"_s, n), u"1.01|-1.01"_s);
    EXPECT_EQ(rowsOf(u"select k_yfje from jxc_ysyfk where gl_djh in (:a, :b) order by id"_s, n), u"1.01|-1.01"_s);
    EXPECT_EQ(currentBalance(kCustomerC, u"kh"_s), u"0"_s);
  }
}

}  // namespace
