// "微信收款(F6)" of the sales form: shown while mobile payment is set up, it opens the payment
// dialog on the sale's number and paid amount, and the paid field takes the dialog's amount
// only when the payment went through. The gateway's address in the system settings.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "admin/xtcs.h"
#include "core/company.h"
#include "core/globals.h"
#include "core/sysparams.h"
#include "core/workstation.h"
#include "sales/spxs.h"
#include "sales/wxfk.h"
#include "tests/sales/saleshop.h"
#include "tests/support/paygateway.h"

using namespace Qt::StringLiterals;

namespace {

class WxfkSaleTest : public SaleShopTest {
 protected:
  void SetUp() override {
    SaleShopTest::SetUp();
    addGoods(u"G"_s, u"690001"_s, 12.5);
    // Ten G at a cost of 5 are in stock, so the single piece each test scans can be sold.
    receive(u"G"_s, 10, 5);
    // The button needs all three: the switch, the merchant id and the key. Clearing one of them is
    // enough to hide it, as the test of the settings shows.
    csWxzf = u"True"_s;
    csMchid = u"100000001"_s;
    csKey = PayGateway::kKey;
    saveOwnCompany({.name = u"测试店"_s, .shortName = u"测试店"_s});
    localIp = u"127.0.0.1"_s;
    setPayGatewayUrl(gateway.url());
  }

  void scan(TF_Spxs& form, const QString& code) {
    // A failed ASSERT leaves this helper alone, not the test that called it; it also needs the
    // helper to return void.
    ASSERT_TRUE(drive.focusOn(*form.tSptm));
    drive.type(form, code);
    drive.press(form, Qt::Key_Return);
  }
  // In the dialog: the code scanned, the amount typed over, F5, then Esc.
  static void payInDialog(TF_Wxfk& d, const QString& amount) {
    // The dialog opens with the focus in the code field, so the typing needs no focusing first.
    FormDriver::type(d, u"130000000000000001"_s);
    FormDriver::press(d, Qt::Key_Return);
    ASSERT_TRUE(FormDriver::focusOn(*d.tzje));
    // Select all, so that the typed amount replaces the 0.00 the field opened with instead of
    // being added to it.
    FormDriver::press(d, Qt::Key_A, Qt::ControlModifier);
    FormDriver::type(d, amount);
    FormDriver::press(d, Qt::Key_F5);
    // Esc closes the dialog after a failed payment and after a successful one. What the sale gets
    // back depends on the gateway's answer, not on the key that closed it.
    FormDriver::press(d, Qt::Key_Escape);
  }

  PayGateway gateway;
};

TEST_F(WxfkSaleTest, F6PaysTheSaleAndThePaidFieldTakesTheAmountOnlyWhenPaid) {
  // The answers are given out in this order: the first F6 meets the refusal, the second the
  // success. The two halves below must keep the same order.
  gateway.then(PayGateway::payFailed(false)).then(PayGateway::paySuccess());
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    ASSERT_TRUE(form.btnWxsk->isVisible());
    EXPECT_EQ(form.btnWxsk->text(), u"微信收款(F6)"_s);
    scan(form, u"690001"_s);
    // Scanning goods does not fill in the paid field, so the dialog opens at 0 and the cashier
    // types the amount there.
    EXPECT_DOUBLE_EQ(form.tsfje->value(), 0);
    const QString no = form.numberLabel->text();

    prompts.expectMessage(u"授权码已过期"_s);
    // Queued before the key is pressed, because F6 returns only when the dialog has been closed
    // again.
    drive.next<TF_Wxfk>([&](TF_Wxfk& d) {
      EXPECT_EQ(d.tddh->text(), no);
      EXPECT_DOUBLE_EQ(d.tzje->value(), 0);
      payInDialog(d, u"12.50"_s);
    });
    drive.press(form, Qt::Key_F6);
    // 12.50 was typed in the dialog, but after the refusal the sale still shows nothing paid.
    EXPECT_DOUBLE_EQ(form.tsfje->value(), 0);

    prompts.expectMessage(u"支付成功"_s);
    drive.next<TF_Wxfk>([&](TF_Wxfk& d) { payInDialog(d, u"12.50"_s); });
    drive.press(form, Qt::Key_F6);
    EXPECT_DOUBLE_EQ(form.tsfje->value(), 12.5);
    runner.verifyDone();
    prompts.verifyDone();
    // The row carries the number the form shows, 12.50 yuan as 1250 fen, and the flag spxs for the
    // form that asked.
    EXPECT_EQ(value(u"select gl_djh || ' ' || cast(total_fee as integer) || ' ' || wx_flag from jxc_wxfk"_s),
              no + u" 1250 spxs"_s);
  });
  EXPECT_TRUE(payDjh.isEmpty() && returnValue.isEmpty() && passFlag.isEmpty());
}

TEST_F(WxfkSaleTest, WithoutLinesOrWithoutTheSettingsThereIsNoPayment) {
  drive.form<TF_Spxs>([&](TF_Spxs& form) {
    // No dialog is queued here: a sale without lines is refused with a message before one would
    // open.
    prompts.expectMessage(u"单据中没有业务发生，不能收款！"_s);
    drive.press(form, Qt::Key_F6);
    prompts.verifyDone();
  });
  const struct {
    const char* name;
    QString* setting;
  } switches[] = {{"mobile payment off", &csWxzf}, {"no merchant id", &csMchid}, {"no key", &csKey}};
  for (const auto& s : switches) {
    SCOPED_TRACE(s.name);
    // exchange keeps the old value and puts in the one that switches payment off, in one step. The
    // switch itself is the text "False"; the other two settings count as missing when empty. Each
    // is put back before the next is tried.
    const QString kept = std::exchange(*s.setting, s.setting == &csWxzf ? u"False"_s : QString());
    drive.form<TF_Spxs>([&](TF_Spxs& form) {
      EXPECT_TRUE(form.btnWxsk->isHidden());
      scan(form, u"690001"_s);
      drive.press(form, Qt::Key_F6);  // opens nothing
    });
    *s.setting = kept;
  }
  runner.verifyDone();
  EXPECT_TRUE(gateway.requests().isEmpty());
}

TEST_F(WxfkSaleTest, TheSystemSettingsShowTheGatewayAddressAndKeepItForTheWorkstation) {
  setPayGatewayUrl(u"https://pay.example.test/gateway"_s);
  drive.form<TF_Xtcs>([&](TF_Xtcs& f) {
    setText(f, "tname", u"测试商行"_s);
    setText(f, "tjc", u"测试"_s);
    setText(f, "tjzqz", u"24"_s);
    setText(f, "tjsqz", u"25"_s);
    auto* url = f.control<QLineEdit>(u"tPayGatewayUrl"_s);
    EXPECT_EQ(url->text(), u"https://pay.example.test/gateway"_s);
    EXPECT_EQ(f.control<QLineEdit>(u"tkey"_s)->echoMode(), QLineEdit::Password);
    // The address stands on the third tab, which has to be in front before the field can be seen
    // and take the focus.
    f.tabs()->setCurrentIndex(2);
    EXPECT_TRUE(url->isVisible());
    ASSERT_TRUE(drive.focusOn(*url));
    url->selectAll();
    drive.type(f, u"http://pay.example.test/"_s);
    prompts.expectMessage(u"支付网关地址必须以https://开头！"_s);
    drive.press(f, Qt::Key_F5);
    prompts.verifyDone();
    // The refused http address must leave the stored one as it was.
    EXPECT_EQ(payGatewayUrl(), u"https://pay.example.test/gateway"_s);
    // The refused text is still in the field; selecting it lets the good address replace it.
    url->selectAll();
    drive.type(f, u"https://pay2.example.test/gw"_s);
    drive.press(f, Qt::Key_F5);
  });
  // Read after the form has closed, so this is the stored setting and not the text of the field.
  EXPECT_EQ(payGatewayUrl(), u"https://pay2.example.test/gw"_s);
}

}  // namespace
