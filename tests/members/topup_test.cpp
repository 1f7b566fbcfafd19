// Stored-value top-ups as the operator books them from the member list: one member's paid
// through the payment window, with the scheme's bonus, the points, the cash-journal row, the
// receipt and the message; a cancelled payment; the batch top-up of the ticked members in
// cash, with one message number and the values of before the top-up.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/sysparams.h"
#include "members/cards/hyglsf.h"
#include "members/cards/hyxf.h"
#include "members/cards/membermessage.h"
#include "members/list/hygl.h"
#include "members/list/hyxfpl.h"
#include "platform/ui/datagrid.h"
#include "tests/members/membersfixture.h"
#include "tests/support/pdftext.h"

using namespace Qt::StringLiterals;

namespace {

// Drives top-ups through the member list's own windows and then compares the rows left in the
// tables with values worked out by hand. Expected numbers such as XF26121610001 join a prefix, the
// day 2026-12-16 and a counter, so a case counts on starting with no top-up booked; a second one
// gets XF26121610002.
class TopUpTest : public MembersTest {
 protected:
  void SetUp() override {
    MembersTest::SetUp();
    // One scheme for each value of hh_zl the cases use. The factor 1.5 of 100004 must have no
    // effect on a top-up: 100 paid under it credits 100.
    execSql(
        u"insert into jxc_hyyh (hh_sn, hh_name, hh_zl, hh_yh1) values ('100002', '存款送两成', 0, 1.2), "
        "('100003', '充值送礼', 2, 1), ('100004', '消费折现', 1, 1.5)"_s);
    // Schemes of kind 2 take their bonus from this table by the amount paid, not from hh_yh1: 200
    // paid brings 30.
    execSql(u"insert into jxc_hyczzs (hs_czje, hs_zsje) values (200, 30)"_s);
  }
  // Sets how much money earns one point when value is stored. The parameters are loaded again
  // after the update, because the program would otherwise go on with those read before it.
  static void pointsOnStoringValue(int perPoint) {
    execSql(u"update jxc_jfsz set jf_jfgz = 0, jf_mfje = :m"_s, {{u"m"_s, perPoint}});
    loadSysParams();
  }
  // In the member list: the member's row chosen, "储值续费", the amount typed, the body on
  // the top-up dialog, then the payment window confirmed unless the body cancels it.
  void topUpFromList(const QString& cardNo, std::function<void(TF_Hyxf&)> body) {
    drive.command<TF_Hygl>(u"hygl"_s, [&](TF_Hygl& list) {
      FormDriver::clickRow(*list.cxGrid1, FormDriver::rowOf(*list.cxGrid1, u"hy_bh"_s, cardNo));
      // The body runs while the top-up dialog is open. It has to register the payment window with
      // runner.expect before it presses F5, since that key is what opens the window.
      inDialog<TF_Hyxf>(list.btnXf, body);
    });
  }
};

TEST_F(TopUpTest, ATopUpCreditsTheSchemesBonusEarnsPointsAndBooksTheCashRowReceiptAndMessage) {
  addMember(u"100002"_s, u"A01"_s, u"张三"_s, u"100001"_s, u"100002"_s);
  execSql(
      u"update jxc_hyxx set hy_zhje = 10, hy_sj = 1, hy_mobile = '13800000001', hy_sr = '1990-05-06' "
      "where hy_sn = '100002'"_s);
  // One point for 50 paid: 120 gives 2.4, kept as 2 points. Counting the 150 credited instead
  // would give 3, so the expected 2 also shows which amount earns.
  pointsOnStoringValue(50);
  messagesOn(u"{hyname}充值{czje}，积分{bcjf}，余额{czkje}，总积分{zjf}"_s);
  const QString pdf = receiptsIntoPdf();

  topUpFromList(u"A01"_s, [&](TF_Hyxf& d) {
    EXPECT_EQ(d.windowTitle(), u"储值续费"_s);
    EXPECT_EQ(d.hy_bh->text() + d.hy_name->text() + d.hh_name->text() + d.hy_ye->text(), u"A01张三存款送两成10.00"_s);
    EXPECT_EQ(FormDriver::focused(d), d.tje);
    // F5 with no amount typed must stop at this message; no payment window is registered at this
    // point.
    prompts.expectMessage(u"储值金额不能为零！"_s);
    FormDriver::press(d, Qt::Key_F5);
    d.tje->setValue(120);
    EXPECT_EQ(d.tsjje->value(), 144) << "the amount times the scheme's factor";
    // A credited amount typed after the paid one replaces the 144 worked out by the scheme, so the
    // bonus booked is 150 - 120 = 30, not 24.
    d.tsjje->setValue(150);
    // The blanks around the note must be gone in both the top-up record and the cash journal.
    d.tnote->setText(u" 年终 "_s);
    FormDriver::press(d, Qt::Key_F4);
    EXPECT_TRUE(d.chkXp->isChecked());
    runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) {
      EXPECT_EQ(sf.yfje->text(), u"120.00"_s);
      EXPECT_EQ(sf.tfkje->value(), 120);
      EXPECT_FALSE(sf.chkXp->isVisibleTo(&sf)) << "the top-up prints its own receipt";
      sf.btnExit->click();
    });
    FormDriver::press(d, Qt::Key_F5);
    EXPECT_TRUE(d.isVisible()) << "a cancelled payment leaves the dialog open";
    // Two texts joined, not a sum: "0" top-up records followed by the untouched stored value "10".
    EXPECT_EQ(
        value(u"select count(*) from jxc_hyxf"_s) + value(u"select hy_zhje from jxc_hyxx where hy_sn = '100002'"_s),
        u"010"_s);
    // 100 in cash and 30 in twx make 130 for the 120 due, so 10 is change, booked in xf_zlje.
    runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) {
      sf.tfkje->setValue(100);
      sf.twx->setValue(30);
      FormDriver::press(sf, Qt::Key_F5);
    });
    FormDriver::press(d, Qt::Key_F5);
    EXPECT_FALSE(d.isVisible());
  });

  // 10 + 150 = 160 of stored value, while the points count from the 120 paid.
  EXPECT_EQ(rows(u"select hy_zhje, hy_jf, hy_zjf, hl_sn from jxc_hyxx where hy_sn = '100002'"_s),
            QStringList{u"160|2|2|100002"_s})
      << "120 paid with 30 bonus on 10; two points reach the level of 1 to 999999 points";
  EXPECT_EQ(rows(u"select gl_djh, hy_sn, xf_rq, xf_je, xf_yhje, xf_xj, xf_xyk, xf_wxje, xf_zfbje, xf_zlje, xf_czk, "
                 "xf_djq, xf_note, xf_zt, a_name from jxc_hyxf"_s),
            QStringList{u"XF26121610001|100002|2026-12-16 10:00:00|120|30|100|0|30|0|10|0|0|年终|储值卡续费|admin"_s});
  // The journal gets one row of 120, the amount due: the 30 paid through twx is not split off, and
  // neither the 10 of change nor the bonus of 30 shows up in it.
  EXPECT_EQ(rows(u"select xj_rq, gl_djh, xj_dlx, xj_je, ghs_name, ghs_sn, xj_kmmc, xj_note, xj_chk, xj_ljje "
                 "from jxc_xjyh where gl_djh like 'XF%'"_s),
            QStringList{u"2026-12-16|XF26121610001|储值卡续费|120|张三|100002|现金|年终|1|120"_s});
  EXPECT_EQ(rows(u"select log_note from jxc_log"_s),
            QStringList{u"会员充值：张三，单号：XF26121610001，金额：120.00，赠送：30.00"_s});
  // A single top-up reports the stored value and points after it, 160 and 2, where the batch
  // reports those of before. The shop's name at the end is not part of the template set above.
  const QString text = u"张三充值120，积分2，余额160，总积分2【小店】"_s;
  EXPECT_EQ(sentMessages, (QList<QPair<QString, QString>>{{text, u"13800000001"_s}}));
  EXPECT_EQ(rows(u"select gl_djh, hy_sn, hy_mobile, sms_note from jxc_smshy"_s),
            QStringList{u"SM26121610001|100002|13800000001|"_s + text});
  const QString receipt = pdfText(pdf);
  EXPECT_TRUE(receipt.contains(u"XF26121610001"_s));
  EXPECT_TRUE(receipt.contains(u"张三"_s));
}

// A member's name that looks like placeholders reaches him as his name: the template is
// filled once, and what a value brings in is not filled again.
TEST_F(TopUpTest, AMemberNamedLikePlaceholdersKeepsHisNameInTheMessage) {
  addMember(u"100002"_s, u"A01"_s, u"{CZJE}{hybh}"_s);
  execSql(u"update jxc_hyxx set hy_mobile = '13800000001' where hy_sn = '100002'"_s);
  messagesOn(u"{HYNAME}充值{czje}，卡{hybh}，{unknown}{hyname}"_s);
  topUpFromList(u"A01"_s, [&](TF_Hyxf& d) {
    d.tje->setValue(20);
    runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) { FormDriver::press(sf, Qt::Key_F5); });
    FormDriver::press(d, Qt::Key_F5);
  });
  // The name goes in unchanged at both places, although {czje} and {hybh} are fields too. Filling
  // field after field, the name first, would have turned it into 20A01. A placeholder that is no
  // field stays as written.
  const QString text = u"{CZJE}{hybh}充值20，卡A01，{unknown}{CZJE}{hybh}【小店】"_s;
  EXPECT_EQ(sentMessages, (QList<QPair<QString, QString>>{{text, u"13800000001"_s}}));
  EXPECT_EQ(value(u"select sms_note from jxc_smshy"_s), text);
}

TEST(MessageTemplate, IsFilledInOnePassIgnoringLetterCase) {
  const members::MessageFields fields{{u"{hyname}"_s, u"{hybh}"_s}, {u"{hybh}"_s, u"A01"_s}, {u"{czje}"_s, u"5"_s}};
  // The keys carry their braces, so "{{czje}}" loses just the inner pair and becomes "{5}". An
  // unclosed "{hybh" and the unlisted "{zjf}" pass through as they are.
  const struct {
    const char *templ, *text;
  } cases[] = {
      {"{hyname}/{hybh}", "{hybh}/A01"},
      {"{HyBh}{czje}{hybh}", "A015A01"},
      {"{hybh", "{hybh"},
      {"{{czje}}", "{5}"},
      {"{zjf}{czje}", "{zjf}5"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(members::fillMessageTemplate(QString::fromUtf8(c.templ), fields), QString::fromUtf8(c.text)) << c.templ;
}

TEST_F(TopUpTest, TheCreditedAmountFollowsTheKindOfScheme) {
  struct Case {
    QString scheme;
    double paid;
    QString credited;  // stored value after, from 0
    QString bonus;
  };
  // The bonus is the credited amount less the paid one. For the negative case -50 * 1.2 = -60, and
  // -60 - (-50) = -10, so the bonus is taken back together with the money.
  const QList<Case> cases{
      {u"100002"_s, 100, u"120"_s, u"20"_s},   // deposit bonus: factor 1.2
      {u"100003"_s, 200, u"230"_s, u"30"_s},   // the bonus row of exactly 200
      {u"100003"_s, 150, u"150"_s, u"0"_s},    // no row of 150
      {u"100004"_s, 100, u"100"_s, u"0"_s},    // consumption to cash: no bonus
      {u"100002"_s, -50, u"-60"_s, u"-10"_s},  // a negative top-up takes value back
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new member for each case, 100002 to 100006, so that the stored value starts from 0 and the
    // queries by hy_sn find one top-up.
    const QString sn = QString::number(100002 + n++);
    addMember(sn, u"K"_s + sn, u"会员"_s + sn, u"100001"_s, c.scheme);
    topUpFromList(u"K"_s + sn, [&](TF_Hyxf& d) {
      // The credited amount is left alone here: what gets booked is what the dialog works out from
      // the scheme.
      d.tje->setValue(c.paid);
      runner.expect<TF_Hygl_Sf>([](TF_Hygl_Sf& sf) { FormDriver::press(sf, Qt::Key_F5); });
      FormDriver::press(d, Qt::Key_F5);
    });
    EXPECT_EQ(value(u"select hy_zhje from jxc_hyxx where hy_sn = :sn"_s, {{u"sn"_s, sn}}), c.credited)
        << sn.toStdString();
    EXPECT_EQ(value(u"select xf_yhje from jxc_hyxf where hy_sn = :sn"_s, {{u"sn"_s, sn}}), c.bonus) << sn.toStdString();
    // The journal row is found through the number it shares with the top-up record. For the
    // negative case it holds -50, money going out.
    EXPECT_EQ(value(u"select xj_je from jxc_xjyh x join jxc_hyxf f on f.gl_djh = x.gl_djh where f.hy_sn = :sn"_s,
                    {{u"sn"_s, sn}}),
              QString::number(c.paid))
        << "the cash journal records the amount paid";
  }
}

TEST_F(TopUpTest, TheBatchTopsUpTheTickedMembersInOneGoWithTheValuesOfBefore) {
  addMember(u"100002"_s, u"B01"_s, u"甲"_s, u"100001"_s, u"100002"_s);
  addMember(u"100003"_s, u"B02"_s, u"乙"_s, u"100001"_s, u"100003"_s);
  addMember(u"100004"_s, u"B03"_s, u"丙"_s);
  addMember(u"100005"_s, u"B04"_s, u"无等级"_s, u"999999"_s);
  // The sixth digit of hy_sn ends the mobile number, which gives 13900000002 and 13900000003. 丙
  // gets no number.
  execSql(
      u"update jxc_hyxx set hy_zhje = 5, hy_jf = 7, hy_mobile = '1390000000' || substr(hy_sn, 6, 1) "
      "where hy_sn in ('100002', '100003')"_s);
  // Ticks left over from earlier work, on members the dialog will not list as well; opening it has
  // to clear them.
  execSql(u"update jxc_hyxx set hy_chk = 1"_s);
  pointsOnStoringValue(100);
  messagesOn(u"{hyname}{czje}/{czkje}/{zjf}/{bcjf}"_s);

  drive.command<TF_Hygl>(u"hygl"_s, [&](TF_Hygl& list) {
    FormDriver::clickRow(*list.cxGrid1, 0);
    // Registered before the menu item at the end is triggered, because that trigger opens the
    // dialog.
    runner.expect<TF_Hyxf_pl>([&](TF_Hyxf_pl& d) {
      qui::DataGrid& grid = *d.cxGrid;
      EXPECT_EQ(grid.recordCount(), 3) << "never the walk-in member nor one without a level";
      EXPECT_EQ(value(u"select sum(hy_chk) from jxc_hyxx"_s), u"0"_s) << "the ticks are cleared on opening";
      // Neither an amount nor a tick is there yet; the amount is what gets refused.
      prompts.expectMessage(u"储值金额不能为零或负数！"_s);
      FormDriver::press(d, Qt::Key_F5);
      FormDriver::press(d, Qt::Key_F2);
      EXPECT_TRUE(d.chkAll->isChecked());
      // F2 ticks five members in the table although the grid lists three. The two others must
      // still get no top-up, which the success message of 2 and the records below check.
      EXPECT_EQ(value(u"select count(*) from jxc_hyxx where hy_chk <> 0"_s), u"5"_s);
      // Clearing the tick of 丙 in the tick column.
      const int row = FormDriver::rowOf(grid, u"hy_bh"_s, u"B03"_s);
      const QModelIndex tick = grid.model()->index(row, grid.columnOf(u"tick"_s));
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(tick).center());
      // The click writes to the table at once, without waiting for F5.
      EXPECT_EQ(value(u"select hy_chk from jxc_hyxx where hy_sn = '100004'"_s), u"0"_s);
      d.tje->setValue(200);
      d.tnote->setText(u"店庆"_s);
      prompts.expectMessage(u"共有2个会员卡续费成功！"_s);
      // No payment window is expected in the batch: the 200 is booked as cash in xf_xj with no
      // change.
      FormDriver::press(d, Qt::Key_F5);
      EXPECT_FALSE(d.isVisible());
    });
    list.mnuPlxf->trigger();
  });

  // 乙 paid exactly 200 and gets the 30 of the bonus table; 甲 gets 200 * 1.2 - 200 = 40.
  EXPECT_EQ(rows(u"select gl_djh, hy_sn, xf_je, xf_yhje, xf_xj, xf_xyk, xf_zlje, xf_note from jxc_hyxf order by id"_s),
            (QStringList{u"XF26121610001|100003|200|30|200|0|0|店庆"_s, u"XF26121610002|100002|200|40|200|0|0|店庆"_s}))
      << "in list order, newest first";
  // xj_ljje runs on from row to row, 200 and then 400, so the members have to be booked one after
  // the other.
  EXPECT_EQ(rows(u"select gl_djh, xj_je, ghs_name, xj_ljje from jxc_xjyh where gl_djh like 'XF%' order by id"_s),
            (QStringList{u"XF26121610001|200|乙|200"_s, u"XF26121610002|200|甲|400"_s}));
  // 5 + 240 = 245 and 5 + 230 = 235; the points are 7 + 200 / 100 = 9. 丙, whose tick was cleared,
  // keeps 0 and 0.
  EXPECT_EQ(rows(u"select hy_sn, hy_zhje, hy_jf from jxc_hyxx where hy_sn in ('100002', '100003', '100004') "
                 "order by hy_sn"_s),
            (QStringList{u"100002|245|9"_s, u"100003|235|9"_s, u"100004|0|0"_s}));
  EXPECT_EQ(rows(u"select gl_djh, hy_sn, sms_note from jxc_smshy order by id"_s),
            (QStringList{u"SM26121610001|100003|乙200/5/7/2【小店】"_s, u"SM26121610001|100002|甲200/5/7/2【小店】"_s}))
      << "one number for the batch; the stored value and points of before";
}

}  // namespace
