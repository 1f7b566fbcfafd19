// A till that died in a payment (ended by the system while the payment dialog was open, or
// just after the sale was saved): the note the payment keeps in the workstation's settings
// while it is open, and what the restarted till finds, tells the cashier and shows.
#include <QLabel>

#include "core/globals.h"
#include "platform/ui/datagrid.h"
#include "tests/support/heldinchild.h"
#include "tests/support/tabletext.h"
#include "tests/till/memberfixture.h"
#include "till/openpayment.h"
#include "till/posxsfk.h"

using namespace Qt::StringLiterals;

namespace {

const QString kRestartWater = u"6901234567892"_s;  // 矿泉水 at 12.5
const QString kRestartMember = u"00000001"_s;

class PaymentRestartTest : public TillMemberTest {
 protected:
  void SetUp() override {
    TillMemberTest::SetUp();
    addTillMember({.sn = kRestartMember, .cardNo = u"8001"_s, .name = u"张会员"_s, .password = u"pw1"_s});
  }
  void payInCash(TF_PosMainForm& till) {
    drive.next<TF_Posxs_Fk>([](TF_Posxs_Fk& fk) { FormDriver::press(fk, Qt::Key_F5); });
    press(till, Qt::Key_F5);
  }
};

TEST_F(PaymentRestartTest, ThePaymentKeepsItsNoteWhileItIsOpenOnly) {
  runTill([&](TF_PosMainForm& till) {
    attach(till, u"8001"_s, u"pw1"_s);
    scan(till, kRestartWater);
    const QString saleNo = till.gldjh->text();
    drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) {
      const std::optional<till::OpenPayment> note = till::paymentLeftOpen();
      ASSERT_TRUE(note.has_value());
      EXPECT_EQ(note->saleNo + u'|' + note->cashier + u'|' + note->memberSn + u'|' + note->openedAt,
                saleNo + u"|李收银|00000001|2026-12-16 10:00:00"_s);
      FormDriver::press(fk, Qt::Key_Escape);
    });
    press(till, Qt::Key_F5);
    EXPECT_FALSE(till::paymentLeftOpen().has_value()) << "cancelled";
    drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) {
      EXPECT_TRUE(till::paymentLeftOpen().has_value());
      FormDriver::press(fk, Qt::Key_F5);
    });
    press(till, Qt::Key_F5);
    EXPECT_FALSE(till::paymentLeftOpen().has_value()) << "paid, and the next sale begun";
  });
}

// Unpaid: the lines an earlier run of this till left under the sale's number (not the number
// the till would draw next) come back with the member, are told, and are paid as one sale.
TEST_F(PaymentRestartTest, AnUnpaidSaleIsBroughtBackWithItsMemberAndTold) {
  const QString left = u"XS26121610005"_s;
  const QVariant earlierRun = leftLinesCases().first().window;
  for (const auto& [goods, price, quantity] : {std::tuple{u"10000001"_s, 12.5, 1}, std::tuple{u"10000002"_s, 3.5, 2}})
    execSql(
        u"insert into jxc_lsxssp (gl_djh, g_sn, ls_dj, ls_dzl, ls_sl, ls_zje, ls_cksl, ls_cbj, a_name, a_window) "
        "values (:n, :g, :p, 1, :q, :z, :q, 1, :a, :w)"_s,
        {{u"n"_s, left},
         {u"g"_s, goods},
         {u"p"_s, price},
         {u"q"_s, quantity},
         {u"z"_s, price * quantity},
         {u"a"_s, kCashier},
         {u"w"_s, earlierRun}});
  till::notePaymentOpen({left, kCashier, kRestartMember, u"2026-12-16 09:58:00"_s});
  prompts.expectMessage(
      u"收银程序上次在付款时意外中断，销售单 XS26121610005 没有结账。\n\n这笔销售已经恢复（合计金额：19.50），请重新收款。"_s);
  runTill([&](TF_PosMainForm& till) {
    EXPECT_EQ(till.gldjh->text(), left);
    EXPECT_EQ(till.gridLines->recordCount(), 2);
    EXPECT_EQ(till.hjje->text(), u"19.50"_s);
    EXPECT_EQ(till.hy_bh->text(), u"8001"_s);
    EXPECT_TRUE(till.RzPanel_Bottom1->isVisible()) << "the member panel";
    EXPECT_FALSE(till::paymentLeftOpen().has_value());
    payInCash(till);
  });
  EXPECT_EQ(tableText(u"select ls_yfje, hy_sn from jxc_lsxsd where gl_djh = :n"_s, {{u"n"_s, left}}, u"|"_s),
            u"19.5|"_s + kRestartMember);
}

// Saved: the sale the till saved before it died is told with what it took; the till goes on
// with a new sale. A note another cashier left waits for that cashier, untold.
TEST_F(PaymentRestartTest, ASavedSaleIsToldAndAnotherCashiersNoteWaits) {
  QString saved;
  runTill([&](TF_PosMainForm& till) {
    scan(till, kRestartWater);
    saved = till.gldjh->text();
    payInCash(till);
  });
  till::notePaymentOpen({saved, kCashier, {}, u"2026-12-16 10:00:00"_s});
  prompts.expectMessage(
      u"收银程序上次在付款时意外中断，销售单 XS26121610001 已经结账保存（实收金额：12.50）。\n\n请不要重复收款；需要小票时请用“补打小票”。"_s);
  runTill([&](TF_PosMainForm& till) {
    EXPECT_NE(till.gldjh->text(), saved);
    EXPECT_EQ(till.gridLines->recordCount(), 0);
  });
  EXPECT_EQ(value(u"select count(*) from jxc_posxsd"_s), u"1"_s);

  till::notePaymentOpen({u"XS26121610009"_s, u"王收银"_s, {}, u"2026-12-16 10:00:00"_s});
  const qsizetype told = prompts.shown().size();
  runTill(
      [&](TF_PosMainForm&) { EXPECT_EQ(prompts.shown().size(), told) << prompts.texts().join(u'|').toStdString(); });
  EXPECT_EQ(till::paymentLeftOpen().value_or(till::OpenPayment{}).cashier, u"王收银"_s);
}

}  // namespace
