// The goods issue's rules as the engine runs them: the sale lowers the book stock and, with
// goods issued apart, the issue the physical stock; the over-issue guard sums every line that
// takes from one sale line; cancel-issue returns what is open, once; the issue's un-audit is
// held by that return and by the operator's own right.
#include <gtest/gtest.h>

#include "core/common.h"
#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/posting/postissue.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "documents/movementform.h"
#include "sales/spckrules.h"
#include "tests/sales/spckshop.h"
#include "tests/support/operatorunaudit.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class SpckTest : public SpckShopTest {
 protected:
  static double saleLine(const char* column, const QString& saleNo) {
    return number(u"select %1 from jxc_lsxssp where gl_djh = :n"_s.arg(QLatin1String(column)), {{u"n"_s, saleNo}});
  }
  static QString refusalText(const QString& issueNo, const QString& returnNo) {
    return u"出库单："_s + issueNo + u"，至少有一种商品做了取消出库，\r\n\r\n请先取消审核顾客退货单："_s + returnNo +
           u"，\r\n\r\n然后才能取消审核该出库单！"_s;
  }
};

// With goods issued apart the sale moves the book stock only, an issue of 4 takes 4 out of the
// warehouse, cancel returns the 6 left on the book side and the receivable, and the issue's
// un-audit is refused while that return stands. Issued at once, nothing is left to issue or
// cancel.
TEST_F(SpckTest, IssueCancelAndUnauditRefusalByHowGoodsLeave) {
  const struct {
    const char* spck;
    double physicalBySale;  // kc_sl the sale takes
    bool issues;            // an issue of 4 passes the guard
    double cancelled;       // what cancel-issue returns
  } cases[] = {{"1", 0, true, 6}, {"0", 10, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spck);
    csSpck = QString::fromLatin1(c.spck);
    const double physical = stockOf("kc_sl"), book = stockOf("kc_zsl");
    const QString sale = sell(10);
    EXPECT_DOUBLE_EQ(stockOf("kc_zsl"), book - 10);
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), physical - c.physicalBySale);

    QString refusal;
    const docs::SaveOutcome out = issue(sale, {4}, &refusal);
    EXPECT_EQ(out.audited, c.issues);
    if (c.issues) {
      EXPECT_DOUBLE_EQ(stockOf("kc_sl"), physical - 4);
      EXPECT_DOUBLE_EQ(saleLine("ls_cksl", sale), 4);
      EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_djh = :n"_s, {{u"n"_s, out.docNo}}), u"0"_s);
      EXPECT_EQ(tableText(u"select ck_zsl from jxc_ckd where gl_djh = :n"_s, {{u"n"_s, out.docNo}}), u"4"_s);
    } else {
      EXPECT_EQ(refusal, u"商品销售单【"_s + sale +
                             u"】的商品【G】\r\n\r\n已经完成出库或出库数量大于销售数量或已经取消出库，\r\n\r\n"
                             u"不能重复出库，请检查！"_s);
    }

    const double owed = receivable(), bookBefore = stockOf("kc_zsl"), physicalBefore = stockOf("kc_sl");
    const QString ret = sales::cancelIssue(sale);
    EXPECT_EQ(ret.isEmpty(), c.cancelled == 0);
    EXPECT_DOUBLE_EQ(saleLine("ls_qxsl", sale), c.cancelled);
    EXPECT_DOUBLE_EQ(stockOf("kc_zsl"), bookBefore + c.cancelled);
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), physicalBefore);
    EXPECT_NEAR(receivable(), owed - c.cancelled * kTaxPrice * kDiscount, 1e-9);
    if (ret.isEmpty()) continue;
    const QVariantMap t{{u"t"_s, ret}};
    EXPECT_EQ(value(u"select th_status || ':' || th_note from jxc_xsthd where gl_djh = :t"_s, t),
              u"1:单据"_s + sale + u"取消出库"_s);
    // 6 × 5 × 0.9 net, 17 % on it: the tax amount carries the discount.
    EXPECT_EQ(tableText(u"select th_sl, th_je, th_taxje, th_zje from jxc_xsthsp where gl_djh = :t"_s, t, u"/"_s),
              u"6/27/4.59/31.59"_s);
    EXPECT_EQ(tableText(u"select gl_flag, gl_sl, id2 from jxc_goodslist where gl_djh = :t"_s, t),
              u"xt:-6:"_s + saleLineId2(sale));
    EXPECT_EQ(value(u"select k_djlx || ':' || k_djtxt from jxc_ysyfk where gl_djh = :t"_s, t), u"XS:顾客退货"_s);

    prompts.expectMessage(refusalText(out.docNo, ret));
    EXPECT_TRUE(unauditAsOperator(posting::unCheckGoodsIssue, out.docNo).isRefused());
    prompts.verifyDone();
    EXPECT_EQ(value(u"select ck_status from jxc_ckd where gl_djh = :n"_s, {{u"n"_s, out.docNo}}), u"1"_s);
    EXPECT_DOUBLE_EQ(stockOf("kc_sl"), physical - 4);
  }
}

// Two lines of one issue that together go beyond the sale line are refused; so is a second
// pending issue audited after the first took the sale line whole, and it stays pending.
TEST_F(SpckTest, TheGuardSumsTheLinesOfASaleLineAndKeepsALateIssuePending) {
  const QString sale = sell(10);
  QString refusal;
  issue(sale, {6, 6}, &refusal);
  EXPECT_TRUE(refusal.contains(u"不能重复出库"_s));

  csShdj = u"0"_s;
  const docs::SaveOutcome first = issue(sale, {7}), second = issue(sale, {5});
  ASSERT_FALSE(first.docNo.isEmpty());
  ASSERT_FALSE(second.docNo.isEmpty());
  EXPECT_TRUE(service.audit(first.docNo));
  try {
    service.audit(second.docNo);
    ADD_FAILURE() << "the second issue was audited";
  } catch (const PostingRefused& e) {
    EXPECT_TRUE(e.message().startsWith(u"商品销售单【"_s + sale + u"】的商品【G】"_s));
  }
  EXPECT_EQ(value(u"select ck_status from jxc_ckd where gl_djh = :n"_s, {{u"n"_s, second.docNo}}), u"0"_s);
  EXPECT_DOUBLE_EQ(saleLine("ls_cksl", sale), 7);
  EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 13);
}

// Cancelled, the return un-audited (the line is open again), 3 issued: a second cancel returns
// only the 7 still open.
TEST_F(SpckTest, ASecondCancelReturnsOnlyWhatIsOpenThen) {
  const QString sale = sell(10);
  const QString first = sales::cancelIssue(sale);
  ASSERT_FALSE(first.isEmpty());
  EXPECT_TRUE(unCheckSaleReturn(first, {posting::Question::Confirmation}).isDone());
  EXPECT_DOUBLE_EQ(saleLine("ls_qxsl", sale), 0);
  EXPECT_DOUBLE_EQ(stockOf("kc_zsl"), 10);
  EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 20);

  ASSERT_TRUE(issue(sale, {3}).audited);
  const QString second = sales::cancelIssue(sale);
  EXPECT_EQ(tableText(u"select th_sl from jxc_xsthsp where gl_djh = :t order by id"_s, {{u"t"_s, second}}), u"7"_s);
  EXPECT_DOUBLE_EQ(saleLine("ls_qxsl", sale), 7);
  EXPECT_DOUBLE_EQ(stockOf("kc_zsl"), 17);
  EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 17);
  EXPECT_TRUE(sales::cancelIssue(sale).isEmpty());
}

// Another operator's issue is un-audited only by an operator whose own role holds xsgl 11;
// the un-audit gives the quantities back.
TEST_F(SpckTest, AnotherOperatorsIssueIsUnauditedOnlyWithTheOperatorsOwnRight) {
  const QString sale = sell(10);
  const docs::SaveOutcome out = issue(sale, {4});
  ASSERT_TRUE(out.audited);
  QString granted(30, u'0');
  granted[10] = u'1';
  execSql(
      u"insert into jxc_role (r_sn, r_name, xsgl) values ('200001', 'clerk', :none), ('200002', 'lead', :granted)"_s,
      {{u"none"_s, QString(30, u'0')}, {u"granted"_s, granted}});
  loginAs(u"200009"_s, u"clerk"_s, u"200001"_s);
  prompts.expectMessage(u"单据："_s + out.docNo + u"，的审核人：admin\r\n\r\n不允许其他人取消审核！"_s);
  EXPECT_TRUE(unauditAsOperator(posting::unCheckGoodsIssue, out.docNo).isRefused());
  prompts.verifyDone();

  loginAs(u"200010"_s, u"lead"_s, u"200002"_s);
  prompts.answer(u"您的操作将取消当前已审核的单据，确认吗？"_s, true);
  EXPECT_TRUE(unauditAsOperator(posting::unCheckGoodsIssue, out.docNo).isDone());
  prompts.verifyDone();
  EXPECT_DOUBLE_EQ(saleLine("ls_cksl", sale), 0);
  EXPECT_DOUBLE_EQ(stockOf("kc_sl"), 20);
  EXPECT_EQ(value(u"select ck_status || ':' || ifnull(ck_checker, '') from jxc_ckd where gl_djh = :n"_s,
                  {{u"n"_s, out.docNo}}),
            u"0:"_s);
}

}  // namespace
