// The till and a stocktaking of its warehouse: goods a pending count holds are neither sold
// nor taken back at the till, told in the till's words, and nothing is written; goods sold
// while the count was only being entered leave stock and ledger together through the count's
// audit and its un-audit.
#include <gtest/gtest.h>

#include "core/dbo.h"
#include "core/posting/poststocktake.h"
#include "core/posting/uncheck.h"
#include "tests/support/stockagreement.h"
#include "tests/support/tabletext.h"
#include "tests/till/shiftfixture.h"
#include "till/posxsfk.h"
#include "till/posxsth.h"
#include "till/posxsthje.h"

using namespace Qt::StringLiterals;

namespace {

const QString kWater = u"10000001"_s;  // 矿泉水, 10 in the till's warehouse
const QString kTea = u"10000002"_s;    // 绿茶
const QString kSheet = u"PD26121610001"_s;

class TillStocktakeTest : public TillShiftTest {
 protected:
  void SetUp() override {
    TillShiftTest::SetUp();
    // The opening rows the ledger's balances start from, and the goods' totals.
    execSql(
        u"insert into jxc_goodslist (gl_flag, gl_djh, gl_kdrq, g_sn, ck_sn, gl_sl, gl_dj, gl_zje, gl_je, gl_kc, "
        "gl_kczje, gl_pjjj) select 'qc', '', '2026-01-01', g_sn, ck_sn, kc_sl, kc_cbj, kc_sl * kc_cbj, "
        "kc_sl * kc_cbj, kc_sl, kc_sl * kc_cbj, kc_cbj from jxc_kcsp order by g_sn"_s);
    execSql(u"update jxc_goods set g_kc = (select sum(kc_sl) from jxc_kcsp k where k.g_sn = jxc_goods.g_sn)"_s);
  }

  // The goods counted in the till's warehouse against its stock now: the line as the count is
  // entered, and the sheet's header as its save writes it, pending.
  static void countEntered(const QString& goods, double counted) {
    execSql(
        u"insert into jxc_kcpdsp (gl_djh, g_sn, pd_sl, kc_sl, kc_zsl, pd_dj, pd_zje, a_name) select :n, g_sn, :c, "
        "kc_sl, kc_zsl, kc_cbj, (:c - kc_sl) * kc_cbj, 'admin' from jxc_kcsp where g_sn = :g and ck_sn = '100002'"_s,
        {{u"n"_s, kSheet}, {u"g"_s, goods}, {u"c"_s, counted}});
  }
  static void countSaved() {
    execSql(
        u"insert into jxc_kcpd (gl_djh, pd_rq, ck_sn, u_sn, a_name, pd_note, pd_status, pd_checker, pd_chkrq) values "
        "(:n, '2026-12-16', '100002', '100001', 'admin', '', 0, '', '')"_s,
        {{u"n"_s, kSheet}});
  }
  static QString stockOf(const QString& goods) {
    return tableText(u"select kc_sl, kc_zsl from jxc_kcsp where g_sn = :g and ck_sn = '100002'"_s, {{u"g"_s, goods}},
                     u"/"_s);
  }
  static QString tillDocuments() {
    return value(
        u"select (select count(*) from jxc_posxsd) || '|' || (select count(*) from jxc_lsxsd) || '|' || "
        "(select count(*) from jxc_xsthd) || '|' || (select count(*) from jxc_goodslist)"_s);
  }
};

// A goods on the pending sheet is refused at the payment's F5; one it does not count is sold.
TEST_F(TillStocktakeTest, ASaleOfGoodsOnAPendingCountIsRefusedAndWritesNothing) {
  countEntered(kWater, 8);
  countSaved();
  const QString before = tillDocuments();
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) {
      prompts.strict().expectMessage(
          u"商品“矿泉水”正在盘点（盘点单：PD26121610001），\r\n\r\n"
          "盘点单审核之前不能销售！"_s);
      FormDriver::press(fk, Qt::Key_F5);
      prompts.verifyDone();
      prompts.strict(false);
      EXPECT_TRUE(fk.isVisible()) << "the cashier may take the goods off and pay again";
      FormDriver::press(fk, Qt::Key_Escape);
    });
    press(till, Qt::Key_F5);
  });
  EXPECT_EQ(tillDocuments(), before);
  EXPECT_EQ(stockOf(kWater), u"10/10"_s);

  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567908"_s);
    payInCash(till);
  });
  EXPECT_EQ(stockOf(kTea), u"9/9"_s);
  EXPECT_EQ(stockLedgerDisagreements(), QString());
}

TEST_F(TillStocktakeTest, AReturnOfGoodsOnAPendingCountIsRefusedAndWritesNothing) {
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    payInCash(till);
  });
  const QString sale = value(u"select gl_djh from jxc_posxsd"_s);
  countEntered(kWater, 8);
  countSaved();
  const QString before = tillDocuments();
  runTill([&](TF_PosMainForm& till) {
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      FormDriver::focusOn(*screen.txsdh);
      FormDriver::type(screen, sale);
      FormDriver::press(screen, Qt::Key_Return);
      drive.next<TF_Posxs_Thje>([&](TF_Posxs_Thje& refund) {
        prompts.strict().expectMessage(
            u"商品“矿泉水”正在盘点（盘点单：PD26121610001），\r\n\r\n"
            "盘点单审核之前不能退货！"_s);
        FormDriver::press(refund, Qt::Key_F5);
        prompts.verifyDone();
        prompts.strict(false);
        EXPECT_TRUE(refund.isVisible());
        FormDriver::press(refund, Qt::Key_Escape);
      });
      FormDriver::press(screen, Qt::Key_F5);
      prompts.answer(u"列表中有退货商品，是否退货？"_s, false);
      FormDriver::press(screen, Qt::Key_Escape);
    });
  });
  EXPECT_EQ(tillDocuments(), before);
  EXPECT_EQ(stockOf(kWater), u"9/9"_s);
}

// Counted at 8 against 10 while the count was being entered, one sold at the till before the
// sheet was saved: the audit books 8 against the 9 there are, the un-audit gives back that one.
TEST_F(TillStocktakeTest, AGoodsSoldWhileTheCountWasEnteredKeepsStockAndLedgerTogether) {
  countEntered(kWater, 8);
  runTill([&](TF_PosMainForm& till) {
    scan(till, u"6901234567892"_s);
    payInCash(till);
  });
  ASSERT_EQ(stockOf(kWater), u"9/9"_s);
  // Saved, audited and taken back in the back office.
  loginAs(u"100001"_s, u"admin"_s, u"100001"_s);
  countSaved();
  execSql(u"update jxc_kcpd set pd_status = 1, pd_checker = 'admin', pd_chkrq = '2026-12-16'"_s);
  posting::postStocktake(kSheet);
  EXPECT_EQ(stockOf(kWater), u"8/8"_s);
  EXPECT_EQ(value(u"select gl_sl from jxc_goodslist where gl_flag = 'pd'"_s).toDouble(), -1);
  EXPECT_EQ(stockLedgerDisagreements(), QString());

  const posting::Verdict back = unCheckStocktake(kSheet, {posting::Question::Confirmation});
  ASSERT_TRUE(back.isDone()) << back.text.toStdString();
  EXPECT_EQ(stockOf(kWater), u"9/9"_s) << "the till's sale stays";
  EXPECT_EQ(stockLedgerDisagreements(), QString());
}

}  // namespace
