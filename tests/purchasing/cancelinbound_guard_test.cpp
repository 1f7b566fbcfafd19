// What a cancel-inbound return holds and what it does not: the receipt it cancelled cannot be
// un-audited while the return stands, and a whole-receipt return is no cancel-inbound return,
// so the receipt's warehousing-in stays free to be un-audited.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/globals.h"
#include "core/posting/uncheck.h"
#include "core/sysparams.h"
#include "documents/documentservice.h"
#include "platform/ui/datagrid.h"
#include "purchasing/cgth.h"
#include "purchasing/warehousingrules.h"
#include "tests/purchasing/warehousingshop.h"
#include "tests/support/operatorunaudit.h"

using namespace Qt::StringLiterals;

namespace {

class CancelInboundGuardTest : public WarehousingShopTest {
 protected:
  // Stock, ledger and money the receipt and its return left.
  struct Books {
    double physical, book, goods, owed, cashRows, ledgerRows;
    QString receiptStatus;
    bool operator==(const Books&) const = default;
  };
  static Books books(const QString& receiptNo) {
    return {stockOf("kc_sl"),
            stockOf("kc_zsl"),
            number(u"select g_kc from jxc_goods where g_sn = 'G'"_s),
            number(u"select ghs_lwje from jxc_ghsxx where ghs_sn = '100001'"_s),
            number(u"select count(*) from jxc_xjyh where gl_djh <> ''"_s),
            number(u"select count(*) from jxc_goodslist"_s),
            value(u"select j_status from jxc_jhd where j_sn = :r"_s, {{u"r"_s, receiptNo}})};
  }

  // A warehousing-in document of qty from the receipt's line, saved and audited.
  docs::SaveOutcome warehouse(const QString& receiptNo, double qty) {
    purchasing::WarehousingRules rules;
    docs::DocumentService service(rules);
    docs::EntryState entry(rules.kind());
    entry.reset(kToday);
    entry.appendLine({{u"g_sn"_s, u"G"_s},
                      {u"rk_sl"_s, qty},
                      {u"j_sn"_s, receiptNo},
                      {u"id2"_s, value(u"select id2 from jxc_jhsp where j_sn = :r"_s, {{u"r"_s, receiptNo}})},
                      {u"t_jhrq"_s, kToday}});
    docs::SaveRequest r = shopRequest();
    r.values = {{purchasing::kEntryNumber, entry.number()}};
    return service.save(entry, r);
  }
};

TEST_F(CancelInboundGuardTest, AReceiptIsNotUnauditedWhileItsCancelInboundReturnStands) {
  const QString receipt = receiveOnPaper(10);
  const QString ret = purchasing::cancelInbound(receipt);
  ASSERT_FALSE(ret.isEmpty());
  const Books before = books(receipt);
  ASSERT_DOUBLE_EQ(before.book, 0);
  ASSERT_DOUBLE_EQ(before.owed, 0);

  prompts.strict().expectMessage(
      u"该单据"_s + receipt +
      u"已有入库信息，不能取消审核！\r\n\r\n请在商品入库单中删除该单据的所有信息，\r\n\r\n然后再取消审核！"_s);
  EXPECT_FALSE(unauditAsOperator(unCheckPurchaseReceipt, receipt).isDone());
  prompts.verifyDone();
  EXPECT_EQ(books(receipt), before);

  // With the return un-audited the remainder is open again and the receipt goes back as a whole.
  prompts.strict(false);
  prompts.answer(u"您的操作将取消当前选中的已审核单据"_s, true);
  ASSERT_TRUE(unauditAsOperator(unCheckPurchaseReturn, ret).isDone());
  prompts.answer(u"您的操作将取消当前选中的已审核单据"_s, true);
  EXPECT_TRUE(unauditAsOperator(unCheckPurchaseReceipt, receipt).isDone());
  prompts.verifyDone();
  EXPECT_DOUBLE_EQ(stockOf("kc_zsl"), 0);
  EXPECT_DOUBLE_EQ(number(u"select count(*) from jxc_goodslist"_s), 0);
}

// The return form copies the receipt's lines but not their link to the receipt: only
// cancel-inbound writes a return line that holds a receipt line. Returns saved before that
// copy was mended still carry the link; they hold nothing either.
TEST_F(CancelInboundGuardTest, AWholeReceiptReturnLeavesTheReceiptsWarehousingInFreeToBeUnaudited) {
  const QString receipt = receiveOnPaper(10);
  const docs::SaveOutcome in = warehouse(receipt, 4);
  ASSERT_TRUE(in.audited);

  TF_Cgth* form = F_Cgth();
  passReturnDjh = receipt;
  form->show();
  ASSERT_EQ(form->control<qui::DataGrid>(u"cxGrid"_s)->model()->rowCount(), 1);
  prompts.answer(u"单据保存后将直接审核"_s, true);
  QTest::keyClick(form, Qt::Key_F5);
  prompts.verifyDone();
  const QString ret = value(u"select gl_djh from jxc_thd"_s);
  ASSERT_EQ(value(u"select th_status from jxc_thd where gl_djh = :t"_s, {{u"t"_s, ret}}), u"1"_s);
  EXPECT_EQ(value(u"select ifnull(id2, 0) from jxc_thsp where gl_djh = :t"_s, {{u"t"_s, ret}}), u"0"_s);
  EXPECT_EQ(purchasing::unauditRefusal(in.docNo), QString());

  // A return of the same receipt stored with the copied link.
  execSql(u"update jxc_thsp set id2 = (select id2 from jxc_jhsp where j_sn = :r) where gl_djh = :t"_s,
          {{u"r"_s, receipt}, {u"t"_s, ret}});
  EXPECT_EQ(purchasing::unauditRefusal(in.docNo), QString());
  purchasing::unauditWarehousing(in.docNo);
  EXPECT_EQ(value(u"select rk_status from jxc_rkd where gl_djh = :n"_s, {{u"n"_s, in.docNo}}), u"0"_s);
  EXPECT_DOUBLE_EQ(number(u"select jh_rksl from jxc_jhsp where j_sn = :r"_s, {{u"r"_s, receipt}}), 0);
}

}  // namespace
