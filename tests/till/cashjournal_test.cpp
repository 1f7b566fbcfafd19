// A day at the till in the cash journal: what the member's card paid was counted in cash when
// the card was topped up, so a sale books into "现金" the money the till took, net of change,
// and not the card's part; the hand-over still shows each tender apart, and what the cashier is
// to hand in leaves the card's part out as the cash journal does.
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>

#include "core/posting/balances.h"
#include "tests/support/tabletext.h"
#include "tests/till/shiftfixture.h"
#include "till/posxsfk.h"
#include "till/posxshb.h"
#include "till/posxsth.h"
#include "till/posxsthje.h"

using namespace Qt::StringLiterals;

namespace {

class TillCashJournalTest : public TillShiftTest {
 protected:
  static void typeInto(QWidget& form, QDoubleSpinBox* entry, const QString& text) {
    FormDriver::focusOn(*entry);
    entry->selectAll();
    FormDriver::type(form, text);
  }
};

// The member pays two 礼盒 (200) with the 80 on his card and 120 in cash; a walk-in pays one 礼盒
// with 120 and takes 20 change, then brings it back for 100 in cash. The drawer took 240, gave
// 20 change and 100 back: the cash account holds 120.
TEST_F(TillCashJournalTest, TheCashAccountHoldsTheCashTakenLessChangeAndRefunds) {
  addTillMember({.sn = u"100002"_s, .cardNo = u"8001"_s, .name = u"张三"_s, .password = u"pw1"_s, .stored = 80});
  ASSERT_EQ(cashBalance(u"现金"_s), u"0"_s);
  runTill([&](TF_PosMainForm& till) {
    scan(till, kGiftBox);
    scan(till, kGiftBox);
    attach(till, u"8001"_s, u"pw1"_s);
    drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) {
      EXPECT_EQ(fk.tczk->value(), 80);
      EXPECT_EQ(fk.tfkje->value(), 120);
      prompts.answer(u"该会员卡余额不足"_s, true);
      FormDriver::press(fk, Qt::Key_F5);
    });
    press(till, Qt::Key_F5);
    scan(till, kGiftBox);
    drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) {
      typeInto(fk, fk.tfkje, u"120"_s);
      EXPECT_EQ(fk.zlje->text(), u"20.00"_s);
      FormDriver::press(fk, Qt::Key_F5);
    });
    press(till, Qt::Key_F5);
    inReturnScreen(till, [&](TF_Posxs_Th& screen) {
      FormDriver::focusOn(*screen.txsdh);
      FormDriver::type(screen, u"XS26121610002"_s);
      FormDriver::press(screen, Qt::Key_Return);
      drive.next<TF_Posxs_Thje>([](TF_Posxs_Thje& refund) { FormDriver::press(refund, Qt::Key_F5); });
      FormDriver::press(screen, Qt::Key_F5);
      FormDriver::press(screen, Qt::Key_Escape);
    });
    drive.next<TF_Posxs_Hb>([&](TF_Posxs_Hb& hb) {
      QStringList shown;
      for (const QString& c : {u"jb_xjje"_s, u"jb_czkje"_s, u"jb_zlje"_s, u"jb_xsje"_s, u"jb_thje"_s, u"jb_yjje"_s})
        shown << hb.amount(c)->text();
      // What he hands in is what the drawer holds: the card's 80 came in with the top-up.
      EXPECT_EQ(shown, (QStringList{u"240.00"_s, u"80.00"_s, u"20.00"_s, u"300.00"_s, u"-100.00"_s, u"120.00"_s}));
      FormDriver::press(hb, Qt::Key_Escape);
    });
    menuItem(till, Qt::Key_Y);
  });
  EXPECT_EQ(rowsOf(u"select gl_djh, xj_dlx, xj_je, xj_kmmc from jxc_xjyh where gl_djh <> '' order by id"_s),
            (QStringList{u"XS26121610001|商品销售|120|现金"_s, u"XS26121610002|商品销售|100|现金"_s,
                         u"XT26121610001|顾客退货|-100|现金"_s}));
  EXPECT_EQ(cashBalance(u"现金"_s), u"120"_s);
  EXPECT_EQ(tableText(u"select ls_yfje, ls_sfje from jxc_lsxsd where gl_djh = 'XS26121610001'"_s, {}, u"|"_s),
            u"200|200"_s)
      << "the sale is paid whole, the card's part included";
  EXPECT_EQ(tableText(u"select k_ljje from jxc_ysyfk order by id desc limit 1"_s), u"0"_s)
      << "the customer owes nothing";
}

}  // namespace
