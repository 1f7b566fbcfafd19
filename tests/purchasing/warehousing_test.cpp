// Goods received on paper first (csSprk on) and into the warehouse later: the receipt raises
// the book stock only, warehousing-in documents raise the physical stock, cancel-inbound
// returns the remainder that will never arrive, and each step is reversed by its un-audit.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/posting/postingerror.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "purchasing/warehousingrules.h"
#include "tests/purchasing/warehousingshop.h"
#include "tests/support/operatorunaudit.h"
#include "tests/support/tabletext.h"

using namespace Qt::StringLiterals;

namespace {

class WarehousingTest : public WarehousingShopTest {
 protected:
  static QString lineId2(const QString& receiptNo) {
    return queryValue(u"select id2 from jxc_jhsp where j_sn = :r order by id limit 1"_s, {{u"r"_s, receiptNo}});
  }

  // A warehousing-in document of the quantity from the receipt's first line, saved (and
  // audited when csShdj is on).
  docs::SaveOutcome warehouse(const QString& receiptNo, double qty) {
    docs::EntryState entry(warehousingRules.kind());
    entry.reset(kToday);
    entry.appendLine({{u"g_sn"_s, u"G"_s},
                      {u"rk_sl"_s, qty},
                      {u"j_sn"_s, receiptNo},
                      {u"id2"_s, lineId2(receiptNo)},
                      {u"t_jhrq"_s, kToday}});
    docs::SaveRequest r = shopRequest();
    r.values = {{purchasing::kEntryNumber, entry.number()}};
    return warehousing.save(entry, r);
  }

  struct Stock {
    double physical, book, goods, warehoused, cancelled;
  };
  static Stock stock(const QString& receiptNo) {
    return {stockOf("kc_sl"), stockOf("kc_zsl"), number(u"select g_kc from jxc_goods where g_sn = 'G'"_s),
            number(u"select jh_rksl from jxc_jhsp where j_sn = :r"_s, {{u"r"_s, receiptNo}}),
            number(u"select jh_qxsl from jxc_jhsp where j_sn = :r"_s, {{u"r"_s, receiptNo}})};
  }
  static void expectStock(const QString& receiptNo, Stock want) {
    const Stock got = stock(receiptNo);
    EXPECT_DOUBLE_EQ(got.physical, want.physical) << "kc_sl";
    EXPECT_DOUBLE_EQ(got.book, want.book) << "kc_zsl";
    EXPECT_DOUBLE_EQ(got.goods, want.goods) << "g_kc";
    EXPECT_DOUBLE_EQ(got.warehoused, want.warehoused) << "jh_rksl";
    EXPECT_DOUBLE_EQ(got.cancelled, want.cancelled) << "jh_qxsl";
  }

  purchasing::WarehousingRules warehousingRules;
  docs::DocumentService warehousing{warehousingRules};
};

TEST_F(WarehousingTest, PaperThenWarehouseRoadFromReceiptToInboundToCancelAndBack) {
  const QString receipt = receiveOnPaper(10);
  expectStock(receipt, {0, 10, 0, 0, 0});
  const QString id2 = lineId2(receipt);
  EXPECT_DOUBLE_EQ(purchasing::openReceiptQuantity(id2), 10);

  const docs::SaveOutcome in = warehouse(receipt, 4);
  ASSERT_TRUE(in.audited);
  expectStock(receipt, {4, 10, 4, 4, 0});
  EXPECT_EQ(value(u"select count(*) from jxc_goodslist where gl_djh = :n"_s, {{u"n"_s, in.docNo}}), u"0"_s);
  EXPECT_DOUBLE_EQ(number(u"select rk_zsl from jxc_rkd where gl_djh = :n"_s, {{u"n"_s, in.docNo}}), 4);

  // The line dialog proposes what is still open and refuses more.
  EXPECT_DOUBLE_EQ(purchasing::openReceiptQuantity(id2), 6);
  EXPECT_EQ(purchasing::warehousingQuantityRefusal(id2, 7), u"入库数量不能大于进货数量！"_s);
  EXPECT_EQ(purchasing::warehousingQuantityRefusal(id2, 6), QString());
  EXPECT_EQ(purchasing::warehousingQuantityRefusal(id2, 0), u"数量不能为0！"_s);

  // Cancel-inbound: an audited return of the 6 that will never arrive, on the book stock only.
  const QString ret = purchasing::cancelInbound(receipt);
  ASSERT_FALSE(ret.isEmpty());
  EXPECT_TRUE(ret.startsWith(u"CT"_s));
  expectStock(receipt, {4, 4, 4, 4, 6});
  EXPECT_EQ(value(u"select th_status from jxc_thd where gl_djh = :t"_s, {{u"t"_s, ret}}), u"1"_s);
  EXPECT_DOUBLE_EQ(number(u"select th_yfje from jxc_thd where gl_djh = :t"_s, {{u"t"_s, ret}}), -30);
  EXPECT_EQ(value(u"select th_note from jxc_thd where gl_djh = :t"_s, {{u"t"_s, ret}}),
            u"单据"_s + receipt + u"取消入库"_s);
  EXPECT_EQ(
      tableText(u"select gl_flag, gl_sl, id2 from jxc_goodslist where gl_djh = :t order by id"_s, {{u"t"_s, ret}}),
      u"ct:-6:"_s + id2);
  EXPECT_DOUBLE_EQ(number(u"select k_yfje from jxc_ysyfk where gl_djh = :t"_s, {{u"t"_s, ret}}), -30);
  EXPECT_DOUBLE_EQ(number(u"select xj_je from jxc_xjyh where gl_djh = :t"_s, {{u"t"_s, ret}}), 0);

  // Nothing is open any more: a second cancel returns nothing.
  EXPECT_EQ(purchasing::cancelInbound(receipt), QString());
  EXPECT_EQ(count(u"jxc_thd"_s), 1);
  expectStock(receipt, {4, 4, 4, 4, 6});

  // The receipt keeps its warehousing-in documents.
  EXPECT_FALSE(unauditAsOperator(unCheckPurchaseReceipt, receipt).isDone());
  EXPECT_TRUE(prompts.anyContains(
      u"该单据"_s + receipt +
      u"已有入库信息，不能取消审核！\r\n\r\n请在商品入库单中删除该单据的所有信息，\r\n\r\n然后再取消审核！"_s));

  // The warehousing-in document stays audited while the return holds its receipt line.
  EXPECT_TRUE(purchasing::unauditRefusal(in.docNo).contains(u"请先取消审核退货单："_s + ret));
  prompts.answer(u"您的操作将取消当前选中的已审核单据"_s, true);
  ASSERT_TRUE(unauditAsOperator(unCheckPurchaseReturn, ret).isDone());
  expectStock(receipt, {4, 10, 4, 4, 0});

  // Un-auditing it takes its 4 back out and makes it pending again.
  ASSERT_EQ(purchasing::unauditRefusal(in.docNo), QString());
  purchasing::unauditWarehousing(in.docNo);
  expectStock(receipt, {0, 10, 0, 0, 0});
  EXPECT_EQ(value(u"select rk_status || ':' || rk_checker || ':' || rk_chkrq from jxc_rkd where gl_djh = :n"_s,
                  {{u"n"_s, in.docNo}}),
            u"0::"_s);
  EXPECT_EQ(value(u"select count(*) from jxc_rksp where gl_djh = :n"_s, {{u"n"_s, in.docNo}}), u"1"_s);
  EXPECT_EQ(lastLog(), u"取消审核商品入库单："_s + in.docNo);

  // Audited again from the pending list, it raises the stock once more.
  EXPECT_TRUE(warehousing.audit(in.docNo));
  expectStock(receipt, {4, 10, 4, 4, 0});
}

TEST_F(WarehousingTest, OverReceiptAtAuditRefusedWithNothingMoved) {
  const QString receipt = receiveOnPaper(10);
  csShdj = u"0"_s;
  const docs::SaveOutcome first = warehouse(receipt, 6);
  const docs::SaveOutcome second = warehouse(receipt, 6);
  ASSERT_NE(first.docNo, second.docNo);
  EXPECT_TRUE(warehousing.audit(first.docNo));
  try {
    warehousing.audit(second.docNo);
    ADD_FAILURE() << "the second document takes more than is open";
  } catch (const PostingRefused& e) {
    EXPECT_EQ(
        e.message(),
        u"采购进货单【"_s + receipt +
            u"】的商品【G】\r\n\r\n已经完成入库或入库数量大于采购数量或已经取消入库，\r\n\r\n不能重复入库，请检查！"_s);
  }
  EXPECT_EQ(purchasing::overReceiptMessage(second.docNo).isEmpty(), false);
  expectStock(receipt, {6, 10, 6, 6, 0});
  EXPECT_EQ(value(u"select rk_status from jxc_rkd where gl_djh = :n"_s, {{u"n"_s, second.docNo}}), u"0"_s);
}

TEST_F(WarehousingTest, SaveThatAuditsRefusesAnOverReceiptBeforeWritingAnything) {
  const QString receipt = receiveOnPaper(3);
  docs::EntryState entry(warehousingRules.kind());
  entry.reset(kToday);
  entry.appendLine({{u"g_sn"_s, u"G"_s}, {u"rk_sl"_s, 5}, {u"j_sn"_s, receipt}, {u"id2"_s, lineId2(receipt)}});
  docs::SaveRequest r;
  r.partyText = u"S"_s;
  r.handlerSn = u"100001"_s;
  r.warehouseSn = u"100001"_s;
  r.values = {{purchasing::kEntryNumber, entry.number()}};
  EXPECT_TRUE(warehousing.saveRefusal(entry, r).contains(u"不能重复入库"_s));
}

// A line that carries a cancelled and an open quantity at once (its warehousing-in document
// was un-audited after a cancel): whole inbound proposes the open part, cancel-inbound
// returns only it.
TEST_F(WarehousingTest, CancelledAndOpenOnOneLineProposeAndReturnOnlyTheOpenPart) {
  const QString receipt = receiveOnPaper(10, 0.8, 13);
  execSql(u"update jxc_jhsp set jh_qxsl = 6 where j_sn = :r"_s, {{u"r"_s, receipt}});

  docs::EntryState entry(warehousingRules.kind());
  entry.reset(kToday);
  EXPECT_EQ(purchasing::takeWholeReceipt(entry, receipt), 1);
  EXPECT_DOUBLE_EQ(number(u"select rk_sl from jxc_rksp where gl_djh = :n"_s, {{u"n"_s, entry.number()}}), 4);
  // Taking it again replaces the entry's lines instead of adding to them.
  EXPECT_EQ(purchasing::takeWholeReceipt(entry, receipt), 1);
  EXPECT_EQ(value(u"select count(*) from jxc_rksp where gl_djh = :n"_s, {{u"n"_s, entry.number()}}), u"1"_s);
  entry.discardLines();

  const QString ret = purchasing::cancelInbound(receipt);
  ASSERT_FALSE(ret.isEmpty());
  EXPECT_DOUBLE_EQ(number(u"select jh_qxsl from jxc_jhsp where j_sn = :r"_s, {{u"r"_s, receipt}}), 10);
  EXPECT_DOUBLE_EQ(number(u"select th_sl from jxc_thsp where gl_djh = :t"_s, {{u"t"_s, ret}}), 4);
  // 4 × 5 × 0.8 net, 13 % tax on it: the tax amount carries the discount.
  EXPECT_NEAR(number(u"select th_je from jxc_thsp where gl_djh = :t"_s, {{u"t"_s, ret}}), 16, 1e-9);
  EXPECT_NEAR(number(u"select th_taxje from jxc_thsp where gl_djh = :t"_s, {{u"t"_s, ret}}), 2.08, 1e-9);
  EXPECT_NEAR(number(u"select th_zje from jxc_thsp where gl_djh = :t"_s, {{u"t"_s, ret}}), 18.08, 1e-9);
  EXPECT_NEAR(stockOf("kc_zsl"), 6, 1e-9);
}

TEST_F(WarehousingTest, AnotherOperatorsDocumentIsUnauditedOnlyWithTheReceiptUnauditRight) {
  const QString receipt = receiveOnPaper(10);
  const docs::SaveOutcome in = warehouse(receipt, 4);
  ASSERT_TRUE(in.audited);
  QString granted(20, u'0');
  granted[9] = u'1';
  execSql(
      u"insert into jxc_role (r_sn, r_name, cggl) values ('200001', 'clerk', :none), ('200002', 'lead', :granted)"_s,
      {{u"none"_s, QString(20, u'0')}, {u"granted"_s, granted}});
  loginAs(u"200009"_s, u"clerk"_s, u"200001"_s);
  EXPECT_EQ(purchasing::unauditRefusal(in.docNo),
            u"单据："_s + in.docNo + u"，的审核人：admin\r\n\r\n不允许其他人取消审核！"_s);
  // The right is the operator's own, whatever the auditor's role holds.
  loginAs(u"200010"_s, u"lead"_s, u"200002"_s);
  EXPECT_EQ(purchasing::unauditRefusal(in.docNo), QString());
  loginAs(u"100001"_s, u"admin"_s, u"100001"_s);
  EXPECT_EQ(purchasing::unauditRefusal(in.docNo), QString());
}

}  // namespace
