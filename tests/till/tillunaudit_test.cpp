// A till sale taken back in the back office: un-audited from the sales query, or by the
// stocktaking's "取消盘点之后的全部单据". The member who paid partly from his card gets back exactly
// what the sale's settlement took and added, in the un-audit's transaction; where that can no
// longer be given back whole, the un-audit is refused and the cashier's return is the way.
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLineEdit>
#include <QSpinBox>

#include "core/posting/cascade.h"
#include "core/posting/uncheck.h"
#include "tests/support/operatorunaudit.h"
#include "tests/support/tabletext.h"
#include "tests/till/shiftfixture.h"
#include "till/posxsfk.h"
#include "till/posxsth.h"
#include "till/posxsthje.h"

using namespace Qt::StringLiterals;

namespace {

const QString kUnauditedSale = u"XS26121610001"_s;
const QString kUnauditedReturn = u"XT26121610001"_s;
const QString kUnauditSettled = u"hy_jf, hy_zjf, hl_sn, hy_zje, hy_cs, hy_zhje, hy_ye"_s;

// 张三 (card 8001) of 初级会员 with 50 points (990 in all), 80 on his card from a top-up, 107
// spent in 3 purchases, 7 carried towards the next point. One point for every 10 spent with the
// carried amount counted, his scheme credits 5 for every 100, the level follows the points.
class TillSaleUnauditTest : public TillShiftTest {
 protected:
  void SetUp() override {
    TillShiftTest::SetUp();
    execSql(u"update jxc_jfsz set jf_jfgz = 1, jf_mfje = 10, jf_yelj = 1"_s);
    execSql(
        u"insert into jxc_hyyh (hh_sn, hh_name, hh_zl, hh_yh1, hh_yh2, hh_yh3) values ('100002', '消费返现', 1, 1, "
        "100, 5)"_s);
    addTillMember({.sn = kMember,
                   .cardNo = u"8001"_s,
                   .name = u"张三"_s,
                   .password = u"pw1"_s,
                   .level = u"100002"_s,
                   .scheme = u"100002"_s,
                   .points = 50,
                   .totalPoints = 990,
                   .stored = 80,
                   .consumption = 107,
                   .carried = 7,
                   .purchases = 3,
                   .autoLevel = true});
    execSql(
        u"insert into jxc_hyxf (gl_djh, hy_sn, xf_rq, xf_je, xf_yhje, xf_xj, a_name, xf_zt) values ('XF26120110001', "
        ":m, '2026-12-01 09:00:00', 80, 0, 80, 'admin', '储值卡续费')"_s,
        {{u"m"_s, kMember}});
    before = memberRow(kMember, kUnauditSettled);
    ASSERT_EQ(before, u"50|990|100002|107|3|80|7"_s);
    // The count before the day of the sale, for the cascade.
    execSql(
        u"insert into jxc_kcpd (gl_djh, pd_rq, ck_sn, pd_status) values ('PD26121510001', '2026-12-15', '100002', 1)"_s);
  }

  // Two 礼盒 for the member, 80 from his card and 120 in cash, or all 200 in cash. Base 200 + 7
  // carried earns 20 points (1010 in all: 金卡) and the scheme's 10; 307 spent carries 7 again.
  void sellToMember(bool fromCard = true) {
    runTill([&](TF_PosMainForm& till) {
      scan(till, kGiftBox);
      scan(till, kGiftBox);
      attach(till, u"8001"_s, u"pw1"_s);
      drive.next<TF_Posxs_Fk>([&](TF_Posxs_Fk& fk) {
        EXPECT_EQ(fk.tczk->value(), 80);
        EXPECT_EQ(fk.tfkje->value(), 120);
        if (!fromCard) {
          for (const auto& [entry, typed] : {std::pair{fk.tczk, u"0"_s}, std::pair{fk.tfkje, u"200"_s}}) {
            FormDriver::focusOn(*entry);
            entry->selectAll();
            FormDriver::type(fk, typed);
          }
        }
        // The card holds less than is due, whatever it pays: the dialog asks.
        prompts.answer(u"该会员卡余额不足"_s, true);
        FormDriver::press(fk, Qt::Key_F5);
        EXPECT_FALSE(fk.isVisible());
      });
      press(till, Qt::Key_F5);
    });
    ASSERT_EQ(memberRow(kMember, kUnauditSettled),
              fromCard ? u"70|1010|100003|307|4|10|7"_s : u"70|1010|100003|307|4|90|7"_s);
  }
  // One of the two 礼盒 brought back at the till: 10 points and the scheme's 5 taken back.
  void returnOneGiftBox() {
    runTill([&](TF_PosMainForm& till) {
      inReturnScreen(till, [&](TF_Posxs_Th& screen) {
        FormDriver::focusOn(*screen.txsdh);
        FormDriver::type(screen, kUnauditedSale);
        FormDriver::press(screen, Qt::Key_Return);
        // Each scan made a line of its own: one of them goes.
        prompts.answer(u"您确定要删除该商品信息吗！"_s, true);
        FormDriver::press(screen, Qt::Key_F3);
        drive.next<TF_Posxs_Thje>([](TF_Posxs_Thje& refund) { FormDriver::press(refund, Qt::Key_F5); });
        FormDriver::press(screen, Qt::Key_F5);
        FormDriver::press(screen, Qt::Key_Escape);
      });
    });
    ASSERT_EQ(value(u"select th_status from jxc_xsthd where gl_djh = :n"_s, {{u"n"_s, kUnauditedReturn}}), u"1"_s);
  }
  // The back office's un-audit as the sales query runs it, by the administrator.
  static posting::Verdict unauditInTheBackOffice(const QString& number) {
    loginAs(u"100001"_s, u"admin"_s, u"100001"_s);
    return unauditAsOperator(uncheckRoutineFor(number), number);
  }
  static posting::CascadeOutcome cascadeAfterTheCount() {
    loginAs(u"100001"_s, u"admin"_s, u"100001"_s);
    const std::optional<posting::StocktakeSheet> sheet = posting::lastAuditedStocktake();
    EXPECT_TRUE(sheet.has_value());
    return posting::unauditBookedAfter(sheet->date, sheet->lastRow);
  }
  static QString statusOf(const QString& header, const QString& status, const QString& number) {
    return value(u"select "_s + status + u" from "_s + header + u" where gl_djh = :n"_s, {{u"n"_s, number}});
  }

  static inline const QString kMember = u"100002"_s;
  QString before;
};

// Taken back whole: the member's card, consumption, points and level as before the sale, the
// till's ticket gone with it, the sale pending as a sale of what the cash paid, and his stored
// value agreeing with his movements throughout.
TEST_F(TillSaleUnauditTest, TheMemberGetsBackExactlyWhatTheSaleBooked) {
  struct Case {
    const char* what;
    bool withReturn;
    std::function<void()> takeBack;
  };
  const Case cases[] = {
      {"un-audited from the sales query", false,
       [this] {
         prompts.answer(u"您的操作将取消当前选中的已审核单据："_s + kUnauditedSale, true);
         EXPECT_TRUE(unauditInTheBackOffice(kUnauditedSale).isDone());
       }},
      {"taken back by the stocktaking's cascade", false,
       [] {
         const posting::CascadeOutcome outcome = cascadeAfterTheCount();
         EXPECT_EQ(outcome.undone, 1);
       }},
      {"the cascade takes the till's return back first, then the sale", true,
       [] {
         const posting::CascadeOutcome outcome = cascadeAfterTheCount();
         EXPECT_EQ(outcome.collected, 2);
         EXPECT_EQ(outcome.undone, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sellToMember();
    EXPECT_DOUBLE_EQ(storedValueByMovements(kMember), 10);
    if (c.withReturn) {
      returnOneGiftBox();
      EXPECT_EQ(memberRow(kMember, kUnauditSettled), u"60|1000|100003|207|3|5|7"_s);
      EXPECT_DOUBLE_EQ(storedValueByMovements(kMember), 5);
    }
    c.takeBack();
    EXPECT_EQ(memberRow(kMember, kUnauditSettled), before);
    EXPECT_DOUBLE_EQ(storedValueByMovements(kMember), 80);
    EXPECT_EQ(statusOf(u"jxc_lsxsd"_s, u"ls_status"_s, kUnauditedSale), u"0"_s);
    // Pending in the back office: charged 200, of which the 120 in cash paid and the card's 80,
    // back on the card, owed.
    EXPECT_EQ(tableText(u"select ls_yfje, ls_sfje, ls_yhje, ls_jsfs, ls_dhbz from jxc_lsxsd where gl_djh = :n"_s,
                        {{u"n"_s, kUnauditedSale}}, u" "_s),
              u"200 120 0 1 0"_s);
    EXPECT_EQ(value(u"select count(*) from jxc_posxsd"_s), u"0"_s) << "the till's tickets go with the documents";
    if (c.withReturn) EXPECT_EQ(statusOf(u"jxc_xsthd"_s, u"th_status"_s, kUnauditedReturn), u"0"_s);
    // The next case sells afresh under the same numbers.
    for (const char* table : {"jxc_lsxsd", "jxc_lsxssp", "jxc_xsthd", "jxc_xsthsp"})
      execSql(u"delete from "_s + QLatin1String(table));
  }
}

// What can no longer be given back whole is refused, naming the member or the return, and
// nothing changes: the points he has spent since, the scheme's credit spent from his card, a
// settlement of which nothing was recorded, a return of the sale that stands.
TEST_F(TillSaleUnauditTest, WhatCannotBeGivenBackWholeIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    bool fromCard;
    std::function<void()> meanwhile;  // none: the cashier takes one 礼盒 back
    QString refusal;
  };
  const QString toTheReturn = u"不能取消审核！\r\n\r\n请在POS收银的“顾客退货”中办理退货。"_s;
  const QList<Case> cases{
      {"he redeemed 65 of his 70 points", true,
       [] {
         execSql(u"update jxc_hyxx set hy_jf = 5 where hy_sn = :m"_s, {{u"m"_s, kMember}});
       },
       u"会员张三（卡号8001）已用去该单据所得的积分，"_s + toTheReturn},
      {"he spent the scheme's credit from his card", false,
       [] {
         execSql(u"update jxc_hyxx set hy_zhje = 4 where hy_sn = :m"_s, {{u"m"_s, kMember}});
       },
       u"会员张三（卡号8001）已用去该单据返还的储值，"_s + toTheReturn},
      {"the sale was settled before settlements were recorded", true,
       [] {
         execSql(u"update jxc_posxsd set pos_hycs = null, pos_hyzje = null where gl_djh = :n"_s,
                 {{u"n"_s, kUnauditedSale}});
       },
       u"会员张三（卡号8001）在该单据的积分和储值变动没有记录，无法准确冲回，"_s + toTheReturn},
      {"a return of the sale stands",
       true,
       {},
       u"该单据"_s + kUnauditedSale + u"已有退货单"_s + kUnauditedReturn + u"，不能取消审核！"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sellToMember(c.fromCard);
    if (c.meanwhile)
      c.meanwhile();
    else
      returnOneGiftBox();
    const QString member = memberRow(kMember, kUnauditSettled);
    prompts.expectMessage(c.refusal);
    EXPECT_TRUE(unauditInTheBackOffice(kUnauditedSale).isRefused());
    prompts.verifyDone();
    EXPECT_EQ(memberRow(kMember, kUnauditSettled), member);
    EXPECT_EQ(statusOf(u"jxc_lsxsd"_s, u"ls_status"_s, kUnauditedSale), u"1"_s);
    EXPECT_EQ(value(u"select count(*) from jxc_posxsd where gl_djh = :n"_s, {{u"n"_s, kUnauditedSale}}), u"1"_s);
    const posting::CascadeOutcome outcome = cascadeAfterTheCount();
    if (c.meanwhile) {
      EXPECT_EQ(outcome.undone, 0) << "the cascade counts the refusal as not undone";
      ASSERT_EQ(outcome.verdicts.size(), 1);
      EXPECT_TRUE(outcome.verdicts.first().text.contains(u"张三"_s));
    }
    for (const char* table : {"jxc_lsxsd", "jxc_lsxssp", "jxc_xsthd", "jxc_xsthsp", "jxc_posxsd", "jxc_posxssp"})
      execSql(u"delete from "_s + QLatin1String(table));
    execSql(u"delete from jxc_hyxx where hy_sn = :m"_s, {{u"m"_s, kMember}});
    addTillMember({.sn = kMember,
                   .cardNo = u"8001"_s,
                   .name = u"张三"_s,
                   .password = u"pw1"_s,
                   .level = u"100002"_s,
                   .scheme = u"100002"_s,
                   .points = 50,
                   .totalPoints = 990,
                   .stored = 80,
                   .consumption = 107,
                   .carried = 7,
                   .purchases = 3,
                   .autoLevel = true});
  }
}

}  // namespace
