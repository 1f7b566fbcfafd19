// A sale the till made, met in the back office: un-audited from the sales query and audited
// again from the pending sales, and returned whole after the till took part of it back. The
// cash journal, the customer's account, the member's card and the stock agree with the
// documents at the end of each sequence.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/common.h"
#include "core/globals.h"
#include "core/posting/balances.h"
#include "core/posting/membersettlement.h"
#include "core/posting/postsale.h"
#include "core/sysparams.h"
#include "documents/pendingtab.h"
#include "documents/querytab.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "sales/saleslinedialogs.h"
#include "sales/spxs.h"
#include "sales/spxscheck.h"
#include "sales/xsdjcx.h"
#include "sales/xsth.h"
#include "sales/xsthcheck.h"
#include "tests/sales/saleshop.h"
#include "tests/support/memberagreement.h"
#include "tests/support/stockagreement.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

// G (sale price 100, cost 60) and H (50, cost 30), 10 of each in W1; 张三 (card 8001) with 80 on
// his card from a top-up.
class TillSaleInTheBackOfficeTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 100);
    addGoods(u"H"_s, u"690002"_s, 50);
    receive(u"G"_s, 10, 60);
    receive(u"H"_s, 10, 30);
    execSql(
        u"insert into jxc_hyxx (hy_sn, hy_bh, hy_name, hl_sn, hy_jf, hy_zjf, hy_zhje, hy_zje, hy_cs, hy_status) "
        "values (:m, '8001', '张三', '100001', 0, 0, 80, 0, 0, 1)"_s,
        {{u"m"_s, kMember}});
    execSql(
        u"insert into jxc_hyxf (gl_djh, hy_sn, xf_rq, xf_je, xf_yhje, xf_xj, a_name, xf_zt) values ('XF25030110001', "
        ":m, '2025-03-01 09:00:00', 80, 0, 80, 'admin', '储值卡续费')"_s,
        {{u"m"_s, kMember}});
  }

  struct TicketLine {
    QString goods;
    double qty, price, cost;
  };

  // The sale as the till's payment writes it in its one transaction: the completed lines and
  // their copy, the till's header with the tenders, the member's settlement (what his card paid
  // and his consumption), the audited sale of the till's customer paid in full, its posting
  // with the card's part left out of cash, the till's ledger mark.
  static QString sellAtTheTill(const QList<TicketLine>& lines, double fromCard) {
    const QString no = u"XS25030410001"_s;
    double total = 0;
    qdb::Transaction t(F_DataModule->ADOConn);
    for (const TicketLine& l : lines) {
      execSql(
          u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_sl, ls_dzl, ls_zhje, ls_je, ls_zje, ls_tax, ls_taxdj, "
          "ls_taxje, ls_lsj, ls_cbj, ls_zcb, ls_cbj2, ls_cksl, a_name, t_zp) values (:n, :g, :p, :q, 1, :p, :t, :t, 0, "
          ":p, 0, :p, :c, :zcb, :c, :q, 'admin', '')"_s,
          {{u"n"_s, no},
           {u"g"_s, l.goods},
           {u"p"_s, l.price},
           {u"q"_s, l.qty},
           {u"t"_s, l.qty * l.price},
           {u"c"_s, l.cost},
           {u"zcb"_s, l.qty * l.cost}});
      total += l.qty * l.price;
    }
    execSql(
        u"insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_sl, pos_zje, pos_dzl, pos_zhje, a_name, pos_cbj, "
        "pos_zcb, pos_lsj, t_zp) select gl_djh, g_sn, ls_dj, ls_sl, ls_zje, ls_dzl, ls_zhje, a_name, ls_cbj, ls_zcb, "
        "ls_lsj, '' from jxc_lsxssp where gl_djh = :n order by id"_s,
        {{u"n"_s, no}});
    execSql(
        u"insert into jxc_posxsd (gl_djh, hy_sn, pos_xsrq, kh_sn, ck_sn, pos_yfje, pos_sfje, pos_mlje, a_name, u_sn, "
        "pos_note, pos_zffs, pos_xj, pos_czk, pos_yhk, pos_djq, pos_yhje, pos_yhzkje, pos_wxje, pos_zfbje, pos_rjid, "
        "pos_bcjf, pos_jfye, pos_zlje, pos_zjf) values (:n, :m, '2025-03-04 09:20:00', :kh, '100001', :t, :t, 0, "
        "'admin', '100001', ' ', 5, :xj, :czk, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0)"_s,
        {{u"n"_s, no},
         {u"m"_s, kMember},
         {u"kh"_s, defaultCustomerSn()},
         {u"t"_s, total},
         {u"xj"_s, total - fromCard},
         {u"czk"_s, fromCard}});
    posting::bookMemberSettlement(no, kMember,
                                  {.spent = fromCard,
                                   .consumption = total,
                                   .purchases = 1,
                                   .levelBefore = u"100001"_s,
                                   .levelAfter = u"100001"_s});
    execSql(u"update jxc_posxsd set pos_czk = :czk where gl_djh = :n"_s, {{u"czk"_s, fromCard}, {u"n"_s, no}});
    execSql(
        u"insert into jxc_lsxsd (gl_djh, kh_sn, ck_sn, ls_xsrq, ls_yfje, ls_sfje, u_sn, ls_note, a_name, ls_yhje, "
        "ls_th, ls_qk, hy_sn, ls_jsfs, ls_kmmc, ls_status, ls_checker, ls_chkrq, ls_dhbz, ls_hkje, ls_fpno, ls_fpje, "
        "ls_yf, ls_bzf) values (:n, :kh, '100001', :today, :t, :t, '100001', ' ', 'admin', 0, 0, 0, :m, 0, '现金', 1, "
        "'admin', :today, 1, 0, '', 0, 0, 0)"_s,
        {{u"n"_s, no}, {u"kh"_s, defaultCustomerSn()}, {u"today"_s, kToday}, {u"t"_s, total}, {u"m"_s, kMember}});
    postTillSale(no, fromCard);
    execSql(u"update jxc_goodslist set gl_fdmc = '99' where gl_djh = :n"_s, {{u"n"_s, no}});
    t.commit();
    return no;
  }

  // The till's return of some of the sale's goods, refunded in cash, as the till's refund writes
  // it: its lines naming the sale's lines (id2), the till's document with negative amounts, the
  // audited customer return, its posting and the till's mark.
  static void returnAtTheTill(const QString& saleNo, const QString& goods, double qty) {
    const QString no = u"XT25030410001"_s;
    const QVariantMap p{{u"n"_s, no}, {u"s"_s, saleNo}, {u"g"_s, goods}, {u"q"_s, qty}};
    qdb::Transaction t(F_DataModule->ADOConn);
    execSql(
        u"insert into jxc_xsthsp (gl_djh, g_sn, th_dj, th_sl, th_zje, th_dzl, th_zhje, a_name, th_je, th_tax, "
        "th_taxdj, th_taxje, th_lsj, th_cbj, th_zcb, id2) select :n, g_sn, ls_dj, :q, ls_zje * :q / ls_sl, ls_dzl, "
        "ls_sl, 'admin', ls_je * :q / ls_sl, ls_tax, ls_taxdj, 0, ls_lsj, ls_cbj, ls_cbj * :q, id from jxc_lsxssp "
        "where gl_djh = :s and g_sn = :g order by id"_s,
        p);
    const double refund = number(u"select sum(th_zje) from jxc_xsthsp where gl_djh = :n"_s, p);
    execSql(
        u"insert into jxc_posxssp (gl_djh, g_sn, pos_dj, pos_sl, pos_zje, pos_dzl, pos_zhje, a_name, pos_cbj, pos_zcb, "
        "pos_lsj, t_zp) select gl_djh, g_sn, th_dj, 0 - th_sl, 0 - th_zje, th_dzl, 0 - th_zje, a_name, th_cbj, "
        "0 - th_zcb, th_lsj, '' from jxc_xsthsp where gl_djh = :n order by id"_s,
        p);
    execSql(
        u"insert into jxc_posxsd (gl_djh, hy_sn, kh_sn, ck_sn, u_sn, pos_xsrq, pos_yfje, pos_sfje, pos_mlje, pos_yhje, "
        "pos_yhzkje, a_name, pos_note, pos_zffs, pos_xj, pos_yhk, pos_djq, pos_wxje, pos_zfbje, pos_czk, pos_zlje, "
        "pos_zjf, pos_bcjf, pos_jfye) values (:n, '', :kh, '100001', '100001', '2025-03-04 11:00:00', :r, :r, 0, 0, "
        "0, 'admin', '', 1, :r, 0, 0, 0, 0, 0, 0, 0, 0, 0)"_s,
        {{u"n"_s, no}, {u"kh"_s, defaultCustomerSn()}, {u"r"_s, -refund}});
    execSql(
        u"insert into jxc_xsthd (gl_djh, hy_sn, kh_sn, ck_sn, u_sn, th_xsrq, th_yfje, th_sfje, th_fpje, th_note, "
        "a_name, th_status, th_checker, th_chkrq, th_fpno, th_jsfs, th_hkje, th_kmmc, th_qk) values (:n, '', :kh, "
        "'100001', '100001', :today, :r, :r, :r, '', 'admin', 1, 'admin', :today, '', 1, 0, '现金', 1)"_s,
        {{u"n"_s, no}, {u"kh"_s, defaultCustomerSn()}, {u"today"_s, kToday}, {u"r"_s, -refund}});
    postSaleReturn(no);
    execSql(u"update jxc_goodslist set gl_fdmc = '99' where gl_djh = :n"_s, {{u"n"_s, no}});
    t.commit();
  }

  void inQuery(const std::function<void(TF_Xsdjcx&)>& body) { drive.command<TF_Xsdjcx>(u"xsdjcx"_s, body); }
  void chooseInQuery(TF_Xsdjcx& query, const QString& number) {
    const int row = FormDriver::rowOf(*query.tab->cxGrid2, u"gl_djh"_s, number);
    ASSERT_GE(row, 0) << number.toStdString();
    drive.clickRow(*query.tab->cxGrid2, row);
  }

  static QString cash() { return cashBalance(u"现金"_s); }
  static double owed() { return currentBalance(defaultCustomerSn(), u"kh"_s).toDouble(); }
  static QString stockOf(const QString& goods) {
    return tableText(u"select kc_sl from jxc_kcsp where g_sn = :g and ck_sn = '100001'"_s, {{u"g"_s, goods}});
  }
  static QString card() { return tableText(u"select hy_zhje from jxc_hyxx where hy_sn = :m"_s, {{u"m"_s, kMember}}); }

  static inline const QString kMember = u"100002"_s;
};

// Un-audited in the back office, the sale gives the member's card back what it paid and waits
// among the pending sales as a sale of what was really paid at the till, the card's part owed;
// audited again through its confirmation it books that cash and that debt, and the member's card
// stays as his movements say.
TEST_F(TillSaleInTheBackOfficeTest, UnauditedAndAuditedAgainItBooksOnlyWhatWasPaidInCash) {
  struct Case {
    const char* what;
    double fromCard;
    const char* pending;  // 应收 实收 欠款 as the pending list shows them, and the settlement
  };
  const Case cases[] = {{"80 of 200 from the card", 80, "200 120 80 1"}, {"all 200 in cash", 0, "200 200 0 0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double cashBefore = cash().toDouble(), owedBefore = owed();
    const QString sale = sellAtTheTill({{u"G"_s, 2, 100, 60}}, c.fromCard);
    ASSERT_DOUBLE_EQ(cash().toDouble() - cashBefore, 200 - c.fromCard);
    ASSERT_DOUBLE_EQ(storedValueByMovements(kMember), 80 - c.fromCard);

    inQuery([&](TF_Xsdjcx& query) {
      chooseInQuery(query, sale);
      prompts.answer(u"您的操作将取消当前选中的已审核单据："_s + sale + u"，确认吗？"_s, true);
      query.tab->btn_UnChk->click();
      prompts.verifyDone();
    });
    EXPECT_EQ(card(), u"80"_s);
    EXPECT_DOUBLE_EQ(storedValueByMovements(kMember), 80);
    EXPECT_DOUBLE_EQ(cash().toDouble(), cashBefore);

    csShdj = u"0"_s;
    drive.form<TF_Spxs>([&](TF_Spxs& form) {
      form.cxPageControl->setCurrentWidget(form.cxTab2);
      docs::PendingTab& pending = *form.cxTab2;
      const int row = FormDriver::rowOf(*pending.cxGrid21, u"gl_djh"_s, sale);
      ASSERT_GE(row, 0) << "the sale waits among the pending sales";
      drive.clickRow(*pending.cxGrid21, row);
      const qdb::Query& list = *pending.cxGrid21->query();
      EXPECT_EQ(u"%1 %2 %3 %4"_s.arg(list.value(row, u"ls_yfje"_s).toDouble())
                    .arg(list.value(row, u"ls_sfje"_s).toDouble())
                    .arg(list.value(row, u"wfje"_s).toDouble())
                    .arg(list.value(row, u"ls_jsfs"_s).toInt()),
                QString::fromLatin1(c.pending));
      runner.expect<TF_Spxs_Check>([&](TF_Spxs_Check& check) {
        EXPECT_DOUBLE_EQ(check.tsfje->value(), 200 - c.fromCard);
        QTest::keyClick(&check, Qt::Key_F5);
      });
      pending.menuAction(docs::PendingCommand::Audit)->trigger();
      runner.verifyDone();
      drive.press(form, Qt::Key_Escape);
    });
    EXPECT_EQ(value(u"select ls_status from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, sale}}), u"1"_s);
    EXPECT_DOUBLE_EQ(cash().toDouble() - cashBefore, 200 - c.fromCard) << "the cash the till took, once";
    EXPECT_DOUBLE_EQ(owed() - owedBefore, c.fromCard) << "the card's part, given back to the card, is owed";
    EXPECT_EQ(card(), u"80"_s);
    EXPECT_DOUBLE_EQ(storedValueByMovements(kMember), 80);
    EXPECT_EQ(stockOf(u"G"_s), u"8"_s);
    EXPECT_EQ(stockLedgerDisagreements(), QString());

    // The next case sells afresh under the same number.
    prompts.answer(u"您的操作将取消当前选中的已审核单据："_s + sale + u"，确认吗？"_s, true);
    inQuery([&](TF_Xsdjcx& query) {
      chooseInQuery(query, sale);
      query.tab->btn_UnChk->click();
    });
    prompts.verifyDone();
    for (const char* table : {"jxc_lsxsd", "jxc_lsxssp"}) execSql(u"delete from "_s + QLatin1String(table));
    csShdj = u"1"_s;
  }
}

// The whole return of a sale the till took part of back brings only what is left of each line,
// and refunds what is left of the payment: the goods and the money come back once. Raised
// beyond what is left, a line is refused naming the goods; a sale the till took back whole has
// nothing left to return.
TEST_F(TillSaleInTheBackOfficeTest, TheWholeReturnTakesBackOnlyWhatTheTillLeft) {
  const QString sale = sellAtTheTill({{u"G"_s, 2, 100, 60}, {u"H"_s, 1, 50, 30}}, 0);
  returnAtTheTill(sale, u"G"_s, 1);
  ASSERT_EQ(stockOf(u"G"_s), u"9"_s);
  const double cashBefore = cash().toDouble();

  // Raised to the whole sale's 2, the line of G is refused and nothing is saved.
  inQuery([&](TF_Xsdjcx& query) {
    chooseInQuery(query, sale);
    drive.next<TF_Xsth>([&](TF_Xsth& form) {
      ASSERT_EQ(form.cxGrid->model()->rowCount(), 2);
      EXPECT_EQ(tableText(u"select g_sn, th_sl, th_zje from jxc_xsthsp where gl_djh <> 'XT25030410001' order by id"_s,
                          {}, u" "_s, u", "_s),
                u"G 1 100, H 1 50"_s);
      EXPECT_DOUBLE_EQ(form.tyfje->value(), 150);
      EXPECT_DOUBLE_EQ(form.tsfje->value(), 150) << "what is left of the payment after the till's refund";
      drive.next<TF_Xsth_Sele>([&](TF_Xsth_Sele& line) {
        ASSERT_TRUE(drive.focusOn(*line.tsl));
        line.tsl->selectAll();
        drive.type(line, u"2"_s);
        drive.press(line, Qt::Key_F5);
      });
      drive.doubleClickRow(*form.cxGrid, FormDriver::rowOf(*form.cxGrid, u"g_sn"_s, u"G"_s));
      prompts.answer(u"单据保存后将直接审核"_s, true).expectMessage(u"商品“商品G”最多还能退1，不能退货！"_s);
      drive.press(form, Qt::Key_F5);
      prompts.verifyDone();
      EXPECT_EQ(count(u"jxc_xsthd"_s), 1) << "only the till's return";
      EXPECT_EQ(stockOf(u"G"_s), u"9"_s);

      // Back to what is left, the return is saved and audited.
      drive.next<TF_Xsth_Sele>([&](TF_Xsth_Sele& line) {
        ASSERT_TRUE(drive.focusOn(*line.tsl));
        line.tsl->selectAll();
        drive.type(line, u"1"_s);
        drive.press(line, Qt::Key_F5);
      });
      drive.doubleClickRow(*form.cxGrid, FormDriver::rowOf(*form.cxGrid, u"g_sn"_s, u"G"_s));
      EXPECT_DOUBLE_EQ(form.tsfje->value(), 150);
      prompts.answer(u"单据保存后将直接审核"_s, true);
      drive.press(form, Qt::Key_F5);
      prompts.verifyDone();
      drive.press(form, Qt::Key_Escape);
    });
    query.btn_Zdth->click();
  });
  EXPECT_EQ(stockOf(u"G"_s), u"10"_s);
  EXPECT_EQ(stockOf(u"H"_s), u"10"_s);
  EXPECT_DOUBLE_EQ(cashBefore - cash().toDouble(), 150) << "the till refunded 100 of the 250, the back office the rest";
  EXPECT_EQ(stockLedgerDisagreements(), QString());

  // Taken back whole, the sale has nothing left for another return.
  inQuery([&](TF_Xsdjcx& query) {
    chooseInQuery(query, sale);
    prompts.expectMessage(u"该单据已经进行过整单退货，不能重复退货！"_s);
    query.btn_Zdth->click();
    prompts.verifyDone();
  });
}

// Saved pending, the whole return of what is left is bounded again at its audit: a line raised
// on the pending tab beyond what the till left is refused there, naming the goods, and nothing is
// booked.
TEST_F(TillSaleInTheBackOfficeTest, APendingWholeReturnRaisedBeyondWhatIsLeftIsRefusedAtItsAudit) {
  const QString sale = sellAtTheTill({{u"G"_s, 2, 100, 60}}, 0);
  returnAtTheTill(sale, u"G"_s, 1);
  csShdj = u"0"_s;
  inQuery([&](TF_Xsdjcx& query) {
    chooseInQuery(query, sale);
    drive.next<TF_Xsth>([&](TF_Xsth& form) {
      ASSERT_EQ(form.cxGrid->model()->rowCount(), 1);
      prompts.answer(u"“未审核”状态"_s, true);
      drive.press(form, Qt::Key_F5);
      prompts.verifyDone();

      form.cxPageControl->setCurrentWidget(form.cxTab2);
      docs::PendingTab& pending = *form.cxTab2;
      ASSERT_EQ(pending.cxGrid21->model()->rowCount(), 1);
      drive.clickRow(*pending.cxGrid21, 0);
      drive.next<TF_Xsth_Sele>([&](TF_Xsth_Sele& line) {
        ASSERT_TRUE(drive.focusOn(*line.tsl));
        line.tsl->selectAll();
        drive.type(line, u"2"_s);
        drive.press(line, Qt::Key_F5);
      });
      drive.doubleClickRow(*pending.cxGrid22, 0);
      runner.expect<TF_Xsth_Check>([&](TF_Xsth_Check& check) { QTest::keyClick(&check, Qt::Key_F5); });
      prompts.expectMessage(u"商品“商品G”最多还能退1，不能退货！"_s);
      pending.menuAction(docs::PendingCommand::Audit)->trigger();
      runner.verifyDone();
      prompts.verifyDone();
      EXPECT_EQ(pending.cxGrid21->model()->rowCount(), 1) << "the return stays pending";
      drive.press(form, Qt::Key_Escape);
    });
    query.btn_Zdth->click();
  });
  EXPECT_EQ(stockOf(u"G"_s), u"9"_s);
  EXPECT_EQ(stockLedgerDisagreements(), QString());
}

// A sale the till took back line by line to the last piece is refused by the whole return,
// and nothing is copied.
TEST_F(TillSaleInTheBackOfficeTest, ASaleTheTillTookBackWholeHasNothingLeftToReturn) {
  const QString sale = sellAtTheTill({{u"G"_s, 2, 100, 60}}, 0);
  returnAtTheTill(sale, u"G"_s, 2);
  inQuery([&](TF_Xsdjcx& query) {
    chooseInQuery(query, sale);
    drive.next<TF_Xsth>([&](TF_Xsth& form) {
      EXPECT_EQ(form.cxGrid->model()->rowCount(), 0);
      drive.press(form, Qt::Key_Escape);
    });
    prompts.expectMessage(u"该单据的商品已全部退货，不能再退货！"_s);
    query.btn_Zdth->click();
    prompts.verifyDone();
  });
  EXPECT_EQ(value(u"select count(*) from jxc_xsthsp where gl_djh <> 'XT25030410001'"_s), u"0"_s);
  EXPECT_EQ(stockOf(u"G"_s), u"10"_s);
  EXPECT_EQ(stockLedgerDisagreements(), QString());
}

}  // namespace
